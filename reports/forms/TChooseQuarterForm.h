#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TPeriodBoxCheck;

// "Изберете период" for a quarter: the quarter (1 to 4) and the year (1980 to 2050)
// in two boxes, checked as the period chooser checks its boxes: a bad value is
// answered with a warning, the kept value comes back and the box keeps the focus.
class TChooseQuarterForm : public QDialog
{
    Q_OBJECT
public:
    explicit TChooseQuarterForm(QWidget *parent = nullptr);
    ~TChooseQuarterForm() override;

    void SetYear(int year);
    void SetQuarter(int quarter);
    int Year() const { return m_year; }
    int Quarter() const { return m_quarter; }

    // Shows the chooser preset with the period; true and the period chosen on OK.
    static bool ChooseQuarter(QWidget *parent, int &year, int &quarter);

    QLineEdit *QuarterEdit() const { return edt_Trimes; }
    QLineEdit *YearEdit() const { return edt_Godina; }
    QPushButton *OkButton() const { return btn_OK; }

    // "Добре" first checks the box last entered; a bad value keeps the window open.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool checkBox(QLineEdit *box);

    QLineEdit *edt_Trimes = nullptr;
    QLineEdit *edt_Godina = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;
    TPeriodBoxCheck *m_boxCheck = nullptr;
    int m_year = 0;
    int m_quarter = 1;
};

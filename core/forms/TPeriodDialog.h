#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class TPeriodBoxCheck;

// What the dialogs that ask for a period do not share: the first year they accept
// (the last is 2050), the warnings for a bad month and a bad year, and whether a
// refused box gets its text selected.
struct TPeriodRules {
    int firstYear = 0;
    QString badMonth;
    QString badYear;
    bool selectRefused = false;
};

// A dialog that asks for a month and a year in two boxes ("Месец/Година:"), above
// its own rows and its row of "Добре" and "Отказ". Each box checks its value when it
// is left; a bad value is answered with a warning, the stored value comes back and
// the box keeps the focus. The month box has the focus when the dialog is shown.
class TPeriodDialog : public QDialog
{
    Q_OBJECT
public:
    ~TPeriodDialog() override;

    // "Добре" first checks the box last entered; a bad value keeps the window open.
    void done(int result) override;

protected:
    TPeriodDialog(TPeriodRules rules, QWidget *parent);

    // Store the value and show it in its box.
    void setPeriodYear(int year);
    void setPeriodMonth(int month);
    int periodYear() const { return m_year; }
    int periodMonth() const { return m_month; }

    // Creates the buttons, after the derived dialog's own controls so that they come
    // last for the Tab key, and lays the dialog out: the period, the given rows, the
    // buttons. The derived dialog calls it at the end of its constructor.
    void finishLayout(const QList<QLayout *> &rows);
    // The dialog closes with the result; after "Добре" the boxes hold a valid period.
    virtual void closing(int result);

    void showEvent(QShowEvent *event) override;

    QLineEdit *edt_Mesec = nullptr;
    QLineEdit *edt_Godina = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;

private:
    // The box's value stored, or the warning and the stored value back; false then.
    bool checkMonth();
    bool checkYear();

    TPeriodRules m_rules;
    int m_year = 0;
    int m_month = 0;
    QHBoxLayout *m_periodRow = nullptr;
    TPeriodBoxCheck *m_boxCheck = nullptr;
};

#pragma once

#include <QDate>
#include <QDialog>

#include "LastEnteredMonth.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TPeriodBoxCheck;

// "Изберете период": a month and a year typed in two boxes, with the latest month
// entered offered as a clickable label. Each box checks its value when it is left;
// a bad value is answered with a warning, the stored value comes back and the box
// keeps the focus. The data folder is that of the data module.
class TChoosePeriodForm : public QDialog
{
    Q_OBJECT
public:
    explicit TChoosePeriodForm(QWidget *parent = nullptr);
    ~TChoosePeriodForm() override;

    // Store the value and show it in its box.
    void SetYear(int year);
    void SetMonth(int month);
    // The table whose latest month is offered (payroll unless set).
    void SetSource(TPeriodSource source) { m_source = source; }

    // The stored values; after OK, the chosen period.
    int Year() const { return m_year; }
    int Month() const { return m_month; }

    // Shows the chooser preset with the period; true and the period chosen on OK.
    static bool ChoosePeriod(QWidget *parent, int &year, int &month,
                             TPeriodSource source = TPeriodSource::Payroll);

    QLineEdit *MonthEdit() const { return edt_Mesec; }
    QLineEdit *YearEdit() const { return edt_Godina; }
    QLabel *LastMonthLabel() const { return lbl_LastMonth; }
    QPushButton *OkButton() const { return btn_OK; }
    QPushButton *CancelButton() const { return btn_Cancel; }

    // OK first checks the box last entered; a bad value keeps the window open.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The box's value stored, or the warning and the stored value back; false then.
    bool checkMonth();
    bool checkYear();
    void takeLastMonth();

    int m_year = 0;
    int m_month = 0;
    TPeriodSource m_source = TPeriodSource::Payroll;
    QDate m_lastMonth;
    QLineEdit *edt_Mesec = nullptr;
    QLineEdit *edt_Godina = nullptr;
    QLabel *lbl_LastMonth = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;
    TPeriodBoxCheck *m_boxCheck = nullptr;
};

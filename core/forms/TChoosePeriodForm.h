#pragma once

#include <QDate>

#include "LastEnteredMonth.h"
#include "TPeriodDialog.h"

class QLabel;
class QLayout;

// The period chooser's check of its boxes: years 1980 to 2050, the warnings "Не сте
// въвели валиден месец." and "Не сте въвели валидна година.", a refused box not
// selected. Dialogs that ask for a month the way the chooser does take them too.
TPeriodRules ChoosePeriodRules();

// "Изберете период": a month and a year typed in two boxes, checked as the period
// dialog checks them (years 1980 to 2050), with the latest month entered offered as
// a clickable label. The data folder is that of the data module.
class TChoosePeriodForm : public TPeriodDialog
{
    Q_OBJECT
public:
    explicit TChoosePeriodForm(QWidget *parent = nullptr);
    ~TChoosePeriodForm() override;

    // Store the value and show it in its box.
    void SetYear(int year) { setPeriodYear(year); }
    void SetMonth(int month) { setPeriodMonth(month); }
    // The table whose latest month is offered (payroll unless set).
    void SetSource(TPeriodSource source) { m_source = source; }

    // The stored values; after OK, the chosen period.
    int Year() const { return periodYear(); }
    int Month() const { return periodMonth(); }

    // Shows the chooser preset with the period; true and the period chosen on OK.
    static bool ChoosePeriod(QWidget *parent, int &year, int &month,
                             TPeriodSource source = TPeriodSource::Payroll);

    QLineEdit *MonthEdit() const { return edt_Mesec; }
    QLineEdit *YearEdit() const { return edt_Godina; }
    QLabel *LastMonthLabel() const { return lbl_LastMonth; }
    QPushButton *OkButton() const { return btn_OK; }
    QPushButton *CancelButton() const { return btn_Cancel; }

protected:
    // A chooser with rows of its own between the latest month and the buttons; their
    // widgets become the dialog's children.
    TChoosePeriodForm(QWidget *parent, const QList<QLayout *> &ownRows);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closing(int result) override;

private:
    void takeLastMonth();

    TPeriodSource m_source = TPeriodSource::Payroll;
    QDate m_lastMonth;
    QLabel *lbl_LastMonth = nullptr;
};

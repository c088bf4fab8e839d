#pragma once

#include "TPeriodDialog.h"

// "Придружително писмо": the month of the papers that go with a delivery, typed as
// a month and a year and checked as the period chooser checks them. It keeps the
// last valid month and year.
class TPridrujPismoForm : public TPeriodDialog
{
    Q_OBJECT
public:
    explicit TPridrujPismoForm(QWidget *parent = nullptr);

    // Store the value and show it in its box.
    void SetGodina(int Year) { setPeriodYear(Year); }
    void SetMesec(int Month) { setPeriodMonth(Month); }
    // The last valid values; after OK, the chosen month.
    int Godina() const { return periodYear(); }
    int Mesec() const { return periodMonth(); }

    QLineEdit *MonthEdit() const { return edt_Mesec; }
    QLineEdit *YearEdit() const { return edt_Godina; }
    QPushButton *OkButton() const { return btn_OK; }
    QPushButton *CancelButton() const { return btn_Cancel; }

protected:
    void closing(int result) override;
};

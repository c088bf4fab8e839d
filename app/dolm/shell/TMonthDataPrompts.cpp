/*
 * Hands each request to the dialog that serves it and returns the answer as a bool.
 */
#include "TMonthDataPrompts.h"

#include "TBolnOptionsForm.h"
#include "TBroiRabDni.h"
#include "TExtInfoSetupForm.h"

bool TMonthDataPrompts::EditMonthData(QDate First, QDate Last)
{
    return ExecuteExtInfoSetup(First, Last);
}

bool TMonthDataPrompts::EditPastMonths(QDate Month, const QString &Egn)
{
    return TBolnOptionsForm::Execute(Month, Egn);
}

bool TMonthDataPrompts::EditMonthWorkDays(QDate Month)
{
    TBroiRabDni dialog;
    // The day of Month plays no part: 2024-05-17 sets 2024 and 5.
    dialog.SetYear(Month.year());
    dialog.SetMonth(Month.month());
    return dialog.exec() == QDialog::Accepted;
}

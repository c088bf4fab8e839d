/*
 * Forwards each month-data request, arguments unchanged, to its setup or options window and
 * returns that result.
 */
#include "TMonthDataPrompts.h"

#include "TBolnOptionsForm.h"
#include "TExtInfoSetupForm.h"

bool TMonthDataPrompts::EditMonthData(QDate First, QDate Last)
{
    return ExecuteExtInfoSetup(First, Last);
}

bool TMonthDataPrompts::EditPastMonths(QDate Month, const QString &Egn)
{
    return TBolnOptionsForm::Execute(Month, Egn);
}

#include "TMonthDataPrompts.h"

#include "TExtInfoSetupForm.h"

bool TMonthDataPrompts::EditMonthData(QDate First, QDate Last)
{
    return ExecuteExtInfoSetup(First, Last);
}

bool TMonthDataPrompts::EditPastMonths(QDate, const QString &)
{
    return false;
}

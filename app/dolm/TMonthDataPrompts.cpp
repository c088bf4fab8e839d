#include "TMonthDataPrompts.h"

#include "TBroiRabDni.h"
#include "TExtInfoSetupForm.h"

bool TMonthDataPrompts::EditMonthData(QDate First, QDate Last)
{
    return ExecuteExtInfoSetup(First, Last);
}

bool TMonthDataPrompts::EditPastMonths(QDate, const QString &)
{
    return false;
}

bool TMonthDataPrompts::EditMonthWorkDays(QDate Month)
{
    TBroiRabDni dialog;
    dialog.SetYear(Month.year());
    dialog.SetMonth(Month.month());
    return dialog.exec() == QDialog::Accepted;
}

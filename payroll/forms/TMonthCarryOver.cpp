#include "TMonthCarryOver.h"

#include "TPrehvurl.h"
#include "TPrehvurlForm.h"

bool TMonthCarryOver::Execute(const TPrehvurlSettings &Settings)
{
    TPrehvurl run(Settings);
    return run.Execute();
}

int TMonthCarryOver::ExecuteDialog(TPrehvurlSettings &Settings)
{
    return ExecutePrehvurlDialog(Settings);
}

bool TMonthCarryOver::TargetLocked(const TPrehvurlSettings &Settings)
{
    return TPrehvurl(Settings).TargetLocked();
}

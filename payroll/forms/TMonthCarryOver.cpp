/*
 * Forwards the carry-over calls to TPrehvurl or to its dialog. Execute and TargetLocked each build
 * a fresh TPrehvurl from the given settings, so no state passes between calls.
 */
#include "TMonthCarryOver.h"

#include "DataModOperator.h"
#include "TDataMod.h"
#include "TPrehvurl.h"
#include "TPrehvurlForm.h"

bool TMonthCarryOver::Execute(const TPrehvurlSettings &Settings)
{
    TPrehvurl run(DataMod().Db(), Operator(), Settings);
    return run.Execute();
}

int TMonthCarryOver::ExecuteDialog(TPrehvurlSettings &Settings)
{
    return ExecutePrehvurlDialog(Settings);
}

bool TMonthCarryOver::TargetLocked(const TPrehvurlSettings &Settings)
{
    return TPrehvurl(DataMod().Db(), Operator(), Settings).TargetLocked();
}

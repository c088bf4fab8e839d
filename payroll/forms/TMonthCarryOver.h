#pragma once

#include "IMonthCarryOver.h"

// The program's carry-over: Execute and TargetLocked run TPrehvurl, ExecuteDialog
// the dialog "Прехвърляне", on the data module's folder and engine. main hands it to
// the main window.
class TMonthCarryOver final : public IMonthCarryOver
{
public:
    bool Execute(const TPrehvurlSettings &Settings) override;
    int ExecuteDialog(TPrehvurlSettings &Settings) override;
    bool TargetLocked(const TPrehvurlSettings &Settings) override;
};

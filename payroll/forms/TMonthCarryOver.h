#pragma once

#include "IMonthCarryOver.h"

// The program's carry-over: Execute runs TPrehvurl, ExecuteDialog the dialog
// "Прехвърляне". main hands it to the main window.
class TMonthCarryOver final : public IMonthCarryOver
{
public:
    bool Execute(const TPrehvurlSettings &Settings) override;
    int ExecuteDialog(TPrehvurlSettings &Settings) override;
};

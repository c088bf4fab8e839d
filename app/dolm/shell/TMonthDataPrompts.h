#pragma once

#include "IMonthDataPrompts.h"

// The month-data windows of the program: the month data of a range in the months
// dialog, the working days of one month in the working-days window, the past
// months of a person in "Информация за месеците".
class TMonthDataPrompts final : public IMonthDataPrompts
{
public:
    bool EditMonthData(QDate First, QDate Last) override;
    bool EditPastMonths(QDate Month, const QString &Egn) override;
    bool EditMonthWorkDays(QDate Month) override;
};

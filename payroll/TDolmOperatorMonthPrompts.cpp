// The month-data prompts for a number of months.

#include "TDolmOperator.h"

#include "IMonthDataPrompts.h"
#include "QdDates.h"

namespace {

void editMonths(quint16 count, const QDate &date)
{
    const QDate first = FirstDayOfMonth(date);
    // The range includes the starting month: 3 months from 15 May run from 1 May to 1 July. A
    // count of 0 puts the end before the start, and no prompt opens.
    const QDate last = first.addMonths(int(count) - 1);
    if (last < first)
        return;
    MonthDataPrompts().EditMonthData(first, last);
}

} // namespace

// The result is true even when no prompt was opened.
bool TDolmOperator::EditMonthsWorkDays(quint16 Count, const QDate &Date)
{
    editMonths(Count, Date);
    return true;
}

bool TDolmOperator::EditMonthsMRZ(quint16 Count, const QDate &Date)
{
    editMonths(Count, Date);
    return true;
}

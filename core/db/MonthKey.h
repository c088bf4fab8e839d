#pragma once

#include <QDate>
#include <QVariant>

// The bound value of a month in the month columns (Godina_Mesec and the like): the
// date as a date column stores it, ISO text. The date is taken unchanged: a day
// other than the 1st is not moved to the month's first day. An invalid date (a
// month that does not exist) gives null.
QVariant MonthKey(const QDate &Date);
// The key of the month's first day.
QVariant MonthKey(int Year, int Month);

#pragma once

#include <QDate>
#include <QtGlobal>

// Day bits: a set of days of one month in one 32-bit integer. Bit d - 1 (bit 0 the
// lowest) stands for day d, so bits 0 to 30 cover days 1 to 31; bit 31 is never
// used. A set bit means the day belongs to the set (a working day). Counting never
// looks at the calendar: all 31 bits set count 31 in any month.
using TDayBits = quint32;

// The weekly pattern of working days: bit 0 = Monday to bit 6 = Sunday, so Monday
// to Friday.
constexpr TDayBits WeekWorkDayPattern = 0x1F;
// The bits that stand for days 1 to 31.
constexpr TDayBits AllDayBits = 0x7FFFFFFF;

// Bit Day - 1 is set; false for a day outside 1 to 31.
bool IsDayBitSet(TDayBits Bits, int Day);
// Sets (On) or clears bit Day - 1 of Bits; a day outside 1 to 31 changes nothing.
void SetDayBit(TDayBits &Bits, int Day, bool On);
// The number of set bits among bits 0 to 30.
int CountDayBits(TDayBits Bits);
// The number of set days from Day to day 31; all set days when Day is 0 or less,
// none when Day is above 31.
int CountDayBitsFrom(TDayBits Bits, int Day);
// The number of set days among days 1 to N; 0 for N of 0 or less. N must be below
// 32: a larger N raises EAssertionFailed.
int CountDayBitsFirst(TDayBits Bits, int N);
// The number of set days from First to Last, both included; 0 when Last is before
// First. First must be at least 1 and Last at most 31: otherwise EAssertionFailed.
int CountDayBitsBetween(TDayBits Bits, int First, int Last);
// The days of the month of FirstDay that fall on Monday to Friday (the month of the
// date is taken, whatever its day); 0 for an invalid date.
TDayBits DefaultWorkDayBits(const QDate &FirstDay);

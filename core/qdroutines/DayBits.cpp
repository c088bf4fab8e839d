#include "DayBits.h"

#include <bit>

#include "EQdException.h"

namespace {

constexpr int MaxDay = 31;

bool IsValidDay(int Day)
{
    return Day >= 1 && Day <= MaxDay;
}

// The bits of days First to Last (1 <= First, Last <= 31); 0 when Last < First.
TDayBits DayRangeMask(int First, int Last)
{
    if (Last < First)
        return 0;
    const TDayBits upTo = (TDayBits(1) << Last) - 1; // days 1..Last (Last <= 31)
    const TDayBits below = (TDayBits(1) << (First - 1)) - 1; // days 1..First-1
    return upTo & ~below;
}

[[noreturn]] void DayBitsAssertion(const QString &call)
{
    throw EAssertionFailed(QStringLiteral("QdRoutinesDniBits: ") + call);
}

} // namespace

bool IsDayBitSet(TDayBits Bits, int Day)
{
    return IsValidDay(Day) && (Bits & (TDayBits(1) << (Day - 1))) != 0;
}

void SetDayBit(TDayBits &Bits, int Day, bool On)
{
    if (!IsValidDay(Day))
        return;
    const TDayBits bit = TDayBits(1) << (Day - 1);
    if (On)
        Bits |= bit;
    else
        Bits &= ~bit;
}

int CountDayBits(TDayBits Bits)
{
    return std::popcount(Bits & AllDayBits);
}

int CountDayBitsFrom(TDayBits Bits, int Day)
{
    if (Day <= 0)
        return CountDayBits(Bits);
    if (Day > MaxDay)
        return 0;
    return std::popcount(Bits & DayRangeMask(Day, MaxDay));
}

int CountDayBitsFirst(TDayBits Bits, int N)
{
    if (N >= 32)
        DayBitsAssertion(QStringLiteral("CountDayBitsFirst(%1)").arg(N));
    if (N <= 0)
        return 0;
    return std::popcount(Bits & DayRangeMask(1, N));
}

int CountDayBitsBetween(TDayBits Bits, int First, int Last)
{
    if (First < 1 || Last > MaxDay)
        DayBitsAssertion(QStringLiteral("CountDayBitsBetween(%1, %2)").arg(First).arg(Last));
    return std::popcount(Bits & DayRangeMask(First, Last));
}

TDayBits DefaultWorkDayBits(const QDate &FirstDay)
{
    if (!FirstDay.isValid())
        return 0;
    const QDate first(FirstDay.year(), FirstDay.month(), 1);
    const int n = first.daysInMonth();
    const int w = first.dayOfWeek(); // 1 = Monday .. 7 = Sunday
    // Day 1 takes the pattern's bit of its weekday; each later week starts on the
    // Monday that is day 9 - w, i.e. at the shift 8 - w.
    TDayBits bits = WeekWorkDayPattern >> (w - 1);
    for (int shift = 8 - w; shift <= n; shift += 7)
        bits |= WeekWorkDayPattern << shift;
    return bits & DayRangeMask(1, n);
}

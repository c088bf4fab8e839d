/*
 * Keeps the used days in the first Count slots of a fixed array, so lookups and sorting stop at
 * Count.
 */
#include "TDayList.h"

#include <algorithm>

bool TDayList::contains(int Day) const
{
    return std::find(Days.begin(), Days.begin() + Count, Day) != Days.begin() + Count;
}

bool TDayList::add(int Day)
{
    if (Count >= Capacity || contains(Day))
        return false;
    Days[Count++] = Day;
    return true;
}

void TDayList::insert(int Position, int Day)
{
    if (Position < 0 || Position > Count || Position >= Capacity || contains(Day))
        return;
    // With five days held, last is 4: the shift overwrites Days[4] and Count stays 5.
    const int last = std::min(Count, Capacity - 1);
    for (int i = last; i > Position; --i)
        Days[i] = Days[i - 1];
    Days[Position] = Day;
    Count = std::min(Count + 1, Capacity);
}

void TDayList::sort()
{
    std::sort(Days.begin(), Days.begin() + Count);
}

int TDayList::at(int Position) const
{
    return Position >= 0 && Position < Count ? Days[Position] : 0;
}

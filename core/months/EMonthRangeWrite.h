#pragma once

#include "EQdException.h"

// A month of a range could not be written; nothing of the range was written. The
// message is that of the failure; Index is the month's place in the range (0 for
// the first month).
class EMonthRangeWrite : public EQdException
{
public:
    EMonthRangeWrite(int index, const QString &message);

    int index() const { return m_index; }

private:
    int m_index;
};

/*
 * Looks up a day code's colour and letter by a linear search of the table, where the first
 * matching row wins and a null pointer stands for an unknown code.
 */
#include "DayCodes.h"

#include "TBrDniPole.h"

namespace {

const TBrDniPole *findCode(std::int32_t Code)
{
    for (const TBrDniPole &row : BrDniPoleTable) {
        if (row.Code == Code)
            return &row;
    }
    return nullptr;
}

} // namespace

std::uint32_t DayCodeColor(std::int32_t Code)
{
    const TBrDniPole *row = findCode(Code);
    return row ? row->Color : 0xFFFFFFu;
}

QString DayCodeLetter(std::int32_t Code)
{
    const TBrDniPole *row = findCode(Code);
    return row ? row->Letter.toString() : QString();
}

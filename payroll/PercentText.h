#pragma once

#include <QtGlobal>

// Percentages written as decimal text ("19.575") and held exactly as integers in
// thousandths of a percent (19575). The text is read at compile time: a text with
// more than three decimals or any other character does not compile.
namespace PercentText {

// A cell that the statutory tables do not give (written "-"); distinct from 0.
inline constexpr qint32 NotGiven = -1;

consteval qint32 thousandths(const char *text)
{
    if (text[0] == '-' && text[1] == '\0')
        return NotGiven;
    qint32 whole = 0;
    int i = 0;
    if (text[i] < '0' || text[i] > '9')
        throw "a percentage starts with a digit";
    while (text[i] >= '0' && text[i] <= '9')
        whole = whole * 10 + (text[i++] - '0');
    qint32 fraction = 0;
    int decimals = 0;
    if (text[i] == '.') {
        ++i;
        while (text[i] >= '0' && text[i] <= '9') {
            if (++decimals > 3)
                throw "at most three decimals";
            fraction = fraction * 10 + (text[i++] - '0');
        }
        if (decimals == 0)
            throw "a decimal point needs digits";
    }
    if (text[i] != '\0')
        throw "not a percentage";
    for (; decimals < 3; ++decimals)
        fraction *= 10;
    return whole * 1000 + fraction;
}

} // namespace PercentText

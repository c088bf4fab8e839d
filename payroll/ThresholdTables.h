#pragma once

#include <span>

// The tables of minimum monthly insurable income by economic-activity row and
// qualification group, one per year, as the yearly social-insurance budget acts
// give them.

// One row of a year's table: the thresholds of qualification groups 1 to 9 in leva,
// separated by ";"; an empty item means no threshold.
struct TThresholdRowText
{
    int Row;
    const char *Text;
};

// A year's table: its number of rows and the rows whose figures are held, in
// ascending row order. A row within the count that is not held is "not given": its
// figures are not known to the program, which is not the same as no threshold.
struct TThresholdTable
{
    int Year;
    int RowCount;
    std::span<const TThresholdRowText> GivenRows;
};

// The table of the year; nullptr for a year without one (before 2006, after 2011).
const TThresholdTable *thresholdTableOf(int Year);

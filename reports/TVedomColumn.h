#pragma once

#include <QString>

// The kind of value a column of the payroll sheet shows.
enum class TVedomColumnType { Integer, Float, Text };

// One column of the payroll sheet: the payroll-row field it shows, its caption in the
// legend, whether group and grand totals add it up, its kind and the display width
// forced on it (0 keeps the default width of 10). Text columns take their size from
// the catalogue's declaration of dolmVedom and are left-aligned unless told otherwise.
struct TVedomColumn
{
    QString Caption;
    QString FieldName;
    bool IsSum = false;
    TVedomColumnType Type = TVedomColumnType::Float;
    int Width = 0;
    bool LeftAligned = true;
};

// An entry of a narrow variant's column list: a column number of VedomColumns
// (counted from 1) and whether the variant adds it up.
struct TVedomColumnRef
{
    int Number = 0;
    bool IsSum = false;
};

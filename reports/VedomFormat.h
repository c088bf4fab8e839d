#pragma once

#include <optional>

#include <QString>
#include <QVariant>

#include "Currency.h"
#include "TVedomColumn.h"

// The width rules of the payroll sheet's columns. NameWidth is the name width of the
// running report: when at least 1 it is the width of Ime, else Ime takes its size.
// Floating point: 8 for the default display width, else the width; text: its size;
// integer: 2 for the default width, else the width.
int VedomColumnWidth(const TVedomColumn &Column, int NameWidth = 0);

// A cell of the column: a row's value or a column total. Amounts are rounded to cents
// half away from zero and printed with two decimals right-aligned in 8 (default width)
// or in the display width; integers right-aligned in 2 or in the display width (a
// total is truncated to a whole number); text left-aligned (right-aligned when the
// column is not left-aligned) in the column's width. Nothing is cut: a longer value
// makes a longer cell. A null value prints as 0 or as empty text.
QString FormatVedomValue(const TVedomColumn &Column, const QVariant &Value, int NameWidth = 0);

// The amount rounded to cents half away from zero, as a cell shows it and a total adds
// it up.
long double VedomCents(long double Value);
// The same rounding where it needs no decimal digits of the amount (a whole amount, or
// one that is whole cents but for the error of its binary form); nothing otherwise.
std::optional<long double> VedomCentsAtOnce(long double Value);
// An amount already rounded to cents as the totals add it up, as
// Currency::fromStorage(double(Cents)) gives it.
Currency VedomCentsAmount(long double Cents);
// An amount already rounded to cents with two decimals (a negative zero as zero).
QString VedomCentsText(long double Cents);
// Appends the text of an amount already rounded to cents (as VedomCentsText writes it)
// padded with blanks on the left to the width.
void AppendVedomCents(QString &Line, long double Cents, int Width);
// Appends the whole number padded with blanks to the width: on the right when left
// aligned, else on the left.
void AppendVedomWhole(QString &Line, long long Value, int Width, bool LeftAligned);
// An amount rounded to cents and printed "%8.2f".
QString FormatVedomAmount(long double Value);
// The text padded with blanks on the right (left) to the width, never cut.
QString VedomPadRight(const QString &Text, int Width);
QString VedomPadLeft(const QString &Text, int Width);

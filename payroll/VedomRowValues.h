#pragma once

#include <cmath>

#include <QString>

#include "Currency.h"
#include "TDolmOperator.h"

// Small readers and writers of the engine's current payroll row, used by the row
// computation: an amount read at four decimals as an extended value or as a fixed-point
// value, a day count, a result stored and rounded to cents.
namespace VedomRow {

inline long double value(const TDolmOperator &Op, const char *Name)
{
    return Op.RowValue(QString::fromLatin1(Name));
}

inline Currency amount(const TDolmOperator &Op, const char *Name)
{
    return Currency::fromReal(Op.RowValue(QString::fromLatin1(Name)));
}

// An amount in an extended expression, entering it as a column does: by its stored
// value.
inline long double extended(Currency Amount)
{
    return static_cast<long double>(Amount.toStorage());
}

inline int days(const TDolmOperator &Op, const char *Name)
{
    return static_cast<int>(std::llround(Op.RowValue(QString::fromLatin1(Name))));
}

// Stores the extended value as it is.
inline void store(TDolmOperator &Op, const char *Name, long double Value)
{
    Op.SetRowField(QString::fromLatin1(Name), static_cast<double>(Value));
}

inline void store(TDolmOperator &Op, const char *Name, Currency Value)
{
    Op.SetRowField(QString::fromLatin1(Name), Value.toStorage());
}

// Stores the value, then rounds the stored column to cents.
template <typename T>
inline void storeRounded(TDolmOperator &Op, const char *Name, T Value)
{
    store(Op, Name, Value);
    Op.RoundRowField(QString::fromLatin1(Name));
}

} // namespace VedomRow

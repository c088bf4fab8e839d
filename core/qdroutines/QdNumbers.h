#pragma once

#include <QString>

// Number routines. "Extended" is long double (80-bit on x86-64).

// Rounds half away from zero to the given number of decimals.
long double RoundToDecimals(long double value, int decimals);
// The largest integer not above the value.
long long RoundDown(long double value);
// The smallest integer not below the value.
long long CeilToInt(long double value);
bool FloatsEqual(long double a, long double b, long double tolerance = 0);
long double IntPowerOf(long double base, int exponent);
long double PowerOf(long double base, long double exponent);
// The text read as a decimal number with "." as the decimal point.
long double TextToFloatDef(const QString &text, long double defaultValue);

#pragma once

#include <QString>

// Number routines. "Extended" is long double (80-bit on x86-64).
//
// Money is rounded to cents by one of two rules, each with its own name:
//
// - RoundExtendedToCents (here) and Currency::fromRealRoundedOnceToCents: one
//   rounding of the extended value, half away from zero. The row computation
//   reads every input at four decimals, evaluates each expression in extended
//   precision and rounds the stored column with this rule (the rounding of a row
//   field and of an extended running sum).
// - Currency::fromRealViaUnitsToCents: the extended value to four decimals first
//   (Currency::fromReal), then those to cents. This is the rule of amounts kept in
//   fixed point: an obligation is rate x base held in 1/10,000 and rounded to cents
//   when it is added (Currency::roundToCents); sums of money columns are kept as
//   Currency values.
//
// The two disagree on a value whose third to fourth decimals lie just below a half
// cent but round up at four decimals: 1.00499999 is 1.00 by one rounding and 1.01
// through four decimals (1.0050).

// Rounds half away from zero to the given number of decimals. The value is first
// written with ten decimals and never rounded at a place beyond its last
// significant one of those; a value less than 1e-11 below a half counts as the half
// (2.675 is held as 2.67499999... and gives 2.68).
long double RoundToDecimals(long double value, int decimals);
// Money to cents by one rounding of the extended value, half away from zero:
// RoundToDecimals(value, 2).
long double RoundExtendedToCents(long double value);
// The largest integer not above the value.
long long RoundDown(long double value);
// The smallest integer not below the value.
long long CeilToInt(long double value);
// Sets the C library's numeric locale back to "C". The application object takes
// the user's locale for the whole C library; the program's own numbers never go
// through it, and this keeps any that might do so from reading or writing a
// decimal comma. Called right after the application object is made.
void KeepNumbersLocaleFree();
bool FloatsEqual(long double a, long double b, long double tolerance = 0);
long double IntPowerOf(long double base, int exponent);
long double PowerOf(long double base, long double exponent);
// The text read as a decimal number with "." as the decimal point.
long double TextToFloatDef(const QString &text, long double defaultValue);
// The value in the general float text: "." as the decimal point, at most 15
// significant digits (the last one rounded half away from zero from the decimal
// expansion), no trailing zeros and no point without decimals. Fixed notation for
// values from 0.00001 up to below 10^15 in magnitude ("1234.5", "0.00001", "-16.8");
// other values in scientific notation with "E", the exponent without a plus sign
// or leading zeros ("1E15", "1.5E-6"). 0 (also -0) is "0"; "NAN", "INF" and "-INF"
// for values that are no number.
QString FloatToGeneralText(long double value);

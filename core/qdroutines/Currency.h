#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>

#include <QMetaType>
#include <QString>
#include <QStringView>

// An exact amount of money: a count of 1/10,000 in 64 bits. Sums and differences
// are exact; products and quotients, with an integer, an amount or a real, are
// computed exactly (128-bit intermediate; a real counts with the exact binary value
// it holds) and rounded once to 1/10,000 half away from zero. Overflow and division
// by zero raise EQdException; nothing wraps. A double enters only through
// fromStorage() and leaves only through toStorage().
//
// Where money is rounded to cents, and by which rule:
// - The row computation reads each input at four decimals, evaluates each
//   expression in extended precision (long double) and rounds the stored column to
//   cents half away from zero from the extended value, by one rounding:
//   fromRealRoundedOnceToCents() (RoundExtendedToCents of QdNumbers.h for a result
//   that stays extended).
// - Sums of money columns and the obligations are kept in fixed point (Currency):
//   a contribution is rate x base held in 1/10,000, then rounded to cents with
//   roundToCents() when it is added. An extended value that takes this path goes to
//   four decimals first: fromRealViaUnitsToCents().
// The two rules differ when the value lies just below a half cent but rounds up at
// four decimals: 1.00499999 gives 1.00 by one rounding, 1.01 through 1.0050.
class Currency
{
public:
    static constexpr std::int64_t Scale = 10'000;

    constexpr Currency() = default;

    static constexpr Currency fromUnits(std::int64_t units)
    {
        Currency c;
        c.m_units = units;
        return c;
    }
    // A whole number of leva.
    static Currency fromInt(std::int64_t whole);
    // Strict: an optional sign ("+" or "-"), ASCII digits, at most one "." and at
    // most 4 decimals; nothing else, no blanks. The point needs a digit after it
    // (".5" is read, as the stored texts write it without a leading zero; "5." and
    // "." are not). Empty text or a value outside the range gives nullopt.
    static std::optional<Currency> parse(QStringView text);
    // A stored REAL value: the nearest 1/10,000, half away from zero.
    static Currency fromStorage(double value);
    // A computed real (the row computation's extended precision): the nearest
    // 1/10,000, half away from zero.
    static Currency fromReal(long double value);
    // Cents by one rounding of the extended value, half away from zero (the rule of
    // a stored column of the row computation; RoundExtendedToCents).
    static Currency fromRealRoundedOnceToCents(long double value);
    // Cents through four decimals: fromReal(value), then roundToCents().
    static Currency fromRealViaUnitsToCents(long double value);

    constexpr std::int64_t units() const { return m_units; }
    double toStorage() const;
    long double toReal() const;
    // Fixed-point text with the given decimals (0 to 4), "." as the separator and
    // "-" before a negative value. With fewer than 4 decimals the value is rounded
    // half away from zero first (as roundTo(decimals) does), never truncated; a
    // value that rounds to zero prints without a sign. Other decimals raise
    // EAssertionFailed, as does roundTo().
    QString toString(int decimals = 4) const;

    // Rounded to cents, half away from zero.
    Currency roundToCents() const;
    // Rounded to the given decimals (0 to 4), half away from zero.
    Currency roundTo(int decimals) const;

    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;
    Currency &operator+=(Currency other);
    Currency &operator-=(Currency other);

    Currency operator*(Currency other) const;
    Currency operator*(std::int64_t factor) const;
    // An int literal would otherwise be ambiguous between the integer and the real.
    Currency operator*(int factor) const { return *this * static_cast<std::int64_t>(factor); }
    Currency operator*(long double factor) const;
    Currency operator/(Currency divisor) const;
    Currency operator/(std::int64_t divisor) const;
    Currency operator/(int divisor) const { return *this / static_cast<std::int64_t>(divisor); }
    Currency operator/(long double divisor) const;
    // This amount x numerator / denominator: the exact 128-bit product divided once,
    // rounded to 1/10,000 half away from zero (an exact rate held as a count of
    // 1/denominator). A denominator of 0 raises EQdException.
    Currency timesRatio(std::int64_t numerator, std::int64_t denominator) const;

    constexpr bool isZero() const { return m_units == 0; }
    constexpr auto operator<=>(const Currency &) const = default;

private:
    std::int64_t m_units = 0;
};

// Prints "1234.5600" in test failures.
void PrintTo(const Currency &value, std::ostream *os);

Q_DECLARE_METATYPE(Currency)

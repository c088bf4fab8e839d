#include "Currency.h"

#include <bit>
#include <cmath>
#include <limits>
#include <ostream>

#include "EQdException.h"
#include "QdNumbers.h"

namespace {

using Int128 = __int128;
using UInt128 = unsigned __int128;

constexpr std::int64_t s_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t s_min = std::numeric_limits<std::int64_t>::min();

[[noreturn]] void throwOverflow()
{
    throw EQdException(QStringLiteral("Препълване при пресмятане на сума"));
}

[[noreturn]] void throwDivisionByZero()
{
    throw EQdException(QStringLiteral("Деление на нула"));
}

[[noreturn]] void throwNotANumber()
{
    throw EQdException(QStringLiteral("Невалидно число при пресмятане на сума"));
}

std::int64_t checkedUnits(Int128 value)
{
    if (value > s_max || value < s_min)
        throwOverflow();
    return static_cast<std::int64_t>(value);
}

// n / d rounded half away from zero; d != 0.
UInt128 divHalfAwayUnsigned(UInt128 n, UInt128 d)
{
    UInt128 q = n / d;
    const UInt128 r = n % d;
    if (r >= d - r) // 2r >= d without overflow
        ++q;
    return q;
}

UInt128 magnitudeOf(Int128 n)
{
    return n < 0 ? UInt128(0) - UInt128(n) : UInt128(n);
}

// n / d rounded half away from zero; d != 0. |n| stays below 2^127, so the
// magnitudes fit.
Int128 divHalfAway(Int128 n, Int128 d)
{
    const bool negative = (n < 0) != (d < 0);
    const UInt128 q = divHalfAwayUnsigned(magnitudeOf(n), magnitudeOf(d));
    return negative ? -Int128(q) : Int128(q);
}

// A magnitude with its sign as units; above the 64-bit range it overflows.
std::int64_t signedUnits(UInt128 magnitude, bool negative)
{
    if (magnitude > UInt128(s_max))
        throwOverflow();
    const auto units = static_cast<std::int64_t>(magnitude);
    return negative ? -units : units;
}

// The exact binary value of a finite long double other than 0:
// |value| = mantissa * 2^exponent, with the 64-bit significand as the mantissa.
struct BinaryValue
{
    std::uint64_t mantissa;
    int exponent;
};

BinaryValue binaryOf(long double value)
{
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent); // [0.5, 1)
    return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};
}

// magnitude * 2^shift rounded to a whole number half away from zero, for a
// magnitude below 2^127.
UInt128 shiftRounded(UInt128 magnitude, int shift)
{
    if (shift >= 0) {
        if (shift >= 64 || magnitude > (UInt128(s_max) >> shift))
            throwOverflow();
        return magnitude << shift;
    }
    const int right = -shift;
    if (right >= 128)
        return 0; // below 2^127 / 2^128: less than a half
    const UInt128 remainder = magnitude & ((UInt128(1) << right) - 1);
    UInt128 whole = magnitude >> right;
    if (remainder >= (UInt128(1) << (right - 1)))
        ++whole;
    return whole;
}

// The integer nearest to value * multiplier, half away from zero, computed
// exactly from the binary value: the 128-bit product of the significand and the
// multiplier is rounded once.
std::int64_t roundScaled(long double value, std::int64_t multiplier)
{
    if (std::isnan(value))
        throwNotANumber();
    if (std::isinf(value)) {
        if (multiplier == 0)
            throwNotANumber(); // 0 x infinity
        throwOverflow();
    }
    if (value == 0.0L || multiplier == 0)
        return 0;
    const BinaryValue binary = binaryOf(value);
    // Below 2^64 x 2^63 = 2^127.
    const UInt128 product = UInt128(binary.mantissa) * magnitudeOf(multiplier);
    return signedUnits(shiftRounded(product, binary.exponent), (value < 0) != (multiplier < 0));
}

// The integer nearest to numerator / divisor, half away from zero, computed
// exactly from the binary value of the divisor and rounded once. The divisor is
// not 0.
std::int64_t roundQuotient(std::int64_t numerator, long double divisor)
{
    if (std::isnan(divisor))
        throwNotANumber();
    if (numerator == 0 || std::isinf(divisor))
        return 0;
    const BinaryValue binary = binaryOf(divisor);
    const bool negative = (numerator < 0) != (divisor < 0);
    const UInt128 n = magnitudeOf(numerator); // at most 2^63
    if (binary.exponent >= 0) {
        // |divisor| = mantissa * 2^exponent; at 2^64 and above the quotient is
        // below 2^63 / 2^127, which rounds to 0.
        if (binary.exponent >= 64)
            return 0;
        return signedUnits(divHalfAwayUnsigned(n, UInt128(binary.mantissa) << binary.exponent), negative);
    }
    // |numerator| / |divisor| = |numerator| * 2^shift / mantissa. From 2^127 on
    // the shifted numerator gives a quotient above 2^63, beyond the range.
    const int shift = -binary.exponent;
    const int bits = std::bit_width(static_cast<std::uint64_t>(n));
    if (bits + shift > 127)
        throwOverflow();
    return signedUnits(divHalfAwayUnsigned(n << shift, binary.mantissa), negative);
}

std::int64_t powerOfTen(int exponent)
{
    std::int64_t p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

void checkDecimals(int decimals)
{
    if (decimals < 0 || decimals > 4)
        throw EAssertionFailed(QStringLiteral("Невалиден брой десетични знаци: %1").arg(decimals));
}

} // namespace

Currency Currency::fromInt(std::int64_t whole)
{
    std::int64_t units = 0;
    if (__builtin_mul_overflow(whole, Scale, &units))
        throwOverflow();
    return fromUnits(units);
}

std::optional<Currency> Currency::parse(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    Int128 whole = 0;
    int wholeDigits = 0;
    for (; i < n && isDigit(text[i]); ++i) {
        whole = whole * 10 + (text[i].unicode() - u'0');
        if (whole > s_max)
            return std::nullopt;
        ++wholeDigits;
    }
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    if (i < n && text[i] == u'.') {
        ++i;
        for (; i < n && isDigit(text[i]); ++i) {
            if (++fractionDigits > 4)
                return std::nullopt;
            fraction = fraction * 10 + (text[i].unicode() - u'0');
        }
        if (fractionDigits == 0)
            return std::nullopt; // "12." and "."
    } else if (wholeDigits == 0) {
        return std::nullopt; // "", "+", "-"
    }
    if (i != n)
        return std::nullopt;
    const Int128 units = whole * Scale + fraction * powerOfTen(4 - fractionDigits);
    const Int128 signedUnits = negative ? -units : units;
    if (signedUnits > s_max || signedUnits < s_min)
        return std::nullopt;
    return fromUnits(static_cast<std::int64_t>(signedUnits));
}

Currency Currency::fromStorage(double value)
{
    return fromUnits(roundScaled(static_cast<long double>(value), Scale));
}

Currency Currency::fromReal(long double value)
{
    return fromUnits(roundScaled(value, Scale));
}

Currency Currency::fromRealRoundedOnceToCents(long double value)
{
    // The cents come whole out of RoundExtendedToCents; fromReal only takes the
    // nearest unit of the long double that holds them.
    return fromReal(RoundExtendedToCents(value));
}

Currency Currency::fromRealViaUnitsToCents(long double value)
{
    return fromReal(value).roundToCents();
}

double Currency::toStorage() const
{
    // Both conversions are exact below 2^53 units, and the division is correctly
    // rounded: the nearest double to the held decimal value.
    return static_cast<double>(m_units) / static_cast<double>(Scale);
}

long double Currency::toReal() const
{
    return static_cast<long double>(m_units) / static_cast<long double>(Scale);
}

QString Currency::toString(int decimals) const
{
    checkDecimals(decimals);
    const std::int64_t step = powerOfTen(4 - decimals);
    const Int128 rounded = divHalfAway(m_units, step); // in units of 10^-decimals
    const bool negative = rounded < 0;
    const UInt128 magnitude = negative ? UInt128(0) - UInt128(rounded) : UInt128(rounded);
    const std::int64_t divisor = powerOfTen(decimals);
    const auto whole = static_cast<std::uint64_t>(magnitude / divisor);
    const auto fraction = static_cast<std::uint64_t>(magnitude % divisor);
    QString text;
    if (negative)
        text += u'-';
    text += QString::number(whole);
    if (decimals > 0)
        text += u'.' + QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
    return text;
}

Currency Currency::roundToCents() const
{
    return roundTo(2);
}

Currency Currency::roundTo(int decimals) const
{
    checkDecimals(decimals);
    const std::int64_t step = powerOfTen(4 - decimals);
    return fromUnits(checkedUnits(divHalfAway(m_units, step) * step));
}

Currency Currency::operator+(Currency other) const
{
    std::int64_t units = 0;
    if (__builtin_add_overflow(m_units, other.m_units, &units))
        throwOverflow();
    return fromUnits(units);
}

Currency Currency::operator-(Currency other) const
{
    std::int64_t units = 0;
    if (__builtin_sub_overflow(m_units, other.m_units, &units))
        throwOverflow();
    return fromUnits(units);
}

Currency Currency::operator-() const
{
    std::int64_t units = 0;
    if (__builtin_sub_overflow(std::int64_t(0), m_units, &units))
        throwOverflow();
    return fromUnits(units);
}

Currency &Currency::operator+=(Currency other)
{
    *this = *this + other;
    return *this;
}

Currency &Currency::operator-=(Currency other)
{
    *this = *this - other;
    return *this;
}

Currency Currency::operator*(Currency other) const
{
    return fromUnits(checkedUnits(divHalfAway(Int128(m_units) * other.m_units, Scale)));
}

Currency Currency::operator*(std::int64_t factor) const
{
    std::int64_t units = 0;
    if (__builtin_mul_overflow(m_units, factor, &units))
        throwOverflow();
    return fromUnits(units);
}

Currency Currency::operator*(long double factor) const
{
    return fromUnits(roundScaled(factor, m_units));
}

Currency Currency::operator/(Currency divisor) const
{
    if (divisor.m_units == 0)
        throwDivisionByZero();
    return fromUnits(checkedUnits(divHalfAway(Int128(m_units) * Scale, divisor.m_units)));
}

Currency Currency::operator/(std::int64_t divisor) const
{
    if (divisor == 0)
        throwDivisionByZero();
    return fromUnits(checkedUnits(divHalfAway(m_units, divisor)));
}

Currency Currency::operator/(long double divisor) const
{
    if (divisor == 0.0L)
        throwDivisionByZero();
    return fromUnits(roundQuotient(m_units, divisor));
}

Currency Currency::timesRatio(std::int64_t numerator, std::int64_t denominator) const
{
    if (denominator == 0)
        throwDivisionByZero();
    return fromUnits(checkedUnits(divHalfAway(Int128(m_units) * numerator, denominator)));
}

void PrintTo(const Currency &value, std::ostream *os)
{
    *os << value.toString(4).toStdString();
}

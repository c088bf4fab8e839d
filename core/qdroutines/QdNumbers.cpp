#include "QdNumbers.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>

#include <QByteArray>

namespace {

// The number of significant decimals of a fraction (0 <= fraction < 1) when it
// is written with ten decimals: the ten digits without their trailing zeros.
int significantDecimals(long double fraction)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, fraction, std::chars_format::fixed, 10);
    const auto written = ec == std::errc() ? end - buffer : 0;
    if (written < 12 || buffer[0] != '0' || buffer[1] != '.')
        return 0; // "1.0000000000": the fraction rounds up to a whole number
    int k = 10;
    while (k > 0 && buffer[1 + k] == '0')
        --k;
    return k;
}

// A whole number held in a long double as a long long, clamped to its range
// (0 for a value that is not a number).
long long toLongLong(long double whole)
{
    if (std::isnan(whole))
        return 0;
    constexpr auto lowest = std::numeric_limits<long long>::min();
    constexpr auto highest = std::numeric_limits<long long>::max();
    if (whole <= static_cast<long double>(lowest))
        return lowest;
    if (whole >= static_cast<long double>(highest))
        return highest;
    return static_cast<long long>(whole);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Checks the form [+|-] digits [. [digits]] | [+|-] . digits, then an optional
// exponent e|E [+|-] digits, over the whole text.
bool isDecimalNumber(const QByteArray &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        qsizetype exponentDigits = 0;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}

} // namespace

long double RoundToDecimals(long double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const long double a = std::fabs(value);
    const long double whole = std::trunc(a);
    const long double fraction = a - whole;

    // A value is never rounded at a place beyond its last significant decimal.
    decimals = std::min(std::max(decimals, 0), significantDecimals(fraction));

    long double r;
    if (decimals > 0) {
        const long double p = IntPowerOf(10.0L, decimals);
        // The small addend lets values held just below an exact half
        // (2.675 is 2.67499999...) round up as well.
        r = std::trunc(a * p + 0.5L + 1e-11L * p) / p;
    } else {
        r = fraction >= 0.5L ? whole + 1.0L : whole;
    }
    if (value >= 0 || r == 0)
        return r;
    return -r;
}

long double RoundExtendedToCents(long double value)
{
    return RoundToDecimals(value, 2);
}

long long RoundDown(long double value)
{
    return toLongLong(std::floor(value));
}

long long CeilToInt(long double value)
{
    return toLongLong(std::ceil(value));
}

void KeepNumbersLocaleFree()
{
    std::setlocale(LC_NUMERIC, "C");
}

bool FloatsEqual(long double a, long double b, long double tolerance)
{
    if (tolerance == 0)
        tolerance = std::max(1e-12L, std::min(std::fabs(a), std::fabs(b)) * 1e-12L);
    return std::fabs(a - b) <= tolerance;
}

long double IntPowerOf(long double base, int exponent)
{
    unsigned long long remaining = exponent < 0 ? 0ULL - static_cast<unsigned long long>(exponent)
                                                : static_cast<unsigned long long>(exponent);
    long double result = 1.0L;
    long double square = base;
    while (remaining != 0) {
        if (remaining & 1ULL)
            result *= square;
        remaining >>= 1;
        if (remaining != 0)
            square *= square;
    }
    return exponent < 0 ? 1.0L / result : result;
}

long double PowerOf(long double base, long double exponent)
{
    if (exponent == 0)
        return 1.0L;
    if (base == 0 && exponent > 0)
        return 0.0L;
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0L)
        return IntPowerOf(base, static_cast<int>(exponent));
    return std::exp(exponent * std::log(base));
}

long double TextToFloatDef(const QString &text, long double defaultValue)
{
    // Blanks around the number are allowed; inside it only the plain decimal
    // form with "." counts, whatever the regional settings.
    QByteArray bytes = text.trimmed().toLatin1();
    if (!isDecimalNumber(bytes))
        return defaultValue;
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    long double value = 0;
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end)
        return defaultValue;
    return value;
}

QString FloatToGeneralText(long double value)
{
    constexpr int significant = 15;
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    // The decimal expansion to 40 significant digits: exact far beyond the place
    // that decides the rounding, since a long double holds about 19 digits.
    char buffer[80];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 39);
    if (ec != std::errc())
        return QStringLiteral("NAN");
    QByteArray digits;
    const char *p = buffer;
    for (; p != end && *p != 'e'; ++p)
        if (isDigit(*p))
            digits.append(*p);
    int exponent = 0;
    if (p != end && *p == 'e') {
        ++p;
        if (p != end && *p == '+')
            ++p;
        std::from_chars(p, end, exponent);
    }
    // The 15 significant digits, the 16th rounding them half away from zero.
    const bool roundUp = digits.size() > significant && digits.at(significant) >= '5';
    digits.truncate(significant);
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == '9')
            digits[i--] = '0';
        if (i >= 0) {
            digits[i] = static_cast<char>(digits.at(i) + 1);
        } else {
            digits.prepend('1');
            digits.chop(1);
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);

    QByteArray text;
    if (value < 0)
        text.append('-');
    if (exponent >= significant || exponent < -5) {
        text.append(digits.at(0));
        if (digits.size() > 1)
            text.append('.').append(digits.mid(1));
        text.append('E').append(QByteArray::number(exponent));
    } else if (exponent >= 0) {
        const qsizetype whole = exponent + 1;
        text.append(digits.left(whole));
        for (qsizetype i = digits.size(); i < whole; ++i)
            text.append('0');
        if (digits.size() > whole)
            text.append('.').append(digits.mid(whole));
    } else {
        text.append("0.");
        for (int i = -1; i > exponent; --i)
            text.append('0');
        text.append(digits);
    }
    return QString::fromLatin1(text);
}

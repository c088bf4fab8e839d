#include "VedomFormat.h"

#include <charconv>
#include <cmath>

#include "QdNumbers.h"
#include "VedomColumns.h"

namespace {

QString TwoDecimals(long double value)
{
    return VedomCentsText(VedomCents(value));
}

} // namespace

std::optional<long double> VedomCentsAtOnce(long double Value)
{
    // Most amounts of a sheet are zero or whole: rounding leaves a whole number as it
    // is (a negative zero becomes zero).
    if (Value == std::trunc(Value))
        return Value + 0.0L;
    // An amount that is whole cents but for the error of its binary form (as a stored
    // amount is) rounds to its count of cents whatever number of decimals the rounding
    // counts; the count over 100 is that rounding's result.
    const long double scaled = std::fabs(Value) * 100.0L;
    if (scaled < 1e15L) {
        const long long count = static_cast<long long>(scaled + 0.5L);
        if (std::fabs(scaled - static_cast<long double>(count)) < 1e-6L) {
            const long double cents = static_cast<long double>(count) / 100.0L;
            return Value < 0 && count != 0 ? -cents : cents;
        }
    }
    return std::nullopt;
}

Currency VedomCentsAmount(long double Cents)
{
    // An amount below 10^11 held as its count of cents over 100 converts exactly: the
    // error of its double stays far below half a unit.
    if (std::fabs(Cents) < 1e11L) {
        const long long count = static_cast<long long>(Cents * 100.0L + (Cents < 0 ? -0.5L : 0.5L));
        if (static_cast<long double>(count) / 100.0L == Cents)
            return Currency::fromUnits(count * (Currency::Scale / 100));
    }
    return Currency::fromStorage(double(Cents));
}

long double VedomCents(long double Value)
{
    if (const std::optional<long double> cents = VedomCentsAtOnce(Value))
        return *cents;
    return RoundToDecimals(Value, 2);
}

namespace {

// The digits of an amount of whole cents with two decimals, written from its count of
// cents so that they end at End; the start of the text, or null for an amount that is
// not whole cents or too large for the count to be exact.
constexpr int CentsTextSize = 24;

const char *wholeCentsText(double value, char *End)
{
    const double scaled = value * 100.0;
    if (!(std::fabs(scaled) < 1e15))
        return nullptr;
    const double whole = std::nearbyint(scaled);
    if (std::fabs(scaled - whole) > 1e-6)
        return nullptr;
    const long long count = static_cast<long long>(whole);
    const unsigned long long magnitude = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                                   : static_cast<unsigned long long>(count);
    char *at = End;
    unsigned long long rest = magnitude;
    for (int place = 0; place < 3 || rest > 0; ++place) {
        if (place == 2)
            *--at = '.';
        *--at = char('0' + rest % 10);
        rest /= 10;
    }
    if (count < 0)
        *--at = '-';
    return at;
}

} // namespace

QString VedomCentsText(long double Cents)
{
    // An amount of whole cents is written from its count of cents; anything else, or
    // an amount too large for the count to be exact, as the number formats it.
    const double value = double(Cents) + 0.0;
    char digits[CentsTextSize];
    char *end = digits + sizeof digits;
    const char *text = wholeCentsText(value, end);
    return text ? QString::fromLatin1(text, end - text) : QString::number(value, 'f', 2);
}

void AppendVedomCents(QString &Line, long double Cents, int Width)
{
    const double value = double(Cents) + 0.0;
    char digits[CentsTextSize];
    char *end = digits + sizeof digits;
    const char *text = wholeCentsText(value, end);
    if (!text) {
        Line += VedomPadLeft(QString::number(value, 'f', 2), Width);
        return;
    }
    const qsizetype size = end - text;
    if (size < Width)
        Line.resize(Line.size() + Width - size, QLatin1Char(' '));
    Line += QLatin1String(text, size);
}

void AppendVedomWhole(QString &Line, long long Value, int Width, bool LeftAligned)
{
    char digits[CentsTextSize];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, Value);
    const qsizetype size = ec == std::errc() ? end - digits : 0;
    if (!LeftAligned && size < Width)
        Line.resize(Line.size() + Width - size, QLatin1Char(' '));
    Line += QLatin1String(digits, size);
    if (LeftAligned && size < Width)
        Line.resize(Line.size() + Width - size, QLatin1Char(' '));
}

QString VedomPadRight(const QString &Text, int Width)
{
    return Text.size() >= Width ? Text : Text + QString(Width - Text.size(), QLatin1Char(' '));
}

QString VedomPadLeft(const QString &Text, int Width)
{
    return Text.size() >= Width ? Text : QString(Width - Text.size(), QLatin1Char(' ')) + Text;
}

QString FormatVedomAmount(long double Value)
{
    return VedomPadLeft(TwoDecimals(Value), 8);
}

int VedomColumnWidth(const TVedomColumn &Column, int NameWidth)
{
    if (Column.FieldName.compare(QStringLiteral("Ime"), Qt::CaseInsensitive) == 0 && NameWidth >= 1)
        return NameWidth;
    switch (Column.Type) {
    case TVedomColumnType::Float:
        return Column.Width == 0 ? 8 : Column.Width;
    case TVedomColumnType::Text:
        return VedomTextSize(Column.FieldName);
    case TVedomColumnType::Integer:
        return Column.Width == 0 ? 2 : Column.Width;
    }
    return 0;
}

QString FormatVedomValue(const TVedomColumn &Column, const QVariant &Value, int NameWidth)
{
    const int width = VedomColumnWidth(Column, NameWidth);
    switch (Column.Type) {
    case TVedomColumnType::Float:
        return VedomPadLeft(TwoDecimals(Value.isNull() ? 0.0L : Value.toDouble()), width);
    case TVedomColumnType::Integer: {
        const long long whole = Value.isNull() ? 0 : static_cast<long long>(std::trunc(Value.toDouble()));
        return Column.LeftAligned ? VedomPadRight(QString::number(whole), width)
                                  : VedomPadLeft(QString::number(whole), width);
    }
    case TVedomColumnType::Text: {
        const QString text = Value.isNull() ? QString() : Value.toString();
        return Column.LeftAligned ? VedomPadRight(text, width) : VedomPadLeft(text, width);
    }
    }
    return QString();
}

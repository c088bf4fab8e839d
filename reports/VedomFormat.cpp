#include "VedomFormat.h"

#include <cmath>

#include "QdNumbers.h"
#include "VedomColumns.h"

namespace {

QString TwoDecimals(long double value)
{
    return VedomCentsText(VedomCents(value));
}

} // namespace

long double VedomCents(long double Value)
{
    // Most amounts of a sheet are zero or whole: rounding leaves a whole number as it
    // is (a negative zero becomes zero).
    if (Value == std::trunc(Value))
        return Value + 0.0L;
    return RoundToDecimals(Value, 2);
}

QString VedomCentsText(long double Cents)
{
    const double value = double(Cents) + 0.0;
    // An amount of whole cents is written from its count of cents; anything else, or
    // an amount too large for the count to be exact, as the number formats it.
    const double scaled = value * 100.0;
    if (!(std::fabs(scaled) < 1e15))
        return QString::number(value, 'f', 2);
    const double whole = std::nearbyint(scaled);
    if (std::fabs(scaled - whole) > 1e-6)
        return QString::number(value, 'f', 2);
    const long long count = static_cast<long long>(whole);
    const unsigned long long magnitude = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                                   : static_cast<unsigned long long>(count);
    char digits[24];
    char *end = digits + sizeof digits;
    char *at = end;
    unsigned long long rest = magnitude;
    for (int place = 0; place < 3 || rest > 0; ++place) {
        if (place == 2)
            *--at = '.';
        *--at = char('0' + rest % 10);
        rest /= 10;
    }
    if (count < 0)
        *--at = '-';
    return QString::fromLatin1(at, end - at);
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

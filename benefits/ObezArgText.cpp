#include "ObezArgText.h"

#include <cmath>
#include <limits>

#include <QDate>

#include "QdDates.h"
#include "QdNumbers.h"
#include "QdValues.h"

namespace {

// As StrToVar reads a whole number: leading blanks, an optional sign, digits and
// nothing else, in the range of int.
bool isWholeNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size())
        return false;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return false;
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    return negative || magnitude <= std::numeric_limits<int>::max();
}

} // namespace

bool ArgTextConverts(const QString &Text, int FieldType)
{
    switch (FieldType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
        return isWholeNumber(Text);
    case ftFloat:
    case ftCurrency:
        return !std::isnan(TextToFloatDef(Text, std::numeric_limits<long double>::quiet_NaN()));
    case ftDateTime: {
        if (Text.trimmed().isEmpty())
            return false;
        const QDate date = TextToDateDef(Text, QDate());
        return date.isValid() && !IsEmptyDate(date);
    }
    case ftString:
        return true;
    default:
        return false;
    }
}

QVariant ArgTextToVarOrNull(const QString &Text, int FieldType)
{
    if (!ArgTextConverts(Text, FieldType))
        return VarNull();
    return StrToVar(Text, FieldType);
}

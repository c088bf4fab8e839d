/*
 * Tests a text against its field type first and converts it only when the test passes, so that
 * unreadable text becomes Null instead of a zero value.
 */
#include "ObezArgText.h"

#include <cmath>
#include <limits>

#include <QDate>

#include "QdDates.h"
#include "QdNumbers.h"
#include "QdValues.h"

bool ArgTextConverts(const QString &Text, int FieldType)
{
    switch (FieldType) {
    case ftSmallint:
    case ftInteger:
    case ftWord: {
        int number = 0;
        return TextToWholeNumber(Text, number);
    }
    case ftFloat:
    case ftCurrency:
        // NaN as the fallback marks failure without taking up a real number: "0" converts, "abc"
        // does not.
        return !std::isnan(TextToFloatDef(Text, std::numeric_limits<long double>::quiet_NaN()));
    case ftDateTime: {
        if (Text.trimmed().isEmpty())
            return false;
        const QDate date = TextToDateDef(Text, QDate());
        // A text that parses to the program's empty date is refused like an unreadable one.
        return date.isValid() && !IsEmptyDate(date);
    }
    case ftString:
        return true;
    default:
        // Types not listed never convert, so ArgTextToVarOrNull gives Null for them.
        return false;
    }
}

QVariant ArgTextToVarOrNull(const QString &Text, int FieldType)
{
    if (!ArgTextConverts(Text, FieldType))
        return VarNull();
    return StrToVar(Text, FieldType);
}

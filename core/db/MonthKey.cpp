/*
 * Turns a date, or a year and month, into a bound value; month 13 gives null.
 */
#include "MonthKey.h"

#include "TableDecl.h"

QVariant MonthKey(const QDate &Date)
{
    if (!Date.isValid())
        return QVariant();
    return DateToSqlValue(Date);
}

QVariant MonthKey(int Year, int Month)
{
    return MonthKey(QDate(Year, Month, 1));
}

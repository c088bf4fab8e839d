#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The labour-accident and occupational-disease fund rates of 2005 to 2011 by the
// division (first two digits) of the economic-activity code.

// The rate in percent (not a fraction): 0 outside 2005-2011. The code is trimmed and
// its first two characters read as a whole number; characters that are not digits
// read as division 00.
double TzpbRate(int Year, const QString &ActivityCode);
// The same rate, exactly, in thousandths of a percent.
qint32 TzpbRateThousandths(int Year, const QString &ActivityCode);

// The division of an activity code as TzpbRate reads it: the first two characters of
// the trimmed code as a whole number, 0 when they are not a number.
int TzpbDivision(const QString &ActivityCode);

// The table as written: per year, each rate with the divisions it covers ("05, 18,
// 65-67"; "every other code" covers every division not listed elsewhere that year).
struct TzpbRateColumn
{
    qint32 rateThousandths;
    const char *divisions;
};

struct TzpbRateYear
{
    int year;
    QList<TzpbRateColumn> columns;
};

const QList<TzpbRateYear> &TzpbRateTable();

// One column's divisions read from their text.
struct TzpbDivisionList
{
    QList<int> divisions;   // in the order written, ranges expanded
    bool everyOther = false; // "every other code" stands in the text
};

// Reads a column's text; raises EQdException on text it cannot read.
TzpbDivisionList ParseTzpbDivisions(const char *Text);

// The services of TDolmOperator on the working days and hours of a payroll row.

#include "TDolmOperator.h"

#include "DataSet.h"
#include "PayrollRowFields.h"
#include "QdDates.h"
#include "QdNumbers.h"

namespace {

// Art. 114: the hours of a week spread over the days.
constexpr int s_hoursPerWeek = 40;
// Chasa 0 under art. 114 is read as a full day.
constexpr int s_fullDayHours = 8;

// A column of a later data version; null when the row does not have it yet (the
// upgrade computes working days of rows whose folder is still being upgraded).
int laterInteger(const DataSet &row, const char *name)
{
    const DataField *field = row.findField(QString::fromLatin1(name));
    return field ? field->asInteger() : 0;
}

bool laterFlag(const DataSet &row, const char *name)
{
    const DataField *field = row.findField(QString::fromLatin1(name));
    return field && field->asBoolean();
}

QDate laterDate(const DataSet &row, const char *name)
{
    const DataField *field = row.findField(QString::fromLatin1(name));
    return field ? field->asDate() : EmptyDate();
}

} // namespace

int TDolmOperator::WorkDaysOfRow(int Year, int Month, const DataSet &Row)
{
    TMesecInfo info;
    GetMesecInfo(Year, Month, info);
    const QDate begDate = laterDate(Row, "BegDate");
    const QDate endDate = laterDate(Row, "EndDate");
    const int startDay = IsInMonth(Year, Month, begDate) ? begDate.day() : 0;
    const int endDay = IsInMonth(Year, Month, endDate) ? endDate.day() : 0;

    int days = 0;
    if (startDay == 0 && endDay == 0)
        days = info.BrDni;
    else if (endDay == 0)
        days = CountDayBitsFrom(info.RabDniBits, startDay);
    else if (startDay == 0)
        days = CountDayBitsFirst(info.RabDniBits, endDay);
    else
        days = CountDayBitsBetween(info.RabDniBits, startDay, endDay);

    if (laterFlag(Row, "Chlen114") && laterInteger(Row, "Vid") != 1) {
        if (Year < 2009) {
            days = 0;
        } else {
            const int hours = laterInteger(Row, "Chasa");
            days = s_hoursPerWeek / (hours == 0 ? s_fullDayHours : hours);
        }
    }
    const int ch222 = laterInteger(Row, "DniObez_ch222");
    if (ch222 >= 1)
        days = ch222;
    return days;
}

int TDolmOperator::DailyHours(const DataSet &Row)
{
    const int hours = RowInteger(Row, QStringLiteral("Chasa"));
    if (RowInteger(Row, QStringLiteral("A1_EndDay")) == 0)
        return hours;
    const auto annex = [&Row](int n, const char *field) -> long long {
        return RowInteger(Row, QStringLiteral("A%1_%2").arg(n).arg(QLatin1String(field)));
    };
    const long long days = annex(1, "BrDni") + annex(2, "BrDni") + annex(3, "BrDni");
    if (days == 0)
        return hours;
    // The weighted hours as one quotient of whole numbers, so that a whole result
    // is not pushed above itself by the rounding of partial quotients.
    long long weighted = annex(1, "BrDni") * annex(1, "Chasa") + annex(2, "BrDni") * annex(2, "Chasa");
    if (annex(2, "EndDay") != 0)
        weighted += annex(3, "BrDni") * annex(3, "Chasa");
    return static_cast<int>(CeilToInt(static_cast<long double>(weighted) / days));
}

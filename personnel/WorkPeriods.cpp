#include "WorkPeriods.h"

#include <algorithm>
#include <array>
#include <vector>

#include "DataSet.h"
#include "MonthKey.h"
#include "QueryRows.h"
#include "TDolmOperator.h"
#include "TMesecInfo.h"

namespace {

constexpr int MaxDays = 31;

// The days of a month's attendance row, D1..D31; every day of a missing row reads
// as 0. Sets Found when the row exists.
std::array<int, MaxDays + 1> readAttendance(TDolmOperator &Operator, const QString &EGN,
                                            const QDate &Month, bool *Found)
{
    // Kept prepared: a run over the month's rows reads it for each person.
    static const QString sql = [] {
        QString columns;
        for (int d = 1; d <= MaxDays; ++d)
            columns += (d > 1 ? QStringLiteral(", D") : QStringLiteral("D")) + QString::number(d);
        return QStringLiteral("select %1 from dolmPris where Godina_mesec=? and EGN=?").arg(columns);
    }();
    std::array<int, MaxDays + 1> days{};
    const QueryRows rows(Operator.Db(), sql, {MonthKey(Month.year(), Month.month()), EGN});
    const bool found = !rows.isEmpty();
    if (found) {
        for (int d = 1; d <= MaxDays; ++d)
            days[d] = rows.asInteger(0, d - 1);
    }
    if (Found)
        *Found = found;
    return days;
}

// -99998 ("not employed here"), -70004 (unpaid leave without service) and -60001
// (absence) mark a day without work; -99999 (rest day) is passed over.
constexpr int RestDay = -99999;

bool isNotWorking(int Value)
{
    return Value == -99998 || Value == -70004 || Value == -60001;
}

int monthDays(TDolmOperator &Operator, const QDate &Month)
{
    TMesecInfo info;
    Operator.GetMesecInfoOf(info, Month);
    return std::min(info.ObBrDni, MaxDays);
}

bool inMonth(const QDate &Date, const QDate &Month)
{
    return Date.isValid() && Date.year() == Month.year() && Date.month() == Month.month();
}

// The first five days in day order, each once.
TDayList firstFive(std::vector<int> Days)
{
    std::sort(Days.begin(), Days.end());
    Days.erase(std::unique(Days.begin(), Days.end()), Days.end());
    TDayList list;
    for (int day : Days)
        list.add(day);
    return list;
}

} // namespace

bool PrevMonthEndedAbsent(TDolmOperator &Operator, const QString &EGN, const QDate &Month)
{
    const int days = monthDays(Operator, Month);
    if (days <= 0)
        return false;
    const QDate lastDay(Month.year(), Month.month(), days);
    const QVariant count = Operator.Db().scalar(
        QStringLiteral("select count(*) from dolmVedom where Godina_Mesec=? and EGN=? "
                       "and EndDate>=?"),
        {MonthKey(Month.year(), Month.month()), EGN, lastDay.toString(Qt::ISODate)});
    const bool endsEmployed = count.toInt() > 0;

    const auto attendance = readAttendance(Operator, EGN, Month, nullptr);
    for (int d = days; d >= 1; --d) {
        if (attendance[d] == RestDay)
            continue;
        return isNotWorking(attendance[d]);
    }
    return endsEmployed;
}

void GetWorkPeriods(TDolmOperator &Operator, const QString &EGN, const DataSet &Row,
                    TDayList &Starts, TDayList &Ends, const QDate &Month)
{
    Starts.clear();
    Ends.clear();
    int days = monthDays(Operator, Month);
    if (days <= 0) // no month record: the calendar's days
        days = Month.daysInMonth();

    std::vector<int> starts;
    std::vector<int> ends;
    const auto has = [](const std::vector<int> &list, int day) {
        return std::find(list.begin(), list.end(), day) != list.end();
    };
    const auto addOnce = [&has](std::vector<int> &list, int day) {
        if (!has(list, day))
            list.push_back(day);
    };

    int first = 1;
    const QDate begDate = Row.fieldByName(QStringLiteral("BegDate")).asDate();
    if (inMonth(begDate, Month)) {
        first = begDate.day();
        addOnce(starts, first);
    }
    int last = days;
    const QDate endDate = Row.fieldByName(QStringLiteral("EndDate")).asDate();
    if (inMonth(endDate, Month)) {
        last = endDate.day();
        addOnce(ends, last);
    }

    bool found = false;
    const auto attendance = readAttendance(Operator, EGN, Month, &found);

    if (found && last >= first) {
        // Whether the month begins in a period of work matters only for its marks.
        bool working = !(first == 1 && !has(starts, 1)
                         && PrevMonthEndedAbsent(Operator, EGN, Month.addMonths(-1)));
        for (int d = first; d <= last; ++d) {
            if (attendance[d] == RestDay)
                continue;
            const bool now = !isNotWorking(attendance[d]);
            if (now && !working)
                addOnce(starts, d);
            if (!now && working && d > 1)
                addOnce(ends, d - 1);
            working = now;
        }
    }

    Starts = firstFive(starts);
    Ends = firstFive(ends);

    // A period whose end comes before its start began before the month.
    for (int i = 0; i < 4; ++i) {
        if (Ends.at(i) > 0 && Ends.at(i) < Starts.at(i))
            Starts.insert(i, 1);
    }
    int k = 0;
    for (int i = 0; i < Starts.Count; ++i) {
        if (Starts.Days[i] > 0)
            ++k;
    }
    Ends.Count = std::min(Ends.Count, k + 1);
    for (int i = Ends.Count; i < TDayList::Capacity; ++i)
        Ends.Days[i] = 0;
}

/*
 * Gathers a quarter's figures from the database, month by month, and combines them into totals.
 * readMonth reads the payroll rows, has the month's obligations recalculated if there are
 * employees, sums the resulting lines and then reads the civil contracts. Two sets owned by
 * ReadQuarterStat pass through the three calls, so that a person met in several months counts once
 * in the quarter. The call writes to the database through the engine, so it is more than a plain
 * query.
 */
#include "QuarterStatReader.h"

#include <bit>
#include <map>
#include <set>

#include <QDate>
#include <QSqlQuery>

#include "MonthKey.h"
#include "TDolmOperator.h"
#include "TSobstTotals.h"

namespace {

// Rounds Numerator / Denominator (Denominator > 0) half away from zero.
std::int64_t divideHalfAway(std::int64_t numerator, std::int64_t denominator)
{
    // Integer division drops the fraction towards zero, so half the denominator is first added
    // away from zero: 5 / 2 becomes (5 + 1) / 2 = 3, and -5 / 2 becomes -3.
    return (numerator >= 0 ? numerator + denominator / 2 : numerator - denominator / 2) / denominator;
}

// The days of the month (bit 0 for day 1) that lie between the dates; an empty date
// leaves that side open.
quint32 coveredDays(const QDate &first, const QVariant &begDate, const QVariant &endDate)
{
    const int days = first.daysInMonth();
    int from = 1;
    int to = days;
    const QDate beg = begDate.toDate();
    const QDate end = endDate.toDate();
    // A start after the month sets from past its last day and an end before it sets to to 0, so
    // the loop below yields an empty mask. A contract from the 10th to the 20th sets bits 9 to 19,
    // which is 11 days.
    if (beg.isValid() && beg > first)
        from = beg > first.addDays(days - 1) ? days + 1 : beg.day();
    if (end.isValid() && end < first.addDays(days - 1))
        to = end < first ? 0 : end.day();
    quint32 mask = 0;
    for (int day = from; day <= to; ++day)
        mask |= quint32(1) << (day - 1);
    return mask;
}

// The unrounded day count and month length are kept beside the figures because the quarter's
// average is computed from them, not from the rounded monthly averages.
struct TMonthRead {
    TQuarterStatFigures Figures;
    std::int64_t CoveredDays = 0; // summed over the persons
    int DaysInMonth = 0;
};

TMonthRead readMonth(const FolderDb &Db, TDolmOperator &Engine, int Godina, int Mesec,
                     std::set<QString> &ownersOfQuarter, std::set<int> &performersOfQuarter)
{
    TMonthRead read;
    TQuarterStatFigures &f = read.Figures;
    const QDate first(Godina, Mesec, 1);
    read.DaysInMonth = first.daysInMonth();

    std::map<QString, quint32> employees;
    std::set<QString> owners;
    QSqlQuery rows = Db.exec(QStringLiteral("select Vid, EGN, BegDate, EndDate, OtrDni, OtrChasa, Vsitschko "
                                            "from dolmVedom where Godina_Mesec=?"),
                             {MonthKey(Godina, Mesec)});
    while (rows.next()) {
        f.HasRows = true;
        const QString egn = rows.value(1).toString().trimmed();
        const Currency gross = Currency::fromStorage(rows.value(6).toDouble());
        if (rows.value(0).toInt() == 1) {
            owners.insert(egn);
            ownersOfQuarter.insert(egn);
            f.OwnersVsitschko += gross;
            // Skips the employee sums below, so owners add nothing to the days, hours, gross wages
            // or average. Their contract dates are not looked at.
            continue;
        }
        // Joining the masks counts a day once even if a person's rows overlap: days 1 to 15 and 10
        // to 30 give 30 days, not 36. A row covering no day still enters the person in the map,
        // and its days, hours and wages are still added.
        employees[egn] |= coveredDays(first, rows.value(2), rows.value(3));
        f.OtrDni += rows.value(4).toLongLong();
        f.OtrChasa += rows.value(5).toLongLong();
        f.Vsitschko += gross;
    }
    f.Owners = int(owners.size());
    const quint32 lastDay = quint32(1) << (read.DaysInMonth - 1);
    for (const auto &[egn, mask] : employees) {
        read.CoveredDays += std::popcount(mask);
        if (mask & lastDay)
            ++f.Persons;
    }
    // Covered days per calendar day of the month: 45 days in a month of 30 give 4500 / 30 = 150,
    // or 1.50 persons.
    f.AverageHundredths = divideHalfAway(read.CoveredDays * 100, read.DaysInMonth);

    if (!employees.empty()) {
        TSobstScope scope;
        scope.parts = SobstParts::PayrollRows;
        scope.rows = SobstRows::Others;
        TSobstTotals totals{};
        // Must run before the select below, which would otherwise sum lines stored earlier. In a
        // month without employee rows both are skipped and the share stays zero.
        Engine.CalcSobst(Godina, Mesec, scope, totals);
        QSqlQuery lines = Db.exec(QStringLiteral("select Suma_sobst from dolmSobst where Godina_Mesec=?"),
                                  {MonthKey(Godina, Mesec)});
        while (lines.next())
            f.EmployerShare += Currency::fromStorage(lines.value(0).toDouble());
    }

    std::set<int> performers;
    QSqlQuery contracts = Db.exec(QStringLiteral("select g.IzpID, m.SumaMesec from dolmGDMesec m "
                                                 "join dolmGD g on g.Godina=m.Godina and g.Nomer=m.DogID "
                                                 "where m.Godina_mesec=?"),
                                  {MonthKey(Godina, Mesec)});
    // A performer with two contracts in the month counts once, while both amounts are added.
    while (contracts.next()) {
        f.HasRows = true;
        performers.insert(contracts.value(0).toInt());
        performersOfQuarter.insert(contracts.value(0).toInt());
        f.SumaMesec += Currency::fromStorage(contracts.value(1).toDouble());
    }
    f.Performers = int(performers.size());
    return read;
}

} // namespace

TQuarterStat ReadQuarterStat(const FolderDb &Db, TDolmOperator &Engine, int Godina, int Trimes)
{
    TQuarterStat stat;
    stat.Godina = Godina;
    stat.Trimes = Trimes;
    std::set<QString> owners;
    std::set<int> performers;
    std::array<TMonthRead, 3> reads;
    for (int i = 0; i < 3; ++i) {
        reads[i] = readMonth(Db, Engine, Godina, (Trimes - 1) * 3 + i + 1, owners, performers);
        const TQuarterStatFigures &m = reads[i].Figures;
        stat.Months[i] = m;
        TQuarterStatFigures &t = stat.Total;
        t.OtrDni += m.OtrDni;
        t.OtrChasa += m.OtrChasa;
        t.Vsitschko += m.Vsitschko;
        t.EmployerShare += m.EmployerShare;
        t.OwnersVsitschko += m.OwnersVsitschko;
        t.SumaMesec += m.SumaMesec;
        t.HasRows = t.HasRows || m.HasRows;
    }
    TQuarterStatFigures &t = stat.Total;
    // A headcount on a given day cannot be summed over months, so the third month's is taken.
    t.Persons = stat.Months[2].Persons;
    t.Owners = int(owners.size());
    t.Performers = int(performers.size());
    // The mean of d1/n1, d2/n2 and d3/n3, exactly, then to hundredths.
    const std::int64_t n1 = reads[0].DaysInMonth, n2 = reads[1].DaysInMonth, n3 = reads[2].DaysInMonth;
    // A common denominator leaves a single rounding at the end. If one person covers just January
    // of a 31, 28 and 31 day quarter, 2690800 / 80724 rounds to 33, or 0.33.
    const std::int64_t numerator =
        reads[0].CoveredDays * n2 * n3 + reads[1].CoveredDays * n1 * n3 + reads[2].CoveredDays * n1 * n2;
    t.AverageHundredths = divideHalfAway(numerator * 100, 3 * n1 * n2 * n3);
    return stat;
}

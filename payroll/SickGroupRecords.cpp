/*
 * Loads a month's benefit records of three kinds once, grouped by EGN, so that Totals adds up a
 * row's figures from memory instead of running a query per payroll row. The object is a snapshot:
 * records changed after its construction are not seen.
 */
#include "SickGroupRecords.h"

#include <QSqlQuery>

#include "MonthKey.h"

TSickGroupRecords::TSickGroupRecords(const FolderDb &Db, const QDate &Month)
{
    // The numbered reads below depend on the order of the selected columns.
    QSqlQuery query = Db.exec(
        QStringLiteral("select a.EGN, a.VedomID, b.InternalVid, a.BrDni, a.BrDniRL, a.Suma, a.SumaRL "
                       "from dolmObez a, dolmObezVid b where a.Godina_Mesec=? and a.Vid=b.ID "
                       "and b.InternalVid in (?, ?, ?) and (b.Udrujka=0 or b.Udrujka is null) order by a.ID"),
        {MonthKey(Month), Groups[0], Groups[1], Groups[2]});
    while (query.next()) {
        Record record;
        record.vedomId = query.value(1).toInt();
        record.group = query.value(2).toInt();
        record.days = query.value(3).toInt();
        record.daysRL = query.value(4).toInt();
        record.suma = Currency::fromStorage(query.value(5).toDouble());
        record.sumaRL = Currency::fromStorage(query.value(6).toDouble());
        m_records[query.value(0).toString()].push_back(record);
    }
}

TObezTotalsGroup TSickGroupRecords::Totals(int VedomID, const QString &EGN, int Group) const
{
    TObezTotalsGroup totals;
    const auto found = m_records.constFind(EGN);
    if (found == m_records.constEnd())
        return totals;
    for (const Record &record : *found) {
        // For VedomID 7, records bound to 7 or to 0 are added and one bound to 9 is skipped. A
        // record bound to 0 therefore counts in the totals of each row of that person.
        if (record.group != Group || (record.vedomId != 0 && record.vedomId != VedomID))
            continue;
        totals.BrDni += record.days;
        totals.BrDniRL += record.daysRL;
        totals.Suma += record.suma;
        totals.SumaRL += record.sumaRL;
    }
    return totals;
}

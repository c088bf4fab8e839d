/*
 * Works in two steps: a query turns a month's contract rows into plain structures, and a second
 * function feeds these to the record builder together with each performer's data. The steps share
 * no state, so rows from elsewhere can be given to the second one. The builder decides whether a
 * row counts, and its records are taken once all the rows have been added.
 */
#include "Dekl1ContractReader.h"

#include <map>

#include "DataSet.h"
#include "MonthKey.h"
#include "TDolmOperator.h"
#include "TIzpulnitel.h"

std::vector<TDekl1ContractMonth> ReadDekl1ContractMonths(const FolderDb &db, int Year, int Month)
{
    const QDate first(Year, Month, 1);
    const QVariant firstDay = MonthKey(first);
    // For February 2024 the bounds are 2024-02-01 and 2024-02-29. A contract from 20 January to 5
    // February meets the first date test, one from 10 February to 31 March the second, one from 5
    // to 20 February the third. The first day's key also selects Godina_mesec, so it has to
    // compare correctly with the result of date() too.
    const QVariant lastDay = QDate(Year, Month, first.daysInMonth()).toString(Qt::ISODate);
    DataSet rows(db);
    // The end of a contract is a timestamp: its date part is compared.
    rows.setSql(QStringLiteral("select a.VnasqDOO, a.VnasqZOV, a.OsigDohod, b.Data, b.DataKrai, b.IzpID, "
                               "b.IzpIme from dolmGDMesec a join dolmGD b on a.DogID = b.Nomer and "
                               "a.Godina = b.Godina where a.Godina_mesec = ? and ("
                               "(date(b.Data) <= ? and date(b.DataKrai) >= ?) or "
                               "(date(b.Data) <= ? and date(b.DataKrai) >= ?) or "
                               "(date(b.Data) >= ? and date(b.DataKrai) <= ?)) "
                               "order by a.Godina_mesec, a.Godina, a.DogID"),
                {firstDay, firstDay, firstDay, lastDay, lastDay, firstDay, lastDay});
    rows.open();
    std::vector<TDekl1ContractMonth> result;
    result.reserve(rows.recordCount());
    for (rows.first(); !rows.eof(); rows.next()) {
        TDekl1ContractMonth month;
        month.IzpID = rows.fieldByName(QStringLiteral("IzpID")).asInteger();
        month.Row.Data = rows.fieldByName(QStringLiteral("Data")).asDate();
        month.Row.DataKrai = rows.fieldByName(QStringLiteral("DataKrai")).asDateTime().date();
        month.Row.IzpIme = rows.fieldByName(QStringLiteral("IzpIme")).asString();
        month.Row.VnasqDOO = rows.fieldByName(QStringLiteral("VnasqDOO")).asBoolean();
        month.Row.VnasqZOV = rows.fieldByName(QStringLiteral("VnasqZOV")).asBoolean();
        month.Row.OsigDohod = rows.fieldByName(QStringLiteral("OsigDohod")).asCurrency();
        result.push_back(month);
    }
    return result;
}

std::vector<TDiskRecord> BuildDekl1ContractRecords(TDolmOperator &Op, const TDekl1Month &Month,
                                                   const std::vector<TDekl1ContractMonth> &Rows,
                                                   const std::function<void(const QString &)> &Progress)
{
    struct Performer {
        TIzpulnitel info;
        bool old = false;
    };
    // The comparison below is strict: a performer born on 1 January 1960 is not old.
    static const QDate born1960(1960, 1, 1);
    // Keyed by IzpID, so the rows of one performer need not be adjacent to share a single lookup.
    std::map<int, Performer> performers;
    TDekl1ContractBuilder builder(Month);
    for (const TDekl1ContractMonth &row : Rows) {
        auto found = performers.find(row.IzpID);
        if (found == performers.end()) {
            Performer performer;
            Op.GetIzpulnitel(row.IzpID, performer.info);
            performer.old = TDolmOperator::GetIzpulnitelBirthDate(performer.info) < born1960;
            found = performers.emplace(row.IzpID, performer).first;
        }
        // Add stands first in the condition so that it runs for each row even when no Progress
        // function was given.
        if (builder.Add(row.Row, found->second.info, found->second.old) && Progress)
            Progress(row.Row.IzpIme);
    }
    return builder.Records();
}

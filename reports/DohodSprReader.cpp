/*
 * Runs one query on dolmVedom for a person and a span of months and copies each record into a
 * TDohodSprRow. A month with several records gives several rows, and no match gives an empty list.
 */
#include "DohodSprReader.h"

#include "DataField.h"
#include "DataSet.h"
#include "MonthKey.h"

QList<TDohodSprRow> ReadDohodSpr(const FolderDb &Db, const QString &EGN, const QDate &FromMonth,
                                 const QDate &ToMonth)
{
    const QDate first(FromMonth.year(), FromMonth.month(), 1);
    // Goes to the first of the following month and back one day, so any day in February 2024 gives
    // 29.02.2024.
    const QDate last = QDate(ToMonth.year(), ToMonth.month(), 1).addMonths(1).addDays(-1);
    DataSet query(Db);
    // The values are bound in the order of the question marks. LayoutDohodSpr relies on the
    // sorting by month; Nomer orders the rows within one month.
    query.setSql(QStringLiteral("select Godina_Mesec, Ime, EGN, OblDohod, Vsitschko, OblZaDOD, Boln, BolnRL, "
                                "Mai4_Boln, Mai4_BolnRL, MalkoDete, Boln2006 from dolmVedom "
                                "where Godina_Mesec between ? and ? and EGN=? order by Godina_Mesec, Nomer"),
                 {MonthKey(first), MonthKey(last), EGN});
    query.open();
    QList<TDohodSprRow> rows;
    // Reads from the record the query stands on at the time of the call, so it is of use only
    // inside the loop.
    const auto money = [&](const char *name) { return query.fieldByName(QLatin1String(name)).asCurrency(); };
    for (query.first(); !query.eof(); query.next()) {
        TDohodSprRow row;
        row.Month = query.fieldByName(QStringLiteral("Godina_Mesec")).asDate();
        row.Ime = query.fieldByName(QStringLiteral("Ime")).asString();
        row.EGN = query.fieldByName(QStringLiteral("EGN")).asString();
        row.OblDohod = money("OblDohod");
        row.Vsitschko = money("Vsitschko");
        row.OblZaDOD = money("OblZaDOD");
        row.Boln = money("Boln");
        row.BolnRL = money("BolnRL");
        row.Mai4Boln = money("Mai4_Boln");
        row.Mai4BolnRL = money("Mai4_BolnRL");
        row.MalkoDete = money("MalkoDete");
        row.Boln2006 = query.fieldByName(QStringLiteral("Boln2006")).asBoolean();
        rows << row;
    }
    return rows;
}

/*
 * Collects the month's self-insured owners from dolmVedom, then runs one build of the obligations
 * per owner and picks the contribution cells out of dolmSobst. Each build replaces the month's
 * lines, so an owner's cells have to be read before the next owner's build starts.
 */
#include "SobstVedomostReader.h"

#include "DataSet.h"
#include "MonthKey.h"
#include "SobstColumns.h"
#include "TDolmOperator.h"
#include "TSobstTotals.h"

QList<Currency> ReadSobstCells(const FolderDb &Db, int Godina, int Mesec)
{
    const QList<TSobstCell> &cells = SobstCells();
    QList<Currency> values(cells.size());
    DataSet lines(Db);
    lines.setSql(QStringLiteral("select Paragraph, Suma from dolmSobst where Godina_Mesec=? order by ID"),
                 {MonthKey(Godina, Mesec)});
    lines.open();
    for (; !lines.eof(); lines.next()) {
        const QString code = lines.fieldByName(QStringLiteral("Paragraph")).asString().trimmed();
        // A later line overwrites the cell instead of adding to it: 550401 with 50.00 followed by
        // 550402 with 20.00 leaves 20.00 under "СО".
        for (int i = 0; i < cells.size(); ++i)
            if (cells.at(i).Codes.contains(code))
                values[i] = lines.fieldByName(QStringLiteral("Suma")).asCurrency();
    }
    return values;
}

QList<TSobstVedomRow> ReadSobstVedomost(const FolderDb &Db, TDolmOperator &Engine, int Godina, int Mesec)
{
    QList<TSobstVedomRow> rows;
    DataSet owners(Db);
    owners.setSql(QStringLiteral("select * from dolmVedom where Vid=1 and Godina_Mesec=? "
                                 "order by Godina_Mesec, Nomer, IsSobst"),
                  {MonthKey(Godina, Mesec)});
    owners.open();
    for (; !owners.eof(); owners.next()) {
        if (!owners.fieldByName(QStringLiteral("Chlen114")).asBoolean())
            continue;
        TSobstVedomRow row;
        row.Iniciali = owners.fieldByName(QStringLiteral("Iniciali")).asString();
        row.Familia = owners.fieldByName(QStringLiteral("Familia")).asString();
        row.EGN = owners.fieldByName(QStringLiteral("EGN")).asString();
        row.OsnZap = owners.fieldByName(QStringLiteral("OsnZap")).asCurrency();
        // Appended in the order of SobstColumns(), because the layout finds a value by its
        // column's index.
        for (const TVedomColumn &column : SobstColumns())
            row.Values << owners.fieldByName(column.FieldName).value();
        row.Nov = owners.fieldByName(QStringLiteral("Nov")).asBoolean();
        row.OblZaDOD = owners.fieldByName(QStringLiteral("OblZaDOD")).asCurrency();
        row.DOD = owners.fieldByName(QStringLiteral("DOD")).asCurrency();
        rows << row;
    }
    owners.close();

    // The owners are all in memory and their query is closed before the first build runs.
    for (TSobstVedomRow &row : rows) {
        // A fresh scope for each owner, narrowed by EGN; without it the cells would show the
        // obligations of all owners together.
        TSobstScope scope;
        scope.parts = SobstParts::PayrollRows;
        scope.rows = SobstRows::Owners;
        scope.egn = row.EGN;
        TSobstTotals totals{};
        Engine.CalcSobst(Godina, Mesec, scope, totals);
        row.Cells = ReadSobstCells(Db, Godina, Mesec);
    }
    return rows;
}

/*
 * Reads a year's payroll rows, for everybody or for one EGN, and keeps the summed columns of each.
 * Columns is filled first, because the values of each row follow its order.
 */
#include "GodVedomostReader.h"

#include <QDate>

#include "DataField.h"
#include "DataSet.h"
#include "MonthKey.h"
#include "VedomColumns.h"
#include "VedomField.h"

TGodVedomostData ReadGodVedomost(const FolderDb &Db, const DataField &NullField, int Godina, const QString &EGN)
{
    TGodVedomostData data;
    const QList<TVedomColumn> &columns = VedomColumns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].IsSum)
            data.Columns << i;

    // Both ends of the month range are included.
    QString sql = QStringLiteral("select * from dolmVedom where Vid<>1 and Godina_Mesec between ? and ?");
    QVariantList binds{MonthKey(Godina, 1), MonthKey(Godina, 12)};
    if (!EGN.isEmpty()) {
        sql += QStringLiteral(" and EGN=?");
        binds << EGN;
    }
    // The sheet's month totals depend on this order.
    sql += QStringLiteral(" order by Godina_Mesec, Nomer");
    DataSet query(Db);
    query.setSql(sql, binds);
    query.open();
    for (query.first(); !query.eof(); query.next()) {
        // The name is taken from the first row and stays empty without an EGN, which leaves the
        // person out of the header.
        if (data.Rows.isEmpty() && !EGN.isEmpty())
            data.Ime = query.fieldByName(QStringLiteral("Ime")).asString();
        TGodVedomRow row;
        row.Mesec = query.fieldByName(QStringLiteral("Godina_Mesec")).asDate().month();
        row.Values.reserve(data.Columns.size());
        for (const int column : data.Columns)
            row.Values << VedomField(query, columns[column].FieldName, NullField).asCurrency();
        data.Rows << row;
    }
    return data;
}

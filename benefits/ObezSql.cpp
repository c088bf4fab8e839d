/*
 * Builds the text fragments that benefit queries are assembled from, and runs the one delete that
 * removes orphaned records.
 */
#include "ObezSql.h"

#include <QStringList>

#include "FolderDb.h"
#include "QdDates.h"
#include "TableCatalogue.h"

QString PrimaryIndexOrder(const QString &Table)
{
    QStringList order;
    for (const QString &field : PrimaryIndexFields(Table))
        order << FolderDb::quoted(field);
    return order.join(QLatin1Char(','));
}

QString BindMarks(int Count)
{
    // Count 3 gives "?,?,?"; 0 or less gives an empty string.
    QStringList marks;
    for (int i = 0; i < Count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

QString VedomIdCondition(const QString &Column)
{
    // The column name fills all three places, yet the condition takes just one bound value.
    return QStringLiteral("(%1=? or %1 is null or %1=0)").arg(Column);
}

bool IsNoMonth(const QDate &Month)
{
    return IsEmptyDate(Month);
}

void DeleteOrphanObez(const FolderDb &Db, const QVariant &ID, const QString &EGN)
{
    // The payroll check is part of the delete itself, so no separate read can go stale before it.
    Db.exec(QStringLiteral("delete from dolmObez where ID=? and EGN=? and not exists "
                           "(select 1 from dolmVedom b where b.EGN=dolmObez.EGN "
                           "and b.Godina_Mesec=dolmObez.Godina_Mesec)"),
            {ID, EGN});
}

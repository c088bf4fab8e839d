#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "FolderDb.h"

// Stores one row of the table from its column values, every value bound and every
// column name quoted.
inline void InsertRecord(const FolderDb &db, const QString &table, const QVariantMap &values)
{
    QStringList columns;
    QStringList marks;
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns << FolderDb::quoted(it.key());
        marks << QStringLiteral("?");
    }
    db.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(FolderDb::quoted(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values.values());
}

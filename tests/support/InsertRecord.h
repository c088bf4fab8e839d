#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "FolderDb.h"

// Stores one row of the table from its column values, every value bound.
inline void InsertRecord(const FolderDb &db, const QString &table, const QVariantMap &values)
{
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    db.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values.values());
}

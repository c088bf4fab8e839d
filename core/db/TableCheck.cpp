#include "TableCheck.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "EDatabaseError.h"
#include "FolderDb.h"
#include "UnlessBusy.h"

QStringList TableIntegrityProblems(const FolderDb &db, const QString &table)
{
    const QString sql = QStringLiteral("PRAGMA integrity_check(%1)").arg(FolderDb::quoted(table));
    QSqlQuery q = db.exec(sql);
    QStringList messages;
    while (q.next())
        messages << q.value(0).toString();
    if (q.lastError().isValid())
        throw EDatabaseError(q.lastError(), sql);
    if (messages == QStringList{QStringLiteral("ok")})
        return {};
    if (messages.isEmpty())
        messages << QStringLiteral("?");
    return messages;
}

bool TrialReadTable(const FolderDb &db, const QString &table)
{
    return SucceedsUnlessBusy([&] {
        const QString sql = QStringLiteral("SELECT * FROM ") + FolderDb::quoted(table);
        QSqlQuery q = db.exec(sql);
        const int columns = q.record().count();
        while (q.next())
            for (int i = 0; i < columns; ++i)
                q.value(i);
        if (q.lastError().isValid())
            throw EDatabaseError(q.lastError(), sql);
    });
}

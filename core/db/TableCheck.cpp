/*
 * Checks one table through queries on the caller's FolderDb: one function returns SQLite's
 * complaints as text, the other only whether a full scan got through.
 */
#include "TableCheck.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "EDatabaseError.h"
#include "FolderDb.h"
#include "TableLayout.h"
#include "UnlessBusy.h"

QStringList TableIntegrityProblems(const FolderDb &db, const QString &table)
{
    const QString sql = QStringLiteral("PRAGMA integrity_check(%1)").arg(FolderDb::quoted(table));
    QSqlQuery q = db.exec(sql);
    QStringList messages;
    while (q.next())
        messages << q.value(0).toString();
    // A failed step ends the loop just as the last row does; only lastError tells them apart.
    if (q.lastError().isValid())
        throw EDatabaseError(q.lastError(), sql);
    if (messages == QStringList{QStringLiteral("ok")})
        return {};
    // An answer without rows must not pass for the empty list that means no problems.
    if (messages.isEmpty())
        messages << QStringLiteral("?");
    return messages;
}

bool TrialReadTable(const FolderDb &db, const QString &table)
{
    return SucceedsUnlessBusy([&] {
        // The last column that the rows' records hold (the rowid's column is no part
        // of them): to reach its value, SQLite reads each record to its end.
        const TableLayout layout = TableLayout::columnsOf(db, table);
        // With columns a, b and id, where id at 2 is the rowid, last drops to 1 and b is counted;
        // with id alone it becomes -1 and count(*) is used.
        int last = int(layout.columns.size()) - 1;
        if (last >= 0 && last == layout.rowidColumn())
            --last;
        const QString quoted = FolderDb::quoted(table);
        const QString sql = last < 0 ? QStringLiteral("SELECT count(*) FROM ") + quoted
                                     : QStringLiteral("SELECT count(%1) FROM %2")
                                           .arg(FolderDb::quoted(layout.columns.at(std::size_t(last)).name), quoted);
        db.scalar(sql);
    });
}

/*
 * Writes rows into a new SQLite file that holds one table of the given name. The path is checked
 * first and the column definitions are taken from the source table; then the table is made and
 * filled over a side connection in one transaction. The first error is kept in failure and makes
 * the later steps do nothing. Once the side connection is gone, a failure removes the file and is
 * raised.
 */
#include "RowsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include "DatabaseFiles.h"
#include "EDatabaseError.h"
#include "FolderDb.h"
#include "SideConnection.h"
#include "TableLayout.h"

void WriteRowsToFile(const FolderDb &db, const QString &table, const QStringList &columns,
                     const std::vector<QVariantList> &rows, const QString &path)
{
    // This refusal also protects existing files from the removal at the end, which is meant for a
    // file this call began.
    if (QFileInfo::exists(path))
        throw EDatabaseError(QStringLiteral("Файлът %1 вече съществува.").arg(path));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw EDatabaseError(QStringLiteral("Папката %1 не може да се създаде.").arg(QFileInfo(path).absolutePath()));

    // The definitions of the listed columns, as the table declares them.
    const TableLayout layout = TableLayout::read(db, table);
    QStringList definitions, quotedColumns, marks;
    for (const QString &column : columns) {
        const int at = layout.indexOf(column);
        // A column the layout does not know is declared by its quoted name alone. SQLite accepts a
        // column without a type and stores its values as they are bound.
        definitions << (at >= 0 ? layout.columnDefinition(at) : FolderDb::quoted(column));
        quotedColumns << FolderDb::quoted(column);
        marks << QStringLiteral("?");
    }

    // Declared outside the block, so the message outlasts the connection it came from.
    QString failure;
    {
        // The block ends the query and then the side connection before the file may have to be
        // removed.
        const SideConnection side(path, SideConnection::Access::ReadWrite);
        if (side.isOpen()) {
            QSqlQuery q(side.database());
            const auto run = [&](const QString &sql) {
                // Does nothing once a step has failed, so the calls can follow one another without
                // checks between them.
                if (failure.isEmpty() && !q.exec(sql))
                    failure = q.lastError().text();
            };
            run(QStringLiteral("BEGIN"));
            run(QStringLiteral("CREATE TABLE %1 (%2)")
                    .arg(FolderDb::quoted(table), definitions.join(QLatin1String(", "))));
            if (failure.isEmpty() && !q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                     .arg(FolderDb::quoted(table),
                                                          quotedColumns.join(QLatin1String(", ")),
                                                          marks.join(QLatin1String(", ")))))
                failure = q.lastError().text();
            for (const QVariantList &values : rows) {
                if (!failure.isEmpty())
                    break;
                // Bound by position, so the values must follow the order of columns.
                for (int i = 0; i < values.size(); ++i)
                    q.bindValue(i, values[i]);
                // Unlike the filling of a fresh table, one refused row fails the whole file.
                if (!q.exec())
                    failure = q.lastError().text();
            }
            // Skipped after a failure, so the rows inserted until then are not committed.
            run(QStringLiteral("COMMIT"));
            q.finish();
        } else {
            failure = side.openError();
        }
    }
    if (!failure.isEmpty()) {
        RemoveDatabaseFile(path);
        throw EDatabaseError(QStringLiteral("Редовете на таблица %1 не могат да се запишат в %2: %3")
                                 .arg(table, path, failure));
    }
}

/*
 * Copies a table into another schema of the same connection, or into an SQLite file of its own.
 * CopyTableToSideFile() clears the place, attaches the new file, creates the table there and lets
 * CopyTableRows() fill it and compare the counts.
 */
#include "TableSideCopy.h"

#include <QDir>
#include <QStringList>

#include "AttachedDatabase.h"
#include "DatabaseFiles.h"
#include "EDatabaseError.h"
#include "FolderDb.h"
#include "TableLayout.h"
#include "TableOperationGuards.h"

qint64 CopyTableRows(const FolderDb &db, const QString &fromSchema, const QString &toSchema,
                     const QString &table)
{
    const TableLayout layout = TableLayout::columnsOf(db, table);
    // One list serves both INSERT and SELECT, so values meet their columns by name. A table with
    // only a name column lists rowid and name; with an INTEGER key id it lists id and name, as id
    // is the rowid.
    QStringList columns;
    // A table whose rowid is no column of its own keeps it through the copy.
    if (layout.rowidColumn() < 0)
        columns << QStringLiteral("rowid");
    for (const TColumnLayout &column : layout.columns)
        columns << FolderDb::quoted(column.name);
    const QString list = columns.join(QLatin1String(", "));
    const QString source = FolderDb::quoted(fromSchema) + QLatin1Char('.') + FolderDb::quoted(table);
    const QString target = FolderDb::quoted(toSchema) + QLatin1Char('.') + FolderDb::quoted(table);

    db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 NOT INDEXED ORDER BY rowid")
                .arg(target, list, source));
    // SQLite may count through an index, which can disagree with a damaged table; NOT INDEXED
    // counts the rows themselves. The target has to start empty, or its earlier rows would be
    // counted too.
    const qint64 rows = db.scalar(QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED").arg(source)).toLongLong();
    const qint64 copied = db.scalar(QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED").arg(target)).toLongLong();
    if (rows != copied)
        throw EDatabaseError(QStringLiteral("Копието на таблица %1 съдържа %2 от %3 реда.")
                                 .arg(table)
                                 .arg(copied)
                                 .arg(rows));
    return rows;
}

QString CopyTableToSideFile(const FolderDb &db, const QString &table, const QString &subFolder)
{
    // Checked before any file is touched, so a refusal leaves an earlier copy as it was.
    RefuseInsideTransaction(db, QStringLiteral("копира"), table);
    const QString stored = ExistingTable(db, table);

    const QString folder = QDir::cleanPath(db.folder() + subFolder);
    if (!QDir().mkpath(folder))
        throw EDatabaseError(QStringLiteral("Папката %1 не може да се създаде.").arg(folder));
    const QString sidePath = folder + QLatin1Char('/') + stored + QLatin1String(".db");
    // ATTACH would open an existing file, and CREATE TABLE would then fail on the table already in
    // it.
    if (!RemoveDatabaseFile(sidePath))
        throw EDatabaseError(QStringLiteral("Файлът %1 не може да се изтрие.").arg(sidePath));

    try {
        const TableLayout layout = TableLayout::read(db, stored);
        AttachedDatabase side(db, sidePath, QStringLiteral("dolm_side"));
        db.exec(layout.createStatement(side.qualified(stored)));
        CopyTableRows(db, QStringLiteral("main"), side.schema(), stored);
        // Detaching inside the try means that a failure here also removes the file and returns no
        // path.
        side.detach();
    } catch (...) {
        // An incomplete copy is no copy.
        RemoveDatabaseFile(sidePath);
        throw;
    }
    return sidePath;
}

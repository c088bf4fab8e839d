/*
 * Checks, repairs, copies and sets aside tables of the folder's database, using files and
 * connections beside it. A repair runs in a fixed order: RebuildTable reads the rows it can reach
 * outside any transaction, swapIn renames the old table and fills a fresh one in a single
 * transaction, and MoveTableAside then copies the renamed table into a file of its own and drops
 * it. The functions that attach a file, swap tables or copy the database refuse to start while a
 * transaction runs. WriteRowsToFile and the row count of a copy work through named connections
 * that are removed before they return.
 */
#include "TableFiles.h"

#include <limits>

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "EDatabaseError.h"
#include "FolderDb.h"
#include "Transaction.h"

namespace {

// Put into the SQL without quotes, so it must stay a plain identifier. One name serves each
// attachment, so a file must be detached before the next is attached.
const QString s_sideSchema = QStringLiteral("dolm_aside");

void refuseInsideTransaction(const FolderDb &db, const QString &what, const QString &table)
{
    // SQLite cannot attach a file while a transaction runs.
    if (Transaction::isActive(db))
        throw EDatabaseError(QStringLiteral("Таблица %1 не може да се %2 по време на транзакция.")
                                 .arg(table, what));
}

QString existingTable(const FolderDb &db, const QString &table)
{
    const QString stored = db.storedTableName(table);
    if (stored.isEmpty())
        throw EDatabaseError(QStringLiteral("Таблица %1 не съществува.").arg(table));
    return stored;
}

// Removes a SQLite file together with the journal files beside it.
bool removeDatabaseFile(const QString &path)
{
    // The journals go first, and their removal is not checked. One left behind under the same name
    // could be taken by SQLite for the new file's own and played into it.
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    return !QFileInfo::exists(path) || QFile::remove(path);
}

// The column definitions of a table as declared (types, the INTEGER primary key,
// NOT NULL), without its indexes.
QStringList columnDefinitions(const FolderDb &db, const QString &table)
{
    struct Column {
        QString name, type;
        bool notNull, pk;
    };
    std::vector<Column> columns;
    int pkCount = 0;
    QSqlQuery q = db.exec(QStringLiteral("select name, type, \"notnull\", pk from pragma_table_info(?)"),
                          {table});
    while (q.next()) {
        columns.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() != 0,
                           q.value(3).toInt() != 0});
        pkCount += columns.back().pk ? 1 : 0;
    }
    // The definitions keep the order of the table's columns; the INSERT with SELECT * in
    // MoveTableAside and the look-up by position in WriteRowsToFile depend on that.
    QStringList definitions;
    for (const Column &c : columns) {
        QString definition = FolderDb::quoted(c.name);
        if (!c.type.isEmpty())
            definition += QLatin1Char(' ') + c.type;
        // A lone INTEGER key is the rowid, so these words keep the rowids of the copy equal to the
        // old ones. With a key over two columns pkCount is 2 and neither gets them, since SQLite
        // refuses PRIMARY KEY on two columns; a TEXT key is declared without them too.
        if (c.pk && pkCount == 1 && c.type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            definition += QLatin1String(" PRIMARY KEY");
        if (c.notNull)
            definition += QLatin1String(" NOT NULL");
        definitions << definition;
    }
    return definitions;
}

// The number of rows of a table in a SQLite file, read through a connection of its own.
qint64 rowCountInFile(const QString &path, const QString &table)
{
    static QAtomicInteger<int> serial;
    const QString name = QStringLiteral("dolm-aside-check:%1:%2").arg(path).arg(serial.fetchAndAddRelaxed(1));
    qint64 count = -1;
    QString failure;
    {
        QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        side.setDatabaseName(path);
        side.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (side.open()) {
            QSqlQuery q(side);
            if (q.exec(QStringLiteral("select count(*) from ") + FolderDb::quoted(table)) && q.next())
                count = q.value(0).toLongLong();
            else
                failure = q.lastError().text();
            q.finish();
            side.close();
        } else {
            failure = side.lastError().text();
        }
    }
    // Comes after the block because the handle and the query on the connection must be gone before
    // it is removed.
    QSqlDatabase::removeDatabase(name);
    if (count < 0)
        throw EDatabaseError(QStringLiteral("Копието на таблица %1 в %2 не може да се прочете: %3")
                                 .arg(table, path, failure));
    return count;
}

bool isBusy(const EDatabaseError &error)
{
    return error.isBusyOrLocked();
}

} // namespace

void DropTable(const FolderDb &db, const QString &table)
{
    db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + FolderDb::quoted(table));
}

// Copies the table without its indexes into a file named after its stored spelling, compares the
// row counts and only then drops the original. Returns the file's path. A file already there under
// that name is deleted first, so a caller that wants to keep an earlier copy must pass a table
// whose name is free in the folder.
QString MoveTableAside(const FolderDb &db, const QString &table, const QString &subFolder)
{
    refuseInsideTransaction(db, QStringLiteral("премести"), table);
    const QString stored = existingTable(db, table);

    const QString folder = QDir::cleanPath(db.folder() + subFolder);
    if (!QDir().mkpath(folder))
        throw EDatabaseError(QStringLiteral("Папката %1 не може да се създаде.").arg(folder));
    const QString sidePath = folder + QLatin1Char('/') + stored + QLatin1String(".db");
    if (!removeDatabaseFile(sidePath))
        throw EDatabaseError(QStringLiteral("Файлът %1 не може да се изтрие.").arg(sidePath));

    const QString source = QStringLiteral("main.") + FolderDb::quoted(stored);
    const QString copy = s_sideSchema + QLatin1Char('.') + FolderDb::quoted(stored);
    qint64 sourceRows = -1;
    bool attached = false;
    try {
        const QStringList columns = columnDefinitions(db, stored);
        db.exec(QStringLiteral("ATTACH DATABASE ? AS ") + s_sideSchema, {sidePath});
        attached = true;
        db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(copy, columns.join(QLatin1String(", "))));
        db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(copy, source));
        sourceRows = db.scalar(QStringLiteral("SELECT count(*) FROM ") + source).toLongLong();
        // Cleared before the statement runs, so that a failing detach is not tried a second time
        // in the handler below.
        attached = false;
        db.exec(QStringLiteral("DETACH DATABASE ") + s_sideSchema);

        // Counted after the detach and through a separate connection, so the number is what a new
        // reader finds in the file.
        const qint64 copiedRows = rowCountInFile(sidePath, stored);
        if (copiedRows != sourceRows)
            throw EDatabaseError(QStringLiteral("Копието на таблица %1 съдържа %2 от %3 реда.")
                                     .arg(stored)
                                     .arg(copiedRows)
                                     .arg(sourceRows));
    } catch (...) {
        // The attachment has to end before the file is removed. A database error here is swallowed
        // so that the first one reaches the caller.
        if (attached) {
            try {
                db.exec(QStringLiteral("DETACH DATABASE ") + s_sideSchema);
            } catch (const EDatabaseError &) {
            }
        }
        // An incomplete copy is no copy; the table stays where it was.
        removeDatabaseFile(sidePath);
        throw;
    }

    // The copy is complete and committed: only now the table leaves the database.
    db.exec(QStringLiteral("DROP TABLE ") + source);
    return sidePath;
}

// Asks for SQLite's own check first and then reads the rows, so Intact means that both got
// through. A table that does not exist counts as Damaged.
TTableHealth VerifyTable(const FolderDb &db, const QString &table)
{
    try {
        const QString stored = db.storedTableName(table);
        if (stored.isEmpty())
            return TTableHealth::Damaged;
        const QString name = FolderDb::quoted(stored);

        // The check of one table and its indexes (pages, order, index entries
        // matching the rows).
        {
            QSqlQuery q = db.exec(QStringLiteral("PRAGMA integrity_check(%1)").arg(name));
            QStringList messages;
            while (q.next())
                messages << q.value(0).toString();
            if (q.lastError().isValid())
                return TTableHealth::Damaged;
            if (messages != QStringList{QStringLiteral("ok")})
                return TTableHealth::Damaged;
        }

        // A trial read of every row and column.
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM ") + name);
        const int columns = q.record().count();
        while (q.next())
            for (int i = 0; i < columns; ++i)
                q.value(i);
        if (q.lastError().isValid())
            return TTableHealth::Damaged;
        return TTableHealth::Intact;
    } catch (const EDatabaseError &error) {
        // A busy database says nothing about the table.
        if (isBusy(error))
            throw;
        return TTableHealth::Damaged;
    }
}

namespace {

// Reads every row of a table that can be read, by ascending rowid; a stretch that
// cannot be read is stepped over with growing strides. Runs outside a transaction:
// after SQLite met a damaged page, the transaction that read it refuses every later
// write.
std::vector<QVariantList> readableRowsOf(const FolderDb &db, const QString &table,
                                       const QStringList &columns)
{
    QStringList list;
    for (const QString &column : columns)
        list << FolderDb::quoted(column);
    const QString select = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ? ORDER BY rowid")
                               .arg(list.join(QLatin1String(", ")), FolderDb::quoted(table));

    // The first and the last row that can be reached bound the search.
    qint64 next = std::numeric_limits<qint64>::min();
    qint64 last = std::numeric_limits<qint64>::max();
    const auto bound = [&](const char *function, qint64 &into) {
        try {
            const QVariant value = db.scalar(QStringLiteral("SELECT %1(rowid) FROM %2")
                                                 .arg(QLatin1String(function), FolderDb::quoted(table)));
            if (value.isValid() && !value.isNull())
                into = value.toLongLong();
        } catch (const EDatabaseError &error) {
            if (isBusy(error))
                throw;
        }
    };
    // A bound that cannot be read, or is NULL because the table is empty, leaves its end of the
    // search at the extreme of the 64-bit range.
    bound("min", next);
    bound("max", last);

    std::vector<QVariantList> rows;
    qint64 stride = 1;
    while (true) {
        bool readFailed = false;
        try {
            // After a failure the query starts again at next, which lies just above the last row
            // taken or beyond the stretch stepped over.
            QSqlQuery q = db.exec(select, {next});
            while (q.next()) {
                QVariantList values;
                for (int i = 1; i <= columns.size(); ++i)
                    values << q.value(i);
                rows.push_back(std::move(values));
                // A row that was read ends the damaged stretch, so the next one starts with small
                // steps again.
                stride = 1;
                const qint64 rowid = q.value(0).toLongLong();
                // Adding 1 to the highest rowid would overflow, and no row can follow it.
                if (rowid == std::numeric_limits<qint64>::max())
                    return rows;
                next = rowid + 1;
            }
            readFailed = q.lastError().isValid();
        } catch (const EDatabaseError &error) {
            if (isBusy(error))
                throw;
            readFailed = true;
        }
        if (!readFailed)
            return rows;
        // Step over the damaged stretch; the distance fits in 64 unsigned bits while
        // next <= last.
        if (next > last || quint64(stride) > quint64(last) - quint64(next))
            return rows;
        // When reads keep failing from 10 on, the search tries 11, 13, 17 and 25, doubling the
        // stride each time. The wider steps keep the number of queries small over a long gap, at
        // the price of readable rows that a step jumps across.
        next += stride;
        // Doubling stops at 2^62, because 2^63 does not fit in a qint64.
        if (stride <= std::numeric_limits<qint64>::max() / 2)
            stride *= 2;
    }
}

// Renames the table to old, drops its indexes, creates the fresh table and copies the
// (named fresh)
// rows into its columns targetColumns, all in one transaction. Returns the rows copied.
int swapIn(const FolderDb &db, const QString &stored, const QString &fresh,
           const std::vector<TFieldDecl> &fields,
           const TIndexDecl &primary, const std::vector<TIndexDecl> &secondary,
           const QStringList &targetColumns, const std::vector<QVariantList> &rows, const QString &old)
{
    int copied = 0;
    {
        Transaction transaction(db);
        db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                    .arg(FolderDb::quoted(stored), FolderDb::quoted(old)));
        // The old indexes keep their names after the rename; the fresh table needs them.
        QStringList indexes;
        {
            // Indexes with no SQL of their own belong to a UNIQUE or PRIMARY KEY constraint;
            // SQLite refuses to drop them, so they are not listed.
            QSqlQuery q = db.exec(QStringLiteral("select name from sqlite_master where type='index' "
                                                 "and tbl_name=? and sql is not null"),
                                  {old});
            while (q.next())
                indexes << q.value(0).toString();
        }
        for (const QString &index : indexes)
            db.exec(QStringLiteral("DROP INDEX ") + FolderDb::quoted(index));

        CreateTableFromDecl(db, fresh, fields, primary, secondary);

        // With no rows there may be no target columns either, and an insert with an empty column
        // list would not parse.
        if (!rows.empty()) {
            QStringList targetList, marks;
            for (const QString &column : targetColumns) {
                targetList << FolderDb::quoted(column);
                marks << QStringLiteral("?");
            }
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(FolderDb::quoted(fresh), targetList.join(QLatin1String(", ")),
                                            marks.join(QLatin1String(", ")));
            QSqlQuery q(db.database());
            if (!q.prepare(insert))
                throw EDatabaseError(q.lastError().databaseText(), q.lastError().nativeErrorCode(), insert);
            for (const QVariantList &values : rows) {
                for (int i = 0; i < values.size(); ++i)
                    q.bindValue(i, values[i]);
                if (q.exec()) {
                    ++copied;
                    continue;
                }
                const EDatabaseError error(q.lastError().databaseText(), q.lastError().nativeErrorCode(), insert);
                // A busy database is no fault of the row: the error undoes the whole swap instead
                // of leaving the row out.
                if (isBusy(error))
                    throw error;
                // Refused by the fresh layout (a required value missing, a repeated
                // key): the row stays in the old table only.
            }
        }

        // Autoincrement values handed out before stay used.
        const QVariant sequence = db.scalar(QStringLiteral("select seq from sqlite_sequence where name=?"), {old});
        // SQLite renames the entry in sqlite_sequence along with the table, hence the look-up by
        // old. If old reached 120 and the highest value copied is 115, the update raises the fresh
        // entry from 115 to 120 and the next value is 121.
        if (sequence.isValid() && !sequence.isNull()) {
            db.exec(QStringLiteral("update sqlite_sequence set seq=max(seq, ?) where name=?"),
                    {sequence, fresh});
            // A fresh table that received no rows has no entry yet, so the update changed nothing
            // and the entry is inserted here. The check is spelled out because sqlite_sequence has
            // no unique key that would refuse a second entry.
            db.exec(QStringLiteral("insert into sqlite_sequence (name, seq) select ?, ? where not exists "
                                   "(select 1 from sqlite_sequence where name=?)"),
                    {fresh, sequence, fresh});
        }
        transaction.commit();
    }

    return copied;
}

} // namespace

// Replaces a table with a fresh one of the given layout and returns the number of rows carried
// over. Rows that cannot be read or that the new layout refuses are not counted, and 0 is also the
// result when the table did not exist and was only created.
int RebuildTable(const FolderDb &db, const QString &table, const std::vector<TFieldDecl> &fields,
                 const TIndexDecl &primary, const std::vector<TIndexDecl> &secondary,
                 const QString &subFolder)
{
    refuseInsideTransaction(db, QStringLiteral("възстанови"), table);
    const QString stored = db.storedTableName(table);
    if (stored.isEmpty()) {
        CreateTableFromDecl(db, table, fields, primary, secondary);
        return 0;
    }

    // Like-named columns, in the fresh table's spelling.
    QStringList sourceColumns, targetColumns;
    // The two lists stay in step: what is read from sourceColumns[i] goes into targetColumns[i]. A
    // field without a like-named old column is in neither, so the insert does not name it.
    const QStringList oldColumns = db.columnNames(stored);
    for (const TFieldDecl &field : fields)
        for (const QString &column : oldColumns)
            if (column.compare(field.name, Qt::CaseInsensitive) == 0) {
                sourceColumns << column;
                targetColumns << field.name;
            }
    const std::vector<QVariantList> rows =
        sourceColumns.isEmpty() ? std::vector<QVariantList>() : readableRowsOf(db, stored, sourceColumns);

    // A name for the old table that is free both in the database and in subFolder.
    const QString folder = QDir::cleanPath(db.folder() + subFolder);
    QString old;
    // MoveTableAside deletes a file that already has the name, so a number in use in the folder is
    // passed over too. With T_1 in the database and T_2.db in the folder, the old table becomes
    // T_3.
    for (int n = 1;; ++n) {
        old = QStringLiteral("%1_%2").arg(stored).arg(n);
        if (!db.tableExists(old) && !QFileInfo::exists(folder + QLatin1Char('/') + old + QLatin1String(".db")))
            break;
    }

    // Must be committed before MoveTableAside, which refuses to run inside a transaction. The
    // fresh table takes the stored spelling of the name.
    const int copied = swapIn(db, stored, stored, fields, primary, secondary, targetColumns, rows, old);

    // The old table goes aside when all of it can be copied; otherwise it stays in the
    // database under its new name, so that nothing is lost that other tools might read.
    try {
        MoveTableAside(db, old, subFolder);
    } catch (const EDatabaseError &error) {
        // Such an error comes after the swap was committed: the fresh table already stands, and
        // the old one is still in the database under its new name.
        if (isBusy(error))
            throw;
    }
    return copied;
}

QStringList TableIntegrityProblems(const FolderDb &db, const QString &table, bool quick)
{
    const QString sql = QStringLiteral("PRAGMA %1(%2)")
                            .arg(quick ? QLatin1String("quick_check") : QLatin1String("integrity_check"),
                                 FolderDb::quoted(table));
    QSqlQuery q = db.exec(sql);
    QStringList messages;
    while (q.next())
        messages << q.value(0).toString();
    if (q.lastError().isValid())
        throw EDatabaseError(q.lastError().databaseText(), q.lastError().nativeErrorCode(), sql);
    if (messages == QStringList{QStringLiteral("ok")})
        return {};
    if (messages.isEmpty())
        messages << QStringLiteral("?");
    return messages;
}

bool TrialReadTable(const FolderDb &db, const QString &table)
{
    try {
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM ") + FolderDb::quoted(table));
        const int columns = q.record().count();
        while (q.next())
            for (int i = 0; i < columns; ++i)
                q.value(i);
        if (!q.lastError().isValid())
            return true;
        // Built from the query's error so that isBusy can judge it. A busy one thrown here is
        // caught by the handler below, which passes it on.
        const EDatabaseError error(q.lastError().databaseText(), q.lastError().nativeErrorCode());
        if (isBusy(error))
            throw error;
        return false;
    } catch (const EDatabaseError &error) {
        if (isBusy(error))
            throw;
        return false;
    }
}

std::vector<QVariantList> ReadableRows(const FolderDb &db, const QString &table, const QStringList &columns)
{
    // The select is built from the list, and an empty one would leave a stray comma after rowid.
    if (columns.isEmpty())
        return {};
    return readableRowsOf(db, table, columns);
}

// Copies the database file, and its journal when one is still there. The two copies must share the
// target's name, because SQLite finds the journal by adding -wal to the name of the file.
void CopyDatabaseFiles(const FolderDb &db, const QString &target)
{
    refuseInsideTransaction(db, QStringLiteral("копира"), QStringLiteral("dolm.db"));
    const QString source = FolderDb::databaseFile(db.folder());
    const QString sourceWal = source + QLatin1String("-wal");
    const QString targetWal = target + QLatin1String("-wal");
    // A leftover journal at the target counts too: SQLite could read it as part of the copied
    // database.
    if (QFileInfo::exists(target) || QFileInfo::exists(targetWal))
        throw EDatabaseError(QStringLiteral("Файлът %1 вече съществува.").arg(target));
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        throw EDatabaseError(QStringLiteral("Папката %1 не може да се създаде.").arg(QFileInfo(target).absolutePath()));

    // Move what the journal holds into the file, so that the file alone is the
    // database; with readers of other connections the journal may keep frames,
    // which the copy of the journal then carries.
    db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // The write lock keeps every other connection from appending to the journal
    // (and so from moving it into the file) while the bytes are copied.
    Transaction lock(db);
    const auto copy = [](const QString &from, const QString &to) {
        if (!QFile::copy(from, to)) {
            QFile::remove(to);
            throw EDatabaseError(QStringLiteral("Файлът %1 не може да се копира в %2.").arg(from, to));
        }
    };
    try {
        copy(source, target);
        // The checkpoint came before the lock, so another connection may have written to the
        // journal in between; those frames are part of the committed state and must go along.
        if (QFileInfo::exists(sourceWal))
            copy(sourceWal, targetWal);
    } catch (...) {
        QFile::remove(target);
        QFile::remove(targetWal);
        throw;
    }
    // The destructor of the lock rolls back: nothing was written.
}

void WriteRowsToFile(const FolderDb &db, const QString &table, const QStringList &columns,
                     const std::vector<QVariantList> &rows, const QString &path)
{
    // Checked first, since a failure further down deletes path, and a file that was there before
    // must not be lost that way.
    if (QFileInfo::exists(path))
        throw EDatabaseError(QStringLiteral("Файлът %1 вече съществува.").arg(path));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw EDatabaseError(QStringLiteral("Папката %1 не може да се създаде.").arg(QFileInfo(path).absolutePath()));

    // The definitions of the listed columns, as the table declares them.
    QStringList definitions;
    {
        const QStringList all = columnDefinitions(db, table);
        const QStringList names = db.columnNames(table);
        // A column that the table does not have under exactly this name is declared by its name
        // alone, without a type.
        for (const QString &column : columns) {
            const qsizetype at = names.indexOf(column);
            definitions << (at >= 0 ? all.at(at) : FolderDb::quoted(column));
        }
    }
    QStringList quotedColumns, marks;
    for (const QString &column : columns) {
        quotedColumns << FolderDb::quoted(column);
        marks << QStringLiteral("?");
    }

    static QAtomicInteger<int> serial;
    const QString name = QStringLiteral("dolm-rows:%1:%2").arg(path).arg(serial.fetchAndAddRelaxed(1));
    QString failure;
    {
        QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        side.setDatabaseName(path);
        if (side.open()) {
            QSqlQuery q(side);
            // Keeps the first error: once failure is set the later statements are skipped, COMMIT
            // among them, and closing the connection gives up the open transaction.
            const auto run = [&](const QString &sql) {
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
                for (int i = 0; i < values.size(); ++i)
                    q.bindValue(i, values[i]);
                if (!q.exec())
                    failure = q.lastError().text();
            }
            run(QStringLiteral("COMMIT"));
            q.finish();
            side.close();
        } else {
            failure = side.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty()) {
        removeDatabaseFile(path);
        throw EDatabaseError(QStringLiteral("Редовете на таблица %1 не могат да се запишат в %2: %3")
                                 .arg(table, path, failure));
    }
}

// Does the swap of RebuildTable for rows the caller already has, each with its values in the order
// of sourceColumns. The old table stays in the database under result.oldName and is not moved to a
// file. The fresh table takes the caller's spelling of the name.
TFreshTable SwapInFreshTable(const FolderDb &db, const QString &table, const std::vector<TFieldDecl> &fields,
                             const TIndexDecl &primary, const std::vector<TIndexDecl> &secondary,
                             const QStringList &sourceColumns, const std::vector<QVariantList> &rows,
                             const QString &oldNamePrefix)
{
    refuseInsideTransaction(db, QStringLiteral("възстанови"), table);
    const QString stored = existingTable(db, table);

    // The values of like-named columns, in the fresh table's spelling.
    QStringList targetColumns;
    // Holds, for each target column, where its value sits in a row. With the source columns a, b,
    // c and the fields C, A it is 2, 0, and the row (1, 2, 3) becomes (3, 1).
    std::vector<int> positions;
    for (const TFieldDecl &field : fields)
        for (int i = 0; i < sourceColumns.size(); ++i)
            if (sourceColumns.at(i).compare(field.name, Qt::CaseInsensitive) == 0) {
                targetColumns << field.name;
                positions.push_back(i);
            }
    std::vector<QVariantList> values;
    if (!targetColumns.isEmpty()) {
        values.reserve(rows.size());
        for (const QVariantList &row : rows) {
            QVariantList picked;
            // For a row that is too short, value(i) gives an invalid QVariant, where at(i) would
            // read out of bounds; every picked row thus has one value per target column.
            for (const int i : positions)
                picked << row.value(i);
            values.push_back(std::move(picked));
        }
    }

    TFreshTable result;
    for (int n = 1;; ++n) {
        result.oldName = QStringLiteral("%1%2").arg(oldNamePrefix).arg(n);
        if (!db.tableExists(result.oldName))
            break;
    }
    result.copied = swapIn(db, stored, table, fields, primary, secondary, targetColumns, values, result.oldName);
    return result;
}

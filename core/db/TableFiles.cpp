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
    QStringList definitions;
    for (const Column &c : columns) {
        QString definition = FolderDb::quoted(c.name);
        if (!c.type.isEmpty())
            definition += QLatin1Char(' ') + c.type;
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
        attached = false;
        db.exec(QStringLiteral("DETACH DATABASE ") + s_sideSchema);

        const qint64 copiedRows = rowCountInFile(sidePath, stored);
        if (copiedRows != sourceRows)
            throw EDatabaseError(QStringLiteral("Копието на таблица %1 съдържа %2 от %3 реда.")
                                     .arg(stored)
                                     .arg(copiedRows)
                                     .arg(sourceRows));
    } catch (...) {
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

// Copies the rows of `from` into `to` one by one, by ascending rowid; a stretch of
// rows that cannot be read is stepped over with growing strides, a row that the
// fresh table refuses is left out. Returns the number of rows copied.
int copyRowByRow(const FolderDb &db, const QString &from, const QString &to,
                 const QStringList &sourceColumns, const QStringList &targetColumns)
{
    QStringList sourceList, targetList, marks;
    for (int i = 0; i < sourceColumns.size(); ++i) {
        sourceList << FolderDb::quoted(sourceColumns[i]);
        targetList << FolderDb::quoted(targetColumns[i]);
        marks << QStringLiteral("?");
    }
    const QString select = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ? ORDER BY rowid")
                               .arg(sourceList.join(QLatin1String(", ")), FolderDb::quoted(from));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(FolderDb::quoted(to), targetList.join(QLatin1String(", ")),
                                    marks.join(QLatin1String(", ")));

    // The first and the last row that can be reached bound the search past damaged
    // stretches.
    qint64 next = std::numeric_limits<qint64>::min();
    qint64 last = std::numeric_limits<qint64>::max();
    const auto bound = [&](const char *function, qint64 &into) {
        try {
            const QVariant value = db.scalar(QStringLiteral("SELECT %1(rowid) FROM %2")
                                                 .arg(QLatin1String(function), FolderDb::quoted(from)));
            if (value.isValid() && !value.isNull())
                into = value.toLongLong();
        } catch (const EDatabaseError &error) {
            if (isBusy(error))
                throw;
        }
    };
    bound("min", next);
    bound("max", last);

    int copied = 0;
    qint64 stride = 1;
    while (true) {
        bool readFailed = false;
        try {
            QSqlQuery q = db.exec(select, {next});
            while (q.next()) {
                QVariantList values;
                for (int i = 1; i <= sourceColumns.size(); ++i)
                    values << q.value(i);
                const qint64 rowid = q.value(0).toLongLong();
                try {
                    db.exec(insert, values);
                    ++copied;
                } catch (const EDatabaseError &error) {
                    if (isBusy(error))
                        throw;
                    // Refused by the fresh table (a required value missing, a repeated
                    // key): the row stays in the old table only.
                }
                stride = 1;
                if (rowid == std::numeric_limits<qint64>::max())
                    return copied;
                next = rowid + 1;
            }
            readFailed = q.lastError().isValid();
        } catch (const EDatabaseError &error) {
            if (isBusy(error))
                throw;
            readFailed = true;
        }
        if (!readFailed)
            return copied;
        // Step over the damaged stretch.
        // The distance fits in 64 unsigned bits while next <= last.
        if (next > last || quint64(stride) > quint64(last) - quint64(next))
            return copied;
        next += stride;
        stride = stride > std::numeric_limits<qint64>::max() / 2 ? stride : stride * 2;
    }
}

} // namespace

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

    // A name for the old table that is free both in the database and in subFolder.
    const QString folder = QDir::cleanPath(db.folder() + subFolder);
    QString old;
    for (int n = 1;; ++n) {
        old = QStringLiteral("%1_%2").arg(stored).arg(n);
        if (!db.tableExists(old) && !QFileInfo::exists(folder + QLatin1Char('/') + old + QLatin1String(".db")))
            break;
    }

    int copied = 0;
    {
        Transaction transaction(db);
        db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                    .arg(FolderDb::quoted(stored), FolderDb::quoted(old)));
        // The old indexes keep their names after the rename; the fresh table needs them.
        QStringList indexes;
        {
            QSqlQuery q = db.exec(QStringLiteral("select name from sqlite_master where type='index' "
                                                 "and tbl_name=? and sql is not null"),
                                  {old});
            while (q.next())
                indexes << q.value(0).toString();
        }
        for (const QString &index : indexes)
            db.exec(QStringLiteral("DROP INDEX ") + FolderDb::quoted(index));

        CreateTableFromDecl(db, stored, fields, primary, secondary);

        // Like-named columns, in the fresh table's spelling.
        QStringList sourceColumns, targetColumns;
        const QStringList oldColumns = db.columnNames(old);
        for (const TFieldDecl &field : fields)
            for (const QString &column : oldColumns)
                if (column.compare(field.name, Qt::CaseInsensitive) == 0) {
                    sourceColumns << column;
                    targetColumns << field.name;
                }

        if (!sourceColumns.isEmpty()) {
            QStringList sourceList, targetList;
            for (int i = 0; i < sourceColumns.size(); ++i) {
                sourceList << FolderDb::quoted(sourceColumns[i]);
                targetList << FolderDb::quoted(targetColumns[i]);
            }
            bool bulkDone = false;
            try {
                Transaction bulk(db);
                QSqlQuery q = db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                                          .arg(FolderDb::quoted(stored), targetList.join(QLatin1String(", ")),
                                               sourceList.join(QLatin1String(", ")), FolderDb::quoted(old)));
                copied = q.numRowsAffected();
                bulk.commit();
                bulkDone = true;
            } catch (const EDatabaseError &error) {
                if (isBusy(error))
                    throw;
            }
            if (!bulkDone)
                copied = copyRowByRow(db, old, stored, sourceColumns, targetColumns);
        }

        // Autoincrement values handed out before stay used.
        const QVariant sequence = db.scalar(QStringLiteral("select seq from sqlite_sequence where name=?"), {old});
        if (sequence.isValid() && !sequence.isNull()) {
            db.exec(QStringLiteral("update sqlite_sequence set seq=max(seq, ?) where name=?"),
                    {sequence, stored});
            db.exec(QStringLiteral("insert into sqlite_sequence (name, seq) select ?, ? where not exists "
                                   "(select 1 from sqlite_sequence where name=?)"),
                    {stored, sequence, stored});
        }
        transaction.commit();
    }

    // The old table goes aside when all of it can be copied; otherwise it stays in the
    // database under its new name, so that nothing readable by other means is lost.
    try {
        MoveTableAside(db, old, subFolder);
    } catch (const EDatabaseError &error) {
        if (isBusy(error))
            throw;
    }
    return copied;
}

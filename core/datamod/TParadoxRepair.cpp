#include "TParadoxRepair.h"

#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

#include "DatabaseFiles.h"
#include "EDatabaseError.h"
#include "FolderDb.h"
#include "FreshTable.h"
#include "ReadableRows.h"
#include "SecondaryIndexes.h"
#include "RowsFile.h"
#include "TableCatalogue.h"
#include "TableCheck.h"
#include "UnlessBusy.h"

namespace {

// The failures that concern the one table (a damaged page, a missing table): the
// check says so in its result. Any other failure (busy, locked, not a database,
// input and output) concerns the whole database and is raised.
bool concernsTheTable(const EDatabaseError &error)
{
    constexpr int SqliteError = 1;
    constexpr int SqliteCorrupt = 11;
    const int code = error.primaryCode();
    return !error.isBusyOrLocked() && (code == 0 || code == SqliteError || code == SqliteCorrupt);
}

// A path "<folder>/<base>[_n]<suffix>" such that no file of that name with any of the
// extra endings exists.
QString freePath(const QString &folder, const QString &base, const QString &suffix,
                 const QStringList &extraEndings = {})
{
    for (int n = 1;; ++n) {
        const QString path = folder + QLatin1Char('/') + base
                             + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + suffix;
        bool free = !QFileInfo::exists(path);
        for (const QString &ending : extraEndings)
            free = free && !QFileInfo::exists(path + ending);
        if (free)
            return path;
    }
}

// False when neither end of the table can be reached: not one row can be read.
bool canBeEntered(const FolderDb &db, const QString &table)
{
    for (const char *order : {"asc", "desc"}) {
        try {
            db.scalar(QStringLiteral("select rowid from %1 not indexed order by rowid %2 limit 1")
                          .arg(FolderDb::quoted(table), QLatin1String(order)));
            return true;
        } catch (const EDatabaseError &error) {
            if (!concernsTheTable(error))
                throw;
        }
    }
    return false;
}

// The tables that earlier rebuilds left in the database under the name
// "<table>_damaged<n>" because SQLite could not free their pages; their readable rows
// are in the repair folder.
QStringList damagedTablesLeftBehind(const FolderDb &db)
{
    static const QRegularExpression s_name(QStringLiteral("^(.+)_damaged\\d+$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    QSqlQuery q = db.exec(QStringLiteral("select name from sqlite_master where type='table'"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        const QRegularExpressionMatch match = s_name.match(name);
        if (match.hasMatch() && FindTableDecl(match.captured(1)))
            names << name;
    }
    return names;
}

} // namespace

QString TParadoxRepair::stamp() const
{
    const QDateTime now = m_now.isValid() ? m_now : QDateTime::currentDateTime();
    return now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString TParadoxRepair::repairFolder(const FolderDb &db) const
{
    return QDir::cleanPath(db.folder() + QLatin1String(RepairFolder));
}

QString TParadoxRepair::freeDatabaseCopyPath(const FolderDb &db) const
{
    return freePath(repairFolder(db), QStringLiteral("dolm_") + stamp(), QStringLiteral(".db"),
                    {QStringLiteral("-wal")});
}

void TParadoxRepair::copyDatabaseOnce(const FolderDb &db)
{
    if (!m_databaseCopy.isEmpty() && QFileInfo(m_databaseCopy).absolutePath() == repairFolder(db))
        return;
    const QString target = freeDatabaseCopyPath(db);
    CopyDatabaseFiles(db, target);
    m_databaseCopy = target;
}

int TParadoxRepair::Verify(const QString &Folder, const QString &TableName)
{
    const FolderDb db(Folder);
    // The check reads the tables as they are in the file now.
    db.forgetSchema();
    // A database that cannot be read at all fails here, and the failure is raised.
    const QString stored = db.storedTableName(TableName);
    if (stored.isEmpty())
        return 3;

    QStringList problems;
    try {
        problems = TableIntegrityProblems(db, stored);
    } catch (const EDatabaseError &error) {
        if (!concernsTheTable(error))
            throw;
        problems << error.message();
    }
    if (problems.isEmpty()) {
        if (TrialReadTable(db, stored))
            return 0;
        return canBeEntered(db, stored) ? 2 : 3;
    }

    // Problems of the indexes alone are mended by building the indexes again; what
    // remains after that is a problem of the table. No change without the copy: when
    // it cannot be made, the rebuild tries again.
    if (!SucceedsUnlessBusy([&] { copyDatabaseOnce(db); }))
        return canBeEntered(db, stored) ? 2 : 3;
    try {
        db.exec(QStringLiteral("REINDEX ") + FolderDb::quoted(stored));
        problems = TableIntegrityProblems(db, stored);
    } catch (const EDatabaseError &error) {
        if (!concernsTheTable(error))
            throw;
        problems << error.message();
    }
    if (problems.isEmpty() && TrialReadTable(db, stored))
        return 1;
    // A table not one row of which can be read cannot be rebuilt.
    return canBeEntered(db, stored) ? 2 : 3;
}

bool TParadoxRepair::Rebuild(const QString &Folder, const QString &TableName)
{
    const TTableDecl *decl = FindTableDecl(TableName);
    if (!decl)
        return false;
    const FolderDb db(Folder);
    db.forgetSchema();

    const bool rebuilt = SucceedsUnlessBusy([&] {
        // The copies come first: without them nothing changes.
        copyDatabaseOnce(db);
        const QString stored = db.storedTableName(TableName);
        if (stored.isEmpty()) {
            CreateTableFromDecl(db, decl->name, decl->currentFields(), decl->primary, decl->secondary);
            return;
        }
        const QStringList columns = db.columnNames(stored);
        const TReadableRows readable = ReadableRows(db, stored, columns);
        WriteRowsToFile(db, stored, columns, readable.rows,
                        freePath(repairFolder(db), stored + QLatin1Char('_') + stamp(), QStringLiteral(".db")));

        // Every row reads: the whole file is built afresh, which keeps every row of
        // every table and makes every index anew.
        if (readable.complete && SucceedsUnlessBusy([&] {
                RebuildDatabaseFile(db, freeDatabaseCopyPath(db), damagedTablesLeftBehind(db));
            }))
            return;

        const TFreshTable fresh = SwapInFreshTable(db, decl->name, decl->currentFields(), decl->primary,
                                                   decl->secondary, columns, readable.rows,
                                                   decl->name + QStringLiteral("_damaged"));
        // The damaged table leaves the database when SQLite can free its pages; when
        // it cannot, the table stays under its new name. Its rows are in the copies.
        SucceedsUnlessBusy([&] { DropTable(db, fresh.oldName); });
    });
    // A fresh table has the catalogue's indexes only; the lookup indexes outside the
    // catalogue come back too (when they cannot, the next opening makes them).
    if (rebuilt)
        SucceedsUnlessBusy([&] { CreateSecondaryIndexes(db, decl->name); });
    return rebuilt;
}

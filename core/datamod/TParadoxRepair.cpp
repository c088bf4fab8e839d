#include "TParadoxRepair.h"

#include <vector>

#include <QDir>
#include <QFileInfo>

#include "EDatabaseError.h"
#include "FolderDb.h"
#include "TableCatalogue.h"
#include "TableFiles.h"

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

} // namespace

TParadoxRepair::TParadoxRepair(bool quick) : m_quick(quick) {}

QString TParadoxRepair::stamp() const
{
    const QDateTime now = m_now.isValid() ? m_now : QDateTime::currentDateTime();
    return now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

void TParadoxRepair::copyDatabaseOnce(const FolderDb &db)
{
    if (!m_databaseCopy.isEmpty() && QFileInfo(m_databaseCopy).absolutePath()
                                         == QDir::cleanPath(db.folder() + QLatin1String(RepairFolder)))
        return;
    const QString folder = QDir::cleanPath(db.folder() + QLatin1String(RepairFolder));
    const QString target = freePath(folder, QStringLiteral("dolm_") + stamp(), QStringLiteral(".db"),
                                    {QStringLiteral("-wal")});
    CopyDatabaseFiles(db, target);
    m_databaseCopy = target;
}

int TParadoxRepair::Verify(const QString &Folder, const QString &TableName)
{
    const FolderDb db(Folder);
    // A database that cannot be read at all fails here, and the failure is raised.
    const QString stored = db.storedTableName(TableName);
    if (stored.isEmpty())
        return 3;

    QStringList problems;
    try {
        problems = TableIntegrityProblems(db, stored, m_quick);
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
    // remains after that is a problem of the table.
    try {
        copyDatabaseOnce(db);
    } catch (const EDatabaseError &error) {
        if (error.isBusyOrLocked())
            throw;
        // No change without the copy; the rebuild tries again.
        return canBeEntered(db, stored) ? 2 : 3;
    }
    try {
        db.exec(QStringLiteral("REINDEX ") + FolderDb::quoted(stored));
        problems = TableIntegrityProblems(db, stored, m_quick);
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
    m_rowsCopy.clear();
    const TTableDecl *decl = FindTableDecl(TableName);
    if (!decl)
        return false;
    const FolderDb db(Folder);
    const QString stored = db.storedTableName(TableName);

    try {
        // The copies come first: without them nothing changes.
        copyDatabaseOnce(db);
        if (stored.isEmpty()) {
            CreateTableFromDecl(db, decl->name, decl->currentFields(), decl->primary, decl->secondary);
            return true;
        }
        const QStringList columns = db.columnNames(stored);
        const std::vector<QVariantList> rows = ReadableRows(db, stored, columns);
        const QString folder = QDir::cleanPath(db.folder() + QLatin1String(RepairFolder));
        const QString rowsFile = freePath(folder, stored + QLatin1Char('_') + stamp(), QStringLiteral(".db"));
        WriteRowsToFile(db, stored, columns, rows, rowsFile);
        m_rowsCopy = rowsFile;

        const TFreshTable fresh = SwapInFreshTable(db, decl->name, decl->currentFields(), decl->primary,
                                                   decl->secondary, columns, rows,
                                                   decl->name + QStringLiteral("_damaged"));
        // The damaged table leaves the database when SQLite can free its pages; when
        // it cannot, the table stays under its new name. Its rows are in the copies.
        try {
            DropTable(db, fresh.oldName);
        } catch (const EDatabaseError &error) {
            if (error.isBusyOrLocked())
                throw;
        }
        return true;
    } catch (const EDatabaseError &error) {
        if (error.isBusyOrLocked())
            throw;
        return false;
    }
}

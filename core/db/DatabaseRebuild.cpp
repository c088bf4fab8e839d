// The rebuild of a folder's whole database file from the rows of its tables (see
// RebuildDatabaseFile in DatabaseFiles.h).
//
// SQLite's VACUUM INTO cannot serve: it copies every index page by page from the
// old file, so a damaged index page stops it. Here the new file gets the tables
// first, filled from their own pages, and makes its indexes afterwards from the rows.

#include "DatabaseFiles.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "AttachedDatabase.h"
#include "AutoIncrement.h"
#include "EDatabaseError.h"
#include "FolderDb.h"
#include "TableOperationGuards.h"
#include "TableSideCopy.h"
#include "Transaction.h"

namespace {

// SQLite's result code of a database that another connection holds.
const QString s_busyCode = QStringLiteral("5");

std::filesystem::path fileSystemPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QStringList firstColumn(const FolderDb &db, const QString &sql)
{
    QStringList values;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        values << q.value(0).toString();
    if (q.lastError().isValid())
        throw EDatabaseError(q.lastError(), sql);
    return values;
}

// Makes the tables of the old database in the fresh one and copies their rows, then
// its indexes, views and triggers, and the autoincrement counters.
void buildFrom(const FolderDb &fresh, const AttachedDatabase &old, const QStringList &leftOut)
{
    const QString schema = FolderDb::quoted(old.schema());
    const auto isLeftOut = [&](const QString &table) { return leftOut.contains(table, Qt::CaseInsensitive); };
    RunInTransaction(fresh, [&] {
        const QString tablesSql = QStringLiteral("select name, sql from %1.sqlite_master where type='table' "
                                                 "and name not like 'sqlite\\_%' escape '\\' and sql is not null "
                                                 "and coalesce(rootpage, 1) > 0 order by rowid")
                                      .arg(schema);
        QStringList names, statements;
        {
            QSqlQuery q = fresh.exec(tablesSql);
            while (q.next()) {
                if (isLeftOut(q.value(0).toString()))
                    continue;
                names << q.value(0).toString();
                statements << q.value(1).toString();
            }
            if (q.lastError().isValid())
                throw EDatabaseError(q.lastError(), tablesSql);
        }
        for (int i = 0; i < names.size(); ++i) {
            fresh.exec(statements.at(i));
            CopyTableRows(fresh, old.schema(), QStringLiteral("main"), names.at(i));
        }

        const QString othersSql = QStringLiteral("select tbl_name, sql from %1.sqlite_master where type in "
                                                 "('index', 'view', 'trigger') and sql is not null order by case "
                                                 "type when 'index' then 0 when 'view' then 1 else 2 end, rowid")
                                      .arg(schema);
        QStringList others;
        {
            QSqlQuery q = fresh.exec(othersSql);
            while (q.next())
                if (!isLeftOut(q.value(0).toString()))
                    others << q.value(1).toString();
            if (q.lastError().isValid())
                throw EDatabaseError(q.lastError(), othersSql);
        }
        for (const QString &sql : others)
            fresh.exec(sql);

        if (fresh.scalar(QStringLiteral("select count(*) from %1.sqlite_master where type='table' "
                                        "and name='sqlite_sequence'")
                             .arg(schema))
                .toInt()
            > 0) {
            // The counters are the old file's; the copying wrote its own (a 0 for an
            // empty table among them).
            fresh.exec(QStringLiteral("DELETE FROM main.sqlite_sequence"));
            QSqlQuery q = fresh.exec(QStringLiteral("select name, seq from %1.sqlite_sequence").arg(schema));
            while (q.next())
                if (!isLeftOut(q.value(0).toString()))
                    KeepAutoIncrementCounter(fresh, q.value(0).toString(), q.value(1));
        }
    });
}

// Reopens the folder's connection when it goes out of scope, whatever happened.
struct ReopenAtEnd {
    QString folder;
    ~ReopenAtEnd()
    {
        try {
            const FolderDb reopened(folder);
        } catch (const EDatabaseError &) {
            // The next handle of the folder tries again and reports the failure.
        }
    }
};

} // namespace

void RebuildDatabaseFile(const FolderDb &db, const QString &keptAs, const QStringList &leftOut)
{
    RefuseInsideTransaction(db, QStringLiteral("възстанови"), QLatin1String(FolderDb::FileName));
    const QString folder = db.folder();
    const QString file = FolderDb::databaseFile(folder);
    if (QFileInfo::exists(keptAs) || QFileInfo::exists(keptAs + QLatin1String("-wal")))
        throw EDatabaseError(QStringLiteral("Файлът %1 вече съществува.").arg(keptAs));
    if (!QDir().mkpath(QFileInfo(keptAs).absolutePath()))
        throw EDatabaseError(QStringLiteral("Папката %1 не може да се създаде.").arg(QFileInfo(keptAs).absolutePath()));

    // The new file is made in a folder of its own beside the database, on the same
    // file system, so that it can be renamed into its place. The folder's name begins
    // with a dot: no list of firm folders takes it for one.
    const QTemporaryDir work(folder + QStringLiteral(".dolm_rebuild-XXXXXX"));
    if (!work.isValid())
        throw EDatabaseError(QStringLiteral("Папката %1 не може да се създаде.").arg(work.path()));
    const QString freshFile = FolderDb::databaseFile(work.path());
    {
        struct CloseAtEnd {
            QString folder;
            ~CloseAtEnd() { FolderDb::close(folder); }
        } closeFresh{work.path()};
        const FolderDb fresh(work.path());
        {
            AttachedDatabase old(fresh, file, QStringLiteral("dolm_old"));
            buildFrom(fresh, old, leftOut);
            old.detach();
        }
        const QStringList problems = firstColumn(fresh, QStringLiteral("PRAGMA integrity_check"));
        if (problems != QStringList{QStringLiteral("ok")})
            throw EDatabaseError(QStringLiteral("Новият файл на базата данни не е изправен: %1")
                                     .arg(problems.join(QLatin1Char(' '))));
    }
    if (QFileInfo(freshFile + QLatin1String("-wal")).size() > 0)
        throw EDatabaseError(QStringLiteral("Новият файл на базата данни не можа да се затвори."));

    // The journal goes into the file, so that the file alone is the old database.
    {
        QSqlQuery q = db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        if (q.next() && q.value(0).toInt() != 0)
            throw EDatabaseError(QStringLiteral("Базата данни в %1 се използва от друга връзка.").arg(folder),
                                 s_busyCode);
    }
    const ReopenAtEnd reopen{folder};
    FolderDb::close(folder);
    // SQLite removes the journal when the last connection closes: while it is there,
    // another connection holds the file, and the file stays.
    const QString wal = file + QLatin1String("-wal");
    if (QFileInfo::exists(wal))
        throw EDatabaseError(QStringLiteral("Базата данни в %1 се използва от друга връзка.").arg(folder),
                             s_busyCode);
    QFile::remove(file + QLatin1String("-shm"));

    // The old file keeps its bytes under the new name (a second name of the same file
    // where the file system allows it), and the new file takes the place of the old.
    std::error_code failure;
    std::filesystem::create_hard_link(fileSystemPath(file), fileSystemPath(keptAs), failure);
    if (failure && !QFile::copy(file, keptAs)) {
        QFile::remove(keptAs);
        throw EDatabaseError(QStringLiteral("Файлът %1 не може да се копира в %2.").arg(file, keptAs));
    }
    std::filesystem::rename(fileSystemPath(freshFile), fileSystemPath(file), failure);
    if (failure) {
        QFile::remove(keptAs);
        throw EDatabaseError(QStringLiteral("Файлът %1 не може да се премести в %2: %3")
                                 .arg(freshFile, file, QString::fromStdString(failure.message())));
    }
}

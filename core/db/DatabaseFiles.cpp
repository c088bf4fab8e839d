#include "DatabaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "EDatabaseError.h"
#include "FolderDb.h"
#include "TableOperationGuards.h"
#include "Transaction.h"

bool RemoveDatabaseFile(const QString &path)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    return !QFileInfo::exists(path) || QFile::remove(path);
}

void CopyDatabaseFiles(const FolderDb &db, const QString &target)
{
    RefuseInsideTransaction(db, QStringLiteral("копира"), QLatin1String(FolderDb::FileName));
    const QString source = FolderDb::databaseFile(db.folder());
    const QString sourceWal = source + QLatin1String("-wal");
    const QString targetWal = target + QLatin1String("-wal");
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
        if (QFileInfo::exists(sourceWal))
            copy(sourceWal, targetWal);
    } catch (...) {
        QFile::remove(target);
        QFile::remove(targetWal);
        throw;
    }
    // The destructor of the lock rolls back: nothing was written.
}

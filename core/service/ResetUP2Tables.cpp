/*
 * Recreates the two UP2 tables empty after copying the existing ones aside. The stored names of
 * the tables present are collected first, then a side folder is chosen and the copies are made.
 * Dropping and creating follow in one transaction, so an error raised while copying ends the reset
 * before any table is dropped.
 */
#include "ResetUP2Tables.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "FolderDb.h"
#include "QdMessages.h"
#include "TableCreators.h"
#include "TableDecl.h"
#include "TableSideCopy.h"
#include "Transaction.h"

namespace {

const QString s_restFolder = QStringLiteral("Rest_OldUP2");

// The folder, relative to the data folder, that receives the copies: "Rest_OldUP2",
// or a new subfolder of it named by the time when a copy of an earlier reset is there.
QString sideFolderFor(const FolderDb &db, const QStringList &tables, const QDateTime &now)
{
    bool taken = false;
    // One earlier copy is enough to send the whole set to a new subfolder, which keeps the tables
    // of one reset together.
    for (const QString &table : tables)
        taken = taken || QFileInfo::exists(db.folder() + s_restFolder + QLatin1Char('/') + table + QLatin1String(".db"));
    if (!taken)
        return s_restFolder;
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString folder = s_restFolder + QLatin1Char('/') + stamp;
    // A second reset within the same second gets the stamp with "_2", the next "_3".
    for (int n = 2; QFileInfo::exists(db.folder() + folder); ++n)
        folder = s_restFolder + QLatin1Char('/') + stamp + QLatin1Char('_') + QString::number(n);
    return folder;
}

} // namespace

void ResetUP2Tables(const FolderDb &db, const QDateTime &now)
{
    QStringList present;
    for (const QString &table : {QStringLiteral("dolmUP2"), QStringLiteral("dolmUP2det")}) {
        const QString stored = db.storedTableName(table);
        if (!stored.isEmpty())
            present << stored;
    }
    if (present.isEmpty())
        return;

    const QString sideFolder = sideFolderFor(db, present, now);
    for (const QString &table : present)
        CopyTableToSideFile(db, table, sideFolder);

    RunInTransaction(db, [&] {
        for (const QString &table : present)
            DropTable(db, table);
        // Both tables are created even when only one was present; with neither present the early
        // return above creates none.
        CreateUP2Table(db.folder());
        CreateUP2detTable(db.folder());
    });
    ShowInfo(QStringLiteral("Таблиците са създадени наново!"));
}

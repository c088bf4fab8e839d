/*
 * Keeps a folder's data version in column Rez4 of the dolmVedom row whose nomer is 0. Reading and
 * writing look that row up by the same condition, and each opens the folder for itself.
 */
#include "DataVersion.h"

#include <QVariant>

#include "FolderDb.h"
#include "Transaction.h"

namespace {

// The version row's date: day 0 of the date scale.
const QString s_versionRowDate = QStringLiteral("1899-12-30");

} // namespace

int ReadDataVersion(const QString &folder)
{
    const FolderDb db(folder);
    const QVariant version =
        db.scalar(QStringLiteral("SELECT \"Rez4\" FROM \"dolmVedom\" WHERE \"nomer\"=? LIMIT 1"),
                  {0});
    return version.isNull() ? 0 : version.toInt();
}

void WriteDataVersion(const QString &folder, int version)
{
    const FolderDb db(folder);
    // The lookup and the write share one transaction, so the decision to insert or update still
    // holds when the write runs.
    RunInTransaction(db, [&] {
        const QVariant rowid = db.scalar(
            QStringLiteral("SELECT rowid FROM \"dolmVedom\" WHERE \"nomer\"=? LIMIT 1"), {0});
        if (rowid.isNull()) {
            // Only nomer and Rez4 matter to the reader; the other columns get fixed fillers.
            db.exec(QStringLiteral("INSERT INTO \"dolmVedom\" (\"nomer\", \"godina_mesec\", "
                                   "\"EGN\", \"ime\", \"IsSobst\", \"Vid\", \"Rez4\") "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {0, s_versionRowDate, QStringLiteral("0000000000"), QStringLiteral("version"),
                     0, 0, version});
        } else {
            db.exec(QStringLiteral("UPDATE \"dolmVedom\" SET \"Rez4\"=? WHERE rowid=?"),
                    {version, rowid});
        }
    });
}

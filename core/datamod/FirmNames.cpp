/*
 * Finds the text that names a firm: the settings row of the open database if it has one, else the
 * last part of the folder's path. ReadFirmNameOfFolder does the same for a folder that is not
 * open, through its own connection.
 */
#include "FirmNames.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include "EDatabaseError.h"
#include "FirmSettings.h"
#include "FolderDb.h"
#include "SideConnection.h"

namespace {

// True when the database holds the settings table; an error of the database is raised.
bool hasConfigTable(const QSqlDatabase &db)
{
    const QString sql =
        QStringLiteral("select count(*) from sqlite_master where type='table' and name=? collate nocase");
    // A count gives one row even when nothing matches, so a failing next() is an error and not a
    // missing table.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        q.addBindValue(QStringLiteral("dolmConfig"));
        ok = q.exec() && q.next();
    }
    if (!ok)
        throw EDatabaseError(q.lastError(), sql);
    return q.value(0).toInt() > 0;
}

} // namespace

QString ReadFirmConfigText(const QSqlDatabase &db, int id)
{
    // IDs count from 1 and the key list from 0, so ID 15 reads at(14). The range is checked before
    // at() is reached, and the table is looked up last because that needs an open database.
    if (!db.isOpen() || id < 1 || id > ConfigKeys().size() || !hasConfigTable(db))
        return QString();
    // Trimmed before the cut, so leading blanks do not use up the 30 characters.
    return ReadConfigValue(db, ConfigKeys().at(id - 1)).trimmed().left(FirmTextLength);
}

QString FolderOwnName(const QString &folder)
{
    // cleanPath drops a trailing slash; with it, fileName() would be empty.
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return QFileInfo(clean).fileName().left(FirmTextLength);
}

QString FirmNameOrFolder(const QSqlDatabase &db, const QString &folder)
{
    const QString name = ReadFirmConfigText(db, FirmNameConfigId);
    return name.isEmpty() ? FolderOwnName(folder) : name;
}

QString ReadFirmNameOfFolder(const QString &folder)
{
    const SideConnection side(FolderDb::databaseFile(folder), SideConnection::Access::ReadOnly);
    try {
        return FirmNameOrFolder(side.database(), folder);
    } catch (const EDatabaseError &) {
        // The chooser lists every folder: one whose database cannot be read shows
        // under its own name.
        return FolderOwnName(folder);
    }
}

QString FirmCaption(const QString &title, const QString &firmName, const QString &firmTown)
{
    QString caption = title + QStringLiteral(" - ") + firmName.trimmed();
    if (!firmTown.trimmed().isEmpty())
        caption += QStringLiteral(" - ") + firmTown.trimmed();
    return caption;
}

#include "FirmNames.h"

#include <QDir>
#include <QFileInfo>

#include "EQdException.h"
#include "FirmSettings.h"
#include "FolderDb.h"
#include "SideConnection.h"

QString ReadFirmConfigText(const QSqlDatabase &db, int id)
{
    if (!db.isOpen() || id < 1 || id > ConfigKeys().size())
        return QString();
    try {
        return ReadConfigValue(db, ConfigKeys().at(id - 1)).trimmed().left(FirmTextLength);
    } catch (const EQdException &) {
        return QString(); // no such table, or the database cannot be read
    }
}

QString FolderOwnName(const QString &folder)
{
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
    return FirmNameOrFolder(side.database(), folder);
}

QString FirmCaption(const QString &title, const QString &firmName, const QString &firmTown)
{
    QString caption = title + QStringLiteral(" - ") + firmName.trimmed();
    if (!firmTown.trimmed().isEmpty())
        caption += QStringLiteral(" - ") + firmTown.trimmed();
    return caption;
}

#include "FirmNames.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>

#include "EQdException.h"
#include "FirmSettings.h"
#include "FolderDb.h"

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
    static QAtomicInt s_counter;
    const QString connection =
        QStringLiteral("dolm-firmname:%1").arg(s_counter.fetchAndAddRelaxed(1));
    QString name;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(FolderDb::databaseFile(folder));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        db.open();
        name = FirmNameOrFolder(db, folder);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return name;
}

QString FirmCaption(const QString &title, const QString &firmName, const QString &firmTown)
{
    QString caption = title + QStringLiteral(" - ") + firmName.trimmed();
    if (!firmTown.trimmed().isEmpty())
        caption += QStringLiteral(" - ") + firmTown.trimmed();
    return caption;
}

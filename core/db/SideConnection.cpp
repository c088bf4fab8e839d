/*
 * Holds one SQLite connection for the object's lifetime: the constructor registers and opens it
 * under m_name, database() looks it up by that name, and the destructor closes and unregisters it.
 */
#include "SideConnection.h"

#include <QAtomicInteger>
#include <QSqlError>

SideConnection::SideConnection(const QString &path, Access access)
{
    static QAtomicInteger<int> serial;
    m_name = QStringLiteral("dolm-side:%1:%2").arg(path).arg(serial.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    db.setConnectOptions(access == Access::ReadOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                                    : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        m_openError = db.lastError().text();
}

SideConnection::~SideConnection()
{
    {
        // The inner scope ends this handle first, since removeDatabase wants no QSqlDatabase left
        // on the name; false keeps the look-up from opening the connection again.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool SideConnection::isOpen() const
{
    return database().isOpen();
}

QSqlDatabase SideConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

/*
 * Opens one named SQLite connection per folder and runs statements on it. The constructor
 * registers and configures the connection under a name made from the path; later handles for that
 * folder find it by the same name, so a handle holds just two strings. exec() hands out a fresh
 * query, scalar() uses a kept statement where the SQL allows it, and questions about tables go to
 * SchemaCache and TableLayout. close() lets go of what those caches hold before it removes the
 * connection.
 */
#include "FolderDb.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include "CachedStatement.h"
#include "EDatabaseError.h"
#include "EEngineUnavailable.h"
#include "SchemaCache.h"
#include "TableLayout.h"

namespace {

const QString s_driver = QStringLiteral("QSQLITE");

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// One connection per folder: the name comes from the folder's absolute path.
QString connectionNameOf(const QString &folder)
{
    // Different spellings of one folder must meet in one connection: "/data/firm/" and
    // "/data/x/../firm" both give "dolm:/data/firm".
    return QStringLiteral("dolm:") + QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

[[noreturn]] void raise(const QSqlError &error, const QString &statement)
{
    throw EDatabaseError(error, statement);
}

void run(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        raise(q.lastError(), sql);
}

} // namespace

FolderDb::FolderDb(const QString &folder)
    : m_folder(withSlash(folder)), m_connection(connectionNameOf(folder))
{
    // A registered connection is taken as it stands; its settings were made by the handle that
    // opened it.
    if (QSqlDatabase::contains(m_connection))
        return;
    if (!QSqlDatabase::isDriverAvailable(s_driver))
        throw EEngineUnavailable(QStringLiteral("An error occured while attempting to initialize the "
                                                "database engine: the SQLite driver is not available"));
    QSqlDatabase db = QSqlDatabase::addDatabase(s_driver, m_connection);
    db.setDatabaseName(databaseFile(m_folder));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        // Qt wants no handle left on a connection when it is removed, so db is emptied first. The
        // error is copied before that, as it is read through db.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        raise(error, QString());
    }
    try {
        // WAL is stored in the file, but synchronous and foreign_keys belong to the connection and
        // have to be set at each opening. SQLite ignores the foreign_keys setting inside a
        // transaction, so it is made here, before one can begin.
        run(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        run(db, QStringLiteral("PRAGMA synchronous=FULL"));
        run(db, QStringLiteral("PRAGMA foreign_keys=OFF"));
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw;
    }
}

void FolderDb::close(const QString &folder)
{
    const QString name = connectionNameOf(folder);
    if (!QSqlDatabase::contains(name))
        return;
    CachedStatement::dropConnection(name);
    SchemaCache::dropConnection(name);
    {
        // The inner block ends this handle before removeDatabase(). The false keeps Qt from
        // reopening a closed connection just to close it.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QString FolderDb::databaseFile(const QString &folder)
{
    return withSlash(folder) + QLatin1String(FileName);
}

bool FolderDb::isFirmFolder(const QString &folder)
{
    return QFileInfo(databaseFile(folder)).isFile();
}

QString FolderDb::quoted(const QString &identifier)
{
    QString inner = identifier;
    // Doubling keeps a quote inside the name from ending it: a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QSqlDatabase FolderDb::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

QSqlQuery FolderDb::exec(const QString &sql, const QVariantList &binds) const
{
    QSqlDatabase db = database();
    // A handle that outlives close() ends up here, because database() does not reopen anything.
    if (!db.isOpen())
        throw EDatabaseError(QStringLiteral("Няма връзка с базата данни на ") + m_folder,
                             QString(), sql);
    QSqlQuery q(db);
    // Has to be set before the statement runs. Qt then keeps no copy of rows passed, so the caller
    // can walk the result forwards but not back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        raise(q.lastError(), sql);
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec())
        raise(q.lastError(), sql);
    return q;
}

QVariant FolderDb::scalar(const QString &sql, const QVariantList &binds) const
{
    if (CachedStatement::keepsColumnCount(sql)) {
        CachedStatement statement(*this, sql);
        QSqlQuery &q = statement.exec(binds);
        return q.next() ? q.value(0) : QVariant();
    }
    QSqlQuery q = exec(sql, binds);
    if (!q.next())
        return QVariant();
    return q.value(0);
}

QString FolderDb::storedTableName(const QString &table) const
{
    return SchemaCache::storedTableName(*this, table);
}

bool FolderDb::tableExists(const QString &table) const
{
    return !storedTableName(table).isEmpty();
}

QStringList FolderDb::columnNames(const QString &table) const
{
    return TableLayout::columnsOf(*this, table).columnNames();
}

void FolderDb::forgetSchema() const
{
    SchemaCache::forget(m_connection);
}

#include "Transaction.h"

#include <QHash>

#include "CachedStatement.h"
#include "EDatabaseError.h"
#include "SchemaCache.h"

namespace {

// Open transactions per connection: 0 none, 1 the outermost, more for savepoints.
QHash<QString, int> &depths()
{
    static QHash<QString, int> d;
    return d;
}

} // namespace

Transaction::Transaction(const FolderDb &db) : m_db(db)
{
    int &depth = depths()[m_db.connectionName()];
    if (depth == 0) {
        CachedStatement::run(m_db, QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        m_savepoint = QStringLiteral("sp") + QString::number(depth);
        CachedStatement::run(m_db, QStringLiteral("SAVEPOINT ") + m_savepoint);
    }
    ++depth;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    --depths()[m_db.connectionName()];
    // The version number of the schema goes back with the rollback, perhaps under
    // changes the connection read meanwhile.
    SchemaCache::forget(m_db.connectionName());
    try {
        if (m_savepoint.isEmpty()) {
            CachedStatement::run(m_db, QStringLiteral("ROLLBACK"));
        } else {
            CachedStatement::run(m_db, QStringLiteral("ROLLBACK TO ") + m_savepoint);
            CachedStatement::run(m_db, QStringLiteral("RELEASE ") + m_savepoint);
        }
    } catch (const EDatabaseError &) {
        // A failed rollback leaves SQLite to roll back when the connection closes.
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    if (m_savepoint.isEmpty())
        CachedStatement::run(m_db, QStringLiteral("COMMIT"));
    else
        CachedStatement::run(m_db, QStringLiteral("RELEASE ") + m_savepoint);
    m_done = true;
    --depths()[m_db.connectionName()];
}

bool Transaction::isActive(const FolderDb &db)
{
    return depths().value(db.connectionName()) > 0;
}

#include "CachedStatement.h"

#include <iterator>
#include <list>
#include <unordered_map>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#include "EDatabaseError.h"

struct CachedStatement::Entry {
    QString sql;
    QSqlQuery query;
    int bindCount = -1; // the values bound when it last ran
    bool inUse = false;
};

namespace {

// The statements a connection keeps; the ones used last are kept when there are more.
constexpr std::size_t s_statementsKept = 256;

using EntryPtr = std::shared_ptr<CachedStatement::Entry>;

struct ConnectionCache {
    std::list<EntryPtr> recent; // the one used last first
    std::unordered_map<QString, std::list<EntryPtr>::iterator> bySql;
};

// The caches by connection name. Connections belong to the thread that opened them,
// and so do their caches.
std::unordered_map<QString, ConnectionCache> &caches()
{
    thread_local std::unordered_map<QString, ConnectionCache> c;
    return c;
}

[[noreturn]] void raise(const QSqlError &error, const QString &statement)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    throw EDatabaseError(text, error.nativeErrorCode(), statement);
}

void forget(ConnectionCache &cache, std::list<EntryPtr>::iterator it)
{
    cache.bySql.erase((*it)->sql);
    cache.recent.erase(it);
}

// Keeps the cache to its size, dropping the statements used longest ago.
void trim(ConnectionCache &cache)
{
    auto it = cache.recent.end();
    while (cache.recent.size() > s_statementsKept && it != cache.recent.begin()) {
        const auto candidate = std::prev(it);
        if ((*candidate)->inUse)
            it = candidate;
        else
            forget(cache, candidate);
    }
}

} // namespace

CachedStatement::CachedStatement(const FolderDb &db, const QString &sql)
{
    ConnectionCache &cache = caches()[db.connectionName()];
    const auto found = cache.bySql.find(sql);
    if (found != cache.bySql.end()) {
        const auto it = found->second;
        const EntryPtr &entry = *it;
        // The driver of a connection closed and removed has gone with it.
        const QSqlDriver *driver = entry->query.driver();
        if (!entry->inUse && driver && driver->isOpen()) {
            cache.recent.splice(cache.recent.begin(), cache.recent, it);
            m_entry = entry;
            m_entry->inUse = true;
            return;
        }
        if (!entry->inUse)
            forget(cache, it);
    }
    const QSqlDatabase database = db.database();
    if (!database.isOpen())
        throw EDatabaseError(QStringLiteral("Няма връзка с базата данни на ") + db.folder(),
                             QString(), sql);
    auto entry = std::make_shared<Entry>();
    entry->sql = sql;
    entry->query = QSqlQuery(database);
    entry->query.setForwardOnly(true);
    if (!entry->query.prepare(sql))
        raise(entry->query.lastError(), sql);
    entry->inUse = true;
    if (!cache.bySql.contains(sql)) {
        cache.recent.push_front(entry);
        cache.bySql.emplace(sql, cache.recent.begin());
        trim(cache);
    }
    m_entry = std::move(entry);
}

CachedStatement::~CachedStatement()
{
    m_entry->query.finish();
    m_entry->inUse = false;
}

QSqlQuery &CachedStatement::exec(const QVariantList &binds)
{
    QSqlQuery &query = m_entry->query;
    // A statement kept prepared still holds the values of its last run.
    if (m_entry->bindCount >= 0 && binds.size() != m_entry->bindCount)
        throw EDatabaseError(QStringLiteral("Parameter count mismatch"), QString(), m_entry->sql);
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds[i]);
    if (!query.exec())
        raise(query.lastError(), m_entry->sql);
    m_entry->bindCount = int(binds.size());
    return query;
}

void CachedStatement::run(const FolderDb &db, const QString &sql)
{
    CachedStatement(db, sql).exec();
}

void CachedStatement::dropConnection(const QString &connectionName)
{
    caches().erase(connectionName);
}

bool CachedStatement::keepsColumnCount(const QString &sql)
{
    for (qsizetype at = sql.indexOf(QLatin1Char('*')); at >= 0; at = sql.indexOf(QLatin1Char('*'), at + 1))
        if (at == 0 || sql.at(at - 1) != QLatin1Char('(') || at + 1 == sql.size()
            || sql.at(at + 1) != QLatin1Char(')'))
            return false;
    return true;
}

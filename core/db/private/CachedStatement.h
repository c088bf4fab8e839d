#pragma once

#include <memory>

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include "FolderDb.h"

// A statement of a folder's database kept prepared between uses (internal to core/db).
// Each connection keeps the statements it ran by their SQL text, so a statement run
// again and again (a dataset's update, a savepoint) is parsed once per connection.
// A CachedStatement takes the statement from its connection's cache for its lifetime,
// or prepares it there when the cache has none, and gives it back reset when it goes.
// A statement in use (the same text run again by a handler meanwhile) is prepared
// anew for the second user and not kept. The cache of a connection keeps the
// statements used last, up to a limit, and goes when FolderDb::close() closes the
// connection. Failures raise EDatabaseError with the statement.
class CachedStatement
{
public:
    CachedStatement(const FolderDb &db, const QString &sql);
    ~CachedStatement();
    CachedStatement(const CachedStatement &) = delete;
    CachedStatement &operator=(const CachedStatement &) = delete;

    // Runs the statement with the values bound in order; the query is positioned
    // before its first row.
    QSqlQuery &exec(const QVariantList &binds = {});
    // Runs a statement of a folder's database through its connection's cache.
    static void run(const FolderDb &db, const QString &sql);

    // Forgets the statements of a connection; FolderDb calls it before closing one.
    static void dropConnection(const QString &connectionName);

    // Whether a statement can be kept prepared for reading rows. SQLite prepares a
    // kept statement again when the schema changed, and a "*" may then stand for
    // more columns than the driver made the first row for (it sizes that row before
    // SQLite prepares again), which the driver does not survive. Named columns and
    // "(*)" (count(*)) keep their number; any other "*" is prepared for each reading.
    static bool keepsColumnCount(const QString &sql);

    struct Entry;

private:
    std::shared_ptr<Entry> m_entry;
};

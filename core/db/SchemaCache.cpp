#include "SchemaCache.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

namespace {

struct TableEntry {
    std::optional<QString> storedName;
    std::shared_ptr<const TableLayout> columns;
    std::shared_ptr<const TTableFields> fields;
};

struct ConnectionSchema {
    // "PRAGMA schema_version", prepared once for the connection.
    QSqlQuery version;
    qint64 versionRead = -1; // the version the entries were read at
    int attached = 0;        // files attached to the connection now
    // By the table name with ASCII letters in lower case, as SQLite compares names.
    std::unordered_map<QString, TableEntry> tables;
};

// The schemas by connection name. Connections belong to the thread that opened them,
// and so do their caches.
std::unordered_map<QString, ConnectionSchema> &schemas()
{
    thread_local std::unordered_map<QString, ConnectionSchema> s;
    return s;
}

QString nameKey(const QString &table)
{
    QString key = table;
    for (QChar &c : key)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return key;
}

bool isOpen(const QSqlQuery &query)
{
    const QSqlDriver *driver = query.driver();
    return driver && driver->isOpen();
}

// The schema version of the main database; none when it cannot be read.
std::optional<qint64> readVersion(QSqlQuery &query)
{
    if (!query.exec() || !query.next()) {
        query.finish();
        return std::nullopt;
    }
    const qint64 version = query.value(0).toLongLong();
    query.finish(); // ends the read it began outside a transaction
    return version;
}

// The entry of the table in the connection's cache with the schema as it is now;
// none when the cache cannot answer (no connection, a file attached).
TableEntry *entryOf(const FolderDb &db, const QString &table)
{
    if (!db.isValid())
        return nullptr;
    ConnectionSchema &schema = schemas()[db.connectionName()];
    if (schema.attached > 0)
        return nullptr;
    // A connection closed and removed without FolderDb::close() took its driver along.
    if (!isOpen(schema.version)) {
        schema.tables.clear();
        schema.versionRead = -1;
        const QSqlDatabase database = db.database();
        if (!database.isOpen())
            return nullptr;
        schema.version = QSqlQuery(database);
        schema.version.setForwardOnly(true);
        if (!schema.version.prepare(QStringLiteral("PRAGMA schema_version"))) {
            schema.version = QSqlQuery();
            return nullptr;
        }
    }
    const std::optional<qint64> version = readVersion(schema.version);
    if (!version) {
        // Prepared again at the next look-up; meanwhile the tables are read as they are.
        schema.version = QSqlQuery();
        return nullptr;
    }
    if (*version != schema.versionRead) {
        schema.tables.clear();
        schema.versionRead = *version;
    }
    return &schema.tables[nameKey(table)];
}

QString readStoredTableName(const FolderDb &db, const QString &table)
{
    const QVariant name = db.scalar(
        QStringLiteral("select name from sqlite_master where type='table' and name=? collate nocase"),
        {table});
    return name.isValid() ? name.toString() : QString();
}

TableLayout readColumns(const FolderDb &db, const QString &table)
{
    TableLayout layout;
    QSqlQuery q = db.exec(QStringLiteral("select name, type, \"notnull\", dflt_value, pk "
                                         "from pragma_table_info(?)"),
                          {table});
    while (q.next()) {
        TColumnLayout column;
        column.name = q.value(0).toString();
        column.type = q.value(1).toString();
        column.notNull = q.value(2).toInt() != 0;
        column.defaultValue = q.value(3);
        column.pkOrder = q.value(4).toInt();
        layout.columns.push_back(std::move(column));
    }
    return layout;
}

std::shared_ptr<const TableLayout> columnsOfEntry(TableEntry &entry, const FolderDb &db, const QString &table)
{
    if (!entry.columns)
        entry.columns = std::make_shared<const TableLayout>(readColumns(db, table));
    return entry.columns;
}

} // namespace

QString SchemaCache::storedTableName(const FolderDb &db, const QString &table)
{
    TableEntry *entry = entryOf(db, table);
    if (!entry)
        return readStoredTableName(db, table);
    if (!entry->storedName)
        entry->storedName = readStoredTableName(db, table);
    return *entry->storedName;
}

std::shared_ptr<const TableLayout> SchemaCache::columnsOf(const FolderDb &db, const QString &table)
{
    TableEntry *entry = entryOf(db, table);
    if (!entry)
        return std::make_shared<const TableLayout>(readColumns(db, table));
    return columnsOfEntry(*entry, db, table);
}

std::shared_ptr<const TTableFields> SchemaCache::fieldsOf(const FolderDb &db, const QString &table,
                                                          FieldsMaker make)
{
    TableEntry *entry = entryOf(db, table);
    if (!entry)
        return std::make_shared<const TTableFields>(make(readColumns(db, table)));
    if (!entry->fields)
        entry->fields = std::make_shared<const TTableFields>(make(*columnsOfEntry(*entry, db, table)));
    return entry->fields;
}

void SchemaCache::forget(const QString &connectionName)
{
    const auto found = schemas().find(connectionName);
    if (found != schemas().end())
        found->second.tables.clear();
}

void SchemaCache::attachmentChanged(const QString &connectionName, int change)
{
    ConnectionSchema &schema = schemas()[connectionName];
    schema.attached = std::max(0, schema.attached + change);
    schema.tables.clear();
}

void SchemaCache::dropConnection(const QString &connectionName)
{
    schemas().erase(connectionName);
}

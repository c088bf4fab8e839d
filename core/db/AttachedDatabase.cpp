/*
 * Ties SQLite's ATTACH and DETACH to the life of an object and reports each success to SchemaCache
 * as +1 or -1. m_attached is set once the ATTACH has run and cleared once the DETACH has, so an
 * object counts once each way.
 */
#include "AttachedDatabase.h"

#include "EDatabaseError.h"
#include "SchemaCache.h"

AttachedDatabase::AttachedDatabase(const FolderDb &db, const QString &path, const QString &schema)
    : m_db(db), m_schema(schema)
{
    m_db.exec(QStringLiteral("ATTACH DATABASE ? AS ") + FolderDb::quoted(m_schema), {path});
    m_attached = true;
    SchemaCache::attachmentChanged(m_db.connectionName(), +1);
}

AttachedDatabase::~AttachedDatabase()
{
    if (!m_attached)
        return;
    // An exception leaving a destructor would end the program.
    try {
        detach();
    } catch (const EDatabaseError &) {
        // SQLite detaches every attached file when the connection closes.
    }
}

QString AttachedDatabase::qualified(const QString &name) const
{
    return FolderDb::quoted(m_schema) + QLatin1Char('.') + FolderDb::quoted(name);
}

void AttachedDatabase::detach()
{
    if (!m_attached)
        return;
    // When this throws, m_attached stays true, so detach() can be called again and the destructor
    // still tries.
    m_db.exec(QStringLiteral("DETACH DATABASE ") + FolderDb::quoted(m_schema));
    m_attached = false;
    SchemaCache::attachmentChanged(m_db.connectionName(), -1);
}

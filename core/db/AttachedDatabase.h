#pragma once

#include <QString>

#include "FolderDb.h"

// A SQLite file attached to a folder's connection under a schema name for as long
// as the object lives (or until detach()). SQLite attaches and detaches only outside
// a transaction. The destructor detaches quietly; detach() reports a failure.
class AttachedDatabase
{
public:
    // Attaches the file (made when missing); raises EDatabaseError, nothing attached then.
    AttachedDatabase(const FolderDb &db, const QString &path, const QString &schema);
    ~AttachedDatabase();
    AttachedDatabase(const AttachedDatabase &) = delete;
    AttachedDatabase &operator=(const AttachedDatabase &) = delete;

    // The schema name, for qualified names: "<schema>.<name>".
    const QString &schema() const { return m_schema; }
    // "<schema>.<quoted name>".
    QString qualified(const QString &name) const;
    // Detaches now; raises EDatabaseError when SQLite refuses.
    void detach();

private:
    FolderDb m_db;
    QString m_schema;
    bool m_attached = false;
};

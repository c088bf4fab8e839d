#pragma once

#include <QString>

#include "EDatabaseError.h"
#include "FolderDb.h"
#include "Transaction.h"

// Preconditions shared by the operations on whole tables and files.

// SQLite attaches a file only outside a transaction, and rows read after a damaged
// page must not share one with later writes: these operations refuse to run inside.
inline void RefuseInsideTransaction(const FolderDb &db, const QString &what, const QString &table)
{
    if (Transaction::isActive(db))
        throw EDatabaseError(QStringLiteral("Таблица %1 не може да се %2 по време на транзакция.")
                                 .arg(table, what));
}

// The stored spelling of a table that must exist.
inline QString ExistingTable(const FolderDb &db, const QString &table)
{
    const QString stored = db.storedTableName(table);
    if (stored.isEmpty())
        throw EDatabaseError(QStringLiteral("Таблица %1 не съществува.").arg(table));
    return stored;
}

#pragma once

#include <QString>
#include <QVariant>

class FolderDb;

// The autoincrement counter of a table: the highest value it ever handed out, kept by
// SQLite in sqlite_sequence. A table that is made afresh carries the counter over, so
// that a value handed out before is never handed out again.

// The counter of the table; null when it has none.
QVariant AutoIncrementCounter(const FolderDb &db, const QString &table);

// Raises the counter of the table to at least the value, never lowers it; a null
// value changes nothing.
void KeepAutoIncrementCounter(const FolderDb &db, const QString &table, const QVariant &counter);

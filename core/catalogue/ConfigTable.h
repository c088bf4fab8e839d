#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "FolderDb.h"

// The firm's named settings, kept in the table dolmConfig of its data folder: one
// row per key, whose ID is the key's number (1 to 33) and whose Content (text of at
// most 100 characters) holds the value. Keys are compared in small letters, so
// callers may write them in any letter case. A key without a row reads as empty.
//
// These calls work on the folder given (the upgrade steps and the tests use them);
// FirmSettings.h adds the ones on the data module's folder. Each call runs queries of
// its own with bound values; database failures raise EDatabaseError.

// The 33 keys in small letters; key n is at position n - 1.
const QStringList &ConfigKeys();

// The number (1 to 33) of a key given in any letter case; raises EQdException
// "Неоткрит конфигурационен ключ '<the key in small letters>'" for a key outside
// the list.
int ConfigKeyIndex(const QString &Key);

// The stored value; empty when the key has no row or its value is null.
QString ReadConfigValue(const FolderDb &db, const QString &Key);
// The same on a connection of the caller's own (for example a read-only one).
QString ReadConfigValue(const QSqlDatabase &db, const QString &Key);

// Stores the value: inserts the key's row when it is missing, else updates it. The
// key is checked before anything is written. A value longer than 100 characters is
// cut to 100, as any posted text longer than its column.
void WriteConfigValue(const FolderDb &db, const QString &Key, const QString &Value);

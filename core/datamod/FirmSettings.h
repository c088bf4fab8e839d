#pragma once

#include <QString>

#include "ConfigTable.h"

// The firm's named settings (see ConfigTable.h) on the data module's folder.

// The stored value; empty when the key has no row or its value is null.
QString ReadConfigValue(const QString &Key);

// Stores the value (see WriteConfigValue on a database).
void WriteConfigValue(const QString &Key, const QString &Value);

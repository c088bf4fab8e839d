#pragma once

#include <QString>

// Brings a folder's tables up to the current data version by running the recorded
// upgrade steps. Called by InitializeTables after the tables are created.
void RestructureTables(const QString &folder);

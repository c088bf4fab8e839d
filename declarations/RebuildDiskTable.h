#pragma once

#include <QString>

// Drops dolmDisk of the data folder (ending with "/") and creates it anew from the
// catalogue when its F80 is declared as a text column, as in tables of the oldest
// layouts; every month's records are lost then. A table of a current layout is left
// as it is. True when the table was made anew.
bool RebuildDiskTable(const QString &folder);

#pragma once

#include <QString>

// Verifies and rebuilds the tables of a firm's data folder; the check of the data
// module works through it. One object serves one check of all tables.
class IParadoxRepair
{
public:
    virtual ~IParadoxRepair() = default;

    // 0: no problem; 1: index problems only, mended in place; 2: the table needs
    // rebuilding; any other value: the table cannot be repaired.
    virtual int Verify(const QString &Folder, const QString &TableName) = 0;
    // Rebuilds a damaged table from its readable rows; true when the fresh table is
    // in place.
    virtual bool Rebuild(const QString &Folder, const QString &TableName) = 0;
};

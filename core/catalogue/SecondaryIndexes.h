#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "TableDecl.h"

class FolderDb;

// An index that only speeds up the payroll's per-row lookups. These indexes are not
// part of the tables' declarations (nor of the data version): every opening of a
// data folder makes those missing, so a folder made before they existed gets them
// without an upgrade step, and a table rebuilt by the repair gets them back.
struct TSecondaryIndexDecl {
    QString table;
    TIndexDecl index; // named after its table: "<table>_<name>"
};

// The list of these indexes.
const std::vector<TSecondaryIndexDecl> &SecondaryIndexes();

// The database-wide name of an index of the list.
QString SecondaryIndexName(const TSecondaryIndexDecl &decl);

// Makes the indexes of the list that are missing (CREATE INDEX IF NOT EXISTS), of
// every table, or of the one table (any letter case). A table that does not exist,
// or lacks a column of an index, is left without that index. Raises EDatabaseError.
void CreateSecondaryIndexes(const FolderDb &db);
void CreateSecondaryIndexes(const FolderDb &db, const QString &table);

#pragma once

#include <vector>

#include <QString>

#include "TableDecl.h"

class FolderDb;

// Operations on whole tables that never lose one.

// Drops the table when it exists.
void DropTable(const FolderDb &db, const QString &table);

// Moves the table aside: copies it into "<data folder>/<subFolder>/<table>.db" (a
// SQLite file of its own; an existing copy there is replaced), checks that the copy
// holds every row, and only then drops it from the folder's database. Returns the
// path of the side file. Raises EDatabaseError and leaves the table in place when
// any step fails.
QString MoveTableAside(const FolderDb &db, const QString &table, const QString &subFolder);

enum class TTableHealth { Intact, Damaged };

// Verifies a table: the database's integrity check for it and a trial read of
// every row.
TTableHealth VerifyTable(const FolderDb &db, const QString &table);

// Rebuilds a table: a fresh table of the given layout receives every row of the old
// one that can be read (like-named columns), the old one is moved aside into
// subFolder under a unique name. Returns the number of rows copied.
int RebuildTable(const FolderDb &db, const QString &table, const std::vector<TFieldDecl> &fields,
                 const TIndexDecl &primary, const std::vector<TIndexDecl> &secondary,
                 const QString &subFolder);

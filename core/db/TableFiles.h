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
// every row. A missing table is damaged. Call it outside a transaction: SQLite
// refuses every later write of a transaction that met a damaged page.
TTableHealth VerifyTable(const FolderDb &db, const QString &table);

// Rebuilds a table: a fresh table of the given layout receives every row of the old
// one that can be read (like-named columns), the old one is moved aside into
// subFolder under a unique name ("<table>_<n>.db"). When the old table cannot be
// copied whole it stays in the database under that name instead, so that nothing is
// dropped. Returns the number of rows copied. Refused inside a transaction.
int RebuildTable(const FolderDb &db, const QString &table, const std::vector<TFieldDecl> &fields,
                 const TIndexDecl &primary, const std::vector<TIndexDecl> &secondary,
                 const QString &subFolder);

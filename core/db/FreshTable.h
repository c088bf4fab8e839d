#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "TableDecl.h"

class FolderDb;

// Putting a fresh table in the place of an existing one: the one way a table gets a
// layout that ALTER TABLE cannot give, and the way a damaged table is rebuilt.

// How the fresh table is made and filled.
struct TFreshTableRecipe {
    // Makes the fresh table under the work name given, with the indexes its filling
    // must respect (they are dropped once the rows are in).
    std::function<void(const QString &workName)> create;
    // Copies the rows of the old table (first name) into the fresh one (second name);
    // returns the number of rows copied.
    std::function<int(const QString &oldName, const QString &workName)> fill;
    // The statements of the fresh table's indexes and triggers, run once it bears its
    // final name.
    QStringList indexes;
    // The final name; empty: the table's own name.
    QString freshName;
    // Empty: the old table is dropped. Otherwise it stays, without its indexes and
    // triggers, under the first free name "<keepOldAs><n>" (n = 1, 2, ...).
    QString keepOldAs;
};

// What became of the tables.
struct TFreshTable {
    QString oldName; // the old table's name now; empty when it was dropped
    int copied = 0;  // the rows the fill copied
};

// In one transaction (a savepoint inside the caller's): the fresh table is made under
// a free work name "<table>_rebuild<n>" and filled; the old table is dropped or
// renamed; the fresh one takes the final name and gets its indexes and triggers; the
// autoincrement counter of the old table carries over (never goes back). Raises
// EDatabaseError with nothing changed when any step fails.
TFreshTable ReplaceWithFreshTable(const FolderDb &db, const QString &table, const TFreshTableRecipe &recipe);

// The rebuild of a table from rows read before: a fresh table of the given layout
// (TableDeclStatements) under the name `table` receives the rows, given for the
// columns sourceColumns and copied into like-named fields; rows that its keys or
// required fields refuse are left out. The old table stays, without its indexes,
// under the first free name "<oldNamePrefix><n>". Refused inside a transaction (the
// rows were read outside one); raises EDatabaseError with nothing changed when the
// fresh table cannot be made or filled.
TFreshTable SwapInFreshTable(const FolderDb &db, const QString &table, const std::vector<TFieldDecl> &fields,
                             const TIndexDecl &primary, const std::vector<TIndexDecl> &secondary,
                             const QStringList &sourceColumns, const std::vector<QVariantList> &rows,
                             const QString &oldNamePrefix);

#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QVariantList>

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

// --- Pieces of the table check and repair -----------------------------------------

// The problems that SQLite's check of one table and its indexes finds; empty when it
// finds none. The quick check skips comparing the indexes with the rows. Raises
// EDatabaseError when the check cannot run.
QStringList TableIntegrityProblems(const FolderDb &db, const QString &table, bool quick);

// Reads every row and column of a table; false when the read fails. Raises
// EDatabaseError when the database is busy or locked.
bool TrialReadTable(const FolderDb &db, const QString &table);

// Every row of the listed columns that can be read, by ascending rowid; damaged
// stretches are stepped over. Call it outside a transaction.
std::vector<QVariantList> ReadableRows(const FolderDb &db, const QString &table,
                                       const QStringList &columns);

// Copies the database file and its WAL file byte for byte to target and target +
// "-wal" (both must not exist). The copy is consistent: the journal is first
// checkpointed into the file, and the folder's write lock is held while the bytes
// are copied, so no other connection can change either file meanwhile. Refused
// inside a transaction; raises EDatabaseError.
void CopyDatabaseFiles(const FolderDb &db, const QString &target);

// Writes rows into a new SQLite file (which must not exist) as the table, with the
// column definitions the table has in the folder's database. Raises EDatabaseError
// and removes the file when the rows cannot all be written.
void WriteRowsToFile(const FolderDb &db, const QString &table, const QStringList &columns,
                     const std::vector<QVariantList> &rows, const QString &path);

// In one transaction: the table is renamed to a free name and its indexes dropped, a
// fresh table of the given layout is created under the name and receives the rows
// (given for the columns sourceColumns, copied by like name); rows that its keys or
// required fields refuse are left out. The autoincrement value carries over. Returns
// the new name of the old table and the number of rows copied; raises (with
// nothing changed) when the fresh table cannot be made or filled.
struct TFreshTable {
    QString oldName;
    int copied = 0;
};
TFreshTable SwapInFreshTable(const FolderDb &db, const QString &table, const std::vector<TFieldDecl> &fields,
                             const TIndexDecl &primary, const std::vector<TIndexDecl> &secondary,
                             const QStringList &sourceColumns, const std::vector<QVariantList> &rows,
                             const QString &oldNamePrefix);

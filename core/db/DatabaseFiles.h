#pragma once

#include <QString>
#include <QStringList>

class FolderDb;

// The files of a folder's database as a whole.

// Removes a SQLite file together with the journal files beside it; false when the
// file stays.
bool RemoveDatabaseFile(const QString &path);

// Copies the database file and its WAL file byte for byte to target and target +
// "-wal" (both must not exist). The copy is consistent: the journal is first
// checkpointed into the file, and the folder's write lock is held while the bytes
// are copied, so no other connection can change either file meanwhile. Refused
// inside a transaction; raises EDatabaseError.
void CopyDatabaseFiles(const FolderDb &db, const QString &target);

// Builds the folder's database afresh from the rows of its tables and puts the new
// file in the place of the old one, which is kept as keptAs (must not exist).
//
// A new file receives every table in its stored layout with every row, read from the
// table's own pages by rowid, so that no index of the old file is ever read; then its
// indexes, views and triggers are made from their statements and the autoincrement
// counters carry over. The tables named in leftOut (letter case aside) stay behind
// with their indexes and triggers: a damaged table whose readable rows are kept
// elsewhere. The new file must pass SQLite's integrity check. Only then is
// the folder's connection closed, the old file (with its journal moved into it) kept
// as keptAs, and the new file renamed over "dolm.db" in one step; the connection opens
// again for its next use.
//
// Call it outside a transaction, with no query of the folder's connection still
// open. Raises EDatabaseError, and leaves the folder's file as it was, when a table
// cannot be copied whole, when the new file fails the check, when another connection
// holds the database, or when the files cannot be moved.
void RebuildDatabaseFile(const FolderDb &db, const QString &keptAs, const QStringList &leftOut = {});

#pragma once

#include <QString>

class FolderDb;

// Copying a table, every row of it, into another database.

// Copies every row of a table from one schema of the connection into the like-named
// table of another ("main" or an attached schema's name), which has the columns of
// the table in the main database. The rows are read in rowid order from the table's
// own pages (never through an index) and keep their rowids. Raises EDatabaseError
// when a row cannot be read or written, or when the copy then holds another number
// of rows than the table; returns the number of rows.
qint64 CopyTableRows(const FolderDb &db, const QString &fromSchema, const QString &toSchema,
                     const QString &table);

// Copies a table with all its rows into the SQLite file
// "<data folder>/<subFolder>/<table>.db" (an earlier file of that name is replaced),
// in its layout: declared types, key, NOT NULL, defaults, no indexes. The table stays
// in the database. Returns the path of the file. Refused inside a transaction; raises
// EDatabaseError and leaves no file when the copy cannot be made whole.
QString CopyTableToSideFile(const FolderDb &db, const QString &table, const QString &subFolder);

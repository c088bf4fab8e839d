#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QVariantList>

class FolderDb;

// The rows of a table that can be read.
struct TReadableRows {
    std::vector<QVariantList> rows; // the values of the listed columns, by ascending rowid
    bool complete = false;          // no stretch of the table had to be stepped over
};

// Reads every row of the listed columns of a table that can be read, by ascending
// rowid from the table's own pages; a stretch that cannot be read is stepped over
// with growing strides. Call it outside a transaction: after SQLite met a damaged
// page, the transaction that read it refuses every later write. Raises
// EDatabaseError when the database is busy or locked. An empty list of columns reads
// nothing (and is not complete).
TReadableRows ReadableRows(const FolderDb &db, const QString &table, const QStringList &columns);

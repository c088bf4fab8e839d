#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "FolderDb.h"
#include "TableDecl.h"

// The reading side of the dataset layer (internal to core/db): what a dataset reads
// from a folder's database when it opens, and the row it holds in memory.

enum class TDataSetMode { None, Table, LiveQuery, ReadOnlyQuery };

// A row as the dataset holds it.
struct TDataSetRow {
    qint64 rowid = -1;   // -1 in a read-only query
    QVariantList values; // one per data field
};

// What opening reads: the layout and the rows.
struct TDataSetContents {
    TDataSetMode mode = TDataSetMode::None;
    QString baseTable; // the table written to; empty in a read-only query
    std::vector<TFieldDecl> decls;
    std::vector<TDataSetRow> rows;
};

// Reads datasets from a folder's database. A table is read with its hidden rowid,
// in the order of the index fields (else of the table's primary index, else of the
// rowid). A query is live when it reads "*" of one table ("select * from T [where
// ...] [order by ...]"): it is run with the hidden rowid in front of the columns.
// Any other query is read-only; its field kinds come from the columns' tables where
// SQLite names them, else from the declared types, else from the values read.
class DataSetReader
{
public:
    explicit DataSetReader(const FolderDb &db) : m_db(db) {}

    // The table when set, else the query. Raises EDatabaseError when there is no
    // database, no table or query, or no such table.
    TDataSetContents read(const QString &table, const QStringList &indexFields, const QString &sql,
                          const QVariantList &params) const;
    // The layout of a table or of a live query without reading rows; none when it
    // cannot be known before the query runs or the table cannot be read.
    std::optional<std::vector<TFieldDecl>> layout(const QString &table, const QString &sql) const;
    // The fields of a stored table, in column order.
    std::vector<TFieldDecl> tableFieldDecls(const QString &table) const;

    static bool isLiveQuery(const QString &sql);

private:
    TDataSetContents readTable(const QString &table, const QStringList &indexFields) const;
    TDataSetContents readQuery(const QString &sql, const QVariantList &params) const;
    void readRowsWithRowid(TDataSetContents &contents, const QString &statement,
                           const QVariantList &binds) const;
    void readQueryRows(TDataSetContents &contents, const QString &statement,
                       const QVariantList &binds) const;

    FolderDb m_db;
};

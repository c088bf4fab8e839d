#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "FolderDb.h"
#include "SchemaCache.h"
#include "TableDecl.h"

// The reading side of the dataset layer (internal to core/db): what a dataset reads
// from a folder's database when it opens, and the row it holds in memory.

enum class TDataSetMode { None, Table, LiveQuery, ReadOnlyQuery };

// What a dataset reads: a table, a live query of one table or a read-only query.
struct TDataSetSource {
    TDataSetMode mode = TDataSetMode::None;
    QString table;           // of a table or a live query
    QStringList indexFields; // the order of a table
    QString condition;       // of a live query, without "where"
    QString order;           // of a live query, without "order by"
    QString sql;             // a read-only query
    QVariantList params;     // bound in a live or read-only query
};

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
    // The fields of the base table as the connection knows them (decls is a copy).
    std::shared_ptr<const TTableFields> tableFields;
};

// Reads datasets from a folder's database. A table is read with its hidden rowid,
// in the order of the index fields (else of the table's primary index, else of the
// rowid). A live query reads every column of its table with the hidden rowid in
// front, "where" its condition, "order by" its order (else in the database's
// order). A read-only query is run as given; its field kinds come from the columns'
// tables where SQLite names them, else from the declared types, else from the
// values read.
class DataSetReader
{
public:
    explicit DataSetReader(const FolderDb &db) : m_db(db) {}

    // Raises EDatabaseError when there is no database, no table or query, or no such
    // table.
    TDataSetContents read(const TDataSetSource &source) const;
    // The layout of a table or of a live query without reading rows; none when it
    // cannot be known before the query runs or the table cannot be read.
    std::optional<std::vector<TFieldDecl>> layout(const TDataSetSource &source) const;
    // The fields of a stored table, in column order, as the connection knows them.
    std::shared_ptr<const TTableFields> tableFields(const QString &table) const;

private:
    TDataSetContents readTable(const QString &table, const QStringList &indexFields) const;
    TDataSetContents readLiveQuery(const TDataSetSource &source) const;
    TDataSetContents readQuery(const QString &sql, const QVariantList &params) const;
    // The stored spelling of a table; raises EDatabaseError when there is none.
    QString baseTableOf(const QString &table) const;
    void readRowsWithRowid(TDataSetContents &contents, const QString &statement,
                           const QVariantList &binds) const;
    void readQueryRows(TDataSetContents &contents, const QString &statement,
                       const QVariantList &binds) const;

    FolderDb m_db;
};

#pragma once

#include <vector>

#include <QString>
#include <QVariantList>

#include "DataSetReader.h"
#include "FolderDb.h"
#include "TableDecl.h"

// The writing side of the dataset layer (internal to core/db): writes one record of
// a dataset's base table by its hidden rowid, each write one statement and so all or
// nothing: in a transaction of its own, or part of the transaction (or savepoint)
// already running on the connection. The record written is taken back as SQLite
// stored it: the values written as FieldValueAsStored() gives them, and what SQLite
// gives itself (the rowid, autoincrement values) read back by the same statement.
// The statements stay prepared on the connection between posts. Failures raise
// EDatabaseError and leave the table as it was.
class DataSetWriter
{
public:
    // The table as stored and the data fields of the dataset, in column order.
    DataSetWriter(const FolderDb &db, const QString &table, std::vector<TFieldDecl> decls);

    // Inserts the record buffer; an autoincrement field left null is numbered by SQLite.
    TDataSetRow insert(const QVariantList &buffer) const;
    // Writes the fields of the record whose value differs from the snapshot taken
    // when editing began (only the fields edited can) and puts them in the record as
    // stored; with none changed, the record is read anew. The record changes only
    // when the write succeeded.
    void update(qint64 rowid, QVariantList &record, const QVariantList &snapshot,
                const std::vector<int> &edited) const;
    void remove(qint64 rowid) const;

private:
    QString quotedTable() const { return FolderDb::quoted(m_table); }
    TDataSetRow reread(qint64 rowid) const;

    FolderDb m_db;
    QString m_table;
    std::vector<TFieldDecl> m_decls;
    std::vector<QString> m_quotedNames; // the columns as written in SQL
    // The statement of the last update and the fields it writes.
    mutable std::vector<int> m_updatedFields;
    mutable QString m_updateStatement;
};

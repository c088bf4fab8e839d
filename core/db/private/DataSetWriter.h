#pragma once

#include <vector>

#include <QString>
#include <QVariantList>

#include "DataSetReader.h"
#include "FolderDb.h"
#include "TableDecl.h"

// The writing side of the dataset layer (internal to core/db): writes one record of
// a dataset's base table by its hidden rowid, each write in a transaction. A record
// written is read back, so that values given by SQLite (autoincrement) are seen.
// Failures raise EDatabaseError and leave the table as it was.
class DataSetWriter
{
public:
    // The table as stored and the data fields of the dataset, in column order.
    DataSetWriter(const FolderDb &db, const QString &table, std::vector<TFieldDecl> decls);

    // Inserts the record buffer; an autoincrement field left null is numbered by SQLite.
    TDataSetRow insert(const QVariantList &buffer) const;
    // Writes the fields whose value differs from the snapshot taken when editing began.
    TDataSetRow update(qint64 rowid, const QVariantList &buffer,
                       const QVariantList &snapshot) const;
    void remove(qint64 rowid) const;

private:
    QString quotedTable() const { return FolderDb::quoted(m_table); }
    void addColumn(int field, const QVariantList &buffer, QStringList &columns,
                   QVariantList &binds) const;
    TDataSetRow reread(qint64 rowid) const;

    FolderDb m_db;
    QString m_table;
    std::vector<TFieldDecl> m_decls;
};

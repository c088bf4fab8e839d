#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "FieldNameIndex.h"
#include "FolderDb.h"
#include "TableDecl.h"
#include "TableLayout.h"

// What a connection knows of its database's tables (internal to core/db): the stored
// spelling of a table's name, its column layout and the dataset fields made of it.
// Like the statements of CachedStatement it is kept per connection name, and goes
// when FolderDb::close() closes the connection, so nothing is shared between
// connections or outlives a reopening.
//
// Before each answer the cache asks SQLite for the schema version of the main
// database (a statement kept prepared) and forgets everything when it differs from
// the version its answers were read at: a table created, altered or dropped on this
// connection or on another connection to the same file is seen at the next look-up.
// A rollback can restore an earlier version number under a different schema, so a
// Transaction rolled back forgets too, and so does FolderDb::forgetSchema(), which
// the operations that change tables call. While a file is attached to the
// connection the cache answers nothing from memory (an unqualified name may then
// mean a table of the attached file, whose changes the main version does not count).
// The fields a dataset makes of a table's columns, the columns named for a SELECT and
// the index of the fields' names.
struct TTableFields {
    std::vector<TFieldDecl> decls;
    QString selectList; // the quoted column names, separated by commas
    FieldNameIndex names;
};

class SchemaCache
{
public:
    using FieldsMaker = TTableFields (*)(const TableLayout &columns);

    // The spelling under which the table was created (sqlite_master); empty when
    // there is none.
    static QString storedTableName(const FolderDb &db, const QString &table);
    // The columns of a table as SQLite's table_info gives them (the one place that
    // reads it); none for a missing table.
    static std::shared_ptr<const TableLayout> columnsOf(const FolderDb &db, const QString &table);
    // What make gives for the columns of a table (the one maker the callers use).
    static std::shared_ptr<const TTableFields> fieldsOf(const FolderDb &db, const QString &table,
                                                        FieldsMaker make);

    // Forgets what the connection knows of its tables.
    static void forget(const QString &connectionName);
    // A file was attached to the connection (+1) or detached from it (-1).
    static void attachmentChanged(const QString &connectionName, int change);
    // Forgets the connection altogether; FolderDb calls it before closing one.
    static void dropConnection(const QString &connectionName);
};

#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>
#include <QVariant>
#include <QStringList>

class FolderDb;

// The field types of the firm's tables.
enum class TFieldKind {
    Alpha,     // text of at most size characters: VARCHAR(size), empty text stored as NULL
    Integer,   // 32-bit integer: INTEGER
    Number,    // 64-bit floating point: REAL
    Logical,   // BOOLEAN, 0/1 with NULL kept apart
    Date,      // DATE, ISO text 'yyyy-mm-dd'
    Timestamp, // TIMESTAMP, ISO text 'yyyy-mm-dd hh:mm:ss'
    AutoInc,   // INTEGER PRIMARY KEY AUTOINCREMENT, never reused
    Blob       // BLOB
};

struct TFieldDecl {
    QString name;
    TFieldKind kind = TFieldKind::Integer;
    int size = 0; // characters of an Alpha field
    bool required = false;
};

// A migration routine of the upgrade; its context (the folder's database, the
// engine services, the table name of its record and its since-version) is declared
// with the upgrade. Reports a failure by raising an exception.
struct TRestContext;
using TRestRoutine = std::function<void(const TRestContext &context)>;

// A field or migration step registered after a table's first version.
struct TRegistration {
    int version = 0;
    bool isProc = false;
    TFieldDecl field;    // a field step
    QString stepName;    // a migration step
    QString tableName;   // the table name the migration is recorded under
    TRestRoutine routine;
};

struct TIndexDecl {
    QString name;        // the secondary index's name; empty for the primary index
    QStringList fields;
    bool caseInsensitive = false;
};

// A table of the catalogue: the declaration from which the table is created,
// upgraded and checked.
struct TTableDecl {
    QString name;        // "dolmVedom"
    QString creator;     // "CreateVedomTable"
    std::vector<TFieldDecl> firstFields;
    std::vector<TRegistration> registrations;
    TIndexDecl primary;
    std::vector<TIndexDecl> secondary;
    // False for a table whose creator records nothing when the table exists.
    bool registersWhenExists = true;
    // What runs after the table was created (seed rows, the version row), in order,
    // inside the creation's transaction.
    std::vector<std::function<void(const QString &folder)>> followUp;

    // The current layout: the first-version fields followed by every registered field.
    std::vector<TFieldDecl> currentFields() const;
    const TFieldDecl *findField(const QString &fieldName) const; // case-insensitive
};

// The SQL type word of a field as this system declares it (VARCHAR(n), INTEGER, REAL,
// BOOLEAN, DATE, TIMESTAMP, BLOB; an AutoInc field's whole clause).
QString SqlTypeOf(const TFieldDecl &field);

// A date as a date column stores it (ISO text), for use as a bound value.
QVariant DateToSqlValue(const QDate &date);
// The field kind and size that a declared SQLite column type stands for (the inverse
// of SqlTypeOf; also understands the upgrade's words "VarChar(n)", "Numeric" and the like).
TFieldDecl FieldDeclFromSqlType(const QString &name, const QString &declaredType, bool notNull,
                                bool primaryKey);

// The statements that make the table <tableName> with the fields, its primary index
// (a UNIQUE index "<table>_PK"; NULL in a key field counts as one value) and the
// secondary indexes: CREATE TABLE first, then one CREATE INDEX per index. Raises
// EDatabaseError for an index on an unknown field.
QStringList TableDeclStatements(const QString &tableName, const std::vector<TFieldDecl> &fields,
                                const TIndexDecl &primary, const std::vector<TIndexDecl> &secondary);

// Creates the table <tableName> with its indexes (TableDeclStatements), all or nothing.
// Raises EDatabaseError. Runs inside the caller's transaction when there is one.
void CreateTableFromDecl(const FolderDb &db, const QString &tableName,
                         const std::vector<TFieldDecl> &fields, const TIndexDecl &primary,
                         const std::vector<TIndexDecl> &secondary);

// Drops the table, with its indexes, when it exists.
void DropTable(const FolderDb &db, const QString &table);

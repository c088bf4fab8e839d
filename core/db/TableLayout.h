#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

class FolderDb;

// A column as the table declares it.
struct TColumnLayout {
    QString name;
    QString type;          // the declared type, as written
    bool notNull = false;
    QVariant defaultValue; // the default's SQL text; null when there is none
    int pkOrder = 0;       // place in the primary key, 0 when not part of it
};

// The layout of a stored table: its columns as SQLite's table_info gives them (kept
// by the connection until its schema changes, see FolderDb::forgetSchema()) and
// whether its key is AUTOINCREMENT. What the layout
// writes back (column definitions, CREATE TABLE) carries the declared types, the
// key, NOT NULL and the defaults; no indexes, no CHECK or other constraints.
class TableLayout
{
public:
    // The columns only (autoIncrement stays false); empty for a missing table.
    static TableLayout columnsOf(const FolderDb &db, const QString &table);
    // The columns and the AUTOINCREMENT of the key.
    static TableLayout read(const FolderDb &db, const QString &table);

    // The statements of the objects of a type ("index", "trigger") that belong to the
    // table, in the order they were made; indexes SQLite makes itself are left out.
    static QStringList statementsOf(const FolderDb &db, const QString &type, const QString &table);
    // The names of those objects.
    static QStringList namesOf(const FolderDb &db, const QString &type, const QString &table);

    QStringList columnNames() const;
    // The place of the column, its name compared without regard to letter case; -1.
    int indexOf(const QString &name) const;
    // The single INTEGER column that is the table's rowid, or -1.
    int rowidColumn() const;
    // The definition of one column inside CREATE TABLE.
    QString columnDefinition(int column) const;
    // CREATE TABLE for the layout under a name given as SQL (quoted, and qualified by
    // its schema where needed).
    QString createStatement(const QString &sqlName) const;

    std::vector<TColumnLayout> columns;
    bool autoIncrement = false;
};

// Adds a column to a table (ALTER TABLE ... ADD COLUMN <column> <clause>). Raises
// EDuplicateColumn when the table has a column of that name already, EDatabaseError
// for any other failure.
void AddColumn(const FolderDb &db, const QString &table, const QString &column, const QString &clause);

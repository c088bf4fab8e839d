/*
 * Turns what SQLite stores about a table into a layout that can be searched and written back as
 * CREATE TABLE. The columns come from the schema cache, while read() also looks into the stored
 * SQL text, because table_info does not report AUTOINCREMENT. createStatement() joins the pieces
 * from columnDefinition(), and both ask rowidColumn() where the key belongs, so that it is
 * declared only once. AddColumn() changes the table itself and must then drop the cached schema.
 */
#include "TableLayout.h"

#include <algorithm>
#include <utility>

#include <QSqlQuery>

#include "EDatabaseError.h"
#include "EDuplicateColumn.h"
#include "FolderDb.h"
#include "SchemaCache.h"

TableLayout TableLayout::columnsOf(const FolderDb &db, const QString &table)
{
    // The result is a copy, so read() can set autoIncrement on it without changing the cached
    // layout.
    return *SchemaCache::columnsOf(db, table);
}

TableLayout TableLayout::read(const FolderDb &db, const QString &table)
{
    TableLayout layout = columnsOf(db, table);
    const QString sql = db.scalar(QStringLiteral("select sql from sqlite_master where type='table' "
                                                 "and name=? collate nocase"),
                                  {table})
                            .toString();
    layout.autoIncrement = sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    return layout;
}

namespace {

// One column ("sql" or "name") of the schema objects of a type that belong to the
// table, in the order they were made; objects SQLite makes itself are left out.
QStringList schemaColumnOf(const FolderDb &db, const QString &column, const QString &type,
                           const QString &table)
{
    QStringList values;
    // The column name is put into the text because SQL cannot bind an identifier; the type and the
    // table are bound as values.
    QSqlQuery q = db.exec(QStringLiteral("select %1 from sqlite_master where type=? and tbl_name=? "
                                         "collate nocase and sql is not null order by rowid")
                              .arg(column),
                          {type, table});
    while (q.next())
        values << q.value(0).toString();
    return values;
}

} // namespace

QStringList TableLayout::statementsOf(const FolderDb &db, const QString &type, const QString &table)
{
    return schemaColumnOf(db, QStringLiteral("sql"), type, table);
}

QStringList TableLayout::namesOf(const FolderDb &db, const QString &type, const QString &table)
{
    return schemaColumnOf(db, QStringLiteral("name"), type, table);
}

QStringList TableLayout::columnNames() const
{
    QStringList names;
    for (const TColumnLayout &column : columns)
        names << column.name;
    return names;
}

int TableLayout::indexOf(const QString &name) const
{
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TableLayout::rowidColumn() const
{
    // The size of the key is known only after the last column, so the answer waits for the end. A
    // lone "id INTEGER" key gives its index. A key of two INTEGER columns sets found but counts 2,
    // which gives -1. A lone key declared INT also gives -1, since SQLite takes only the exact
    // type INTEGER as the rowid.
    int found = -1;
    int keyColumns = 0;
    for (int i = 0; i < int(columns.size()); ++i) {
        const TColumnLayout &column = columns[size_t(i)];
        if (column.pkOrder > 0) {
            ++keyColumns;
            if (column.type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                found = i;
        }
    }
    return keyColumns == 1 ? found : -1;
}

QString TableLayout::columnDefinition(int at) const
{
    const TColumnLayout &column = columns[size_t(at)];
    QString definition = FolderDb::quoted(column.name);
    if (!column.type.isEmpty())
        definition += QLatin1Char(' ') + column.type;
    // SQLite accepts AUTOINCREMENT only in a column's own PRIMARY KEY clause, so this key is
    // written here and other keys at the end of the statement.
    if (at == rowidColumn()) {
        definition += QLatin1String(" PRIMARY KEY");
        if (autoIncrement)
            definition += QLatin1String(" AUTOINCREMENT");
    }
    if (column.notNull)
        definition += QLatin1String(" NOT NULL");
    if (!column.defaultValue.isNull())
        definition += QLatin1String(" DEFAULT ") + column.defaultValue.toString();
    return definition;
}

QString TableLayout::createStatement(const QString &sqlName) const
{
    QStringList definitions;
    std::vector<std::pair<int, QString>> keyOrder;
    const int rowid = rowidColumn();
    for (int i = 0; i < int(columns.size()); ++i) {
        definitions << columnDefinition(i);
        if (i != rowid && columns[size_t(i)].pkOrder > 0)
            keyOrder.emplace_back(columns[size_t(i)].pkOrder, FolderDb::quoted(columns[size_t(i)].name));
    }
    if (rowid < 0 && !keyOrder.empty()) {
        // The pairs sort by place in the key, not by place in the table: column a with pkOrder 2
        // and column b with pkOrder 1 give PRIMARY KEY (b, a).
        std::sort(keyOrder.begin(), keyOrder.end());
        QStringList keyColumns;
        for (const auto &key : keyOrder)
            keyColumns << key.second;
        definitions << QStringLiteral("PRIMARY KEY (%1)").arg(keyColumns.join(QLatin1String(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(sqlName, definitions.join(QLatin1String(", ")));
}

void AddColumn(const FolderDb &db, const QString &table, const QString &column, const QString &clause)
{
    try {
        db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                    .arg(FolderDb::quoted(table), FolderDb::quoted(column), clause));
        // Without this the next columnsOf() could still answer from the columns cached before the
        // change.
        db.forgetSchema();
    } catch (const EDatabaseError &error) {
        // The failure counts as a duplicate only when the column is really found. Busy and locked
        // errors are ruled out first, so that a caller can still tell them apart even when the
        // column exists.
        if (!error.isBusyOrLocked() && TableLayout::columnsOf(db, table).indexOf(column) >= 0)
            throw EDuplicateColumn(error);
        throw;
    }
}

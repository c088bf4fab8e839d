// Changes to the layout of an existing table: adding a missing column and changing
// the declared type of columns. What ALTER TABLE cannot do is done by rebuilding the
// table in one transaction: a new table receives the rows, the old one is dropped,
// the new one takes its name and the indexes are made again.

#include "RestructureTables.h"

#include <algorithm>
#include <vector>

#include <QSqlQuery>
#include <QVariant>

#include "EDatabaseError.h"
#include "FolderDb.h"
#include "TableCatalogue.h"
#include "Transaction.h"

namespace {

// A column as the table declares it.
struct ColumnDef {
    QString name;
    QString type;
    bool notNull = false;
    QVariant defaultValue; // the default's SQL text; null when there is none
    int pkOrder = 0;       // place in the primary key, 0 when not part of it
};

struct TableLayout {
    std::vector<ColumnDef> columns;
    bool autoIncrement = false; // the table's INTEGER PRIMARY KEY is AUTOINCREMENT
};

int indexOfColumn(const std::vector<ColumnDef> &columns, const QString &name)
{
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The stored name of an existing table; raises the engine's own complaint when it
// does not exist.
QString existingTable(const FolderDb &db, const QString &table)
{
    const QString stored = db.storedTableName(table);
    if (stored.isEmpty())
        throw EDatabaseError(QStringLiteral("no such table: %1").arg(table));
    return stored;
}

TableLayout layoutOf(const FolderDb &db, const QString &table)
{
    TableLayout layout;
    {
        QSqlQuery q = db.exec(QStringLiteral("select name, type, \"notnull\", dflt_value, pk "
                                             "from pragma_table_info(?)"),
                              {table});
        while (q.next()) {
            ColumnDef column;
            column.name = q.value(0).toString();
            column.type = q.value(1).toString();
            column.notNull = q.value(2).toInt() != 0;
            column.defaultValue = q.value(3);
            column.pkOrder = q.value(4).toInt();
            layout.columns.push_back(column);
        }
    }
    const QString sql = db.scalar(QStringLiteral("select sql from sqlite_master where type='table' "
                                                 "and name=?"),
                                  {table})
                            .toString();
    layout.autoIncrement = sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    return layout;
}

// The single INTEGER column that is the table's rowid, or -1.
int rowidColumn(const TableLayout &layout)
{
    int found = -1;
    int keyColumns = 0;
    for (int i = 0; i < int(layout.columns.size()); ++i) {
        const ColumnDef &column = layout.columns[size_t(i)];
        if (column.pkOrder > 0) {
            ++keyColumns;
            if (column.type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                found = i;
        }
    }
    return keyColumns == 1 ? found : -1;
}

QString createStatement(const QString &table, const TableLayout &layout)
{
    const int rowid = rowidColumn(layout);
    QStringList definitions;
    QStringList keyColumns;
    std::vector<std::pair<int, QString>> keyOrder;
    for (int i = 0; i < int(layout.columns.size()); ++i) {
        const ColumnDef &column = layout.columns[size_t(i)];
        QString definition = FolderDb::quoted(column.name);
        if (!column.type.isEmpty())
            definition += QLatin1Char(' ') + column.type;
        if (i == rowid) {
            definition += QLatin1String(" PRIMARY KEY");
            if (layout.autoIncrement)
                definition += QLatin1String(" AUTOINCREMENT");
        } else if (column.pkOrder > 0) {
            keyOrder.emplace_back(column.pkOrder, FolderDb::quoted(column.name));
        }
        if (column.notNull)
            definition += QLatin1String(" NOT NULL");
        if (!column.defaultValue.isNull())
            definition += QLatin1String(" DEFAULT ") + column.defaultValue.toString();
        definitions << definition;
    }
    if (rowid < 0 && !keyOrder.empty()) {
        std::sort(keyOrder.begin(), keyOrder.end());
        for (const auto &key : keyOrder)
            keyColumns << key.second;
        definitions << QStringLiteral("PRIMARY KEY (%1)").arg(keyColumns.join(QLatin1String(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(FolderDb::quoted(table), definitions.join(QLatin1String(", ")));
}

QStringList statementsOf(const FolderDb &db, const QString &type, const QString &table)
{
    QStringList statements;
    QSqlQuery q = db.exec(QStringLiteral("select sql from sqlite_master where type=? and tbl_name=? "
                                         "and sql is not null order by rowid"),
                          {type, table});
    while (q.next())
        statements << q.value(0).toString();
    return statements;
}

// A table name that is free in the database.
QString freeTableName(const FolderDb &db, const QString &base)
{
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1_rebuild%2").arg(base).arg(n);
        if (!db.tableExists(name))
            return name;
    }
}

QString quotedList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << FolderDb::quoted(name);
    return quoted.join(QLatin1String(", "));
}

// Rebuilds the existing table `table` in the layout `target`: the columns named in
// copied receive the values of the like-named old columns, row by row in rowid order
// (the rowid itself is kept when keepRowid). The indexes and triggers of the table
// are made again from their stored statements, and the autoincrement counter of the
// table never goes back. One transaction (a savepoint inside the caller's).
void rebuildTable(const FolderDb &db, const QString &table, const TableLayout &target,
                  const QStringList &copied, bool keepRowid)
{
    RunInTransaction(db, [&] {
        const QStringList indexes = statementsOf(db, QStringLiteral("index"), table);
        const QStringList triggers = statementsOf(db, QStringLiteral("trigger"), table);
        const QVariant sequence =
            db.scalar(QStringLiteral("select seq from sqlite_sequence where name=?"), {table});

        const QString work = freeTableName(db, table);
        db.exec(createStatement(work, target));

        QStringList columns = copied;
        if (keepRowid)
            columns.prepend(QStringLiteral("rowid"));
        const QString list = quotedList(columns);
        db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                    .arg(FolderDb::quoted(work), list, FolderDb::quoted(table)));

        db.exec(QStringLiteral("DROP TABLE ") + FolderDb::quoted(table));
        db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                    .arg(FolderDb::quoted(work), FolderDb::quoted(table)));
        // The old indexes went with the old table, so their names are free again.
        for (const QString &sql : indexes)
            db.exec(sql);
        for (const QString &sql : triggers)
            db.exec(sql);

        if (sequence.isValid() && !sequence.isNull()) {
            db.exec(QStringLiteral("update sqlite_sequence set seq=max(seq, ?) where name=?"),
                    {sequence, table});
            db.exec(QStringLiteral("insert into sqlite_sequence (name, seq) select ?, ? where not "
                                   "exists (select 1 from sqlite_sequence where name=?)"),
                    {table, sequence, table});
        }
    });
}

QStringList columnNamesOf(const TableLayout &layout)
{
    QStringList names;
    for (const ColumnDef &column : layout.columns)
        names << column.name;
    return names;
}

// Where a column missing from the table goes: right after the nearest column that
// precedes it in the catalogue's layout of the table and that the table has; first
// when none of those is there; last for a table outside the catalogue.
int placeOfNewColumn(const QString &table, const std::vector<ColumnDef> &columns,
                     const QString &fieldName)
{
    const TTableDecl *decl = FindTableDecl(table);
    if (!decl)
        return int(columns.size());
    const std::vector<TFieldDecl> declared = decl->currentFields();
    int at = -1;
    for (int i = 0; i < int(declared.size()); ++i)
        if (declared[size_t(i)].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            at = i;
    if (at < 0)
        return int(columns.size());
    for (int i = at - 1; i >= 0; --i) {
        const int present = indexOfColumn(columns, declared[size_t(i)].name);
        if (present >= 0)
            return present + 1;
    }
    return 0;
}

// ALTER TABLE cannot add an autoincrement column: the table is rebuilt with it at
// its declared place, the rows numbered in rowid order.
void addAutoIncColumn(const FolderDb &db, const QString &tableName, const QString &fieldName)
{
    const QString table = existingTable(db, tableName);
    const TableLayout old = layoutOf(db, table);
    // The column would be the table's key; a table keyed otherwise keeps its layout.
    for (const ColumnDef &column : old.columns)
        if (column.pkOrder > 0)
            throw EDatabaseError(QStringLiteral("table %1 has a primary key already").arg(table));
    TableLayout target = old;
    ColumnDef id;
    id.name = fieldName;
    id.type = QStringLiteral("INTEGER");
    id.pkOrder = 1;
    target.autoIncrement = true;
    target.columns.insert(target.columns.begin() + placeOfNewColumn(table, old.columns, fieldName),
                          id);
    rebuildTable(db, table, target, columnNamesOf(old), false);
}

// The value that existing rows read in a required column added later: blank.
QString blankDefault(TFieldKind kind)
{
    switch (kind) {
    case TFieldKind::Integer:
    case TFieldKind::Number:
    case TFieldKind::Logical:
        return QStringLiteral("0");
    default:
        return QStringLiteral("''");
    }
}

} // namespace

void AddMissingField(const QString &folder, const QString &tableName, const QString &fieldName,
                     bool required, int size, TFieldKind fieldType)
{
    const FolderDb db(folder);
    const QStringList columns = db.columnNames(tableName);
    for (const QString &column : columns)
        if (column.compare(fieldName, Qt::CaseInsensitive) == 0)
            return;

    if (fieldType == TFieldKind::AutoInc) {
        try {
            addAutoIncColumn(db, tableName, fieldName);
        } catch (const EDatabaseError &error) {
            // A table that cannot take the column keeps its layout; that is no failure
            // of the upgrade. A locked database still stops it.
            if (error.isBusyOrLocked())
                throw;
        }
        return;
    }

    TFieldDecl field;
    field.name = fieldName;
    field.kind = fieldType;
    field.size = size;
    field.required = required;
    QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                      .arg(FolderDb::quoted(tableName), FolderDb::quoted(fieldName), SqlTypeOf(field));
    // SQLite adds a NOT NULL column only with a default: the rows already there read
    // blank, and every later post still has to give a value.
    if (required)
        sql += QLatin1String(" NOT NULL DEFAULT ") + blankDefault(fieldType);
    db.exec(sql);
}

void ChangeFieldsType(const QString &folder, const QString &tableName, const QStringList &fields,
                      const QString &typeText)
{
    const FolderDb db(folder);
    const QString table = existingTable(db, tableName);
    const TableLayout old = layoutOf(db, table);
    TableLayout target = old;
    for (const QString &field : fields) {
        const int at = indexOfColumn(target.columns, field);
        if (at < 0)
            throw EDatabaseError(QStringLiteral("no such column: %1 in %2").arg(field, table));
        target.columns[size_t(at)].type = typeText;
    }
    // A table whose rowid is a column of its own keeps it through that column.
    rebuildTable(db, table, target, columnNamesOf(old), rowidColumn(old) < 0);
}

// Changes to the layout of an existing table: adding a missing column and changing
// the declared type of columns. What ALTER TABLE cannot do is done by rebuilding the
// table in one transaction: a new table receives the rows, the old one is dropped,
// the new one takes its name and the indexes are made again.

#include "RestructureTables.h"

#include <vector>

#include "EDatabaseError.h"
#include "FolderDb.h"
#include "FreshTable.h"
#include "TableCatalogue.h"
#include "TableLayout.h"
#include "UnlessBusy.h"

namespace {

// The stored name of an existing table; raises the engine's own complaint when it
// does not exist.
QString existingTable(const FolderDb &db, const QString &table)
{
    const QString stored = db.storedTableName(table);
    if (stored.isEmpty())
        throw EDatabaseError(QStringLiteral("no such table: %1").arg(table));
    return stored;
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
    QStringList columns = copied;
    if (keepRowid)
        columns.prepend(QStringLiteral("rowid"));
    const QString list = quotedList(columns);

    TFreshTableRecipe recipe;
    recipe.create = [&](const QString &work) { db.exec(target.createStatement(FolderDb::quoted(work))); };
    recipe.fill = [&](const QString &old, const QString &work) {
        db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                    .arg(FolderDb::quoted(work), list, FolderDb::quoted(old)));
        return 0;
    };
    // The old indexes and triggers go with the old table, so their names are free
    // again for the fresh one.
    recipe.indexes = TableLayout::statementsOf(db, QStringLiteral("index"), table)
                     + TableLayout::statementsOf(db, QStringLiteral("trigger"), table);
    ReplaceWithFreshTable(db, table, recipe);
}

// Where a column missing from the table goes: right after the nearest column that
// precedes it in the catalogue's layout of the table and that the table has; first
// when none of those is there; last for a table outside the catalogue.
int placeOfNewColumn(const QString &table, const TableLayout &layout, const QString &fieldName)
{
    const TTableDecl *decl = FindTableDecl(table);
    if (!decl)
        return int(layout.columns.size());
    const std::vector<TFieldDecl> declared = decl->currentFields();
    int at = -1;
    for (int i = 0; i < int(declared.size()); ++i)
        if (declared[size_t(i)].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            at = i;
    if (at < 0)
        return int(layout.columns.size());
    for (int i = at - 1; i >= 0; --i) {
        const int present = layout.indexOf(declared[size_t(i)].name);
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
    const TableLayout old = TableLayout::read(db, table);
    // The column would be the table's key; a table keyed otherwise keeps its layout.
    for (const TColumnLayout &column : old.columns)
        if (column.pkOrder > 0)
            throw EDatabaseError(QStringLiteral("table %1 has a primary key already").arg(table));
    TableLayout target = old;
    TColumnLayout id;
    id.name = fieldName;
    id.type = QStringLiteral("INTEGER");
    id.pkOrder = 1;
    target.autoIncrement = true;
    target.columns.insert(target.columns.begin() + placeOfNewColumn(table, old, fieldName), id);
    rebuildTable(db, table, target, old.columnNames(), false);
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
        // A table that cannot take the column keeps its layout; that is no failure of
        // the upgrade. A locked database still stops it.
        SucceedsUnlessBusy([&] { addAutoIncColumn(db, tableName, fieldName); });
        return;
    }

    TFieldDecl field;
    field.name = fieldName;
    field.kind = fieldType;
    field.size = size;
    field.required = required;
    QString clause = SqlTypeOf(field);
    // SQLite adds a NOT NULL column only with a default: the rows already there read
    // blank, and every later post still has to give a value.
    if (required)
        clause += QLatin1String(" NOT NULL DEFAULT ") + blankDefault(fieldType);
    AddColumn(db, tableName, fieldName, clause);
}

void ChangeFieldsType(const QString &folder, const QString &tableName, const QStringList &fields,
                      const QString &typeText)
{
    const FolderDb db(folder);
    const QString table = existingTable(db, tableName);
    const TableLayout old = TableLayout::read(db, table);
    TableLayout target = old;
    for (const QString &field : fields) {
        const int at = target.indexOf(field);
        if (at < 0)
            throw EDatabaseError(QStringLiteral("no such column: %1 in %2").arg(field, table));
        target.columns[size_t(at)].type = typeText;
    }
    // A table whose rowid is a column of its own keeps it through that column.
    rebuildTable(db, table, target, old.columnNames(), old.rowidColumn() < 0);
}

/*
 * Builds a table under a work name, fills it and moves it to its final name in one transaction.
 * ReplaceWithFreshTable makes the exchange and leaves the making and filling to the recipe's
 * callbacks; SwapInFreshTable supplies such a recipe from declarations and rows already in memory.
 * The order of steps matters: the old table must give up its name, and the names of its indexes
 * and triggers, before the fresh one can take them.
 */
#include "FreshTable.h"

#include <QSqlError>
#include <QSqlQuery>

#include "AutoIncrement.h"
#include "EDatabaseError.h"
#include "FolderDb.h"
#include "TableLayout.h"
#include "TableOperationGuards.h"
#include "Transaction.h"
#include "UnlessBusy.h"

namespace {

// A table name "<base><n>" that is free in the database.
QString freeTableName(const FolderDb &db, const QString &base)
{
    // Counts up from 1 until a name is free: when "Staff_rebuild1" exists, the answer is
    // "Staff_rebuild2".
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!db.tableExists(name))
            return name;
    }
}

// Drops the indexes or the triggers of a table; a type other than "index" is treated as a trigger.
void dropAll(const FolderDb &db, const QString &type, const QString &table)
{
    const QString drop = type == QLatin1String("index") ? QStringLiteral("DROP INDEX ")
                                                        : QStringLiteral("DROP TRIGGER ");
    for (const QString &name : TableLayout::namesOf(db, type, table))
        db.exec(drop + FolderDb::quoted(name));
}

// Inserts the rows into the listed columns; a row that the table refuses (a required
// value missing, a repeated key) is left out. Returns the rows inserted.
int insertRows(const FolderDb &db, const QString &table, const QStringList &columns,
               const std::vector<QVariantList> &rows)
{
    if (rows.empty() || columns.isEmpty())
        return 0;
    QStringList quoted, marks;
    for (const QString &column : columns) {
        quoted << FolderDb::quoted(column);
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(FolderDb::quoted(table), quoted.join(QLatin1String(", ")),
                                    marks.join(QLatin1String(", ")));
    QSqlQuery q(db.database());
    // One prepared statement serves all the rows, so the values of a row must stand in the order
    // of the columns.
    if (!q.prepare(insert))
        throw EDatabaseError(q.lastError(), insert);
    int inserted = 0;
    for (const QVariantList &values : rows) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        // A refused row is just not counted, but its error goes to RaiseWhenBusy first, so that a
        // busy database does not pass for a row the table refused.
        if (q.exec())
            ++inserted;
        else
            RaiseWhenBusy(EDatabaseError(q.lastError(), insert));
    }
    return inserted;
}

} // namespace

TFreshTable ReplaceWithFreshTable(const FolderDb &db, const QString &table, const TFreshTableRecipe &recipe)
{
    const QString freshName = recipe.freshName.isEmpty() ? table : recipe.freshName;
    TFreshTable result;
    RunInTransaction(db, [&] {
        // Read before anything else, since SQLite forgets a table's counter when the table is
        // dropped.
        const QVariant counter = AutoIncrementCounter(db, table);
        const QString work = freeTableName(db, table + QStringLiteral("_rebuild"));
        recipe.create(work);
        result.copied = recipe.fill(table, work);

        if (recipe.keepOldAs.isEmpty()) {
            db.exec(QStringLiteral("DROP TABLE ") + FolderDb::quoted(table));
        } else {
            // With keepOldAs "Staff_old" and a table "Staff_old1" already there, the old table
            // becomes "Staff_old2".
            result.oldName = freeTableName(db, recipe.keepOldAs);
            db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                        .arg(FolderDb::quoted(table), FolderDb::quoted(result.oldName)));
            // The old indexes and triggers keep their names; the fresh table needs them.
            dropAll(db, QStringLiteral("index"), result.oldName);
            dropAll(db, QStringLiteral("trigger"), result.oldName);
        }
        // The name is free only now, when the fresh table takes over the old one's. Its indexes
        // follow the rename, which is why they are then looked up under freshName.
        db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(FolderDb::quoted(work), FolderDb::quoted(freshName)));
        // The indexes made for the filling bear the work name.
        dropAll(db, QStringLiteral("index"), freshName);
        // These statements name the final table, so they can run only after the rename.
        for (const QString &sql : recipe.indexes)
            db.exec(sql);
        KeepAutoIncrementCounter(db, freshName, counter);
    });
    db.forgetSchema();
    return result;
}

TFreshTable SwapInFreshTable(const FolderDb &db, const QString &table, const std::vector<TFieldDecl> &fields,
                             const TIndexDecl &primary, const std::vector<TIndexDecl> &secondary,
                             const QStringList &sourceColumns, const std::vector<QVariantList> &rows,
                             const QString &oldNamePrefix)
{
    RefuseInsideTransaction(db, QStringLiteral("възстанови"), table);
    const QString stored = ExistingTable(db, table);

    // The values of like-named columns, in the fresh table's spelling.
    QStringList targetColumns;
    // positions[k] is the place in a source row of the value for targetColumns[k]. Fields A, B, C
    // with source columns c, a give targets A, C and positions 1, 0, so the row (7, 3) is inserted
    // as (3, 7) and B is left to the table's default.
    std::vector<int> positions;
    for (const TFieldDecl &field : fields)
        for (int i = 0; i < sourceColumns.size(); ++i)
            if (sourceColumns.at(i).compare(field.name, Qt::CaseInsensitive) == 0) {
                targetColumns << field.name;
                positions.push_back(i);
            }
    std::vector<QVariantList> values;
    // Without a like-named column there is nothing to insert, and the fresh table stays empty.
    if (!targetColumns.isEmpty()) {
        values.reserve(rows.size());
        for (const QVariantList &row : rows) {
            QVariantList picked;
            // value(i) gives an invalid QVariant when the row is too short, so the missing value
            // is bound as null.
            for (const int i : positions)
                picked << row.value(i);
            values.push_back(std::move(picked));
        }
    }

    TFreshTableRecipe recipe;
    // The callbacks hold references to locals and parameters, which is sound because
    // ReplaceWithFreshTable runs them before it returns. The keys exist during the filling, so
    // repeated rows are refused there.
    recipe.create = [&](const QString &work) { CreateTableFromDecl(db, work, fields, primary, secondary); };
    recipe.fill = [&](const QString &, const QString &work) { return insertRows(db, work, targetColumns, values); };
    // mid(1) leaves out the first statement, as the create callback has already made the table.
    recipe.indexes = TableDeclStatements(table, fields, primary, secondary).mid(1);
    // The fresh table takes the caller's spelling of the name, while the old one is addressed by
    // the name ExistingTable returned.
    recipe.freshName = table;
    recipe.keepOldAs = oldNamePrefix;
    return ReplaceWithFreshTable(db, stored, recipe);
}

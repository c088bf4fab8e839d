/*
 * Inspects the declared type of one column to recognise an old table, then drops and recreates it.
 */
#include "RebuildDiskTable.h"

#include "FolderDb.h"
#include "TableCreators.h"
#include "TableDecl.h"
#include "TableLayout.h"

bool RebuildDiskTable(const QString &folder)
{
    const FolderDb db(folder);
    const QString table = QStringLiteral("dolmDisk");
    const TableLayout layout = TableLayout::columnsOf(db, table);
    const int column = layout.indexOf(QStringLiteral("F80"));
    // A missing column ends the check here, before the negative index could be used below.
    if (column < 0)
        return false;
    const TColumnLayout &f80 = layout.columns[column];
    if (FieldDeclFromSqlType(f80.name, f80.type, f80.notNull, f80.pkOrder > 0).kind != TFieldKind::Alpha)
        return false;
    DropTable(db, table);
    CreateDiskTable(folder);
    return true;
}

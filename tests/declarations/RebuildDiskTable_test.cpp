/*
 * Calls RebuildDiskTable on a folder whose dolmDisk table is either current or of an older shape.
 * The result tells which: false leaves the rows alone, true means the table was made again and is
 * empty. Both tests store the same record first, so the row count shows whether it was kept.
 */
#include "RebuildDiskTable.h"

#include <gtest/gtest.h>

#include "FirmFolderFixture.h"
#include "InsertRecord.h"
#include "TableDecl.h"
#include "TableLayout.h"

namespace {

using RebuildDiskTableTest = FirmFolderFixture;

// Fills the NOT NULL columns of the hand-made table below, so the same record goes into either
// shape.
const QVariantMap kRecord{{QStringLiteral("Vid"), 1}, {QStringLiteral("F1"), 5},
                          {QStringLiteral("F2"), 2009}, {QStringLiteral("F3"), QStringLiteral("1")},
                          {QStringLiteral("F4"), QStringLiteral("2")}, {QStringLiteral("F12"), 1},
                          {QStringLiteral("F80"), QStringLiteral("1")}};

TEST_F(RebuildDiskTableTest, ACurrentTableKeepsItsRecords)
{
    InsertRecord(db(), QStringLiteral("dolmDisk"), kRecord);
    EXPECT_FALSE(RebuildDiskTable(folder()));
    EXPECT_EQ(rowCount(QStringLiteral("dolmDisk")), 1);
}

TEST_F(RebuildDiskTableTest, ATableWithATextF80IsMadeAnewWithoutRecords)
{
    DropTable(db(), QStringLiteral("dolmDisk"));
    db().exec(QStringLiteral("create table dolmDisk (Vid INTEGER, F1 INTEGER NOT NULL, F2 INTEGER "
                             "NOT NULL, F3 VARCHAR(13) NOT NULL, F4 VARCHAR(10) NOT NULL, F12 "
                             "INTEGER NOT NULL, F80 VARCHAR(1))"),
              {});
    InsertRecord(db(), QStringLiteral("dolmDisk"), kRecord);

    EXPECT_TRUE(RebuildDiskTable(folder()));
    EXPECT_EQ(rowCount(QStringLiteral("dolmDisk")), 0);
    const TableLayout layout = TableLayout::columnsOf(db(), QStringLiteral("dolmDisk"));
    // The hand-made table has no F95_2, so finding it shows that the whole layout was renewed, not
    // just the type of F80.
    ASSERT_GE(layout.indexOf(QStringLiteral("F95_2")), 0);
    EXPECT_EQ(layout.columns[layout.indexOf(QStringLiteral("F80"))].type, QStringLiteral("INTEGER"));
    // A table just rebuilt counts as current, so a second call does not empty it again.
    EXPECT_FALSE(RebuildDiskTable(folder()));
}

} // namespace

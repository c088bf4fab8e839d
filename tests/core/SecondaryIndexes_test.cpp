/*
 * Checks that the indexes declared in SecondaryIndexes() are present after a folder is opened
 * through the data module, also when it was made without them, and after the repair rebuilds a
 * table. presentIndexes() asks sqlite_master and allIndexes() builds the same strings from the
 * declarations, so a test compares two lists in declaration order. The repair fixture fills
 * dolmBolnList2 with rows that can be recognised in the raw pages, so that a chosen one can be
 * damaged.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSqlQuery>

#include "DataModFixture.h"
#include "DataVersion.h"
#include "FirmFolderFixture.h"
#include "InitializeTables.h"
#include "SecondaryIndexes.h"
#include "TParadoxRepair.h"
#include "TableDamage.h"

namespace {

// The lookup indexes present in the database: "<index> on <table>".
QStringList presentIndexes(const FolderDb &db)
{
    // Goes through the declarations and not through sqlite_master, so the list keeps their order
    // and leaves out indexes that are not declared there, such as those of the primary keys.
    QStringList found;
    for (const TSecondaryIndexDecl &decl : SecondaryIndexes()) {
        const QString table =
            db.scalar(QStringLiteral("select tbl_name from sqlite_master where type='index' and name=?"),
                      {SecondaryIndexName(decl)})
                .toString();
        if (!table.isEmpty())
            found << SecondaryIndexName(decl) + QStringLiteral(" on ") + table;
    }
    return found;
}

// What presentIndexes() returns when nothing is missing; both must build the string in the same
// form.
QStringList allIndexes()
{
    QStringList all;
    for (const TSecondaryIndexDecl &decl : SecondaryIndexes())
        all << SecondaryIndexName(decl) + QStringLiteral(" on ") + decl.table;
    return all;
}

// The plan SQLite makes for the statement, its details joined.
QString planOf(const FolderDb &db, const QString &sql, const QVariantList &binds)
{
    // SQLite only plans the statement here and does not run it; the fourth column of each plan row
    // is the readable detail, which names the index used.
    QSqlQuery q = db.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, binds);
    QStringList details;
    while (q.next())
        details << q.value(3).toString();
    return details.join(QLatin1Char('\n'));
}

TEST(SecondaryIndexesList, NamedAfterTheirTablesAndUnique)
{
    QStringList names;
    for (const TSecondaryIndexDecl &decl : SecondaryIndexes()) {
        EXPECT_TRUE(SecondaryIndexName(decl).startsWith(decl.table + QStringLiteral("_ix_")))
            << SecondaryIndexName(decl).toStdString();
        EXPECT_FALSE(decl.index.fields.isEmpty());
        names << SecondaryIndexName(decl).toLower();
    }
    // removeDuplicates() returns how many names it took out. They were lowered first because
    // SQLite compares index names without regard to case, and one name may stand only once in a
    // database.
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_EQ(allIndexes(), QStringList({"dolmObez_ix_Month_EGN on dolmObez", "dolmObez_ix_EGN_Vid on dolmObez",
                                         "dolmVedom_ix_EGN_Month on dolmVedom",
                                         "dolmBolnList2_ix_EGN on dolmBolnList2",
                                         "dolmBoln_ix_EGN on dolmBoln"}));
}

class SecondaryIndexesDataModTest : public DataModFixture
{
protected:
    QString firm() const { return path(QStringLiteral("firm")) + QLatin1Char('/'); }
};

TEST_F(SecondaryIndexesDataModTest, AFreshFolderOpenedThroughTheDataModuleHasThemAndPassesTheCheck)
{
    ASSERT_TRUE(QDir().mkpath(firm()));
    ASSERT_TRUE(dataMod->OpenDataFolder(firm()));
    const FolderDb db = dataMod->Db();
    EXPECT_EQ(presentIndexes(db), allIndexes());

    // The per-row lookups use them.
    const QVariant month = QStringLiteral("2008-03-01");
    const QVariant egn = QStringLiteral("7501010010");
    EXPECT_TRUE(planOf(db, "select * from dolmObez where Godina_Mesec=? and EGN=?", {month, egn})
                    .contains("dolmObez_ix_Month_EGN"));
    EXPECT_TRUE(planOf(db, "select * from dolmVedom where EGN=? and godina_mesec<?", {egn, month})
                    .contains("dolmVedom_ix_EGN_Month"));
    EXPECT_TRUE(planOf(db, "select * from dolmBolnList2 where EGN=? order by ID", {egn})
                    .contains("dolmBolnList2_ix_EGN"));

    dataMod->CheckTables(true);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Данните са OK.")});
    EXPECT_FALSE(QFileInfo::exists(firm() + QStringLiteral("Rest_Repair")));
}

TEST_F(SecondaryIndexesDataModTest, AFolderMadeBeforeGetsThemAtItsOpeningWithoutAnUpgrade)
{
    ASSERT_TRUE(QDir().mkpath(firm()));
    InitializeTables(firm());
    const int version = ReadDataVersion(firm());
    EXPECT_TRUE(presentIndexes(FolderDb(firm())).isEmpty());
    // Closes the connection used for the look, so that the data module opens the folder itself.
    FolderDb::close(firm());

    ASSERT_TRUE(dataMod->OpenDataFolder(firm()));
    EXPECT_EQ(presentIndexes(dataMod->Db()), allIndexes());
    // The same version number before and after shows that the indexes did not come from an
    // upgrade.
    EXPECT_EQ(ReadDataVersion(firm()), version);
    EXPECT_TRUE(sink.messages().empty());

    // A second opening finds them there.
    ASSERT_TRUE(dataMod->OpenDataFolder(firm()));
    EXPECT_EQ(presentIndexes(dataMod->Db()), allIndexes());
}

class SecondaryIndexesRepairTest : public FirmFolderFixture
{
protected:
    static constexpr int Rows = 600;

    // Row 300 gives "row0300;". The fixed width and the closing semicolon keep the marker of one
    // row from turning up inside that of another.
    static QString marker(int row) { return QStringLiteral("row%1;").arg(row, 4, 10, QLatin1Char('0')); }

    void SetUp() override
    {
        FirmFolderFixture::SetUp();
        CreateSecondaryIndexes(db());
        // Certificates whose number fills the table's pages with a marker of the row
        // that no index holds.
        RunInTransaction(db(), [&] {
            // Each row holds about 110 bytes of text, 80 of them the marker repeated ten times, so
            // the 600 rows spread over many pages and losing one page leaves most of them.
            for (int row = 1; row <= Rows; ++row)
                db().exec(QStringLiteral("insert into dolmBolnList2 (ID, EGN, FromDate, ToDate, ListNomer) "
                                         "values (?, ?, '2008-03-01', '2008-03-05', ?)"),
                          {row, QStringLiteral("E%1").arg(row, 9, 10, QLatin1Char('0')), marker(row).repeated(10)});
        });
    }
};

TEST_F(SecondaryIndexesRepairTest, ATableRebuiltByTheRepairGetsThemBack)
{
    const QByteArray damaged = marker(300).toLatin1();
    // In SQLite's file format a page starting with 0x0D is a leaf of a table, where the rows
    // themselves lie. The marker then picks the leaf with row 300, and the expected count of 1
    // makes sure that a single page was overwritten.
    ASSERT_EQ(TableDamage::editPages(folder(), [&](qint64, QByteArray &bytes) {
                  if (bytes.at(0) != char(0x0D) || !bytes.contains(damaged))
                      return false;
                  bytes.fill(char(0xA5));
                  return true;
              }),
              1);

    TParadoxRepair repair;
    // Verify() gives 2 for the damaged table here and 0 for the rebuilt one at the end.
    ASSERT_EQ(repair.Verify(folder(), QStringLiteral("dolmBolnList2")), 2);
    ASSERT_TRUE(repair.Rebuild(folder(), QStringLiteral("dolmBolnList2")));
    const FolderDb rebuilt(folder());
    // The fresh table took the damaged one's place with fewer rows.
    EXPECT_LT(rebuilt.scalar(QStringLiteral("select count(*) from dolmBolnList2")).toInt(), Rows);
    EXPECT_EQ(presentIndexes(rebuilt), allIndexes());
    EXPECT_EQ(repair.Verify(folder(), QStringLiteral("dolmBolnList2")), 0);
}

TEST_F(SecondaryIndexesRepairTest, MissingTablesAndColumnsAreLeftWithoutThem)
{
    db().exec(QStringLiteral("drop table dolmBoln"));
    // Must come before the rename: SQLite lets an index follow its renamed column, so it would
    // otherwise still be found under its name.
    db().exec(QStringLiteral("drop index dolmBolnList2_ix_EGN"));
    db().exec(QStringLiteral("alter table dolmBolnList2 rename column EGN to EGN_old"));
    EXPECT_NO_THROW(CreateSecondaryIndexes(db()));
    // The form for a single table must also pass over a missing one, here named in other letter
    // case.
    EXPECT_NO_THROW(CreateSecondaryIndexes(db(), QStringLiteral("DOLMBOLN")));
    QStringList expected = allIndexes();
    expected.removeAll(QStringLiteral("dolmBolnList2_ix_EGN on dolmBolnList2"));
    expected.removeAll(QStringLiteral("dolmBoln_ix_EGN on dolmBoln"));
    EXPECT_EQ(presentIndexes(db()), expected);
}

} // namespace

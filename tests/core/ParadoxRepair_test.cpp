#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "EDatabaseError.h"
#include "FirmFolderFixture.h"
#include "FolderDb.h"
#include "OldDatabaseFixture.h"
#include "TParadoxRepair.h"
#include "TableCatalogue.h"
#include "TableDamage.h"

namespace {

const QDateTime s_now(QDate(2024, 3, 5), QTime(14, 30, 7));
const QString s_stamp = QStringLiteral("20240305_143007");

// Runs a query on a SQLite file through a connection of its own; the first column
// of the first row.
QVariant scalarInFile(const QString &path, const QString &sql)
{
    QVariant value;
    {
        QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("repair-test"));
        side.setDatabaseName(path);
        side.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        EXPECT_TRUE(side.open());
        QSqlQuery q(side);
        if (q.exec(sql) && q.next())
            value = q.value(0);
        q.finish();
        side.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("repair-test"));
    return value;
}

// Everything a database holds but the places of its pages: the objects with their
// statements, every row of every table in rowid order, the autoincrement counters.
QStringList contentsOf(const QString &folder)
{
    const FolderDb db(folder);
    QStringList lines;
    QStringList tables;
    {
        QSqlQuery q = db.exec("select type, name, tbl_name, sql from sqlite_master order by type, name");
        while (q.next()) {
            lines << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString()}
                         .join('|');
            if (q.value(0).toString() == "table")
                tables << q.value(1).toString();
        }
    }
    for (const QString &table : tables) {
        lines << "rows of " + table;
        lines << OldDatabase::RowsOf(db, table);
    }
    return lines;
}

class ParadoxRepairTest : public FirmFolderFixture
{
protected:
    static constexpr int Rows = 600;

    void SetUp() override
    {
        FirmFolderFixture::SetUp();
        TableDamage::fillDog(db(), Rows);
        repair.SetNow(s_now);
    }

    QString repairFolder() const { return folder() + QStringLiteral("Rest_Repair/"); }
    QStringList repairFiles() const { return QDir(repairFolder()).entryList(QDir::Files, QDir::Name); }
    qint64 count(const QString &table) const
    {
        return FolderDb(folder()).scalar(QStringLiteral("select count(*) from ") + FolderDb::quoted(table)).toLongLong();
    }

    TParadoxRepair repair;
};

TEST_F(ParadoxRepairTest, AnIntactFolderIsLeftAloneWithoutCopies)
{
    for (const QString &name : TableNamesInCreationOrder()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(repair.Verify(folder(), name), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(repairFolder()));
}

TEST_F(ParadoxRepairTest, AnIndexProblemIsMendedAfterTheDatabaseWasCopied)
{
    TableDamage::damageDogIndex(folder(), 17);

    EXPECT_EQ(repair.Verify(folder(), "dolmDog"), 1);
    EXPECT_EQ(repair.Verify(folder(), "dolmDog"), 0);
    EXPECT_EQ(count("dolmDog"), Rows);

    // The copy holds the database as it was before the REINDEX, with the journal file.
    EXPECT_EQ(repairFiles(), QStringList({"dolm_" + s_stamp + ".db", "dolm_" + s_stamp + ".db-wal"}));
    const QString copy = repairFolder() + "dolm_" + s_stamp + ".db";
    EXPECT_NE(scalarInFile(copy, "PRAGMA integrity_check(\"dolmDog\")").toString(), "ok");
    EXPECT_EQ(scalarInFile(copy, "select count(*) from \"dolmDog\"").toInt(), Rows);
}

TEST_F(ParadoxRepairTest, ADamagedDataPageIsRebuiltFromTheReadableRows)
{
    // A file of the stamp's name is there already: nothing is ever overwritten.
    QDir().mkpath(repairFolder());
    {
        QFile taken(repairFolder() + "dolm_" + s_stamp + ".db");
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("taken");
    }
    TableDamage::damageDogRow(folder(), 300);

    ASSERT_EQ(repair.Verify(folder(), "dolmDog"), 2);
    ASSERT_TRUE(repair.Rebuild(folder(), "dolmDog"));

    const qint64 kept = count("dolmDog");
    EXPECT_GT(kept, Rows - 100);
    EXPECT_LT(kept, Rows);
    const FolderDb db(folder());
    EXPECT_EQ(db.scalar("select count(*) from \"dolmDog\" where \"ID\" = 300").toInt(), 0);
    EXPECT_EQ(db.scalar("select \"Ime\" from \"dolmDog\" where \"ID\" = ?", {Rows}).toString(),
              TableDamage::dogName(Rows));
    EXPECT_EQ(repair.Verify(folder(), "dolmDog"), 0);
    EXPECT_EQ(db.storedTableName("dolmDog"), "dolmDog");
    EXPECT_TRUE(db.scalar("select count(*) from sqlite_master where name='dolmDog_PK'").toBool());
    // The seeds of other tables and the other tables stay as they were.
    EXPECT_EQ(repair.Verify(folder(), "dolmVedom"), 0);

    // The database went aside under the next free name, the readable rows into a
    // file of their own.
    const QString rowsFile = repairFolder() + "dolmDog_" + s_stamp + ".db";
    EXPECT_TRUE(QFileInfo::exists(repairFolder() + "dolm_" + s_stamp + "_2.db"));
    EXPECT_TRUE(QFileInfo::exists(repairFolder() + "dolm_" + s_stamp + "_2.db-wal"));
    EXPECT_EQ(scalarInFile(rowsFile, "select count(*) from \"dolmDog\"").toLongLong(), kept);
    {
        QFile taken(repairFolder() + "dolm_" + s_stamp + ".db");
        ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
        EXPECT_EQ(taken.readAll(), "taken");
    }

    // A second rebuild in the same second gets names of its own.
    ASSERT_TRUE(repair.Rebuild(folder(), "dolmDog"));
    EXPECT_TRUE(QFileInfo::exists(repairFolder() + "dolmDog_" + s_stamp + "_2.db"));
    EXPECT_EQ(count("dolmDog"), kept);
    EXPECT_TRUE(QFileInfo::exists(rowsFile));
}

// An index page overwritten with garbage: SQLite can neither rebuild nor drop the
// index, but every row reads. The whole file is built afresh from the tables.
TEST_F(ParadoxRepairTest, AGarbledIndexPageIsRepairedWithEveryRowKept)
{
    const QStringList before = contentsOf(folder());
    // A file of the name the damaged file would take is there already.
    QDir().mkpath(repairFolder());
    {
        QFile taken(repairFolder() + "dolm_" + s_stamp + "_2.db");
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("taken");
    }
    TableDamage::garbleDogIndex(folder(), 17);
    ASSERT_EQ(FolderDb(folder()).scalar("select count(*) from \"dolmDog\" not indexed").toInt(), Rows);

    ASSERT_EQ(repair.Verify(folder(), "dolmDog"), 2);
    ASSERT_TRUE(repair.Rebuild(folder(), "dolmDog"));

    // Every row of every table, every index and counter as before; a sound database.
    const QStringList after = contentsOf(folder());
    EXPECT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < std::min(after.size(), before.size()); ++i)
        ASSERT_EQ(after[i].toStdString(), before[i].toStdString()) << "line " << i;
    EXPECT_EQ(FolderDb(folder()).scalar("PRAGMA integrity_check").toString(), "ok");
    for (const QString &name : TableNamesInCreationOrder()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(repair.Verify(folder(), name), 0);
    }

    // Aside, each under a name of its own: the copy made before the first change, the
    // readable rows, and the damaged file itself.
    QStringList aside = repairFiles();
    aside.sort();
    QStringList expected = {"dolmDog_" + s_stamp + ".db", "dolm_" + s_stamp + ".db", "dolm_" + s_stamp + ".db-wal",
                            "dolm_" + s_stamp + "_2.db", "dolm_" + s_stamp + "_3.db"};
    expected.sort();
    EXPECT_EQ(aside, expected);
    {
        QFile taken(repairFolder() + "dolm_" + s_stamp + "_2.db");
        ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
        EXPECT_EQ(taken.readAll(), "taken");
    }
    const QString damaged = repairFolder() + "dolm_" + s_stamp + "_3.db";
    EXPECT_NE(scalarInFile(damaged, "PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(scalarInFile(damaged, "select count(*) from \"dolmDog\" not indexed").toInt(), Rows);
    EXPECT_EQ(scalarInFile(repairFolder() + "dolmDog_" + s_stamp + ".db", "select count(*) from \"dolmDog\"").toInt(),
              Rows);
    // The new file was made in a folder of its own, which is gone.
    EXPECT_TRUE(QDir(folder()).entryList({".dolm_rebuild*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// A table that an earlier rebuild left behind damaged stays out of the new file; its
// readable rows are in the repair folder already.
TEST_F(ParadoxRepairTest, AGarbledIndexAfterAnEarlierRebuildKeepsEveryRowLeft)
{
    TableDamage::damageDogRow(folder(), 300);
    ASSERT_EQ(repair.Verify(folder(), "dolmDog"), 2);
    ASSERT_TRUE(repair.Rebuild(folder(), "dolmDog"));
    // SQLite cannot free the pages of the damaged table: it stays in the database.
    ASSERT_TRUE(FolderDb(folder()).tableExists("dolmDog_damaged1"));
    const qint64 kept = count("dolmDog");
    const QStringList rows = OldDatabase::RowsOf(FolderDb(folder()), "dolmDog");

    TableDamage::damageRoot(folder(), "dolmDog_PK");
    repair.SetNow(s_now.addSecs(1));
    ASSERT_EQ(repair.Verify(folder(), "dolmDog"), 2);
    ASSERT_TRUE(repair.Rebuild(folder(), "dolmDog"));

    const FolderDb db(folder());
    EXPECT_EQ(count("dolmDog"), kept);
    EXPECT_EQ(OldDatabase::RowsOf(db, "dolmDog"), rows);
    EXPECT_FALSE(db.tableExists("dolmDog_damaged1"));
    EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(repair.Verify(folder(), "dolmDog"), 0);
}

TEST_F(ParadoxRepairTest, ATableThatCannotBeReadAtAllCannotBeRepaired)
{
    FolderDb(folder()).exec("insert into \"dolmOtdeli\" (\"Ime\") values ('Отдел')");
    TableDamage::damageRoot(folder(), "dolmOtdeli");

    EXPECT_EQ(repair.Verify(folder(), "dolmOtdeli"), 3);
    EXPECT_EQ(repair.Verify(folder(), "dolmDog"), 0);

    // A table that is missing cannot be read either.
    FolderDb(folder()).exec("drop table \"dolmCat\"");
    EXPECT_EQ(repair.Verify(folder(), "dolmCat"), 3);
}

TEST_F(ParadoxRepairTest, WithoutTheCopiesNothingChanges)
{
    TableDamage::damageDogRow(folder(), 300);
    // "Rest_Repair" cannot be made: a file has its name.
    {
        QFile blocker(folder() + "Rest_Repair");
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }

    EXPECT_EQ(repair.Verify(folder(), "dolmDog"), 2);
    EXPECT_FALSE(repair.Rebuild(folder(), "dolmDog"));
    EXPECT_EQ(FolderDb(folder()).columnNames("dolmDog").size(), 8);
    EXPECT_NE(repair.Verify(folder(), "dolmDog"), 0);
    EXPECT_EQ(FolderDb(folder()).scalar("select count(*) from sqlite_master where name like 'dolmDog_damaged%'").toInt(), 0);
}

TEST_F(ParadoxRepairTest, ABusyDatabaseIsRaisedNotReported)
{
    TableDamage::damageDogIndex(folder(), 17);
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "repair-test-lock");
    other.setDatabaseName(FolderDb::databaseFile(folder()));
    ASSERT_TRUE(other.open());
    {
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec("PRAGMA busy_timeout = 0"));
        ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
        FolderDb(folder()).exec("PRAGMA busy_timeout = 100");
        EXPECT_THROW(repair.Verify(folder(), "dolmDog"), EDatabaseError);
        ASSERT_TRUE(q.exec("ROLLBACK"));
    }
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("repair-test-lock");
}

} // namespace

// What posting leaves in a dataset and in its database: the values as SQLite stored
// them, the writes inside a running transaction, and the statements each
// connection keeps prepared.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>

#include "DataSet.h"
#include "EDatabaseError.h"
#include "FolderDbFixture.h"
#include "QdDates.h"
#include "Transaction.h"

namespace {

// ---- Values as stored ----

class PostedValuesTest : public FolderDbFixture
{
protected:
    // The one row has a value in every column, so when it is edited, writing a null or an empty
    // value is a real change.
    void SetUp() override
    {
        FolderDbFixture::SetUp();
        // The declared types matter. A NUMERIC column stores 12.0 as an integer, so the type read
        // back can differ from the type that was set, and SQLite does not enforce the 5 in
        // VARCHAR(5), so a cut has to come from the dataset.
        exec(QStringLiteral("create table dolmStoinosti (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "Tekst VARCHAR(5), Flag BOOLEAN, Data DATE, Vreme TIMESTAMP, "
                            "Suma REAL, Kod NUMERIC, Broi INTEGER, Danni BLOB)"));
        exec(QStringLiteral("insert into dolmStoinosti (Tekst, Flag, Data, Vreme, Suma, Kod, "
                            "Broi, Danni) values ('старо', 1, '2020-01-01', "
                            "'2020-01-01 10:00:00', 1.5, 2.5, 7, x'01')"));
    }
};

struct ValueCase {
    const char *name;
    const char *field;
    QVariant value;
};

// After a post the record holds what a fresh read of the row gives, for a new row and
// for an edited one.
TEST_F(PostedValuesTest, ARecordPostedHoldsWhatAFreshReadGives)
{
    // Several values do not come back from SQLite as they went in: NaN is stored as NULL and
    // negative zero loses its sign. An empty byte array and a null one are separate cases, as
    // empty and null are different values in the database.
    const ValueCase cases[] = {
        {"text", "Tekst", QStringLiteral("ново")},
        {"text cut to its size", "Tekst", QStringLiteral("Александрина")},
        {"empty text", "Tekst", QString("")},
        {"true", "Flag", true},
        {"false", "Flag", false},
        {"null Boolean", "Flag", QVariant()},
        {"date", "Data", QDate(2024, 3, 1)},
        {"empty date", "Data", EmptyDate()},
        {"timestamp", "Vreme", QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10))},
        {"real", "Suma", 1234.5678},
        {"negative zero", "Suma", -0.0},
        {"not a number", "Suma", std::numeric_limits<double>::quiet_NaN()},
        {"infinity", "Suma", std::numeric_limits<double>::infinity()},
        {"whole number in a numeric column", "Kod", 12.0},
        {"fraction in a numeric column", "Kod", 0.1},
        {"integer", "Broi", 42},
        {"bytes", "Danni", QByteArray("\x00\x01\xff", 3)},
        {"no bytes", "Danni", QByteArray("")},
        {"null bytes", "Danni", QByteArray()},
    };
    // The table is not reset between cases: the inserts add up, and each edit rewrites the first
    // row as the case before left it.
    for (const bool inserting : {true, false}) {
        for (const ValueCase &c : cases) {
            SCOPED_TRACE(std::string(inserting ? "insert: " : "edit: ") + c.name);
            const QString field = QString::fromLatin1(c.field);
            DataSet ds(m_db);
            ds.setTableName(QStringLiteral("dolmStoinosti"));
            ds.open();
            if (inserting)
                ds.append();
            else
                ds.edit();
            ds.fieldByName(field).setValue(c.value);
            ds.post();
            // Taken from the posted record itself, so for a new row the post must already have
            // brought back the number SQLite gave it.
            const int id = ds.fieldByName(QStringLiteral("ID")).asInteger();

            DataSet fresh(m_db);
            // A second dataset reads the row from the database, so it cannot repeat what the first
            // one merely kept in memory.
            fresh.setLiveQuery(QStringLiteral("dolmStoinosti"), QStringLiteral("ID=?"), {id});
            fresh.open();
            ASSERT_EQ(fresh.recordCount(), 1);
            // All the fields are compared, not just the one that was set.
            for (const QString &name : ds.fieldNames()) {
                SCOPED_TRACE(name.toStdString());
                const DataField &posted = ds.fieldByName(name);
                const DataField &read = fresh.fieldByName(name);
                EXPECT_EQ(posted.isNull(), read.isNull());
                // QVariant's == converts between number types, so an integer 12 would equal a real
                // 12.0; the type names show the difference.
                EXPECT_STREQ(posted.value().typeName(), read.value().typeName());
                EXPECT_TRUE(posted.value() == read.value())
                    << posted.value().toString().toStdString() << " / "
                    << read.value().toString().toStdString();
                EXPECT_EQ(posted.asString().toStdString(), read.asString().toStdString());
                // -0.0 == 0.0 is true, so the sign has to be compared by itself.
                EXPECT_EQ(std::signbit(posted.asFloat()), std::signbit(read.asFloat()));
            }
        }
    }
}

// ---- Posting inside a running transaction ----

class PostInTransactionTest : public FolderDbFixture
{
protected:
    // The unique index is what makes a repeated name fail on post. Петър gets ID 1 and Иван ID 2,
    // and the dataset stands on Петър after opening.
    void SetUp() override
    {
        FolderDbFixture::SetUp();
        exec(QStringLiteral("create table dolmLica (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "Ime VARCHAR(20) NOT NULL, Nomer INTEGER)"));
        exec(QStringLiteral("create unique index lica_ime on dolmLica (Ime)"));
        exec(QStringLiteral("insert into dolmLica (Ime, Nomer) values ('Петър', 1), ('Иван', 2)"));
        // The dataset is a member, constructed before SetUp() runs, so it is given its database
        // here.
        ds.setDatabase(m_db);
        ds.setTableName(QStringLiteral("dolmLica"));
        ds.open();
    }
    void TearDown() override
    {
        // The member outlives TearDown(), so it is closed before the base class ends its work with
        // the database.
        ds.close();
        FolderDbFixture::TearDown();
    }

    // Reads the table directly and not through the dataset, so it shows what was really stored.
    int storedNomer(int id) const
    {
        return scalar(QStringLiteral("select Nomer from dolmLica where ID=?"), {id}).toInt();
    }
    // Works on the current record, so the caller has to place the cursor first.
    void postNomer(int value)
    {
        ds.fieldByName(QStringLiteral("Nomer")).setAsInteger(value);
        ds.post();
    }

    DataSet ds;
};

// A Transaction that goes out of scope without commit() rolls back. One made while another is
// active is a savepoint inside it, and its commit() only releases the savepoint.
TEST_F(PostInTransactionTest, APostGoesWithTheTransactionItRunsIn)
{
    struct Case {
        const char *name;
        bool outerCommits;
        bool nested;
        bool nestedCommits;
        int expected;
    };
    // The new value 10 stays only if every level commits. In the last case the inner commit
    // succeeds, but the outer rollback undoes it and the stored value is 1 again. Without nesting,
    // nestedCommits is not looked at.
    const Case cases[] = {
        {"outer committed", true, false, false, 10},
        {"outer rolled back", false, false, false, 1},
        {"savepoint rolled back, outer committed", true, true, false, 1},
        {"savepoint released, outer committed", true, true, true, 10},
        {"savepoint released, outer rolled back", false, true, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the row back to 1 after the case before, and refresh() makes the dataset read it
        // again, because a rollback changes the table behind the dataset's back.
        exec(QStringLiteral("update dolmLica set Nomer=1 where ID=1"));
        ds.refresh();
        ds.first();
        {
            Transaction outer(m_db);
            if (c.nested) {
                Transaction inner(m_db);
                postNomer(10);
                if (c.nestedCommits)
                    inner.commit();
            } else {
                postNomer(10);
            }
            // The end of the inner one, committed or not, must leave the outer one running.
            EXPECT_TRUE(Transaction::isActive(m_db));
            if (c.outerCommits)
                outer.commit();
        }
        EXPECT_FALSE(Transaction::isActive(m_db));
        EXPECT_EQ(storedNomer(1), c.expected);
    }
}

// A post that fails inside a transaction undoes nothing else of it: the transaction
// goes on, and the record stays in edit with what was typed.
TEST_F(PostInTransactionTest, AFailedPostLeavesTheRestOfTheTransaction)
{
    {
        Transaction outer(m_db);
        // The first write of the transaction, on Петър; it has to outlast the failed post that
        // follows.
        postNomer(10);
        // Moves to Иван, whose new name then breaks the unique index.
        ds.next();
        ds.fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Петър"));
        EXPECT_THROW(ds.post(), EDatabaseError);
        EXPECT_EQ(ds.state(), TDataSetState::Edit);
        EXPECT_EQ(ds.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Петър"));
        // The record is still in edit with the refused name, so it is dropped before a new one is
        // appended.
        ds.cancel();
        ds.append();
        ds.fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Мария"));
        ds.post();
        EXPECT_EQ(ds.fieldByName(QStringLiteral("ID")).asInteger(), 3); // seen at once
        outer.commit();
    }
    EXPECT_EQ(storedNomer(1), 10);
    EXPECT_EQ(scalar(QStringLiteral("select Ime from dolmLica where ID=2")).toString(),
              QStringLiteral("Иван"));
    // Петър, Иван and the new Мария: the failure took nothing away and added nothing.
    EXPECT_EQ(count(QStringLiteral("dolmLica")), 3);
}

// ---- Prepared statements per connection ----

// A firm folder with its own database and the same table as every other.
class Folder
{
public:
    // The table starts with a single row, ID 1 and Nomer 1, which nomer() reads and postNomer()
    // changes.
    Folder()
    {
        m_db = FolderDb(m_dir.path());
        m_db.exec(QStringLiteral("create table dolmLica (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                 "Ime VARCHAR(20), Nomer INTEGER)"));
        m_db.exec(QStringLiteral("insert into dolmLica (Ime, Nomer) values ('Петър', 1)"));
    }
    // The connection is closed here, before the destructor of m_dir removes the directory with the
    // database in it.
    ~Folder() { FolderDb::close(m_dir.path()); }
    // The destructor closes by path, so a copy would close the connection the other one still
    // uses.
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    const FolderDb &db() const { return m_db; }
    QString path() const { return m_dir.path(); }
    // Opens the same path again. Datasets set up earlier were given the former connection, so they
    // need setDatabase() before they go on.
    void reopen()
    {
        FolderDb::close(m_dir.path());
        m_db = FolderDb(m_dir.path());
    }
    int nomer() const
    {
        return m_db.scalar(QStringLiteral("select Nomer from dolmLica where ID=1")).toInt();
    }
    int rows() const { return m_db.scalar(QStringLiteral("select count(*) from dolmLica")).toInt(); }

private:
    QTemporaryDir m_dir;
    FolderDb m_db;
};

// Always edits the first row, the one nomer() reads back.
void postNomer(DataSet &ds, int value)
{
    ds.first();
    ds.fieldByName(QStringLiteral("Nomer")).setAsInteger(value);
    ds.post();
}

// The same statements run on two databases open at once each reach their own.
TEST(StatementCache, TwoFoldersOpenAtOnceKeepTheirOwn)
{
    Folder a;
    Folder b;
    DataSet first(a.db());
    DataSet second(b.db());
    for (DataSet *ds : {&first, &second}) {
        ds->setTableName(QStringLiteral("dolmLica"));
        ds->open();
    }
    // The later rounds repeat the same statements, so a mix-up between the two connections would
    // show as a value in the wrong folder.
    for (int round = 1; round <= 3; ++round) {
        postNomer(first, 100 + round);
        EXPECT_EQ(a.nomer(), 100 + round);
        // Before its own post in this round, b still has the value of the round before: 1 at
        // first, then 201 in round 2 and 202 in round 3.
        EXPECT_EQ(b.nomer(), round == 1 ? 1 : 200 + round - 1);
        postNomer(second, 200 + round);
        EXPECT_EQ(b.nomer(), 200 + round);
        EXPECT_EQ(a.nomer(), 100 + round);
    }
    for (DataSet *ds : {&first, &second}) {
        ds->append();
        ds->fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Нов"));
        ds->post();
        // After the post the new row is current, so this deletes it and each folder is back to one
        // row.
        ds->deleteRecord();
    }
    EXPECT_EQ(a.rows(), 1);
    EXPECT_EQ(b.rows(), 1);

    // A folder closed and opened again gets a new connection of the same name; what
    // was prepared on the old one is not used on it.
    b.reopen();
    second.setDatabase(b.db());
    second.open();
    // Both datasets write once more: the one on the new connection, and the one whose folder was
    // never closed.
    postNomer(second, 300);
    postNomer(first, 400);
    EXPECT_EQ(b.nomer(), 300);
    EXPECT_EQ(a.nomer(), 400);
}

// A statement prepared before the table changed still writes the right columns.
TEST(StatementCache, StatementsFollowAChangedTable)
{
    Folder folder;
    DataSet ds(folder.db());
    ds.setTableName(QStringLiteral("dolmLica"));
    ds.open();
    postNomer(ds, 5);
    // The column is added behind the open dataset, which posts again without being reopened.
    folder.db().exec(QStringLiteral("alter table dolmLica add column Belejka VARCHAR(10)"));
    postNomer(ds, 6);
    EXPECT_EQ(folder.nomer(), 6);

    // The table made anew with its columns in another order.
    folder.db().exec(QStringLiteral("drop table dolmLica"));
    // Nomer moves from last to first and ID from first to last, so anything that still went by the
    // old positions would write to the wrong column.
    folder.db().exec(QStringLiteral("create table dolmLica (Nomer INTEGER, Ime VARCHAR(20), "
                                    "ID INTEGER PRIMARY KEY AUTOINCREMENT)"));
    folder.db().exec(QStringLiteral("insert into dolmLica (ID, Ime, Nomer) values (1, 'Иван', 2)"));
    // Closed and opened again so that the dataset takes up the columns of the new table before it
    // posts.
    ds.close();
    ds.open();
    postNomer(ds, 7);
    EXPECT_EQ(folder.nomer(), 7);
    // The name must be untouched, which shows that the 7 went into Nomer and nowhere else.
    EXPECT_EQ(folder.db().scalar(QStringLiteral("select Ime from dolmLica where ID=1")).toString(),
              QStringLiteral("Иван"));
}

} // namespace

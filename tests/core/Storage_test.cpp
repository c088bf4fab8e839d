/*
 * Checks the storage layer over a folder's SQLite file: the shared connection, bound values, error
 * codes, nested transactions, tables made from declarations, side copies, and the check and
 * rebuild of damaged tables. StorageTest opens a FolderDb in a temporary folder, and
 * DamagedTableTest adds a table with garbage in three pages. The repair tests follow one path:
 * ReadableRows gathers what still reads, SwapInFreshTable puts it into a new table and keeps the
 * old one under a free name, and CopyTableToSideFile copies that to its own file.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "DatabaseFiles.h"
#include "EDatabaseError.h"
#include "EDuplicateColumn.h"
#include "FolderDb.h"
#include "FreshTable.h"
#include "ReadableRows.h"
#include "TableCheck.h"
#include "TableDecl.h"
#include "TableDamage.h"
#include "TableLayout.h"
#include "TableSideCopy.h"
#include "Transaction.h"

namespace {

std::string str(const QString &text)
{
    return text.toStdString();
}

// The defaults describe a field without a size that may be NULL, so a declaration spells out only
// what differs from that.
TFieldDecl field(const QString &name, TFieldKind kind, int size = 0, bool required = false)
{
    TFieldDecl f;
    f.name = name;
    f.kind = kind;
    f.size = size;
    f.required = required;
    return f;
}

// A table name cannot be bound as a value, so it is put into the text, quoted because the test
// names include ones that need it.
qint64 rowCount(const FolderDb &db, const QString &table)
{
    return db.scalar(QStringLiteral("select count(*) from ") + FolderDb::quoted(table)).toLongLong();
}

// A table of every field kind, with names that are SQL words or begin with a digit,
// the autoincrement field among the later fields and a key field that may be NULL.
const QString s_table = QStringLiteral("dolmTest");

// ID is the AutoInc field and takes SQLite's own primary key, so the declared key of three other
// fields has to be kept by a separate unique index.
std::vector<TFieldDecl> testFields()
{
    return {field("godina_mesec", TFieldKind::Date, 0, true),
            field("nomer", TFieldKind::Integer, 0, true),
            field("IsSobst", TFieldKind::Integer),
            field("Desc", TFieldKind::Alpha, 10, true),
            field("ID", TFieldKind::AutoInc),
            field("1_IntCode", TFieldKind::Integer),
            field("Text", TFieldKind::Alpha, 20),
            field("Suma", TFieldKind::Number),
            field("Flag", TFieldKind::Logical),
            field("At", TFieldKind::Timestamp),
            field("Data", TFieldKind::Blob)};
}

// The empty name leaves the index to be called after the table, dolmTest_PK. The last field of the
// key, IsSobst, is not required, which lets the tests put NULL into a key.
TIndexDecl testPrimary()
{
    return {QString(), {"godina_mesec", "nomer", "IsSobst"}, false};
}

// The table's name goes in front, giving dolmTest_ix_EGN, so several tables can use this same
// declaration. The final true makes the index ignore letter case.
std::vector<TIndexDecl> testSecondary()
{
    return {{"ix_EGN", {"Text"}, true}};
}

void createTestTable(const FolderDb &db)
{
    CreateTableFromDecl(db, s_table, testFields(), testPrimary(), testSecondary());
}

// ID is left out so that SQLite hands it out, and an invalid QVariant, the default for text, is
// bound as NULL.
void insertTestRow(const FolderDb &db, int nomer, const QVariant &isSobst, const QVariant &desc,
                   const QVariant &text = QVariant())
{
    db.exec(QStringLiteral("insert into \"dolmTest\" (godina_mesec, nomer, IsSobst, \"Desc\", \"Text\") "
                           "values (?, ?, ?, ?, ?)"),
            {QStringLiteral("2024-01-01"), nomer, isSobst, desc, text});
}

class StorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path() + QLatin1Char('/');
        m_db = FolderDb(m_folder);
    }
    // Runs before the members are destroyed, so the database is closed by the time m_dir deletes
    // the folder. It must also bear a folder that the test itself has closed already.
    void TearDown() override { FolderDb::close(m_folder); }

    // Runs the statement expecting it to fail; returns the error.
    std::optional<EDatabaseError> failureOf(const QString &sql, const QVariantList &binds = {})
    {
        // A statement that succeeds gives an empty result, so callers check has_value() before
        // they look at the error.
        try {
            m_db.exec(sql, binds);
        } catch (const EDatabaseError &error) {
            return error;
        }
        return std::nullopt;
    }

    QTemporaryDir m_dir;
    QString m_folder;
    FolderDb m_db;
};

// --- The folder's database ------------------------------------------------------

TEST_F(StorageTest, OpensDolmDbWithTheSettingsOnOneConnectionPerFolder)
{
    EXPECT_TRUE(QFileInfo(m_dir.path() + QStringLiteral("/dolm.db")).isFile());
    EXPECT_TRUE(FolderDb::isFirmFolder(m_dir.path()));
    EXPECT_EQ(str(m_db.folder()), str(m_folder));

    EXPECT_EQ(m_db.scalar("PRAGMA journal_mode").toString(), QStringLiteral("wal"));
    EXPECT_EQ(m_db.scalar("PRAGMA synchronous").toInt(), 2); // FULL
    EXPECT_EQ(m_db.scalar("PRAGMA foreign_keys").toInt(), 0);
    // In milliseconds: how long a statement waits for another connection's lock before it fails as
    // busy.
    EXPECT_EQ(m_db.scalar("PRAGMA busy_timeout").toInt(), 5000);

    // A second handle, even spelled without the final "/", shares the connection.
    FolderDb second(m_dir.path());
    EXPECT_EQ(str(second.connectionName()), str(m_db.connectionName()));
    m_db.exec("create temp table t_only_here (a)"); // temp tables live per connection
    EXPECT_EQ(second.scalar("select count(*) from temp.sqlite_master where name='t_only_here'").toInt(), 1);

    // Closing by folder ends the connection for every handle on it. m_db keeps the name of a
    // connection that is gone, and using it must raise an error.
    FolderDb::close(m_folder);
    EXPECT_FALSE(QSqlDatabase::contains(m_db.connectionName()));
    EXPECT_THROW(m_db.exec("select 1"), EDatabaseError);
}

TEST_F(StorageTest, ValuesTravelAsBoundDataWhateverTheyHold)
{
    m_db.exec("create table t (a text, b)");
    const QStringList values = {QStringLiteral("O'Brien \"x\" ; DROP TABLE t; --"),
                                QStringLiteral("Иван Петров-Иванов, гр. София"),
                                QStringLiteral("'); DELETE FROM t; --"), QStringLiteral("?"),
                                QStringLiteral("ЁЖЩЮЯ ёжщюя ''\"\"\\")};
    for (const QString &value : values)
        m_db.exec("insert into t (a, b) values (?, ?)", {value, value.size()});

    EXPECT_TRUE(m_db.tableExists("t"));
    // Had a text been run as SQL, the table would be gone or emptied; all five values must be
    // there.
    ASSERT_EQ(rowCount(m_db, "t"), values.size());
    for (const QString &value : values) {
        SCOPED_TRACE(str(value));
        EXPECT_EQ(m_db.scalar("select a from t where a = ?", {value}).toString(), value);
        // The stored length ties the row found to the value searched for, so a match on a wrong
        // row would show.
        EXPECT_EQ(m_db.scalar("select b from t where a = ?", {value}).toInt(), value.size());
    }
    EXPECT_TRUE(m_db.tableExists("T")); // names compared without regard to case
    EXPECT_EQ(str(m_db.storedTableName("T")), "t");
}

TEST_F(StorageTest, FailedStatementCarriesSqliteTextCodeAndStatement)
{
    m_db.exec("create table t (a integer not null, b text)");
    m_db.exec("create unique index t_a on t (a)");
    // This row is what the first case below collides with, and it also makes the later NOT NULL
    // column impossible to add.
    m_db.exec("insert into t (a) values (1)");

    struct Case {
        const char *sql;
        const char *text;
        int primaryCode;
    };
    // SQLite's primary code is coarse: 19 covers constraints of every sort and 1 is the general
    // error for a bad statement, so the text is compared as well.
    const Case cases[] = {
        {"insert into t (a) values (1)", "UNIQUE constraint failed", 19},
        {"insert into t (b) values ('x')", "NOT NULL constraint failed", 19},
        {"alter table t add column B integer", "duplicate column name", 1},
        {"selec 1", "syntax error", 1},
        {"select * from missing", "no such table", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const std::optional<EDatabaseError> error = failureOf(c.sql);
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->message().contains(c.text)) << str(error->message());
        EXPECT_EQ(error->primaryCode(), c.primaryCode);
        EXPECT_FALSE(error->isBusyOrLocked());
        EXPECT_EQ(str(error->statement()), c.sql);
        EXPECT_EQ(str(error->className()), "EDatabaseError");
    }
    // The low byte of an extended code is the primary one: 2067 is 8 * 256 + 19, which SQLite uses
    // for a unique index.
    EXPECT_EQ(str(failureOf("insert into t (a) values (1)")->nativeCode()), "2067"); // the extended code

    // A column that is there already is told by the table's columns, not by the text:
    // the addition raises a type of its own, which keeps SQLite's text and code.
    try {
        // Table and column are both given in another letter case than stored or used before, since
        // the existing column has to be found regardless of case.
        AddColumn(m_db, "T", "b", "integer");
        ADD_FAILURE() << "no error";
    } catch (const EDuplicateColumn &error) {
        EXPECT_TRUE(error.message().contains("duplicate column name")) << str(error.message());
        EXPECT_EQ(error.primaryCode(), 1);
        EXPECT_EQ(str(error.className()), "EDatabaseError");
    }
    // Any other failure of the addition stays a plain database error.
    for (const char *table : {"missing", "t"}) {
        // The first table does not exist. The second has a row already, and SQLite cannot add a
        // NOT NULL column without a default to it.
        SCOPED_TRACE(table);
        try {
            AddColumn(m_db, table, "c", "integer not null");
            ADD_FAILURE() << "no error";
        } catch (const EDuplicateColumn &) {
            ADD_FAILURE() << "taken for a duplicate column";
        } catch (const EDatabaseError &) {
        }
    }
    // The same column without NOT NULL goes in, which shows that the refused attempts left nothing
    // of it behind.
    AddColumn(m_db, "t", "c", "integer");
    EXPECT_EQ(str(m_db.columnNames("t").join(',')), "a,b,c");
}

TEST_F(StorageTest, ATakenKeyIsToldFromOtherRefusedWrites)
{
    // The three tables hold their keys in different ways: t in a separate unique index, k in a
    // text primary key and r in the row id itself.
    m_db.exec("create table t (a integer not null, b text, c integer check (c > 0))");
    m_db.exec("create unique index t_a on t (a)");
    m_db.exec("create table k (code text primary key, n integer)");
    m_db.exec("create table r (id integer primary key, n integer)");
    m_db.exec("insert into t (a, c) values (1, 1)");
    m_db.exec("insert into t (a, c) values (2, 1)");
    m_db.exec("insert into k (code) values ('x')");
    m_db.exec("insert into r (id) values (7)");

    struct Case {
        const char *sql;
        bool unique;
    };
    // In the CHECK case the key 2 is taken too, but SQLite tests CHECK before the unique indexes,
    // so the error names the check and is not a unique violation.
    const Case cases[] = {
        {"insert into t (a) values (1)", true},                  // a unique index
        {"update t set a = 1 where a = 2", true},                // an update onto a taken key
        {"insert into k (code) values ('x')", true},             // a text primary key
        {"insert into r (id) values (7)", true},                 // the row id as primary key
        {"insert into t (b) values ('x')", false},               // NOT NULL
        {"insert into t (a, c) values (2, 0)", false},           // CHECK
        {"select * from missing", false},                        // not a constraint at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const std::optional<EDatabaseError> error = failureOf(c.sql);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->isUniqueViolation(), c.unique) << str(error->nativeCode());
        EXPECT_FALSE(error->isBusyOrLocked());
    }
    // The code survives the rollback of the block the write failed in.
    try {
        // The first insert is valid and the second hits the taken 'x', so the block has something
        // to undo before the error reaches the caller.
        RunInTransaction(m_db, [&] {
            m_db.exec("insert into t (a, c) values (5, 1)");
            m_db.exec("insert into k (code) values ('x')");
        });
        ADD_FAILURE() << "accepted";
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.isUniqueViolation()) << str(error.nativeCode());
    }
    // Rows 1 and 2 from the start; row 5 went with the rollback.
    EXPECT_EQ(rowCount(m_db, "t"), 2);

    // Only the code counts, not the text.
    EXPECT_FALSE(EDatabaseError("UNIQUE constraint failed: t.a").isUniqueViolation());
    // The plain 19 does not say which constraint failed. 1555 is 6 * 256 + 19, SQLite's extended
    // code for a primary key, and does say it.
    EXPECT_FALSE(EDatabaseError("x", "19").isUniqueViolation());
    EXPECT_TRUE(EDatabaseError("x", "1555").isUniqueViolation());
}

// A second connection, made directly through Qt so that it is not the folder's shared one, holds
// the write lock while m_db tries to write.
TEST_F(StorageTest, AWriteAgainstAnotherConnectionsLockIsBusy)
{
    m_db.exec("create table t (a)");
    const QString other = QStringLiteral("storage-test-other");
    {
        QSqlDatabase second = QSqlDatabase::addDatabase("QSQLITE", other);
        second.setDatabaseName(FolderDb::databaseFile(m_folder));
        ASSERT_TRUE(second.open());
        QSqlQuery lock(second);
        // Takes the lock at once; a plain BEGIN would wait for the first statement to do it.
        ASSERT_TRUE(lock.exec("BEGIN EXCLUSIVE")) << str(lock.lastError().text());
        ASSERT_TRUE(lock.exec("insert into t values (1)"));

        m_db.exec("PRAGMA busy_timeout=50"); // keeps the test fast
        const std::optional<EDatabaseError> error = failureOf("insert into t values (2)");
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->isBusyOrLocked()) << str(error->message());
        // SQLite's code for a busy database, as distinct from 6, a lock within the same
        // connection.
        EXPECT_EQ(error->primaryCode(), 5);

        ASSERT_TRUE(lock.exec("ROLLBACK"));
        second.close();
    }
    // Stands after the block because Qt wants no QSqlDatabase or QSqlQuery of a connection alive
    // when it is removed.
    QSqlDatabase::removeDatabase(other);
    m_db.exec("insert into t values (3)"); // free again
    // Only the 3 is there: the 1 was rolled back by its own connection and the 2 was refused.
    EXPECT_EQ(rowCount(m_db, "t"), 1);
}

// --- Transactions ----------------------------------------------------------------

TEST_F(StorageTest, AFailedBlockLeavesNothingWritten)
{
    m_db.exec("create table t (a)");
    // An exception that has nothing to do with the database also undoes the block, and it reaches
    // the caller with its own type.
    EXPECT_THROW(RunInTransaction(m_db,
                                  [&] {
                                      m_db.exec("insert into t values (1)");
                                      m_db.exec("insert into t values (2)");
                                      EXPECT_TRUE(Transaction::isActive(m_db));
                                      throw std::runtime_error("stop");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(rowCount(m_db, "t"), 0);
    EXPECT_FALSE(Transaction::isActive(m_db));

    // A failing statement in the block: same outcome.
    EXPECT_THROW(RunInTransaction(m_db,
                                  [&] {
                                      // Succeeds and is then undone, because the next statement
                                      // names a table that does not exist.
                                      m_db.exec("insert into t values (1)");
                                      m_db.exec("insert into missing values (1)");
                                  }),
                 EDatabaseError);
    EXPECT_EQ(rowCount(m_db, "t"), 0);

    // The value returned by the block comes back through RunInTransaction() after the commit.
    const int result = RunInTransaction(m_db, [&] {
        m_db.exec("insert into t values (7)");
        return 42;
    });
    EXPECT_EQ(result, 42);
    EXPECT_EQ(rowCount(m_db, "t"), 1);
    EXPECT_FALSE(Transaction::isActive(m_db));
}

TEST_F(StorageTest, ANestedBlockJoinsTheOuterOne)
{
    m_db.exec("create table t (a)");
    // The query ends with the lambda, so no read stays open on the connection when the next block
    // begins.
    const auto values = [&] {
        QStringList list;
        QSqlQuery q = m_db.exec("select a from t order by a");
        while (q.next())
            list << q.value(0).toString();
        return list.join(',');
    };

    // The inner block fails: only its own work is undone, the outer goes on.
    RunInTransaction(m_db, [&] {
        m_db.exec("insert into t values (1)");
        EXPECT_THROW(RunInTransaction(m_db,
                                      [&] {
                                          m_db.exec("insert into t values (2)");
                                          throw std::runtime_error("inner");
                                      }),
                     std::runtime_error);
        // The failure of the inner block may not end the outer transaction, or the 1 would be lost
        // and the 3 written on its own.
        EXPECT_TRUE(Transaction::isActive(m_db));
        RunInTransaction(m_db, [&] { m_db.exec("insert into t values (3)"); });
    });
    // The 2 is missing, while the 1 before it and the 3 from a later inner block are kept.
    EXPECT_EQ(str(values()), "1,3");

    // The outer block fails after an inner one committed: all of it is undone.
    EXPECT_THROW(RunInTransaction(m_db,
                                  [&] {
                                      m_db.exec("insert into t values (4)");
                                      // This block ends well, but its 5 becomes lasting only when
                                      // the outer block commits, which the throw prevents.
                                      RunInTransaction(m_db, [&] { m_db.exec("insert into t values (5)"); });
                                      throw std::runtime_error("outer");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(str(values()), "1,3");
    EXPECT_FALSE(Transaction::isActive(m_db));
}

// --- Declarations and table creation ------------------------------------------------

TEST(TableDeclTest, CurrentFieldsAreFirstFieldsThenRegisteredFieldsInOrder)
{
    TTableDecl decl;
    decl.name = "dolmX";
    decl.firstFields = {field("A", TFieldKind::Integer), field("B", TFieldKind::Alpha, 5)};
    TRegistration late;
    late.version = 41;
    late.field = field("Late", TFieldKind::Number);
    TRegistration proc;
    proc.version = 20;
    proc.isProc = true;
    proc.stepName = "Rest_Something";
    TRegistration early;
    early.version = 32;
    early.field = field("Early", TFieldKind::Date);
    // The versions stand as 41, 20, 32 on purpose: the fields must come in the order of
    // registration, Late before Early, and not in the order of versions. The step in between adds
    // no field.
    decl.registrations = {late, proc, early};

    QStringList names;
    for (const TFieldDecl &f : decl.currentFields())
        names << f.name;
    EXPECT_EQ(str(names.join(',')), "A,B,Late,Early");

    ASSERT_NE(decl.findField("late"), nullptr);
    // The result points into the declaration itself, so it must not be used after decl is
    // destroyed or its registrations change.
    EXPECT_EQ(decl.findField("late"), &decl.registrations[0].field);
    EXPECT_EQ(decl.findField("b")->size, 5);
    EXPECT_EQ(decl.findField("Rest_Something"), nullptr);
    // The registered step has a field with an empty name, which a search for an empty name must
    // not return.
    EXPECT_EQ(decl.findField(""), nullptr);
}

TEST(TableDeclTest, SqlTypesAndTheirInverse)
{
    struct Case {
        const char *declared;
        bool primaryKey;
        TFieldKind kind;
        int size;
    };
    // INTEGER stands for two kinds, told apart by the primary key flag alone. The size is the
    // number in the parentheses, 4 for "varchar (4)" in spite of the space, and 0 where there are
    // none.
    const Case cases[] = {
        // The system's own words.
        {"VARCHAR(50)", false, TFieldKind::Alpha, 50},
        {"INTEGER", false, TFieldKind::Integer, 0},
        {"REAL", false, TFieldKind::Number, 0},
        {"BOOLEAN", false, TFieldKind::Logical, 0},
        {"DATE", false, TFieldKind::Date, 0},
        {"TIMESTAMP", false, TFieldKind::Timestamp, 0},
        {"INTEGER PRIMARY KEY AUTOINCREMENT", true, TFieldKind::AutoInc, 0},
        {"INTEGER", true, TFieldKind::AutoInc, 0},
        {"BLOB", false, TFieldKind::Blob, 0},
        // The upgrade's words, in any case.
        {"VarChar(25)", false, TFieldKind::Alpha, 25},
        {"varchar (4)", false, TFieldKind::Alpha, 4},
        {"Integer", false, TFieldKind::Integer, 0},
        {"Numeric", false, TFieldKind::Number, 0},
        {"Boolean", false, TFieldKind::Logical, 0},
        {"date", false, TFieldKind::Date, 0},
        {"TimeStamp", false, TFieldKind::Timestamp, 0},
        {"Autoinc", false, TFieldKind::AutoInc, 0},
        {"blob", false, TFieldKind::Blob, 0},
        // What CREATE TABLE AS leaves behind.
        {"INT", false, TFieldKind::Integer, 0},
        {"NUM", false, TFieldKind::Number, 0},
        {"TEXT", false, TFieldKind::Alpha, 0},
        {"", false, TFieldKind::Blob, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.declared);
        // Each case is passed as NOT NULL, so the check on required below shows that only AutoInc
        // drops it.
        const TFieldDecl f = FieldDeclFromSqlType("F", c.declared, true, c.primaryKey);
        EXPECT_EQ(str(f.name), "F");
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.size, c.size);
        EXPECT_EQ(f.required, c.kind != TFieldKind::AutoInc);
    }

    // SqlTypeOf never carries NOT NULL (CreateTableFromDecl adds it), so its words
    // also serve ALTER TABLE ADD COLUMN.
    EXPECT_EQ(str(SqlTypeOf(field("A", TFieldKind::Alpha, 50, true))), "VARCHAR(50)");
    EXPECT_EQ(str(SqlTypeOf(field("N", TFieldKind::Number, 0, true))), "REAL");
    EXPECT_EQ(str(SqlTypeOf(field("ID", TFieldKind::AutoInc))), "INTEGER PRIMARY KEY AUTOINCREMENT");
}

TEST_F(StorageTest, CreatesTheDeclaredLayout)
{
    createTestTable(m_db);

    // Every column as declared, in order; read back through the inverse mapping.
    const std::vector<TFieldDecl> declared = testFields();
    QSqlQuery q = m_db.exec("select name, type, \"notnull\", pk from pragma_table_info(?)", {s_table});
    size_t i = 0;
    for (; q.next(); ++i) {
        // Stops before declared[i] would be read past its end if the table had extra columns; the
        // check after the loop catches missing ones.
        ASSERT_LT(i, declared.size());
        SCOPED_TRACE(str(declared[i].name));
        const TFieldDecl f = FieldDeclFromSqlType(q.value(0).toString(), q.value(1).toString(),
                                                  q.value(2).toBool(), q.value(3).toBool());
        EXPECT_EQ(str(f.name), str(declared[i].name));
        EXPECT_EQ(f.kind, declared[i].kind);
        EXPECT_EQ(f.size, declared[i].size);
        EXPECT_EQ(f.required, declared[i].required);
    }
    EXPECT_EQ(i, declared.size());
    EXPECT_TRUE(m_db.scalar("select sql from sqlite_master where name=?", {s_table})
                    .toString()
                    .contains("\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT"));

    // The indexes, named after the table; the secondary one ignores letter case.
    EXPECT_EQ(m_db.scalar("select \"unique\" from pragma_index_list(?) where name=?", {s_table, "dolmTest_PK"})
                  .toInt(),
              1);
    // The list also contains the row id that SQLite appends to an index, with cid -1; the
    // condition leaves the declared column alone.
    EXPECT_EQ(str(m_db.scalar("select coll from pragma_index_xinfo(?) where cid >= 0", {"dolmTest_ix_EGN"})
                      .toString()),
              "NOCASE");
    // Another table may declare the same secondary index.
    CreateTableFromDecl(m_db, "dolmOther", testFields(), testPrimary(), testSecondary());
    EXPECT_TRUE(m_db.tableExists("dolmOther"));
}

TEST_F(StorageTest, CreatedTableEnforcesKeysRequiredFieldsAndNeverReusesIds)
{
    createTestTable(m_db);
    // The three rows differ in IsSobst only, NULL, 0 and 1, so each key is distinct although nomer
    // is the same.
    insertTestRow(m_db, 1, QVariant(), "a");
    insertTestRow(m_db, 1, 0, "b"); // 0 and NULL are different values
    insertTestRow(m_db, 1, 1, "c");

    struct Case {
        const char *what;
        int nomer;
        QVariant isSobst, desc;
        const char *text;
    };
    // A plain unique index in SQLite accepts any number of NULLs, as it takes them for different
    // values. The created key has to count NULL as one value, still apart from 0.
    const Case refused[] = {
        {"a second NULL key", 1, QVariant(), "x", "UNIQUE"},
        {"a second 0 key", 1, 0, "x", "UNIQUE"},
        {"a missing required value", 2, 0, QVariant(), "NOT NULL"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.what);
        try {
            insertTestRow(m_db, c.nomer, c.isSobst, c.desc);
            ADD_FAILURE() << "accepted";
        } catch (const EDatabaseError &error) {
            EXPECT_TRUE(error.message().contains(c.text)) << str(error.message());
        }
    }
    EXPECT_EQ(rowCount(m_db, s_table), 3);
    EXPECT_TRUE(m_db.scalar("select IsSobst from \"dolmTest\" where \"Desc\"='a'").isNull());

    // The highest id, once deleted, is not handed out again.
    EXPECT_EQ(m_db.scalar("select max(ID) from \"dolmTest\"").toInt(), 3);
    m_db.exec("delete from \"dolmTest\" where ID = 3");
    insertTestRow(m_db, 5, 0, "d");
    // Without AUTOINCREMENT SQLite would take the highest id present plus one, 2 + 1 = 3, and hand
    // out the deleted id again.
    EXPECT_EQ(m_db.scalar("select ID from \"dolmTest\" where nomer = 5").toInt(), 4);
}

TEST_F(StorageTest, CreationIsAllOrNothingAndJoinsTheCallersTransaction)
{
    // The second index fails: no table is left behind.
    const std::vector<TIndexDecl> clashing = {{"ix", {"Text"}, false}, {"ix", {"Suma"}, false}};
    // Both indexes would be called dolmTest_ix. The clash comes up when the table already stands,
    // so the creation has to undo its own earlier steps.
    EXPECT_THROW(CreateTableFromDecl(m_db, s_table, testFields(), testPrimary(), clashing), EDatabaseError);
    EXPECT_FALSE(m_db.tableExists(s_table));
    EXPECT_FALSE(Transaction::isActive(m_db));

    // An existing table: raised.
    createTestTable(m_db);
    EXPECT_THROW(createTestTable(m_db), EDatabaseError);

    // Inside a block that fails afterwards: undone with it.
    EXPECT_THROW(RunInTransaction(m_db,
                                  [&] {
                                      CreateTableFromDecl(m_db, "dolmNew", testFields(), testPrimary(), {});
                                      // Within the block the new table is visible on the
                                      // connection, so later steps can work with it before the
                                      // commit.
                                      EXPECT_TRUE(m_db.tableExists("dolmNew"));
                                      throw std::runtime_error("later step");
                                  }),
                 std::runtime_error);
    EXPECT_FALSE(m_db.tableExists("dolmNew"));
    // The pattern also covers the indexes, such as dolmNew_PK, which must go with the table.
    EXPECT_EQ(m_db.scalar("select count(*) from sqlite_master where name like 'dolmNew%'").toInt(), 0);
}

// --- Table operations ------------------------------------------------------------------

TEST_F(StorageTest, DropTableRemovesTableAndIndexesAndIgnoresAMissingOne)
{
    createTestTable(m_db);
    // The name in capitals must find dolmTest, and a second call with nothing left to drop must
    // pass quietly.
    DropTable(m_db, "DOLMTEST");
    EXPECT_FALSE(m_db.tableExists(s_table));
    EXPECT_EQ(m_db.scalar("select count(*) from sqlite_master where tbl_name=?", {s_table}).toInt(), 0);
    EXPECT_NO_THROW(DropTable(m_db, s_table));
}

TEST_F(StorageTest, SideCopyKeepsEveryRowInTheSideFile)
{
    createTestTable(m_db);
    RunInTransaction(m_db, [&] {
        // Every third row has NULL in IsSobst and every fifth in Text, so row 15 has both and row
        // 4 has neither. The quotes and the Cyrillic text must survive the copy too.
        for (int i = 1; i <= 300; ++i)
            insertTestRow(m_db, i, i % 3 == 0 ? QVariant() : QVariant(i % 2), QStringLiteral("Ред %1").arg(i),
                          i % 5 ? QVariant(QStringLiteral("O'Brien \"%1\"").arg(i)) : QVariant());
    });
    // One string over all the rows, to be compared with the copy's. ifnull() is needed because
    // joining with NULL gives NULL, and group_concat() would silently leave that row out.
    const QString sum = m_db.scalar("select group_concat(ID || ':' || ifnull(IsSobst, 'n') || ':' || \"Desc\" "
                                    "|| ':' || ifnull(\"Text\", 'n'), '|') from \"dolmTest\"")
                            .toString();

    // A stale copy in the way is replaced.
    QDir(m_folder).mkpath("Old");
    {
        QFile stale(m_folder + "Old/dolmTest.db");
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("not a database");
    }

    // Asked for as DolmTest; the file takes the stored name, dolmTest.
    const QString side = CopyTableToSideFile(m_db, "DolmTest", "Old");
    EXPECT_EQ(str(side), str(m_folder + "Old/dolmTest.db"));
    EXPECT_EQ(rowCount(m_db, s_table), 300); // the table stays
    EXPECT_EQ(m_db.scalar("select count(*) from pragma_database_list").toInt(), 1); // detached

    FolderDb::close(side.left(side.lastIndexOf('/'))); // no connection of that name
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "storage-test-side");
        copy.setDatabaseName(side);
        ASSERT_TRUE(copy.open());
        QSqlQuery q(copy);
        ASSERT_TRUE(q.exec("select count(*), group_concat(ID || ':' || ifnull(IsSobst, 'n') || ':' || \"Desc\" "
                           "|| ':' || ifnull(\"Text\", 'n'), '|') from \"dolmTest\""));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 300);
        EXPECT_EQ(q.value(1).toString(), sum);
        // The declared types travel with the copy.
        ASSERT_TRUE(q.exec("select type from pragma_table_info('dolmTest') where name='Desc'"));
        ASSERT_TRUE(q.next());
        // CREATE TABLE AS would have left TEXT here, and the size 10 would be lost.
        EXPECT_EQ(str(q.value(0).toString()), "VARCHAR(10)");
        // Resets the statement so that nothing is being read when the connection closes.
        q.finish();
        copy.close();
    }
    QSqlDatabase::removeDatabase("storage-test-side");
}

TEST_F(StorageTest, SideCopyRefusesWithoutLosingTheTable)
{
    createTestTable(m_db);
    insertTestRow(m_db, 1, 0, "a");

    // A copy inside the caller's transaction is refused; the two checks after it show that the
    // table kept its row and no file was made.
    EXPECT_THROW(RunInTransaction(m_db, [&] { CopyTableToSideFile(m_db, s_table, "Old"); }), EDatabaseError);
    EXPECT_EQ(rowCount(m_db, s_table), 1);
    EXPECT_FALSE(QFileInfo::exists(m_folder + "Old/dolmTest.db"));

    // A missing table is an error and does not give an empty copy.
    EXPECT_THROW(CopyTableToSideFile(m_db, "dolmMissing", "Old"), EDatabaseError);

    // The side folder cannot be made (a file stands in its place).
    {
        QFile blocker(m_folder + "Blocked");
        // Opening for writing creates an empty file named Blocked, so a folder of that name cannot
        // be made.
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_THROW(CopyTableToSideFile(m_db, s_table, "Blocked"), EDatabaseError);
    EXPECT_EQ(rowCount(m_db, s_table), 1);
}

// --- Verify and rebuild ------------------------------------------------------------------

// A folder whose table "dolmBig" has a stretch of pages overwritten with garbage in
// the middle; "dolmSmall", in the same file, stays intact.
class DamagedTableTest : public StorageTest
{
protected:
    static constexpr int Rows = 2000;

    // ID is handed out by SQLite, so in dolmBig the ids follow the insert order and the rows lie
    // by id along its pages.
    static std::vector<TFieldDecl> bigFields()
    {
        return {field("ID", TFieldKind::AutoInc), field("Name", TFieldKind::Alpha, 100, true)};
    }

    void SetUp() override
    {
        StorageTest::SetUp();
        // An ASSERT that fails in the base SetUp() leaves only that function, so this one has to
        // stop by itself.
        if (HasFatalFailure())
            return;
        // Made before dolmBig, so its pages lie ahead of that table's root, out of reach of the
        // garbage.
        CreateTableFromDecl(m_db, "dolmSmall", bigFields(), {QString(), {"ID"}, false}, {});
        m_db.exec("insert into \"dolmSmall\" (Name) values ('малко')");
        // No index: the table's pages follow one another in the file.
        CreateTableFromDecl(m_db, "dolmBig", bigFields(), {}, {});
        // One transaction for the 2000 inserts, since each commit on its own would wait for the
        // disk. For i = 1000 the name takes 72 bytes in UTF-8, so the table covers dozens of pages
        // of the usual 4096 bytes.
        RunInTransaction(m_db, [&] {
            for (int i = 1; i <= Rows; ++i)
                m_db.exec("insert into \"dolmBig\" (Name) values (?)",
                          {QStringLiteral("Име %1 ").arg(i).repeated(6)});
        });
        const qint64 pageSize = m_db.scalar("PRAGMA page_size").toLongLong();
        const qint64 pageCount = m_db.scalar("PRAGMA page_count").toLongLong();
        const qint64 root = m_db.scalar("select rootpage from sqlite_master where name='dolmBig'").toLongLong();
        FolderDb::close(m_folder); // checkpoints the journal into the file

        // Three leaf pages half-way through the table.
        const qint64 first = (root + 1 + pageCount) / 2;
        // With the root at page 5 and 45 pages, for example, the first page hit is (5 + 1 + 45) /
        // 2 = 25 and the last is 27. Both checks keep the garbage away from the root and the end
        // of the table, so that rows before and after it can still be reached.
        ASSERT_GT(first, root + 2);
        ASSERT_LT(first + 3, pageCount);
        QFile file(FolderDb::databaseFile(m_folder));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Equal sizes mean the journal has been written into the file; otherwise the offsets below
        // could miss the pages in use.
        ASSERT_EQ(file.size(), pageCount * pageSize);
        // SQLite counts pages from 1, so page 25 of 4096 bytes begins at 24 * 4096 = 98304.
        ASSERT_TRUE(file.seek((first - 1) * pageSize));
        // 0xA5 is not one of the type bytes a table or index page may begin with, so SQLite cannot
        // take these pages for valid ones.
        file.write(QByteArray(int(3 * pageSize), char(0xA5)));
        file.close();

        // A new connection, with no page remembered from before the damage.
        m_db = FolderDb(m_folder);
    }
};

TEST_F(DamagedTableTest, CheckTellsAnIntactTableFromADamagedOne)
{
    EXPECT_TRUE(TableIntegrityProblems(m_db, "dolmSmall").isEmpty());
    EXPECT_TRUE(TrialReadTable(m_db, "dolmSmall"));
    // The damaged table: the check finds problems or cannot run at all.
    bool problems = true;
    // SQLite may report the damage as rows of the check or fail the check itself. In the second
    // case problems keeps its initial true, but a lock must not pass for damage.
    try {
        problems = !TableIntegrityProblems(m_db, "dolmBig").isEmpty();
    } catch (const EDatabaseError &error) {
        EXPECT_FALSE(error.isBusyOrLocked());
    }
    EXPECT_TRUE(problems);
    // The trial read answers false for a damaged table and for a missing one, and raises no error
    // for either.
    EXPECT_FALSE(TrialReadTable(m_db, "dolmBig"));
    EXPECT_FALSE(TrialReadTable(m_db, "dolmMissing"));
}

// The trial read reads each row to the end of its record: a row whose last value
// runs onto pages of their own fails it when those pages are lost, though the row's
// first values still read.
TEST_F(StorageTest, TheTrialReadReachesTheEndOfEveryRow)
{
    m_db.exec("create table \"dolmLong\" (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(20), Note TEXT)");
    // 20,000 bytes, more than a page of 4096 holds, so SQLite carries the rest over a chain of
    // further pages.
    const QString note = QStringLiteral("tail;").repeated(4000);
    m_db.exec("insert into \"dolmLong\" (Name, Note) values ('първи', ?)", {note});
    m_db.exec("insert into \"dolmLong\" (Name, Note) values ('втори', 'кратко')");
    EXPECT_TRUE(TrialReadTable(m_db, "dolmLong"));

    // The first page that continues the long value points on to a page past the file.
    bool done = false;
    const int changed = TableDamage::editPages(m_folder, [&](qint64, QByteArray &bytes) {
        // Such a page begins with the number of the next one in four bytes, high byte first, so
        // the leading byte is 0 in a small file; the text follows. Four zero bytes mark the last
        // page of the chain, which has no next page to spoil.
        const bool continuation = !done && bytes.at(0) == char(0) && bytes.mid(4, 20).contains("tail;")
                                  && bytes.left(4) != QByteArray(4, char(0));
        // Remembers that a page was changed, so that the rest of the chain stays as it is.
        done = done || continuation;
        if (continuation)
            bytes.replace(0, 4, QByteArray("\x7f\xff\xff\xff", 4));
        return continuation;
    });
    ASSERT_EQ(changed, 1);
    m_db = FolderDb(m_folder);
    // Name lies before Note in the record, so counting it never follows the broken chain, and both
    // rows are still found.
    EXPECT_EQ(m_db.scalar("select count(Name) from \"dolmLong\"").toInt(), 2);
    EXPECT_FALSE(TrialReadTable(m_db, "dolmLong"));
}

TEST_F(DamagedTableTest, RebuildKeepsTheReadableRowsAndTheDamagedTable)
{
    // The new layout has one column more than the damaged table, which the rebuild must allow for.
    const std::vector<TFieldDecl> fields = {field("ID", TFieldKind::AutoInc), field("Name", TFieldKind::Alpha, 100, true),
                                            field("Added", TFieldKind::Integer)};
    const QStringList columns = m_db.columnNames("dolmBig");
    const TReadableRows readable = ReadableRows(m_db, "dolmBig", columns);
    // Lost rows are reported through this flag and not as an error; the rows that could be read
    // come back all the same.
    EXPECT_FALSE(readable.complete);
    EXPECT_TRUE(ReadableRows(m_db, "dolmSmall", {"ID", "Name"}).complete);
    // Puts the rows already gathered into the new table, with columns naming their values. Added
    // is not among them, so nothing is copied into it. The last argument is the start of the name
    // under which the old table is kept.
    const TFreshTable fresh = SwapInFreshTable(m_db, "dolmBig", fields, {QString(), {"ID"}, false}, {}, columns,
                                               readable.rows, "dolmBig_");
    const int copied = fresh.copied;

    EXPECT_EQ(copied, int(readable.rows.size()));
    // The bounds are loose because how many rows fall on three pages depends on the page size: a
    // third must survive, yet some must be missing.
    EXPECT_GT(copied, Rows / 3);
    EXPECT_LT(copied, Rows);
    EXPECT_EQ(rowCount(m_db, "dolmBig"), copied);
    // Rows beyond the damaged stretch arrive too.
    EXPECT_EQ(m_db.scalar("select max(ID) from \"dolmBig\"").toInt(), Rows);
    EXPECT_EQ(m_db.scalar("select Name from \"dolmBig\" where ID = ?", {Rows}).toString(),
              QStringLiteral("Име %1 ").arg(Rows).repeated(6));
    EXPECT_TRUE(TableIntegrityProblems(m_db, "dolmBig").isEmpty());
    EXPECT_TRUE(TrialReadTable(m_db, "dolmBig"));
    EXPECT_EQ(str(m_db.columnNames("dolmBig").join(',')), "ID,Name,Added");
    EXPECT_TRUE(m_db.scalar("select count(*) from sqlite_master where name='dolmBig_PK'").toBool());

    // The damaged table stays in the database under the name it was given; it cannot
    // be copied whole, and no incomplete side file is left.
    EXPECT_EQ(str(fresh.oldName), "dolmBig_1");
    EXPECT_TRUE(m_db.tableExists("dolmBig_1"));
    // A damaged table raises an error partway, and the unfinished file has to be removed again.
    EXPECT_THROW(CopyTableToSideFile(m_db, "dolmBig_1", "Old"), EDatabaseError);
    EXPECT_FALSE(QFileInfo::exists(m_folder + "Old/dolmBig_1.db"));
    EXPECT_TRUE(TableIntegrityProblems(m_db, "dolmSmall").isEmpty());
}

// The whole file built afresh: a table that cannot be copied whole stops it with the
// folder's file untouched, unless the table is left out.
TEST_F(DamagedTableTest, TheFileIsBuiltAfreshOnlyFromWholeTables)
{
    // A view and a trigger are added because the new file must carry over more than tables and
    // indexes.
    m_db.exec("create view \"vSmall\" as select Name from \"dolmSmall\"");
    m_db.exec("create trigger \"tSmall\" after insert on \"dolmSmall\" begin select 1; end");
    m_db.exec("insert into \"dolmSmall\" (Name) values ('второ')");
    m_db.exec("delete from \"dolmSmall\" where Name = 'второ'"); // ID 2 was handed out
    const QString kept = m_folder + "Kept/dolm_old.db";
    const qint64 size = QFileInfo(FolderDb::databaseFile(m_folder)).size();
    // The working files begin with a dot, which makes them hidden, and QDir lists those only when
    // asked to.
    const auto leftovers = [&] { return QDir(m_folder).entryList({".dolm_rebuild*"}, QDir::AllEntries | QDir::Hidden); };

    // dolmBig is not left out here and cannot be copied whole, so the whole rebuild is given up
    // before the old file is moved.
    EXPECT_THROW(RebuildDatabaseFile(m_db, kept), EDatabaseError);
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_EQ(rowCount(m_db, "dolmSmall"), 1); // the connection still serves
    EXPECT_FALSE(TrialReadTable(m_db, "dolmBig"));

    // Refused inside a transaction, with nothing changed.
    EXPECT_THROW(RunInTransaction(m_db, [&] { RebuildDatabaseFile(m_db, kept, {"dolmBig"}); }), EDatabaseError);
    EXPECT_TRUE(m_db.tableExists("dolmBig"));

    // The tables to leave out are matched without regard to letter case.
    RebuildDatabaseFile(m_db, kept, {"DOLMBIG"});
    EXPECT_FALSE(m_db.tableExists("dolmBig"));
    EXPECT_EQ(str(m_db.scalar("PRAGMA integrity_check").toString()), "ok");
    EXPECT_EQ(str(m_db.scalar("select group_concat(ID || '=' || Name) from \"dolmSmall\"").toString()), "1=малко");
    // The inner select sorts the names before group_concat() joins them. SQLite's own tables, such
    // as the one that keeps the handed out ids, are left out.
    EXPECT_EQ(str(m_db.scalar("select group_concat(name, ',') from (select name from sqlite_master "
                              "where name not like 'sqlite%' order by name)")
                      .toString()),
              "dolmSmall,dolmSmall_PK,tSmall,vSmall");
    m_db.exec("insert into \"dolmSmall\" (Name) values ('трето')");
    // The highest id present is 1, so a new file without the old counter would hand out 2 again.
    EXPECT_EQ(m_db.scalar("select ID from \"dolmSmall\" where Name = 'трето'").toInt(), 3); // 2 stays used
    EXPECT_TRUE(leftovers().isEmpty());

    // The old file is kept whole, damage and all.
    EXPECT_EQ(QFileInfo(kept).size(), size);
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "storage-test-kept");
        copy.setDatabaseName(kept);
        ASSERT_TRUE(copy.open());
        QSqlQuery q(copy);
        ASSERT_TRUE(q.exec("select count(*) from sqlite_master where name='dolmBig'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        q.finish();
        copy.close();
    }
    QSqlDatabase::removeDatabase("storage-test-kept");

    // A file of that name is never overwritten.
    EXPECT_THROW(RebuildDatabaseFile(m_db, kept), EDatabaseError);
    // The refused second call left the kept file at its size.
    EXPECT_EQ(QFileInfo(kept).size(), size);
}

// Another connection to the database keeps its file from being replaced: raised as
// a busy database, with the file and the connection as they were.
TEST_F(DamagedTableTest, AnotherConnectionKeepsTheFileInPlace)
{
    const QString kept = m_folder + "Kept/dolm_old.db";
    const QString other = QStringLiteral("storage-test-holder");
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", other);
        holder.setDatabaseName(FolderDb::databaseFile(m_folder));
        ASSERT_TRUE(holder.open());
        {
            QSqlQuery q(holder);
            // SQLite first takes its locks on the file when a statement runs, not when the
            // connection opens, so the holder has to read once. The query ends with its block;
            // what stands in the way is then the open connection and not a running read.
            ASSERT_TRUE(q.exec("select count(*) from \"dolmSmall\"") && q.next());
        }
        try {
            RebuildDatabaseFile(m_db, kept, {"dolmBig"});
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError &error) {
            EXPECT_TRUE(error.isBusyOrLocked()) << str(error.message());
        }
        holder.close();
    }
    QSqlDatabase::removeDatabase(other);
    // The old file was not moved aside either, so a refused rebuild can be tried again under the
    // same name.
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_TRUE(m_db.tableExists("dolmBig"));
    EXPECT_EQ(rowCount(m_db, "dolmSmall"), 1);
}

TEST_F(StorageTest, RebuildCopiesLikeNamedColumnsAndKeepsTheOldTable)
{
    // The old layout: a column the new one lacks, a name in another letter case, a
    // text that may be NULL where the new layout requires it.
    const std::vector<TFieldDecl> oldFields = {field("ID", TFieldKind::AutoInc), field("NAME", TFieldKind::Alpha, 30),
                                               field("Gone", TFieldKind::Integer)};
    CreateTableFromDecl(m_db, "dolmRe", oldFields, {QString(), {"ID"}, false}, {{"ix_Name", {"NAME"}, true}});
    // The ids become 1 to 4: a name, a NULL, a name with a quote, and a last row that is deleted
    // next.
    for (const QVariant &name : {QVariant("Анна"), QVariant(), QVariant("O'Brien"), QVariant("last")})
        m_db.exec("insert into \"dolmRe\" (NAME, Gone) values (?, 7)", {name});
    m_db.exec("delete from \"dolmRe\" where NAME = 'last'"); // id 4 was handed out

    const std::vector<TFieldDecl> fields = {field("ID", TFieldKind::AutoInc), field("Name", TFieldKind::Alpha, 30, true),
                                            field("Extra", TFieldKind::Number)};
    const TIndexDecl primary{QString(), {"ID"}, false};
    const std::vector<TIndexDecl> secondary = {{"ix_Name", {"Name"}, true}};
    const auto rebuild = [&] {
        // The columns are read anew at each call, because the second rebuild starts from the
        // layout the first one made.
        const QStringList columns = m_db.columnNames("dolmRe");
        const TReadableRows readable = ReadableRows(m_db, "dolmRe", columns);
        EXPECT_TRUE(readable.complete);
        return SwapInFreshTable(m_db, "dolmRe", fields, primary, secondary, columns, readable.rows, "dolmRe_");
    };

    // The swap is refused inside the caller's transaction, and the three rows stay where they
    // were.
    EXPECT_THROW(RunInTransaction(m_db, [&] { rebuild(); }), EDatabaseError);
    EXPECT_EQ(rowCount(m_db, "dolmRe"), 3);

    // The row without a name is refused by the new layout; the others arrive.
    const TFreshTable first = rebuild();
    // Of the rows 1, 2 and 3 the second has NULL where the new layout requires a name. It is
    // skipped and does not stop the rebuild.
    EXPECT_EQ(first.copied, 2);
    EXPECT_EQ(str(m_db.columnNames("dolmRe").join(',')), "ID,Name,Extra");
    // NAME has become Name with its values, as columns are matched without regard to case. The ids
    // are kept, gap included, and Extra, which the old table lacks, is NULL.
    EXPECT_EQ(str(m_db.scalar("select group_concat(ID || '=' || Name || '/' || ifnull(Extra, 'n'), ',') "
                              "from \"dolmRe\"")
                      .toString()),
              "1=Анна/n,3=O'Brien/n");
    QStringList indexes;
    {
        QSqlQuery q = m_db.exec("select name from sqlite_master where type='index' and tbl_name='dolmRe' "
                                "order by name");
        while (q.next())
            indexes << q.value(0).toString();
    }
    // Index names are unique in the whole database, so the old table, which is still in it, must
    // have given these up for the new one.
    EXPECT_EQ(str(indexes.join(',')), "dolmRe_PK,dolmRe_ix_Name");
    m_db.exec("insert into \"dolmRe\" (Name) values ('new')");
    // The new table's highest id is 3, so only a counter carried over from the old table, which
    // stood at 4, leads to 5.
    EXPECT_EQ(m_db.scalar("select ID from \"dolmRe\" where Name='new'").toInt(), 5); // 4 stays used

    // The old table, every row of it, stays under a free name, and goes aside whole.
    EXPECT_EQ(str(first.oldName), "dolmRe_1");
    const QString side = CopyTableToSideFile(m_db, first.oldName, "Old");
    EXPECT_EQ(str(side), str(m_folder + "Old/dolmRe_1.db"));
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "storage-test-rebuilt");
        copy.setDatabaseName(side);
        ASSERT_TRUE(copy.open());
        QSqlQuery q(copy);
        ASSERT_TRUE(q.exec("select count(*), sum(Gone) from \"dolmRe_1\""));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 3);
        // Three rows of 7 each: the old table still has the column Gone and the row without a
        // name.
        EXPECT_EQ(q.value(1).toInt(), 21);
        q.finish();
        copy.close();
    }
    QSqlDatabase::removeDatabase("storage-test-rebuilt");

    // A second rebuild takes the next free name.
    const TFreshTable second = rebuild();
    // Rows 1, 3 and 5 now all fit the layout, so none is refused this time.
    EXPECT_EQ(second.copied, 3);
    // dolmRe_1 is still in the database, as copying it to a side file did not remove it.
    EXPECT_EQ(str(second.oldName), "dolmRe_2");
    EXPECT_TRUE(TableIntegrityProblems(m_db, "dolmRe").isEmpty());
    EXPECT_TRUE(TrialReadTable(m_db, "dolmRe"));
}

} // namespace

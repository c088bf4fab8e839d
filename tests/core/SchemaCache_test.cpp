#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "AttachedDatabase.h"
#include "DataSet.h"
#include "EDatabaseError.h"
#include "FolderDb.h"
#include "RestructureTables.h"
#include "SideConnection.h"
#include "TableLayout.h"
#include "Transaction.h"

// A connection keeps what it read of its tables (their stored names and columns)
// between datasets; whatever changes the schema, the next dataset opened on the
// connection sees the change, and a connection opened again starts afresh.

namespace {

QStringList list(std::initializer_list<const char *> names)
{
    QStringList result;
    for (const char *name : names)
        result << QString::fromUtf8(name);
    return result;
}

// Runs a statement on a connection of its own to the folder's database file.
void execOnAnotherConnection(const QString &folder, const QString &sql)
{
    SideConnection side(FolderDb::databaseFile(folder), SideConnection::Access::ReadWrite);
    ASSERT_TRUE(side.isOpen()) << side.openError().toStdString();
    QSqlQuery q(side.database());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
}

class SchemaKnowledge : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path() + QLatin1Char('/');
        m_db = FolderDb(m_folder);
        m_db.exec(QStringLiteral("create table Pay (A INTEGER, B VARCHAR(10))"));
        m_db.exec(QStringLiteral("insert into Pay values (1, 'x')"));
    }
    void TearDown() override
    {
        m_db = FolderDb();
        FolderDb::close(m_folder);
    }

    // The fields of a live query of the table opened now.
    QStringList openedFields(const QString &table) const
    {
        DataSet rows(m_db);
        rows.setLiveQuery(table);
        rows.open();
        return rows.fieldNames();
    }

    // Every way the layer reads a table's columns, asked now.
    void expectColumns(const QString &table, const QStringList &columns) const
    {
        EXPECT_EQ(openedFields(table), columns);
        EXPECT_EQ(m_db.columnNames(table), columns);
        EXPECT_EQ(TableLayout::columnsOf(m_db, table).columnNames(), columns);
        DataSet all(m_db);
        all.setSql(QStringLiteral("select * from ") + table);
        all.open();
        EXPECT_EQ(all.fieldNames(), columns);
    }

    // Edits the first row through a live query and posts it.
    void postB(const QString &value) const
    {
        DataSet rows(m_db);
        rows.setLiveQuery(QStringLiteral("Pay"));
        rows.open();
        rows.fieldByName(QStringLiteral("B")).setAsString(value);
        rows.post();
        EXPECT_EQ(rows.fieldByName(QStringLiteral("B")).asString(), value);
    }

    QTemporaryDir m_dir;
    QString m_folder;
    FolderDb m_db;
};

struct SchemaChange {
    const char *name;
    std::function<void(const FolderDb &db, const QString &folder)> addColumnC;
};

class SchemaKnowledgeAfterChange : public SchemaKnowledge, public testing::WithParamInterface<SchemaChange>
{
};

// After the change the connection reads the new column at once: in a new dataset
// (which also writes it), in the column names and in the layout. The statements
// the connection kept from before (reading and posting) still serve.
TEST_P(SchemaKnowledgeAfterChange, TheNextDataSetSeesTheAddedColumn)
{
    expectColumns(QStringLiteral("Pay"), list({"A", "B"}));
    postB(QStringLiteral("before"));
    GetParam().addColumnC(m_db, m_folder);
    expectColumns(QStringLiteral("Pay"), list({"A", "B", "C"}));
    postB(QStringLiteral("after"));

    DataSet rows(m_db);
    rows.setLiveQuery(QStringLiteral("pay"));
    rows.open();
    rows.fieldByName(QStringLiteral("C")).setAsInteger(7);
    rows.post();
    EXPECT_EQ(m_db.scalar(QStringLiteral("select C from Pay where A=1")).toInt(), 7);

    DataSet query(m_db);
    query.setSql(QStringLiteral("select C from Pay"));
    query.open();
    EXPECT_EQ(query.fieldByName(QStringLiteral("C")).kind(), TFieldKind::Integer);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SchemaKnowledgeAfterChange,
    testing::Values(
        SchemaChange{"AddColumn",
                     [](const FolderDb &db, const QString &) {
                         AddColumn(db, QStringLiteral("pay"), QStringLiteral("C"), QStringLiteral("INTEGER"));
                     }},
        SchemaChange{"UpgradeColumnStep",
                     [](const FolderDb &, const QString &folder) {
                         AddMissingField(folder, QStringLiteral("Pay"), QStringLiteral("C"), false, 0,
                                         TFieldKind::Integer);
                     }},
        SchemaChange{"AlterTableOnTheSameConnection",
                     [](const FolderDb &db, const QString &) {
                         db.exec(QStringLiteral("alter table Pay add column C INTEGER"));
                     }},
        SchemaChange{"AlterTableOnAnotherConnection",
                     [](const FolderDb &, const QString &folder) {
                         execOnAnotherConnection(folder, QStringLiteral("alter table Pay add column C INTEGER"));
                     }},
        // A rollback brings back the version number of the schema before it; the
        // column added after it has the same number as the one rolled back.
        SchemaChange{"AfterAnotherColumnRolledBack",
                     [](const FolderDb &db, const QString &) {
                         {
                             Transaction undone(db);
                             db.exec(QStringLiteral("alter table Pay add column Gone INTEGER"));
                             DataSet rows(db);
                             rows.setLiveQuery(QStringLiteral("Pay"));
                             rows.open();
                             ASSERT_NE(rows.findField(QStringLiteral("Gone")), nullptr);
                         }
                         db.exec(QStringLiteral("alter table Pay add column C INTEGER"));
                     }}),
    [](const testing::TestParamInfo<SchemaChange> &info) { return std::string(info.param.name); });

TEST_F(SchemaKnowledge, TablesMadeAndDroppedByAnotherConnectionAreSeen)
{
    EXPECT_FALSE(m_db.tableExists(QStringLiteral("Made")));
    EXPECT_THROW(openedFields(QStringLiteral("Made")), EDatabaseError);
    EXPECT_TRUE(TableLayout::columnsOf(m_db, QStringLiteral("Made")).columns.empty());

    execOnAnotherConnection(m_folder, QStringLiteral("create table MADE (M1 INTEGER, M2 REAL)"));
    EXPECT_EQ(m_db.storedTableName(QStringLiteral("made")), QStringLiteral("MADE"));
    expectColumns(QStringLiteral("Made"), list({"M1", "M2"}));

    execOnAnotherConnection(m_folder, QStringLiteral("drop table MADE"));
    EXPECT_FALSE(m_db.tableExists(QStringLiteral("Made")));
    EXPECT_THROW(openedFields(QStringLiteral("Made")), EDatabaseError);
    EXPECT_TRUE(m_db.columnNames(QStringLiteral("Made")).isEmpty());
}

// An unqualified name reaches the tables of a file attached to the connection for as
// long as it is attached, tables made in the file meanwhile too.
TEST_F(SchemaKnowledge, AnAttachedFileIsSeenWhileAttached)
{
    QTemporaryDir sideDir;
    const QString sidePath = sideDir.filePath(QStringLiteral("side.db"));
    {
        SideConnection side(sidePath, SideConnection::Access::ReadWrite);
        QSqlQuery q(side.database());
        ASSERT_TRUE(q.exec(QStringLiteral("create table Extra (E1 INTEGER, E2 TEXT)")));
    }
    EXPECT_TRUE(m_db.columnNames(QStringLiteral("Extra")).isEmpty());
    {
        AttachedDatabase side(m_db, sidePath, QStringLiteral("side"));
        EXPECT_EQ(m_db.columnNames(QStringLiteral("Extra")), list({"E1", "E2"}));
        EXPECT_TRUE(m_db.columnNames(QStringLiteral("Later")).isEmpty());
        m_db.exec(QStringLiteral("create table ") + side.qualified(QStringLiteral("Later")) + QStringLiteral(" (L INTEGER)"));
        EXPECT_EQ(m_db.columnNames(QStringLiteral("Later")), list({"L"}));
        side.detach();
        EXPECT_TRUE(m_db.columnNames(QStringLiteral("Extra")).isEmpty());
    }
    expectColumns(QStringLiteral("Pay"), list({"A", "B"}));
}

struct ConnectionEnd {
    const char *name;
    std::function<void(const QString &folder, const QString &connection)> end;
};

class SchemaKnowledgeOfAReopening : public SchemaKnowledge, public testing::WithParamInterface<ConnectionEnd>
{
};

// Another file with the same schema version under the folder: what the closed
// connection knew is not taken for it.
TEST_P(SchemaKnowledgeOfAReopening, StartsEmpty)
{
    QTemporaryDir otherDir;
    const QString other = otherDir.path() + QLatin1Char('/');
    {
        const FolderDb otherDb(other);
        otherDb.exec(QStringLiteral("create table Pay (A INTEGER, X REAL)"));
        ASSERT_EQ(otherDb.scalar(QStringLiteral("PRAGMA schema_version")),
                  m_db.scalar(QStringLiteral("PRAGMA schema_version")));
    }
    FolderDb::close(other);
    expectColumns(QStringLiteral("pay"), list({"A", "B"}));
    EXPECT_EQ(m_db.storedTableName(QStringLiteral("pay")), QStringLiteral("Pay"));

    const QString connection = m_db.connectionName();
    m_db = FolderDb();
    GetParam().end(m_folder, connection);
    const QString file = FolderDb::databaseFile(m_folder);
    ASSERT_TRUE(QFile::remove(file));
    QFile::remove(file + QLatin1String("-wal"));
    QFile::remove(file + QLatin1String("-shm"));
    ASSERT_TRUE(QFile::copy(FolderDb::databaseFile(other), file));

    m_db = FolderDb(m_folder);
    expectColumns(QStringLiteral("pay"), list({"A", "X"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SchemaKnowledgeOfAReopening,
    testing::Values(ConnectionEnd{"ClosedByTheFolder",
                                  [](const QString &folder, const QString &) { FolderDb::close(folder); }},
                    ConnectionEnd{"RemovedFromQt",
                                  [](const QString &, const QString &connection) {
                                      QSqlDatabase::database(connection, false).close();
                                      QSqlDatabase::removeDatabase(connection);
                                  }}),
    [](const testing::TestParamInfo<ConnectionEnd> &info) { return std::string(info.param.name); });

} // namespace

// Adding a missing column to an existing table (plain, required, autoincrement)
// and changing the declared type of columns, all or nothing.

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "EDatabaseError.h"
#include "FirmFolderFixture.h"
#include "OldDatabaseFixture.h"
#include "RestructureTables.h"
#include "TableCatalogue.h"
#include "Transaction.h"

namespace {

using OldDatabase::ColumnsOf;
using OldDatabase::IndexesOf;
using OldDatabase::RowsOf;

// A folder whose tables stand at an older data version.
class OldFolderTest : public testing::Test
{
protected:
    void build(int version, const QStringList &omitted = {})
    {
        ASSERT_TRUE(m_dir.isValid());
        OldDatabase::Build(folder(), version, omitted);
    }
    void TearDown() override { FolderDb::close(folder()); }
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    FolderDb db() const { return FolderDb(folder()); }

    QStringList declaredColumns(const QString &table, int version) const
    {
        QStringList names;
        for (const TFieldDecl &field : OldDatabase::fieldsAt(*FindTableDecl(table), version))
            names << field.name;
        return names;
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(OldFolderTest, PlainAndRequiredColumnsAreAddedOnce)
{
    build(38); // dolmGD before IzpIme
    db().exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID) "
                             "values (2003, 1, '2003-01-01', '2003-01-05', 'София', 7)"));

    AddMissingField(folder(), QStringLiteral("dolmGD"), QStringLiteral("IzpIme"), true, 30, TFieldKind::Alpha);
    AddMissingField(folder(), QStringLiteral("dolmGD"), QStringLiteral("Meseci_Broi"), false, 0, TFieldKind::Integer);
    // Present already, in another letter case: nothing happens.
    AddMissingField(folder(), QStringLiteral("dolmGD"), QStringLiteral("izpime"), true, 30, TFieldKind::Alpha);
    AddMissingField(folder(), QStringLiteral("DOLMGD"), QStringLiteral("MIASTO"), true, 30, TFieldKind::Alpha);

    const QStringList columns = ColumnsOf(db(), QStringLiteral("dolmGD"));
    EXPECT_EQ(columns.mid(columns.size() - 2),
              (QStringList{"IzpIme VARCHAR(30) NOT NULL", "Meseci_Broi INTEGER"}));
    // The row already there reads blank; a new row still needs a value.
    EXPECT_EQ(db().scalar(QStringLiteral("select IzpIme from dolmGD")).toString(), QString());
    EXPECT_FALSE(db().scalar(QStringLiteral("select IzpIme from dolmGD")).isNull());
    EXPECT_THROW(db().exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, "
                                          "Miasto, IzpID, IzpIme) values (2003, 2, '2003-01-01', "
                                          "'2003-01-05', 'София', 7, NULL)")),
                 EDatabaseError);

    // A table the folder lacks is the engine's error, counted by the run.
    EXPECT_THROW(AddMissingField(folder(), QStringLiteral("dolmNone"), QStringLiteral("X"), false, 0,
                                 TFieldKind::Integer),
                 EDatabaseError);
}

// ALTER TABLE cannot add dolmVedom.ID: the table is rebuilt with it at its declared
// place, the rows numbered in rowid order, the indexes and the values kept.
TEST_F(OldFolderTest, AutoIncrementColumnByRebuild)
{
    struct Case {
        const char *name;
        int version;
        QStringList omitted;
    };
    const std::vector<Case> cases = {
        {"at the end, as at version 93", 93, {}},
        {"among later columns", 100, {QStringLiteral("dolmVedom.ID")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        OldDatabase::Build(folder, c.version, c.omitted);
        const FolderDb db(folder);
        for (int nomer : {5, 6, 7, 8})
            db.exec(QStringLiteral("insert into dolmVedom (nomer, godina_mesec, EGN, ime, IsSobst, Vid, Rez4) "
                                   "values (?, '2003-05-01', '7501011234', 'Иван', 0, 0, ?)"),
                    {nomer, nomer * 10});
        db.exec(QStringLiteral("delete from dolmVedom where nomer=6"));
        const QStringList rowsBefore = RowsOf(db, QStringLiteral("dolmVedom"));
        const QStringList indexesBefore = IndexesOf(db, QStringLiteral("dolmVedom"));
        ASSERT_FALSE(indexesBefore.isEmpty());

        AddMissingField(folder, QStringLiteral("dolmVedom"), QStringLiteral("ID"), false, 0, TFieldKind::AutoInc);

        // The declared order of the catalogue, for the fields there.
        QStringList expectedOrder;
        for (const TFieldDecl &field : FindTableDecl(QStringLiteral("dolmVedom"))->currentFields())
            if (db.columnNames(QStringLiteral("dolmVedom")).contains(field.name))
                expectedOrder << field.name;
        EXPECT_EQ(db.columnNames(QStringLiteral("dolmVedom")), expectedOrder);
        EXPECT_TRUE(ColumnsOf(db, QStringLiteral("dolmVedom")).contains(QStringLiteral("ID INTEGER KEY")));
        EXPECT_EQ(IndexesOf(db, QStringLiteral("dolmVedom")), indexesBefore);

        QSqlQuery q = db.exec(QStringLiteral("select ID, nomer from dolmVedom order by rowid"));
        QStringList numbered;
        while (q.next())
            numbered << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        q.finish();
        EXPECT_EQ(numbered, (QStringList{"1:0", "2:5", "3:7", "4:8"}));

        // The other values stay; a new row gets the next number, never a used one.
        QStringList rowsAfter;
        const int idAt = db.columnNames(QStringLiteral("dolmVedom")).indexOf(QStringLiteral("ID"));
        for (const QString &row : RowsOf(db, QStringLiteral("dolmVedom"))) {
            QStringList values = row.split(QLatin1Char('|'));
            values.removeAt(idAt);
            rowsAfter << values.join(QLatin1Char('|'));
        }
        EXPECT_EQ(rowsAfter, rowsBefore);
        db.exec(QStringLiteral("delete from dolmVedom where nomer=8"));
        db.exec(QStringLiteral("insert into dolmVedom (nomer, godina_mesec, EGN, ime, IsSobst, Vid) "
                               "values (9, '2003-05-01', '7501011234', 'Иван', 0, 0)"));
        EXPECT_EQ(db.scalar(QStringLiteral("select ID from dolmVedom where nomer=9")).toInt(), 5);

        // Present now: a second addition leaves everything as it is.
        const QStringList layout = ColumnsOf(db, QStringLiteral("dolmVedom"));
        AddMissingField(folder, QStringLiteral("dolmVedom"), QStringLiteral("id"), false, 0, TFieldKind::AutoInc);
        EXPECT_EQ(ColumnsOf(db, QStringLiteral("dolmVedom")), layout);
        FolderDb::close(folder);
    }
}

TEST_F(OldFolderTest, AFailedAutoIncrementAdditionIsIgnored)
{
    build(122);
    // A table whose key already is another column cannot take a second one.
    db().exec(QStringLiteral("CREATE TABLE tKeyed (K INTEGER PRIMARY KEY, a INTEGER)"));
    db().exec(QStringLiteral("insert into tKeyed (K, a) values (10, 1)"));
    EXPECT_NO_THROW(AddMissingField(folder(), QStringLiteral("tKeyed"), QStringLiteral("ID"), false, 0,
                                    TFieldKind::AutoInc));
    EXPECT_EQ(db().columnNames(QStringLiteral("tKeyed")), (QStringList{"K", "a"}));
    EXPECT_EQ(RowsOf(db(), QStringLiteral("tKeyed")), QStringList{"10|1"});
    EXPECT_NO_THROW(AddMissingField(folder(), QStringLiteral("tNone"), QStringLiteral("ID"), false, 0,
                                    TFieldKind::AutoInc));
}

// Changing the type of dolmBanki.Ime keeps the values, the order, the required
// flags, the indexes and the autoincrement counter.
class ChangeFieldsTypeTest : public FirmFolderFixture
{
protected:
    void SetUp() override
    {
        FirmFolderFixture::SetUp();
        for (const char *name : {"Първа банка", "Втора", "Трета банка ЕАД"})
            db().exec(QStringLiteral("insert into dolmBanki (Nareditel, Ime, BankovKod, Klon) "
                                     "values (0, ?, '12345678', NULL)"),
                      {QString::fromUtf8(name)});
        db().exec(QStringLiteral("delete from dolmBanki where Ime='Трета банка ЕАД'"));
        m_columns = ColumnsOf(db(), banki());
        m_indexes = IndexesOf(db(), banki());
        m_rows = RowsOf(db(), banki());
        m_sequence = sequence();
        ASSERT_FALSE(m_indexes.isEmpty());
    }

    static QString banki() { return QStringLiteral("dolmBanki"); }
    int sequence() const
    {
        return db().scalar(QStringLiteral("select seq from sqlite_sequence where name='dolmBanki'")).toInt();
    }
    void expectUnchanged() const
    {
        EXPECT_EQ(ColumnsOf(db(), banki()), m_columns);
        EXPECT_EQ(IndexesOf(db(), banki()), m_indexes);
        EXPECT_EQ(RowsOf(db(), banki()), m_rows);
        EXPECT_EQ(sequence(), m_sequence);
        EXPECT_FALSE(Transaction::isActive(db()));
    }

    QStringList m_columns, m_indexes, m_rows;
    int m_sequence = 0;
};

TEST_F(ChangeFieldsTypeTest, ChangesOnlyTheDeclaredType)
{
    ChangeFieldsType(folder(), QStringLiteral("DOLMBANKI"), {QStringLiteral("ime"), QStringLiteral("Klon")},
                     QStringLiteral("VARCHAR(50)"));
    QStringList expected = m_columns;
    expected.replaceInStrings(QStringLiteral("Ime VARCHAR(35) NOT NULL"), QStringLiteral("Ime VARCHAR(50) NOT NULL"));
    expected.replaceInStrings(QStringLiteral("Klon VARCHAR(20)"), QStringLiteral("Klon VARCHAR(50)"));
    ASSERT_NE(expected, m_columns);
    EXPECT_EQ(ColumnsOf(db(), banki()), expected);
    EXPECT_EQ(IndexesOf(db(), banki()), m_indexes);
    EXPECT_EQ(RowsOf(db(), banki()), m_rows);
    EXPECT_EQ(sequence(), m_sequence);
    EXPECT_TRUE(db().scalar(QStringLiteral("select sql from sqlite_master where name='dolmBanki'"))
                    .toString()
                    .contains(QStringLiteral("AUTOINCREMENT")));
    EXPECT_FALSE(db().tableExists(QStringLiteral("dolmBanki_rebuild1")));
    // The number of the deleted row is never handed out again.
    db().exec(QStringLiteral("insert into dolmBanki (Nareditel, Ime, BankovKod) values (0, 'Нова', '1')"));
    EXPECT_EQ(db().scalar(QStringLiteral("select ID from dolmBanki where Ime='Нова'")).toInt(), m_sequence + 1);
}

// A failure at any point leaves the table and its values as they were, also when the
// change runs inside an upgrade step's transaction.
TEST_F(ChangeFieldsTypeTest, AFailureHalfwayLeavesTheTableAsItWas)
{
    struct Case {
        const char *name;
        QStringList fields;
        QString type;
        bool insideStep;
    };
    const std::vector<Case> cases = {
        // The rows are refused while being copied into the new table.
        {"copy refused", {QStringLiteral("Ime")}, QStringLiteral("VARCHAR(35) CHECK (length(Ime) < 6)"), false},
        {"copy refused inside a step", {QStringLiteral("Ime")}, QStringLiteral("VARCHAR(35) CHECK (length(Ime) < 6)"), true},
        // The old table is dropped already when the new one cannot take its name.
        {"rename refused", {QStringLiteral("Ime")}, QStringLiteral("VARCHAR(50)"), false},
        {"unknown column last", {QStringLiteral("Ime"), QStringLiteral("Nope")}, QStringLiteral("VARCHAR(50)"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool renameRefused = QString::fromLatin1(c.name) == QLatin1String("rename refused");
        if (renameRefused) // SQLite checks a view on the table at the rename
            db().exec(QStringLiteral("CREATE VIEW vBanki AS SELECT Ime FROM dolmBanki WHERE ID < 0"));
        if (c.insideStep) {
            Transaction step(db());
            db().exec(QStringLiteral("insert into dolmLock (Godina_mesec, Godina) values ('2011-01-01', 2011)"));
            EXPECT_THROW(ChangeFieldsType(folder(), banki(), c.fields, c.type), EDatabaseError);
            step.commit();
            // The step's own work before the failure is untouched by the inner rollback.
            EXPECT_EQ(rowCount(QStringLiteral("dolmLock")), 1);
            db().exec(QStringLiteral("delete from dolmLock"));
        } else {
            try {
                ChangeFieldsType(folder(), banki(), c.fields, c.type);
                ADD_FAILURE() << "no error";
            } catch (const EDatabaseError &error) {
                if (renameRefused) { // after the old table was dropped
                    EXPECT_TRUE(error.message().contains(QStringLiteral("vBanki")))
                        << error.message().toStdString();
                }
            }
        }
        expectUnchanged();
        if (renameRefused)
            db().exec(QStringLiteral("DROP VIEW vBanki"));
    }
}

} // namespace

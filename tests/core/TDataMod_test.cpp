/*
 * Checks the shared data module on a firm folder: the next payroll number, which data sets are
 * open, the firm's name and town, and the fields made for display. The fixture opens the folder,
 * and the tests write their rows by SQL through dataMod->Db(). Rows that a data set or the
 * settings must show are written before OpenTables(), OpenDataFolder() or open() is called, so
 * that they are there to be read.
 */
#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

#include "DataField.h"
#include "DataModFixture.h"

namespace {

class TDataModTest : public DataModFixture
{
protected:
    void SetUp() override
    {
        DataModFixture::SetUp();
        firm = path(QStringLiteral("Firm"));
        QDir().mkpath(firm);
        ASSERT_TRUE(dataMod->OpenDataFolder(firm));
    }

    // isSobst is a QVariant so that a test can store a null. A null converts to 0, so such a row
    // gets Vid 0 like the others, and only the value 1 gives Vid 1. The month is stored as text,
    // such as 2011-03-01.
    void addVedomRow(const QDate &month, int nomer, const QVariant &isSobst)
    {
        dataMod->Db().exec(QStringLiteral("insert into \"dolmVedom\" (\"godina_mesec\", \"nomer\", "
                                          "\"IsSobst\", \"ime\", \"Vid\", \"EGN\") "
                                          "values (?, ?, ?, ?, ?, ?)"),
                           {month.toString(Qt::ISODate), nomer, isSobst, QStringLiteral("Лице"),
                            isSobst.toInt() == 1 ? 1 : 0, QStringLiteral("7501010000")});
    }

    // The old row is deleted first, so one ID never has two contents.
    void setConfig(int id, const QVariant &content)
    {
        dataMod->Db().exec(QStringLiteral("delete from \"dolmConfig\" where \"ID\"=?"), {id});
        dataMod->Db().exec(QStringLiteral("insert into \"dolmConfig\" (\"ID\", \"Content\") values (?, ?)"),
                           {id, content});
    }

    // Kept as a member because the settings test opens the same folder again for each of its
    // cases.
    QString firm;
};

} // namespace

TEST_F(TDataModTest, NextNomerCountsOwnersAndOthersApart)
{
    const QDate march(2011, 3, 1);
    addVedomRow(march, 1, 0);
    addVedomRow(march, 7, QVariant()); // IsSobst null counts with the others
    addVedomRow(march, 4, 1);
    addVedomRow(QDate(2011, 4, 1), 50, 0); // another month
    addVedomRow(QDate(2011, 4, 1), 60, 1);

    // The others have 1 and 7 in March, so 8 is next; the owner's 4 gives 5. The 50 and 60 of
    // April must not count, and February has no rows, so both kinds start at 1.
    EXPECT_EQ(dataMod->NextNomer(2011, 3, false), 8);
    EXPECT_EQ(dataMod->NextNomer(2011, 3, true), 5);
    EXPECT_EQ(dataMod->NextNomer(2011, 2, false), 1);
    EXPECT_EQ(dataMod->NextNomer(2011, 2, true), 1);
    addVedomRow(QDate(2011, 5, 1), 3, 1);
    EXPECT_EQ(dataMod->NextNomer(2011, 5, false), 1) << "owners alone leave the others empty";
}

TEST_F(TDataModTest, OpenTablesOpensExactlyTheSharedComponents)
{
    struct Component { const char *name; DataSet *ds; bool open; };
    // The expected state after opening. The payroll table and the two qryTemp queries stay closed,
    // and the loop below still expects them to be tied to the open folder.
    const Component components[] = {
        {"tblVedom", &dataMod->tblVedom, false}, {"tblExt", &dataMod->tblExt, true},
        {"tblDeca", &dataMod->tblDeca, true},    {"tblCat", &dataMod->tblCat, true},
        {"tblBanki", &dataMod->tblBanki, true},  {"tblOtdeli", &dataMod->tblOtdeli, true},
        {"qryTemp1", &dataMod->qryTemp1, false}, {"qryTemp2", &dataMod->qryTemp2, false},
        {"qryNullFieldHack", &dataMod->qryNullFieldHack, true}};
    for (const Component &c : components) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ds->active(), c.open);
        EXPECT_EQ(c.ds->database().folder(), dataMod->DataFolder());
    }

    dataMod->CloseTables();
    for (const Component &c : components) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.ds->active());
    }

    // Starting from closed data sets, OpenTables() must bring back the same state that opening the
    // folder gave.
    dataMod->OpenTables();
    for (const Component &c : components) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ds->active(), c.open);
    }
}

TEST_F(TDataModTest, NullFloatFieldIsAlwaysNull)
{
    // A payroll row exists, yet the query must stay empty. That keeps the field null whatever the
    // payroll holds, and the tables are opened again after the insert to prove it.
    addVedomRow(QDate(1983, 4, 7), 1, 0);
    dataMod->OpenTables();
    EXPECT_TRUE(dataMod->qryNullFieldHack.isEmpty());
    EXPECT_TRUE(dataMod->NullFloatField().isNull());
    EXPECT_EQ(dataMod->NullFloatField().fieldName().toLower(), QStringLiteral("boln"));
}

TEST_F(TDataModTest, FirmNameAndTownFromTheSettings)
{
    struct Case {
        const char *name;
        QVariant nameValue;
        QVariant townValue;
        QString firmName;
        QString firmTown;
    };
    // 37 characters long, so the cut to 30 falls inside the word "услуги" and leaves "услу".
    const QString longName = QStringLiteral("Първа фирма за счетоводни услуги ЕООД");
    const Case cases[] = {
        {"trimmed", QStringLiteral("  Алфа ООД  "), QStringLiteral(" София "),
         QStringLiteral("Алфа ООД"), QStringLiteral("София")},
        {"cut to 30", longName, QVariant(), longName.left(30), QString()},
        {"blank name: the folder's own name", QStringLiteral("   "), QStringLiteral("Пловдив"),
         QStringLiteral("Firm"), QStringLiteral("Пловдив")},
        {"no rows", QVariant(), QVariant(), QStringLiteral("Firm"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are removed before a case, so nothing is left from the one before. A null
        // value in the table means that no row is written at all, unlike the blank name, which is
        // stored.
        dataMod->Db().exec(QStringLiteral("delete from \"dolmConfig\" where \"ID\" in (15, 16)"));
        if (!c.nameValue.isNull())
            setConfig(15, c.nameValue);
        if (!c.townValue.isNull())
            setConfig(16, c.townValue);
        // The folder is opened again so that the name and town are taken from the rows just
        // written.
        ASSERT_TRUE(dataMod->OpenDataFolder(firm));
        EXPECT_EQ(dataMod->FirmName(), c.firmName);
        EXPECT_EQ(dataMod->FirmTown(), c.firmTown);
    }
}

TEST_F(TDataModTest, BanksShowTheirFullName)
{
    const FolderDb db = dataMod->Db();
    // Rows already in the table would upset the count of two below.
    db.exec(QStringLiteral("delete from \"dolmBanki\""));
    db.exec(QStringLiteral("insert into \"dolmBanki\" (\"Nareditel\", \"Ime\", \"Klon\", \"BankovKod\") "
                           "values (0, ?, ?, ?)"),
            {QStringLiteral("Банка"), QStringLiteral("Клон Пловдив"), QStringLiteral("11111111")});
    // A null Klon must leave the name alone, without the " - " that joins the two parts.
    db.exec(QStringLiteral("insert into \"dolmBanki\" (\"Nareditel\", \"Ime\", \"Klon\", \"BankovKod\") "
                           "values (0, ?, NULL, ?)"),
            {QStringLiteral("Друга банка"), QStringLiteral("22222222")});
    dataMod->OpenTables();

    DataSet &banks = dataMod->tblBanki;
    ASSERT_EQ(banks.recordCount(), 2);
    QStringList names;
    for (banks.first(); !banks.eof(); banks.next())
        names << banks.fieldByName(QStringLiteral("PulnoIme")).asString();
    // Sorted here because the order of the rows is not what the test is about.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Банка - Клон Пловдив"), QStringLiteral("Друга банка")}));
}

TEST_F(TDataModTest, PayrollShowsUninsuredMembersAsWholeNumbers)
{
    addVedomRow(QDate(2011, 3, 1), 1, 0);
    addVedomRow(QDate(2011, 3, 1), 2, 0);
    dataMod->Db().exec(QStringLiteral("update \"dolmVedom\" set \"BroiNeosig\"=2 where \"nomer\"=2"));
    DataSet &vedom = dataMod->tblVedom;
    // Opening the folder leaves this table closed, so the test gives it the database and opens it
    // after the rows are written.
    ASSERT_FALSE(vedom.active());
    vedom.setDatabase(dataMod->Db());
    vedom.open();

    QStringList shown;
    for (vedom.first(); !vedom.eof(); vedom.next()) {
        if (vedom.fieldByName(QStringLiteral("nomer")).asInteger() > 0)
            shown << vedom.fieldByName(QStringLiteral("BroiNeosig")).displayText();
    }
    shown.sort();
    // The first row never got a BroiNeosig, yet it must show as "0"; the second must show "2"
    // without decimals.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("0"), QStringLiteral("2")}));
}

/*
 * Checks the firm's settings, which are rows of dolmConfig whose ID is the key's 1-based place in
 * ConfigKeys. Reading and writing both go through ConfigKeyIndex, so letter case does not matter
 * and an unknown key raises before the table is touched. Most tests pass the connection of a firm
 * folder, while the last one uses the overloads that work on the data module's open folder.
 */
#include <QDir>
#include <QSqlDatabase>

#include <gtest/gtest.h>

#include "DataModFixture.h"
#include "EQdException.h"
#include "FirmFolderFixture.h"
#include "FirmSettings.h"

namespace {

class FirmSettingsTest : public FirmFolderFixture
{
protected:
    int configRows() const { return rowCount(QStringLiteral("dolmConfig")); }
    // Reads by ID without the key lookup, so a test can tell which row a key was written to.
    QVariant storedContent(int id) const
    {
        return db().scalar(QStringLiteral("select Content from dolmConfig where ID=?"), {id});
    }
};

TEST(ConfigKeyIndexTest, KeysAreNumberedInListOrderInAnyLetterCase)
{
    struct Case {
        const char *key;
        int index;
    };
    // These numbers are the IDs stored in the firms' databases. A key put in the middle of the
    // list would shift the later ones, and existing rows would then be read under the wrong keys;
    // new keys belong at the end.
    const Case cases[] = {
        {"prot_ime", 1},          {"prot_Ime", 1},          {"PROT_IME", 1},
        {"prot_egn", 11},         {"firma_MOL", 12},        {"firma_MOL_EGN", 13},
        {"firma_free_name", 15},  {"firma_free_town", 16},  {"prot_ime2", 17},
        {"prot_egn2", 27},        {"firma_NKID2008", 28},   {"firma_pornomer_sega", 29},
        {"budget", 30},           {"porN_2010", 31},        {"porN_2011", 32},
        {"Osig_Kasa", 33},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ConfigKeyIndex(QString::fromUtf8(c.key)), c.index);
    }
    ASSERT_EQ(ConfigKeys().size(), 33);
    // Covers the keys the table above leaves out, and would also fail on a key listed twice, as
    // one of its two places could not be returned.
    for (int i = 0; i < ConfigKeys().size(); ++i)
        EXPECT_EQ(ConfigKeyIndex(ConfigKeys().at(i)), i + 1) << ConfigKeys().at(i).toStdString();
}

TEST(ConfigKeyIndexTest, UnknownKeyIsQuotedInSmallLetters)
{
    // An empty key and one with a leading blank are unknown too: keys are not trimmed before the
    // lookup.
    for (const QString &key : {QStringLiteral("Prot_Ime3"), QString(), QStringLiteral(" prot_ime"),
                              QStringLiteral("porn_2012")}) {
        SCOPED_TRACE(key.toStdString());
        try {
            ConfigKeyIndex(key);
            // Reached when nothing was thrown. ADD_FAILURE records the failure without throwing,
            // so the handler below does not hide it.
            ADD_FAILURE() << "no error";
        } catch (const EQdException &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Неоткрит конфигурационен ключ '") + key.toLower() + "'");
        }
    }
}

TEST_F(FirmSettingsTest, KeyNeverWrittenReadsEmpty)
{
    EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("budget")), QString());
    // A row whose value is null reads empty as well.
    db().exec(QStringLiteral("insert into dolmConfig (ID, Content) values (?, ?)"),
              {33, QVariant()});
    // "osig_kasa" is key 33, the ID of the row inserted just above.
    EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("osig_kasa")), QString());
}

TEST_F(FirmSettingsTest, FirstWriteInsertsSecondUpdates)
{
    // Rows are compared with this count, so the test does not depend on what the fixture's table
    // already holds.
    const int before = configRows();
    WriteConfigValue(db(), QStringLiteral("porN_2010"), QStringLiteral("7"));
    EXPECT_EQ(configRows(), before + 1);
    EXPECT_EQ(storedContent(31).toString(), QStringLiteral("7"));

    // The other spelling must lead to row 31 again and update it; a second row for the same ID
    // would show in the two counts below.
    WriteConfigValue(db(), QStringLiteral("PORN_2010"), QStringLiteral("12"));
    EXPECT_EQ(configRows(), before + 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from dolmConfig where ID=31")).toInt(), 1);
    EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("porn_2010")), QStringLiteral("12"));
    // The neighbours are untouched.
    EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("porn_2011")), QString());
}

TEST_F(FirmSettingsTest, KeysInAnyLetterCaseAddressTheSameRow)
{
    WriteConfigValue(db(), QStringLiteral("prot_Ime"), QStringLiteral("Иван Петров"));
    for (const QString &key :
         {QStringLiteral("prot_ime"), QStringLiteral("PROT_IME"), QStringLiteral("Prot_IME")}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(ReadConfigValue(db(), key), QStringLiteral("Иван Петров"));
    }
    EXPECT_EQ(storedContent(1).toString(), QStringLiteral("Иван Петров"));
}

TEST_F(FirmSettingsTest, UnknownKeyRaisesAndWritesNothing)
{
    const int before = configRows();
    const QString expected = QStringLiteral("Неоткрит конфигурационен ключ 'firma_xyz'");
    try {
        // Reading an unknown key raises as well; empty text is kept for known keys that have no
        // value.
        ReadConfigValue(db(), QStringLiteral("Firma_XYZ"));
        ADD_FAILURE() << "reading: no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), expected);
    }
    try {
        WriteConfigValue(db(), QStringLiteral("Firma_XYZ"), QStringLiteral("x"));
        ADD_FAILURE() << "writing: no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), expected);
    }
    // The failed write must leave neither a new row nor an old one changed to 'x'.
    EXPECT_EQ(configRows(), before);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from dolmConfig where Content='x'")).toInt(),
              0);
}

TEST_F(FirmSettingsTest, ValuesRoundTripAndLongValuesAreCut)
{
    struct Case {
        const char *name;
        QString value;
        QString stored;
    };
    // The 100 Cyrillic letters take 200 bytes in UTF-8, so the expected result, those letters
    // without the z's, shows that the limit counts characters. A cut at 100 bytes would keep 50
    // letters.
    const QString long150 = QString(100, QChar(u'Я')) + QString(50, QLatin1Char('z'));
    const Case cases[] = {
        {"quotes", QStringLiteral("O'Neil \"x\""), QStringLiteral("O'Neil \"x\"")},
        {"sql-like text", QStringLiteral("'); drop table dolmConfig; --"),
         QStringLiteral("'); drop table dolmConfig; --")},
        {"exactly 100", QString(100, QLatin1Char('a')), QString(100, QLatin1Char('a'))},
        {"150 cut to 100", long150, long150.left(100)},
        {"empty", QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The entries share one key, so each write replaces the one before. The last therefore
        // also shows that an empty value clears the 100 characters stored earlier.
        WriteConfigValue(db(), QStringLiteral("firma_mol"), c.value);
        EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("firma_mol")), c.stored);
    }
    // The value holding a drop statement was stored as text and not run.
    EXPECT_TRUE(db().tableExists(QStringLiteral("dolmConfig")));
}

TEST_F(FirmSettingsTest, ReadsThroughAConnectionOfItsOwn)
{
    WriteConfigValue(db(), QStringLiteral("firma_free_town"), QStringLiteral("Русе"));
    const QString connection = QStringLiteral("firmsettings-test");
    {
        // The block destroys this handle before removeDatabase is called, as Qt requires that no
        // copy of a connection is still in use then.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        other.setDatabaseName(FolderDb::databaseFile(folder()));
        // Read-only access makes sure that reading writes nothing, not even for a key that has no
        // row yet.
        other.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(other.open());
        EXPECT_EQ(ReadConfigValue(other, QStringLiteral("Firma_Free_Town")), QStringLiteral("Русе"));
        EXPECT_EQ(ReadConfigValue(other, QStringLiteral("firma_free_name")), QString());
        other.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

TEST_F(FirmSettingsTest, MissingTableRaisesTheEngineError)
{
    db().exec(QStringLiteral("drop table dolmConfig"));
    // A missing table is an error here, unlike a missing row, which reads as empty.
    EXPECT_THROW(ReadConfigValue(db(), QStringLiteral("budget")), EQdException);
    EXPECT_THROW(WriteConfigValue(db(), QStringLiteral("budget"), QStringLiteral("1")),
                 EQdException);
}

class FirmSettingsDataModTest : public DataModFixture
{
};

TEST_F(FirmSettingsDataModTest, WorkOnTheDataModulesFolder)
{
    const QString firm = path(QStringLiteral("Firm"));
    ASSERT_TRUE(QDir().mkpath(firm));
    ASSERT_TRUE(dataMod->OpenDataFolder(firm));
    // No connection is passed: the value goes to the folder opened just above, so OpenDataFolder
    // has to succeed first. The last check reads it back through dataMod->Db() to show that both
    // forms use the same database.
    WriteConfigValue(QStringLiteral("Budget"), QStringLiteral("1"));
    EXPECT_EQ(ReadConfigValue(QStringLiteral("BUDGET")), QStringLiteral("1"));
    EXPECT_EQ(ReadConfigValue(dataMod->Db(), QStringLiteral("budget")), QStringLiteral("1"));
}

} // namespace

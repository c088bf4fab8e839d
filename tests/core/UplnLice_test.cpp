/*
 * Checks that person records survive being written and read back in two stores: numbered sections
 * of an INI file, and setting keys in the firm's database. A helper builds a record whose fields
 * all differ, the tests store it, and comparing whole records then shows a lost or swapped field.
 * The INI store also remembers the person written last, while the database store holds two
 * authorisers that are written together or not at all. In both stores an absent country reads as
 * Bulgaria.
 */
#include "UplnLice.h"

#include <QFile>

#include <gtest/gtest.h>

#include "ConfigTable.h"
#include "EQdException.h"
#include "FirmFolderFixture.h"
#include "ScopedProgramFolder.h"
#include "QStringPrinter.h"
#include "TIniFile.h"

namespace {

// Each field gets the tag and its own name, so person("old") has "old Ime" in Ime. Two persons
// with different tags therefore differ in every field, and no two fields of one person are equal.
TUplnInfo person(const QString &tag)
{
    TUplnInfo info;
    for (int i = 0; i < int(UplnFieldNames.size()); ++i)
        UplnField(info, i) = tag + QLatin1Char(' ') + UplnFieldNames[i].toString();
    return info;
}

class UplnLiceTest : public FirmFolderFixture
{
protected:
    // As a member it is set up after the firm folder of the base class and torn down before it.
    ScopedProgramFolder program;
};

TEST_F(UplnLiceTest, MissingFileReadsEmptyPersonInBulgariaAsPersonZero)
{
    // The record starts full, so the comparison below fails if reading leaves any old field in
    // place.
    TUplnInfo info = person(QStringLiteral("old"));
    // Index -1 asks for the remembered person; with nothing remembered the answer is person 0.
    EXPECT_EQ(ReadUplnLice(info, -1), 0);
    TUplnInfo expected;
    expected.Durjava = QStringLiteral("България");
    EXPECT_EQ(info, expected);
    EXPECT_FALSE(QFile::exists(ProtIniFileName()));
}

TEST_F(UplnLiceTest, WritesEachPersonIntoItsSectionAndRemembersTheLastOne)
{
    WriteUplnLice(person(QStringLiteral("първо")), 0);
    // The second write must leave the first person's section alone and move the remembered index
    // from 0 to 2.
    WriteUplnLice(person(QStringLiteral("трето")), 2);

    const TIniFile ini(ProtIniFileName());
    // Person 0 has the section name without a number; for the others the index is appended, so
    // person 2 is in Protokol2.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Protokol"), QStringLiteral("Ime"), {}), QStringLiteral("първо Ime"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Protokol2"), QStringLiteral("LK_Izdatel"), {}),
              QStringLiteral("трето LK_Izdatel"));
    // The default -9 is no person's index, so a missing key cannot pass for a stored one.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("SelLice"), QStringLiteral("SelLice"), -9), 2);

    TUplnInfo info;
    EXPECT_EQ(ReadUplnLice(info, -1), 2);
    EXPECT_EQ(info, person(QStringLiteral("трето")));
    EXPECT_EQ(ReadUplnLice(info, 0), 0);
    EXPECT_EQ(info, person(QStringLiteral("първо")));
    // Reading never changes the choice.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("SelLice"), QStringLiteral("SelLice"), -9), 2);
    // An index outside the seven persons reads the first.
    EXPECT_EQ(ReadUplnLice(info, 7), 0);
}

TEST_F(UplnLiceTest, EmptyStoredCountryReadsBulgaria)
{
    TUplnInfo info = person(QStringLiteral("x"));
    info.Durjava.clear();
    WriteUplnLice(info, 4);
    TUplnInfo read;
    // The country was written empty and the default comes in on reading, so an empty country does
    // not survive the round trip.
    ReadUplnLice(read, 4);
    EXPECT_EQ(read.Durjava, QStringLiteral("България"));
}

TEST_F(UplnLiceTest, NewFileIsOwnerOnlyAndAnExistingFileKeepsItsRights)
{
    WriteUplnLice(person(QStringLiteral("a")), 1);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther;
    // The mask drops the other bits Qt reports, such as those for the current user, which would
    // break a plain comparison.
    EXPECT_EQ(QFile::permissions(ProtIniFileName()) & (ownerOnly | others), ownerOnly);

    WriteUplnLice(person(QStringLiteral("b")), 1);
    EXPECT_EQ(QFile::permissions(ProtIniFileName()) & (ownerOnly | others), ownerOnly);
}

TEST_F(UplnLiceTest, AuthorisersAreTheFirmsSettingKeysInAnyLetterCase)
{
    // Keys 1 to 11 hold the first authoriser, 17 to 27 the second.
    EXPECT_EQ(ConfigKeyIndex(QStringLiteral("prot_Ime")), 1);
    EXPECT_EQ(ConfigKeyIndex(QStringLiteral("prot_EGN")), 11);
    EXPECT_EQ(ConfigKeyIndex(QStringLiteral("prot_Ime2")), 17);
    EXPECT_EQ(ConfigKeyIndex(QStringLiteral("prot_EGN2")), 27);

    // The key is written in capitals yet must reach the field Ime, whose key is spelled prot_Ime.
    WriteConfigValue(db(), QStringLiteral("PROT_IME"), QStringLiteral("Иван Иванов"));
    WriteConfigValue(db(), QStringLiteral("prot_egn2"), QStringLiteral("7501010010"));
    const TUplnInfo first = ReadUplnAuthoriser(db(), 1);
    const TUplnInfo second = ReadUplnAuthoriser(db(), 2);
    EXPECT_EQ(first.Ime, QStringLiteral("Иван Иванов"));
    // Keys not yet written read as empty text; only the country has a default.
    EXPECT_EQ(first.EGN, QString());
    EXPECT_EQ(second.EGN, QStringLiteral("7501010010"));
    EXPECT_EQ(second.Ime, QString());
    EXPECT_EQ(first.Durjava, QStringLiteral("България"));
    EXPECT_EQ(second.Durjava, QStringLiteral("България"));

    WriteUplnAuthorisers(db(), person(QStringLiteral("1")), person(QStringLiteral("2")));
    EXPECT_EQ(ReadUplnAuthoriser(db(), 1), person(QStringLiteral("1")));
    EXPECT_EQ(ReadUplnAuthoriser(db(), 2), person(QStringLiteral("2")));
    // The second authoriser's keys are the first one's with a 2 at the end, so prot_LK_Data2 holds
    // "2 LK_Data".
    EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("prot_LK_Data2")), QStringLiteral("2 LK_Data"));
}

TEST_F(UplnLiceTest, RefusedKeyLeavesEveryAuthoriserKeyAsItWas)
{
    WriteUplnAuthorisers(db(), person(QStringLiteral("стар")), person(QStringLiteral("стар2")));
    // The trigger comes after the first write, which has to succeed. It refuses ID 25, inside the
    // second authoriser's range of 17 to 27. In SQLite an abort undoes only the failing statement,
    // so keys already updated, such as 1 to 24 in key order, return to their old values only if
    // all the writes share one transaction.
    db().exec(QStringLiteral("create trigger stop before update on dolmConfig when new.ID = 25 "
                             "begin select raise(abort, 'refused'); end"));
    EXPECT_THROW(WriteUplnAuthorisers(db(), person(QStringLiteral("нов")), person(QStringLiteral("нов2"))),
                 EQdException);
    EXPECT_EQ(ReadUplnAuthoriser(db(), 1), person(QStringLiteral("стар")));
    EXPECT_EQ(ReadUplnAuthoriser(db(), 2), person(QStringLiteral("стар2")));
}

} // namespace

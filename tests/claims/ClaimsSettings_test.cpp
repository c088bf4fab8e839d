/*
 * Exercises ClaimsSettings against an ini file in a temporary folder, and the splitting of stored
 * identifiers. The tests compare the file's raw text as well as the values read back, because
 * writes must preserve lines, spelling and order that were already there.
 */
#include "ClaimsFixtures.h"
#include "ClaimsSettings.h"
#include "StoredIdentifier.h"

namespace {

class ClaimsSettingsTest : public ProgramFolderFixture {};

TEST_F(ClaimsSettingsTest, MissingFileReadsDefaultsAndFirstWriteCreatesIt)
{
    ClaimsSettings settings(folder());
    EXPECT_FALSE(settings.FileExists());
    EXPECT_EQ(settings.MediumLetter(), QStringLiteral("A"));
    EXPECT_FALSE(settings.IsFund());
    EXPECT_EQ(settings.ReadEmployer().personFlag, QStringLiteral("0"));
    EXPECT_EQ(settings.ReadBearer().egnFlag, QStringLiteral("0"));
    EXPECT_EQ(settings.ReadDates().type, QStringLiteral("0"));
    EXPECT_EQ(settings.ReadDates().monthTo, QStringLiteral("1"));
    EXPECT_EQ(settings.ReadDates().yearTo, QString());
    EXPECT_EQ(settings.LastExportTime(), QString());
    // Reading, even of several sections, must not create the file; the defaults come from the code
    // alone.
    EXPECT_EQ(iniBytes(), QByteArray("<missing>"));

    settings.WriteFirstStartDate(QDate(2026, 3, 5));
    EXPECT_TRUE(settings.FileExists());
    // The key mixes alphabets: a Latin D followed by Cyrillic АТЕ. It looks like plain "DATE", but
    // typing it in one alphabet would give a different key.
    EXPECT_EQ(iniBytes(), QByteArray("[Date Begin]\r\nD") + Cp1251::fromUnicode(u"АТЕ")
                              + QByteArray("=05/03/2026\r\n"));
    EXPECT_EQ(settings.FirstStartDate(), QStringLiteral("05/03/2026"));
}

TEST_F(ClaimsSettingsTest, NamesIgnoreCaseAndOtherLinesStayUntouched)
{
    writeIni(QStringLiteral("; бележка\r\n[dataemployer]\r\nbul/egn/pnf=121212121\r\nДруг=x\r\n"
                            "[Address]\r\nAddr=ул. Роза 5\r\n[kasa]\r\nflag=1\r\n"));
    ClaimsSettings settings(folder());
    EXPECT_EQ(settings.EmployerIdentifier(), QStringLiteral("121212121"));
    EXPECT_EQ(settings.ReadEmployer().address, QStringLiteral("ул. Роза 5"));
    EXPECT_TRUE(settings.IsFund());

    // The settings are read, changed in one field and written back, so the other fields keep their
    // values.
    EmployerSettings e = settings.ReadEmployer();
    e.name = QStringLiteral("Фирма");
    settings.WriteEmployer(e);
    const QString text = Cp1251::toUnicode(iniBytes());
    // The existing key keeps its lower-case spelling, and NAME, which was not there, is added at
    // the end of its section after the unknown line. Fields without a value are written too, as
    // CITY= shows below.
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "; бележка\r\n[dataemployer]\r\nbul/egn/pnf=121212121\r\nДруг=x\r\nNAME=Фирма\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[Address]\r\nAddr=ул. Роза 5\r\nCITY=\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[kasa]\r\nflag=1\r\n")));
    // The medium's letter belongs to another setting and must not appear as a side effect of
    // saving the employer.
    EXPECT_FALSE(text.contains(QStringLiteral("\nUS=")));
}

TEST_F(ClaimsSettingsTest, MediumFolderOfTheLetter)
{
    const QString stick = m_dir.filePath(QStringLiteral("stick"));
    ClaimsSettings settings(folder());
    EXPECT_EQ(settings.InsertedMediumFolder(), QString()); // no folder configured
    settings.SetMediumLetter(QStringLiteral("E"));
    settings.SetMediumFolder(QStringLiteral("E"), stick);
    // A configured path is not enough: the result stays empty until the folder exists, which is
    // how a medium that is not inserted shows up.
    EXPECT_EQ(settings.InsertedMediumFolder(), QString()); // the folder does not exist
    ASSERT_TRUE(QDir().mkdir(stick));
    EXPECT_EQ(settings.InsertedMediumFolder(), stick);
    EXPECT_EQ(settings.MediumFolderOf(QStringLiteral("A")), QString());
    EXPECT_TRUE(Cp1251::toUnicode(iniBytes()).contains(
        QStringLiteral("[OTHER]\r\nUS=E\r\n\r\n[Nositel]\r\nE=") + stick + QStringLiteral("\r\n")));
}

// An eleven-character value ending in 0 or 2 is a person's ten-character number plus a kind
// character: "10000000012" splits into Lnch and "1000000001". Other values stay whole as Bulstat,
// including "10000000011", which has the same length but ends in 1.
TEST(StoredIdentifierTest, SplitsAPersonByItsKindCharacter)
{
    struct Case {
        const char *stored;
        StoredIdentifier::Kind kind;
        const char *number;
    } cases[] = {
        {"75010200180", StoredIdentifier::Kind::Egn, "7501020018"},
        {"10000000012", StoredIdentifier::Kind::Lnch, "1000000001"},
        {"10000000011", StoredIdentifier::Kind::Bulstat, "10000000011"},
        {"121212121", StoredIdentifier::Kind::Bulstat, "121212121"},
        {"1212121210017", StoredIdentifier::Kind::Bulstat, "1212121210017"},
        {"", StoredIdentifier::Kind::Bulstat, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        const StoredIdentifier id = StoredIdentifier::split(QString::fromLatin1(c.stored));
        EXPECT_EQ(id.kind, c.kind);
        EXPECT_EQ(id.number, QString::fromLatin1(c.number));
        // joined() must put the kind character back, so that splitting and saving an identifier
        // does not change it.
        EXPECT_EQ(id.joined(), QString::fromLatin1(c.stored));
    }
}

} // namespace

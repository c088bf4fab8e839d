/*
 * Checks how notifications are read from the table dolmUv62 into a record, by ID or by person and
 * contract date, and how their codes turn into texts. Tests insert rows with plain SQL, call the
 * reader and compare the result with an expected record. A search that finds nothing must reset
 * the record, so many tests fill it with old values first. The readers come in two forms, one
 * given a database and one using the open folder of the data module. The code tables and their
 * text helpers are also tested without a database.
 */
#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

#include "DataModFixture.h"
#include "FirmFolderFixture.h"
#include "TDogOsnov.h"
#include "TipDocTexts.h"
#include "Uv62Reader.h"

namespace {

class Uv62ReaderTest : public FirmFolderFixture
{
protected:
    // Stores a notification with every column set; returns its ID.
    int addNotification(int tipDoc, int dogOsnov) const
    {
        // Dates go in as year-month-day text, and the values follow the order of the column list.
        // KodKor and Izprateno are fixed at 0.
        db().exec(QStringLiteral(
                      "insert into dolmUv62 (KodKor, TipDoc, IsLn4, EGN, FirstName, SurName, "
                      "Family, DogOsnov, DogDate, DogVuznagr, DogNomer, DogSrok, ImeDluj, ID_NKPD, "
                      "ImeDeinost, ID_NKID, DateEnd, Izprateno) "
                      "values (0, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                  {tipDoc, QStringLiteral("7501010010"), QStringLiteral("Петър"),
                   QStringLiteral("Иванов"), QStringLiteral("Петров"), dogOsnov,
                   QStringLiteral("2008-03-17"), 1234.56, QStringLiteral("12/2008"),
                   QStringLiteral("2009-03-16"), QStringLiteral("Счетоводител"),
                   QStringLiteral("33131001"), QStringLiteral("Счетоводни услуги"),
                   QStringLiteral("69.20"), QStringLiteral("2009-01-31")});
        // Gives the new row's ID as long as that row has the highest one, which holds here because
        // the callers move no IDs beforehand.
        return db().scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
    }
};

TEST_F(Uv62ReaderTest, ReadsEveryColumnAndBothTexts)
{
    const int id = addNotification(1, 2);
    TUv62Info info;
    // Old text in a derived field must be replaced too, not just the fields that come from
    // columns.
    info.TipDocText = QStringLiteral("стара стойност");
    ReadUv62Info(db(), id, info);

    TUv62Info expected;
    expected.ID = id;
    expected.FirstName = QStringLiteral("Петър");
    expected.SurName = QStringLiteral("Иванов");
    expected.Family = QStringLiteral("Петров");
    expected.IsLn4 = true;
    expected.EGN = QStringLiteral("7501010010");
    expected.TipDoc = 1;
    // The two texts are not stored in the row; they are looked up from the codes 1 and 2.
    expected.TipDocText = QStringLiteral("1 - договор, сключен след 01.01.2003 г.");
    expected.DogOsnov = 2;
    expected.DogOsnovText = QStringLiteral("2 - срочен трудов договор по чл. 68, ал. 1, т. 1 от КТ");
    expected.DogNomer = QStringLiteral("12/2008");
    // The same double literal is written and expected, so the amount must come back without
    // rounding.
    expected.DogVuznagr = 1234.56;
    expected.DogDate = QDate(2008, 3, 17);
    expected.DogSrok = QDate(2009, 3, 16);
    expected.ID_NKPD = QStringLiteral("33131001");
    expected.ImeDluj = QStringLiteral("Счетоводител");
    expected.ID_NKID = QStringLiteral("69.20");
    expected.ImeDeinost = QStringLiteral("Счетоводни услуги");
    expected.DateEnd = QDate(2009, 1, 31);
    EXPECT_EQ(info, expected);
}

// The texts are UTF-16 literals ending in a zero, which QString::fromUtf16 uses to find their
// length.
struct TextCase {
    const char *name;
    int tipDoc;
    int dogOsnov;
    const char16_t *tipDocText;
    const char16_t *dogOsnovText;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Uv62TextsTest : public Uv62ReaderTest, public testing::WithParamInterface<TextCase>
{
};

TEST_P(Uv62TextsTest, TextIsTheFirstEntryBeginningWithTheCode)
{
    const TextCase &c = GetParam();
    TUv62Info info;
    // The row is added while the arguments are evaluated, so each case reads the notification it
    // has just stored.
    ReadUv62Info(db(), addNotification(c.tipDoc, c.dogOsnov), info);
    EXPECT_EQ(info.TipDocText, QString::fromUtf16(c.tipDocText));
    EXPECT_EQ(info.DogOsnovText, QString::fromUtf16(c.dogOsnovText));
}

// Code 10 must give entry ten and not entry one, although both begin with the digit 1. Types start
// at 0 and grounds at 1, so 0 has a type text but no ground text. The values 4 and 16 lie just
// past the ends of the two tables, and these and negative codes give empty texts without an error.
INSTANTIATE_TEST_SUITE_P(
    Codes, Uv62TextsTest,
    testing::Values(
        TextCase{"Zero", 0, 0, u"0 - първоначална рег.договори действащи към 01.01.2003 г.", u""},
        TextCase{"TerminationGroundOne", 3, 1, u"3 - прекратяване след 01.01.2003 г.",
                 u"1 - безсрочен трудов договор по чл. 67, ал. 1, т. 1 от КТ"},
        TextCase{"GroundTenNotOne", 2, 10, u"2 - допълнително споразумение след 01.01.2003 г.",
                 u"10 - допълнителен трудов договор по чл. 110 от КТ"},
        TextCase{"LastGround", 1, 15, u"1 - договор, сключен след 01.01.2003 г.",
                 u"15 - трудов договор за вътрешно заместване по чл. 259 от КТ"},
        TextCase{"OutsideTheTables", 4, 16, u"", u""},
        TextCase{"Negative", -1, -1, u"", u""}),
    [](const testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

TEST_F(Uv62ReaderTest, AMissingRowGivesTheZeroRecord)
{
    // A row exists, so a reader that ignored the ID would return it instead of the zero record.
    addNotification(1, 1);
    TUv62Info info;
    info.ID = 5;
    info.EGN = QStringLiteral("1");
    info.DogDate = QDate(2008, 1, 1);
    ReadUv62Info(db(), 999, info);
    EXPECT_EQ(info, TUv62Info());
    // ID 0 belongs to no row and is treated like any other missing ID.
    ReadUv62Info(db(), 0, info);
    EXPECT_EQ(info, TUv62Info());
}

TEST(Uv62CodeTables, GroundsAndTypesInOrder)
{
    // Asserted, not just expected, because the indexing below would run past a shorter table.
    ASSERT_EQ(DogOsnovTable.size(), 15u);
    // Ground n is at index n - 1, so index 7 is ground 8 and index 12 is ground 13. The type texts
    // start at 0, so there code and index are equal.
    for (std::size_t n = 1; n <= DogOsnovTable.size(); ++n)
        EXPECT_TRUE(DogOsnovTable[n - 1].Name.startsWith(QString::number(n) + QStringLiteral(" - ")))
            << n;
    EXPECT_EQ(DogOsnovTable[7].Chlen, u"чл. 107 от КТ във връзка с чл. 83");
    EXPECT_EQ(DogOsnovTable[7].Srok, u"за срок не по-дълъг от 5 години");
    EXPECT_EQ(DogOsnovTable[12].Chlen, u"чл. 405а");
    ASSERT_EQ(TipDocTexts.size(), 4u);
    for (std::size_t n = 0; n < TipDocTexts.size(); ++n)
        EXPECT_TRUE(TipDocTexts[n].startsWith(QString::number(n) + QStringLiteral(" - "))) << n;
}

// One code is tried in both numberings: tipDocShort takes it as a type, the other three texts as a
// ground.
struct TextHelperCase {
    int code;
    const char16_t *tipDocShort;
    const char16_t *name;
    const char16_t *chlen;
    const char16_t *srok;
};

class Uv62TextHelpersTest : public testing::TestWithParam<TextHelperCase>
{
};

TEST_P(Uv62TextHelpersTest, GiveTheEntryOfTheCodeOrAnEmptyText)
{
    const TextHelperCase &c = GetParam();
    EXPECT_EQ(TipDocShortText(c.code), QString::fromUtf16(c.tipDocShort));
    EXPECT_EQ(DogOsnovName(c.code), QString::fromUtf16(c.name));
    EXPECT_EQ(DogOsnovChlen(c.code), QString::fromUtf16(c.chlen));
    EXPECT_EQ(DogOsnovSrok(c.code), QString::fromUtf16(c.srok));
}

// Types 0 and 1 share one short text. Code 4 is past the last type but still a ground, and 15 is
// the last ground. Codes -1 and 16 are outside both tables and give four empty texts.
INSTANTIATE_TEST_SUITE_P(
    Codes, Uv62TextHelpersTest,
    testing::Values(TextHelperCase{-1, u"", u"", u"", u""},
                    TextHelperCase{0, u"договор", u"", u"", u""},
                    TextHelperCase{1, u"договор", u"1 - безсрочен трудов договор по чл. 67, ал. 1, т. 1 от КТ",
                                   u"чл. 67, ал. 1, т. 1", u"неопределено време"},
                    TextHelperCase{2, u"доп.спор.", u"2 - срочен трудов договор по чл. 68, ал. 1, т. 1 от КТ",
                                   u"чл. 68, ал. 1, т. 1", u"определен срок"},
                    TextHelperCase{3, u"прекратяване", u"3 - трудов договор по чл. 68, ал. 1, т. 2 от КТ",
                                   u"чл. 68, ал. 1, т. 2", u"извършване на определена работа"},
                    TextHelperCase{4, u"", u"4 - трудов договор по чл. 68, ал. 1, т. 3 от КТ",
                                   u"чл. 68, ал. 1, т. 3", u"заместване на отсъстващ работник"},
                    TextHelperCase{15, u"", u"15 - трудов договор за вътрешно заместване по чл. 259 от КТ",
                                   u"чл. 259", u"заместване на отсъстващ работник"},
                    TextHelperCase{16, u"", u"", u"", u""}));

// Stores a notification of the person and contract date with a first name; returns its ID.
int addFound(const FolderDb &db, const QString &egn, const QString &dogDate, const QString &firstName)
{
    db.exec(QStringLiteral("insert into dolmUv62 (KodKor, TipDoc, IsLn4, EGN, FirstName, Family, DogOsnov, "
                           "DogDate) values (0, 1, 0, ?, ?, 'Петров', 1, ?)"),
            {egn, firstName, dogDate});
    return db.scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
}

TEST_F(Uv62ReaderTest, FindUved62TakesTheLowestIdOfThePersonAndDate)
{
    const QString egn = QStringLiteral("7501010010");
    // These two rows come first and so have the lower IDs. A search that dropped either the date
    // or the person from its condition would pick one of them.
    addFound(db(), QStringLiteral("8001010000"), QStringLiteral("2010-03-31"), QStringLiteral("Друг"));
    addFound(db(), egn, QStringLiteral("2010-03-30"), QStringLiteral("Ден по-рано"));
    const int first = addFound(db(), egn, QStringLiteral("2010-03-31"), QStringLiteral("Първа"));
    const int second = addFound(db(), egn, QStringLiteral("2010-03-31"), QStringLiteral("Втора"));
    // Moves the older match above the newer one. If the four rows had IDs 1 to 4, the matches
    // would now be 103 and 4, and the later insert must win.
    db().exec(QStringLiteral("update dolmUv62 set ID=ID+100 where ID=?"), {first});

    TUv62Info info;
    FindUved62(db(), egn, QDate(2010, 3, 31), info);
    EXPECT_EQ(info.FirstName, QStringLiteral("Втора"));
    EXPECT_EQ(info.EGN, egn);
    EXPECT_EQ(info.DogDate, QDate(2010, 3, 31));

    // With the newer match at 5000 the older one is lowest again, so the choice follows the ID and
    // not the order of insertion.
    db().exec(QStringLiteral("update dolmUv62 set ID=? where ID=?"), {5000, second});
    FindUved62(db(), egn, QDate(2010, 3, 31), info);
    EXPECT_EQ(info.ID, first + 100);
    EXPECT_EQ(info.FirstName, QStringLiteral("Първа"));
}

TEST_F(Uv62ReaderTest, FindUved62WithoutAMatchGivesTheZeroRecord)
{
    addFound(db(), QStringLiteral("7501010010"), QStringLiteral("2010-03-31"), QStringLiteral("Петър"));
    struct Case {
        const char *name;
        QString egn;
        QDate date;
    };
    // Each case misses the single stored row in its own way. The texts with quotes must be
    // compared as plain values: pasted into the SQL text, they could make the condition true for
    // that row.
    for (const Case &c : {Case{"OtherDate", QStringLiteral("7501010010"), QDate(2010, 3, 30)},
                          Case{"OtherPerson", QStringLiteral("7501010011"), QDate(2010, 3, 31)},
                          Case{"NullDate", QStringLiteral("7501010010"), QDate()},
                          Case{"Quotes", QStringLiteral("' or ''='"), QDate(2010, 3, 31)},
                          Case{"QuotesTail", QStringLiteral("7501010010' or '1'='1"), QDate(2010, 3, 31)}}) {
        SCOPED_TRACE(c.name);
        TUv62Info info;
        // Old values in the record show that a search without a match clears it.
        info.ID = 7;
        info.FirstName = QStringLiteral("стара");
        FindUved62(db(), c.egn, c.date, info);
        EXPECT_EQ(info, TUv62Info());
    }
    // The searches must leave the table as it was.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from dolmUv62")).toInt(), 1);
}

class Uv62ReaderDataModTest : public DataModFixture
{
};

TEST_F(Uv62ReaderDataModTest, ReadsFromTheDataModulesFolder)
{
    const QString firm = path(QStringLiteral("Firm"));
    ASSERT_TRUE(QDir().mkpath(firm));
    // The reader forms without a database argument work on the data module's folder, so it has to
    // be open before they are called.
    ASSERT_TRUE(dataMod->OpenDataFolder(firm));
    // SurName and DogSrok are left out of the insert, so their columns are null; they must read as
    // an empty text and an invalid date.
    dataMod->Db().exec(QStringLiteral(
                           "insert into dolmUv62 (KodKor, TipDoc, IsLn4, EGN, FirstName, Family, "
                           "DogOsnov, DogDate, DogVuznagr) values (0, 3, 0, ?, ?, ?, 12, ?, 900)"),
                       {QStringLiteral("8001010000"), QStringLiteral("Мария"),
                        QStringLiteral("Георгиева"), QStringLiteral("2010-05-04")});
    const int id = dataMod->Db().scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
    TUv62Info info;
    ReadUv62Info(id, info);
    EXPECT_EQ(info.ID, id);
    EXPECT_EQ(info.FirstName, QStringLiteral("Мария"));
    EXPECT_TRUE(info.SurName.isEmpty());
    EXPECT_EQ(info.DogOsnovText, QStringLiteral("12 - трудов договор по чл. 114 от КТ"));
    EXPECT_EQ(info.DogDate, QDate(2010, 5, 4));
    EXPECT_FALSE(info.DogSrok.isValid());
    EXPECT_EQ(info.DogVuznagr, 900.0);
    // The record still holds the row read before, and the missing ID must clear it.
    ReadUv62Info(id + 1, info);
    EXPECT_EQ(info, TUv62Info());

    // The search by person and date must reach the same row through the data module; one day later
    // it finds none.
    FindUved62(QStringLiteral("8001010000"), QDate(2010, 5, 4), info);
    EXPECT_EQ(info.ID, id);
    FindUved62(QStringLiteral("8001010000"), QDate(2010, 5, 5), info);
    EXPECT_EQ(info, TUv62Info());
}

} // namespace

// The papers of a delivery: the cover letter, the hand-over protocol with its power
// of attorney and the firm's power of attorney, as the preview is given them.

#include "PrintProtokol.h"

#include <memory>

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "DeliveryPapers.h"
#include "DiskRecordBuilder.h"
#include "FakePrinterCatalogue.h"
#include "GoldenFile.h"
#include "OperatorFixture.h"
#include "QStringPrinter.h"
#include "RecordingPreviewWindow.h"
#include "TDeclRunState.h"
#include "TFirmaInfo.h"
#include "TMvkPrintPrw.h"
#include "TUplnInfo.h"

namespace {

// The address and identity card are the same for each person made here, so in a paper the three
// people differ only by the name and the EGN passed in.
TUplnInfo person(const QString &Name, const QString &Egn)
{
    TUplnInfo p;
    p.Ime = Name;
    p.Durjava = QStringLiteral("България");
    p.Grad = QStringLiteral("София");
    p.Ulica = QStringLiteral("ж.к. Младост 1");
    p.Blok = QStringLiteral("бл.12,вх.А");
    p.Obshtina = QStringLiteral("Столична");
    p.Oblast = QStringLiteral("София-град");
    p.LK_Nomer = QStringLiteral("123456789");
    p.LK_Data = QStringLiteral("01.02.2004");
    p.LK_Izdatel = QStringLiteral("МВР София");
    p.EGN = Egn;
    return p;
}

// A name longer than a person's dotted place of 87 characters.
QString longName(const QString &First)
{
    // The added part alone has 93 characters, so the result is too long whatever First is: with
    // "Иван" it has 97.
    return First + QStringLiteral(" Александров Константинов-Христодуловски Шишманов-Великотърновски Старопланински-Добруджански");
}

// Prints the papers for one stored firm and reads the result back from window, the warnings from
// sink and the counters from state. A test passes its own month and records; the rest is ready
// after SetUp.
class PapersTest : public OperatorFixture
{
protected:
    void SetUp() override
    {
        OperatorFixture::SetUp();
        // The settings file below gets its path from this directory, so the set-up stops here if
        // the directory could not be made.
        ASSERT_TRUE(m_files.isValid());
        TFirmaInfo info;
        info.Bulstat = QStringLiteral("121234567");
        info.Adres = QStringLiteral("ул. Шипка 1");
        info.Telefon = QStringLiteral("02 9876543");
        info.FRCPodrazdel = QStringLiteral("София-град");
        op().SaveFirmaInfo(info);
        prw = std::make_unique<TMvkPrintPrw>();
        prw->SetIniFileName(m_files.filePath(QStringLiteral("dolm.ini")));
        // Two different counts above 0 let a test tell a reset from counters left alone. Together
        // they give the 15 that the protocol prints for form 1.
        state.Dekl1Regular = 12;
        state.Dekl1Corrective = 3;
    }

    // Dereferences prw, so it can be called only after SetUp has made it.
    TPaperServices services()
    {
        return {db(), op(), *prw,
                {QStringLiteral("Строително-монтажна фирма Балкан Инвест ООД"), QStringLiteral("Велико Търново")}};
    }

    // Count must stay at 9 or less: i is put after nine digits, so 1 gives the ten-digit
    // 7501011231, while 10 would give eleven digits.
    void storeDekl1(int Year, int Month, int Count)
    {
        for (int i = 1; i <= Count; ++i)
            StoreDiskRecord(db(), FullDiskRecord(i, Year, Month, QStringLiteral("750101123%1").arg(i)));
    }

    // Hands over the fixture's own state, not a copy made here, so a test can see afterwards
    // whether the call reset the counters.
    bool protokol(const QDate &Month)
    {
        return PrintProtokol(services(), state, person(QStringLiteral("Мария Георгиева Илиева"),
                                                       QStringLiteral("8001011234")),
                             person(QStringLiteral("Иван Петров Иванов"), QStringLiteral("6505051230")),
                             person(QStringLiteral("Петър Иванов Петров"), QStringLiteral("7003031235")), Month);
    }

    // Needs at least one showing, as back() of an empty list is undefined; the tests assert the
    // number of showings before they call this.
    const RecordingPreviewWindow::Showing &shown() const { return window.showings().back(); }

    static QStringList linesOf(const QByteArray &Bytes)
    {
        // Text that ends with CR LF splits into its lines and one empty string, which takeLast
        // removes: "a\r\nb\r\n" leaves "a" and "b". Without the final CR LF the last real line
        // would be taken off instead and the check would fail.
        QStringList lines = Cp1251::toUnicode(Bytes).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeLast(), QString()) << "the last line ends with CR LF";
        return lines;
    }

    // Declared before prw, so the directory is removed only after the object that was given a file
    // name in it is gone.
    QTemporaryDir m_files;
    RecordingMessageSink sink;
    FakePrinterCatalogue catalogue;
    RecordingPreviewWindow window;
    std::unique_ptr<TMvkPrintPrw> prw;
    TDeclRunState state;
};

} // namespace

// The month asked for picks the paper: November 2005 gives this letter, January 2006 in the next
// test the protocol.
TEST_F(PapersTest, AMonthUpTo2005PrintsTheCoverLetterWithTheMonthsRecords)
{
    storeDekl1(2005, 11, 2);
    // A record of another month lies beside the two of November, so the choice by month has
    // something to leave out.
    storeDekl1(2005, 10, 1);
    ASSERT_TRUE(protokol(QDate(2005, 11, 1)));
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_EQ(shown().title, QStringLiteral("Придружително писмо"));
    EXPECT_TRUE(shown().header.isEmpty());
    EXPECT_TRUE(shown().footer.isEmpty());
    ExpectGolden(shown().textBytes, QStringLiteral("pridruj_pismo.txt"));
    // The width is checked apart from the expected file, so an overlong line fails even if that
    // file is renewed with it. The bytes are decoded first, so size() counts characters.
    for (const QString &line : linesOf(shown().textBytes))
        EXPECT_LE(line.size(), 100) << line.toStdString();
    // The letter resets nothing.
    EXPECT_EQ(state.Dekl1Regular, 12);
    EXPECT_EQ(state.Dekl1Corrective, 3);
    EXPECT_TRUE(sink.texts().isEmpty());
}

// Right after declaration 1 with 12 regular and 3 corrective records and no
// declaration 6: 15 for form 1, dots for form 6, 15 in all; then every counter is 0
// and the next protocol has dots and an empty total.
TEST_F(PapersTest, TheProtocolPrintsTheRunsCountsOnceThenDots)
{
    // One record of the month is enough for the protocol to be printed. The 15 on it comes from
    // the counters in state, not from the number of stored records.
    storeDekl1(2006, 1, 1);
    ASSERT_TRUE(protokol(QDate(2006, 1, 1)));
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_EQ(shown().title, QStringLiteral("Приемопредавателен протокол"));
    EXPECT_TRUE(shown().header.isEmpty());
    EXPECT_TRUE(shown().footer.isEmpty());
    ExpectGolden(shown().textBytes, QStringLiteral("protokol_counts.txt"));
    EXPECT_EQ(state.Dekl1Regular, 0);
    EXPECT_EQ(state.Dekl1Corrective, 0);
    EXPECT_EQ(state.Dekl6Records, 0);

    // Long names are cut at their places; the lines stay 100 wide.
    ASSERT_TRUE(PrintProtokol(services(), state,
                              person(longName(QStringLiteral("Мария")), QStringLiteral("8001011234")),
                              person(longName(QStringLiteral("Иван")), QStringLiteral("6505051230")),
                              person(longName(QStringLiteral("Петър")), QStringLiteral("7003031235")),
                              QDate(2006, 1, 1)));
    // The window keeps the first showing too, so the count is now 2 and shown() gives the second
    // protocol, printed with the counters already at 0.
    ASSERT_EQ(window.showings().size(), 2u);
    ExpectGolden(shown().textBytes, QStringLiteral("protokol_no_counts.txt"));
    for (const QString &line : linesOf(shown().textBytes))
        EXPECT_LE(line.size(), 100) << line.toStdString();
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST(ProtokolLines, EachCountIsPrintedWhenAbove0AndTheTotalWhenAnyIs)
{
    struct Case {
        int dekl1, dekl6;
        const char16_t *form1, *form6, *total;
    };
    // The total is the sum of the two counts, as 4 and 1 give 5. With 0 and 0 its line ends after
    // the colon and a space, with no dots, unlike the lines of the forms.
    const Case cases[] = {
        {15, 0, u"Брой записи декларации обр. № 1: 15", u"Брой записи декларации обр. № 6: ...........",
         u"Брой записи: 15"},
        {0, 1, u"Брой записи декларации обр. № 1: ...........", u"Брой записи декларации обр. № 6: 1",
         u"Брой записи: 1"},
        {4, 1, u"Брой записи декларации обр. № 1: 4", u"Брой записи декларации обр. № 6: 1", u"Брой записи: 5"},
        {0, 0, u"Брой записи декларации обр. № 1: ...........", u"Брой записи декларации обр. № 6: ...........",
         u"Брой записи: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dekl1 << " and " << c.dekl6);
        const QStringList lines = ProtokolPulnomoshtnoLines({}, {}, {}, {}, c.dekl1, c.dekl6);
        // The period line is the anchor: the lines for forms 1, 3 and 6 and the total follow it in
        // this order. If it were not found, at would be -1 and the checks below would read the
        // wrong lines.
        const qsizetype at = lines.indexOf(QStringLiteral("от месец ............ до месец ............."));
        ASSERT_GE(at, 0);
        EXPECT_EQ(lines.at(at + 1), QString::fromUtf16(c.form1));
        // No count is passed for form 3, so its line has dots in each case.
        EXPECT_EQ(lines.at(at + 2), QStringLiteral("Брой записи декларации обр. № 3: ..........."));
        EXPECT_EQ(lines.at(at + 3), QString::fromUtf16(c.form6));
        EXPECT_EQ(lines.at(at + 4), QString::fromUtf16(c.total));
    }
}

// The persons' blocks: authoriser 1 and 2 sign, the authorised person is empowered;
// each line of a block but the EGN's is exactly 100 characters, whatever the name.
TEST(ProtokolLines, ThePersonsStandInTheirRolesOnLinesOf100)
{
    // The three names cover a place filled with dots alone, a name padded with dots and a name
    // that must be cut.
    for (const QString &name : {QString(), QStringLiteral("Иван"), longName(QStringLiteral("Иван"))}) {
        SCOPED_TRACE(name.toStdString());
        TUplnInfo authorised = person(name, QStringLiteral("8001011234"));
        // The authorisers keep short fixed names while the authorised person's name varies, so
        // their first lines can be found by their exact text.
        TUplnInfo first = person(QStringLiteral("Първи"), QStringLiteral("6505051230"));
        TUplnInfo second = person(QStringLiteral("Втори"), QStringLiteral("7003031235"));
        const QStringList lines = ProtokolPulnomoshtnoLines({}, authorised, first, second, 0, 0);
        // The number and a space take 2 characters and the name's place 87, which makes 89; ",
        // гражданин" adds 11 and the line has 100.
        const qsizetype one = lines.indexOf(QStringLiteral("1 Първи").leftJustified(89, QLatin1Char('.'))
                                            + QStringLiteral(", гражданин"));
        const qsizetype two = lines.indexOf(QStringLiteral("2 Втори").leftJustified(89, QLatin1Char('.'))
                                            + QStringLiteral(", гражданин"));
        const qsizetype named = lines.indexOf(QStringLiteral("УПЪЛНОМОЩАВАМЕ:"));
        ASSERT_GE(one, 0);
        // A block has seven full lines, the EGN line and one more line before the next person
        // begins, hence the distance of 9.
        ASSERT_EQ(two, one + 9);
        ASSERT_GT(named, two);
        const QString opening = lines.at(named + 2);
        // Here "Име " takes 4 characters, so 85 are left for the name to reach the same 89. The
        // last argument makes leftJustified cut a longer name; without it the 97 characters of the
        // long one would stay whole.
        EXPECT_EQ(opening, QStringLiteral("Име ") + name.leftJustified(85, QLatin1Char('.'), true)
                               + QStringLiteral(", гражданин"));
        for (const qsizetype start : {one, two, named + 2}) {
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(lines.at(start + i).size(), 100) << lines.at(start + i).toStdString();
        }
        EXPECT_EQ(lines.at(one + 7), QStringLiteral("ЕГН 6505051230........."));
        EXPECT_EQ(lines.at(two + 7), QStringLiteral("ЕГН 7003031235........."));
        EXPECT_EQ(lines.at(named + 9), QStringLiteral("ЕГН 8001011234........."));
    }
}

TEST_F(PapersTest, ThePowerOfAttorneyNamesTheFirm)
{
    // No declaration-1 record is stored and no month is given, yet this paper is printed: it needs
    // only the services.
    PrintPulnomoshtno(services());
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_EQ(shown().title, QStringLiteral("Пълномощно"));
    EXPECT_TRUE(shown().header.isEmpty());
    EXPECT_TRUE(shown().footer.isEmpty());
    ExpectGolden(shown().textBytes, QStringLiteral("pulnomoshtno.txt"));
    // Centred and right-aligned in 80 characters (the given texts of the card's and
    // the address's places are longer and stay whole).
    const QStringList lines = linesOf(shown().textBytes);
    // The indexes below go up to 19, so the number of lines is asserted before they are used.
    ASSERT_EQ(lines.size(), 20);
    for (const int at : {0, 8, 18, 19})
        EXPECT_EQ(lines.at(at).size(), 80) << lines.at(at).toStdString();
    EXPECT_EQ(state.Dekl1Regular, 12);
    EXPECT_TRUE(sink.texts().isEmpty());
}

// Without declaration-1 records of the month (other months do not count) each paper
// warns, prints nothing and leaves the counters.
TEST_F(PapersTest, WithoutDeclaration1RecordsOfTheMonthNothingIsPrinted)
{
    // Both stored months lie next to the tested ones, October before December 2005 and February
    // after January 2006, so a search that is a month too wide would find a record.
    storeDekl1(2005, 10, 1);
    storeDekl1(2006, 2, 1);
    struct Case {
        QDate month;
        const char16_t *warning;
    };
    // December 2005 is the last month of the letter and January 2006 the first of the protocol,
    // and the warning changes with the paper.
    const Case cases[] = {
        {QDate(2005, 12, 1), u"Първо създайте дискета с декларация 1 за ФРЦ за този месец"},
        {QDate(2006, 1, 1), u"Първо създайте дискета с декларация 1 за ФРЦ/НАП за този месец"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month.toString(Qt::ISODate).toStdString());
        // Emptied for each case so that its warning is compared alone. The window is not emptied,
        // as neither case may show anything.
        sink.clear();
        EXPECT_FALSE(protokol(c.month));
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf16(c.warning)});
        EXPECT_TRUE(window.showings().empty());
        EXPECT_EQ(state.Dekl1Regular, 12);
        EXPECT_EQ(state.Dekl1Corrective, 3);
    }
}

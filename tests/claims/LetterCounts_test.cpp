/*
 * Checks the totals per document kind taken from export lines, and the 45-column data line built
 * from those totals and the ini settings. The tests compose export text with exportLine, join
 * several lines and hand them to countsOf, which parses the text before counting. The last test
 * writes its ini file first, because the settings are built from the folder that holds it.
 */
#include "ClaimsFixtures.h"
#include "ClaimsSettings.h"
#include "EQdException.h"
#include "LetterCounts.h"

namespace {

// An export line: kind, marker, attachment count.
QString exportLine(const char *kind, const char *marker, const char *count)
{
    // Columns count from 0 here: kind 8, marker 9, attachment count 17. The rest stay quoted empty
    // values, so the line keeps the 23 columns that countsOf asks the reader for.
    QStringList f(23);
    for (int i = 0; i < 23; ++i)
        f[i] = QStringLiteral("\"\"");
    f[8] = QStringLiteral("\"%1\"").arg(QLatin1String(kind));
    f[9] = QStringLiteral("\"%1\"").arg(QLatin1String(marker));
    // The count goes in without quotes, so a bad value such as a single blank reaches the reader
    // just as given.
    f[17] = QLatin1String(count);
    return f.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

LetterCounts countsOf(const QString &text)
{
    return LetterCounts::fromLines(DelimitedTextReader::read(text, 23));
}

TEST(LetterCounts, DocumentsAndAttachmentsPerKind)
{
    const LetterCounts c = countsOf(exportLine("0", "", "2") + exportLine("0", "", "0")
                                    + exportLine("0", "", "1") + exportLine("0", "A", "2")
                                    + exportLine("1", "", "3") + exportLine("2", "A", "4")
                                    + exportLine("3", "", "0") + exportLine("6", "", "1")
                                    + exportLine("7", "", "12") + exportLine("5", "", "x"));
    // Three lines of kind 0 have no marker, so there are three documents. Attachments also take in
    // the A line: 2 + 0 + 1 + 2 = 5.
    EXPECT_EQ(c.documents(QStringLiteral("0")), 3);
    EXPECT_EQ(c.attachments(QStringLiteral("0")), 5);
    EXPECT_EQ(c.documents(QStringLiteral("1")), 1);
    EXPECT_EQ(c.attachments(QStringLiteral("1")), 3);
    EXPECT_EQ(c.documents(QStringLiteral("2")), 0); // a later attachment is no document
    EXPECT_EQ(c.attachments(QStringLiteral("2")), 4);
    EXPECT_EQ(c.documents(QStringLiteral("3")), 1);
    EXPECT_EQ(c.attachments(QStringLiteral("6")), 1);
    EXPECT_EQ(c.attachments(QStringLiteral("7")), 12);
    // The count on this line is x, yet countsOf raised no error: a kind that is not tallied does
    // not have its count checked.
    EXPECT_EQ(c.documents(QStringLiteral("5")), 0);
}

TEST(LetterCounts, CountThatIsNotDigitsNamesLineAndValue)
{
    for (const char *bad : {"1.5", "-1", " ", "2a"}) {
        SCOPED_TRACE(bad);
        try {
            countsOf(exportLine("0", "", "1") + exportLine("1", "", bad));
            ADD_FAILURE() << "no error";
        } catch (const EQdException &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral(" на ред 2 "))) << e.message().toStdString();
            // The message shows the value trimmed, so the single blank appears as an empty pair of
            // quotes.
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(bad).trimmed())))
                << e.message().toStdString();
        }
    }
}

class LetterDataLineTest : public ProgramFolderFixture {};

TEST_F(LetterDataLineTest, GoldenLineWithDefaultsOfMissingKeys)
{
    writeIni(QStringLiteral(
        "[DataEmployer]\r\nBUL/EGN/PNF=75010200180\r\nNAMEPERSON1=Иван\r\nNAMEPERSON2=Петров\r\n"
        "NAMEPERSON3=Иванов\r\nPERSONQ=управител\r\n[OTHER]\r\nEGN_P=7501020018\r\nLK_P=123456789\r\n"
        "FROM_P=МВР София\r\n[PRINOS]\r\nNAME=Мария\r\nFAMNAME=Петрова\r\nIZD_D=5\r\n"
        "[DATE]\r\nMONTH_TO=2\r\nYEAR_TO=2026\r\nDAY_PAY=10\r\nMONTH_PAY=3\r\nYEAR_PAY=2026\r\n"));
    ClaimsSettings settings(folder());
    const LetterCounts counts = countsOf(exportLine("0", "", "2") + exportLine("0", "A", "1")
                                         + exportLine("2", "", "1"));
    const QString line = LetterDataLine(settings, counts);
    // Near the end the counts stand in pairs, documents then attachments. Kind 0 gives 1,3 because
    // the A line adds its 1 to the 2 but is no document; kind 1 gives 0,0 and kind 2 gives 1,1. A
    // missing key leaves empty quotes, a 0 or a bare empty column, depending on the column.
    EXPECT_EQ(line, QStringLiteral(
        "\"75010200180\",0,\"Иван\",\"Петров\",\"Иванов\",\"управител\",\"7501020018\",0,"
        "\"123456789\",0,0,0,\"МВР София\",\"\",0,\"Мария\",\"\",\"Петрова\",\"\",5,,,\"\",0,2,2026,"
        "10,3,2026,,,,1,3,0,0,1,1,0,0,0,0,0,0,\"ZUVWIN\"\r\n"));
    // No value in this line holds a comma, so a plain split gives the true number of columns.
    EXPECT_EQ(line.split(QLatin1Char(',')).size(), 45);
}

} // namespace

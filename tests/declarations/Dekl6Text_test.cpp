/*
 * Tests the plain-text printout of declaration 6, first as lines and then as shown in the preview.
 * A fixture record with an extra block that must stay out is turned into lines, and the writer
 * turns these into bytes for a golden file. The preview has to show the same bytes under its
 * title, with no header or footer left from earlier use.
 */
#include "Dekl6Text.h"

#include <gtest/gtest.h>

#include "Dekl6Fixture.h"
#include "GoldenFile.h"
#include "OperatorFixture.h"
#include "QStringPrinter.h"
#include "RecordingPreviewWindow.h"
#include "TMvkPrintPrw.h"
#include "TVedomostWriter.h"

namespace {

// The monthly record with a fourth block of month 0 that counts for the checks but
// is not printed.
TDekl6Record PrintedRecord()
{
    TDekl6Record record = MonthlyDekl6Record();
    // The nines occur in no other block's amounts, so they would stand out if this block were
    // printed.
    record.Blocks[3] = Dekl6Block(0, 2007, QStringLiteral("1.1.2007"), 1, 1, {9, 9, 9, 9, 9, 9, 9, 9});
    return record;
}

TEST(Dekl6TextLines, PrintsTheInsurerAndAColumnPerPrintedBlock)
{
    const QStringList lines = Dekl6TextLines(PrintedRecord());
    TVedomostWriter writer;
    writer.WriteLines(lines);
    ExpectGolden(writer.Bytes(), QStringLiteral("dekl6_text.txt"));

    for (const QString &line : lines)
        EXPECT_LE(line.size(), 103) << line.toStdString();
    // The rows: a 56-character label and four columns of 11.
    const QString item17 = lines.filter(QStringLiteral("17.")).value(0);
    EXPECT_TRUE(item17.startsWith(QStringLiteral("17.Авансово удържан данък по чл.42,ал.6 от ЗДДФЛ:       ")));
    // Rows are padded to the full 100 characters even though the last column is blank.
    EXPECT_EQ(item17.size(), 56 + 4 * 11);
    EXPECT_EQ(item17.mid(56 + 33).trimmed(), QString()) << "block 4 is not printed";
    const QString item15 = lines.filter(QStringLiteral("15.")).value(0);
    // Block 1 takes characters 56 to 66 and block 2 starts at 67. Item 15 is the sixth amount: -3
    // in block 1 and 0 in block 2.
    EXPECT_EQ(item15.mid(56, 11), QStringLiteral("      -3.00"));
    EXPECT_EQ(item15.mid(67, 11), QStringLiteral("       0.00"));
    const QString item18 = lines.filter(QStringLiteral("18.")).value(0);
    // Dates with points or slashes come out alike, padded to two digits. Text that is no date is
    // printed as stored, aligned to the right of its column.
    EXPECT_EQ(item18.mid(56, 33), QStringLiteral(" 05/03/2007 15/04/2007      вчера"));
}

class PrintDekl6TextTest : public OperatorFixture
{
};

TEST_F(PrintDekl6TextTest, ShowsTheLinesUnderItsTitleWithoutHeaderOrFooter)
{
    RecordingPreviewWindow window;
    TMvkPrintPrw preview;
    // Old lines are put in on purpose, to prove that printing clears them.
    preview.Header() << QStringLiteral("стар");
    preview.Footer() << QStringLiteral("стар");

    PrintDekl6Text(preview, PrintedRecord());

    // The reference taken below needs at least one showing.
    ASSERT_EQ(window.showings().size(), 1u);
    const RecordingPreviewWindow::Showing &shown = window.showings().front();
    EXPECT_EQ(shown.title, QStringLiteral("Декларация 6"));
    EXPECT_TRUE(shown.header.isEmpty());
    EXPECT_TRUE(shown.footer.isEmpty());
    TVedomostWriter writer;
    writer.WriteLines(Dekl6TextLines(PrintedRecord()));
    EXPECT_EQ(shown.textBytes, writer.Bytes());
}

} // namespace

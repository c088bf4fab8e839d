/*
 * Tests how declaration 6 records become the bytes of the file and how that file reaches the
 * firm's folder. The first tests pass fixture records straight to the byte builder and compare
 * with golden files or fragments. The later ones store records in the dolmDisk6 table, write the
 * file from there, and check both its content and the record counter in the run state. A write
 * that fails must leave the earlier file alone and the counter at zero.
 */
#include "Dekl6File.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "Dekl6Fixture.h"
#include "EQdException.h"
#include "FirmFolderFixture.h"
#include "FixedTexts.h"
#include "GoldenFile.h"
#include "QStringPrinter.h"
#include "TDeclRunState.h"

namespace {

struct Dekl6GoldenCase {
    // The golden file's name. Its part before the first point also names the test, so it must be
    // unique and hold only letters, digits and underscores.
    const char *name;
    std::vector<TDekl6Record> records;
    int month;
};

class Dekl6Golden : public ::testing::TestWithParam<Dekl6GoldenCase>
{
};

TEST_P(Dekl6Golden, WritesEveryRecordByteForByte)
{
    ExpectGolden(Dekl6FileBytes(GetParam().records, GetParam().month), QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Dekl6Golden,
    ::testing::Values(Dekl6GoldenCase{"dekl6_monthly.txt", {MonthlyDekl6Record()}, 3},
                      Dekl6GoldenCase{"dekl6_annual.txt", {AnnualDekl6Record()}, 13},
                      Dekl6GoldenCase{"dekl6_two_records.txt", {MonthlyDekl6Record(), AnnualDekl6Record()}, 3}),
    [](const auto &info) { return QString::fromLatin1(info.param.name).section('.', 0, 0).toStdString(); });

TEST(Dekl6FileBytes, TheLastRecordEndsWithTheMarkBeforeCrLfAndEmptyBlocksAreThirteenCommas)
{
    const QByteArray one = Dekl6FileBytes({MonthlyDekl6Record()}, 3);
    // The fixture leaves block 4 unset, so its fields are the commas just before the closing text.
    EXPECT_TRUE(one.endsWith(QByteArray(",,,,,,,,,,,,,\"NRAD62007\"\x1A\r\n")));
    EXPECT_EQ(one.count('\x1A'), 1);

    const QByteArray two = Dekl6FileBytes({MonthlyDekl6Record(), MonthlyDekl6Record()}, 3);
    const qsizetype firstEnd = two.indexOf("\r\n");
    // Up to the first line end both files agree: the first of two records lacks only the end mark,
    // which moves to the last record.
    EXPECT_EQ(two.left(firstEnd), one.left(firstEnd));
    EXPECT_EQ(two.count('\x1A'), 1);
    EXPECT_TRUE(two.endsWith("\x1A\r\n"));

    // Without records not even the end mark is written.
    EXPECT_TRUE(Dekl6FileBytes({}, 3).isEmpty());
}

// A date is written as two digits, two digits and four. A part that is no number becomes 0, as in
// "ab.3.2007", but text without exactly three parts gives ten blanks, which keep the width of a
// date.
TEST(Dekl6FileBytes, PaymentDatesInEachAcceptedForm)
{
    struct Case {
        const char *stored;
        const char *written;
    } cases[] = {
        {"5.3.2007", "\"05/03/2007\""},   {"05.03.2007", "\"05/03/2007\""}, {"5/3/2007", "\"05/03/2007\""},
        {"ab.3.2007", "\"00/03/2007\""},  {"вчера", "\"          \""},     {"", "\"          \""},
        {"1.2", "\"          \""},        {"1.2.3.4", "\"          \""},
    };
    for (const Case &c : cases) {
        TDekl6Record record = MonthlyDekl6Record();
        record.Blocks[0].Date = QString::fromUtf8(c.stored);
        const QByteArray bytes = Dekl6FileBytes({record}, 3);
        // Month and year before the date, correction 0 and kind 3 after it, pin the match to block
        // 1.
        EXPECT_TRUE(bytes.contains(QByteArray(",3,2007,") + c.written + ",0,3,")) << c.stored;
    }
}

TEST(Dekl6FileBytes, RefusesTextTheFileCannotCarry)
{
    TDekl6Record record = MonthlyDekl6Record();
    // Texts stand between double quotes in the file, so a quote inside one would end it early.
    record.F4 = QStringLiteral("a\"b@firma.bg");
    EXPECT_THROW(Dekl6FileBytes({record}, 3), EQdException);
}

class WriteDekl6FileTest : public FirmFolderFixture
{
protected:
    // The folder is joined without a separator, so it has to end with one.
    QString filePath() const { return folder() + Nra62007FileName(); }
    void writePrevious()
    {
        QFile file(filePath());
        // A fatal assertion leaves only this helper, not the calling test. The file is closed, and
        // so flushed, when the helper returns.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("previous\r\n");
    }
    void insertRecord(const TDekl6Record &record)
    {
        // A second record of older data: inserted beside the first.
        QVariantMap fields = record.toFields();
        // Names and values come from the same map in key order, so each value is bound to its own
        // column.
        QStringList names = fields.keys();
        db().exec(QStringLiteral("insert into dolmDisk6 (%1) values (%2)")
                      .arg(names.join(QLatin1Char(',')), QStringList(names.size(), QStringLiteral("?")).join(',')),
                  fields.values());
    }
};

TEST_F(WriteDekl6FileTest, WritesEveryStoredRecordInTableOrderAndSetsTheCounter)
{
    StoreDekl6Record(db(), MonthlyDekl6Record());
    insertRecord(AnnualDekl6Record());
    TDeclRunState state{1, 2, 0, QString()};

    WriteDekl6File(db(), folder(), TSaveOptions{}, 3, state);

    // The same golden file as for the two records built in memory, so the trip through the table
    // may change neither values nor order.
    ExpectGolden(ReadBytes(filePath()), QStringLiteral("dekl6_two_records.txt"));
    EXPECT_EQ(state.Dekl6Records, 2);
    EXPECT_EQ(state.Dekl1Regular, 1);

    // Generation rewrites the first record only.
    TDekl6Record changed = MonthlyDekl6Record();
    changed.F2 = QStringLiteral("ДРУГА");
    StoreDekl6Record(db(), changed);
    const std::vector<TDekl6Record> stored = ReadDekl6Records(db());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].F2, QStringLiteral("ДРУГА"));
    EXPECT_EQ(stored[1].F1, QStringLiteral("7501011232"));
    // The amounts come back unrounded, for example 45.674, so rounding belongs to the writing of
    // the file.
    EXPECT_EQ(stored[0].Blocks[0].Amounts, MonthlyDekl6Record().Blocks[0].Amounts);
}

TEST_F(WriteDekl6FileTest, AFailedWriteLeavesThePreviousFileAndAZeroCounter)
{
    TDekl6Record record = MonthlyDekl6Record();
    // The quotes make the byte builder throw, which must happen before the existing file is
    // touched.
    record.F2 = QStringLiteral("\"КАВИЧКИ\"");
    StoreDekl6Record(db(), record);
    writePrevious();
    TDeclRunState state{5, 6, 7, QStringLiteral("/x")};

    EXPECT_THROW(WriteDekl6File(db(), folder(), TSaveOptions{}, 3, state), EQdException);
    EXPECT_EQ(ReadBytes(filePath()), QByteArray("previous\r\n"));
    EXPECT_EQ(state.Dekl6Records, 0);
    EXPECT_EQ(state.Dekl1Regular, 5);
    // No partly written file with NRA in its name may remain beside the old one.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).filter(QStringLiteral("NRA")),
              QStringList{Nra62007FileName()});

    // A folder that cannot take the file.
    StoreDekl6Record(db(), MonthlyDekl6Record());
    // Set to a nonzero value again, so the zero below proves a reset. The stored record is now
    // valid, which leaves the missing folder as the cause of the failure.
    state.Dekl6Records = 7;
    EXPECT_THROW(WriteDekl6File(db(), folder() + QStringLiteral("missing/"), TSaveOptions{}, 3, state),
                 EQdException);
    EXPECT_EQ(state.Dekl6Records, 0);
}

} // namespace

/*
 * Checks the bytes of the first declaration's file and how it is written to the firm's folder.
 * Helper functions build sets of records with awkward values, and a table compares the result with
 * stored golden files for several years, since the layout depends on the period. Further tests
 * cover refused text, an empty choice and writing from the database, where the file must equal the
 * one made directly from the same records. The counts of regular and corrective records are
 * followed throughout, as they must agree with what was written.
 */
#include "Dekl1File.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "DiskRecordBuilder.h"
#include "EQdException.h"
#include "FirmFolderFixture.h"
#include "FixedTexts.h"
#include "GoldenFile.h"
#include "QStringPrinter.h"
#include "TDeclRunState.h"
#include "TableDecl.h"

namespace {

// Two ordinary records: the second with an empty F24, F36 = 0 and F94 = 8 (deleting
// data, counted as regular).
std::vector<TDiskRecord> OrdinaryRecords(int Year, int Month)
{
    // The first argument is Vid and the last the EGN. The two records differ in both, so the
    // choice can tell them apart.
    std::vector<TDiskRecord> records{FullDiskRecord(1, Year, Month, QStringLiteral("7501011234")),
                                     FullDiskRecord(2, Year, Month, QStringLiteral("8002023456"))};
    records[0].set(QStringLiteral("F37"), 12.8);
    // Two blanks, not a null: a field of blanks has to be treated as empty.
    records[1].set(QStringLiteral("F24"), QStringLiteral("  "));
    records[1].set(QStringLiteral("F36"), 0.0);
    records[1].set(QStringLiteral("F94"), 8);
    return records;
}

// Adds a record of insured kind 27 with texts in F59 and F72, and a record of
// nulls with empty texts (F4 among them).
std::vector<TDiskRecord> WithKind27AndEmpty(std::vector<TDiskRecord> records, int Year, int Month)
{
    TDiskRecord kind27 = FullDiskRecord(3, Year, Month, QStringLiteral("6503036789"));
    kind27.set(QStringLiteral("F12"), 27);
    kind27.set(QStringLiteral("F59"), QStringLiteral("ТЕКСТ"));
    records.push_back(kind27);
    // Fields not set here stay null, so this record covers nulls, empty strings and, in F6, a
    // string of blanks side by side.
    TDiskRecord empty;
    empty.set(QStringLiteral("Vid"), 4);
    empty.set(QStringLiteral("F1"), Month);
    empty.set(QStringLiteral("F2"), Year);
    empty.set(QStringLiteral("F3"), QString());
    empty.set(QStringLiteral("F4"), QString());
    empty.set(QStringLiteral("F6"), QStringLiteral("   "));
    empty.set(QStringLiteral("F12"), 1);
    records.push_back(empty);
    return records;
}

// Signed and half-cent amounts; a record flagged corrective (F94 = 1); and a second
// record of the first EGN that is not chosen.
std::vector<TDiskRecord> SignedRecords(int Year, int Month, TSaveOptions &options)
{
    std::vector<TDiskRecord> records = OrdinaryRecords(Year, Month);
    records[0].set(QStringLiteral("F36"), 100.005);
    records[0].set(QStringLiteral("F37"), 12.3455);
    records[0].set(QStringLiteral("F88"), -250.125);
    // -0.004 lies below half a cent and -0.005 exactly on it, so together they pin down rounding
    // and the sign around zero.
    records[0].set(QStringLiteral("F93"), -0.004);
    records[0].set(QStringLiteral("F95_2"), -0.005);
    records[0].set(QStringLiteral("F14"), -1);
    records[1].set(QStringLiteral("F94"), 1);
    // Same EGN as the first record but another Vid and F12, so choosing by EGN alone would wrongly
    // take it in.
    TDiskRecord second = FullDiskRecord(5, Year, Month, QStringLiteral("7501011234"));
    second.set(QStringLiteral("F12"), 4);
    records.push_back(second);
    options = ChooseAll({records[0], records[1]});
    return records;
}

struct GoldenCase {
    const char *name;
    int year;
    int month;
    // The choice for the whole file, as opposed to the F94 flag of a single record.
    bool corrective;
    int regular;
    int correctiveCount;
};

class Dekl1Golden : public testing::TestWithParam<GoldenCase>
{
};

TEST_P(Dekl1Golden, WritesTheChosenRecordsByteForByte)
{
    const GoldenCase &c = GetParam();
    std::vector<TDiskRecord> records;
    TSaveOptions options;
    const std::string name = c.name;
    // The case name selects the records and also names the golden file, so renaming a case means
    // changing both.
    if (name == "before2006" || name == "in2006") {
        records = OrdinaryRecords(c.year, c.month);
        options = ChooseAll(records);
    } else if (name == "from2007") {
        records = WithKind27AndEmpty(OrdinaryRecords(c.year, c.month), c.year, c.month);
        options = ChooseAll(records);
    } else {
        records = SignedRecords(c.year, c.month, options);
        // Set after SignedRecords, which assigns the whole of options and would overwrite it.
        options.Corrective = c.corrective;
    }
    // -1 is not a possible count, so a counter that was never filled in cannot pass for a real 0.
    TDekl1Counts counts{-1, -1};
    const QByteArray bytes = Dekl1FileBytes(records, c.year, c.month, options, counts);
    ExpectGolden(bytes, QStringLiteral("%1.txt").arg(QLatin1String(c.name)));
    EXPECT_EQ(counts.Regular, c.regular);
    EXPECT_EQ(counts.Corrective, c.correctiveCount);
}

// In from2007 all four records are regular, the one with F94 = 8 included. In from2009 the second
// record has F94 = 1, giving 1 and 1. The corrective case uses the same kind of records with the
// option on, so both chosen ones count as corrective: 0 and 2. The unchosen third record is in
// neither sum.
INSTANTIATE_TEST_SUITE_P(
    Table, Dekl1Golden,
    testing::Values(GoldenCase{"before2006", 2005, 3, false, 2, 0},
                    GoldenCase{"in2006", 2006, 11, false, 2, 0},
                    GoldenCase{"from2007", 2008, 12, false, 4, 0},
                    GoldenCase{"from2009", 2009, 1, false, 1, 1},
                    GoldenCase{"corrective", 2010, 6, true, 0, 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Dekl1FileBytes, RefusesTextTheFileCannotCarryOnlyInChosenRecords)
{
    for (const QString &bad : {QStringLiteral("ИВАН \"ООД\""), QStringLiteral("ред\r\nдруг"),
                               QStringLiteral("知")}) {
        SCOPED_TRACE(bad.toStdString());
        std::vector<TDiskRecord> records = OrdinaryRecords(2009, 1);
        records[1].set(QStringLiteral("F11"), bad);
        // A value the call would not produce, to show that a refusal leaves the counters alone.
        TDekl1Counts counts{7, 7};
        try {
            Dekl1FileBytes(records, 2009, 1, ChooseAll(records), counts);
            ADD_FAILURE() << "no error";
        } catch (const EQdException &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("F11"))) << e.message().toStdString();
        }
        EXPECT_EQ(counts.Regular, 7);
        // The name shown in the preview is not written, so it may hold anything.
        records[1].set(QStringLiteral("F11"), QStringLiteral("ул. Родина"));
        // Ime keeps the bad text from here on, so the last call also runs with it in the unchosen
        // record.
        records[1].set(QStringLiteral("Ime"), bad);
        EXPECT_NO_THROW(Dekl1FileBytes(records, 2009, 1, ChooseAll(records), counts));
        records[1].set(QStringLiteral("F11"), bad);
        // The record left out of the file is not looked at.
        EXPECT_NO_THROW(Dekl1FileBytes(records, 2009, 1, ChooseAll({records[0]}), counts));
        EXPECT_EQ(counts.Regular, 1);
    }
}

// The end mark is the single byte 0x1A. It is written even without records for 2009, while for
// 2008 the file has no bytes at all.
TEST(Dekl1FileBytes, NoChosenRecordGivesAnEmptyFileWithTheEndMarkFrom2009)
{
    const std::vector<TDiskRecord> records = OrdinaryRecords(2009, 1);
    TSaveOptions none;
    // An accepted choice with an empty list of records.
    none.Accepted = true;
    TDekl1Counts counts;
    EXPECT_EQ(Dekl1FileBytes(records, 2009, 1, none, counts), QByteArray("\x1A"));
    EXPECT_EQ(Dekl1FileBytes(records, 2008, 1, none, counts), QByteArray());
    EXPECT_EQ(counts.Regular + counts.Corrective, 0);
}

class WriteDekl1FileTest : public FirmFolderFixture
{
protected:
    void storeRecord(const TDiskRecord &record) { StoreDiskRecord(db(), record); }
    QString filePath() const { return folder() + Empl2000FileName(); }
    // Puts a recognisable file in place, so a test can tell whether it was replaced.
    void writePrevious()
    {
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("previous\r\n");
    }
};

TEST_F(WriteDekl1FileTest, WritesTheMonthsRecordsInKeyOrderAndSetsTheCounters)
{
    std::vector<TDiskRecord> records = WithKind27AndEmpty(OrdinaryRecords(2008, 12), 2008, 12);
    records[3].set(QStringLiteral("F3"), QStringLiteral("121212120"));
    records[3].set(QStringLiteral("F4"), QStringLiteral("1111111111"));
    // Stored last to first, so the right order in the file can come only from sorting by key, not
    // from the order of insertion.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        storeRecord(*it);
    // Another month's record with the same key fields but the month.
    storeRecord(FullDiskRecord(1, 2008, 11, QStringLiteral("7501011234")));
    // The flag is changed in memory and in the table alike, because the expected bytes are made
    // from the records in memory and the file from the stored ones.
    records[1].set(QStringLiteral("F94"), 1);
    db().exec(QStringLiteral("update dolmDisk set F94 = 1 where Vid = 2"), {});

    TDeclRunState state;
    TSaveOptions options = ChooseAll(records);
    // One of the four choices is dropped. Three lines remain, two regular and one corrective,
    // which the counters and the count of line ends below confirm.
    options.Records.erase(options.Records.begin() + 2);
    WriteDekl1File(db(), folder(), 2008, 12, options, state);

    // Stored and read back, the records give the same bytes as given directly.
    TDekl1Counts counts;
    EXPECT_EQ(ReadBytes(filePath()), Dekl1FileBytes(records, 2008, 12, options, counts));
    EXPECT_EQ(counts.Regular, 2);
    EXPECT_EQ(state.Dekl1Regular, 2);
    EXPECT_EQ(state.Dekl1Corrective, 1);
    EXPECT_EQ(ReadBytes(filePath()).count("\r\n"), 3);
}

TEST_F(WriteDekl1FileTest, AFailedWriteLeavesThePreviousFileAndZeroCounters)
{
    std::vector<TDiskRecord> records = OrdinaryRecords(2009, 1);
    // The quotes make this text impossible to write, so the failure comes from the second record,
    // after an acceptable first one.
    records[1].set(QStringLiteral("F6"), QStringLiteral("\"КАВИЧКИ\""));
    for (const TDiskRecord &record : records)
        storeRecord(record);
    writePrevious();
    // Starting from values other than zero shows which members are reset: the two counters of this
    // declaration, but not the 7 kept for the other one.
    TDeclRunState state{5, 6, 7, QStringLiteral("/x")};

    EXPECT_THROW(WriteDekl1File(db(), folder(), 2009, 1, ChooseAll(records), state), EQdException);
    EXPECT_EQ(ReadBytes(filePath()), QByteArray("previous\r\n"));
    EXPECT_EQ(state.Dekl1Regular, 0);
    EXPECT_EQ(state.Dekl1Corrective, 0);
    EXPECT_EQ(state.Dekl6Records, 7);
    // Only the previous file may be there; a partly written one under a similar name would appear
    // in the list.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).filter(QStringLiteral("EMPL")),
              QStringList{Empl2000FileName()});

    // A folder that cannot take the file.
    EXPECT_THROW(WriteDekl1File(db(), folder() + QStringLiteral("missing/"), 2009, 1,
                                ChooseAll({records[0]}), state),
                 EQdException);
    EXPECT_EQ(state.Dekl1Regular, 0);
}

} // namespace

/*
 * Checks how a line of the update list is split into a file name and attributes, how attributes
 * are looked up, and how digests, time stamps and versions are turned from or into text. The list
 * cases come from a table and share one parameterised test, while the other tests call the helpers
 * directly and need no folder or service.
 */
#include <gtest/gtest.h>

#include "TFileList.h"
#include "UpdateRoutines.h"

namespace {

// One row of the table. The name becomes the suffix of the test name, where only letters, digits
// and underscores may stand.
struct LineCase {
    const char *name;
    const char *line;
    const char *fileName;
    QStringList attributes;
};

class FileListLine : public testing::TestWithParam<LineCase>
{
};

TEST_P(FileListLine, SplitsNameAndAttributes)
{
    const LineCase &c = GetParam();
    TFileList list;
    // An entry is added first so that the tested line must get index 1, which shows that the
    // returned index is the position in the list.
    list.AddFromLine(QStringLiteral("first"));
    const int index = list.AddFromLine(QString::fromUtf8(c.line));
    EXPECT_EQ(index, 1);
    ASSERT_EQ(list.Count(), 2);
    const TFileWithAttrs &entry = list.Item(index);
    EXPECT_EQ(entry.Name(), QString::fromUtf8(c.fileName));
    EXPECT_EQ(entry.Line(), QString::fromUtf8(c.line));
    EXPECT_EQ(entry.Attributes(), c.attributes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileListLine,
    testing::Values(
        LineCase{"attributes_lower_cased", "dolm.exe [LastVer=1.0.25; LastMD5=ABCdef]", "dolm.exe",
                 {"lastver=1.0.25", "lastmd5=abcdef"}},
        LineCase{"no_bracket", "  data/classes.cab  ", "data/classes.cab", {}},
        LineCase{"empty_bracket", "readme.txt []", "readme.txt", {}},
        LineCase{"blank_bracket", "readme.txt [  ]", "readme.txt", {}},
        LineCase{"missing_closing_bracket_loses_last_character", "a [readme=1;window=dolm", "a",
                 {"readme=1", "window=dol"}},
        LineCase{"name_case_kept", "Dravimor [Window=DRAVIMOR]", "Dravimor", {"window=dravimor"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FileWithAttrs, KeysIgnoreLetterCaseAndFirstWins)
{
    TFileList list;
    // Spaces around a key and its value are trimmed, so " UPD2 = 1 " is found as "upd2" with the
    // value "1". The later "a=2" does not replace "a=1", and "flag" exists as a key with an empty
    // value.
    list.AddFromLine(QStringLiteral("x [a=1; UPD2 = 1 ; a=2; flag]"));
    const TFileWithAttrs &entry = list.Item(0);
    EXPECT_EQ(entry.Value(QStringLiteral("A")), QStringLiteral("1"));
    EXPECT_TRUE(entry.HasKey(QStringLiteral("Upd2")));
    EXPECT_EQ(entry.Value(QStringLiteral("upd2")), QStringLiteral("1"));
    EXPECT_TRUE(entry.HasKey(QStringLiteral("flag")));
    EXPECT_EQ(entry.Value(QStringLiteral("flag")), QString());
    EXPECT_FALSE(entry.HasKey(QStringLiteral("lastver")));
}

TEST(UpdateDigest, HexConversionStopsAtTheFirstBadPair)
{
    EXPECT_EQ(DigestFromHex(QStringLiteral("00ff10")).toHex(), QByteArray("00ff10"));
    EXPECT_EQ(DigestFromHex(QStringLiteral("0a1x22")).toHex(), QByteArray("0a"));
    // The input has 17 pairs, but the result stops at 16 bytes, the length of an MD5 digest.
    EXPECT_EQ(DigestFromHex(QStringLiteral("0123456789abcdef0123456789abcdef99")).size(), 16);
    // A digest shorter than the full length matches nothing, not even an equal one, so a damaged
    // hash in the list cannot count as a match.
    EXPECT_FALSE(SameDigest(DigestFromHex(QStringLiteral("0a")), DigestFromHex(QStringLiteral("0a"))));
    const QByteArray full = DigestFromHex(QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_TRUE(SameDigest(full, full));
}

TEST(UpdateRoutines, TimeStampAndLeadingVersion)
{
    EXPECT_EQ(DateTimeStampText(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 59))), QStringLiteral("02.01.2026 03:04"));
    EXPECT_EQ(LeadingVersion(QStringLiteral("  1.0.25 нова версия")), QStringLiteral("1.0.25"));
    // The dot after "1.2" is dropped because no number follows it. Text that starts with a letter,
    // or a version of five parts, gives an empty string.
    EXPECT_EQ(LeadingVersion(QStringLiteral("1.2. Поправки")), QStringLiteral("1.2"));
    EXPECT_EQ(LeadingVersion(QStringLiteral("Версия 2")), QString());
    EXPECT_EQ(LeadingVersion(QStringLiteral("1.2.3.4.5")), QString());
}

} // namespace

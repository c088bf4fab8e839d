/*
 * Checks how TMvkTextStream indexes a Cp1251 report file when it is constructed, reads single
 * lines from it and searches it. The index gives the line count, the longest line and the lines
 * holding a `%break` mark, with line numbers counted from 1. Reading and searching then work by
 * line number, and a search continues from an earlier hit. Indexing also reports its progress in a
 * window, which is gone once it is done.
 */
#include "EQdException.h"
#include "ReportFixture.h"
#include "TMvkTextStream.h"

class TextStream : public ReportFixture {};

TEST_F(TextStream, IndexesLinesMarksAndTheLongestLine)
{
    const QString file = writeBytes(QStringLiteral("r.txt"),
                                    "first\r\n%break\r\nthird line\r\nx %break y\r\nno end");
    TMvkTextStream stream(file);
    EXPECT_EQ(stream.LineCount(), 5);
    EXPECT_EQ(stream.LongestLine(), 10);
    EXPECT_EQ(stream.BreakLines(), (std::vector<int>{2, 4}));
    EXPECT_EQ(stream.ReadLine(3), QByteArray("third line"));
    EXPECT_EQ(stream.ReadLine(5), QByteArray("no end"));
}

// Only the pair of carriage return and line feed ends a line. A lone one of them is dropped on
// reading, so the first line comes back as `abc`.
TEST_F(TextStream, ALoneLineFeedOrCarriageReturnEndsNoLine)
{
    const QString file = writeBytes(QStringLiteral("r.txt"), "a\nb\rc\r\nd\r\n");
    TMvkTextStream stream(file);
    EXPECT_EQ(stream.LineCount(), 2);
    EXPECT_EQ(stream.ReadLine(1), QByteArray("abc"));
    EXPECT_EQ(stream.ReadLine(2), QByteArray("d"));
}

TEST_F(TextStream, ReadLineDropsControlBytesAndGivesNothingOutOfRange)
{
    // The literal is split after `\x0c` and `\x1f` because the letters that follow are hex digits
    // and would be taken into the escape.
    const QString file = writeBytes(QStringLiteral("r.txt"), "a\tb\x0c" "c\x0e\x1f" "d\r\n\x0d\r\n");
    TMvkTextStream stream(file);
    // Tab and form feed are dropped, but the bytes 0x0e and 0x1f are kept, so not every control
    // byte goes.
    EXPECT_EQ(stream.ReadLine(1), QByteArray("abc\x0e\x1f" "d"));
    EXPECT_EQ(stream.ReadLine(2), QByteArray());
    EXPECT_EQ(stream.ReadLine(0), QByteArray());
    EXPECT_EQ(stream.ReadLine(3), QByteArray());
}

TEST_F(TextStream, ALongLineIsReadWhole)
{
    const QByteArray longLine(1000, 'z');
    const QString file = writeBytes(QStringLiteral("r.txt"), longLine + "\r\nend\r\n");
    TMvkTextStream stream(file);
    EXPECT_EQ(stream.ReadLine(1), longLine);
    EXPECT_EQ(stream.LongestLine(), 1000);
}

TEST_F(TextStream, IndexingShowsItsProgressUpToTheFileSize)
{
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "line of a long report\r\n";
    const QString file = writeBytes(QStringLiteral("r.txt"), bytes);
    {
        TMvkTextStream stream(file);
        EXPECT_EQ(stream.LineCount(), 20000);
    }
    ASSERT_EQ(progress.windows().size(), 1u);
    const auto &window = *progress.windows()[0];
    EXPECT_EQ(window.title, QStringLiteral("Прогрес"));
    EXPECT_TRUE(window.disableOthers);
    EXPECT_TRUE(window.showBar);
    EXPECT_EQ(window.max, bytes.size());
    EXPECT_TRUE(window.shown);
    EXPECT_EQ(window.statuses, QStringList{QStringLiteral("Моля изчакайте...")});
    ASSERT_GE(window.positions.size(), 2u);
    // 20000 lines of 23 bytes make 460000 bytes. The first position is reported at 65000 and the
    // last is the full size, so the bar ends full.
    EXPECT_EQ(window.positions.front(), 65000);
    EXPECT_EQ(window.positions.back(), bytes.size());
    EXPECT_FALSE(window.alive);
}

TEST_F(TextStream, AFileThatCannotBeOpenedRaisesWithItsName)
{
    const QString missing = path(QStringLiteral("none.txt"));
    try {
        TMvkTextStream stream(missing);
        FAIL() << "no exception";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Не мога да отворя файл ") + missing);
    }
}

struct FindCase {
    const char *name;
    const char16_t *text;
    // A start of 0 leaves the hit at its default, which means the beginning of the file.
    int fromLine, fromColumn; // 0: a new search
    // The four numbers are the line, the column, the characters matched on that line and those
    // matched on the next one.
    TTextHit expected;
};

class TextStreamFind : public ReportFixture, public testing::WithParamInterface<FindCase> {};

TEST_P(TextStreamFind, FindsTheNextHit)
{
    const FindCase &c = GetParam();
    const QString file = writeReport(QStringLiteral("r.txt"),
                                     {QStringLiteral("Иван Петров, заплата"), QStringLiteral("петров иван"),
                                      QStringLiteral("abcdef"), QStringLiteral("ghij"), QStringLiteral("последен")});
    TMvkTextStream stream(file);
    TTextHit from;
    if (c.fromLine > 0) {
        from.line = c.fromLine;
        from.column = c.fromColumn;
    }
    EXPECT_EQ(stream.FindText(from, Cp1251::fromUnicode(QString::fromUtf16(c.text))), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TextStreamFind,
    testing::Values(
        FindCase{"cyrillic_upper_cased", u"ПЕТРОВ", 0, 0, {1, 5, 6, 0}},
        FindCase{"search_text_upper_cased", u"иВаН", 0, 0, {1, 0, 4, 0}},
        FindCase{"next_after_the_hit_on_the_same_line", u"петров", 1, 5, {2, 0, 6, 0}},
        FindCase{"next_on_the_same_line", u"иван", 2, 0, {2, 7, 4, 0}},
        FindCase{"hit_running_into_the_next_line", u"efgh", 0, 0, {3, 4, 2, 2}},
        FindCase{"hit_inside_the_look_ahead_belongs_to_the_next_line", u"ghij", 0, 0, {4, 0, 4, 0}},
        FindCase{"latin_upper_cased", u"ABC", 0, 0, {3, 0, 3, 0}},
        FindCase{"nothing_found", u"липсва", 0, 0, {}},
        FindCase{"start_past_the_last_line", u"иван", 9, 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

/*
 * Checks the text helpers that pad, wrap, split and quote, and those that handle Cyrillic words
 * and character codes. Inputs and expected texts are written as UTF-8 literals and pass through
 * one small conversion function, so Cyrillic can stand readable in the tables. The list helpers
 * append to a list given by the caller, so some tests start with a filled list to show that its
 * items survive. The code conversions are tested one way each and then together as a round trip.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "QdText.h"

namespace {

// Reading the literals as Latin-1 would turn each Cyrillic letter into two wrong characters.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// A text longer than the width loses its end in all three functions, even in PadLeft. Centering AB
// in 7 leaves 5 blanks: 5 / 2 = 2 go left and the other 3 right. Zero and negative widths give an
// empty text.
TEST(QdText, PaddingCutsOrFills)
{
    struct Case {
        const char *name;
        // Computed while the table is built, so a crash inside a helper comes before the trace
        // that would name the row.
        QString actual;
        QString expected;
    };
    const Case cases[] = {
        {"PadRight cuts to the first width characters", PadRight(u("ABCDE"), 3), u("ABC")},
        {"PadRight fills on the right", PadRight(u("AB"), 5, QLatin1Char('*')), u("AB***")},
        {"PadRight of exact width", PadRight(u("ABC"), 3), u("ABC")},
        {"PadRight to width 0", PadRight(u("ABC"), 0), QString()},
        {"PadLeft keeps the beginning", PadLeft(u("ABCDE"), 3), u("ABC")},
        {"PadLeft fills in front", PadLeft(u("7"), 3, QLatin1Char('0')), u("007")},
        {"PadLeft to a negative width", PadLeft(u("7"), -2), QString()},
        {"CenterText puts the odd blank right", CenterText(u("AB"), 7), u("  AB   ")},
        {"CenterText with an even rest", CenterText(u("AB"), 6), u("  AB  ")},
        {"CenterText cuts a longer text", CenterText(u("ABCDE"), 3), u("ABC")},
        {"Spaces", Spaces(3), u("   ")},
        {"Spaces of a negative count", Spaces(-1), QString()},
        {"RepeatChar", RepeatChar(QChar(0x0416), 2), u("ЖЖ")},
        {"RepeatChar of count 0", RepeatChar(QLatin1Char('x'), 0), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

// The last column is not used for a break. "alpha beta " is exactly 11 characters, yet with width
// 11 the search covers only 10, and the cut falls after "alpha ". The break character stays on the
// line it ends. If the list is still empty at the end, the text itself is added, which is why
// "\n\n" comes back whole.
TEST(QdText, WrapTextToListCutsAfterTheLastBreakWithinTheWidth)
{
    struct Case {
        const char *name;
        QString text;
        int width;
        QStringList expected;
    };
    const Case cases[] = {
        {"blank kept at the end of the first line", u("alpha beta gamma"), 11,
         {u("alpha "), u("beta gamma")}},
        {"comma and period are breaks too", u("one,two.three"), 6, {u("one,"), u("two."), u("three")}},
        {"no break: cut at width - 1", u("abcdefghij"), 5, {u("abcd"), u("efgh"), u("ij")}},
        {"blanks at the start of a continued line are kept", u("abcd  efgh"), 6, {u("abcd "), u(" efgh")}},
        {"every kind of line break, empty lines dropped", u("ab\r\ncd\nef\rgh\n\nij\n"), 10,
         {u("ab"), u("cd"), u("ef"), u("gh"), u("ij")}},
        {"a short text is one line", u("short"), 40, {u("short")}},
        {"empty text into an empty list gives one empty line", QString(), 10, {QString()}},
        {"only line breaks into an empty list give the text itself", u("\n\n"), 10, {u("\n\n")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList list;
        WrapTextToList(c.text, c.width, list);
        EXPECT_EQ(list, c.expected);
    }
}

TEST(QdText, WrapTextToListAppendsAndCountsLinesHeldBefore)
{
    QStringList list{u("kept")};
    WrapTextToList(u("a b"), 10, list);
    EXPECT_EQ(list, (QStringList{u("kept"), u("a b")}));

    // The list is not empty at the end, so an empty text adds nothing.
    WrapTextToList(QString(), 10, list);
    EXPECT_EQ(list, (QStringList{u("kept"), u("a b")}));
}

// Cutting at width - 1 would take no characters for these widths and never get to the end of the
// text, so one character per line is the minimum.
TEST(QdText, WrapTextToListEndsForTinyWidths)
{
    for (const int width : {1, 0, -3}) {
        SCOPED_TRACE(width);
        QStringList list;
        WrapTextToList(u("abc"), width, list);
        EXPECT_EQ(list, (QStringList{u("a"), u("b"), u("c")}));
    }
}

// Trimming happens only when the separator occurs: "  a b  " without one keeps its blanks. An
// empty item is kept at the start or in the middle, but a last item that is empty after trimming
// is dropped.
TEST(QdText, SplitToListKeepsEmptyItemsBetweenSeparators)
{
    struct Case {
        const char *name;
        QString text;
        QString separator;
        QStringList expected;
    };
    const Case cases[] = {
        {"items trimmed, empty last item dropped", u("a; b; "), u(";"), {u("a"), u("b")}},
        {"empty item between two separators", u("a;;b"), u(";"), {u("a"), QString(), u("b")}},
        {"leading separator gives an empty first item", u(";a"), u(";"), {QString(), u("a")}},
        {"separator of several characters", u(" x -> y->z "), u("->"), {u("x"), u("y"), u("z")}},
        {"without the separator the text is kept unchanged", u("  a b  "), u(";"), {u("  a b  ")}},
        {"empty text is appended", QString(), u(";"), {QString()}},
        {"empty separator occurs nowhere", u("a;b"), QString(), {u("a;b")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The item held before shows that the function appends and does not clear the list.
        QStringList list{u("before")};
        SplitToList(c.text, c.separator, list);
        QStringList expected{u("before")};
        expected += c.expected;
        EXPECT_EQ(list, expected);
    }
}

// The token and its separator are both removed from the caller's text, so repeated calls walk
// through the items. Without a separator the whole rest is returned and the text becomes empty.
TEST(QdText, CutTokenTakesTheTextBeforeTheSeparator)
{
    QString text = u("12;ab;;x");
    EXPECT_EQ(CutToken(text, QLatin1Char(';')), u("12"));
    EXPECT_EQ(text, u("ab;;x"));
    EXPECT_EQ(CutToken(text, QLatin1Char(';')), u("ab"));
    // An empty item and a used-up text both return an empty string. Only the text left over tells
    // them apart, here "x".
    EXPECT_EQ(CutToken(text, QLatin1Char(';')), QString());
    EXPECT_EQ(text, u("x"));
    EXPECT_EQ(CutToken(text, QLatin1Char(';')), u("x"));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(CutToken(text, QLatin1Char(';')), QString());
}

// The first dash decides, and what stands before it must be a number. "-5 - минус" has nothing
// before its first dash, so it gives -1. 0 is a valid code, so callers must test for a negative
// result, not for zero.
TEST(QdText, CodeBeforeDash)
{
    struct Case {
        const char *text;
        int expected;
    };
    const Case cases[] = {
        {"12 - Заплата", 12},
        {"  7-a-b", 7},
        {"0-нула", 0},
        {"12 Заплата", -1},
        {"x1 - Заплата", -1},
        {" - Заплата", -1},
        {"-5 - минус", -1},
        {"", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CodeBeforeDash(u(c.text)), c.expected);
    }
}

// Ё, ё and І lie outside the unbroken Unicode range from А to я, so they are refused. Blank, dash
// and period are allowed between letters, a comma is not, and an empty text passes.
TEST(QdText, IsCyrillicText)
{
    struct Case {
        const char *text;
        bool expected;
    };
    const Case cases[] = {
        {"", true},
        {"Иван Петров-Иванов.", true},
        {"абвгдежзийклмнопрстуфхцчшщъьюяАЯ", true},
        {"Ёлка", false},
        {"ёж", false},
        {"Иван1", false},
        {"Ivan", false},
        {"Іван", false},
        {"Иван,", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsCyrillicText(u(c.text)), c.expected);
    }
}

// There is no exception for 11 and 12, which take the endings of 1 and 2. Negative numbers get
// "то": in C++ -1 % 10 is -1, which matches none of the digits 1, 2, 7 and 8.
TEST(QdText, OrdinalSuffixFollowsTheLastDigit)
{
    struct Case {
        int number;
        const char *expected;
    };
    const Case cases[] = {
        {1, "во"}, {2, "ро"}, {3, "то"}, {4, "то"}, {7, "мо"}, {8, "мо"}, {0, "то"},
        {11, "во"}, {12, "ро"}, {21, "во"}, {100, "то"}, {107, "мо"}, {-1, "то"}, {-2, "то"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(OrdinalSuffix(c.number), u(c.expected));
    }
}

// The codes are Windows-1251 bytes, not Unicode values: А is 192 and € is 136. A character without
// a place in that code page becomes 63, the question mark, and is lost.
TEST(QdText, EncodeCharCodesWritesCodePageBytes)
{
    EXPECT_EQ(EncodeCharCodes(u("AB")), u("#65#66"));
    EXPECT_EQ(EncodeCharCodes(u("Ая ")), u("#192#255#32"));
    EXPECT_EQ(EncodeCharCodes(u("€")), u("#136"));
    EXPECT_EQ(EncodeCharCodes(u("a中")), u("#97#63"));
    EXPECT_EQ(EncodeCharCodes(QString()), QString());
}

// Codes wrap at 256, so 321 gives 65, the letter A. 256 wraps to 0 and is skipped like a plain 0,
// and empty or non-numeric parts are skipped without ending the decoding.
TEST(QdText, DecodeCharCodesSkipsBadPartsAndTakesCodesModulo256)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {"#65#66", "AB"},
        {"x65#66", "AB"}, // the first character is dropped whatever it is
        {"#0#65", "A"},
        {"#256#66", "B"},
        {"#321", "A"},
        {"#192#255", "Ая"},
        {"#65##x#66#", "AB"},
        {"", ""},
        {"#", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecodeCharCodes(u(c.text)), u(c.expected));
    }
}

// This holds only for characters of the code page; 中 would come back as a question mark.
TEST(QdText, CharCodesRoundTrip)
{
    for (const char *text : {"Иван Петров-Иванов, ул. \"Шипка\" №5 €", "a\tb\r\nc", "ЁёЯя"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DecodeCharCodes(EncodeCharCodes(u(text))), u(text));
    }
}

// Two quotes become four, and the outer pair makes six. An empty text gives an empty SQL literal,
// not NULL.
TEST(QdText, QuoteSqlDoublesInnerQuotes)
{
    EXPECT_EQ(QuoteSql(u("O'Neil")), u("'O''Neil'"));
    EXPECT_EQ(QuoteSql(u("''")), u("''''''"));
    EXPECT_EQ(QuoteSql(QString()), u("''"));
}

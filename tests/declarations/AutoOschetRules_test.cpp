// The window-free rules of the accounting setup: who sees it, the payment kinds, the
// editable columns, moving on, the choice list and the panel's place.

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include "AutoOschetRules.h"
#include "TParagraph.h"

namespace {

struct CommandLineCase {
    // Also the gtest case name, so it may hold only letters, digits and underscores and must be
    // unique in the table.
    const char *name;
    QStringList parameters;
    bool shown;
};

class AutoOschetCommandLine : public testing::TestWithParam<CommandLineCase>
{
};

// The match is exact. The table refuses other capitals, a leading dash, a trailing blank and a
// second parameter on either side, so trimming, case folding or a mere search of the list for
// "debug" would each fail a row.
TEST_P(AutoOschetCommandLine, ShowsTheSetupOnlyForTheSingleLowerCaseDebug)
{
    EXPECT_EQ(IsAutoOschetCommandLine(GetParam().parameters), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutoOschetCommandLine,
    testing::Values(CommandLineCase{"debug", {QStringLiteral("debug")}, true},
                    CommandLineCase{"none", {}, false},
                    CommandLineCase{"upper_case", {QStringLiteral("DEBUG")}, false},
                    CommandLineCase{"mixed_case", {QStringLiteral("Debug")}, false},
                    CommandLineCase{"debug_and_another", {QStringLiteral("debug"), QStringLiteral("-fullrest")}, false},
                    CommandLineCase{"another_then_debug", {QStringLiteral("x"), QStringLiteral("debug")}, false},
                    CommandLineCase{"dashed", {QStringLiteral("-debug")}, false},
                    CommandLineCase{"padded", {QStringLiteral("debug ")}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Line is an index into ParagraphTable(), and Code must be the title of the paragraph standing
// there. The list is compared with the table itself rather than with fixed codes, so the test
// survives new table lines as long as both sides agree.
TEST(MvkPaymentKinds, ListsTheCodeOfEveryLineThatYieldsOneInTheTablesOrder)
{
    const QList<TParagraph> &lines = ParagraphTable();
    const QList<TMvkPaymentKind> kinds = MvkPaymentKinds();
    // With an empty list the loop below would have nothing to check.
    ASSERT_FALSE(kinds.isEmpty());
    int previous = -1;
    for (const TMvkPaymentKind &kind : kinds) {
        EXPECT_GT(kind.Line, previous);
        EXPECT_FALSE(kind.Code.isEmpty());
        EXPECT_EQ(kind.Code, ParagraphTitle(lines[kind.Line].Paragraph));
        for (int line = previous + 1; line < kind.Line; ++line)
            EXPECT_TRUE(ParagraphTitle(lines[line].Paragraph).isEmpty()) << "line " << line;
        previous = kind.Line;
    }
    // Several lines yield the same code: it stands once for each of them.
    QStringList codes;
    for (const TMvkPaymentKind &kind : kinds)
        codes << kind.Code;
    // A set drops repeats, so the list is longer than the set only if some code stands twice.
    // Removing duplicates in the rule would make both sizes equal and fail here.
    EXPECT_GT(codes.size(), QSet<QString>(codes.begin(), codes.end()).size()) << "no code yielded by two lines";
}

struct EditableCase {
    const char *name;
    int debitNivo;
    int creditNivo;
    // Indexed by column number, so it needs a character for each column below KontColumn::Count.
    const char *editable; // one character a column: 'e' editable, '.' not
};

class KontColumns : public testing::TestWithParam<EditableCase>
{
};

// Columns 0, 4 and 8 are open at each level in the table. Columns 1 to 3 open one by one with the
// debit levels and 5 to 7 with the credit levels: debit level 2 opens 1 and 2 but leaves 3 closed.
// Levels above three open nothing further, so 5 and 4 give the same row as 3 and 3.
TEST_P(KontColumns, AnalyticsFollowTheLevelsOfTheRowsAccounts)
{
    const EditableCase &c = GetParam();
    for (int column = 0; column < KontColumn::Count; ++column)
        EXPECT_EQ(KontColumnEditable(column, c.debitNivo, c.creditNivo), c.editable[column] == 'e')
            << "column " << column;
}

INSTANTIATE_TEST_SUITE_P(Table, KontColumns,
                         testing::Values(EditableCase{"no_chart", 0, 0, "e...e...e"},
                                         EditableCase{"debit_two_levels", 2, 0, "eee.e...e"},
                                         EditableCase{"credit_one_level", 0, 1, "e...ee..e"},
                                         EditableCase{"both_three_levels", 3, 3, "eeeeeeeee"},
                                         EditableCase{"levels_above_three", 5, 4, "eeeeeeeee"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(NextKontCell, GoesToTheNextEditableColumnAndFromTheAmountToTheNextRow)
{
    struct Case {
        int column, debitNivo, creditNivo;
        // x is the column and y the row.
        QPoint next;
    };
    // Closed analytics columns are jumped over. With levels 2/0 column 2 leads to 4, as the third
    // debit column is closed; with 2/1 column 5 leads to 8, past 6 and 7.
    const Case cases[] = {
        {0, 0, 0, {4, 3}}, // no analytics: debit to credit
        {0, 2, 0, {1, 3}}, {2, 2, 0, {4, 3}}, {4, 2, 1, {5, 3}}, {5, 2, 1, {8, 3}},
        {4, 0, 0, {8, 3}}, {8, 3, 3, {0, 4}}, // the amount: the next row's debit
    };
    // Each case starts in row 3, so a y of 4 means the row has changed.
    for (const Case &c : cases)
        EXPECT_EQ(NextKontCell(3, c.column, c.debitNivo, c.creditNivo), c.next)
            << "from column " << c.column << " with levels " << c.debitNivo << "/" << c.creditNivo;
}

// Blanks around the code are dropped, a later dash stays part of the name, and a text without a
// dash is its own code.
TEST(ChoiceList, TheCodeIsTheTextBeforeTheFirstDashAndTypingKeepsTheItemsThatBeginWithIt)
{
    EXPECT_EQ(ChoiceCode(QStringLiteral("4211 - Персонал – работници")), QStringLiteral("4211"));
    EXPECT_EQ(ChoiceCode(QStringLiteral(" 10 - Цех-2")), QStringLiteral("10"));
    EXPECT_EQ(ChoiceCode(QStringLiteral("без тире")), QStringLiteral("без тире"));

    const QStringList items{QStringLiteral("4011 - Доставчици"), QStringLiteral("421 - Персонал"),
                            QStringLiteral("4211 - Персонал – работници"), QStringLiteral("453 - Данъци")};
    // "42" keeps 421 and 4211, neighbours in the list, and leaves out 4011, which shares only the
    // first digit. The items keep their order.
    EXPECT_EQ(FilterChoices(items, QStringLiteral("42")), items.mid(1, 2));
    EXPECT_EQ(FilterChoices(items, QStringLiteral("4")), items);
    // Typing only blanks counts as typing nothing, so the whole list stays.
    EXPECT_EQ(FilterChoices(items, QStringLiteral("  ")), items);
    EXPECT_EQ(FilterChoices(items, QStringLiteral("9")), QStringList());
}

// The cell's bottom is y + height: 100 + 20 = 120, and 120 + 200 fits into 600. From 520 the panel
// would end at 720, so it goes up to 300 and ends at 500, the top of the cell. From x 700 it would
// end at 1000, beyond 800, so it moves to 460 and ends at 760, the cell's own right edge.
TEST(ChoicePanelPos, StandsUnderTheCellElseAboveItAndShiftsLeftAtTheRightEdge)
{
    const QSize panel(300, 200);
    const QSize window(800, 600);
    const int rowHeight = 20;
    const int columnWidth = 60;
    // Room below and to the right.
    EXPECT_EQ(ChoicePanelPos(QRect(100, 100, 60, 20), panel, window, rowHeight, columnWidth), QPoint(100, 120));
    // Past the bottom: up by its height and one row.
    EXPECT_EQ(ChoicePanelPos(QRect(100, 500, 60, 20), panel, window, rowHeight, columnWidth),
              QPoint(100, 520 - 200 - 20));
    // Past the right edge: left by its width less one column.
    EXPECT_EQ(ChoicePanelPos(QRect(700, 100, 60, 20), panel, window, rowHeight, columnWidth),
              QPoint(700 - 240, 120));
}

} // namespace

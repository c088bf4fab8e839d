/*
 * Checks the search for an employee in the payroll sheet at three levels. VedomFindMatches decides
 * whether one row fits a text, TVedomFindList walks its rows from the last match and returns row
 * numbers, and Load fills the list from the database for one month. The walk depends on the order
 * of calls, because FindFirst, FindNext and FindPrior share one position in the list.
 */
#include <vector>

#include <gtest/gtest.h>

#include "VedomFind.h"
#include "VedomSheetFixture.h"

namespace {

struct MatchCase {
    const char *name;
    const char *text;
    bool matches;
};

class VedomFindMatch : public testing::TestWithParam<MatchCase>
{
};

const TVedomFindRow s_row{4, QStringLiteral("Иван Петров Иванов"), QStringLiteral("7501011232"),
                          QStringLiteral("Счетоводител")};

TEST_P(VedomFindMatch, EveryWordInNameEgnOrPosition)
{
    const MatchCase &c = GetParam();
    EXPECT_EQ(VedomFindMatches(QString::fromUtf8(c.text), s_row), c.matches);
}

// Each word must be found in some column, in any letter case, and different words may be found in
// different columns. "иванов7501" fails because a word may not run from the end of the name into
// the EGN. An empty text has no word that could be missing, so it matches.
INSTANTIATE_TEST_SUITE_P(
    Table, VedomFindMatch,
    testing::Values(MatchCase{"part_of_name", "петр", true}, MatchCase{"upper_case_name", "ИВАН", true},
                    MatchCase{"name_and_egn_part", "петров 0101", true},
                    MatchCase{"name_and_missing_egn_part", "петров 9999", false},
                    MatchCase{"position", "счетовод", true}, MatchCase{"words_from_all_three", "иван 750 водит", true},
                    MatchCase{"word_nowhere", "георги", false}, MatchCase{"blanks_around_words", "  иван   ", true},
                    MatchCase{"empty_text", "", true}, MatchCase{"across_two_columns_is_no_word", "иванов7501", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VedomFindList, WalksForwardAndBackFromTheLastMatch)
{
    TVedomFindList list;
    EXPECT_FALSE(list.Loaded());
    list.SetRows({{1, QStringLiteral("Иван Петров"), QStringLiteral("7501011232"), QStringLiteral("шофьор")},
                  {2, QStringLiteral("Мария Петрова"), QStringLiteral("8002024567"), QStringLiteral("счетоводител")},
                  {5, QStringLiteral("Георги Иванов"), QStringLiteral("6001011234"), QStringLiteral("шофьор")},
                  {9, QStringLiteral("Петър Петров"), QStringLiteral("7012121234"), QStringLiteral("пазач")}});
    ASSERT_TRUE(list.Loaded());

    EXPECT_EQ(list.FindFirst(QStringLiteral("петров")), 1);
    EXPECT_EQ(list.FindNext(QStringLiteral("петров")), 2);
    EXPECT_EQ(list.FindNext(QStringLiteral("петров")), 9);
    EXPECT_EQ(list.FindNext(QStringLiteral("петров")), -1) << "nothing after the last";
    // The miss before left the position on row 9, so one step back gives 2.
    EXPECT_EQ(list.FindPrior(QStringLiteral("петров")), 2) << "one back from the last match";
    EXPECT_EQ(list.FindPrior(QStringLiteral("петров")), 1);
    EXPECT_EQ(list.FindPrior(QStringLiteral("петров")), -1);
    // Again the miss kept the position, now on row 1: the next "шофьор" after it is row 5. A
    // search restarted from the top would have given 1.
    EXPECT_EQ(list.FindNext(QStringLiteral("шофьор")), 5);
    EXPECT_EQ(list.FindFirst(QStringLiteral("шофьор")), 1) << "from the first row again";
    EXPECT_EQ(list.FindFirst(QStringLiteral("никой")), -1);

    list.Clear();
    EXPECT_FALSE(list.Loaded());
    EXPECT_EQ(list.FindFirst(QStringLiteral("петров")), -1);
}

class VedomFindLoad : public VedomSheetFixture
{
};

TEST_F(VedomFindLoad, ReadsTheShownMonthsRowsInNumberOrder)
{
    // Stored as 3, 1, 2, so the order checked below has to come from Load.
    storeRow(march, 3, vals({{"ime", QStringLiteral("Трети")}, {"dlujnost", QStringLiteral("пазач")}}));
    storeRow(march, 1, vals({{"ime", QStringLiteral("Първи")}}));
    // With Vid 1 and IsSobst 1 this row must stay out of the list, which then holds rows 1 and 3.
    storeRow(march, 2, vals({{"ime", QStringLiteral("Собственик")}, {"Vid", 1}, {"IsSobst", 1}}));
    storeRow(QDate(2011, 2, 1), 7, vals({{"ime", QStringLiteral("Февруари")}}));

    TVedomFindList list;
    list.Load(db(), march);

    ASSERT_EQ(list.Rows().size(), 2u);
    EXPECT_EQ(list.Rows()[0].Nomer, 1);
    EXPECT_EQ(list.Rows()[0].Ime, QStringLiteral("Първи"));
    EXPECT_EQ(list.Rows()[0].Egn, QString::fromLatin1(s_egn));
    EXPECT_EQ(list.Rows()[1].Nomer, 3);
    EXPECT_EQ(list.Rows()[1].Dlujnost, QStringLiteral("пазач"));
    EXPECT_EQ(list.FindFirst(QStringLiteral("пазач")), 3);
    EXPECT_EQ(list.FindFirst(QStringLiteral("Февруари")), -1);
}

} // namespace

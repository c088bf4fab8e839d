/*
 * Checks the validation of declaration 6 on blocks built in memory, and the conversion between
 * stored codes and list indexes. Each table case starts from one good block and three default
 * ones, lets a function spoil or refill them, and compares the first failure's warning, box, block
 * and item with the expected ones. The name check and the list conversions are tested directly,
 * without the table.
 */
#include "Dekl6Checks.h"

#include <gtest/gtest.h>

#include "QStringPrinter.h"

namespace {

// Builds a block that passes every check on a monthly form, dates included, so a case has to
// change only the value it is about. Month and year are text because a case may also put something
// there that is no number.
TDekl6BlockBoxes Paid(const QString &month = QStringLiteral("3"), const QString &year = QStringLiteral("2007"))
{
    TDekl6BlockBoxes boxes;
    boxes.Month = month;
    boxes.Year = year;
    boxes.Correction = 0;
    boxes.Kind = Dekl6Kind::Paid;
    // Index i holds item 10 + i, so the 6 is item 16 and the 7 is item 17. None is zero, which
    // makes a kind that demands a zero item fail until the case clears it.
    boxes.Amounts = {100, 1, 2, 3, 4, 5, 6, 7};
    boxes.Date = QStringLiteral("05.04.2007");
    return boxes;
}

struct CheckCase {
    const char *name;
    // Edits the four blocks in place, before the check sees them.
    std::function<void(std::array<TDekl6BlockBoxes, 4> &)> change;
    // 13 selects the annual form. Block month 13 passes on form month 3 as well, but a block of
    // month 3 is refused on form month 13.
    int formMonth;
    // True also checks the dates. With false even a date such as "вчера" passes.
    bool withDates;
    const char *warning; // nullptr: passes
    // This and the two fields below are compared only when a warning is expected, so passing cases
    // fill them with empty values.
    TDekl6Box box;
    // Zero-based: the fourth block is 3.
    int block;
    // The printed item number, 10 to 17, for an amount; 0 for the other boxes.
    int item;
};

class Dekl6BlockChecks : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(Dekl6BlockChecks, TheFirstFailureNamesItsBox)
{
    const CheckCase &c = GetParam();
    std::array<TDekl6BlockBoxes, 4> blocks{Paid(), TDekl6BlockBoxes(), TDekl6BlockBoxes(), TDekl6BlockBoxes()};
    c.change(blocks);
    const auto failure = CheckDekl6Blocks(blocks, c.formMonth, c.withDates);
    if (!c.warning) {
        // The streamed text is evaluated only if the expectation fails, that is when a failure
        // exists to be read.
        EXPECT_FALSE(failure.has_value()) << failure->Warning.toStdString();
        return;
    }
    // Stops the test here when there is no failure, since the lines below dereference it.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Warning, QString::fromUtf8(c.warning));
    EXPECT_EQ(failure->Box, c.box);
    EXPECT_EQ(failure->Block, c.block);
    EXPECT_EQ(failure->Item, c.item);
}

using B = std::array<TDekl6BlockBoxes, 4>;
constexpr const char *kPeriod = "Задайте валиден месец и година";

// A block with month "0" and year "x" is not counted and passes, while month "0" with year 2007
// counts and is refused. Order matters in the kind cases: a block without employment fails first
// at item 11, and once that is zero, at item 15. Its last amount of 0.00001 still passes. On the
// annual form a block needs neither kind nor date, even when dates are checked. A date needs
// points and a real day: "5.4.2007" passes, "05/04/2007" and "31.02.2007" do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, Dekl6BlockChecks,
    ::testing::Values(
        CheckCase{"valid", [](B &) {}, 3, true, nullptr, {}, 0, 0},
        CheckCase{"month_0_year_0_not_counted", [](B &b) { b[1].Month = QStringLiteral("0"); b[1].Year = QStringLiteral("x"); }, 3, true, nullptr, {}, 0, 0},
        CheckCase{"month_13", [](B &b) { b[0] = Paid(QStringLiteral("13")); }, 3, true, nullptr, {}, 0, 0},
        CheckCase{"month_13_year_1999", [](B &b) { b[0] = Paid(QStringLiteral("13"), QStringLiteral("1999")); }, 3, true, kPeriod, TDekl6Box::Month, 0, 0},
        CheckCase{"month_13_year_2051", [](B &b) { b[0] = Paid(QStringLiteral("13"), QStringLiteral("2051")); }, 13, true, kPeriod, TDekl6Box::Month, 0, 0},
        CheckCase{"month_0_year_2007_counts", [](B &b) { b[2] = Paid(QStringLiteral("0")); }, 3, false, kPeriod, TDekl6Box::Month, 2, 0},
        CheckCase{"month_not_a_number", [](B &b) { b[0].Month = QStringLiteral("март"); }, 3, false, kPeriod, TDekl6Box::Month, 0, 0},
        CheckCase{"annual_form_monthly_block", [](B &b) { b[0] = Paid(QStringLiteral("13")); b[3] = Paid(); }, 13, true, kPeriod, TDekl6Box::Month, 3, 0},
        CheckCase{"annual_form_no_kind_no_date", [](B &b) { b[0] = Paid(QStringLiteral("13")); b[0].Kind = -1; b[0].Date.clear(); }, 13, true, nullptr, {}, 0, 0},
        CheckCase{"no_correction", [](B &b) { b[1] = Paid(); b[1].Correction = -1; }, 3, false, "Задайте код за корекция", TDekl6Box::Correction, 1, 0},
        CheckCase{"no_kind", [](B &b) { b[0].Kind = -1; }, 3, false, "Задайте вид плащане", TDekl6Box::Kind, 0, 0},
        CheckCase{"advance_item_16", [](B &b) { b[0].Kind = Dekl6Kind::Advance; }, 3, false, "Поле 16 трябва да е със стойност 0", TDekl6Box::Amount, 0, 16},
        CheckCase{"advance_item_17_allowed", [](B &b) { b[0].Kind = Dekl6Kind::Advance; b[0].Amounts[6] = 0; }, 3, false, nullptr, {}, 0, 0},
        CheckCase{"accrued_item_17", [](B &b) { b[0].Kind = Dekl6Kind::Accrued; b[0].Amounts[6] = 0; }, 3, false, "Поле 17 трябва да е със стойност 0", TDekl6Box::Amount, 0, 17},
        CheckCase{"without_employment_item_11", [](B &b) { b[0].Kind = Dekl6Kind::WithoutEmployment; }, 3, false, "Поле 11 трябва да е със стойност 0", TDekl6Box::Amount, 0, 11},
        CheckCase{"without_employment_item_15", [](B &b) { b[0].Kind = Dekl6Kind::WithoutEmployment; b[0].Amounts[1] = 0; }, 3, false, "Поле 15 трябва да е със стойност 0", TDekl6Box::Amount, 0, 15},
        CheckCase{"without_employment_zeros", [](B &b) { b[0].Kind = Dekl6Kind::WithoutEmployment; b[0].Amounts = {1, 0, 2, 3, 4, 0, 0, 0.00001}; }, 3, false, nullptr, {}, 0, 0},
        CheckCase{"negative_amount", [](B &b) { b[1] = Paid(); b[1].Amounts[4] = -0.01; }, 3, false, "Поле 14 не може да бъде отрицателно число", TDekl6Box::Amount, 1, 14},
        CheckCase{"negative_in_uncounted_block", [](B &b) { b[1].Amounts[4] = -5; }, 3, true, nullptr, {}, 0, 0},
        CheckCase{"print_asks_no_date", [](B &b) { b[0].Date = QStringLiteral("вчера"); }, 3, false, nullptr, {}, 0, 0},
        CheckCase{"write_blank_date", [](B &b) { b[0].Date = QStringLiteral("  "); }, 3, true, "Задайте дата на изплащане/начисляване", TDekl6Box::Date, 0, 0},
        CheckCase{"write_no_date", [](B &b) { b[0].Date = QStringLiteral("31.02.2007"); }, 3, true, "Задайте валидна дата на изплащане/начисляване", TDekl6Box::Date, 0, 0},
        CheckCase{"write_date_with_slashes", [](B &b) { b[0].Date = QStringLiteral("05/04/2007"); }, 3, true, "Задайте валидна дата на изплащане/начисляване", TDekl6Box::Date, 0, 0},
        CheckCase{"write_short_date", [](B &b) { b[0].Date = QStringLiteral("5.4.2007"); }, 3, true, nullptr, {}, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CheckDekl6Name, ThePlaceholderIsRefused)
{
    const auto failure = CheckDekl6Name(QStringLiteral("(Попълнете трите имена на самоосигуряващия се)"));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Warning, QStringLiteral("Въведете 3-те имена на самоосигуряващия се"));
    EXPECT_EQ(failure->Box, TDekl6Box::Name);
    EXPECT_FALSE(CheckDekl6Name(QStringLiteral("Иван Петров Иванов")).has_value());
    // An empty name passes; this check refuses the placeholder, not a missing name.
    EXPECT_FALSE(CheckDekl6Name(QString()).has_value());
}

} // namespace

namespace {

TEST(Dekl6PreviewLists, StoredValuesAndListIndexesBothWays)
{
    // A stored correction other than 1 shows as index 0, so 2 and -1 do not survive a round trip.
    const std::pair<int, int> corrections[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 0}};
    for (const auto &[stored, index] : corrections)
        EXPECT_EQ(Dekl6CorrectionIndex(stored), index) << stored;
    EXPECT_EQ(Dekl6StoredCorrection(1), 1);
    EXPECT_EQ(Dekl6StoredCorrection(0), 0);
    // No selection in the list, -1, is stored as 0.
    EXPECT_EQ(Dekl6StoredCorrection(-1), 0);

    // The index is the stored kind less one. Values outside 1 to 4 give -1, no selection.
    const std::pair<int, int> kinds[] = {{0, -1}, {1, 0}, {3, 2}, {4, 3}, {5, -1}, {-2, -1}};
    for (const auto &[stored, index] : kinds)
        EXPECT_EQ(Dekl6KindIndex(stored), index) << stored;
    // Starts at 0 to cover the unset kind too: 0 becomes index -1 and returns as 0, just as 4
    // becomes 3 and returns as 4.
    for (int stored = 0; stored <= 4; ++stored)
        EXPECT_EQ(Dekl6StoredKind(Dekl6KindIndex(stored)), stored);
}

} // namespace

/*
 * Checks the Bulgarian wording of whole numbers and of money amounts against exact expected texts.
 * Rows of two tables run as separate tests through parameterised fixtures, one for NumberToWords
 * and one for AmountToWords. Plain tests beside them cover real numbers, which follow different
 * rules in the two functions: a number loses its fraction, an amount is rounded to cents. They
 * also fix the limit from which numbers are refused.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <QString>

#include "Currency.h"
#include "EQdException.h"
#include "QdAmountWords.h"

namespace {

// The name becomes part of the test's name, so it must be unique within the table and made of
// letters, digits or underscores.
struct WordsCase {
    const char *name;
    std::int64_t number;
    // Changes the closing two from "Две" to "Два" and drops the minus sign. A two that counts
    // thousands keeps its form: 2002 gives "Две хиляди и два".
    bool amountMode;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const WordsCase &c, std::ostream *os)
{
    *os << c.name;
}

class NumberToWordsTest : public ::testing::TestWithParam<WordsCase>
{
};

TEST_P(NumberToWordsTest, WritesTheNumber)
{
    const WordsCase &c = GetParam();
    // The mode comes first in the call, although the number comes first in the row.
    EXPECT_EQ(NumberToWords(c.amountMode, c.number), QString::fromUtf8(c.expected));
}

// The rows fix where "и" stands: before a closing part below twenty, as in 105, 112, 125 and 1015,
// but not before round tens or hundreds, as in 120, 1120 and 2000300. Each group of thousands
// follows the same rule by itself, so 101000 starts with "Сто и един". A single thousand is
// "Хиляда" without a number, while a million keeps its "Един".
const WordsCase s_wordsCases[] = {
    {"One", 1, false, "Един"},
    {"TwoInAmountMode", 2, true, "Два"},
    {"TwoOtherwise", 2, false, "Две"},
    {"Ten", 10, false, "Десет"},
    {"Eleven", 11, false, "Единадесет"},
    {"Nineteen", 19, false, "Деветнадесет"},
    {"Twenty", 20, false, "Двадесет"},
    {"TwentyOne", 21, false, "Двадесет и един"},
    {"TwentyOneInAmountModeKeepsItsForm", 21, true, "Двадесет и един"},
    {"NinetyTwoInAmountMode", 92, true, "Деветдесет и два"},
    {"Hundred", 100, false, "Сто"},
    {"HundredOne", 101, false, "Сто и един"},
    {"HundredFive", 105, false, "Сто и пет"},
    {"HundredTen", 110, false, "Сто и десет"},
    {"HundredTwelve", 112, false, "Сто и дванадесет"},
    {"HundredTwenty", 120, false, "Сто двадесет"},
    {"HundredTwentyFive", 125, false, "Сто двадесет и пет"},
    {"TwoHundred", 200, false, "Двеста"},
    {"NineHundredNinetyNine", 999, false, "Деветстотин деветдесет и девет"},
    {"Thousand", 1000, false, "Хиляда"},
    {"ThousandFive", 1005, false, "Хиляда и пет"},
    {"ThousandFifteen", 1015, false, "Хиляда и петнадесет"},
    {"ThousandTwentyFive", 1025, false, "Хиляда двадесет и пет"},
    {"ThousandHundredTwenty", 1120, false, "Хиляда сто двадесет"},
    {"ThousandHundredTwoInAmountMode", 1102, true, "Хиляда сто и два"},
    {"TwoThousand", 2000, false, "Две хиляди"},
    {"TwoThousandTwoInAmountMode", 2002, true, "Две хиляди и два"},
    {"ElevenThousand", 11000, false, "Единадесет хиляди"},
    {"TwentyOneThousand", 21000, false, "Двадесет и един хиляди"},
    {"HundredOneThousand", 101000, false, "Сто и един хиляди"},
    {"OneMillion", 1000000, false, "Един милион"},
    {"OneMillionOne", 1000001, false, "Един милион и един"},
    {"TwoMillionThreeHundred", 2000300, false, "Две милиона триста"},
    {"MillionThousand", 1001000, false, "Един милион хиляда"},
    {"OneBillion", 1000000000, false, "Един милиард"},
    {"ThreeBillion", 3000000000, false, "Три милиарда"},
    {"OneTrillion", 1000000000000, false, "Един трилион"},
    {"FiveTrillion", 5000000000000, false, "Пет трилиона"},
    {"LargestNumber", 999999999999999, false,
     "Деветстотин деветдесет и девет трилиона деветстотин деветдесет и девет милиарда "
     "деветстотин деветдесет и девет милиона деветстотин деветдесет и девет хиляди "
     "деветстотин деветдесет и девет"},
    {"Zero", 0, false, "Нула"},
    {"ZeroInAmountMode", 0, true, "Нула"},
    {"NegativeOtherwise", -5, false, "Минус Пет"},
    {"NegativeInAmountModeHasNoSign", -2, true, "Два"},
    {"NegativeAboveHundred", -101, false, "Минус Сто и един"},
};

// The generator replaces GoogleTest's numeric suffixes, so a failing row is found by its name.
INSTANTIATE_TEST_SUITE_P(Table, NumberToWordsTest, ::testing::ValuesIn(s_wordsCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(NumberToWords, RealNumbersWriteTheirWholePartTowardsZero)
{
    EXPECT_EQ(NumberToWords(false, 125.99), QStringLiteral("Сто двадесет и пет"));
    EXPECT_EQ(NumberToWords(false, -5.7), QStringLiteral("Минус Пет"));
    EXPECT_EQ(NumberToWords(false, 0.99), QStringLiteral("Нула"));
    // Cutting off the fraction leaves zero, and zero takes no minus sign, unlike -5.7 above.
    EXPECT_EQ(NumberToWords(false, -0.5), QStringLiteral("Нула"));
    EXPECT_EQ(NumberToWords(true, 2.0), QStringLiteral("Два"));
}

TEST(NumberToWords, RefusesNumbersOfFifteenDigitsAndMore)
{
    // The first refused number is 10^15, one above the largest row in the table; the limit is the
    // same on the negative side.
    EXPECT_THROW(NumberToWords(false, std::int64_t{1'000'000'000'000'000}), EQdException);
    EXPECT_THROW(NumberToWords(false, std::int64_t{-1'000'000'000'000'000}), EQdException);
    // The negation of INT64_MIN does not fit into 64 bits, so it needs refusing before a sign is
    // stripped.
    EXPECT_THROW(NumberToWords(false, INT64_MIN), EQdException);
    EXPECT_THROW(NumberToWords(false, 1e15), EQdException);
    // Far outside the 64-bit range, where converting a double to an integer is undefined; the
    // range has to be checked on the real value.
    EXPECT_THROW(NumberToWords(false, 1e300), EQdException);
    // Every ordering comparison with NaN is false, so a plain "too large" test would let it
    // through.
    EXPECT_THROW(NumberToWords(false, std::nan("")), EQdException);
    // The largest accepted value is below 2^53, so a double holds it exactly and it does not round
    // up to the limit.
    EXPECT_NO_THROW(NumberToWords(false, 999999999999999.0));
}

struct AmountCase {
    const char *name;
    // Written as text so that a half cent such as 1.005 reaches Currency exactly, without passing
    // through a double.
    const char *amount;
    const char *currency;
    const char *expected;
};

void PrintTo(const AmountCase &c, std::ostream *os)
{
    *os << c.name;
}

class AmountToWordsTest : public ::testing::TestWithParam<AmountCase>
{
};

TEST_P(AmountToWordsTest, WritesLevaAndCents)
{
    const AmountCase &c = GetParam();
    const auto amount = Currency::parse(QString::fromLatin1(c.amount));
    // The parsed value is dereferenced below, so a row with a malformed amount must stop here.
    ASSERT_TRUE(amount.has_value());
    EXPECT_EQ(AmountToWords(QString::fromUtf8(c.currency), *amount), QString::fromUtf8(c.expected));
}

// Rounding to cents comes before the split into whole part and cents: 1.9999 becomes 2.00 and
// reads "Два" with 00, never "Един" with 100. Cents take two digits, as in 07, and "ст." follows
// only when the currency is exactly "лв.".
const AmountCase s_amountCases[] = {
    {"Leva", "125.40", "лв.", "Сто двадесет и пет лв. и 40 ст."},
    {"BelowOne", "0.07", "лв.", "Нула лв. и 07 ст."},
    {"WholeAmount", "2", "лв.", "Два лв. и 00 ст."},
    {"TwoThousandTwo", "2002.02", "лв.", "Две хиляди и два лв. и 02 ст."},
    {"OtherCurrencyHasNothingAfterTheCents", "12.50", "EUR", "Дванадесет EUR и 50"},
    {"CurrencyMustBeExactlyLeva", "1.10", "лв", "Един лв и 10"},
    {"HalfCentRoundsAwayFromZero", "1.005", "лв.", "Един лв. и 01 ст."},
    {"BelowHalfCentRoundsDown", "1.0049", "лв.", "Един лв. и 00 ст."},
    {"JustBelowAWholeNumberNeverGivesHundredCents", "1.9999", "лв.", "Два лв. и 00 ст."},
    {"NegativeHasNoSign", "-125.40", "лв.", "Сто двадесет и пет лв. и 40 ст."},
    {"NegativeHalfCent", "-0.005", "лв.", "Нула лв. и 01 ст."},
};

INSTANTIATE_TEST_SUITE_P(Table, AmountToWordsTest, ::testing::ValuesIn(s_amountCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AmountToWords, RealAmountsAreConvertedOnceAndRoundedToCents)
{
    // 0.285 is held just below the half cent; to four decimals it is 0.2850.
    EXPECT_EQ(AmountToWords(QStringLiteral("лв."), 0.285), QStringLiteral("Нула лв. и 29 ст."));
    EXPECT_EQ(AmountToWords(QStringLiteral("лв."), 125.4), QStringLiteral("Сто двадесет и пет лв. и 40 ст."));
    // To four decimals this is 1.0000, so the carry reaches the whole part and "Нула" becomes
    // "Един".
    EXPECT_EQ(AmountToWords(QStringLiteral("лв."), 0.999999), QStringLiteral("Един лв. и 00 ст."));
    // The sign is dropped and 3.256 rounds to 3.26, so the cents are rounded rather than cut off.
    EXPECT_EQ(AmountToWords(QStringLiteral("лв."), -3.256), QStringLiteral("Три лв. и 26 ст."));
}

} // namespace

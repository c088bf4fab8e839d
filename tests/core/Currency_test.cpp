/*
 * Pins down the arithmetic of Currency, an amount held as a signed 64-bit count of
 * ten-thousandths, called units here: 1.0001 is 10001 units. Inexact results are rounded to a
 * whole unit with halves going away from zero, and they are rounded once, from the exact value.
 * Results out of range, a zero divisor and NaN raise an EQdException, whose text the tests compare
 * through messageOf. Most tables give operands and results as raw units, so they do not depend on
 * the parser; text, stored doubles and QVariant have tests of their own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include <QVariant>

#include "Currency.h"
#include "EQdException.h"
#include "QdNumbers.h"

namespace {

// At four decimals the 64-bit limits are the amounts 922337203685477.5807 and
// -922337203685477.5808. The negative side reaches one unit further, which matters for negation
// and for printing.
constexpr std::int64_t s_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t s_min = std::numeric_limits<std::int64_t>::min();

// A text that does not parse marks the test as failed and yields zero, so the calling expression
// can still be evaluated. The text is read as Latin-1, which suffices for plain digits.
Currency money(const char *text)
{
    const std::optional<Currency> value = Currency::parse(QString::fromLatin1(text));
    if (!value)
        ADD_FAILURE() << "not an amount: " << text;
    return value.value_or(Currency());
}

Currency units(std::int64_t u)
{
    return Currency::fromUnits(u);
}

// The message of the EQdException raised by fn, or empty when none is raised.
template <typename Fn>
QString messageOf(Fn fn)
{
    // Only EQdException is caught here; an exception of an unrelated type leaves the helper and
    // fails the test by itself.
    try {
        fn();
    } catch (const EQdException &e) {
        return e.message();
    }
    return {};
}

const QString s_overflow = QStringLiteral("Препълване при пресмятане на сума");
const QString s_divisionByZero = QStringLiteral("Деление на нула");

} // namespace

TEST(Currency, SumsOfDecimalsAreExact)
{
    EXPECT_EQ(money("0.1") + money("0.2"), money("0.3"));
    Currency total;
    // A thousand additions of one unit give exactly 1000 units, which is 0.1; binary fractions
    // would drift here. Taking away 1001 units then leaves -1.
    for (int i = 0; i < 1000; ++i)
        total += money("0.0001");
    EXPECT_EQ(total, money("0.1"));
    total -= money("0.1001");
    EXPECT_EQ(total.units(), -1);
    EXPECT_EQ(-money("12.5"), money("-12.5"));
    EXPECT_EQ(Currency::fromInt(-3), money("-3"));
}

// Both factors carry the scale of 10000, so the expected product is a * b / 10000 in units: 10001
// * 5000 / 10000 = 5000.5, rounded to 5001.
struct ProductCase {
    const char *name;
    std::int64_t a; // units
    std::int64_t b; // units
    std::int64_t product; // units
};

class CurrencyProduct : public testing::TestWithParam<ProductCase> {};

TEST_P(CurrencyProduct, RoundsOnceHalfAwayFromZero)
{
    const ProductCase &c = GetParam();
    EXPECT_EQ((units(c.a) * units(c.b)).units(), c.product);
    // The swapped order must give the same units, since rounding may not depend on which factor
    // comes first.
    EXPECT_EQ((units(c.b) * units(c.a)).units(), c.product);
}

// In "wide_intermediate" the raw product is 9e21, far above the 64-bit limit of about 9.22e18,
// while the scaled result is 9e17 again. An overflow check on the raw product would wrongly refuse
// it. In "single_rounding" 3333 * 15 / 10000 = 4.9995 gives 5.
INSTANTIATE_TEST_SUITE_P(Table, CurrencyProduct, testing::Values(
    // 1.0001 * 0.5 = 0.50005 -> 0.5001
    ProductCase{"tie_up", 10001, 5000, 5001},
    ProductCase{"tie_negative", -10001, 5000, -5001},
    ProductCase{"tie_both_negative", -10001, -5000, 5001},
    // 0.0001 * 0.4999 = 0.00004999 -> 0
    ProductCase{"below_tie", 1, 4999, 0},
    ProductCase{"below_tie_negative", -1, 4999, 0},
    // 123.4567 * 0.1234 = 15.23455678 -> 15.2346
    ProductCase{"ordinary", 1234567, 1234, 152346},
    // 1234.56 * 0.196 = 241.97376 -> 241.9738; rounding twice would not matter here,
    // but 0.3333 * 0.0015 = 0.00049995 -> 0.0005 shows one rounding only.
    ProductCase{"rate", 12345600, 1960, 2419738},
    ProductCase{"single_rounding", 3333, 15, 5},
    // A product beyond 64 bits that fits again after scaling.
    ProductCase{"wide_intermediate", 900'000'000'000'000'000, 10000, 900'000'000'000'000'000}),
    [](const auto &info) { return std::string(info.param.name); });

// The scales of two amounts cancel in a division, so the dividend is multiplied by 10000 first: 1
// * 10000 / 20000 = 0.5, rounded to 1 unit.
struct QuotientCase {
    const char *name;
    std::int64_t a; // units
    std::int64_t b; // units of a Currency divisor
    std::int64_t quotient; // units
};

class CurrencyQuotient : public testing::TestWithParam<QuotientCase> {};

TEST_P(CurrencyQuotient, RoundsOnceHalfAwayFromZero)
{
    const QuotientCase &c = GetParam();
    EXPECT_EQ((units(c.a) / units(c.b)).units(), c.quotient);
}

// The ties cover the four combinations of signs, because a half must move away from zero whichever
// operand is negative. For "thirds_up" 200000 * 10000 / 30000 = 66666.67 gives 66667.
INSTANTIATE_TEST_SUITE_P(Table, CurrencyQuotient, testing::Values(
    // 0.0001 / 2 = 0.00005 -> 0.0001
    QuotientCase{"tie_up", 1, 20000, 1},
    QuotientCase{"tie_negative_dividend", -1, 20000, -1},
    QuotientCase{"tie_negative_divisor", 1, -20000, -1},
    QuotientCase{"tie_both_negative", -1, -20000, 1},
    // 10 / 3 = 3.33333... -> 3.3333; 20 / 3 -> 6.6667
    QuotientCase{"thirds_down", 100000, 30000, 33333},
    QuotientCase{"thirds_up", 200000, 30000, 66667},
    QuotientCase{"thirds_up_negative", -200000, 30000, -66667}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Currency, IntegerFactorsAndDivisors)
{
    // A whole number is not scaled: 123456 units * 3 = 370368 units. The plain int and the
    // std::int64_t operands must both choose the integer arithmetic and not the one for real
    // numbers.
    EXPECT_EQ(money("12.3456") * 3, money("37.0368"));
    EXPECT_EQ(money("-12.3456") * std::int64_t(-2), money("24.6912"));
    EXPECT_EQ(money("0.0003") / 2, money("0.0002"));   // 0.00015 -> 0.0002
    EXPECT_EQ(money("-0.0003") / 2, money("-0.0002"));
    EXPECT_EQ(money("0.0001") / 3, money("0"));
    EXPECT_EQ(money("100") / std::int64_t(-8), money("-12.5"));
}

TEST(Currency, RealFactorsRoundOnceInExtendedPrecision)
{
    // 1000.00 * 0.196 (the long double nearest 0.196), then one rounding.
    EXPECT_EQ(money("1000") * 0.196L, money("196"));
    // 0.0001 * 1.5 = 0.00015 -> 0.0002 (the long double 1.5 is exact: a true tie).
    EXPECT_EQ(money("0.0001") * 1.5L, money("0.0002"));
    // The sign must not change the size of the result: -1.5 units go to -2, not up to -1. With
    // 1.49 in the next check the value stays below the tie and gives one unit.
    EXPECT_EQ(money("-0.0001") * 1.5L, money("-0.0002"));
    EXPECT_EQ(money("0.0001") * 1.49L, money("0.0001"));
    EXPECT_EQ(money("10") / 3.0L, money("3.3333"));
    EXPECT_EQ(money("-20") / 3.0L, money("-6.6667"));
    EXPECT_EQ(money("0.0001") / 2.0L, money("0.0001"));
    // The conversion must give the very long double the literal has, so the comparison is exact
    // and allows no tolerance.
    EXPECT_EQ(money("1234.5678").toReal(), 1234.5678L);
    EXPECT_EQ(Currency::fromReal(1234.56786L), money("1234.5679"));
    // 0.03125 is exact in binary: 312.5 units, a true tie.
    EXPECT_EQ(Currency::fromReal(-0.03125L), money("-0.0313"));
}

// The long doubles 0.02 and 0.0725 lie just below the decimals, and 2/3 just above:
// each exact product or quotient lies just below a half unit. Rounding it to a long
// double first gives the half itself, and a second rounding would then go up.
TEST(Currency, RealFactorsAndDivisorsRoundTheExactResultOnce)
{
    // 25 * 0.02 would be 0.5 units in decimals, but the held factor is slightly smaller, so the
    // exact product is below the half and gives 0. Likewise 125 * 0.02 stays below 2.5 and gives
    // 2, and 200 * 0.0725 stays below 14.5 and gives 14.
    EXPECT_EQ(units(25) * 0.02L, units(0));
    EXPECT_EQ(units(125) * 0.02L, units(2));
    EXPECT_EQ(money("0.02") * 0.0725L, money("0.0014"));
    EXPECT_EQ(money("-0.02") * 0.0725L, money("-0.0014"));
    EXPECT_EQ(money("0.02") * -0.0725L, money("-0.0014"));
    // The divisor is slightly above 2/3, so the quotient is slightly below 1.5 units and rounds to
    // 1; going through the rounded quotient 1.5 would give 2.
    EXPECT_EQ(units(1) / (2.0L / 3.0L), units(1));
    EXPECT_EQ(units(-1) / (2.0L / 3.0L), units(-1));
    // The whole 64-bit range takes part in the exact product and quotient.
    const Currency top = units(s_max);
    EXPECT_EQ(top * 0.5L, units(s_max / 2 + 1));       // ...903.5 -> ...904
    EXPECT_EQ(top * -0.25L, units(-(s_max / 4 + 1)));  // ...951.75 -> ...952
    EXPECT_EQ(top / 2.0L, units(s_max / 2 + 1));
    EXPECT_EQ(top / 1e30L, units(0));
    // 1 / 1e-19 is 1e19 units, above the limit of about 9.22e18. A very small divisor can thus
    // overflow even for the smallest amount, while 1e-15 still fits.
    EXPECT_EQ(messageOf([] { (void)(units(1) / 1e-19L); }), s_overflow);
    EXPECT_EQ(units(1) / 1e-15L, units(1'000'000'000'000'000));
    EXPECT_EQ(messageOf([] { (void)(units(1) * 1e19L); }), s_overflow);
    // NaN has a message of its own and is refused even for a zero amount; it is not reported as an
    // overflow.
    EXPECT_EQ(messageOf([] { (void)(Currency() * std::numeric_limits<long double>::quiet_NaN()); }),
              QStringLiteral("Невалидно число при пресмятане на сума"));
}

TEST(Currency, TimesRatioDividesTheExactProductOnce)
{
    // The product is formed in full before the division, so a large amount times 2 may pass the
    // 64-bit range as long as the quotient fits. Dividing first would lose the fraction needed for
    // rounding.
    EXPECT_EQ(units(s_max).timesRatio(2, 4), units(s_max / 2 + 1)); // the product needs 65 bits
    EXPECT_EQ(units(1).timesRatio(1, 2), units(1));
    EXPECT_EQ(units(-1).timesRatio(1, 2), units(-1));
    // The sign may come from the divisor as well: 3 * 1 / -2 = -1.5 units, rounded away from zero
    // to -2.
    EXPECT_EQ(units(3).timesRatio(1, -2), units(-2));
    EXPECT_EQ(units(10'000).timesRatio(12'345, 100'000), units(1'235)); // 1234.5 units
    EXPECT_EQ(messageOf([] { (void)units(s_max).timesRatio(3, 2); }), s_overflow);
    EXPECT_EQ(messageOf([] { (void)units(1).timesRatio(1, 0); }), s_divisionByZero);
}

// The decimals are the digits kept, so the rounding step is 10 to the power of 4 - decimals units:
// 100 for cents, 10000 for whole amounts and 1 for four decimals.
struct RoundCase {
    const char *name;
    std::int64_t units;
    int decimals;
    std::int64_t rounded; // units
};

class CurrencyRound : public testing::TestWithParam<RoundCase> {};

TEST_P(CurrencyRound, HalfAwayFromZero)
{
    const RoundCase &c = GetParam();
    EXPECT_EQ(units(c.units).roundTo(c.decimals).units(), c.rounded);
    // For two decimals there are two ways to the same rounding, and the cases must give equal
    // results through both.
    if (c.decimals == 2) {
        EXPECT_EQ(units(c.units).roundToCents().units(), c.rounded);
    }
}

// With a step of 100 units, -49 lies below the half and gives 0, while -50 is a tie and gives
// -100. For three decimals the step is 10, so -12345 becomes -12350.
INSTANTIATE_TEST_SUITE_P(Table, CurrencyRound, testing::Values(
    RoundCase{"cents_below_half", 12349, 2, 12300},
    RoundCase{"cents_half", 12350, 2, 12400},
    RoundCase{"cents_above_half", 12351, 2, 12400},
    RoundCase{"cents_negative_below_half", -12349, 2, -12300},
    RoundCase{"cents_negative_half", -12350, 2, -12400},
    RoundCase{"cents_exact", -12300, 2, -12300},
    RoundCase{"cents_smallest_negative_to_zero", -49, 2, 0},
    RoundCase{"cents_smallest_negative_half", -50, 2, -100},
    RoundCase{"whole_half", 25000, 0, 30000},
    RoundCase{"whole_negative_half", -25000, 0, -30000},
    RoundCase{"one_decimal_half", 12500, 1, 13000},
    // Rounded from the held digits, not through cents (1.245 -> 1.25 -> 1.3).
    RoundCase{"one_decimal_no_cascade", 12450, 1, 12000},
    RoundCase{"three_decimals_negative", -12345, 3, -12350},
    RoundCase{"four_decimals_unchanged", -12345, 4, -12345}),
    [](const auto &info) { return std::string(info.param.name); });

// The two cent rules side by side: one rounding of the extended value
// (RoundExtendedToCents, fromRealRoundedOnceToCents) and four decimals first
// (fromRealViaUnitsToCents).
struct CentRuleCase {
    // The value is a long double and not a Currency, because the digits after the fourth decimal
    // are what separates the two rules.
    const char *name;
    long double value;
    std::int64_t roundedOnceCents;
    std::int64_t viaUnitsCents;
};

class CentRules : public testing::TestWithParam<CentRuleCase> {};

TEST_P(CentRules, EachRuleGivesItsCents)
{
    const CentRuleCase &c = GetParam();
    // RoundExtendedToCents returns an amount and not a number of cents, so the expected cents are
    // divided by 100. The exact comparison requires the same long double that this division gives.
    EXPECT_EQ(RoundExtendedToCents(c.value), static_cast<long double>(c.roundedOnceCents) / 100);
    // One cent is 100 units, hence the factor.
    EXPECT_EQ(Currency::fromRealRoundedOnceToCents(c.value).units(), c.roundedOnceCents * 100);
    EXPECT_EQ(Currency::fromRealViaUnitsToCents(c.value).units(), c.viaUnitsCents * 100);
}

// For 1.00499999 one rounding sees 100.499999 cents and gives 100, while four decimals first make
// it 1.0050, a tie that gives 101. The value 2.675 is also held just below its tie, yet the single
// rounding must give 268: a gap as small as the error of a double counts as the tie, the gap of
// 0.00000001 above does not.
INSTANTIATE_TEST_SUITE_P(Table, CentRules, testing::Values(
    // Just below a half cent, but a half at four decimals: the rules disagree.
    CentRuleCase{"just_below_half_cent", 1.00499999L, 100, 101},
    CentRuleCase{"just_below_half_cent_large", 12345.6749999L, 1234567, 1234568},
    CentRuleCase{"just_below_half_cent_small", 0.0049996L, 0, 1},
    CentRuleCase{"just_below_half_cent_negative", -1.00499999L, -100, -101},
    CentRuleCase{"just_below_half_cent_small_negative", -0.0049996L, 0, -1},
    // Ties and values held just below a tie: both rules round away from zero.
    CentRuleCase{"tie_held_below", 2.675L, 268, 268},
    CentRuleCase{"tie_held_below_as_double", 2.675, 268, 268},
    CentRuleCase{"tie_negative", -2.675L, -268, -268},
    CentRuleCase{"tie_exact_in_binary", 0.125L, 13, 13},
    CentRuleCase{"tie_exact_in_binary_negative", -0.125L, -13, -13},
    CentRuleCase{"tie_1_005", 1.005L, 101, 101},
    // Away from the half both agree.
    CentRuleCase{"below_half_at_four_decimals", 1.0049L, 100, 100},
    CentRuleCase{"above_half", 1.00501L, 101, 101},
    CentRuleCase{"whole", -7.0L, -700, -700},
    CentRuleCase{"zero", 0.0L, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Currency, OverflowRaisesInsteadOfWrapping)
{
    const Currency top = units(s_max);
    const Currency bottom = units(s_min);
    EXPECT_EQ(messageOf([&] { (void)(top + units(1)); }), s_overflow);
    EXPECT_EQ(messageOf([&] { (void)(bottom - units(1)); }), s_overflow);
    // The compound operators are checked on a modifiable copy, as they must raise in the same way
    // as the plain ones.
    EXPECT_EQ(messageOf([&] { Currency c = top; c += units(1); }), s_overflow);
    // The lowest value has no positive counterpart in 64 bits, so even a negation has to be
    // checked.
    EXPECT_EQ(messageOf([&] { (void)(-bottom); }), s_overflow);
    EXPECT_EQ(messageOf([&] { (void)(top * 2); }), s_overflow);
    EXPECT_EQ(messageOf([&] { (void)(top * Currency::fromInt(2)); }), s_overflow);
    EXPECT_EQ(messageOf([&] { (void)(top * 2.0L); }), s_overflow);
    EXPECT_EQ(messageOf([&] { (void)(top / units(5000)); }), s_overflow);  // / 0.5
    // A whole number is multiplied by 10000 on conversion, so a thousandth of the limit already
    // ends up ten times too large.
    EXPECT_EQ(messageOf([&] { (void)Currency::fromInt(s_max / 1000); }), s_overflow);
    // Rounding can leave the range too: the fraction .5807 goes up to the next whole amount, which
    // lies above the highest one that can be held.
    EXPECT_EQ(messageOf([&] { (void)top.roundTo(0); }), s_overflow);
    EXPECT_EQ(messageOf([] { (void)Currency::fromStorage(1e300); }), s_overflow);
    EXPECT_EQ(messageOf([] { (void)Currency::fromReal(
                  std::numeric_limits<long double>::infinity()); }), s_overflow);
    // The edges themselves are fine.
    EXPECT_EQ((top - top).units(), 0);
    EXPECT_EQ((bottom + top).units(), -1);
    EXPECT_EQ(top.toString(), QStringLiteral("922337203685477.5807"));
    // The size of the lowest value does not fit a signed 64-bit number, so its digits cannot be
    // obtained by a plain negation before printing.
    EXPECT_EQ(bottom.toString(), QStringLiteral("-922337203685477.5808"));
}

TEST(Currency, DivisionByZeroRaises)
{
    EXPECT_EQ(messageOf([] { (void)(units(1) / Currency()); }), s_divisionByZero);
    EXPECT_EQ(messageOf([] { (void)(units(1) / 0); }), s_divisionByZero);
    EXPECT_EQ(messageOf([] { (void)(units(1) / 0.0L); }), s_divisionByZero);
    // Negative zero compares equal to zero and is refused like it, and zero divided by zero raises
    // as well instead of turning into NaN.
    EXPECT_EQ(messageOf([] { (void)(Currency() / -0.0L); }), s_divisionByZero);
}

// The units are compared only for accepted texts; the zeros in the refused rows carry no meaning.
struct ParseCase {
    const char *text;
    bool accepted;
    std::int64_t units;
};

TEST(Currency, ParseIsStrict)
{
    // Accepted is an optional sign directly before the digits, with at most four decimals. The
    // whole part may be missing, as in ".5", but a point needs a digit after it. Blanks, commas,
    // exponents and leftover characters refuse the whole text, and a number beyond the range is
    // refused instead of raising.
    const ParseCase cases[] = {
        {"0", true, 0},
        {"-12", true, -120000},
        {"+12", true, 120000},
        {"12.5", true, 125000},
        {"0.0001", true, 1},
        {"-0.0001", true, -1},
        {".5", true, 5000},
        {"-.5", true, -5000},
        {"007.10", true, 71000},
        {"922337203685477.5807", true, s_max},
        {"-922337203685477.5808", true, s_min},
        {"922337203685477.5808", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"12.", false, 0},
        {"1.23456", false, 0},
        {"1,5", false, 0},
        {"1 000", false, 0},
        {" 12", false, 0},
        {"12 ", false, 0},
        {"- 1", false, 0},
        {"1e3", false, 0},
        {"1.2.3", false, 0},
        {"--1", false, 0},
        {"12лв", false, 0},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Currency> value = Currency::parse(QString::fromUtf8(c.text));
        // This has to be a fatal check, because the units below are read through the optional,
        // which must then hold a value.
        ASSERT_EQ(value.has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(value->units(), c.units);
        }
    }
    // Digits of other scripts are not ASCII digits.
    EXPECT_FALSE(Currency::parse(QStringLiteral("١٢")).has_value());
}

TEST(Currency, ToStringPrintsRoundedDigits)
{
    EXPECT_EQ(units(123456).toString(), QStringLiteral("12.3456"));
    EXPECT_EQ(units(123456).toString(2), QStringLiteral("12.35"));
    EXPECT_EQ(units(-123450).toString(2), QStringLiteral("-12.35"));
    EXPECT_EQ(units(-123449).toString(2), QStringLiteral("-12.34"));
    // An amount that rounds to zero loses its minus sign, whereas -5 units keep it in the next
    // check, because four decimals still show them.
    EXPECT_EQ(units(-49).toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(units(-5).toString(), QStringLiteral("-0.0005"));
    EXPECT_EQ(units(15000).toString(0), QStringLiteral("2"));
    EXPECT_EQ(Currency().toString(1), QStringLiteral("0.0"));
    // Only 0 to 4 decimals are allowed. Other counts are a programming error and raise
    // EAssertionFailed, unlike the messages about amounts.
    EXPECT_THROW((void)units(1).toString(5), EAssertionFailed);
    EXPECT_THROW((void)units(1).roundTo(-1), EAssertionFailed);
    EXPECT_EQ(testing::PrintToString(units(12345600)), "1234.5600");
}

TEST(Currency, StorageConversionRoundsToNearestUnit)
{
    struct Case { double stored; std::int64_t units; };
    // Stored doubles rarely hold a decimal exactly, so the nearest unit is taken: 2.675 is held
    // slightly too low but still gives 26750. A fraction such as 0.03125, exactly 312.5 units, is
    // a true tie and gives 313.
    const Case cases[] = {
        {2.675, 26750},      // the double lies just below 2.675
        {0.1, 1000},
        {-2.675, -26750},
        {0.03125, 313},      // exactly 312.5 units: half away from zero
        {-0.03125, -313},
        {0.00004999, 0},
        {-0.00005001, -1},
        {1e-30, 0},
        {123456789.1234, 1234567891234},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(Currency::fromStorage(c.stored).units(), c.units);
    }
    for (const char *text : {"0.0001", "2.675", "-1234.5678", "999999999.9999", "0.3"}) {
        SCOPED_TRACE(text);
        const Currency value = money(text);
        // An amount written to the database and read back must be the same unit for unit,
        // otherwise saved rows would change by themselves.
        EXPECT_EQ(Currency::fromStorage(value.toStorage()), value);
        // The stored value must equal the double that parsing the decimal text gives, so no extra
        // error may come from the conversion.
        EXPECT_EQ(value.toStorage(), QString::fromLatin1(text).toDouble());
    }
}

TEST(Currency, LivesInAVariant)
{
    const QVariant variant = QVariant::fromValue(money("12.34"));
    ASSERT_TRUE(variant.canConvert<Currency>());
    EXPECT_EQ(variant.value<Currency>(), money("12.34"));
    // Two variants holding amounts are compared by the amounts inside, so a changed value can be
    // told from an unchanged one.
    EXPECT_EQ(variant, QVariant::fromValue(money("12.34")));
    EXPECT_NE(variant, QVariant::fromValue(money("12.35")));
}

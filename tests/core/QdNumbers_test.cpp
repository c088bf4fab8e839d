/*
 * Pins down the results of the long double helpers for rounding, comparing, raising to powers and
 * converting from and to text. Tests with many inputs walk a local table and name the row through
 * SCOPED_TRACE, while the general text format runs as a parameterised suite, so each of its rows
 * is a test of its own. The tests share no state and need no order. Comparisons are exact except
 * for two fractional powers: expected values are long double literals, so a helper that passes
 * through double can miss them where long double is wider.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include <QString>

#include "QdNumbers.h"

TEST(QdNumbers, RoundToDecimalsRoundsHalfAwayFromZero)
{
    struct Case {
        const char *name;
        long double value;
        // Counts below 0 act as 0 and counts above 10 as 10, so 0.1234567890123 with 12 stops at
        // 0.1234567890.
        int decimals;
        long double expected;
    };
    // Values written as double literals are held the way amounts read from
    // the data arrive: just below or above the decimal text.
    const Case cases[] = {
        {"2.675 held below the half", 2.675L, 2, 2.68L},
        {"negative half", -2.675L, 2, -2.68L},
        {"2.675 as double", 2.675, 2, 2.68L},
        {"0.125", 0.125L, 2, 0.13L},
        {"0.285 as double", 0.285, 2, 0.29L},
        {"1.115 as double", 1.115, 2, 1.12L},
        {"8.325 as double", 8.325, 2, 8.33L},
        {"-8.325 as double", -8.325, 2, -8.33L},
        {"1.005 as double", 1.005, 2, 1.01L},
        {"1.005", 1.005L, 2, 1.01L},
        {"1.0005 as double to 3", 1.0005, 3, 1.001L},
        {"big value", 123456789.125L, 2, 123456789.13L},
        {"big negative value", -123456789.125L, 2, -123456789.13L},
        {"below the half", 2.6749L, 2, 2.67L},
        {"below the half, negative", -2.6749L, 2, -2.67L},
        {"sum of doubles", 0.1 + 0.2, 2, 0.3L},
        {"decimals capped at the significant ones", 1.5L, 4, 1.5L},
        {"more decimals than the value has", 1.23456L, 10, 1.23456L},
        {"decimals beyond the tenth are capped as well", 1.5L, 12, 1.5L},
        {"only ten decimals count", 0.1234567890123L, 12, 0.123456789L},
        {"2.5 to no decimals", 2.5L, 0, 3.0L},
        {"3.5 to no decimals", 3.5L, 0, 4.0L},
        {"-0.5 to no decimals", -0.5L, 0, -1.0L},
        {"2.4999 to no decimals", 2.4999L, 0, 2.0L},
        {"whole value", 7.0L, 2, 7.0L},
        {"fraction that writes as 1.0000000000", 0.99999999999999L, 2, 1.0L},
        {"small negative rounds to 0", -0.001L, 2, 0.0L},
        {"negative decimals count as 0", 2.5L, -1, 3.0L},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The result must be the long double nearest to the decimal text. 0.1 + 0.2 is summed in
        // double, and its noise must be gone from the answer, not merely small.
        EXPECT_EQ(RoundToDecimals(c.value, c.decimals), c.expected);
    }
}

// -0.0 compares equal to 0.0, so the table above cannot see a minus sign left over from rounding
// -0.001 or -0.4. Only the sign bit shows it, and such a zero could print as "-0".
TEST(QdNumbers, RoundToDecimalsNeverGivesNegativeZero)
{
    EXPECT_FALSE(std::signbit(RoundToDecimals(-0.001L, 2)));
    EXPECT_FALSE(std::signbit(RoundToDecimals(-0.4L, 0)));
}

// Down and up follow the number line, not the magnitude: -2.5 gives -3 and -2. A plain cast cuts
// toward zero and would give -2 for both. Whole values must come back unchanged from both
// functions.
TEST(QdNumbers, RoundDownAndCeilToInt)
{
    struct Case {
        long double value;
        long long down;
        long long up;
    };
    const Case cases[] = {
        {2.5L, 2, 3},   {3.5L, 3, 4},   {2.999L, 2, 3},   {2.0L, 2, 2},     {2.1L, 2, 3},
        {0.0L, 0, 0},   {-0.1L, -1, 0}, {-2.5L, -3, -2},  {-3.0L, -3, -3},  {-0.5L, -1, 0},
        {1e15L + 0.5L, 1000000000000000LL, 1000000000000001LL},
    };
    for (const Case &c : cases) {
        // The cast affects only the failure message; both functions receive the full long double.
        SCOPED_TRACE(static_cast<double>(c.value));
        EXPECT_EQ(RoundDown(c.value), c.down);
        EXPECT_EQ(CeilToInt(c.value), c.up);
    }
}

// Converting a floating value beyond the range of long long, about 9.22e18, is undefined in C++,
// so the limits have to be applied before the conversion. NaN compares false with both limits and
// needs an answer of its own, 0.
TEST(QdNumbers, RoundDownAndCeilToIntClampOutOfRange)
{
    EXPECT_EQ(RoundDown(1e30L), LLONG_MAX);
    EXPECT_EQ(CeilToInt(-1e30L), LLONG_MIN);
    EXPECT_EQ(RoundDown(std::numeric_limits<long double>::quiet_NaN()), 0);
}

// The default tolerance grows with the values: a gap of 1e-7 is equal at 1e6, yet 1e-11 is too
// much at 1. Scaling alone would shrink it to nothing beside 0, so a floor keeps 0 and 1e-13
// equal.
TEST(QdNumbers, FloatsEqual)
{
    struct Case {
        const char *name;
        long double a;
        long double b;
        // 0 asks for the default tolerance, not for exact equality.
        long double tolerance;
        bool expected;
    };
    const Case cases[] = {
        {"within the default near 1", 1.0L, 1.0L + 1e-13L, 0, true},
        {"outside the default near 1", 1.0L, 1.0L + 1e-11L, 0, false},
        {"default scales with the smaller value", 1e6L, 1e6L + 1e-7L, 0, true},
        {"scaled default exceeded", 1e6L, 1e6L + 1e-5L, 0, false},
        {"floor of the default near 0", 0.0L, 1e-13L, 0, true},
        {"near 0 but apart", 0.0L, 1e-11L, 0, false},
        {"explicit tolerance met", 1.0L, 1.05L, 0.1L, true},
        {"explicit tolerance exceeded", 1.0L, 1.2L, 0.1L, false},
        {"opposite signs", -1.0L, 1.0L, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FloatsEqual(c.a, c.b, c.tolerance), c.expected);
    }
}

TEST(QdNumbers, IntPowerOfAndPowerOf)
{
    EXPECT_EQ(IntPowerOf(2.0L, 10), 1024.0L);
    EXPECT_EQ(IntPowerOf(2.0L, -2), 0.25L);
    EXPECT_EQ(IntPowerOf(-2.0L, 3), -8.0L);
    EXPECT_EQ(IntPowerOf(1.5L, 2), 2.25L);
    EXPECT_EQ(IntPowerOf(10.0L, 18), 1e18L);
    EXPECT_EQ(IntPowerOf(0.0L, 0), 1.0L);
    // -INT_MIN does not fit an int, so the exponent cannot simply be negated. The true power is
    // far below the smallest long double, hence 0.
    EXPECT_EQ(IntPowerOf(2.0L, INT_MIN), 0.0L);

    EXPECT_EQ(PowerOf(0.0L, 0.0L), 1.0L);
    EXPECT_EQ(PowerOf(0.0L, 2.5L), 0.0L);
    EXPECT_EQ(PowerOf(2.0L, 3.0L), 8.0L);
    // A negative base is allowed when the exponent is whole, even though it arrives as a long
    // double. With 0.5 there is no real result, and NaN is expected below.
    EXPECT_EQ(PowerOf(-8.0L, 3.0L), -512.0L);
    EXPECT_EQ(PowerOf(2.0L, -1.0L), 0.5L);
    // Fractional exponents give approximate results, so a small tolerance replaces the exact
    // comparison here.
    EXPECT_NEAR(static_cast<double>(PowerOf(4.0L, 0.5L)), 2.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(PowerOf(10.0L, 2.5L)), 316.22776601683793, 1e-12);
    EXPECT_TRUE(std::isnan(PowerOf(-8.0L, 0.5L)));
    // 3e9 is whole but larger than INT_MAX, so it must not be squeezed into an int exponent on the
    // way.
    EXPECT_TRUE(std::isinf(PowerOf(2.0L, 3e9L)));
}

TEST(QdNumbers, TextToFloatDefReadsOnlyPlainDecimalText)
{
    // No valid row yields -7, so a returned default cannot be mistaken for a number that was read.
    constexpr long double def = -7.0L;
    struct Case {
        const char *text;
        long double expected;
    };
    // At least one digit is required, so ".5" and "5." are read but "." is not. Hexadecimal, "inf"
    // and "nan" are refused although strtold would take them, and so is a value too large to hold.
    const Case cases[] = {
        {"1.5", 1.5L},
        {" -2.25 ", -2.25L},
        {"+3", 3.0L},
        {".5", 0.5L},
        {"5.", 5.0L},
        {"0012.50", 12.5L},
        {"1e3", 1000.0L},
        {"1.5E-2", 0.015L},
        {"2.675", 2.675L},
        {"", def},
        {"   ", def},
        {"1,5", def},
        {"1 000", def},
        {"1.2.3", def},
        {"abc", def},
        {"12abc", def},
        {".", def},
        {"-", def},
        {"e5", def},
        {"1e", def},
        {"0x10", def},
        {"inf", def},
        {"nan", def},
        {"1e99999", def},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToFloatDef(QString::fromUtf8(c.text), def), c.expected);
    }
}

namespace {

// The name becomes part of the test name, so it must be unique and use only letters, digits and
// underscores.
struct GeneralTextCase {
    const char *name;
    long double value;
    const char *text;
};

class FloatToGeneralTextTable : public testing::TestWithParam<GeneralTextCase> {};

// The text holds at most 15 significant digits: 0.1 + 0.2 loses its noise in the 17th, while
// single precision noise shows, as in 16.7999996244907. Ties go away from zero, so
// 1234567890123445 ends in 45, not 44. Plain notation runs from 0.00001 up to 15 whole digits;
// beyond that comes an exponent without plus sign or padding.
TEST_P(FloatToGeneralTextTable, WritesTheGeneralFloatText)
{
    const GeneralTextCase &c = GetParam();
    EXPECT_EQ(FloatToGeneralText(c.value), QString::fromLatin1(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FloatToGeneralTextTable,
    testing::Values(
        GeneralTextCase{"zero", 0.0L, "0"},
        GeneralTextCase{"negative_zero", -0.0L, "0"},
        GeneralTextCase{"whole", 100.0L, "100"},
        GeneralTextCase{"negative_half", -2.5L, "-2.5"},
        GeneralTextCase{"cents", 1234.56L, "1234.56"},
        GeneralTextCase{"double_of_a_tenth", static_cast<long double>(0.1), "0.1"},
        GeneralTextCase{"double_sum_noise_dropped", static_cast<long double>(0.1 + 0.2), "0.3"},
        GeneralTextCase{"double_product_noise_dropped", static_cast<long double>(0.7 * 100.0), "70"},
        GeneralTextCase{"single_precision_rate", static_cast<long double>(0.08f) * 210.0L, "16.7999996244907"},
        GeneralTextCase{"third", 1.0L / 3.0L, "0.333333333333333"},
        GeneralTextCase{"two_thirds_rounds_up", 2.0L / 3.0L, "0.666666666666667"},
        GeneralTextCase{"carry_through_nines", 9.9999999999999999L, "10"},
        GeneralTextCase{"tie_at_the_16th_digit_away_from_zero", 1234567890123445.0L,
                        "1.23456789012345E15"},
        GeneralTextCase{"negative_tie_away_from_zero", -1234567890123445.0L,
                        "-1.23456789012345E15"},
        GeneralTextCase{"fifteen_digits_fixed", 123456789012345.0L, "123456789012345"},
        GeneralTextCase{"sixteen_digits_scientific", 1e15L, "1E15"},
        GeneralTextCase{"sixteen_digits_rounded", 1234567890123456.0L, "1.23456789012346E15"},
        GeneralTextCase{"smallest_fixed", 0.00001L, "0.00001"},
        GeneralTextCase{"small_fixed_digits", 0.000123L, "0.000123"},
        GeneralTextCase{"below_fixed", 0.000001L, "1E-6"},
        GeneralTextCase{"small_scientific_digits", -1.5e-7L, "-1.5E-7"},
        GeneralTextCase{"large_scientific", 2.5e20L, "2.5E20"},
        GeneralTextCase{"not_a_number", std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        GeneralTextCase{"infinity", std::numeric_limits<long double>::infinity(), "INF"},
        GeneralTextCase{"negative_infinity", -std::numeric_limits<long double>::infinity(), "-INF"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

/*
 * Pins the exact integer arithmetic of a rate counted in thousandths of a percent: its product
 * with an amount, its sum with another rate, and its conversion to floating point and text. The
 * product and conversion checks run from tables through one parameterised body each, while
 * overflow and addition have tests of their own. Amounts enter as whole units, 10'000 to 1.00, so
 * the expected products are exact and no floating-point value takes part in them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "Currency.h"
#include "EQdException.h"
#include "TRate.h"

namespace {

TRate percent(std::int64_t thousandths)
{
    return TRate::fromThousandthsOfPercent(thousandths);
}

Currency units(std::int64_t u)
{
    return Currency::fromUnits(u);
}

struct ProductCase {
    const char *name;
    std::int64_t amountUnits;
    std::int64_t rateThousandths;
    std::int64_t productUnits;
};

class RateProduct : public testing::TestWithParam<ProductCase> {};

// The expected units are amount times thousandths divided by 100'000, rounded once. For
// "rounded_down" that is 20'000'025 x 12'800 / 100'000 = 2'560'003.2, so 2'560'003. Both operand
// orders are checked because each is an overload of its own.
TEST_P(RateProduct, RoundsTheExactProductOnceHalfAwayFromZero)
{
    const ProductCase &c = GetParam();
    EXPECT_EQ(units(c.amountUnits) * percent(c.rateThousandths), units(c.productUnits));
    EXPECT_EQ(percent(c.rateThousandths) * units(c.amountUnits), units(c.productUnits));
}

constexpr std::int64_t s_max = std::numeric_limits<std::int64_t>::max();

// In the last case the largest amount is odd, so half of it ends in .5 and the tie goes up: s_max
// / 2 truncates, and the + 1 restores the rounding.
INSTANTIATE_TEST_SUITE_P(Table, RateProduct, testing::Values(
    ProductCase{"whole_product", 10'000'000, 12'800, 1'280'000},        // 1000.00 x 12.8 %
    ProductCase{"rounded_down", 20'000'025, 12'800, 2'560'003},         // 256.00032
    ProductCase{"rounded_up", 12'345'678, 12'800, 1'580'247},           // 158.0246784
    ProductCase{"tie", 1, 50'000, 1},                                   // 0.00005
    ProductCase{"tie_negative", -1, 50'000, -1},
    ProductCase{"below_tie", 1, 49'999, 0},
    ProductCase{"below_tie_negative", -1, 49'999, 0},
    // 0.02 x 7.25 % = 0.00145 is a tie; the long double 0.0725 lies below it and
    // would give 0.0014.
    ProductCase{"tie_a_binary_fraction_misses", 200, 7'250, 15},
    ProductCase{"negative_rate", 10'000, -12'800, -1'280},
    ProductCase{"zero_rate", 12'345'678, 0, 0},
    // The product needs more than 64 bits before the division.
    ProductCase{"largest_amount_whole_rate", s_max, 100'000, s_max},
    ProductCase{"largest_amount_half_rate", s_max, 50'000, s_max / 2 + 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TRate, AProductBeyondTheRangeRaises)
{
    EXPECT_THROW((void)(units(s_max) * percent(100'001)), EQdException);
    // Minus 100 % of the smallest value is 2^63, one more than the largest value, so a plain
    // change of sign must raise as well.
    EXPECT_THROW((void)(units(std::numeric_limits<std::int64_t>::min()) * percent(-100'000)), EQdException);
}

TEST(TRate, SharesAddExactly)
{
    // 19.575 % + 8.925 % is 28.5 %; the two doubles added give 0.28500000000000003.
    const TRate sum = percent(19'575) + percent(8'925);
    EXPECT_EQ(sum, percent(28'500));
    EXPECT_EQ(sum.toDouble(), 0.285);
    EXPECT_NE(percent(19'575).toDouble() + percent(8'925).toDouble(), 0.285);
}

struct ConversionCase {
    const char *name;
    std::int64_t thousandths;
    double fraction;
    float single;
    const char *printed;
};

class RateConversion : public testing::TestWithParam<ConversionCase> {};

// The comparisons are exact, without a tolerance, so a conversion that is off by the last bit
// fails. The printed text keeps three decimals even for whole percents.
TEST_P(RateConversion, GivesTheNearestDoubleAndItsSingle)
{
    const ConversionCase &c = GetParam();
    EXPECT_EQ(percent(c.thousandths).toDouble(), c.fraction);
    EXPECT_EQ(percent(c.thousandths).toSingle(), c.single);
    EXPECT_EQ(testing::PrintToString(percent(c.thousandths)), c.printed);
}

INSTANTIATE_TEST_SUITE_P(Table, RateConversion, testing::Values(
    ConversionCase{"zero", 0, 0.0, 0.0f, "0.000 %"},
    ConversionCase{"whole_percent", 5'000, 0.05, 0.05f, "5.000 %"},
    ConversionCase{"one_decimal", 12'800, 0.128, 0.128f, "12.800 %"},
    ConversionCase{"three_decimals", 19'575, 0.19575, 0.19575f, "19.575 %"},
    ConversionCase{"below_one_percent", 75, 0.00075, 0.00075f, "0.075 %"},
    ConversionCase{"two_decimals", 7'250, 0.0725, 0.0725f, "7.250 %"},
    ConversionCase{"negative", -1'005, -0.01005, -0.01005f, "-1.005 %"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

#include <cmath>

#include <gtest/gtest.h>

#include "TaxScales.h"

namespace {

struct TaxCase
{
    int Year;
    long double Amount;
    long double Expected;
};

// Each scale at its bounds, one cent and one lev above each, one lev below each,
// and far above the top bound; the flat scale around 0.
const TaxCase MonthlyBounds[] = {
        {2001, 99L, 0L}, {2001, 100L, 0L}, {2001, 100.01L, 0.002L}, {2001, 101L, 0.2L},
        {2001, 134L, 6.8L}, {2001, 135L, 7L}, {2001, 135.01L, 7.0026L}, {2001, 136L, 7.26L},
        {2001, 399L, 75.64L}, {2001, 400L, 75.9L}, {2001, 400.01L, 75.9032L}, {2001, 401L, 76.22L},
        {2001, 1399L, 395.58L}, {2001, 1400L, 395.9L}, {2001, 1400.01L, 395.9038L}, {2001, 1401L, 396.28L},
        {2001, 2800L, 927.9L},
        {2002, 109L, 0L}, {2002, 110L, 0L}, {2002, 110.01L, 0.0018L}, {2002, 111L, 0.18L},
        {2002, 139L, 5.22L}, {2002, 140L, 5.4L}, {2002, 140.01L, 5.4024L}, {2002, 141L, 5.64L},
        {2002, 399L, 67.56L}, {2002, 400L, 67.8L}, {2002, 400.01L, 67.8028L}, {2002, 401L, 68.08L},
        {2002, 999L, 235.52L}, {2002, 1000L, 235.8L}, {2002, 1000.01L, 235.8029L}, {2002, 1001L, 236.09L},
        {2002, 2000L, 525.8L},
        {2003, 109L, 0L}, {2003, 110L, 0L}, {2003, 110.01L, 0.0015L}, {2003, 111L, 0.15L},
        {2003, 149L, 5.85L}, {2003, 150L, 6L}, {2003, 150.01L, 6.0022L}, {2003, 151L, 6.22L},
        {2003, 249L, 27.78L}, {2003, 250L, 28L}, {2003, 250.01L, 28.0026L}, {2003, 251L, 28.26L},
        {2003, 599L, 118.74L}, {2003, 600L, 119L}, {2003, 600.01L, 119.0029L}, {2003, 601L, 119.29L},
        {2003, 1200L, 293L},
        {2004, 119L, 0L}, {2004, 120L, 0L}, {2004, 120.01L, 0.0012L}, {2004, 121L, 0.12L},
        {2004, 149L, 3.48L}, {2004, 150L, 3.6L}, {2004, 150.01L, 3.6022L}, {2004, 151L, 3.82L},
        {2004, 249L, 25.38L}, {2004, 250L, 25.6L}, {2004, 250.01L, 25.6026L}, {2004, 251L, 25.86L},
        {2004, 599L, 116.34L}, {2004, 600L, 116.6L}, {2004, 600.01L, 116.6029L}, {2004, 601L, 116.89L},
        {2004, 1200L, 290.6L},
        {2005, 129L, 0L}, {2005, 130L, 0L}, {2005, 130.01L, 0.001L}, {2005, 131L, 0.1L},
        {2005, 149L, 1.9L}, {2005, 150L, 2L}, {2005, 150.01L, 2.002L}, {2005, 151L, 2.2L},
        {2005, 249L, 21.8L}, {2005, 250L, 22L}, {2005, 250.01L, 22.0022L}, {2005, 251L, 22.22L},
        {2005, 599L, 98.78L}, {2005, 600L, 99L}, {2005, 600.01L, 99.0024L}, {2005, 601L, 99.24L},
        {2005, 1200L, 243L},
        {2006, 179L, 0L}, {2006, 180L, 0L}, {2006, 180.01L, 0.002L}, {2006, 181L, 0.2L},
        {2006, 249L, 13.8L}, {2006, 250L, 14L}, {2006, 250.01L, 14.0022L}, {2006, 251L, 14.22L},
        {2006, 599L, 90.78L}, {2006, 600L, 91L}, {2006, 600.01L, 91.0024L}, {2006, 601L, 91.24L},
        {2006, 1200L, 235L},
        {2007, 199L, 0L}, {2007, 200L, 0L}, {2007, 200.01L, 0.002L}, {2007, 201L, 0.2L},
        {2007, 249L, 9.8L}, {2007, 250L, 10L}, {2007, 250.01L, 10.0022L}, {2007, 251L, 10.22L},
        {2007, 599L, 86.78L}, {2007, 600L, 87L}, {2007, 600.01L, 87.0024L}, {2007, 601L, 87.24L},
        {2007, 1200L, 231L},
        {2000, -1L, 0L}, {2000, 0L, 0L}, {2000, 0.01L, 0.001L}, {2000, 1L, 0.1L},
        {2000, 1000L, 100L},
        {2008, -1L, 0L}, {2008, 0L, 0L}, {2008, 0.01L, 0.001L}, {2008, 1L, 0.1L},
        {2008, 1000L, 100L},
        {2011, -1L, 0L}, {2011, 0L, 0L}, {2011, 0.01L, 0.001L}, {2011, 1L, 0.1L},
        {2011, 1000L, 100L},
};

const TaxCase AnnualBounds[] = {
        {2001, 1199L, 0L}, {2001, 1200L, 0L}, {2001, 1200.01L, 0.002L}, {2001, 1201L, 0.2L},
        {2001, 1619L, 83.8L}, {2001, 1620L, 84L}, {2001, 1620.01L, 84.0026L}, {2001, 1621L, 84.26L},
        {2001, 4799L, 910.54L}, {2001, 4800L, 910.8L}, {2001, 4800.01L, 910.8032L}, {2001, 4801L, 911.12L},
        {2001, 16799L, 4750.48L}, {2001, 16800L, 4750.8L}, {2001, 16800.01L, 4750.8038L}, {2001, 16801L, 4751.18L},
        {2001, 33600L, 11134.8L},
        {2002, 1319L, 0L}, {2002, 1320L, 0L}, {2002, 1320.01L, 0.0018L}, {2002, 1321L, 0.18L},
        {2002, 1679L, 64.62L}, {2002, 1680L, 64.8L}, {2002, 1680.01L, 64.8024L}, {2002, 1681L, 65.04L},
        {2002, 4799L, 813.36L}, {2002, 4800L, 813.6L}, {2002, 4800.01L, 813.6028L}, {2002, 4801L, 813.88L},
        {2002, 11999L, 2829.32L}, {2002, 12000L, 2829.6L}, {2002, 12000.01L, 2829.6029L}, {2002, 12001L, 2829.89L},
        {2002, 24000L, 6309.6L},
        {2003, 1319L, 0L}, {2003, 1320L, 0L}, {2003, 1320.01L, 0.0015L}, {2003, 1321L, 0.15L},
        {2003, 1799L, 71.85L}, {2003, 1800L, 72L}, {2003, 1800.01L, 72.0022L}, {2003, 1801L, 72.22L},
        {2003, 2999L, 335.78L}, {2003, 3000L, 336L}, {2003, 3000.01L, 336.0026L}, {2003, 3001L, 336.26L},
        {2003, 7199L, 1427.74L}, {2003, 7200L, 1428L}, {2003, 7200.01L, 1428.0029L}, {2003, 7201L, 1428.29L},
        {2003, 14400L, 3516L},
        {2004, 1439L, 0L}, {2004, 1440L, 0L}, {2004, 1440.01L, 0.0012L}, {2004, 1441L, 0.12L},
        {2004, 1799L, 43.08L}, {2004, 1800L, 43.2L}, {2004, 1800.01L, 43.2022L}, {2004, 1801L, 43.42L},
        {2004, 2999L, 306.98L}, {2004, 3000L, 307.2L}, {2004, 3000.01L, 307.2026L}, {2004, 3001L, 307.46L},
        {2004, 7199L, 1398.94L}, {2004, 7200L, 1399.2L}, {2004, 7200.01L, 1399.2029L}, {2004, 7201L, 1399.49L},
        {2004, 14400L, 3487.2L},
        {2005, 1559L, 0L}, {2005, 1560L, 0L}, {2005, 1560.01L, 0.001L}, {2005, 1561L, 0.1L},
        {2005, 1799L, 23.9L}, {2005, 1800L, 24L}, {2005, 1800.01L, 24.002L}, {2005, 1801L, 24.2L},
        {2005, 2999L, 263.8L}, {2005, 3000L, 264L}, {2005, 3000.01L, 264.0022L}, {2005, 3001L, 264.22L},
        {2005, 7199L, 1187.78L}, {2005, 7200L, 1188L}, {2005, 7200.01L, 1188.0024L}, {2005, 7201L, 1188.24L},
        {2005, 14400L, 2916L},
        {2006, 2159L, 0L}, {2006, 2160L, 0L}, {2006, 2160.01L, 0.002L}, {2006, 2161L, 0.2L},
        {2006, 2999L, 167.8L}, {2006, 3000L, 168L}, {2006, 3000.01L, 168.0022L}, {2006, 3001L, 168.22L},
        {2006, 7199L, 1091.78L}, {2006, 7200L, 1092L}, {2006, 7200.01L, 1092.0024L}, {2006, 7201L, 1092.24L},
        {2006, 14400L, 2820L},
        {2007, 2399L, 0L}, {2007, 2400L, 0L}, {2007, 2400.01L, 0.002L}, {2007, 2401L, 0.2L},
        {2007, 2999L, 119.8L}, {2007, 3000L, 120L}, {2007, 3000.01L, 120.0022L}, {2007, 3001L, 120.22L},
        {2007, 7199L, 1043.78L}, {2007, 7200L, 1044L}, {2007, 7200.01L, 1044.0024L}, {2007, 7201L, 1044.24L},
        {2007, 14400L, 2772L},
        {2000, -1L, 0L}, {2000, 0L, 0L}, {2000, 0.01L, 0.001L}, {2000, 1L, 0.1L},
        {2000, 1000L, 100L},
        {2008, -1L, 0L}, {2008, 0L, 0L}, {2008, 0.01L, 0.001L}, {2008, 1L, 0.1L},
        {2008, 1000L, 100L},
        {2011, -1L, 0L}, {2011, 0L, 0L}, {2011, 0.01L, 0.001L}, {2011, 1L, 0.1L},
        {2011, 1000L, 100L},
};

struct FlagCase
{
    int Year;
    long double Amount;
    long double Expected;
};

// The disability flag in every range of years.
const FlagCase MonthlyDisabled[] = {
    {2001, 500, 107.9L},  // ignored up to 2003
    {2002, 500, 95.8L},
    {2003, 300, 41},
    {2004, 500, 28.2L},   // 500 - 240
    {2004, 360, 0},       // lowered onto the first bound
    {2005, 500, 20},      // 500 - 260
    {2006, 700, 33.8L},   // 700 - 360
    {2007, 600, 0},       // 600 - 400 = the first bound
    {2007, 700, 21},
    {2000, 1000, 34},     // flat: 1000 - 660
    {2008, 660, 0},
    {2008, 1000, 34},
    {2011, 500, 0},       // below 0, taken as 0
    {2030, 1660, 100},
};

const FlagCase AnnualDisabled[] = {
    {2001, 2000, 182.8L}, // ignored up to 2004
    {2003, 2000, 116},
    {2004, 2000, 87.2L},
    {2005, 5000, 40},     // 5000 - 3120
    {2005, 4680, 0},      // lowered onto the first bound
    {2006, 8000, 317.6L}, // 8000 - 4320
    {2007, 8000, 164},    // 8000 - 4800
    {2000, 10000, 208},   // flat: 10000 - 7920
    {2008, 10000, 208},
    {2011, 7000, 0},
    {2011, 0, 0},
};

constexpr long double Tolerance = 1e-9L;

long long cents(long double Value)
{
    return std::llround(Value * 100);
}

} // namespace

TEST(TaxScales, MonthlyIncomeTaxAtAndAroundEachBound)
{
    for (const TaxCase &c : MonthlyBounds) {
        SCOPED_TRACE(testing::Message() << c.Year << " " << static_cast<double>(c.Amount));
        EXPECT_NEAR(MonthlyIncomeTax(c.Year, false, c.Amount), c.Expected, Tolerance);
    }
}

TEST(TaxScales, AnnualIncomeTaxAtAndAroundEachBound)
{
    for (const TaxCase &c : AnnualBounds) {
        SCOPED_TRACE(testing::Message() << c.Year << " " << static_cast<double>(c.Amount));
        EXPECT_NEAR(AnnualIncomeTax(c.Year, false, c.Amount), c.Expected, Tolerance);
    }
}

TEST(TaxScales, DisabilityFlagInEachRangeOfYears)
{
    for (const FlagCase &c : MonthlyDisabled) {
        SCOPED_TRACE(testing::Message() << "monthly " << c.Year << " " << static_cast<double>(c.Amount));
        EXPECT_NEAR(MonthlyIncomeTax(c.Year, true, c.Amount), c.Expected, Tolerance);
    }
    for (const FlagCase &c : AnnualDisabled) {
        SCOPED_TRACE(testing::Message() << "annual " << c.Year << " " << static_cast<double>(c.Amount));
        EXPECT_NEAR(AnnualIncomeTax(c.Year, true, c.Amount), c.Expected, Tolerance);
    }
}

TEST(TaxScales, AnnualTaxIsZeroForAnAmountNotAboveZero)
{
    for (int year : {2000, 2001, 2005, 2007, 2011}) {
        SCOPED_TRACE(year);
        for (bool disabled : {false, true}) {
            EXPECT_EQ(AnnualIncomeTax(year, disabled, 0), 0);
            EXPECT_EQ(AnnualIncomeTax(year, disabled, -500), 0);
        }
    }
}

// The 2001 monthly top bracket starts at 395.9 (75.9 + 32 % of 1000, one
// twelfth of the annual 4750.8), not at 359.9.
TEST(TaxScales, MonthlyTopBracketOf2001)
{
    EXPECT_NEAR(MonthlyIncomeTax(2001, false, 1500), 433.9L, Tolerance);
    EXPECT_NEAR(MonthlyIncomeTax(2001, false, 1400), 395.9L, Tolerance);
}

// Each bracket's fixed sum is the previous fixed sum plus the previous rate
// over the previous bracket's width, so the tax never jumps at a bound.
TEST(TaxScales, EveryScaleIsContinuousAtItsBounds)
{
    for (int year = 1990; year <= 2030; ++year) {
        for (bool annual : {false, true}) {
            SCOPED_TRACE(testing::Message() << year << (annual ? " annual" : " monthly"));
            const TTaxScale &scale = annual ? AnnualTaxScale(year) : MonthlyTaxScale(year);
            ASSERT_FALSE(scale.Brackets.empty());
            EXPECT_EQ(cents(scale.Brackets[0].FixedSum), 0);
            EXPECT_GE(cents(scale.Brackets[0].Bound), 0);
            for (size_t i = 1; i < scale.Brackets.size(); ++i) {
                const TTaxBracket &previous = scale.Brackets[i - 1];
                const TTaxBracket &bracket = scale.Brackets[i];
                SCOPED_TRACE(testing::Message() << "bracket " << i);
                EXPECT_GT(cents(bracket.Bound), cents(previous.Bound));
                EXPECT_GT(bracket.Percent, previous.Percent);
                // In hundredths of a cent, exactly.
                EXPECT_EQ(cents(bracket.FixedSum) * 100,
                          cents(previous.FixedSum) * 100
                              + previous.Percent * (cents(bracket.Bound) - cents(previous.Bound)));
            }
        }
    }
}

// The annual scales are twelve times the monthly ones: bounds, fixed sums and
// deductions. The one exception is the 2004 annual scale, which has no
// disability deduction.
TEST(TaxScales, AnnualScalesAreTwelveMonthlyScales)
{
    for (int year = 1990; year <= 2030; ++year) {
        SCOPED_TRACE(year);
        const TTaxScale &monthly = MonthlyTaxScale(year);
        const TTaxScale &annual = AnnualTaxScale(year);
        ASSERT_EQ(monthly.Brackets.size(), annual.Brackets.size());
        for (size_t i = 0; i < monthly.Brackets.size(); ++i) {
            EXPECT_EQ(cents(annual.Brackets[i].Bound), 12 * cents(monthly.Brackets[i].Bound));
            EXPECT_EQ(cents(annual.Brackets[i].FixedSum), 12 * cents(monthly.Brackets[i].FixedSum));
            EXPECT_EQ(annual.Brackets[i].Percent, monthly.Brackets[i].Percent);
        }
        if (year == 2004)
            EXPECT_EQ(cents(annual.DisabilityDeduction), 0);
        else
            EXPECT_EQ(cents(annual.DisabilityDeduction), 12 * cents(monthly.DisabilityDeduction));
    }
}

TEST(TaxScales, CellsOfTheScales)
{
    struct Cell
    {
        bool Annual;
        int Year;
        size_t Index;
        long double Bound;
        long double FixedSum;
        int Percent;
    };
    const Cell cells[] = {
        {false, 2001, 0, 100, 0, 20},         {false, 2001, 3, 1400, 395.9L, 38},
        {false, 2002, 2, 400, 67.8L, 28},     {false, 2003, 3, 600, 119, 29},
        {false, 2004, 1, 150, 3.6L, 22},      {false, 2005, 2, 250, 22, 22},
        {false, 2006, 2, 600, 91, 24},        {false, 2007, 0, 200, 0, 20},
        {false, 2008, 0, 0, 0, 10},           {false, 1999, 0, 0, 0, 10},
        {true, 2001, 3, 16800, 4750.8L, 38},  {true, 2002, 3, 12000, 2829.6L, 29},
        {true, 2003, 1, 1800, 72, 22},        {true, 2004, 3, 7200, 1399.2L, 29},
        {true, 2005, 0, 1560, 0, 10},         {true, 2006, 1, 3000, 168, 22},
        {true, 2007, 2, 7200, 1044, 24},      {true, 2012, 0, 0, 0, 10},
    };
    for (const Cell &c : cells) {
        SCOPED_TRACE(testing::Message() << c.Year << (c.Annual ? " annual " : " monthly ") << c.Index);
        const TTaxScale &scale = c.Annual ? AnnualTaxScale(c.Year) : MonthlyTaxScale(c.Year);
        ASSERT_LT(c.Index, scale.Brackets.size());
        EXPECT_EQ(cents(scale.Brackets[c.Index].Bound), cents(c.Bound));
        EXPECT_EQ(cents(scale.Brackets[c.Index].FixedSum), cents(c.FixedSum));
        EXPECT_EQ(scale.Brackets[c.Index].Percent, c.Percent);
    }
    EXPECT_EQ(MonthlyTaxScale(2006).Brackets.size(), 3u);
    EXPECT_EQ(AnnualTaxScale(2003).Brackets.size(), 4u);

    const struct
    {
        bool Annual;
        int Year;
        long double Deduction;
    } deductions[] = {
        {false, 2001, 0}, {false, 2003, 0},    {false, 2004, 240},  {false, 2007, 400},
        {false, 2000, 660}, {false, 2009, 660}, {true, 2004, 0},    {true, 2005, 3120},
        {true, 2006, 4320}, {true, 2011, 7920},
    };
    for (const auto &d : deductions) {
        SCOPED_TRACE(testing::Message() << d.Year << (d.Annual ? " annual" : " monthly"));
        const TTaxScale &scale = d.Annual ? AnnualTaxScale(d.Year) : MonthlyTaxScale(d.Year);
        EXPECT_EQ(cents(scale.DisabilityDeduction), cents(d.Deduction));
    }
}

TEST(TaxScales, AnnualTaxFree)
{
    const struct
    {
        int Year;
        long double WithoutFlag;
        long double WithFlag;
    } cases[] = {
        {1995, 1320, 1320}, {2001, 1320, 1320}, {2003, 1320, 1320}, {2004, 1440, 1440},
        {2005, 1560, 1560}, {2006, 2160, 2160}, {2007, 2400, 2400}, {2008, 0, 7920},
        {2011, 0, 7920},    {2030, 0, 7920},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Year);
        EXPECT_EQ(AnnualTaxFree(c.Year, false), c.WithoutFlag);
        EXPECT_EQ(AnnualTaxFree(c.Year, true), c.WithFlag);
    }
}

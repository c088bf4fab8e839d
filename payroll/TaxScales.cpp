/*
 * Computes progressive and flat income tax from per-year data. The monthly and annual entry points
 * pick the year's scale and pass it to one shared calculation, which subtracts the disability
 * deduction, finds the bracket and applies its percent. The tables are built on first use and
 * handed out by reference, so a returned scale stays valid until the program ends.
 */
#include "TaxScales.h"

#include "TYearTable.h"

namespace {

using ScaleTable = TYearTable<TTaxScale>;

// Every year without a scale of its own: 10 % of the amount.
TTaxScale flatScale(long double DisabilityDeduction)
{
    // The single bracket starts at 0, so an amount that the deduction brings to 0 or below is not
    // taxed.
    return {DisabilityDeduction, {{0, 0, 10}}};
}

// Bound -> fixed sum + percent of the part above the bound.
const ScaleTable &monthlyScales()
{
    // Each fixed sum is the tax accumulated up to its bound, so the scale has no jumps. For 2001,
    // (135 - 100) * 20 % = 7, and 7 + (400 - 135) * 26 % = 75.9. Changing a bound or a percent
    // means recomputing the fixed sums above it.
    static const ScaleTable table(
        QStringLiteral("месечната скала на данъка върху доходите"),
        {
            {2001, 2001, {0, {{100, 0, 20}, {135, 7, 26}, {400, 75.9L, 32}, {1400, 395.9L, 38}}}},
            {2002, 2002, {0, {{110, 0, 18}, {140, 5.4L, 24}, {400, 67.8L, 28}, {1000, 235.8L, 29}}}},
            {2003, 2003, {0, {{110, 0, 15}, {150, 6, 22}, {250, 28, 26}, {600, 119, 29}}}},
            {2004, 2004, {240, {{120, 0, 12}, {150, 3.6L, 22}, {250, 25.6L, 26}, {600, 116.6L, 29}}}},
            {2005, 2005, {260, {{130, 0, 10}, {150, 2, 20}, {250, 22, 22}, {600, 99, 24}}}},
            {2006, 2006, {360, {{180, 0, 20}, {250, 14, 22}, {600, 91, 24}}}},
            {2007, 2007, {400, {{200, 0, 20}, {250, 10, 22}, {600, 87, 24}}}},
        },
        flatScale(660));
    return table;
}

const ScaleTable &annualScales()
{
    // Bounds and fixed sums are twelve times those of the monthly scale of the same year, e.g. 135
    // and 7 in 2001 become 1620 and 84.
    static const ScaleTable table(
        QStringLiteral("годишната скала на данъка върху доходите"),
        {
            {2001, 2001, {0, {{1200, 0, 20}, {1620, 84, 26}, {4800, 910.8L, 32}, {16800, 4750.8L, 38}}}},
            {2002, 2002, {0, {{1320, 0, 18}, {1680, 64.8L, 24}, {4800, 813.6L, 28}, {12000, 2829.6L, 29}}}},
            {2003, 2003, {0, {{1320, 0, 15}, {1800, 72, 22}, {3000, 336, 26}, {7200, 1428, 29}}}},
            {2004, 2004, {0, {{1440, 0, 12}, {1800, 43.2L, 22}, {3000, 307.2L, 26}, {7200, 1399.2L, 29}}}},
            {2005, 2005, {3120, {{1560, 0, 10}, {1800, 24, 20}, {3000, 264, 22}, {7200, 1188, 24}}}},
            {2006, 2006, {4320, {{2160, 0, 20}, {3000, 168, 22}, {7200, 1092, 24}}}},
            {2007, 2007, {4800, {{2400, 0, 20}, {3000, 120, 22}, {7200, 1044, 24}}}},
        },
        flatScale(7920));
    return table;
}

struct TaxFree
{
    long double WithoutFlag;
    long double WithFlag;
};

const TYearTable<TaxFree> &annualTaxFree()
{
    // The ranges cover every year without a gap, so this lookup needs no value for other years and
    // does not throw.
    static const TYearTable<TaxFree> table(
        QStringLiteral("годишния необлагаем доход"),
        {
            {TYearTable<TaxFree>::EarlierYears, 2003, {1320, 1320}},
            {2004, 2004, {1440, 1440}},
            {2005, 2005, {1560, 1560}},
            {2006, 2006, {2160, 2160}},
            {2007, 2007, {2400, 2400}},
            {2008, TYearTable<TaxFree>::LaterYears, {0, 7920}},
        });
    return table;
}

} // namespace

const TTaxScale &MonthlyTaxScale(int Year)
{
    return monthlyScales()(Year);
}

const TTaxScale &AnnualTaxScale(int Year)
{
    return annualScales()(Year);
}

long double TaxByScale(const TTaxScale &Scale, bool Disabled, long double Amount)
{
    if (Disabled)
        Amount -= Scale.DisabilityDeduction;
    // The highest bracket whose bound lies below the amount.
    const TTaxBracket *bracket = nullptr;
    // The loop runs on without a break and the last match wins, which is right only while the
    // brackets stand in rising order.
    for (const TTaxBracket &b : Scale.Brackets) {
        if (Amount > b.Bound)
            bracket = &b;
    }
    if (!bracket)
        return 0;
    // For 2007 monthly, a disabled person's 650 becomes 250 after the deduction of 400. That is
    // not above the bound 250, so the bracket at 200 applies: 0 + 50 * 20 / 100 = 10.
    return bracket->FixedSum + (Amount - bracket->Bound) * bracket->Percent / 100.0L;
}

long double MonthlyIncomeTax(int Year, bool Disabled, long double Amount)
{
    return TaxByScale(MonthlyTaxScale(Year), Disabled, Amount);
}

long double AnnualIncomeTax(int Year, bool Disabled, long double Amount)
{
    if (Amount <= 0)
        return 0;
    return TaxByScale(AnnualTaxScale(Year), Disabled, Amount);
}

long double AnnualTaxFree(int Year, bool Disabled)
{
    const TaxFree &row = annualTaxFree()(Year);
    return Disabled ? row.WithFlag : row.WithoutFlag;
}

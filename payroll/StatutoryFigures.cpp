/*
 * Answers which statutory amount, rate or number of days applies. Figures that depend on the year
 * come from tables of year spans, each built on its first use, and whole leva are converted to
 * Currency on the way out. The insurable limits carry two figures, and KoopMode decides between
 * them at each read. ClampInsurableIncome combines these limits with the caller's own minimum,
 * other income and part-time factor.
 */
#include "StatutoryFigures.h"

#include <algorithm>
#include <array>

#include "KoopMode.h"
#include "TYearTable.h"

namespace {

// Earlier and Later leave the first and last span of a table open towards the past and the future.
constexpr int Earlier = TYearTable<int>::EarlierYears;
constexpr int Later = TYearTable<int>::LaterYears;

// A limit with its figure for the cooperative mode, in whole leva.
struct Limit
{
    int Normal;
    // In the table below this is 80 % of Normal, except in 2002: 1300 gives 1040.
    int Koop;

    // The mode is read at the call, so switching it takes effect although the tables are static
    // and built once.
    Currency value() const { return Currency::fromInt(KoopMode() ? Koop : Normal); }
};

// The table fills these by position, each as {Normal, Koop}; reordering the fields would silently
// swap the limits.
struct InsurableLimits
{
    Limit Max;
    Limit MinEmployee;
    Limit MinSelfInsured;
};

const TYearTable<InsurableLimits> &insurableLimits()
{
    static const TYearTable<InsurableLimits> table(
        QStringLiteral("осигурителните доходи"),
        {
            {Earlier, 2001, {{2000, 1600}, {240, 192}, {420, 336}}},
            // The limits of 2002 are the same in the cooperative mode.
            {2002, 2002, {{850, 850}, {100, 100}, {180, 180}}},
            {2003, 2003, {{1000, 800}, {110, 88}, {200, 160}}},
            {2004, 2004, {{1200, 960}, {120, 96}, {200, 160}}},
            {2005, 2005, {{1300, 1040}, {150, 120}, {220, 176}}},
            {2006, 2006, {{1400, 1120}, {160, 128}, {220, 176}}},
            {2007, 2007, {{1400, 1120}, {180, 144}, {220, 176}}},
            {2008, 2008, {{2000, 1600}, {220, 176}, {240, 192}}},
            {2009, 2009, {{2000, 1600}, {240, 192}, {260, 208}}},
            {2010, 2010, {{2000, 1600}, {240, 192}, {420, 336}}},
            {2011, Later, {{2000, 1600}, {240, 192}, {420, 336}}},
        });
    return table;
}

// In whole leva.
const TYearTable<int> &smallChildBenefit()
{
    static const TYearTable<int> table(
        QStringLiteral("помощта за отглеждане на малко дете"),
        {
            {Earlier, 2003, 0},
            {2004, 2004, 120},
            {2005, 2005, 130},
            {2006, 2006, 160},
            {2007, 2007, 180},
            {2008, 2008, 220},
            {2009, Later, 240},
        });
    return table;
}

// The birth help for the first, second and third child and for any other order, in
// whole leva.
struct BirthHelp
{
    int First;
    int Second;
    int Third;
    int Other;
};

const TYearTable<BirthHelp> &birthHelp()
{
    static const TYearTable<BirthHelp> table(
        QStringLiteral("еднократната помощ при раждане"),
        {
            {Earlier, 2003, {100, 200, 250, 100}},
            {2004, Later, {200, 200, 200, 100}},
        });
    return table;
}

const TYearTable<int> &maternityLeaveDays()
{
    static const TYearTable<int> table(QStringLiteral("продължителността на отпуска по майчинство"),
                                       {{Earlier, 2006, 135}, {2007, Later, 410}});
    return table;
}

const TYearTable<int> &smallChildYears()
{
    static const TYearTable<int> table(QStringLiteral("възрастта на малкото дете"),
                                       {{Earlier, 2001, 2}, {2002, Later, 1}});
    return table;
}

const TYearTable<int> &employerSickDays()
{
    // Four spans, because the number returns to an earlier value: 3, then 1, 3 again in 2010 and
    // 2011, then 1.
    static const TYearTable<int> table(
        QStringLiteral("дните болнични за сметка на работодателя"),
        {{Earlier, 2003, 3}, {2004, 2009, 1}, {2010, 2011, 3}, {2012, Later, 1}});
    return table;
}

const TYearTable<int> &maxEmployerSickDaysPerYear()
{
    // 10000 exceeds the days of a year, so from 2007 the yearly limit cannot be reached.
    static const TYearTable<int> table(
        QStringLiteral("годишния брой дни болнични за сметка на работодателя"),
        {{Earlier, 2006, 15}, {2007, Later, 10000}});
    return table;
}

const TYearTable<double> &gdAdvanceTaxRate()
{
    static const TYearTable<double> table(
        QStringLiteral("авансовия данък по граждански договори"),
        {{Earlier, 2007, 15}, {2008, Later, 10}});
    return table;
}

const TYearTable<double> &gdRecognisedPercent()
{
    static const TYearTable<double> table(
        QStringLiteral("признатите разходи по граждански договори"),
        {{Earlier, 2007, 35}, {2008, Later, 25}});
    return table;
}

// The relief for 0 (or fewer), 1, 2 and 3 or more children, in whole leva.
constexpr std::array<int, 4> ChildTaxReliefs = {0, 420, 840, 1260};

} // namespace

Currency MaxInsurableIncome(int Year)
{
    return insurableLimits()(Year).Max.value();
}

Currency MinInsurableIncome(int Year, Statutory::Insured Person)
{
    // Any person other than Employee gets the self-insured minimum.
    const InsurableLimits &limits = insurableLimits()(Year);
    return Person == Statutory::Insured::Employee ? limits.MinEmployee.value()
                                                  : limits.MinSelfInsured.value();
}

// Raises a positive income to the minimum, cuts it at the maximum, and then limits it to what
// OtherIncome leaves of the maximum. The steps run in this order so that a raised minimum is still
// subject to the maximum.
long double ClampInsurableIncome(int Year, Statutory::Insured Person, double Value,
                                 double CustomMinimum, double OtherIncome,
                                 long double Factor)
{
    long double v = Value;
    // The part-time factor and the custom minimum count for employees only; these values switch
    // both off for anyone else.
    if (Person != Statutory::Insured::Employee) {
        Factor = 1;
        CustomMinimum = 0;
    }
    // A ratio of 0, as HoursRatio gives when there are no days, counts as full time. Left at 0 it
    // would cancel the minimum and turn an income above the maximum into 0.
    if (Factor == 0)
        Factor = 1;
    const long double maximum = MaxInsurableIncome(Year).toReal();
    // An income of 0 or less is not lifted to a minimum.
    if (v > 0) {
        // For an employee in 2011, outside the cooperative mode, a factor of 0.5 gives 120, so an
        // income of 100 becomes 120.
        const long double minimum = Factor * MinInsurableIncome(Year, Person).toReal();
        if (v < minimum)
            v = minimum;
        // Can only raise the value further, and only from 2003 on: a custom minimum of 400 at
        // factor 0.5 lifts 150 to 200.
        if (Year > 2002 && CustomMinimum != 0 && v < Factor * CustomMinimum)
            v = Factor * CustomMinimum;
        // Compared with the full maximum, set to the part-time one.
        if (v > maximum)
            v = Factor * maximum;
    }
    // With a maximum of 2000 and other income of 300, 1900 becomes 1700. Other income above the
    // maximum leaves nothing, hence the 0 instead of a negative result.
    if (v + OtherIncome > maximum) {
        v = maximum - OtherIncome;
        if (v < 0)
            return 0;
    }
    return v;
}

long double HoursRatio(unsigned TotalDays, unsigned Days, unsigned HoursPerDay)
{
    if (TotalDays == 0)
        return 0;
    // The share of days times the share of an 8-hour day: 10 of 20 days at 4 hours give 0.25. The
    // cast must come before the division, which would otherwise drop the fraction.
    return static_cast<long double>(Days) / TotalDays * HoursPerDay / 8;
}

Currency SmallChildBenefit(int Year)
{
    return Currency::fromInt(smallChildBenefit()(Year));
}

Currency BirthHelpAmount(int Year, unsigned ChildOrder)
{
    const BirthHelp &help = birthHelp()(Year);
    switch (ChildOrder) {
    case 1:
        return Currency::fromInt(help.First);
    case 2:
        return Currency::fromInt(help.Second);
    case 3:
        return Currency::fromInt(help.Third);
    // Takes order 0 as well as the fourth child and later ones.
    default:
        return Currency::fromInt(help.Other);
    }
}

int MaternityLeaveDays(int Year)
{
    return maternityLeaveDays()(Year);
}

int SmallChildYears(int Year)
{
    return smallChildYears()(Year);
}

int EmployerSickDays(int Year)
{
    return employerSickDays()(Year);
}

int MaxEmployerSickDaysPerYear(int Year)
{
    return maxEmployerSickDaysPerYear()(Year);
}

double GDAdvanceTaxRate(int Year)
{
    return gdAdvanceTaxRate()(Year);
}

double GDRecognisedPercent(int Year)
{
    return gdRecognisedPercent()(Year);
}

Currency ChildTaxRelief(int Children)
{
    // Clamping keeps the index inside the four entries: -1 reads the relief for 0 children, 5 the
    // one for 3, 1260.
    return Currency::fromInt(ChildTaxReliefs[std::clamp(Children, 0, 3)]);
}

#include "StatutoryFigures.h"

#include <array>

#include "KoopMode.h"
#include "TYearTable.h"

namespace {

constexpr int Earlier = TYearTable<int>::EarlierYears;
constexpr int Later = TYearTable<int>::LaterYears;

// A limit with its figure for the cooperative mode.
struct Limit
{
    long double Normal;
    long double Koop;

    long double value() const { return KoopMode() ? Koop : Normal; }
};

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

const TYearTable<double> &smallChildBenefit()
{
    static const TYearTable<double> table(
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

// The birth help for the first, second and third child and for any other order.
struct BirthHelp
{
    double First;
    double Second;
    double Third;
    double Other;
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
    static const TYearTable<int> table(
        QStringLiteral("дните болнични за сметка на работодателя"),
        {{Earlier, 2003, 3}, {2004, 2009, 1}, {2010, 2011, 3}, {2012, Later, 1}});
    return table;
}

const TYearTable<int> &maxEmployerSickDaysPerYear()
{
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

// The relief for 0 (or fewer), 1, 2 and 3 or more children.
constexpr std::array<double, 4> ChildTaxReliefs = {0, 420, 840, 1260};

} // namespace

long double MaxInsurableIncome(int Year)
{
    return insurableLimits()(Year).Max.value();
}

long double MinInsurableIncome(int Year, Statutory::Insured Person)
{
    const InsurableLimits &limits = insurableLimits()(Year);
    return Person == Statutory::Insured::Employee ? limits.MinEmployee.value()
                                                  : limits.MinSelfInsured.value();
}

long double ClampInsurableIncome(int Year, Statutory::Insured Person, double Value,
                                 double CustomMinimum, double OtherIncome,
                                 long double Factor)
{
    long double v = Value;
    if (Person != Statutory::Insured::Employee) {
        Factor = 1;
        CustomMinimum = 0;
    }
    if (Factor == 0)
        Factor = 1;
    const long double maximum = MaxInsurableIncome(Year);
    if (v > 0) {
        const long double minimum = Factor * MinInsurableIncome(Year, Person);
        if (v < minimum)
            v = minimum;
        if (Year > 2002 && CustomMinimum != 0 && v < Factor * CustomMinimum)
            v = Factor * CustomMinimum;
        // Compared with the full maximum, set to the part-time one.
        if (v > maximum)
            v = Factor * maximum;
    }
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
    return static_cast<long double>(Days) / TotalDays * HoursPerDay / 8;
}

double SmallChildBenefit(int Year)
{
    return smallChildBenefit()(Year);
}

double BirthHelpAmount(int Year, unsigned ChildOrder)
{
    const BirthHelp &help = birthHelp()(Year);
    switch (ChildOrder) {
    case 1:
        return help.First;
    case 2:
        return help.Second;
    case 3:
        return help.Third;
    default:
        return help.Other;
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

double ChildTaxRelief(int Children)
{
    if (Children <= 0)
        return ChildTaxReliefs[0];
    if (Children >= 3)
        return ChildTaxReliefs[3];
    return ChildTaxReliefs[Children];
}

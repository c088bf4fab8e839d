#pragma once

#include <vector>

// One bracket of an income-tax scale: above Bound, the tax is FixedSum plus
// Percent % of the part of the amount above Bound. An amount equal to a bound is
// taxed by the lower bracket.
struct TTaxBracket
{
    long double Bound;
    long double FixedSum;
    int Percent;
};

// An income-tax scale: 0 up to the first bound, then the brackets in rising
// order. When the taxpayer is disabled the amount is first lowered by
// DisabilityDeduction; 0 means the scale ignores the disability flag. The flat
// scale (10 % of the amount, nothing for an amount not above 0) is the one
// bracket {0, 0, 10}.
struct TTaxScale
{
    long double DisabilityDeduction;
    std::vector<TTaxBracket> Brackets;
};

// The monthly and annual scales of a year (the flat scale outside 2001-2007).
const TTaxScale &MonthlyTaxScale(int Year);
const TTaxScale &AnnualTaxScale(int Year);

// The tax of Amount by a scale, the disability deduction applied first when
// Disabled. Nothing is rounded.
long double TaxByScale(const TTaxScale &Scale, bool Disabled, long double Amount);

// The monthly income tax of the taxable amount.
long double MonthlyIncomeTax(int Year, bool Disabled, long double Amount);
// The annual income tax of the taxable amount; 0 when the amount is not above 0.
long double AnnualIncomeTax(int Year, bool Disabled, long double Amount);
// The annual tax-free amount, or from 2008 the disability deduction (0 without
// the disability flag).
long double AnnualTaxFree(int Year, bool Disabled);

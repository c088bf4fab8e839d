#pragma once

#include "Currency.h"

// Days and sums of a person's benefits of a kind group in a month: of all records
// (Total) and of the kinds whose amounts enter social security (SocOs), health
// insurance (ZOV), supplementary pension (DZPO) and the income tax (DOD). In the four
// flag groups BrDniRL stays 0. The sums are kept at four decimals.
struct TObezTotalsGroup
{
    int BrDni = 0;
    int BrDniRL = 0;
    Currency Suma;
    Currency SumaRL;
};

struct TObezTotals
{
    TObezTotalsGroup Total;
    TObezTotalsGroup SocOs;
    TObezTotalsGroup ZOV;
    TObezTotalsGroup DZPO;
    TObezTotalsGroup DOD;
};

// Rounds Suma and SumaRL of the five groups to cents, half away from zero.
void RoundObezTotals(TObezTotals &Totals);
// Rounds copies of A and B; then Out's Total is the sum of their Totals, and each
// flag group's BrDni, Suma and SumaRL the sums of theirs (its BrDniRL is left as it
// was).
void AddObezTotals(const TObezTotals &A, const TObezTotals &B, TObezTotals &Out);

/*
 * Adds two sets of benefit totals group by group, rounding each operand to cents before the
 * addition. The order matters: 0.006 and 0.006 give 0.01 + 0.01 = 0.02, while rounding their sum
 * 0.012 would give 0.01.
 */
#include "TObezTotals.h"

namespace {

void roundGroup(TObezTotalsGroup &group)
{
    group.Suma = group.Suma.roundToCents();
    group.SumaRL = group.SumaRL.roundToCents();
}

void addFlagGroup(const TObezTotalsGroup &a, const TObezTotalsGroup &b, TObezTotalsGroup &out)
{
    out.BrDni = a.BrDni + b.BrDni;
    out.Suma = a.Suma + b.Suma;
    out.SumaRL = a.SumaRL + b.SumaRL;
}

} // namespace

void RoundObezTotals(TObezTotals &Totals)
{
    for (TObezTotalsGroup *group : {&Totals.Total, &Totals.SocOs, &Totals.ZOV, &Totals.DZPO, &Totals.DOD})
        roundGroup(*group);
}

void AddObezTotals(const TObezTotals &A, const TObezTotals &B, TObezTotals &Out)
{
    // Working on copies leaves the operands unrounded and lets Out be the same object as A or B.
    TObezTotals a = A;
    TObezTotals b = B;
    RoundObezTotals(a);
    RoundObezTotals(b);
    addFlagGroup(a.Total, b.Total, Out.Total);
    Out.Total.BrDniRL = a.Total.BrDniRL + b.Total.BrDniRL;
    addFlagGroup(a.SocOs, b.SocOs, Out.SocOs);
    addFlagGroup(a.ZOV, b.ZOV, Out.ZOV);
    addFlagGroup(a.DZPO, b.DZPO, Out.DZPO);
    addFlagGroup(a.DOD, b.DOD, Out.DOD);
}

// The obligations of a month (dolmSobst): the entry points of the build and its two
// rounding rules.

#include "TDolmOperator.h"

#include "TSobstBuilder.h"
#include "Transaction.h"

void TDolmOperator::CalcSobst(int Year, int Month, const TSobstScope &Scope, TSobstTotals &Totals)
{
    // One builder serves every month: the rules of the months before December 2009
    // are switched on by the month.
    CalcSobst2009(Year, Month, Scope, Totals);
}

void TDolmOperator::CalcSobst2009(int Year, int Month, const TSobstScope &Scope, TSobstTotals &Totals)
{
    RunInTransaction(m_db, [&] {
        TSobstBuilder builder(*this, Year, Month, Scope);
        builder.Build(Totals);
    });
}

void TDolmOperator::AddRoundedScaled(Currency &Sum, Currency Addend)
{
    RoundScaled2(Sum);
    RoundScaled2(Addend);
    Sum += Addend;
}

void TDolmOperator::AddRoundedExt(long double &Sum, long double Value)
{
    RoundExt2(Sum);
    RoundExt2(Value);
    Sum += Value;
}

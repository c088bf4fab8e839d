/*
 * Grants a flat amount for the year, whatever days the record holds.
 */
#include "TCh54_ObezVid.h"

#include "IDolmOperator.h"
#include "IObez.h"
#include "InternalObezTable.h"

int TCh54_ObezVid::GetInternalVid() const
{
    return ObezInternal::Ch54;
}

void TCh54_ObezVid::Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const
{
    // The copy comes first, so that the sums set below replace the record's old ones.
    CopyValuesFromObez(Obez, Info);
    Info.Suma = (Engine.SmallChildBenefit(Obez.GetGodina()) / 2).toReal();
    Info.SumaRL = 0;
}

QString TCh54_ObezVid::GetFieldSuma() const
{
    return QStringLiteral("Obez_ch54");
}

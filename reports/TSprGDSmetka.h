#pragma once

#include "TGDSpr.h"

// The account of the sums paid under a civil contract (template "SPRGDSMETKA").
class TSprGDSmetka : public TGDSpr
{
public:
    using TGDSpr::TGDSpr;

    // Reads "godina", "nomer" and "mesec"; the bag gets the contract with its performer,
    // the recognised expenses "Priznati" (rounded half away from zero to cents),
    // "SumaBezPriznati", the taxable part "Obl_4ast" less them (not below 0), the sums
    // in words, the performer's contribution percentages "proc_SocOs", "proc_DZPO",
    // "proc_ZOV", the advance-tax percentage "proc_Danuk" of the year, "vuzlIme",
    // "vuzlAdres" and the firm variables.
    QString GenerateSpr(TQdVariantHash &Params) override;
    QString GetTitle() const override;
    QString ResourceName() const override;
};

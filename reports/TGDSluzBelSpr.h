#pragma once

#include "TGDSpr.h"

// The service note on the tax and contributions withheld under one civil contract
// (template "SPRGDSLUZBEL").
class TGDSluzBelSpr : public TGDSpr
{
public:
    using TGDSpr::TGDSpr;

    // Reads "godina" and "nomer"; the bag gets the contract with its performer, "IBAN"
    // (the account of the advance-tax recipient "$АВАНС", 38 points when it has none)
    // and the firm variables.
    QString GenerateSpr(TQdVariantHash &Params) override;
    QString GetTitle() const override;
    QString ResourceName() const override;
};

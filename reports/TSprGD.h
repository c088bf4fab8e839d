#pragma once

#include "TGDSpr.h"

// The civil contract (template "SPRGD") with its acceptance protocol and receipt.
class TSprGD : public TGDSpr
{
public:
    using TGDSpr::TGDSpr;

    // Reads "godina" and "nomer"; the bag gets the contract with its performer,
    // "SumaSDumi" (the contract's sum in words), "vuzlIme" and "vuzlAdres".
    QString GenerateSpr(TQdVariantHash &Params) override;
    QString GetTitle() const override;
    QString ResourceName() const override;
};

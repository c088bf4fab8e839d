#pragma once

#include "GDSprData.h"
#include "THtmlSpr.h"

// The service note on the tax and contributions withheld under one civil contract
// (template "SPRGDSLUZBEL").
class TGDSluzBelSpr : public THtmlSpr
{
public:
    explicit TGDSluzBelSpr(TGDSprServices Services);

    // Reads "godina" and "nomer"; the bag gets the contract with its performer, "IBAN"
    // (the account of the advance-tax recipient "$АВАНС", 38 points when it has none)
    // and the firm variables.
    QString GenerateSpr(TQdVariantHash &Params) override;
    // No page header or footer.
    QString GetHeader() const override;
    QString GetFooter() const override;
    QString GetTitle() const override;
    QString ResourceName() const override;

private:
    TGDSprServices m_services;
};

#pragma once

#include "GDSprData.h"
#include "THtmlSpr.h"

// The civil contract (template "SPRGD") with its acceptance protocol and receipt.
class TSprGD : public THtmlSpr
{
public:
    explicit TSprGD(TGDSprServices Services);

    // Reads "godina" and "nomer"; the bag gets the contract with its performer,
    // "SumaSDumi" (the contract's sum in words), "vuzlIme" and "vuzlAdres".
    QString GenerateSpr(TQdVariantHash &Params) override;
    // No page header or footer.
    QString GetHeader() const override;
    QString GetFooter() const override;
    QString GetTitle() const override;
    QString ResourceName() const override;

private:
    TGDSprServices m_services;
};

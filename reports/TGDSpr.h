#pragma once

#include "GDSprData.h"
#include "THtmlSpr.h"

// The base of the civil-contract documents: they read through the services and have
// no page header or footer.
class TGDSpr : public THtmlSpr
{
public:
    explicit TGDSpr(TGDSprServices Services);

    QString GetHeader() const override;
    QString GetFooter() const override;

protected:
    const TGDSprServices &Services() const { return m_services; }

private:
    TGDSprServices m_services;
};

/*
 * Takes over the services and blanks the base's page-number header and footer.
 */
#include "TGDSpr.h"

TGDSpr::TGDSpr(TGDSprServices Services) : THtmlSpr(), m_services(std::move(Services)) {}

QString TGDSpr::GetHeader() const
{
    return QString();
}

QString TGDSpr::GetFooter() const
{
    return QString();
}

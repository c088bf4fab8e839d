#include "TGDSluzBelSpr.h"

#include "QueryRows.h"
#include "TQdVariantHash.h"

TGDSluzBelSpr::TGDSluzBelSpr(TGDSprServices Services) : m_services(std::move(Services)) {}

QString TGDSluzBelSpr::GetHeader() const
{
    return QString();
}

QString TGDSluzBelSpr::GetFooter() const
{
    return QString();
}

QString TGDSluzBelSpr::GetTitle() const
{
    return QStringLiteral("Служебна бележка");
}

QString TGDSluzBelSpr::ResourceName() const
{
    return QStringLiteral("SPRGDSLUZBEL");
}

QString TGDSluzBelSpr::GenerateSpr(TQdVariantHash &Params)
{
    PutGDContract(Params, m_services.Db, Params.GetInteger(QStringLiteral("godina")),
                  Params.GetInteger(QStringLiteral("nomer")));
    const QueryRows recipient(m_services.Db, QStringLiteral("select IBAN from dolmParagraphs where Paragraph=?"),
                              {QStringLiteral("$АВАНС")});
    const QString iban = recipient.isEmpty() ? QString() : recipient.asString(0, 0).trimmed();
    Params.SetString(QStringLiteral("IBAN"), iban.isEmpty() ? QString(38, QLatin1Char('.')) : iban);
    PutGDFirmVars(Params, m_services);
    return FillTemplate(LoadTemplate(), Params);
}

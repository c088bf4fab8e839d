/*
 * Fills the service note of a single contract: the contract's data go into the bag first, then the
 * account for the tax, then the firm's variables, and the template is expanded last from all of
 * them.
 */
#include "TGDSluzBelSpr.h"

#include "QueryRows.h"
#include "TQdVariantHash.h"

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
    PutGDContract(Params, Services().Db, Params.GetInteger(QStringLiteral("godina")),
                  Params.GetInteger(QStringLiteral("nomer")));
    const QueryRows recipient(Services().Db, QStringLiteral("select IBAN from dolmParagraphs where Paragraph=?"),
                              {QStringLiteral("$АВАНС")});
    const QString iban = recipient.isEmpty() ? QString() : recipient.asString(0, 0).trimmed();
    // A missing recipient and a blank account end alike, in a dotted line to be filled in by hand.
    Params.SetString(QStringLiteral("IBAN"), iban.isEmpty() ? QString(38, QLatin1Char('.')) : iban);
    PutGDFirmVars(Params, Services());
    return FillTemplate(LoadTemplate(), Params);
}

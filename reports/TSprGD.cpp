/*
 * Prints a civil contract chosen by year and number. The contract is loaded into the bag first,
 * because the sum in words is made from the "SumaDogovor" found there; the client's data follow,
 * and the template is filled last.
 */
#include "TSprGD.h"

#include "TQdVariantHash.h"

QString TSprGD::GetTitle() const
{
    return QStringLiteral("Граждански договор");
}

QString TSprGD::ResourceName() const
{
    return QStringLiteral("SPRGD");
}

QString TSprGD::GenerateSpr(TQdVariantHash &Params)
{
    PutGDContract(Params, Services().Db, Params.GetInteger(QStringLiteral("godina")),
                  Params.GetInteger(QStringLiteral("nomer")));
    Params.SetString(QStringLiteral("SumaSDumi"), GDAmountInWords(GDAmount(Params, QStringLiteral("SumaDogovor"))));
    PutGDClient(Params, Services());
    return FillTemplate(LoadTemplate(), Params);
}

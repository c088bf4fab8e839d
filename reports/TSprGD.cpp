#include "TSprGD.h"

#include "TQdVariantHash.h"

TSprGD::TSprGD(TGDSprServices Services) : m_services(std::move(Services)) {}

QString TSprGD::GetHeader() const
{
    return QString();
}

QString TSprGD::GetFooter() const
{
    return QString();
}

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
    PutGDContract(Params, m_services.Db, Params.GetInteger(QStringLiteral("godina")),
                  Params.GetInteger(QStringLiteral("nomer")));
    Params.SetString(QStringLiteral("SumaSDumi"), GDAmountInWords(GDAmount(Params, QStringLiteral("SumaDogovor"))));
    PutGDClient(Params, m_services);
    return FillTemplate(LoadTemplate(), Params);
}

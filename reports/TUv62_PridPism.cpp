/*
 * Fills the cover letter from two sources. The caller first puts the employer and the record
 * counts into the bag with the static FillParams; GenerateSpr then adds only the authorised person
 * and fills the template. A report run without FillParams therefore depends on the caller for the
 * employer's tags, which come out empty when their values are missing.
 */
#include "TUv62_PridPism.h"

#include "TFirmaInfo.h"
#include "TQdVariantHash.h"
#include "TUv62PridPismInfo.h"
#include "UplnLice.h"

QString TUv62_PridPism::GenerateSpr(TQdVariantHash &Params)
{
    TUplnInfo lice;
    ReadUplnLice(lice, -1);
    Params.SetString(QStringLiteral("lice"), lice.Ime);
    Params.SetString(QStringLiteral("egn"), lice.EGN);
    Params.SetString(QStringLiteral("nlichna"), lice.LK_Nomer);
    Params.SetString(QStringLiteral("dlichna"), lice.LK_Data);
    return FillTemplate(LoadTemplate(), Params);
}

// Empty here and in GetFooter, in place of the base's page number and report footer.
QString TUv62_PridPism::GetHeader() const
{
    return QString();
}

QString TUv62_PridPism::GetFooter() const
{
    return QString();
}

QString TUv62_PridPism::GetTitle() const
{
    return QStringLiteral("Придружително писмо за уведомления по чл.62");
}

QString TUv62_PridPism::ResourceName() const
{
    return QStringLiteral("SPRUV62PISM");
}

void TUv62_PridPism::FillParams(TQdVariantHash &Params, const TFirmaInfo &Firm, const QString &FirmName,
                                const QString &FirmTown, const TUv62PridPismInfo &Counts)
{
    // The separator is added even when the town is empty; the town also goes into the bag alone,
    // as "Miasto".
    Params.SetString(QStringLiteral("Firma"), FirmName + QStringLiteral(" - ") + FirmTown);
    Params.SetString(QStringLiteral("Bulstat"), Firm.Bulstat);
    Params.SetString(QStringLiteral("Miasto"), FirmTown);
    // Stored as text, so the tag's number format does not apply to it.
    Params.SetString(QStringLiteral("PostCode"), QString::number(Firm.PostCode));
    Params.SetString(QStringLiteral("Adres"), Firm.Adres);
    Params.SetString(QStringLiteral("TdNap"), Firm.FRCPodrazdel);
    Params.SetString(QStringLiteral("telefon"), Firm.Telefon);
    Params.SetString(QStringLiteral("email"), QString());
    Params.SetInteger(QStringLiteral("Redovni"), Counts.Redovni);
    Params.SetInteger(QStringLiteral("Korekcii"), Counts.Korekcii);
    Params.SetInteger(QStringLiteral("Zalichav"), Counts.Zalichav);
}

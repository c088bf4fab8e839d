/*
 * Builds the payer's printed details from the firm record, taking over the tax number unchanged
 * and shortening only an 11-character BULSTAT.
 */
#include "TPlatFirmaInfo.h"

#include "TFirmaInfo.h"

TPlatFirmaInfo MakePlatFirmaInfo(const TFirmaInfo &Firma, const QString &FirmName, const QString &FirmTown)
{
    TPlatFirmaInfo payer;
    payer.Name = FirmName.trimmed() + QStringLiteral(" - ") + FirmTown.trimmed();
    const QString bulstat = Firma.Bulstat.trimmed();
    payer.Bulstat = bulstat.size() == 11 ? bulstat.left(10) : Firma.Bulstat;
    payer.NDR = Firma.NDR;
    return payer;
}

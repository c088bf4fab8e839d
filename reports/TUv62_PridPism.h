#pragma once

#include <QString>

#include "THtmlSpr.h"

struct TFirmaInfo;
struct TUv62PridPismInfo;
class TQdVariantHash;

// The cover letter of a notification file handed in at the revenue agency (template
// "SPRUV62PISM"): the employer, the counts of the records and the authorised person
// chosen last.
class TUv62_PridPism : public THtmlSpr
{
public:
    // Adds the authorised person chosen last ("lice", "egn", "nlichna", "dlichna") to
    // the bag and fills the template.
    QString GenerateSpr(TQdVariantHash &Params) override;
    QString GetHeader() const override;
    QString GetFooter() const override;
    QString GetTitle() const override;
    QString ResourceName() const override;

    // The caller's parameters: "Firma" (name, " - ", town), "Bulstat", "Miasto",
    // "PostCode", "Adres", "TdNap", "telefon", "email" (empty) and the counts
    // "Redovni", "Korekcii", "Zalichav".
    static void FillParams(TQdVariantHash &Params, const TFirmaInfo &Firm, const QString &FirmName,
                           const QString &FirmTown, const TUv62PridPismInfo &Counts);
};

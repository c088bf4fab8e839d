#pragma once

#include "TGDSpr.h"

// The employee's annual income certificate (template "SPRSLUZBEL"), in the shape of
// the performer's service note: the payer, the person and, summed over the person's
// employee rows of the year (Vid other than 1), the gross and taxable income, the
// contributions withheld from the person by fund and the tax withheld, with the
// annual equalisation where it was applied.
class TSluzBelSpr : public TGDSpr
{
public:
    using TGDSpr::TGDSpr;

    // Reads "godina" and "EGN"; a year without employee rows of the person raises
    // "Няма данни за лицето през <year> г.".
    QString GenerateSpr(TQdVariantHash &Params) override;
    QString GetTitle() const override;
    QString ResourceName() const override;
    QStringList HtmlParams() const override;
};

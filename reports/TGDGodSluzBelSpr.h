#pragma once

#include "TGDSpr.h"

// The annual service note of a performer (template "SPRGDSLUZBELGOD"): the payments of a
// calendar year under every contract with the performer, each month in the year it was
// paid for.
class TGDGodSluzBelSpr : public TGDSpr
{
public:
    using TGDSpr::TGDSpr;

    // Reads "godina" and "IzpID"; the bag gets the performer, "IzpIme", the sums of the
    // year's month rows ("SumaDogovor" of their sums, "AvansovDanuk", "OsigDohod",
    // "SocOs", "DZPO", "ZOV"), "Meseci" (the months' names in lower case) and the firm
    // variables. Without month rows raises "Няма намерени договори за този изпълнител
    // през <year>".
    QString GenerateSpr(TQdVariantHash &Params) override;
    QString GetTitle() const override;
    QString ResourceName() const override;
};

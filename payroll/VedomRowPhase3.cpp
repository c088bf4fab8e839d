#include "VedomRowPhase3.h"

#include <algorithm>

#include "StatutoryFigures.h"
#include "TDolmOperator.h"
#include "TVedomRowState.h"
#include "VedomRowTaxNet.h"
#include "VedomRowValues.h"
#include "VedomUnpaidLeave.h"

using namespace VedomRow;

namespace {

// The share of a full-time month that a day count makes at the row's hours.
long double dayFactor(const TVedomRowState &S, int Days, int Hours)
{
    return HoursRatio(static_cast<unsigned>(std::max(S.M.BrDni, 0)),
                      static_cast<unsigned>(std::max(Days, 0)),
                      static_cast<unsigned>(std::max(Hours, 0)));
}

// The insurable incomes within the limits and the contributions on them.
void CalcInsurableIncomes(TDolmOperator &Op, TVedomRowState &S)
{
    // Day counts and their factors.
    int daysBase = days(Op, "OtrDni") + days(Op, "PlatOtp_DniV") + days(Op, "DniObez_ch222");
    if (S.Year >= 2007)
        daysBase += days(Op, "BolnDniRL");
    const int daysAll = daysBase + S.Benefits.Total.BrDni - S.Accident.Total.BrDni
        - S.OccDisease.Total.BrDni + S.Accident.Total.BrDniRL + S.OccDisease.Total.BrDniRL;
    const int daysSocOs = daysBase + S.Benefits.SocOs.BrDni;
    const int daysZOV = daysBase + S.Benefits.ZOV.BrDni;
    const int daysDZPO = daysBase + S.Benefits.DZPO.BrDni;
    const int hours = days(Op, "Chasa");

    const long double earnings = value(Op, "Vsitschko") - value(Op, "NormPrizRazh");
    const long double socRazhodi = value(Op, "SocRazhodi");
    const double minimum = Op.RowValue(QStringLiteral("MinOblDohod"));
    const double other = Op.RowValue(QStringLiteral("DrugiOsigDohod"));
    const auto clamp = [&](long double Income, int Days) {
        return ClampInsurableIncome(S.Year, Statutory::Insured::Employee,
                                    static_cast<double>(Income), minimum, other,
                                    dayFactor(S, Days, hours));
    };

    storeRounded(Op, "OblDohod", clamp(earnings - socRazhodi, daysAll));

    // The earnings with a group's benefits, less the social expenses.
    const auto income = [&](const TObezTotalsGroup &Group) {
        return earnings + extended(Group.Suma) + extended(Group.SumaRL) - socRazhodi;
    };
    // Social expenses stay outside the limits; health and pension take them back.
    long double s = clamp(income(S.Benefits.SocOs), daysSocOs);
    long double z = clamp(income(S.Benefits.ZOV), daysZOV) + socRazhodi;
    long double d = clamp(income(S.Benefits.DZPO), daysDZPO) + socRazhodi;
    RoundExt2(s);
    RoundExt2(z);
    RoundExt2(d);
    store(Op, "OblZaSocOs", s);
    store(Op, "OblZaZOV", z);
    store(Op, "OblZaDZPO", d);

    // The employee's contributions.
    storeRounded(Op, "SocOs", s * S.RateDOO);
    store(Op, "SocOs", value(Op, "SocOs") + socRazhodi * S.RateSocRazh);
    storeRounded(Op, "DopPens", d * S.RateDZPO);
    storeRounded(Op, "Zov1", Currency::fromReal(z * S.RateZOV));

    // Health insurance of the unpaid days, withheld from the person.
    const int unpaid = days(Op, "BrDniNeplSluz") + days(Op, "BrDniNeplBezStaj");
    long double zovNepl = 0;
    if (::MaxInsurableIncome(S.Year) > Currency::fromReal(other) && unpaid > 0)
        zovNepl = static_cast<long double>(Op.ZovNeplSluz(S.Year, S.Month, S.M))
            * dayFactor(S, unpaid, 8);
    store(Op, "ZOV_NeplSluz", zovNepl);

    storeRounded(Op, "PKB", Currency::fromReal(s * S.RatePKB));
}

} // namespace

void CalcVedomRowPhase3(TDolmOperator &Op, TVedomRowState &S)
{
    CalcInsurableIncomes(Op, S);
    CalcVedomRowTaxAndNet(Op, S);

    // A month with periods keeps the threshold of its last period.
    if (days(Op, "A1_EndDay") != 0)
        store(Op, "MinOblDohod", value(Op, days(Op, "A2_EndDay") == 0 ? "A2_Prag" : "A3_Prag"));

    Op.SetRowField(QStringLiteral("BrDniNepl"), UnpaidLeaveRest(Op, S));
}

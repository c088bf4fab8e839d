#include "VedomRowPhase2.h"

#include <QString>

#include "Currency.h"
#include "DataSet.h"
#include "PayrollRowFields.h"
#include "TDecaInfoColl.h"
#include "TDobrVnoski.h"
#include "TDolmOperator.h"
#include "TVedomRowState.h"
#include "VedomRowValues.h"

namespace {

using VedomRow::extended;

// A column of the current row at four decimals, as an extended value.
long double value(const TDolmOperator &Op, const QString &Name)
{
    return static_cast<long double>(Op.RowValue(Name));
}

// A whole-number column of the current row.
long long count(const TDolmOperator &Op, const QString &Name)
{
    return static_cast<long long>(Op.RowValue(Name));
}

// Stores an extended value as it is.
void store(TDolmOperator &Op, const QString &Name, long double Value)
{
    Op.SetRowField(Name, static_cast<double>(Value));
}

// Stores an extended value, then rounds the stored column to cents.
void storeRounded(TDolmOperator &Op, const QString &Name, long double Value)
{
    store(Op, Name, Value);
    Op.RoundRowField(Name);
}

// Stores an amount, then rounds the stored column to cents.
void storeRounded(TDolmOperator &Op, const QString &Name, Currency Value)
{
    Op.SetRowField(Name, Value.toStorage());
    Op.RoundRowField(Name);
}

// Stores a whole number into an integer column.
void storeCount(TDolmOperator &Op, const QString &Name, long long Value)
{
    DataSet *row = Op.CurRow();
    const TDataSetState state = row->state();
    if (state == TDataSetState::Edit || state == TDataSetState::Insert)
        row->fieldByName(Name).setAsInteger(static_cast<int>(Value));
}

// A money column of the current row as a fixed-point value.
Currency amount(const TDolmOperator &Op, const QString &Name)
{
    return Currency::fromStorage(Op.RowValue(Name));
}

QString periodField(int Period, const char *Name)
{
    return QStringLiteral("A%1_").arg(Period) + QLatin1String(Name);
}

// Steps of the basic wage of a month without pay periods.
void basicWageWithoutPeriods(TDolmOperator &Op, const TVedomRowState &S)
{
    if (count(Op, QStringLiteral("Chasa")) == 0)
        storeCount(Op, QStringLiteral("Chasa"), 8);
    const long double custom = value(Op, QStringLiteral("CustOsnZap"));
    long double osnZap = 0;
    if (custom != 0)
        osnZap = custom;
    else if (S.M.BrDni != 0)
        osnZap = value(Op, QStringLiteral("Vuznagr")) * value(Op, QStringLiteral("OtrDni")) / S.M.BrDni
                 * value(Op, QStringLiteral("Chasa")) / 8;
    storeRounded(Op, QStringLiteral("OsnZap"), osnZap);
    storeCount(Op, QStringLiteral("OtrChasa"),
               count(Op, QStringLiteral("Chasa")) * count(Op, QStringLiteral("OtrDni")));
}

// The basic wage (unrounded), the weighted threshold (MinOblDohod, unrounded) and
// the hours of a month with pay periods; Chasa 0 stays 0 here.
void basicWageWithPeriods(TDolmOperator &Op, const TVedomRowState &S)
{
    long double osnZap = 0;
    long double prag = 0;
    long long hours = 0;
    for (int k = 1; k <= 3; ++k) {
        const long double days = value(Op, periodField(k, "BrDni"));
        const long double chasa = value(Op, periodField(k, "Chasa"));
        if (S.M.BrDni != 0) {
            osnZap += value(Op, periodField(k, "Vuznagr")) * days / S.M.BrDni * chasa / 8;
            prag += value(Op, periodField(k, "Prag")) * days / S.M.BrDni * chasa / 8;
        }
        hours += count(Op, periodField(k, "BrDni")) * count(Op, periodField(k, "Chasa"));
    }
    store(Op, QStringLiteral("OsnZap"), osnZap);

    // The row's share of the month's full-time hours; without working days in the
    // month, or without worked or paid-leave hours, the threshold is 0.
    long double share = 0;
    if (S.M.BrDni != 0)
        share = (value(Op, QStringLiteral("OtrDni")) + value(Op, QStringLiteral("PlatOtp_DniV"))) / S.M.BrDni
                * value(Op, QStringLiteral("Chasa")) / 8;
    store(Op, QStringLiteral("MinOblDohod"), share != 0 ? prag / share : 0);
    storeCount(Op, QStringLiteral("OtrChasa"), hours);
}

void seniority(TDolmOperator &Op, TVedomRowState &S)
{
    Op.UpdateKlasCurrent(*S.Row);
    if (count(Op, QStringLiteral("Klas_CalcWay")) == 2)
        store(Op, QStringLiteral("Klas_Proc"),
              value(Op, QStringLiteral("Klas_CurGodini")) * value(Op, QStringLiteral("Klas_Koef")));

    const long double percent = value(Op, QStringLiteral("Klas_Proc"));
    switch (S.M.VidKlas) {
    case 1: {
        long double klas = 0;
        if (S.M.BrDni != 0)
            klas = (percent / 100 * extended(S.M.MRZ)) * value(Op, QStringLiteral("OtrDni"))
                   / S.M.BrDni * value(Op, QStringLiteral("Chasa")) / 8;
        store(Op, QStringLiteral("Klas"), klas);
        break;
    }
    case 2:
        store(Op, QStringLiteral("Klas"), percent / 100 * value(Op, QStringLiteral("OsnZap")));
        break;
    case 3:
        store(Op, QStringLiteral("Klas"), percent / 100 * value(Op, QStringLiteral("Vuznagr")));
        break;
    default:
        break;
    }
    Op.RoundRowField(QStringLiteral("Klas"));
}

void smallChildLeaveBefore2008(TDolmOperator &Op, TVedomRowState &S)
{
    if (S.Year >= 2008)
        return;
    const QString egn = RowText(*S.Row, QStringLiteral("EGN"));
    if (!Op.HasSmallChild(S.Year, S.Month, egn))
        return;
    const TDecaInfoColl children = Op.LoadChildren(egn);
    Op.CalcMalkoDeteOld(*S.Row, S.Year, S.Month, children, S.Silent);
}

void paidLeave(TDolmOperator &Op, TVedomRowState &S)
{
    if (value(Op, QStringLiteral("PlatOtp_Cust")) != 0 || count(Op, QStringLiteral("PlatOtp_DniV")) == 0)
        Op.SetRowField(QStringLiteral("PlatOtp_Suma"), amount(Op, QStringLiteral("PlatOtp_Cust")).toStorage());
    else
        Op.CalcPaidLeave(*S.Row, true);
    Op.RoundRowField(QStringLiteral("PlatOtp_Suma"));
}

void employerSickPay(TDolmOperator &Op, TVedomRowState &S)
{
    if (RowFlag(*S.Row, QStringLiteral("Boln2006")) || S.Year < 2007)
        return;
    const long double days = value(Op, QStringLiteral("BolnDniRL"));
    store(Op, QStringLiteral("BolnRL"),
          days > 0 ? days * extended(Op.AvgDailyWage(*S.Row)) : 0.0L);
}

// The gross earnings (Vsitschko).
void grossEarnings(TDolmOperator &Op, const TVedomRowState &S)
{
    long double gross = value(Op, QStringLiteral("OsnZap")) + value(Op, QStringLiteral("Klas"))
                        + value(Op, QStringLiteral("Obez_ch222")) + value(Op, QStringLiteral("PlatOtp_Suma"))
                        + value(Op, QStringLiteral("DoplPoKt"));
    if (S.Year > 2006)
        gross = gross + value(Op, QStringLiteral("BolnRL")) + value(Op, QStringLiteral("Mai4_BolnRL"))
                + value(Op, QStringLiteral("SocRazhodi")) + extended(S.OccDisease.Total.SumaRL)
                + extended(S.Accident.Total.SumaRL);
    else
        gross = gross + value(Op, QStringLiteral("SocRazhodi"));
    storeRounded(Op, QStringLiteral("Vsitschko"), gross);
}

// The benefits paid at the expense of the social insurance (Obschto).
void benefitsPaid(TDolmOperator &Op, const TVedomRowState &S)
{
    long double paid = 0;
    if (RowFlag(*S.Row, QStringLiteral("Boln2006")) || S.Year < 2007)
        paid = value(Op, QStringLiteral("Boln")) + value(Op, QStringLiteral("Mai4_Boln"))
               + value(Op, QStringLiteral("Mai4_Help")) + value(Op, QStringLiteral("MalkoDete"))
               + value(Op, QStringLiteral("Detski")) + value(Op, QStringLiteral("DrugiZaSO"))
               + value(Op, QStringLiteral("Obez_ch54")) + value(Op, QStringLiteral("Obezs"));
    else
        paid = value(Op, QStringLiteral("DrugiZaSO")) + value(Op, QStringLiteral("Obez_ch54"))
               + value(Op, QStringLiteral("Obezs"));
    storeRounded(Op, QStringLiteral("Obschto"), paid);
}

// The gross with benefits (Vsitschko2), summed in fixed point.
void grossWithBenefits(TDolmOperator &Op, const TVedomRowState &S)
{
    Currency total = amount(Op, QStringLiteral("Vsitschko"));
    if (S.Year > 2006) {
        total += amount(Op, QStringLiteral("Obschto"));
        total += amount(Op, QStringLiteral("ObezsRL"));
        total -= S.Accident.Total.SumaRL;
        total -= S.OccDisease.Total.SumaRL;
    } else {
        total += amount(Op, QStringLiteral("BolnRL"));
        total += amount(Op, QStringLiteral("Mai4_BolnRL"));
        total += amount(Op, QStringLiteral("Obschto"));
        total += amount(Op, QStringLiteral("ObezsRL"));
    }
    Op.SetRowField(QStringLiteral("Vsitschko2"), total.toStorage());
    Op.RoundRowField(QStringLiteral("Vsitschko2"));
}

} // namespace

void CalcVedomRowPhase2(TDolmOperator &Op, TVedomRowState &S)
{
    // Basic wage, with or without pay periods.
    if (count(Op, QStringLiteral("A1_EndDay")) == 0)
        basicWageWithoutPeriods(Op, S);
    else
        basicWageWithPeriods(Op, S);
    S.MinOblDohod = value(Op, QStringLiteral("MinOblDohod"));

    seniority(Op, S);

    // Supplements under the Labour Code; without lines the entered amount stays.
    bool found = false;
    const double supplements = Op.LoadDoplKT(*S.Row, found);
    if (found)
        Op.SetRowField(QStringLiteral("DoplPoKt"), supplements);

    smallChildLeaveBefore2008(Op, S);
    paidLeave(Op, S);
    employerSickPay(Op, S);

    // The deductions with and without the income-tax flag.
    storeRounded(Op, QStringLiteral("Udr_S_DOD"), S.Deductions.DOD.Suma);
    storeRounded(Op, QStringLiteral("Udr_Bez_DOD"), S.Deductions.Total.Suma - S.Deductions.DOD.Suma);

    grossEarnings(Op, S);

    // Recognised expenses of a management contract up to 2007.
    if ((S.Cat.Flags & TCatInfo::ManagementContract) != 0 && S.Year <= 2007)
        storeRounded(Op, QStringLiteral("NormPrizRazh"), value(Op, QStringLiteral("Vsitschko")) * 0.1L);
    else
        store(Op, QStringLiteral("NormPrizRazh"), 0);

    // Voluntary insurances: the kinds kept for the rest of the computation, then their
    // withheld amounts from the gross earnings less the recognised expenses.
    InitDobrVnoski(S.DobrVnoski);
    ReadDobrVnoski(*S.Row, S.DobrVnoski);
    CalcDobrVnoski(*S.Row);

    storeRounded(Op, QStringLiteral("Obezs"), S.Benefits.Total.Suma);
    benefitsPaid(Op, S);
    storeRounded(Op, QStringLiteral("ObezsRL"), S.Benefits.Total.SumaRL);
    grossWithBenefits(Op, S);
}

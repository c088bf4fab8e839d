/*
 * Turns the gross amounts and contributions of the current row into taxable income, then tax, then
 * net pay with its bank part. The steps hand results on through the row's columns: OblZaDOD goes
 * from the first to the second and DOD from the second to the third, so their order is fixed. The
 * row state adds the period, the category flags and the amounts kept outside the columns.
 */
#include "VedomRowTaxNet.h"

#include "DataSet.h"
#include "StatutoryFigures.h"
#include "TaxScales.h"
#include "TDobrVnoski.h"
#include "TDolmOperator.h"
#include "TVedomRowState.h"
#include "VedomRowValues.h"

using namespace VedomRow;

namespace {

bool rowFlag(const TVedomRowState &S, const char *Name)
{
    return S.Row->fieldByName(QString::fromLatin1(Name)).asBoolean();
}

void CalcTaxableIncome(TDolmOperator &Op, TVedomRowState &S)
{
    const Currency accidentRL = S.Accident.Total.SumaRL;
    const Currency occDiseaseRL = S.OccDisease.Total.SumaRL;

    const Currency income = amount(Op, "Vsitschko") + S.Benefits.DOD.Suma + S.Benefits.DOD.SumaRL;
    const Currency withheld = amount(Op, "SocOs") + amount(Op, "Zov1") + amount(Op, "PKB")
        + amount(Op, "DopPens") + amount(Op, "Udr_Bez_DOD") + amount(Op, "ZOV_NeplSluz")
        + accidentRL + occDiseaseRL;
    storeRounded(Op, "OblZaDOD_Full", income - withheld);
    if (value(Op, "OblZaDOD_Full") < 0)
        store(Op, "OblZaDOD_Full", 0.0L);

    // From October 2007 the employer's sick pay is not taxed.
    if (S.Year > 2007 || (S.Year == 2007 && S.Month >= 10))
        store(Op, "OblZaDOD_Full",
              value(Op, "OblZaDOD_Full") - value(Op, "BolnRL") - accidentRL.toReal()
                  - occDiseaseRL.toReal());

    const long double earnings = value(Op, "Vsitschko") - value(Op, "NormPrizRazh");
    const long double relief = DobrReliefPercent(S.DobrVnoski) / 100.0L * earnings;
    // The relief is a percentage of the earnings, not of the taxable amount. With Vsitschko 1100,
    // NormPrizRazh 100 and 5 percent it is 50, so an OblZaDOD_Full of 900 gives 850, and 750 once
    // NormPrizRazh is taken off.
    storeRounded(Op, "OblZaDOD", amount(Op, "OblZaDOD_Full") - Currency::fromReal(relief));
    store(Op, "OblZaDOD", value(Op, "OblZaDOD") - value(Op, "NormPrizRazh"));
    if (value(Op, "OblZaDOD") < 0)
        store(Op, "OblZaDOD", 0.0L);
    // The custom amount replaces the computed one after the clamp, so it is stored as entered,
    // without rounding or a lower limit here.
    if (rowFlag(S, "IsCustOblDohod"))
        store(Op, "OblZaDOD", value(Op, "CustOblDohod"));
}

void CalcTax(TDolmOperator &Op, TVedomRowState &S)
{
    long double tax = 0;
    if ((S.Cat.Flags & TCatInfo::ManagementContract) && S.Year <= 2007) {
        tax = value(Op, "OblZaDOD") * static_cast<long double>(GDAdvanceTaxRate(S.Year)) / 100;
    } else {
        // The payment date, when valid, picks the tax year: a December 2008 row paid in January
        // 2009 is taxed by the 2009 rules.
        const int taxYear = S.M.IzplatNa.isValid() ? S.M.IzplatNa.year() : S.Year;
        const bool disabled = (S.Cat.Flags & TCatInfo::Disabled) != 0;
        // Other income enters the base and its own tax DrugiDOD comes off afterwards, so only the
        // rest falls on this row; the result can be negative.
        tax = MonthlyIncomeTax(taxYear, disabled, value(Op, "OblZaDOD") + value(Op, "DrugiOblDohod"))
            - value(Op, "DrugiDOD");
    }
    storeRounded(Op, "DODprediIzr", tax);

    // The equalisation applies also when the row does not say (a null switch).
    const DataField &imaIzravn = S.Row->fieldByName(QStringLiteral("ImaIzravn"));
    // With equalisation a negative tax is kept: 80 less an Izravn of 100 stores -20. Without it
    // the tax stops at 0.
    if (imaIzravn.isNull() || imaIzravn.asBoolean())
        store(Op, "DOD", amount(Op, "DODprediIzr") - amount(Op, "Izravn"));
    else
        store(Op, "DOD", value(Op, "DODprediIzr") < 0 ? 0.0L : value(Op, "DODprediIzr"));
}

void CalcNet(TDolmOperator &Op, TVedomRowState &S)
{
    long double voluntary = DobrTotalPercent(S.DobrVnoski) / 100.0L
        * (value(Op, "Vsitschko") - value(Op, "NormPrizRazh"));
    RoundExt2(voluntary);
    const Currency deductions = amount(Op, "SocOs") + amount(Op, "Zov1")
        + amount(Op, "ZOV_NeplSluz") + amount(Op, "PKB") + amount(Op, "DrugiUdrujki")
        + amount(Op, "DOD") + amount(Op, "Avans") + amount(Op, "DopPens")
        + amount(Op, "Udr_Bez_DOD") + amount(Op, "Udr_S_DOD") + Currency::fromReal(voluntary);
    storeRounded(Op, "VsiUdrujki", deductions);

    Currency net = amount(Op, "Vsitschko2") - amount(Op, "VsiUdrujki");
    // The personal deductions go back only into the stored Neto; the local net stays without them
    // for the split below.
    store(Op, "Neto", net + S.PersonalDeductions.Total.Suma);

    // The bank transfer takes all but the amount kept for cash, never below 0.
    Currency bank;
    if (rowFlag(S, "BankPay")) {
        bank = net - amount(Op, "BankPayRemaining");
        net = amount(Op, "BankPayRemaining");
        // A net of 300 with 500 kept for cash gives bank -200; adding that to the 500 brings cash
        // back to 300 and bank becomes 0.
        if (bank < Currency()) {
            net += bank;
            bank = Currency();
        }
    }
    store(Op, "BankPaySuma", bank);
    storeRounded(Op, "ChistaSuma", net);
}

} // namespace

void CalcVedomRowTaxAndNet(TDolmOperator &Op, TVedomRowState &S)
{
    CalcTaxableIncome(Op, S);
    CalcTax(Op, S);
    CalcNet(Op, S);
}

#include "VedomRowPhase3.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "Currency.h"
#include "PayrollRowFixture.h"
#include "TCatInfo.h"
#include "TDobrVnoski.h"
#include "TVedomRowState.h"

namespace {

using Expected = std::vector<std::pair<const char *, double>>;
using StateTweak = std::function<void(TVedomRowState &)>;

// A group of benefit totals with its sums as stored.
TObezTotalsGroup totalsGroup(int BrDni, int BrDniRL, double Suma, double SumaRL)
{
    return {BrDni, BrDniRL, Currency::fromStorage(Suma), Currency::fromStorage(SumaRL)};
}

// The columns the gross phase leaves in a full-month row: 22 working days at 8 hours,
// earnings 1000.
QVariantMap grossRow()
{
    return {{QStringLiteral("OtrDni"), 22},
            {QStringLiteral("Chasa"), 8},
            {QStringLiteral("Vsitschko"), 1000.0},
            {QStringLiteral("Vsitschko2"), 1000.0}};
}

// The engine on a firm folder with one payroll row in edit state and the working state
// the first two phases would leave: a 22-day month and the employee's rates (pension
// 8.9 %, health 2.4 %, supplementary pension 2.2 %, no 2001 fund, social expenses
// 12.5 %).
class VedomRowPhase3Test : public PayrollRowFixture
{
protected:
    void compute(int year, int month, const QVariantMap &columns, const StateTweak &tweak = {})
    {
        QVariantMap values = grossRow();
        for (auto it = columns.begin(); it != columns.end(); ++it)
            values.insert(it.key(), it.value());
        m_row = makeRow(QDate(year, month, 1), values);
        m_row->edit();
        S.Row = m_row.get();
        S.Year = static_cast<quint16>(year);
        S.Month = static_cast<quint16>(month);
        S.M.BrDni = 22;
        S.WorkDays = 22;
        S.RateDOO = 0.089f;
        S.RateZOV = 0.024f;
        S.RateDZPO = 0.022f;
        S.RatePKB = 0;
        S.RateSocRazh = 0.125f;
        InitDobrVnoski(S.DobrVnoski);
        if (tweak)
            tweak(S);
        op().SetCurRow(m_row.get());
        CalcVedomRowPhase3(op(), S);
    }

    double value(const char *name) const
    {
        return m_row->fieldByName(QString::fromLatin1(name)).asFloat();
    }

    // Each named column equals its amount to 1/10,000.
    void expectColumns(const Expected &expected) const
    {
        for (const auto &[name, amount] : expected)
            EXPECT_EQ(Currency::fromStorage(value(name)), Currency::fromStorage(amount))
                << name << " is " << value(name);
    }

    TVedomRowState S;
    std::unique_ptr<DataSet> m_row;
};

TEST_F(VedomRowPhase3Test, FullMonthFromGrossToNet)
{
    compute(2009, 4, {});
    // Incomes 1000 within 240..2000; contributions 89.00, 24.00, 22.00;
    // taxable 1000 - 135 = 865, tax 10 % = 86.50; deductions 221.50; net 778.50.
    expectColumns({{"OblDohod", 1000},
                   {"OblZaSocOs", 1000},
                   {"OblZaZOV", 1000},
                   {"OblZaDZPO", 1000},
                   {"SocOs", 89},
                   {"Zov1", 24},
                   {"DopPens", 22},
                   {"PKB", 0},
                   {"ZOV_NeplSluz", 0},
                   {"OblZaDOD_Full", 865},
                   {"OblZaDOD", 865},
                   {"DODprediIzr", 86.5},
                   {"DOD", 86.5},
                   {"VsiUdrujki", 221.5},
                   {"ChistaSuma", 778.5},
                   {"Neto", 778.5},
                   {"BankPaySuma", 0}});
}

struct Phase3Case
{
    const char *name;
    int year;
    int month;
    QVariantMap columns;
    StateTweak tweak;
    Expected expected;
};

void PrintTo(const Phase3Case &c, std::ostream *os)
{
    *os << c.name;
}

class VedomRowPhase3Cases : public VedomRowPhase3Test,
                            public ::testing::WithParamInterface<Phase3Case>
{
};

TEST_P(VedomRowPhase3Cases, ComputesTheColumns)
{
    const Phase3Case &c = GetParam();
    compute(c.year, c.month, c.columns, c.tweak);
    expectColumns(c.expected);
}

const Phase3Case s_cases[] = {
    // ---- Day factors and limits ----
    {"HalfMonthRaisedToHalfTheMinimum", 2009, 4,
     {{"OtrDni", 11}, {"Vsitschko", 100.0}, {"Vsitschko2", 100.0}}, {},
     {{"OblDohod", 120}, {"OblZaSocOs", 120}, {"OblZaZOV", 120}, {"OblZaDZPO", 120}}},
    {"HalfTimeHoursHalveTheFactor", 2009, 4,
     {{"Chasa", 4}, {"Vsitschko", 100.0}, {"Vsitschko2", 100.0}}, {},
     {{"OblDohod", 120}, {"OblZaSocOs", 120}}},
    {"PersonalThresholdRaisesTheIncome", 2009, 4, {{"MinOblDohod", 1100.0}}, {},
     {{"OblDohod", 1100}, {"OblZaSocOs", 1100}, {"SocOs", 97.9}}},
    {"AboveTheMaximum", 2009, 4, {{"Vsitschko", 2500.0}, {"Vsitschko2", 2500.0}}, {},
     {{"OblDohod", 2000}, {"OblZaSocOs", 2000}, {"OblZaZOV", 2000}, {"OblZaDZPO", 2000}}},
    {"OtherIncomeLeavesRoomUnderTheMaximum", 2009, 4,
     {{"Vsitschko", 2500.0}, {"Vsitschko2", 2500.0}, {"DrugiOsigDohod", 500.0}}, {},
     {{"OblDohod", 1500}, {"OblZaSocOs", 1500}, {"OblZaZOV", 1500}}},
    {"OtherIncomeAtTheMaximum", 2009, 4,
     {{"OtrDni", 19}, {"BrDniNeplSluz", 3}, {"DrugiOsigDohod", 2000.0}}, {},
     {{"OblDohod", 0},
      {"OblZaSocOs", 0},
      {"OblZaZOV", 0},
      {"OblZaDZPO", 0},
      {"SocOs", 0},
      {"Zov1", 0},
      {"DopPens", 0},
      {"ZOV_NeplSluz", 0},
      {"OblZaDOD_Full", 1000}}},
    // 12 days worked and 10 days of a benefit that enters social insurance only: the
    // social-insurance income takes the benefit's 300 at a full month; health and
    // pension stay at the earnings, raised to no minimum (545.45 > 240 x 12/22).
    {"BenefitEntersItsOwnFundsOnly", 2009, 4,
     {{"OtrDni", 12}, {"Vsitschko", 545.45}, {"Vsitschko2", 845.45}},
     [](TVedomRowState &S) {
         S.Benefits.Total = totalsGroup(10, 0, 300, 0);
         S.Benefits.SocOs = totalsGroup(10, 0, 300, 0);
     },
     {{"OblDohod", 545.45}, {"OblZaSocOs", 845.45}, {"OblZaZOV", 545.45}, {"OblZaDZPO", 545.45}}},
    // From 2007 employer sick days count as insured days: 11 worked and 11 sick make a
    // full month, so 100 is raised to the whole minimum 240; in 2006 to half of 160.
    {"EmployerSickDaysCountFrom2007", 2009, 4,
     {{"OtrDni", 11}, {"BolnDniRL", 11}, {"Vsitschko", 100.0}, {"Vsitschko2", 100.0}}, {},
     {{"OblDohod", 240}, {"OblZaSocOs", 240}}},
    {"EmployerSickDaysNotCountedIn2006", 2006, 4,
     {{"OtrDni", 11}, {"BolnDniRL", 11}, {"Vsitschko", 50.0}, {"Vsitschko2", 50.0}}, {},
     {{"OblDohod", 80}, {"OblZaSocOs", 80}}},
    // Half the personal threshold 600.0099 is 300.004950...: the stored insurable income
    // is rounded through four decimals (300.0050 -> 300.01), the fund incomes by one
    // rounding of the extended value (300.00).
    {"FundIncomesRoundedOnce", 2009, 4,
     {{"OtrDni", 11}, {"Vsitschko", 100.0}, {"Vsitschko2", 100.0}, {"MinOblDohod", 600.0099}}, {},
     {{"OblDohod", 300.01}, {"OblZaSocOs", 300}, {"OblZaZOV", 300}, {"OblZaDZPO", 300}}},
    // ---- Social expenses ----
    // Outside the limits; added back for health and pension; SocOs adds 50 x 12.5 %
    // without a second rounding.
    {"SocialExpensesOutsideTheLimits", 2009, 4,
     {{"Vsitschko", 1050.0}, {"Vsitschko2", 1050.0}, {"SocRazhodi", 50.0}}, {},
     {{"OblDohod", 1000},
      {"OblZaSocOs", 1000},
      {"OblZaZOV", 1050},
      {"OblZaDZPO", 1050},
      {"SocOs", 95.25},
      {"Zov1", 25.2},
      {"DopPens", 23.1},
      // 1050 - 143.55 = 906.45; its tax 90.645 goes up to 90.65.
      {"OblZaDOD_Full", 906.45},
      {"DODprediIzr", 90.65},
      {"VsiUdrujki", 234.2},
      {"ChistaSuma", 815.8}}},
    // ---- Contributions ----
    {"FundOf2001", 2001, 4, {}, [](TVedomRowState &S) { S.RatePKB = 0.01f; },
     {{"PKB", 10}, {"OblZaDOD_Full", 855}}},
    // Other income leaves 100.04 under the maximum; 100.04 x 12.5 % = 12.505: the
    // half stotinka goes up.
    {"HalfStotinkaRoundsAwayFromZero", 2009, 4, {{"DrugiOsigDohod", 1899.96}},
     [](TVedomRowState &S) {
         S.RateDOO = 0.125f;
         S.RateDZPO = 0.125f;
     },
     {{"OblDohod", 100.04}, {"OblZaSocOs", 100.04}, {"SocOs", 12.51}, {"DopPens", 12.51}}},
    // ---- Taxable income ----
    // Sick pay 100 leaves the taxable income from October 2007 on, also below 0.
    {"SickPayTaxedUpToSeptember2007", 2007, 9, {{"BolnRL", 100.0}}, {},
     {{"OblZaDOD_Full", 865}, {"OblZaDOD", 865}}},
    {"SickPayUntaxedFromOctober2007", 2007, 10, {{"BolnRL", 100.0}}, {},
     {{"OblZaDOD_Full", 765}, {"OblZaDOD", 765}}},
    {"UntaxedSickPayNotFloored", 2009, 4,
     {{"Vsitschko", 100.0}, {"Vsitschko2", 100.0}, {"BolnRL", 100.0}}, {},
     // Incomes raised to 240: contributions 21.36 + 5.76 + 5.28 = 32.40.
     {{"OblZaDOD_Full", -32.4}, {"OblZaDOD", 0}, {"DODprediIzr", 0}}},
    {"TaxableBenefitAndWithheldDeduction", 2009, 4, {{"Udr_Bez_DOD", 15.0}},
     [](TVedomRowState &S) { S.Benefits.DOD = totalsGroup(0, 0, 40, 10); },
     {{"OblZaDOD_Full", 900}, {"DODprediIzr", 90}}},
    {"CustomTaxableIncome", 2009, 4, {{"IsCustOblDohod", 1}, {"CustOblDohod", 500.0}}, {},
     {{"OblZaDOD_Full", 865}, {"OblZaDOD", 500}, {"DODprediIzr", 50}}},
    // Voluntary insurance 2 % before tax and 1 % after: relief 20, withheld 30.
    {"VoluntaryInsurance", 2009, 4, {},
     [](TVedomRowState &S) {
         S.DobrVnoski[0].Percent = 2;
         S.DobrVnoski[0].Percent2 = 1;
     },
     {{"OblZaDOD", 845}, {"DOD", 84.5}, {"VsiUdrujki", 249.5}, {"ChistaSuma", 750.5}}},
    // 0.5 % of 1000.999 is 5.004995: one rounding gives 5.00 (through four decimals it
    // would be 5.01). Incomes 1000.999 -> 1001.00; contributions 89.09 + 24.02 + 22.02;
    // tax 10 % of 865.87 -> 86.59; deductions 221.72 + 5.00.
    {"VoluntaryAmountRoundedOnce", 2009, 4, {{"Vsitschko", 1000.999}, {"Vsitschko2", 1000.999}},
     [](TVedomRowState &S) { S.DobrVnoski[1].Percent2 = 0.5; },
     {{"OblZaSocOs", 1001}, {"OblZaDOD", 865.87}, {"DOD", 86.59}, {"VsiUdrujki", 226.72}}},
    // Recognised expenses of 10 % stay out of the insurable and of the taxable income.
    {"RecognisedExpenses", 2007, 4, {{"NormPrizRazh", 100.0}},
     [](TVedomRowState &S) { S.Cat.Flags = TCatInfo::ManagementContract; },
     // 900 insurable: 80.10 + 21.60 + 19.80 = 121.50; 1000 - 121.50 = 878.50 - 100;
     // advance tax 15 %.
     {{"OblDohod", 900}, {"OblZaDOD_Full", 878.5}, {"OblZaDOD", 778.5}, {"DODprediIzr", 116.78}}},
    // ---- Tax ----
    {"ManagementContractFrom2008TakesTheScale", 2008, 4,
     {{"IsCustOblDohod", 1}, {"CustOblDohod", 500.0}},
     [](TVedomRowState &S) { S.Cat.Flags = TCatInfo::ManagementContract; }, {{"DODprediIzr", 50}}},
    {"ScaleOf2007", 2007, 12, {{"IsCustOblDohod", 1}, {"CustOblDohod", 500.0}}, {},
     {{"DODprediIzr", 65}}},
    {"PaidInTheNextYearTaxedByItsScale", 2007, 12,
     {{"IsCustOblDohod", 1}, {"CustOblDohod", 500.0}},
     [](TVedomRowState &S) { S.M.IzplatNa = QDate(2008, 1, 10); }, {{"DODprediIzr", 50}}},
    {"DisabledPersonsDeduction", 2009, 4, {},
     [](TVedomRowState &S) { S.Cat.Flags = TCatInfo::Disabled; },
     {{"DODprediIzr", 20.5}, {"DOD", 20.5}}},
    {"OtherTaxableIncomeAndItsTax", 2009, 4,
     {{"IsCustOblDohod", 1}, {"CustOblDohod", 500.0}, {"DrugiOblDohod", 300.0}, {"DrugiDOD", 25.0}},
     {}, {{"DODprediIzr", 55}, {"DOD", 55}}},
    // ---- Equalisation ----
    {"EqualisationWhenTheSwitchIsNull", 2009, 4,
     {{"IsCustOblDohod", 1}, {"CustOblDohod", 500.0}, {"Izravn", 80.0}}, {},
     {{"DODprediIzr", 50}, {"DOD", -30}}},
    {"EqualisationWhenTheSwitchIsOn", 2009, 4,
     {{"IsCustOblDohod", 1}, {"CustOblDohod", 500.0}, {"Izravn", 80.0}, {"ImaIzravn", 1}}, {},
     {{"DOD", -30}}},
    {"NoEqualisationWhenTheSwitchIsOff", 2009, 4,
     {{"IsCustOblDohod", 1}, {"CustOblDohod", 500.0}, {"Izravn", 80.0}, {"ImaIzravn", 0}}, {},
     {{"DOD", 50}}},
    {"OtherTaxAboveTheMonthsTaxWithoutEqualisation", 2009, 4,
     {{"IsCustOblDohod", 1}, {"CustOblDohod", 500.0}, {"DrugiDOD", 60.0}, {"ImaIzravn", 0}}, {},
     {{"DODprediIzr", -10}, {"DOD", 0}}},
    {"OtherTaxAboveTheMonthsTaxWithEqualisation", 2009, 4,
     {{"IsCustOblDohod", 1}, {"CustOblDohod", 500.0}, {"DrugiDOD", 60.0}, {"ImaIzravn", 1}}, {},
     {{"DODprediIzr", -10}, {"DOD", -10}}},
    // ---- Deductions and net ----
    // A personal deduction of 30 (withheld as a deduction without tax relief): taxable
    // 835, tax 83.50; deductions 248.50; Neto adds the 30 back.
    {"PersonalDeduction", 2009, 4, {{"Udr_Bez_DOD", 30.0}},
     [](TVedomRowState &S) { S.PersonalDeductions.Total = totalsGroup(0, 0, 30, 0); },
     {{"VsiUdrujki", 248.5}, {"ChistaSuma", 751.5}, {"Neto", 781.5}}},
    {"AllDeductions", 2009, 4,
     {{"Udr_S_DOD", 12.0}, {"DrugiUdrujki", 8.0}, {"Avans", 300.0}, {"Vsitschko2", 1100.0}}, {},
     {{"VsiUdrujki", 541.5}, {"ChistaSuma", 558.5}, {"Neto", 558.5}}},
    // ---- Bank split (net 778.50) ----
    {"BankTakesAllButTheCash", 2009, 4, {{"BankPay", 1}, {"BankPayRemaining", 100.0}}, {},
     {{"BankPaySuma", 678.5}, {"ChistaSuma", 100}, {"Neto", 778.5}}},
    {"CashAboveTheNetPaysAllInCash", 2009, 4, {{"BankPay", 1}, {"BankPayRemaining", 900.0}}, {},
     {{"BankPaySuma", 0}, {"ChistaSuma", 778.5}, {"Neto", 778.5}}},
    {"NoBankPay", 2009, 4, {{"BankPay", 0}, {"BankPayRemaining", 100.0}, {"BankPaySuma", 55.0}}, {},
     {{"BankPaySuma", 0}, {"ChistaSuma", 778.5}}},
    // ---- Periods and the unpaid-leave rest ----
    // The limits use the weighted threshold 1100; the last period's is stored.
    {"TwoPeriodsStoreTheSecondThreshold", 2009, 4,
     {{"A1_EndDay", 10}, {"A2_EndDay", 0}, {"A2_Prag", 300.0}, {"A3_Prag", 350.0},
      {"MinOblDohod", 1100.0}},
     {}, {{"OblZaSocOs", 1100}, {"MinOblDohod", 300}}},
    {"ThreePeriodsStoreTheThirdThreshold", 2009, 4,
     {{"A1_EndDay", 10}, {"A2_EndDay", 20}, {"A2_Prag", 300.0}, {"A3_Prag", 350.0},
      {"MinOblDohod", 0.0}},
     {}, {{"MinOblDohod", 350}}},
    {"OnePeriodKeepsTheThreshold", 2009, 4, {{"A2_Prag", 300.0}, {"MinOblDohod", 260.0}}, {},
     {{"MinOblDohod", 260}}},
    {"UnpaidLeaveIsTheRest", 2009, 4,
     {{"OtrDni", 15}, {"PlatOtp_DniV", 2}, {"BrDniNeplSluz", 1}, {"BrDniNepl", 9}},
     [](TVedomRowState &S) {
         S.Benefits.Total.BrDni = 2;
         S.Accident.Total.BrDniRL = 1;
     },
     {{"BrDniNepl", 1}}},
    {"UnpaidLeaveNeverNegative", 2009, 4, {{"OtrDni", 22}, {"BolnDni", 3}, {"BrDniNepl", 4}}, {},
     {{"BrDniNepl", 0}}},
};

INSTANTIATE_TEST_SUITE_P(Phase3, VedomRowPhase3Cases, ::testing::ValuesIn(s_cases),
                         [](const ::testing::TestParamInfo<Phase3Case> &info) {
                             return std::string(info.param.name);
                         });

// The health contribution of unpaid days: a whole month's amount by days over working
// days, kept unrounded, and taken off the taxable income.
TEST_F(VedomRowPhase3Test, HealthOfUnpaidDaysIsTheMonthsShare)
{
    compute(2009, 4, {{QStringLiteral("OtrDni"), 19}, {QStringLiteral("BrDniNeplSluz"), 2},
                      {QStringLiteral("BrDniNeplBezStaj"), 1}});
    const long double month = op().ZovNeplSluz(2009, 4, S.M);
    ASSERT_GT(month, 0);
    EXPECT_DOUBLE_EQ(value("ZOV_NeplSluz"), static_cast<double>(month * 3 / 22));
    const Currency zovNepl = Currency::fromStorage(value("ZOV_NeplSluz"));
    EXPECT_EQ(Currency::fromStorage(value("OblZaDOD_Full")),
              (Currency::fromInt(865) - zovNepl).roundToCents());
}

// A month without working days: no division, nothing infinite or undefined stored.
TEST_F(VedomRowPhase3Test, MonthWithoutWorkingDaysStoresFiniteValues)
{
    compute(2009, 4, {{QStringLiteral("BrDniNeplSluz"), 2}},
            [](TVedomRowState &S) { S.M.BrDni = 0; });
    for (const char *name : {"OblDohod", "OblZaSocOs", "OblZaZOV", "OblZaDZPO", "SocOs",
                             "ZOV_NeplSluz", "OblZaDOD", "DOD", "VsiUdrujki", "ChistaSuma",
                             "Neto"})
        EXPECT_TRUE(std::isfinite(value(name))) << name;
    // The factor 0 stands for a full month.
    EXPECT_EQ(value("OblDohod"), 1000);
    EXPECT_EQ(value("ZOV_NeplSluz"), 0);
}

} // namespace

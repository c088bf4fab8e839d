// The wage part of the payroll-row computation on rows of a temporary firm folder:
// the basic wage with and without pay periods, the seniority supplement, the
// supplements, the paid leave, the employer's sick pay, the deduction split, the
// gross earnings, the recognised expenses, the voluntary contributions and the
// gross with benefits. Each test leaves the row as the first part would (in edit,
// the engine's current row, the working state filled by hand) and runs the phase.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include <QDate>
#include <QVariantMap>

#include "DataSet.h"
#include "DayBits.h"
#include "PayrollRowFixture.h"
#include "RecordingMessageSink.h"
#include "TCatInfo.h"
#include "TVedomRowState.h"
#include "VedomRowPhase2.h"

namespace {

const QDate s_june2009(2009, 6, 1); // 22 working days Monday to Friday
const QDate s_july2009(2009, 7, 1); // given without working days

class Phase2Fixture : public PayrollRowFixture
{
protected:
    // The month with its working days and minimum wage, and the seniority mode.
    void addMonthOf(const QDate &month, int vidKlas = 2, bool workingDays = true, double mrz = 240.0)
    {
        addMonth(month.year(), month.month(), workingDays ? DefaultWorkDayBits(month) : 0, mrz, vidKlas);
    }

    // Opens the row, puts it in edit as the first part leaves it, and fills the state.
    void prepare(const QDate &month, const QVariantMap &columns)
    {
        m_id = addRow(month, columns);
        m_row = openRow(m_id);
        m_row->edit();
        op().SetCurRow(m_row.get());
        state.Row = m_row.get();
        state.Year = quint16(month.year());
        state.Month = quint16(month.month());
        op().GetMesecInfo(month.year(), month.month(), state.M);
    }

    void run() { CalcVedomRowPhase2(op(), state); }

    // The column as the computation left it in the edit buffer.
    double value(const char *name) const { return m_row->fieldByName(QString::fromLatin1(name)).asFloat(); }
    QVariant raw(const char *name) const { return m_row->fieldByName(QString::fromLatin1(name)).value(); }

    DataSet &row() { return *m_row; }

    TVedomRowState state;

private:
    int m_id = 0;
    std::unique_ptr<DataSet> m_row;
};

// ---- Basic wage without periods ----

struct WageCase {
    const char *name;
    QDate month;
    double vuznagr;
    int otrDni;
    int chasa;
    double custOsnZap;
    double osnZap;
    int otrChasa;
    int storedChasa;
};

void PrintTo(const WageCase &c, std::ostream *os) { *os << c.name; }

class BasicWage : public Phase2Fixture, public testing::WithParamInterface<WageCase>
{
};

TEST_P(BasicWage, StoresTheWageOfTheDaysWorkedAndTheHours)
{
    const WageCase &c = GetParam();
    addMonthOf(s_june2009);
    addMonthOf(s_july2009, 2, false);
    prepare(c.month, {{QStringLiteral("Vuznagr"), c.vuznagr},
                      {QStringLiteral("OtrDni"), c.otrDni},
                      {QStringLiteral("Chasa"), c.chasa},
                      {QStringLiteral("CustOsnZap"), c.custOsnZap}});
    run();
    EXPECT_DOUBLE_EQ(value("OsnZap"), c.osnZap);
    EXPECT_EQ(raw("OtrChasa").toInt(), c.otrChasa);
    EXPECT_EQ(raw("Chasa").toInt(), c.storedChasa);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BasicWage,
    testing::Values(WageCase{"HalfTheMonthFullTime", s_june2009, 1000, 11, 8, 0, 500.00, 88, 8},
                    WageCase{"HalfTheMonthFourHours", s_june2009, 1000, 11, 4, 0, 250.00, 44, 4},
                    WageCase{"ZeroHoursAreReadAsEight", s_june2009, 1000, 11, 0, 0, 500.00, 88, 8},
                    WageCase{"RoundedToCents", s_june2009, 1000, 1, 8, 0, 45.45, 8, 8},
                    // 0.11 x 11 / 22 = 0.055: half a cent rounds away from zero.
                    WageCase{"HalfACentRoundsUp", s_june2009, 0.11, 11, 8, 0, 0.06, 88, 8},
                    WageCase{"WageEnteredByHand", s_june2009, 1000, 11, 8, 321.456, 321.46, 88, 8},
                    WageCase{"MonthWithoutWorkingDays", s_july2009, 1000, 11, 8, 0, 0.0, 88, 8}),
    [](const testing::TestParamInfo<WageCase> &info) { return std::string(info.param.name); });

// ---- Basic wage with periods ----

struct PeriodCase {
    const char *name;
    QDate month;
    int otrDni;
    int platOtpDni;
    int chasa;
    double osnZap;       // unrounded
    double minOblDohod;  // unrounded
    int otrChasa;
};

void PrintTo(const PeriodCase &c, std::ostream *os) { *os << c.name; }

class PeriodWage : public Phase2Fixture, public testing::WithParamInterface<PeriodCase>
{
};

// Period 1: 10 days at 1000 with threshold 500; period 2: 12 days at 1200 with
// threshold 600; both 8 hours. The wage entered by hand and Vuznagr play no part.
TEST_P(PeriodWage, WeighsThePeriodsWithoutRounding)
{
    const PeriodCase &c = GetParam();
    addMonthOf(s_june2009);
    addMonthOf(s_july2009, 2, false);
    prepare(c.month, {{QStringLiteral("A1_EndDay"), 12},
                      {QStringLiteral("A2_EndDay"), 0},
                      {QStringLiteral("A1_BrDni"), 10},
                      {QStringLiteral("A1_Chasa"), 8},
                      {QStringLiteral("A1_Vuznagr"), 1000},
                      {QStringLiteral("A1_Prag"), 500},
                      {QStringLiteral("A2_BrDni"), 12},
                      {QStringLiteral("A2_Chasa"), 8},
                      {QStringLiteral("A2_Vuznagr"), 1200},
                      {QStringLiteral("A2_Prag"), 600},
                      {QStringLiteral("Vuznagr"), 5000},
                      {QStringLiteral("CustOsnZap"), 999},
                      {QStringLiteral("MinOblDohod"), 420},
                      {QStringLiteral("OtrDni"), c.otrDni},
                      {QStringLiteral("PlatOtp_DniV"), c.platOtpDni},
                      {QStringLiteral("PlatOtp_Cust"), 1},
                      {QStringLiteral("Chasa"), c.chasa}});
    run();
    EXPECT_NEAR(value("OsnZap"), c.osnZap, 1e-9);
    EXPECT_NEAR(value("MinOblDohod"), c.minOblDohod, 1e-9);
    EXPECT_TRUE(std::isfinite(value("MinOblDohod")));
    EXPECT_EQ(raw("OtrChasa").toInt(), c.otrChasa);
    EXPECT_EQ(raw("Chasa").toInt(), c.chasa);
    // The limits of the rest of the computation use the stored threshold.
    EXPECT_DOUBLE_EQ(double(state.MinOblDohod), op().RowValue(QStringLiteral("MinOblDohod")));
}

constexpr double s_twoPeriods = 1000.0 * 10 / 22 + 1200.0 * 12 / 22;   // 1109.0909...
constexpr double s_twoThresholds = 500.0 * 10 / 22 + 600.0 * 12 / 22;  // 554.5454...

INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodWage,
    testing::Values(PeriodCase{"FullMonth", s_june2009, 22, 0, 8, s_twoPeriods, s_twoThresholds, 176},
                    // Half the month's hours: the threshold is brought to them.
                    PeriodCase{"HalfTheDaysWorkedOrOnLeave", s_june2009, 6, 5, 8, s_twoPeriods,
                               s_twoThresholds * 2, 176},
                    PeriodCase{"HalfTheHours", s_june2009, 22, 0, 4, s_twoPeriods, s_twoThresholds * 2, 176},
                    PeriodCase{"ZeroHoursStayZero", s_june2009, 22, 0, 0, s_twoPeriods, 0.0, 176},
                    PeriodCase{"NoDaysWorkedOrOnLeave", s_june2009, 0, 0, 8, s_twoPeriods, 0.0, 176},
                    PeriodCase{"MonthWithoutWorkingDays", s_july2009, 22, 0, 8, 0.0, 0.0, 176}),
    [](const testing::TestParamInfo<PeriodCase> &info) { return std::string(info.param.name); });

// ---- Seniority ----

struct SeniorityCase {
    const char *name;
    int vidKlas;
    bool workingDays;
    int calcWay;
    double klasProc;
    double klasBefore;
    double klasProcAfter;
    double klas;
};

void PrintTo(const SeniorityCase &c, std::ostream *os) { *os << c.name; }

class Seniority : public Phase2Fixture, public testing::WithParamInterface<SeniorityCase>
{
};

// 12 years of service at the month's start, coefficient 0.6; wage 1000, 11 of 22
// days at 8 hours (OsnZap 500), minimum wage 240.
TEST_P(Seniority, SetsTheSupplementByTheMonthsMode)
{
    const SeniorityCase &c = GetParam();
    addMonthOf(s_june2009, c.vidKlas, c.workingDays);
    prepare(s_june2009, {{QStringLiteral("Vuznagr"), 1000},
                         {QStringLiteral("OtrDni"), 11},
                         {QStringLiteral("Chasa"), 8},
                         {QStringLiteral("Klas_BegDate"), s_june2009.toString(Qt::ISODate)},
                         {QStringLiteral("Klas_BegGodini"), 12},
                         {QStringLiteral("Klas_CalcWay"), c.calcWay},
                         {QStringLiteral("Klas_Koef"), 0.6},
                         {QStringLiteral("Klas_Proc"), c.klasProc},
                         {QStringLiteral("Klas"), c.klasBefore}});
    run();
    EXPECT_EQ(raw("Klas_CurGodini").toInt(), 12);
    EXPECT_NEAR(value("Klas_Proc"), c.klasProcAfter, 1e-12);
    EXPECT_DOUBLE_EQ(value("Klas"), c.klas);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Seniority,
    testing::Values(SeniorityCase{"PercentOfTheMinimumWageProRata", 1, true, 0, 5, 0, 5, 6.00},
                    SeniorityCase{"PercentOfTheBasicWage", 2, true, 0, 5, 0, 5, 25.00},
                    SeniorityCase{"PercentOfTheAgreedWage", 3, true, 0, 5, 0, 5, 50.00},
                    SeniorityCase{"YearsTimesCoefficient", 2, true, 2, 1, 0, 7.2, 36.00},
                    SeniorityCase{"MinimumWageModeWithoutWorkingDays", 1, false, 0, 5, 99, 5, 0.0},
                    // Another mode keeps the amount, rounded (12.345 at four decimals).
                    SeniorityCase{"OtherModeKeepsTheAmount", 4, true, 0, 5, 12.345, 5, 12.35}),
    [](const testing::TestParamInfo<SeniorityCase> &info) { return std::string(info.param.name); });

// ---- Supplements ----

TEST_F(Phase2Fixture, SupplementsComeFromTheLinesOrStayAsEntered)
{
    addMonthOf(s_june2009);
    prepare(s_june2009, {{QStringLiteral("DoplPoKt"), 12.5}});
    run();
    EXPECT_DOUBLE_EQ(value("DoplPoKt"), 12.5);

    db().exec(QStringLiteral("insert into dolmDKT (godina_mesec, EGN, IsSobst, \"1_Chasa\", \"1_PercDopl\", "
                             "\"1_Suma\", \"2_Chasa\", \"3_Chasa\", \"4_Chasa\", \"5_Chasa\") "
                             "values (?, ?, 2, 10, 0, 55.5, -1, -1, -1, -1)"),
              {s_june2009.toString(Qt::ISODate), QString::fromLatin1(s_egn)});
    run();
    EXPECT_DOUBLE_EQ(value("DoplPoKt"), 55.5);
    EXPECT_DOUBLE_EQ(value("Vsitschko"), 55.5);
}

// ---- Paid leave ----

struct LeaveCase {
    const char *name;
    double cust;
    int dni;
    double suma;
    int dniAfter;
    int errorBoxes;
};

void PrintTo(const LeaveCase &c, std::ostream *os) { *os << c.name; }

class PaidLeave : public Phase2Fixture, public testing::WithParamInterface<LeaveCase>
{
};

// The row had 77.00 of paid-leave pay before; there is no base month.
TEST_P(PaidLeave, TakesTheEnteredPayOrComputesIt)
{
    const LeaveCase &c = GetParam();
    addMonthOf(s_june2009);
    prepare(s_june2009, {{QStringLiteral("PlatOtp_Cust"), c.cust},
                         {QStringLiteral("PlatOtp_DniV"), c.dni},
                         {QStringLiteral("PlatOtp_Suma"), 77.0}});
    state.Silent = true; // the error box is shown all the same
    run();
    EXPECT_DOUBLE_EQ(value("PlatOtp_Suma"), c.suma);
    EXPECT_EQ(raw("PlatOtp_DniV").toInt(), c.dniAfter);
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Box).size(), c.errorBoxes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaidLeave,
    testing::Values(LeaveCase{"EnteredPayWhateverTheDays", 123.45, 5, 123.45, 5, 0},
                    LeaveCase{"EnteredPayWithoutDays", 123.45, 0, 123.45, 0, 0},
                    LeaveCase{"NoPayAndNoDays", 0, 0, 0.0, 0, 0},
                    LeaveCase{"ComputedWithoutABaseMonth", 0, 3, 77.0, 0, 1}),
    [](const testing::TestParamInfo<LeaveCase> &info) { return std::string(info.param.name); });

TEST_F(Phase2Fixture, PaidLeaveIsComputedFromTheBaseMonth)
{
    const QDate may(2009, 5, 1);
    addMonthOf(may);
    addMonthOf(s_june2009);
    addRow(may, {{QStringLiteral("OtrDni"), 20}, {QStringLiteral("OsnZap"), 1000.0}});
    prepare(s_june2009, {{QStringLiteral("PlatOtp_DniV"), 2}, {QStringLiteral("Chasa"), 8}});
    run();
    // Daily pay 1000 / 20 = 50.00; May 2009 has 21 working days, June 22 (ratio
    // 0.9545): 2 x 0.9545 x 50 = 95.45, above the minimum wage's 21.82.
    EXPECT_DOUBLE_EQ(value("PlatOtp_Suma"), 95.45);
    EXPECT_DOUBLE_EQ(value("Vsitschko"), value("PlatOtp_Suma"));
    EXPECT_TRUE(sink.texts().isEmpty());
}

// ---- Employer's sick pay, gross and benefits ----

TEST_F(Phase2Fixture, EmployerSickPayFrom2007IsTheDaysAtTheAverageDailyWage)
{
    addMonthOf(s_june2009);
    prepare(s_june2009, {{QStringLiteral("Vuznagr"), 1100},
                         {QStringLiteral("OtrDni"), 20},
                         {QStringLiteral("BolnDniRL"), 2},
                         {QStringLiteral("BolnRL"), 1.0}});
    run();
    const double daily = op().AvgDailyWage(row()).toStorage();
    ASSERT_GT(daily, 0.0);
    EXPECT_DOUBLE_EQ(value("BolnRL"), 2 * daily);
    EXPECT_DOUBLE_EQ(value("Vsitschko"), 1000.00 + 2 * daily);
    EXPECT_DOUBLE_EQ(value("Vsitschko2"), value("Vsitschko"));
}

TEST_F(Phase2Fixture, EmployerSickPayWithoutDaysIsZero)
{
    addMonthOf(s_june2009);
    prepare(s_june2009, {{QStringLiteral("OtrDni"), 20}, {QStringLiteral("BolnRL"), 50.0}});
    run();
    EXPECT_DOUBLE_EQ(value("BolnRL"), 0.0);
}

TEST_F(Phase2Fixture, DeductionsAreSplitByTheIncomeTaxFlag)
{
    addMonthOf(s_june2009);
    prepare(s_june2009, {});
    state.Deductions.Total.Suma = Currency::fromStorage(100.0);
    state.Deductions.DOD.Suma = Currency::fromStorage(40.004);
    run();
    EXPECT_DOUBLE_EQ(value("Udr_S_DOD"), 40.00);
    EXPECT_DOUBLE_EQ(value("Udr_Bez_DOD"), 60.00); // 59.996
}

// The amounts that enter the gross: basic wage 500 (1000, 11 of 22 days), Klas 0,
// Obez_ch222 10, paid leave (entered) 20, supplements 30, employer's sick pay 40,
// employer's maternity pay 50, social expenses 60, the employer's share of the
// occupational-disease and labour-accident benefits 7 and 100 (the latter also among
// the benefits without own columns), fund-paid pay 1, 2, 3, 4, 5 (Boln, Mai4_Boln,
// Mai4_Help, MalkoDete, Detski), DrugiZaSO 6, Obez_ch54 8, benefits without own
// columns 9 from the fund and 100 + 11 from the employer.
struct GrossCase {
    const char *name;
    QDate month;
    bool boln2006;
    double bolnRL;
    double vsitschko;
    double obschto;
    double vsitschko2;
};

void PrintTo(const GrossCase &c, std::ostream *os) { *os << c.name; }

class Gross : public Phase2Fixture, public testing::WithParamInterface<GrossCase>
{
};

TEST_P(Gross, AddsTheEarningsAndTheBenefitsOfTheYearsRules)
{
    const GrossCase &c = GetParam();
    addMonthOf(c.month, 2);
    prepare(c.month, {{QStringLiteral("Vuznagr"), 1000},
                      {QStringLiteral("OtrDni"), 11},
                      {QStringLiteral("Obez_ch222"), 10},
                      {QStringLiteral("PlatOtp_Cust"), 20},
                      {QStringLiteral("DoplPoKt"), 30},
                      {QStringLiteral("BolnRL"), 40},
                      {QStringLiteral("Mai4_BolnRL"), 50},
                      {QStringLiteral("SocRazhodi"), 60},
                      {QStringLiteral("Boln"), 1},
                      {QStringLiteral("Mai4_Boln"), 2},
                      {QStringLiteral("Mai4_Help"), 3},
                      {QStringLiteral("MalkoDete"), 4},
                      {QStringLiteral("Detski"), 5},
                      {QStringLiteral("DrugiZaSO"), 6},
                      {QStringLiteral("Obez_ch54"), 8},
                      {QStringLiteral("Boln2006"), c.boln2006 ? 1 : 0}});
    state.OccDisease.Total.SumaRL = Currency::fromStorage(7);
    state.Accident.Total.SumaRL = Currency::fromStorage(100);
    state.Benefits.Total.Suma = Currency::fromStorage(9);
    state.Benefits.Total.SumaRL = Currency::fromStorage(111);
    run();
    EXPECT_DOUBLE_EQ(value("BolnRL"), c.bolnRL);
    EXPECT_DOUBLE_EQ(value("Vsitschko"), c.vsitschko);
    EXPECT_DOUBLE_EQ(value("Obezs"), 9.00);
    EXPECT_DOUBLE_EQ(value("ObezsRL"), 111.00);
    EXPECT_DOUBLE_EQ(value("Obschto"), c.obschto);
    EXPECT_DOUBLE_EQ(value("Vsitschko2"), c.vsitschko2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Gross,
    testing::Values(
        // 500+10+20+30+40+50+60+7+100 = 817; Obschto 6+8+9 = 23;
        // 817 + 23 + 111 - 100 - 7 = 844: the accident pay is counted once.
        GrossCase{"After2006", QDate(2009, 6, 1), false, 0.0, 817.00 - 40, 23.00, 844.00 - 40},
        // Boln2006 keeps the employer's sick pay and the fund's pay in Obschto:
        // Obschto 1+2+3+4+5+6+8+9 = 38.
        GrossCase{"After2006WithTheOldSickPay", QDate(2009, 6, 1), true, 40.0, 817.00, 38.00, 817.00 + 38 + 4},
        // 500+10+20+30+60 = 620; Vsitschko2 620 + 40 + 50 + 38 + 111 = 859.
        GrossCase{"In2006", QDate(2006, 6, 1), false, 40.0, 620.00, 38.00, 859.00}),
    [](const testing::TestParamInfo<GrossCase> &info) { return std::string(info.param.name); });

// ---- Recognised expenses and voluntary contributions ----

struct ExpensesCase {
    const char *name;
    QDate month;
    quint8 flags;
    double normPrizRazh;
    double dobrPensPrediDOD;
};

void PrintTo(const ExpensesCase &c, std::ostream *os) { *os << c.name; }

class Expenses : public Phase2Fixture, public testing::WithParamInterface<ExpensesCase>
{
};

// Gross 1000.05 (entered basic wage); voluntary pension 5 %, health 2 % after tax.
TEST_P(Expenses, RecognisedExpensesReduceTheBaseOfTheVoluntaryContributions)
{
    const ExpensesCase &c = GetParam();
    addMonthOf(c.month);
    prepare(c.month, {{QStringLiteral("CustOsnZap"), 1000.05},
                      {QStringLiteral("OtrDni"), 22},
                      {QStringLiteral("NormPrizRazh"), 55},
                      {QStringLiteral("DobrPens_Percent"), 5},
                      {QStringLiteral("DobrPens_PrediDOD"), 3},
                      {QStringLiteral("DobrZdrav_Percent2"), 2}});
    state.Cat.Flags = c.flags;
    run();
    EXPECT_DOUBLE_EQ(value("Vsitschko"), 1000.05);
    EXPECT_DOUBLE_EQ(value("NormPrizRazh"), c.normPrizRazh);
    EXPECT_DOUBLE_EQ(value("DobrPens_PrediDOD"), c.dobrPensPrediDOD);
    // The kinds handed on are those read before the withheld amounts were computed.
    EXPECT_EQ(state.DobrVnoski[0].Name, QStringLiteral("DobrPens"));
    EXPECT_DOUBLE_EQ(state.DobrVnoski[0].Percent, 5.0);
    EXPECT_EQ(state.DobrVnoski[0].PrediDOD, Currency::fromInt(3));
    EXPECT_DOUBLE_EQ(state.DobrVnoski[1].Percent2, 2.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Expenses,
    testing::Values(
        // 10 % of 1000.05 = 100.005 -> 100.01; 5 % of 900.04 = 45.002 -> 45.00.
        ExpensesCase{"ManagementContractIn2007", QDate(2007, 6, 1), TCatInfo::ManagementContract, 100.01, 45.00},
        // 5 % of 1000.05 = 50.0025 -> 50.00.
        ExpensesCase{"ManagementContractIn2008", QDate(2008, 6, 1), TCatInfo::ManagementContract, 0.0, 50.00},
        ExpensesCase{"EmploymentContractIn2007", QDate(2007, 6, 1), TCatInfo::Disabled, 0.0, 50.00}),
    [](const testing::TestParamInfo<ExpensesCase> &info) { return std::string(info.param.name); });

// ---- Small-child leave before 2008 ----

struct SmallChildCase {
    const char *name;
    QDate month;
    int brDniDete;
    double malkoDete;
};

void PrintTo(const SmallChildCase &c, std::ostream *os) { *os << c.name; }

class SmallChildBefore2008 : public Phase2Fixture, public testing::WithParamInterface<SmallChildCase>
{
};

// A child born 10 January 2006 with small-child leave; the row keeps the sick-pay
// treatment of the years before 2007, so the benefit enters Obschto.
TEST_P(SmallChildBefore2008, SetsTheLeaveDaysAndTheBenefitBefore2008Only)
{
    const SmallChildCase &c = GetParam();
    addMonthOf(c.month);
    db().exec(QStringLiteral("insert into dolmDeca (Sluj_EGN, BirthDate, Malko_Dete, Rez4) "
                             "values (?, '2006-01-10', 1, 0)"),
              {QString::fromLatin1(s_egn)});
    prepare(c.month, {{QStringLiteral("OtrDni"), 3},
                      {QStringLiteral("BrDniDete"), 9},
                      {QStringLiteral("MalkoDete"), 99.0},
                      {QStringLiteral("Boln2006"), 1}});
    run();
    EXPECT_EQ(raw("BrDniDete").toInt(), c.brDniDete);
    EXPECT_NEAR(value("MalkoDete"), c.malkoDete, 1e-9);
    EXPECT_DOUBLE_EQ(value("Obschto"), std::round(c.malkoDete * 100) / 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallChildBefore2008,
    testing::Values(
        // April 2007: 21 working days less 3 worked; the year's benefit of 180.00
        // pro rata, unrounded (154.2857...), rounded in Obschto.
        SmallChildCase{"In2007", QDate(2007, 4, 1), 18, 180.0 * 18 / 21},
        SmallChildCase{"In2008TheDaysStay", QDate(2008, 4, 1), 9, 99.0}),
    [](const testing::TestParamInfo<SmallChildCase> &info) { return std::string(info.param.name); });

// ---- Rounding and finite values ----

// A stored column is rounded to cents from its value at four decimals: 10.00499
// reads 10.0050 and becomes 10.01, where one rounding of the extended value would
// give 10.00.
TEST_F(Phase2Fixture, StoredColumnsRoundThroughFourDecimals)
{
    addMonthOf(s_june2009);
    prepare(s_june2009, {});
    state.Benefits.Total.Suma = Currency::fromStorage(10.00499);
    state.Benefits.Total.SumaRL = Currency::fromStorage(2.00449);
    state.Deductions.Total.Suma = Currency::fromStorage(1.00499);
    state.Deductions.DOD.Suma = Currency::fromStorage(1.00499);
    run();
    EXPECT_DOUBLE_EQ(value("Obezs"), 10.01);
    EXPECT_DOUBLE_EQ(value("ObezsRL"), 2.00);
    EXPECT_DOUBLE_EQ(value("Udr_S_DOD"), 1.01);
    EXPECT_DOUBLE_EQ(value("Udr_Bez_DOD"), 0.00);
    EXPECT_DOUBLE_EQ(value("Obschto"), 10.01);
    EXPECT_DOUBLE_EQ(value("Vsitschko2"), 12.01);
}

// A month given without working days goes through every step, periods, the
// minimum-wage seniority mode and paid leave included, and stores no inf or NaN.
TEST_F(Phase2Fixture, MonthWithoutWorkingDaysStoresOnlyFiniteValues)
{
    addMonthOf(QDate(2009, 5, 1));
    addRow(QDate(2009, 5, 1), {{QStringLiteral("OtrDni"), 20}, {QStringLiteral("OsnZap"), 1000.0}});
    for (bool periods : {false, true}) {
        SCOPED_TRACE(periods ? "with periods" : "without periods");
        addMonthOf(s_july2009, 1, false);
        prepare(s_july2009, {{QStringLiteral("A1_EndDay"), periods ? 12 : 0},
                             {QStringLiteral("A1_BrDni"), 10},
                             {QStringLiteral("A1_Chasa"), 8},
                             {QStringLiteral("A1_Vuznagr"), 1000},
                             {QStringLiteral("A1_Prag"), 500},
                             {QStringLiteral("Vuznagr"), 1000},
                             {QStringLiteral("OtrDni"), 20},
                             {QStringLiteral("Chasa"), 8},
                             {QStringLiteral("Klas_Proc"), 5},
                             {QStringLiteral("PlatOtp_DniV"), 2},
                             {QStringLiteral("BolnDniRL"), 2}});
        run();
        for (const QString &name : row().fieldNames()) {
            const QVariant v = row().fieldByName(name).value();
            if (v.typeId() == QMetaType::Double)
                EXPECT_TRUE(std::isfinite(v.toDouble())) << name.toStdString();
        }
        EXPECT_DOUBLE_EQ(value("OsnZap"), 0.0);
        EXPECT_DOUBLE_EQ(value("Klas"), 0.0);
        EXPECT_DOUBLE_EQ(value("MinOblDohod"), 0.0);
        db().exec(QStringLiteral("delete from dolmExt where Godina_Mesec=?"), {s_july2009.toString(Qt::ISODate)});
        op().DropMesecCache();
    }
}

} // namespace

// The amounts of a payroll row for the benefits (the daily amount of employer-paid
// sick days, the net for payment, the base) and the health contribution of unpaid
// leave.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "EQdException.h"
#include "KoopMode.h"
#include "PayrollRowFixture.h"

namespace {

// ---- The daily amount of employer-paid sick days ----

struct AvgDailyWageCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // just letters, digits and underscores.
    const char *name;
    QDate month;
    bool monthStored; // Monday to Friday: March 2011 has 23 working days, March 2012 22
    QVariantMap columns;
    double wage;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; otherwise it
// would dump the bytes of the struct.
void PrintTo(const AvgDailyWageCase &c, std::ostream *os)
{
    *os << c.name;
}

class AvgDailyWageTable : public PayrollRowFixture, public testing::WithParamInterface<AvgDailyWageCase>
{
};

// Two daily amounts compete: the pay for work over the days worked, and the whole pay over the
// worked and paid days together. In days_worked_give_more these are 1000 / 10 = 100 and 1000 / 20
// = 50, so 100 is taken. In every_paid_amount_and_day they are 400 / 10 = 40 and 900 / 20 = 45, so
// 45 is.
TEST_P(AvgDailyWageTable, TheLargerDailyAmountRoundedToCents)
{
    const AvgDailyWageCase &c = GetParam();
    // With no stored month the working days read as 0, and the agreed wage has nothing to be
    // divided by.
    if (c.monthStored)
        addWeekdayMonth(c.month.year(), c.month.month());
    const auto row = makeRow(c.month, c.columns);
    const double wage = op().AvgDailyWage(*row).toStorage();
    // Rows without days must give 0 and not the infinity or NaN of a division by zero.
    EXPECT_TRUE(std::isfinite(wage));
    // Compared exactly, so the result has to be the very double that the cents in the table
    // denote.
    EXPECT_EQ(wage, c.wage);
}

// One month inside the period in which the daily amount is multiplied by 0.7 and one outside it.
// The last three cases of the table fix its borders: July 2010 and December 2011 are inside, June
// 2010 is not.
const QDate s_reduced(2011, 3, 1);
const QDate s_full(2012, 3, 1);

// The first two cases share one row: (1000 + 100) / 20 = 55.00, and times 0.7 in the reduced
// period 38.50. The agreed wage steps in when nothing was paid. It is divided by the month's
// working days and scaled by the hours out of 8: 2300 / 23 x 0.7 = 70.00 and 2200 / 22 x 4 / 8 =
// 50.00. Once something was paid it is ignored, even where it would give 1000 a day against 10.
INSTANTIATE_TEST_SUITE_P(
    Table, AvgDailyWageTable,
    testing::Values(
        AvgDailyWageCase{"paid_days_in_the_reduced_period", s_reduced, true,
                         cols({{"OsnZap", 1000.0}, {"Klas", 100.0}, {"OtrDni", 20}}), 38.5},
        AvgDailyWageCase{"paid_days_outside_it", s_full, true,
                         cols({{"OsnZap", 1000.0}, {"Klas", 100.0}, {"OtrDni", 20}}), 55.0},
        AvgDailyWageCase{"every_paid_amount_and_day", s_full, true,
                         cols({{"OsnZap", 300.0}, {"Klas", 60.0}, {"Obez_ch222", 300.0}, {"PlatOtp_Suma", 200.0},
                               {"DoplPoKt", 40.0}, {"OtrDni", 10}, {"PlatOtp_DniV", 5}, {"DniObez_ch222", 5}}),
                         45.0},
        AvgDailyWageCase{"days_worked_give_more", s_full, true,
                         cols({{"OsnZap", 1000.0}, {"OtrDni", 10}, {"PlatOtp_DniV", 10}}), 100.0},
        AvgDailyWageCase{"only_paid_leave", s_full, true,
                         cols({{"PlatOtp_Suma", 500.0}, {"PlatOtp_DniV", 10}}), 50.0},
        AvgDailyWageCase{"agreed_wage_when_nothing_paid_reduced", s_reduced, true,
                         cols({{"Chasa", 8}, {"Vuznagr", 2300.0}}), 70.0},
        AvgDailyWageCase{"agreed_wage_part_time", s_full, true, cols({{"Chasa", 4}, {"Vuznagr", 2200.0}}), 50.0},
        AvgDailyWageCase{"agreed_wage_not_used_when_paid", s_full, true,
                         cols({{"Chasa", 8}, {"Vuznagr", 22000.0}, {"OsnZap", 100.0}, {"OtrDni", 10}}), 10.0},
        AvgDailyWageCase{"no_month_data_no_agreed_wage", s_full, false, cols({{"Chasa", 8}, {"Vuznagr", 2200.0}}), 0.0},
        AvgDailyWageCase{"nothing_at_all", s_full, true, {}, 0.0},
        AvgDailyWageCase{"rounded_half_up", s_full, true, cols({{"OsnZap", 100.0}, {"OtrDni", 6}}), 16.67},
        AvgDailyWageCase{"rounded_down_in_the_reduced_period", s_reduced, true,
                         cols({{"OsnZap", 100.0}, {"OtrDni", 3}}), 23.33},
        // 50.05 / 2 = 25.025 exactly: the half cent goes up.
        AvgDailyWageCase{"half_cent_rounds_up", s_full, true, cols({{"OsnZap", 50.05}, {"OtrDni", 2}}), 25.03},
        // 100.0199 / 4 = 25.004975: one rounding gives 25.00 (four decimals first, 25.01).
        AvgDailyWageCase{"just_below_half_cent_rounds_once", s_full, true,
                         cols({{"OsnZap", 100.0199}, {"OtrDni", 4}}), 25.0},
        // 10.15 x 0.7 = 7.105, held just off the half in binary: still up.
        AvgDailyWageCase{"half_cent_in_the_reduced_period", s_reduced, true,
                         cols({{"OsnZap", 10.15}, {"OtrDni", 1}}), 7.11},
        AvgDailyWageCase{"reduced_from_july_2010", QDate(2010, 7, 1), true,
                         cols({{"OsnZap", 1000.0}, {"OtrDni", 20}}), 35.0},
        AvgDailyWageCase{"full_in_june_2010", QDate(2010, 6, 1), true,
                         cols({{"OsnZap", 1000.0}, {"OtrDni", 20}}), 50.0},
        AvgDailyWageCase{"reduced_up_to_december_2011", QDate(2011, 12, 1), true,
                         cols({{"OsnZap", 1000.0}, {"OtrDni", 20}}), 35.0}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Net for payment and the base of a row ----

struct RowAmountsCase {
    // The same limits hold as for the names of the daily amount cases, since this one names its
    // test too.
    const char *name;
    QVariantMap columns;
    double net;
    double base;
};

void PrintTo(const RowAmountsCase &c, std::ostream *os)
{
    *os << c.name;
}

class RowAmountsTable : public PayrollRowFixture, public testing::WithParamInterface<RowAmountsCase>
{
};

// Both amounts come from the same row, so a case also shows that they are formed from different
// columns.
TEST_P(RowAmountsTable, NetAndBase)
{
    const RowAmountsCase &c = GetParam();
    const auto row = makeRow(QDate(2011, 6, 1), c.columns);
    EXPECT_EQ(op().NetForPayment(*row).toStorage(), c.net);
    EXPECT_EQ(op().ObezBaseOfRow(*row).toStorage(), c.base);
}

// A row with its amount columns filled with mostly different figures, so that a column added,
// dropped or given the wrong sign changes the result. Vid selects the kind of row, and ChistaSuma
// can be varied to test the rounding.
QVariantMap amounts(int vid, double chistaSuma = 1000.0)
{
    return cols({{"Vid", vid},          {"ChistaSuma", chistaSuma}, {"BolnRL", 10.0},    {"Boln", 20.0},
                 {"Mai4_Boln", 30.0},   {"Mai4_BolnRL", 40.0},      {"Obezs", 50.0},     {"ObezsRL", 60.0},
                 {"Obez_ch54", 70.0},   {"Obez_ch222", 80.0},       {"SocRazhodi", 5.0}, {"Udr_S_DOD", 7.0},
                 {"Avans", 100.0},      {"OblDohod", 900.0},        {"OsnZap", 850.0}});
}

// The deductions come to 365 and the additions to 107, so 1000 - 365 + 107 = 742. Kind 2 gets the
// employee's figures; kind 1 alone is treated as an owner. In at_four_decimals 742.00006 is held
// as 742.0001.
INSTANTIATE_TEST_SUITE_P(
    Table, RowAmountsTable,
    testing::Values(
        // 1000 - (10 + 20 + 30 + 40 + 50 + 60 + 70 + 80 + 5) + 7 + 100; 900 + 100.
        RowAmountsCase{"employee_row", amounts(0), 742.0, 1000.0},
        RowAmountsCase{"owner_row", amounts(1), 850.0, 950.0},
        RowAmountsCase{"other_kind_of_row_as_an_employee", amounts(2), 742.0, 1000.0},
        RowAmountsCase{"at_four_decimals", amounts(0, 1000.00006), 742.0001, 1000.0},
        RowAmountsCase{"empty_row", {}, 0.0, 0.0}),
    [](const auto &info) { return std::string(info.param.name); });

// The records pile up through the test, so each expected base builds on the rows inserted before
// it. The employee's base starts from 1000, the figure of the table above.
TEST_F(PayrollRowFixture, ObezBaseOfRowAddsTheRecordsOfTheSickLeaveGroup)
{
    const QString egn = QString::fromLatin1(s_egn);
    const auto employee = makeRow(QDate(2011, 6, 1), amounts(0));
    const auto owner = makeRow(QDate(2011, 6, 1), amounts(1));
    // Leaves VedomID unset, so the record is bound to no payroll row. If it counts, it adds 12 + 3
    // = 15.
    const auto addRecord = [&](const char *month, int vid) {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, Suma, SumaRL) values (?, ?, ?, 12, 3)"),
                  {QString::fromLatin1(month), egn, vid});
    };
    // Kinds outside the group (sick leave, art. 220) and another month do not count.
    addRecord("2011-06-01", 1);
    addRecord("2011-06-01", 3);
    // Kind 6 does belong to the group, so it is the month alone that keeps this record out.
    addRecord("2011-05-01", 6);
    EXPECT_EQ(op().ObezBaseOfRow(*employee).toStorage(), 1000.0);

    // A record of the group bound to another payroll row of the person does not count.
    db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, Suma, VedomID) values ('2011-06-01', ?, 7, 5, ?)"),
              {egn, owner->fieldByName(QStringLiteral("ID")).asInteger()});
    EXPECT_EQ(op().ObezBaseOfRow(*employee).toStorage(), 1000.0);

    addRecord("2011-06-01", 6); // labour accident, bound to no row: 12 + 3
    EXPECT_EQ(op().ObezBaseOfRow(*employee).toStorage(), 1015.0);
    db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, Suma, SumaRL, VedomID) "
                             "values ('2011-06-01', ?, 7, 5.25, 0.5, ?)"),
              {egn, employee->fieldByName(QStringLiteral("ID")).asInteger()});
    // The bound record adds 5.25 + 0.5 = 5.75 to the 1015 reached before.
    EXPECT_EQ(op().ObezBaseOfRow(*employee).toStorage(), 1020.75) << "a record of the group bound to the row";
    // Holds although a record of kind 7 is bound to this very row.
    EXPECT_EQ(op().ObezBaseOfRow(*owner).toStorage(), 950.0) << "an owner's base reads no records";
}

// ---- The health contribution of unpaid leave ----

struct ZovNeplCase {
    const char *name;
    int year;
    int month;
    int workingDays;
    bool koop;
    double base;
    double contribution;
};

void PrintTo(const ZovNeplCase &c, std::ostream *os)
{
    *os << c.name;
}

class ZovNeplTable : public PayrollRowFixture, public testing::WithParamInterface<ZovNeplCase>
{
protected:
    // The mode is set through a free function and outlives the fixture object. Without this reset
    // a cooperative case would change the figures of the tests that run after it.
    void TearDown() override
    {
        SetKoopMode(false);
        PayrollRowFixture::TearDown();
    }
};

TEST_P(ZovNeplTable, BaseAndEmployersContribution)
{
    const ZovNeplCase &c = GetParam();
    SetKoopMode(c.koop);
    // Filled by hand, with no month stored: the two methods get their month data from the
    // argument.
    TMesecInfo info;
    info.BrDni = c.workingDays;
    info.MRZ = Currency::fromInt(999); // the month's minimum wage plays no part
    EXPECT_EQ(op().ZovNeplBase(c.year, info), c.base);
    EXPECT_EQ(op().ZovNeplSluz(c.year, c.month, info), c.contribution);
}

// The contribution is the base times the rate: 210 x 8 % = 16.80, and 110 x 6 % = 6.60 for 2005.
// The year 2004 still takes its minimum whole, 200 x 6 % = 12.00. The base stands on its own: it
// remains 210 without working days and also in 2012, where the contribution is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ZovNeplTable,
    testing::Values(
        // The self-insured minimum, halved after 2004; the employer's 8 % or 6 %.
        ZovNeplCase{"year_2011", 2011, 5, 21, false, 210.0, 16.8},
        ZovNeplCase{"no_working_days", 2011, 5, 0, false, 210.0, 0.0},
        ZovNeplCase{"year_2009", 2009, 3, 22, false, 130.0, 10.4},
        ZovNeplCase{"year_2005_halved", 2005, 3, 22, false, 110.0, 6.6},
        ZovNeplCase{"year_2004_whole", 2004, 3, 22, false, 200.0, 12.0},
        ZovNeplCase{"cooperative_figures", 2011, 5, 21, true, 168.0, 13.44},
        ZovNeplCase{"no_rate_after_2011", 2012, 5, 21, false, 210.0, 0.0}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

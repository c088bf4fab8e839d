#include <string>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "MessageSink.h"
#include "PastEvaluatorFixture.h"
#include "SobstBoln.h"

namespace {

// An owner's sick and maternity pay on a fresh firm folder with the real engine. The
// six months before the benefit month have 20 working days each and a payroll row of
// the person with a base for benefits of 600 (an average gross of 30 a day) and the
// net the test gives (net / 20 a day).
class OwnersSickPay : public PastEvaluatorFixture
{
protected:
    void givePastMonths(const QDate &month, double net, double base = 600, const RowColumns &more = {})
    {
        addMonthData(month.addMonths(-6), month.addMonths(-1));
        for (QDate m = month.addMonths(-6); m < month; m = m.addMonths(1))
            addEmployeeMonth(m, base, net, 20, more);
    }

    // Month data of the benefit month with the given working days (the first days of
    // the month) and minimum wage.
    void giveMonth(const QDate &month, int workDays, double mrz)
    {
        addMonth(month.year(), month.month(), (1u << workDays) - 1, mrz);
    }

    // An owner row of the person in the month with the columns.
    void addOwnerRow(const QDate &month, const RowColumns &columns) { addRow(month, columns, OwnerVid); }

    TSobstBolnSums calc(const QDate &month, TSobstBolnKind kind, int days, bool fromLastMonth = false)
    {
        return CalcSobstBoln(db(), op(), month.year(), month.month(), egn, kind, days, fromLastMonth);
    }
};

void expectSums(const TSobstBolnSums &sums, double fund, double ownCost, int ownCostDays)
{
    EXPECT_DOUBLE_EQ(sums.Fund, fund);
    EXPECT_DOUBLE_EQ(sums.OwnCost, ownCost);
    EXPECT_EQ(sums.OwnCostDays, ownCostDays);
}

// ---------------------------------------------------------------------------
// A new evaluation over the past months.

struct EvaluatedCase
{
    const char *name;
    QDate month;
    TSobstBolnKind kind;
    int days;
    double net;      // of each past month
    double base;     // for benefits, of each past month
    double ownDays;  // Dni_BolnRL of last month's row
    int workDays;    // of the benefit month (0: no month data)
    double fund;
    double ownCost;
    int ownCostDays;
};

void PrintTo(const EvaluatedCase &c, std::ostream *os)
{
    *os << c.name;
}

class OwnersSickPayEvaluated : public OwnersSickPay, public testing::WithParamInterface<EvaluatedCase>
{
};

TEST_P(OwnersSickPayEvaluated, SplitsTheDaysBetweenTheFundAndTheOwner)
{
    const EvaluatedCase &c = GetParam();
    givePastMonths(c.month, c.net, c.base);
    db().exec(QStringLiteral("update dolmVedom set Dni_BolnRL=? where Godina_mesec=?"),
              {c.ownDays, MonthKey(c.month.addMonths(-1))});
    if (c.workDays)
        giveMonth(c.month, c.workDays, 240);

    expectSums(calc(c.month, c.kind, c.days), c.fund, c.ownCost, c.ownCostDays);
    EXPECT_TRUE(sink.messages().empty());
}

constexpr auto Sick = TSobstBolnKind::Sick;
constexpr auto Maternity = TSobstBolnKind::Maternity;

INSTANTIATE_TEST_SUITE_P(
    Table, OwnersSickPayEvaluated,
    testing::Values(
        // A base of 20.00 (the net is the smaller side).
        EvaluatedCase{"one_own_cost_day", QDate(2005, 8, 1), Sick, 5, 400, 600, 0, 21, 80, 20, 1},
        EvaluatedCase{"three_own_cost_days_in_the_reduced_period", QDate(2010, 8, 1), Sick, 5, 400, 600, 0, 22,
                      40, 60, 3},
        EvaluatedCase{"reduced_period_shorter_leave_all_own_cost", QDate(2010, 8, 1), Sick, 2, 400, 600, 0, 22, 0,
                      40, 2},
        EvaluatedCase{"reduced_period_ends_with_2011", QDate(2012, 1, 1), Sick, 5, 400, 600, 0, 22, 80, 20, 1},
        EvaluatedCase{"fourteen_own_cost_days_this_year", QDate(2005, 8, 1), Sick, 5, 400, 600, 14, 21, 80,
                      20, 1},
        EvaluatedCase{"fifteen_own_cost_days_this_year", QDate(2005, 8, 1), Sick, 5, 400, 600, 15, 21, 100, 0, 0},
        // 80 % of the average gross of 30 against 90 %, without a smaller net.
        EvaluatedCase{"sick_leave_takes_eighty_percent", QDate(2005, 8, 1), Sick, 5, 1000, 600, 0, 21, 96, 24, 1},
        EvaluatedCase{"maternity_takes_ninety_percent_and_no_own_cost", QDate(2010, 8, 1), Maternity, 5, 1000,
                      600, 0, 22, 135, 0, 0},
        // 8.00 a day below the minimum wage per working day (240 / 22).
        EvaluatedCase{"maternity_raised_to_the_minimum_per_working_day", QDate(2008, 7, 1), Maternity, 10, 160,
                      600, 0, 22, 109.10, 0, 0},
        EvaluatedCase{"sick_leave_not_raised_to_the_minimum", QDate(2008, 7, 1), Sick, 10, 160, 600, 0, 22, 72, 8,
                      1},
        EvaluatedCase{"no_working_days_no_raise", QDate(2008, 7, 1), Maternity, 10, 160, 600, 0, 0, 80, 0, 0},
        // A base of 100.00 over the year's maximum insurable income (1300 in 2005,
        // 2000 in 2010) for the days: the maximum per day.
        EvaluatedCase{"sick_leave_capped", QDate(2005, 8, 1), Sick, 14, 2000, 3000, 0, 21, 1207.18, 92.86, 1},
        EvaluatedCase{"maternity_capped", QDate(2010, 8, 1), Maternity, 21, 2000, 3000, 0, 22, 2000.04, 0, 0},
        EvaluatedCase{"at_the_maximum_not_capped", QDate(2010, 8, 1), Maternity, 20, 2000, 3000, 0, 22, 2000, 0,
                      0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OwnersSickPay, OnlyTheSixMonthsBeforeCount)
{
    const QDate month(2005, 8, 1);
    givePastMonths(month, 1000);
    // A seventh month back with a much larger gross.
    addMonthData(month.addMonths(-7), month.addMonths(-7));
    addEmployeeMonth(month.addMonths(-7), 60000, 60000, 20);

    expectSums(calc(month, Sick, 5), 96, 24, 1);
}

TEST_F(OwnersSickPay, NoDaysGiveNothingAndEvaluateNothing)
{
    const QDate month(2005, 8, 1);
    givePastMonths(month, 400);

    expectSums(calc(month, Sick, 0), 0, 0, 0);
    expectSums(calc(month, Maternity, 0, true), 0, 0, 0);
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(OwnersSickPay, NoPastMonthsGiveNothing)
{
    const QDate month(2005, 8, 1);
    sink.answer(mrNo);

    // The own-cost day is counted though nothing is paid for it.
    expectSums(calc(month, Sick, 5), 0, 0, 1);
    EXPECT_TRUE(QFile::exists(logPath())) << "the evaluation ran";
    EXPECT_EQ(sink.unansweredQuestions(), 0);
}

// ---------------------------------------------------------------------------
// Last month's daily amount carried on.

TEST_F(OwnersSickPay, SickLeaveCarriesLastMonthsDailyAmountForTheFund)
{
    const QDate month(2010, 8, 1);
    addOwnerRow(month.addMonths(-1), {{QStringLiteral("BolnDni"), 6}, {QStringLiteral("Boln"), 100},
                                      {QStringLiteral("BolnRL"), 20}});

    // In the reduced period too: carried-on days are never at the owner's cost.
    expectSums(calc(month, Sick, 10, true), 200, 0, 0);
    expectSums(CalcSobstBolnFromLastMonth(db(), op(), 2010, 8, egn, 10, Sick), 200, 0, 0);
    EXPECT_FALSE(QFile::exists(logPath())) << "nothing is evaluated";
}

struct LastMonthCase
{
    const char *name;
    TSobstBolnKind kind;
    RowColumns ownerRow; // last month's owner row; empty: none
    RowColumns otherRow; // last month's employee row of the person; empty: none
    int workDays;        // of the month (0: no month data)
    int days;
    double fund;
};

void PrintTo(const LastMonthCase &c, std::ostream *os)
{
    *os << c.name;
}

class OwnersSickPayLastMonth : public OwnersSickPay, public testing::WithParamInterface<LastMonthCase>
{
};

TEST_P(OwnersSickPayLastMonth, CarriesTheDailyAmountOn)
{
    const LastMonthCase &c = GetParam();
    const QDate month(2008, 7, 1);
    if (!c.ownerRow.empty())
        addOwnerRow(month.addMonths(-1), c.ownerRow);
    if (!c.otherRow.empty())
        addRow(month.addMonths(-1), c.otherRow, EmployeeVid, 2);
    if (c.workDays)
        giveMonth(month, c.workDays, 240);

    expectSums(CalcSobstBolnFromLastMonth(db(), op(), 2008, 7, egn, c.days, c.kind), c.fund, 0, 0);
}

const QString BolnDni = QStringLiteral("BolnDni");
const QString Boln = QStringLiteral("Boln");
const QString BolnRL = QStringLiteral("BolnRL");
const QString Mai4DniV = QStringLiteral("Mai4_DniV");
const QString Mai4Boln = QStringLiteral("Mai4_Boln");
const QString Mai4BolnRL = QStringLiteral("Mai4_BolnRL");

INSTANTIATE_TEST_SUITE_P(
    Table, OwnersSickPayLastMonth,
    testing::Values(
        LastMonthCase{"sick_daily_amount_to_cents", Sick, {{BolnDni, 3}, {Boln, 50}, {BolnRL, 0}}, {}, 22, 4, 66.68},
        LastMonthCase{"sick_not_raised_to_the_minimum", Sick, {{BolnDni, 10}, {Boln, 80}}, {}, 22, 10, 80},
        LastMonthCase{"maternity_both_amounts", Maternity, {{Mai4DniV, 10}, {Mai4Boln, 100}, {Mai4BolnRL, 20}}, {},
                      22, 5, 60},
        LastMonthCase{"maternity_raised_to_the_minimum", Maternity, {{Mai4DniV, 10}, {Mai4Boln, 80}}, {}, 22, 10,
                      109.10},
        LastMonthCase{"maternity_no_working_days_no_raise", Maternity, {{Mai4DniV, 10}, {Mai4Boln, 80}}, {}, 0, 10,
                      80},
        LastMonthCase{"no_days_last_month", Sick, {{BolnDni, 0}, {Boln, 80}}, {}, 22, 10, 0},
        LastMonthCase{"no_owner_row_last_month", Sick, {}, {}, 22, 10, 0},
        LastMonthCase{"an_employee_row_does_not_count", Sick, {}, {{BolnDni, 6}, {Boln, 120}}, 22, 10, 0},
        LastMonthCase{"the_other_kind_s_columns_do_not_count", Maternity, {{BolnDni, 6}, {Boln, 120}}, {}, 22, 10,
                      0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OwnersSickPay, UnsupportedKindIsAnError)
{
    const auto kind = static_cast<TSobstBolnKind>(2);
    try {
        CalcSobstBolnFromLastMonth(db(), op(), 2008, 7, egn, 10, kind);
        FAIL() << "no exception";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("CalcSobstBolnFromLastMonth: Неподдържан тип болнични"));
    }
    EXPECT_THROW(calc(QDate(2008, 7, 1), kind, 10, true), EQdException);
}

// ---------------------------------------------------------------------------
// The own-cost days of the year.

TEST_F(OwnersSickPay, OwnCostDaysOfTheYearBeforeTheMonth)
{
    const QString other = QStringLiteral("7501010021");
    const QString days = QStringLiteral("Dni_BolnRL");
    addRow(QDate(2004, 12, 1), {{days, 10}});
    addRow(QDate(2005, 1, 1), {{days, 2}}, OwnerVid);
    addRow(QDate(2005, 3, 1), {{days, 3}});
    addRow(QDate(2005, 3, 1), {{days, 9}}, EmployeeVid, 2, other);
    addRow(QDate(2005, 4, 1), {});
    addRow(QDate(2005, 7, 1), {{days, 4}}, OwnerVid);
    addRow(QDate(2005, 8, 1), {{days, 7}}, OwnerVid);
    addRow(QDate(2006, 1, 1), {{days, 5}});

    EXPECT_EQ(SumBolnRLDaysOfYear(db(), 2005, 1, egn), 0);
    EXPECT_EQ(SumBolnRLDaysOfYear(db(), 2005, 4, egn), 5);
    EXPECT_EQ(SumBolnRLDaysOfYear(db(), 2005, 8, egn), 9);
    EXPECT_EQ(SumBolnRLDaysOfYear(db(), 2005, 12, egn), 16);
    EXPECT_EQ(SumBolnRLDaysOfYear(db(), 2005, 12, other), 9);
    EXPECT_EQ(SumBolnRLDaysOfYear(db(), 2007, 6, egn), 0);
}

} // namespace

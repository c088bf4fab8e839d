/*
 * Checks the calculation steps behind the benefit kinds one at a time, without a benefit record
 * object. Splitting the days and capping the base are plain calculations, so tables of named cases
 * drive them. Counting the employer's days of the year and pricing an employer's day read the
 * database, so those tests build records and payroll rows first. The steps feed one another: the
 * yearly count is the figure the split takes to see how many employer days are left.
 */
#include <gtest/gtest.h>

#include "KindsFixture.h"
#include "ObezKindSteps.h"

namespace {

// The employer takes the smallest of brDni, c and d - U, but not less than 0; the fund takes the
// rest. Employer and fund therefore add up to brDni in each case.
struct SplitCase
{
    const char *name;
    int brDni;
    int perCase;   // c
    int perYear;   // d
    int counted;   // U
    int employer;  // f
    int fund;      // e
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// messages instead of the raw bytes of the struct.
void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.name;
}

class EmployerDaysSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(EmployerDaysSplit, PassesTheDaysAboveTheLimitsToTheFund)
{
    const SplitCase &c = GetParam();
    const TEmployerDaysSplit split = SplitEmployerDays(c.brDni, c.perCase, c.perYear, c.counted);
    EXPECT_EQ(split.Employer, c.employer);
    EXPECT_EQ(split.Fund, c.fund);
}

// With U = 14 only 15 - 14 = 1 day is left, although c allows 3. With U = 16 the difference is -1
// and must count as 0, or the fund would get 6 of 5 days. GoogleTest builds test names from the
// case names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, EmployerDaysSplit,
    testing::Values(SplitCase{"one_day_left_this_year", 5, 3, 15, 14, 1, 4},
                    SplitCase{"over_the_yearly_limit", 5, 3, 15, 16, 0, 5},
                    SplitCase{"at_the_yearly_limit", 5, 3, 15, 15, 0, 5},
                    SplitCase{"fewer_days_than_the_employer_pays", 2, 3, 15, 0, 2, 0},
                    SplitCase{"within_the_limits", 10, 3, 15, 6, 3, 7},
                    SplitCase{"no_employer_days", 5, 0, 15, 0, 0, 5},
                    SplitCase{"no_days", 0, 3, 15, 0, 0, 0},
                    SplitCase{"from_2007_no_yearly_limit", 5, 1, 10000, 40, 1, 4}),
    [](const auto &info) { return std::string(info.param.name); });

// The base is an amount per day. When base x brDni exceeds the maximum, the result is maximum /
// brDni rounded to cents; otherwise the base comes back unchanged.
struct CapCase
{
    const char *name;
    double base;
    int brDni;
    int maximum;
    bool zeroWithoutDays;
    double capped;
};

void PrintTo(const CapCase &c, std::ostream *os)
{
    *os << c.name;
}

class ObezBaseCap : public testing::TestWithParam<CapCase> {};

TEST_P(ObezBaseCap, LimitsTheMonthToTheMaximumInsurableIncome)
{
    const CapCase &c = GetParam();
    // The maximum comes from the engine, so each case sets its own figure and the year passed
    // below can stay the same.
    FiguresEngine engine;
    engine.maxInsurableIncome = Currency::fromInt(c.maximum);
    EXPECT_DOUBLE_EQ(double(CapObezBase(c.base, c.brDni, 2011, engine, c.zeroWithoutDays)), c.capped);
}

// 150 x 20 = 3000 is over 2000, which gives 2000 / 20 = 100, and 400 / 3 gives 133.33. Exactly 100
// x 20 = 2000 is not over the limit. With 0 days there is nothing to divide by, and the base of
// 150 stays even under a maximum of 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ObezBaseCap,
    testing::Values(CapCase{"over_the_maximum", 150, 20, 2000, true, 100},
                    CapCase{"rounded_to_cents", 150, 3, 400, false, 133.33},
                    CapCase{"a_whole_amount", 150, 8, 1000, false, 125},
                    CapCase{"at_the_maximum", 100, 20, 2000, true, 100},
                    CapCase{"below_the_maximum", 50.5, 20, 2000, true, 50.5},
                    CapCase{"no_base", 0, 20, 0, true, 0},
                    CapCase{"no_days", 150, 0, 2000, true, 150},
                    CapCase{"no_days_over_a_maximum_of_0", 150, 0, 0, false, 150}),
    [](const auto &info) { return std::string(info.param.name); });

class EmployerDaysOfTheYear : public KindsFixture {};

TEST_F(EmployerDaysOfTheYear, CountTheRecordsOfTheKindBeforeTheMonthWithAnArg3)
{
    const QStringList withBase{QStringLiteral("10"), QStringLiteral("80"), QStringLiteral("12")};
    addRecord(month(2006, 1), bolnLike, 5, 0, withBase);                         // c = 3
    addRecord(month(2006, 2), bolnLike, 2, 0, withBase);                         // 2
    addRecord(month(2006, 2), bolnLike, 0, 0, withBase);                         // none
    addRecord(month(2006, 2), bolnLike, 9, 0, {QStringLiteral("10"), QStringLiteral("80")}); // empty arg3
    addRecord(month(2006, 2), bolnLike, 9, 0, withBase, false, 0, otherPerson);  // another person
    addRecord(month(2006, 2), Boln, 9, 0, withBase);                             // another kind
    addRecord(month(2005, 12), bolnLike, 9, 0, withBase);                        // last year
    addRecord(month(2006, 3), bolnLike, 9, 0, withBase);                         // the month itself
    // Each record adds its days up to the limit per case: min(5, 3) + min(2, 3) + 0 = 5. The
    // remaining records each miss one condition.
    EXPECT_EQ(EmployerDaysThisYear(db(), person, bolnLike, month(2006, 3), 3), 5);
    EXPECT_EQ(EmployerDaysThisYear(db(), person, bolnLike, month(2006, 1), 3), 0) << "January";
    // With a limit of 1 the records of January, February and March with days add 1 each; the one
    // with 0 days still adds nothing.
    EXPECT_EQ(EmployerDaysThisYear(db(), person, bolnLike, month(2006, 4), 1), 3)
        << "one day per record with days, the month of March included";
}

TEST_F(EmployerDaysOfTheYear, EmployerDailyAmountComesFromThePersonsRowOfTheMonth)
{
    addPayroll(month(2011, 3), otherPerson, {{QStringLiteral("OsnZap"), 900.0}, {QStringLiteral("OtrDni"), 20}});
    addPayroll(month(2011, 2), person, {{QStringLiteral("OsnZap"), 700.0}, {QStringLiteral("OtrDni"), 20}});
    // This check has to come before the person's own March row is added. Neither another person's
    // row nor the person's February row may stand in for it.
    EXPECT_EQ(double(EmployerDailyOfMonth(db(), figures, person, month(2011, 3))), 0.0) << "no row: 0";
    EXPECT_EQ(figures.pricedRows, 0);
    addPayroll(month(2011, 3), person, {{QStringLiteral("OsnZap"), 500.0}, {QStringLiteral("OtrDni"), 20}});
    // 500 / 20 = 25, and pricedEgn shows that the row priced was the person's and not the one with
    // 900.
    EXPECT_EQ(double(EmployerDailyOfMonth(db(), figures, person, month(2011, 3))), 25.0);
    EXPECT_EQ(figures.pricedEgn, person);
}

} // namespace

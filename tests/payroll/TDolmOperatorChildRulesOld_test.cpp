// The child rules of a payroll row before 2008: small-child leave days and benefit,
// child allowances around April 2002, and the maternity benefit records.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "DataSet.h"
#include "EQdException.h"
#include "PayrollRowFixture.h"
#include "QdDates.h"
#include "TDecaInfoColl.h"

namespace {

// The default lets a case name just the birth date when the child has small-child leave; a second
// value of false turns the leave off.
struct Kid {
    QDate birth;
    bool malkoDete = true;
};

// Keeps the order of the given children and numbers them from 1. The order matters, because the
// first child that qualifies decides the days. The other dates are set to the empty date, so the
// birth date is the one date that a case varies.
TDecaInfoColl kidsOf(const std::vector<Kid> &kids)
{
    TDecaInfoColl list;
    int id = 0;
    for (const Kid &k : kids) {
        TDecaInfoCollItem &item = list.Add();
        item.ID = ++id;
        item.BirthDate = k.birth;
        item.Malko_Dete = k.malkoDete;
        item.V_Otpuska_Ot = EmptyDate();
        item.V_Otpuska_Do = EmptyDate();
        item.NeplOtData = EmptyDate();
        item.NeplDoData = EmptyDate();
        item.Mai4_End = EmptyDate();
    }
    return list;
}

const QDate s_april2007(2007, 4, 1); // 21 working days Monday to Friday

// ---- Small-child leave ----

struct MalkoCase {
    const char *name;
    QDate month;
    std::vector<Kid> kids;
    QVariantMap columns;
    int expectedDays;
    int monthDays; // the month's working days, the divisor of the benefit
};

std::ostream &operator<<(std::ostream &os, const MalkoCase &c) { return os << c.name; }

class CalcMalkoDeteOldTest : public PayrollRowFixture, public ::testing::WithParamInterface<MalkoCase>
{
};

TEST_P(CalcMalkoDeteOldTest, SetsTheDaysAndTheUnroundedBenefit)
{
    const MalkoCase &c = GetParam();
    addWeekdayMonth(c.month.year(), c.month.month());
    // The 9 and 99.0 are stale values: a case that expects 0 passes only if the method overwrites
    // them. The columns of the case are inserted afterwards and win where the names are equal.
    QVariantMap columns = cols({{"BrDniDete", 9}, {"MalkoDete", 99.0}});
    for (auto it = c.columns.begin(); it != c.columns.end(); ++it)
        columns.insert(it.key(), it.value());
    auto row = makeRow(c.month, columns);

    op().CalcMalkoDeteOld(*row, c.month.year(), c.month.month(), kidsOf(c.kids), false);

    EXPECT_EQ(row->state(), TDataSetState::Edit);
    EXPECT_EQ(row->fieldByName(QStringLiteral("BrDniDete")).asInteger(), c.expectedDays);
    // The yearly amount is asked of the operator, so these cases check the share of days and not
    // the amount. The multiplication comes before the division, in long double, and nothing is
    // rounded.
    const long double benefit = op().SmallChildBenefit(c.month.year()).toReal() * c.expectedDays / c.monthDays;
    EXPECT_DOUBLE_EQ(row->fieldByName(QStringLiteral("MalkoDete")).asFloat(), static_cast<double>(benefit));
}

// On 1 April 2007 this child has completed one year, and its second birthday is in January 2008,
// so its age allows leave for the whole of April.
const Kid s_baby{QDate(2006, 1, 10)};

// With maternity days the worked days are not taken off: 21 - 5 = 16 despite OtrDni 10, and a
// start on 16 April caps that 16 at 11. The child born on 14 April 2005 is still one year old on
// the first day and gets the 10 weekdays up to the 14th; one born on 31 March 2005 is already two
// and gets none. In the list case the first child has no leave, so the second one's 10 days count
// and not the baby's 21.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcMalkoDeteOldTest,
    ::testing::Values(
        // 21 - 3 - 2 - 1 - 1 - 1.
        MalkoCase{"RestOfTheMonthAfterOtherAbsences", s_april2007, {s_baby},
                  cols({{"OtrDni", 3}, {"PlatOtp_DniV", 2}, {"BrDniNeplSluz", 1}, {"BrDniNeplBezStaj", 1},
                        {"Nepl_Ch167a", 1}}),
                  13, 21},
        // Working days from 16 April: 11.
        MalkoCase{"CappedByTheRowsWorkingDays", s_april2007, {s_baby}, cols({{"BegDate", "2007-04-16"}}), 11, 21},
        MalkoCase{"MonthLessMaternityDays", s_april2007, {s_baby}, cols({{"Mai4_DniV", 5}, {"OtrDni", 10}}), 16,
                  21},
        MalkoCase{"MaternityDaysCappedByWorkingDays", s_april2007, {s_baby},
                  cols({{"Mai4_DniV", 5}, {"BegDate", "2007-04-16"}}), 11, 21},
        // Second birthday 14 April 2007: working days 1 to 14 April.
        MalkoCase{"SecondBirthdayInsideTheMonth", s_april2007, {{QDate(2005, 4, 14)}}, {}, 10, 21},
        MalkoCase{"FirstMatchingChildInListOrder", s_april2007,
                  {{QDate(2006, 5, 1), false}, {QDate(2005, 4, 14)}, {s_baby}}, {}, 10, 21},
        MalkoCase{"ChildAboveTheAgeLimit", s_april2007, {{QDate(2005, 3, 31)}}, {}, 0, 21},
        MalkoCase{"ChildWithoutSmallChildLeave", s_april2007, {{QDate(2006, 1, 10), false}}, {}, 0, 21},
        MalkoCase{"ChildBornAfterTheFirstDay", s_april2007, {{QDate(2007, 4, 2)}}, {}, 0, 21},
        MalkoCase{"RemainingMaternityDays", s_april2007, {s_baby}, cols({{"Mai4_OstDni", 10}}), 0, 21},
        MalkoCase{"BenefitUnderArt222", s_april2007, {s_baby}, cols({{"Obez_ch222", 50.0}}), 0, 21},
        // Up to 2001 the limit is two years: 1 March 2001 - 10 February 1999 is 2 years.
        MalkoCase{"TwoYearLimitUpTo2001", QDate(2001, 3, 1), {{QDate(1999, 2, 10)}}, {}, 22, 22},
        MalkoCase{"OneYearLimitFrom2002", QDate(2002, 3, 1), {{QDate(2000, 2, 10)}}, {}, 0, 21}),
    [](const ::testing::TestParamInfo<MalkoCase> &info) { return std::string(info.param.name); });

TEST_F(PayrollRowFixture, CalcMalkoDeteOldInAMonthWithoutWorkingDaysGivesNoBenefit)
{
    // Zero working days would make the divisor of the benefit zero. The method has to store 0 in
    // both columns instead of an infinite or undefined number.
    addMonth(2007, 4, 0, 240.0);
    auto row = makeRow(s_april2007);
    op().CalcMalkoDeteOld(*row, 2007, 4, kidsOf({s_baby}), false);
    EXPECT_EQ(row->fieldByName(QStringLiteral("BrDniDete")).asInteger(), 0);
    EXPECT_EQ(row->fieldByName(QStringLiteral("MalkoDete")).asFloat(), 0.0);
}

TEST_F(PayrollRowFixture, CalcMalkoDeteOldKeepsTheBenefitUnrounded)
{
    addWeekdayMonth(2007, 4);
    auto row = makeRow(s_april2007, cols({{"OtrDni", 8}}));
    op().CalcMalkoDeteOld(*row, 2007, 4, kidsOf({s_baby}), false);
    const double stored = row->fieldByName(QStringLiteral("MalkoDete")).asFloat();
    // Stops the test unless the days are 21 - 8 = 13. With 0 days the benefit would be a round 0
    // and the next check would fail for a misleading reason.
    ASSERT_EQ(row->fieldByName(QStringLiteral("BrDniDete")).asInteger(), 13);
    EXPECT_NE(stored, std::round(stored * 100) / 100) << "a benefit x 13 / 21 has more than two decimals";
}

// ---- Child allowances ----

struct DetskiCase {
    const char *name;
    QDate month;
    QVariantMap columns;
    double expected;
};

std::ostream &operator<<(std::ostream &os, const DetskiCase &c) { return os << c.name; }

class CalcDetskiOldTest : public PayrollRowFixture, public ::testing::WithParamInterface<DetskiCase>
{
};

// Three children: aged 3, 17 (the 18th birthday falls on the first day: the year is
// not completed yet) and 18 at the month's first day.
TEST_P(CalcDetskiOldTest, AddsTheAllowanceOfEveryChildUnder18)
{
    const DetskiCase &c = GetParam();
    auto row = makeRow(c.month, c.columns);
    // The birth dates are counted back from the month of the case, so the three ages are the same
    // in every case.
    const QDate first = c.month;
    op().CalcDetskiOld(*row, first.year(), first.month(),
                       kidsOf({{AddYears(first, -3)}, {AddYears(first, -18)}, {AddYears(first, -18).addDays(-1)}}),
                       false);
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    EXPECT_DOUBLE_EQ(row->fieldByName(QStringLiteral("Detski")).asFloat(), c.expected);
}

// Two of the three children count: 2 x 8.58 = 17.16 in March 2002 and 2 x 15 = 30 from April. The
// 5.0 already in Detski is replaced, not added to, and it becomes 0 when ImaDetski is 0 or null or
// when there is a benefit in Obez_ch222.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcDetskiOldTest,
    ::testing::Values(DetskiCase{"March2002", QDate(2002, 3, 1), cols({{"ImaDetski", 1}, {"Detski", 5.0}}), 17.16},
                      DetskiCase{"April2002", QDate(2002, 4, 1), cols({{"ImaDetski", 1}}), 30.0},
                      DetskiCase{"Year2007", QDate(2007, 11, 1), cols({{"ImaDetski", 1}}), 30.0},
                      DetskiCase{"WithoutImaDetski", QDate(2002, 4, 1), cols({{"ImaDetski", 0}, {"Detski", 5.0}}), 0},
                      DetskiCase{"ImaDetskiNull", QDate(2002, 4, 1), cols({{"Detski", 5.0}}), 0},
                      DetskiCase{"BenefitUnderArt222", QDate(2002, 4, 1),
                                 cols({{"ImaDetski", 1}, {"Obez_ch222", 10.0}}), 0}),
    [](const ::testing::TestParamInfo<DetskiCase> &info) { return std::string(info.param.name); });

TEST(DetskiAmount, ChangesInApril2002)
{
    // One unit is a ten-thousandth, so 85'800 is 8.58 and 150'000 is 15.
    EXPECT_EQ(TDolmOperator::DetskiAmount(2002, 3), Currency::fromUnits(85'800));
    EXPECT_EQ(TDolmOperator::DetskiAmount(2002, 4), Currency::fromUnits(150'000));
    // December 2001 and January 2007 guard the comparison of year and month together. By the month
    // alone, 12 would count as after April and 1 as before it, and both amounts would be wrong.
    EXPECT_EQ(TDolmOperator::DetskiAmount(2001, 12), Currency::fromUnits(85'800));
    EXPECT_EQ(TDolmOperator::DetskiAmount(2007, 1), Currency::fromUnits(150'000));
}

} // namespace

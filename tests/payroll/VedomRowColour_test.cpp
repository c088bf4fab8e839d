/*
 * Checks which colour a payroll row gets when several states hold at once. Each case passes days,
 * dates and art. 222 days to VedomRowColour, and the order of precedence shows in the cases that
 * set more than one of them.
 */
#include <QDate>

#include <gtest/gtest.h>

#include "QdDates.h"
#include "VedomRowColour.h"

namespace {

struct ColourCase {
    const char *name;
    double otrDni;
    int brDni;
    QDate endDate;
    QDate begDate;
    double dniObezCh222;
    TVedomRowColour colour;
};

class VedomRowColourTable : public testing::TestWithParam<ColourCase>
{
};

TEST_P(VedomRowColourTable, FirstMatchingStateWins)
{
    const ColourCase &c = GetParam();
    EXPECT_EQ(VedomRowColour(c.otrDni, c.brDni, c.endDate, c.begDate, c.dniObezCh222), c.colour);
}

const QDate s_none;
const QDate s_day(2011, 3, 15);

// Red comes before yellow, yellow before green and green before violet: with an end date and 3
// art. 222 days the row is yellow, with a start date and those days green. Red needs strictly more
// days than the working days, fractions included: 21.5 over 21 is red, 21 over 21 is not.
INSTANTIATE_TEST_SUITE_P(
    Table, VedomRowColourTable,
    testing::Values(
        ColourCase{"more_days_than_working_days", 22, 21, s_none, s_none, 0, TVedomRowColour::Red},
        ColourCase{"red_before_every_other_state", 22, 21, s_day, s_day, 3, TVedomRowColour::Red},
        ColourCase{"any_day_worked_without_working_days_set", 1, 0, s_none, s_none, 0, TVedomRowColour::Red},
        ColourCase{"no_day_worked_without_working_days", 0, 0, s_none, s_none, 0, TVedomRowColour::White},
        ColourCase{"days_equal_working_days", 21, 21, s_none, s_none, 0, TVedomRowColour::White},
        ColourCase{"end_date_and_start_date_is_yellow", 10, 21, s_day, s_day, 0, TVedomRowColour::Yellow},
        ColourCase{"end_date", 10, 21, s_day, s_none, 3, TVedomRowColour::Yellow},
        ColourCase{"start_date", 10, 21, s_none, s_day, 3, TVedomRowColour::Green},
        ColourCase{"empty_date_counts_as_none", 10, 21, EmptyDate(), EmptyDate(), 0, TVedomRowColour::White},
        ColourCase{"art222_days", 0, 21, s_none, s_none, 1, TVedomRowColour::Violet},
        ColourCase{"half_day_fraction_over", 21.5, 21, s_none, s_none, 0, TVedomRowColour::Red}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

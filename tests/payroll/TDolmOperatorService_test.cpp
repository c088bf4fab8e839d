// Insured service counted over a person's payroll rows, and the current seniority
// of a row.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "DataSet.h"
#include "PayrollRowFixture.h"
#include "QdDates.h"
#include "TStaz.h"

namespace {

struct StazRow {
    QDate month;
    double days;
    // The person whose service is counted. A row given another number must be skipped by the
    // count.
    const char *egn = "7501011234";
};

struct StazCase {
    const char *name;
    std::vector<StazRow> rows;
    QDate begDate;
    int godini, meseci;
    double dni;
    QDate toDate;
    int expectedGodini, expectedMeseci;
    double expectedDni;
};

// GoogleTest prints a failing case through this operator, so the report shows its name.
std::ostream &operator<<(std::ostream &os, const StazCase &c) { return os << c.name; }

class CalcStazTest : public PayrollRowFixture, public ::testing::WithParamInterface<StazCase>
{
};

// Stores the rows, then counts from the start values up to toDate. The result has to carry the
// start's EGN, and the start date moved to the first of its month.
TEST_P(CalcStazTest, CountsTheStoredRows)
{
    const StazCase &c = GetParam();
    for (const StazRow &r : c.rows)
        addRow(r.month, {{QStringLiteral("BrDniStaz"), r.days}, {QStringLiteral("EGN"), QString::fromLatin1(r.egn)}});
    TStaz start;
    start.BegDate = c.begDate;
    start.Godini = quint16(c.godini);
    start.Meseci = quint16(c.meseci);
    start.Dni = c.dni;
    start.EGN = QString::fromLatin1(s_egn);
    // A fresh object, so the values checked below come from the call and not from an earlier
    // count.
    TStaz result;
    op().CalcStaz(start, result, c.toDate);
    EXPECT_EQ(result.Godini, c.expectedGodini);
    EXPECT_EQ(result.Meseci, c.expectedMeseci);
    EXPECT_DOUBLE_EQ(result.Dni, c.expectedDni);
    EXPECT_EQ(result.BegDate, FirstDayOfMonth(c.begDate));
    EXPECT_EQ(result.EGN, start.EGN);
}

// A month of service is 21 days here. The running totals are 22 = 1 month 1 day, 44 = 2 months 2
// days and 54 = 2 months 12 days.
const std::vector<StazRow> s_threeMonths{
    {QDate(2005, 3, 1), 22}, {QDate(2005, 4, 1), 22}, {QDate(2005, 5, 1), 10}};

// Rows count by whole months: a start on 15 or 31 March takes in the March row, and an end on 15
// April the April one. In StartValuesCarryIntoAYear 20.5 + 1 = 21.5 days make a month and 0.5 day,
// and the twelfth month turns 3 years into 4. The value 10.25 is exact in binary, so 10.3 shows a
// true half going up.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcStazTest,
    ::testing::Values(
        StazCase{"AfterFirstRow", s_threeMonths, QDate(2005, 3, 15), 0, 0, 0, QDate(2005, 3, 31), 0, 1, 1},
        StazCase{"AfterSecondRow", s_threeMonths, QDate(2005, 3, 15), 0, 0, 0, QDate(2005, 4, 15), 0, 2, 2},
        StazCase{"AfterThirdRow", s_threeMonths, QDate(2005, 3, 15), 0, 0, 0, QDate(2005, 5, 1), 0, 2, 12},
        StazCase{"RowsBeforeStartMonthAndOfOthersSkipped",
                 {{QDate(2005, 2, 1), 22}, {QDate(2005, 3, 1), 5}, {QDate(2005, 3, 1), 20, "8001011234"},
                  {QDate(2005, 6, 1), 22}},
                 QDate(2005, 3, 31), 0, 0, 0, QDate(2005, 5, 1), 0, 0, 5},
        StazCase{"FractionsCarry", {{QDate(2005, 3, 1), 10.5}, {QDate(2005, 4, 1), 10.5}}, QDate(2005, 3, 1), 0,
                 0, 0, QDate(2005, 4, 1), 0, 1, 0},
        StazCase{"StartValuesCarryIntoAYear", {{QDate(2005, 3, 1), 1}}, QDate(2005, 3, 1), 3, 11, 20.5,
                 QDate(2005, 3, 1), 4, 0, 0.5},
        StazCase{"DaysRoundedToOneDecimalAwayFromZero", {{QDate(2005, 3, 1), 10.25}}, QDate(2005, 3, 1), 0, 0, 0,
                 QDate(2005, 3, 1), 0, 0, 10.3},
        StazCase{"NoRows", {}, QDate(2005, 3, 1), 2, 5, 3.5, QDate(2006, 3, 1), 2, 5, 3.5}),
    [](const ::testing::TestParamInfo<StazCase> &info) { return std::string(info.param.name); });

// Without a start date there is no month to count from. The start's own 5 years 3 months are
// dropped too, and the stored row is not counted.
TEST_F(PayrollRowFixture, CalcStazWithoutStartDateGivesZeroAndKeepsTheRest)
{
    addRow(QDate(2005, 3, 1), {{QStringLiteral("BrDniStaz"), 22}});
    TStaz start;
    start.Godini = 5;
    start.Meseci = 3;
    start.Dni = 4;
    start.EGN = QString::fromLatin1(s_egn);
    TStaz result;
    // Filled beforehand to show which fields the call writes: the three numbers are zeroed, while
    // the date and the EGN stay as they were.
    result.BegDate = QDate(2001, 1, 1);
    result.Godini = 9;
    result.Meseci = 9;
    result.Dni = 9;
    result.EGN = QStringLiteral("друг");
    op().CalcStaz(start, result, QDate(2005, 3, 1));
    EXPECT_EQ(result.Godini, 0);
    EXPECT_EQ(result.Meseci, 0);
    EXPECT_EQ(result.Dni, 0);
    EXPECT_EQ(result.BegDate, QDate(2001, 1, 1));
    EXPECT_EQ(result.EGN, QStringLiteral("друг"));
}

TEST_F(PayrollRowFixture, UpdateKlasCurrentCountsTheStoredRowsUpToTheRowsMonth)
{
    addRow(QDate(2005, 3, 1), {{QStringLiteral("BrDniStaz"), 22}});
    // Later than the April row under test, so its 22 days must stay out.
    addRow(QDate(2005, 6, 1), {{QStringLiteral("BrDniStaz"), 22}});
    auto row = makeRow(QDate(2005, 4, 1), {{QStringLiteral("BrDniStaz"), 20},
                                          {QStringLiteral("Klas_BegDate"), QStringLiteral("2005-03-20")},
                                          {QStringLiteral("Klas_BegGodini"), 1},
                                          {QStringLiteral("Klas_BegMeseci"), 11},
                                          {QStringLiteral("Klas_BegDni"), 2.5}});
    // The stored value counts, not the one being edited.
    row->edit();
    // Posting replaces the 20 days stored by makeRow with 1. The 50 set afterwards is left
    // unposted, so a count that read the edit buffer would give a larger result.
    row->fieldByName(QStringLiteral("BrDniStaz")).setAsFloat(1);
    row->post();
    row->edit();
    row->fieldByName(QStringLiteral("BrDniStaz")).setAsFloat(50);
    op().UpdateKlasCurrent(*row);
    // 2.5 + 22 = 24.5: 1 month 3.5 days -> 2 years 0 months; + 1 = 4.5 days.
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    // The 1 year 11 months at the start become 2 years with the month carried from the days.
    EXPECT_EQ(row->fieldByName(QStringLiteral("Klas_CurGodini")).asInteger(), 2);
    EXPECT_EQ(row->fieldByName(QStringLiteral("Klas_CurMeseci")).asInteger(), 0);
    EXPECT_DOUBLE_EQ(row->fieldByName(QStringLiteral("Klas_CurDni")).asFloat(), 4.5);
}

TEST_F(PayrollRowFixture, UpdateKlasCurrentWithoutStartDateGivesZero)
{
    // The Klas_Cur fields hold old values that must be cleared, and Klas_BegGodini must not be
    // passed on as the result.
    auto row = makeRow(QDate(2005, 4, 1), {{QStringLiteral("BrDniStaz"), 20},
                                          {QStringLiteral("Klas_BegGodini"), 3},
                                          {QStringLiteral("Klas_CurGodini"), 7},
                                          {QStringLiteral("Klas_CurDni"), 7}});
    op().UpdateKlasCurrent(*row);
    // The call itself puts the row into edit mode and leaves posting to its caller.
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    EXPECT_EQ(row->fieldByName(QStringLiteral("Klas_CurGodini")).asInteger(), 0);
    EXPECT_EQ(row->fieldByName(QStringLiteral("Klas_CurMeseci")).asInteger(), 0);
    EXPECT_EQ(row->fieldByName(QStringLiteral("Klas_CurDni")).asFloat(), 0);
}

} // namespace

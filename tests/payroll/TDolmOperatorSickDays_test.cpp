// The services on sick days and unpaid leave: employer-paid sick days from the
// certificates, working days between two dates, unpaid-leave days of the year.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "EDatabaseError.h"
#include "PayrollRowFixture.h"
#include "QdFiles.h"

namespace {

// A certificate: the stored timestamps of its first and last day.
struct Certificate {
    // Date and time as text, the form the certificate table stores; the time is midnight in each
    // case here. Both the first and the last day belong to the certificate.
    const char *from;
    const char *to;
    // A continuation carries on an earlier sickness, so the fund takes it from its first day: 2 to
    // 16 July 2010 gives 11 fund days as a continuation, but 3 employer days and 8 fund days
    // otherwise.
    bool continuation = false;
    // One case sets a different EGN, to show that the days of another person stay out of the
    // count.
    const char *egn = "7501011234";
};

struct SickDaysCase {
    // Serves as the suffix of the test's name as well as the printed text, so it must be unique in
    // the table and hold only ASCII letters, digits and underscores.
    const char *name;
    QDate month;                          // the row's month
    // Leaving a month out is how a case shows what missing month data does to the count.
    std::vector<std::pair<int, int>> data; // months stored with Monday to Friday
    QVariantMap columns;
    std::vector<Certificate> certificates;
    // One slot for each day the employer can owe, in the order of the working days, holding 1 when
    // that day falls in the row's month. For 29 June to 6 July 2011 the first two days lie in
    // June, so July expects {0, 0, 1} and 3 fund days: 4, 5 and 6 July.
    std::array<int, 3> employerDays;
    int fundDays;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// the struct; otherwise a failure prints the struct's raw bytes.
void PrintTo(const SickDaysCase &c, std::ostream *os)
{
    *os << c.name;
}

class CountEmployerSickDaysTable : public PayrollRowFixture, public testing::WithParamInterface<SickDaysCase>
{
};

TEST_P(CountEmployerSickDaysTable, CountsTheEmployerAndTheFundDays)
{
    const SickDaysCase &c = GetParam();
    for (const auto &[year, month] : c.data)
        addWeekdayMonth(year, month);
    for (const Certificate &certificate : c.certificates)
        db().exec(QStringLiteral("insert into dolmBolnList2 (EGN, FromDate, ToDate, Continuation) values (?, ?, ?, ?)"),
                  {QString::fromLatin1(certificate.egn), QString::fromLatin1(certificate.from),
                   QString::fromLatin1(certificate.to), int(certificate.continuation)});
    const auto row = makeRow(c.month, c.columns);

    // No case expects 9, so an output that the method leaves unwritten fails the comparison even
    // where zeros are expected.
    std::array<int, 3> days{9, 9, 9};
    int fundDays = 9;
    op().CountEmployerSickDays(*row, days, fundDays);
    EXPECT_EQ(days, c.employerDays);
    EXPECT_EQ(fundDays, c.fundDays);
}

const std::vector<std::pair<int, int>> s_july2010{{2010, 7}};
// Friday to Friday, 11 weekdays: 2, 5 and 6 July are the employer's, the other 8 the fund's. For a
// row hired on 12 July the employer days are already used up before the hiring, which leaves 12 to
// 16 July as 5 fund days.
const Certificate s_july2010Certificate{"2010-07-02 00:00:00", "2010-07-16 00:00:00"};
// Starts on a Saturday, so 27 June is the first working day. June gets three employer days and 1
// fund day (30 June); July gets 1, 4 and 5 July, all for the fund. When June is not stored,
// nothing is used up there and those three July days become the employer's.
const Certificate s_juneJuly2011{"2011-06-25 00:00:00", "2011-07-05 00:00:00"};
// With a limit of one day, 28 February is the employer's and 29 February the fund's; 1, 2 and 5
// March are 3 fund days.
const Certificate s_febMarch2012{"2012-02-28 00:00:00", "2012-03-05 00:00:00"};

// The start of the certificate decides between three employer days and one, not the month being
// counted. From 29 December 2011 to 10 January 2012 the limit stays three: 29 and 30 December use
// two, 2 January is the third, and 3 to 6, 9 and 10 January are 6 fund days.
INSTANTIATE_TEST_SUITE_P(
    Table, CountEmployerSickDaysTable,
    testing::Values(
        SickDaysCase{"reduced_period_three_employer_days", QDate(2010, 7, 1), s_july2010, {},
                     {s_july2010Certificate}, {1, 1, 1}, 8},
        SickDaysCase{"continuation_has_no_employer_days", QDate(2010, 7, 1), s_july2010, {},
                     {Certificate{"2010-07-02 00:00:00", "2010-07-16 00:00:00", true}}, {0, 0, 0}, 11},
        SickDaysCase{"outside_the_reduced_period_one_employer_day", QDate(2012, 3, 1), {{2012, 3}}, {},
                     {Certificate{"2012-03-05 00:00:00", "2012-03-09 00:00:00"}}, {1, 0, 0}, 4},
        SickDaysCase{"reduced_across_months_counted_in_the_first", QDate(2011, 6, 1), {{2011, 6}, {2011, 7}},
                     {}, {s_juneJuly2011}, {1, 1, 1}, 1},
        SickDaysCase{"reduced_across_months_used_up_before_the_second", QDate(2011, 7, 1),
                     {{2011, 6}, {2011, 7}}, {}, {s_juneJuly2011}, {0, 0, 0}, 3},
        SickDaysCase{"reduced_across_months_third_day_in_the_second", QDate(2011, 7, 1),
                     {{2011, 6}, {2011, 7}}, {},
                     {Certificate{"2011-06-29 00:00:00", "2011-07-06 00:00:00"}}, {0, 0, 1}, 3},
        SickDaysCase{"outside_across_months_counted_in_the_first", QDate(2012, 2, 1), {{2012, 2}, {2012, 3}},
                     {}, {s_febMarch2012}, {1, 0, 0}, 1},
        SickDaysCase{"outside_across_months_counted_in_the_second", QDate(2012, 3, 1),
                     {{2012, 2}, {2012, 3}}, {}, {s_febMarch2012}, {0, 0, 0}, 3},
        SickDaysCase{"started_in_the_reduced_period_counted_after_it", QDate(2012, 1, 1),
                     {{2011, 12}, {2012, 1}}, {},
                     {Certificate{"2011-12-29 00:00:00", "2012-01-10 00:00:00"}}, {0, 0, 1}, 6},
        SickDaysCase{"earlier_month_without_data_used_nothing", QDate(2011, 7, 1), {{2011, 7}}, {},
                     {s_juneJuly2011}, {1, 1, 1}, 0},
        SickDaysCase{"row_hired_after_the_certificate_started", QDate(2010, 7, 1), s_july2010,
                     cols({{"BegDate", "2010-07-12"}}), {s_july2010Certificate}, {0, 0, 0}, 5},
        SickDaysCase{"row_left_within_the_month", QDate(2010, 7, 1), s_july2010,
                     cols({{"EndDate", "2010-07-06"}}), {s_july2010Certificate}, {1, 1, 1}, 0},
        SickDaysCase{"certificate_ended_before_the_row_was_hired", QDate(2010, 7, 1), s_july2010,
                     cols({{"BegDate", "2010-07-12"}}),
                     {Certificate{"2010-07-01 00:00:00", "2010-07-09 00:00:00"}}, {0, 0, 0}, 0},
        SickDaysCase{"certificate_starting_on_the_last_day", QDate(2011, 8, 1), {{2011, 8}}, {},
                     {Certificate{"2011-08-31 00:00:00", "2011-09-09 00:00:00"}}, {1, 0, 0}, 0},
        SickDaysCase{"certificate_ending_on_the_first_day", QDate(2011, 8, 1), {{2011, 7}, {2011, 8}}, {},
                     {Certificate{"2011-07-20 00:00:00", "2011-08-01 00:00:00"}}, {0, 0, 0}, 1},
        SickDaysCase{"certificates_in_their_order_and_only_the_persons", QDate(2010, 7, 1), s_july2010, {},
                     {Certificate{"2010-07-02 00:00:00", "2010-07-06 00:00:00"},
                      Certificate{"2010-07-07 00:00:00", "2010-07-09 00:00:00", true},
                      Certificate{"2010-07-12 00:00:00", "2010-07-16 00:00:00", false, "8001011234"}},
                     {1, 1, 1}, 3},
        SickDaysCase{"month_without_data_counts_nothing", QDate(2010, 7, 1), {}, {},
                     {s_july2010Certificate}, {0, 0, 0}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Working days between two dates ----

struct BetweenCase {
    const char *name;
    QDate earlier;
    QDate later;
    int days;
};

void PrintTo(const BetweenCase &c, std::ostream *os)
{
    *os << c.name;
}

class RabDniBetweenTable : public PayrollRowFixture, public testing::WithParamInterface<BetweenCase>
{
};

TEST_P(RabDniBetweenTable, CountsTheStoredWorkingDaysMonthByMonth)
{
    const BetweenCase &c = GetParam();
    // January, February and April 2011; March has no month data.
    addWeekdayMonth(2011, 1);
    addWeekdayMonth(2011, 2);
    addWeekdayMonth(2011, 4);
    // Both ends are counted. From 20 January to 1 February 2011 there are 8 weekdays left in
    // January (20, 21, 24 to 28 and 31) and 1 in February, which makes 9.
    EXPECT_EQ(op().RabDniBetween(c.earlier, c.later), c.days);
}

// Reversed dates give 0 rather than a negative number, and a month without data adds nothing
// without ending the count: 28 February to 1 April is 1 + 0 + 1 = 2.
INSTANTIATE_TEST_SUITE_P(
    Table, RabDniBetweenTable,
    testing::Values(
        BetweenCase{"across_a_month_end", QDate(2011, 1, 20), QDate(2011, 2, 1), 9},
        BetweenCase{"the_last_and_the_first_day", QDate(2011, 1, 31), QDate(2011, 2, 1), 2},
        BetweenCase{"one_working_day", QDate(2011, 1, 20), QDate(2011, 1, 20), 1},
        BetweenCase{"one_weekend_day", QDate(2011, 1, 22), QDate(2011, 1, 22), 0},
        BetweenCase{"a_whole_month", QDate(2011, 1, 1), QDate(2011, 1, 31), 21},
        BetweenCase{"later_before_earlier", QDate(2011, 2, 1), QDate(2011, 1, 20), 0},
        BetweenCase{"a_month_without_data_counts_none", QDate(2011, 2, 28), QDate(2011, 4, 1), 2},
        BetweenCase{"from_a_month_without_data", QDate(2010, 12, 20), QDate(2011, 1, 3), 1},
        BetweenCase{"three_months", QDate(2011, 1, 3), QDate(2011, 4, 29), 21 + 20 + 21}),
    [](const auto &info) { return std::string(info.param.name); });

// The debug text is shown only when the program runs with the argument "debug"; the
// test runs in both modes (CTest runs it a second time with the argument).
TEST_F(PayrollRowFixture, RabDniBetweenDebugTextOnlyInDebugMode)
{
    addWeekdayMonth(2011, 1);
    addWeekdayMonth(2011, 2);
    EXPECT_EQ(op().RabDniBetween(QDate(2011, 1, 20), QDate(2011, 2, 1)), 9);
    // Each run checks one branch: the exact text with the argument, complete silence without it.
    if (IsDebugMode())
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("RabDniBetween: 20.01.2011 - 01.02.2011 = 9")});
    else
        EXPECT_TRUE(sink.messages().empty());
}

// ---- Unpaid-leave days of the year ----

class NeplDaysThisYearTest : public PayrollRowFixture
{
protected:
    // Returns the id of the row, which a test can pass on as the row to leave out. The service
    // days are a QVariant so that a row can hold null in that column.
    int addNepl(const char *month, int nepl, const QVariant &neplSluz, const QVariant &begDate = QVariant(),
                const char *egn = s_egn)
    {
        return addRow(QDate::fromString(QString::fromLatin1(month), Qt::ISODate),
                      cols({{"BrDniNepl", nepl}, {"BrDniNeplSluz", neplSluz}, {"BegDate", begDate},
                            {"EGN", QString::fromLatin1(egn)}}));
    }
};

TEST_F(NeplDaysThisYearTest, SumsTheOtherRowsFromJanuaryUpToTheMonth)
{
    // Belongs to the year before, so its 18 days must not appear in any sum for 2011.
    addNepl("2010-12-01", 9, 9);
    addNepl("2011-01-01", 2, 1);
    addNepl("2011-03-01", 3, QVariant());
    addNepl("2011-03-01", 5, 5, QStringLiteral("2011-03-10")); // a row with a start date
    addNepl("2011-03-01", 1, 0, QStringLiteral("1899-12-30"));  // the empty date
    const int may = addNepl("2011-05-01", 1, 1);
    addNepl("2011-06-01", 4, 4);
    addNepl("2011-02-01", 7, 7, QVariant(), "8001011234");
    const QString egn = QString::fromLatin1(s_egn);

    // A row adds both of its day columns, with null as 0, and the asked month itself is included.
    // January gives 2 + 1 = 3; March adds 3 and 1, but not the 10 days of the row with a start
    // date, so April expects 7. May stays at 7 because its only row is the one left out, and June
    // adds 4 + 4 to reach 15.
    const struct { int month; int days; } cases[] = {{1, 0}, {2, 3}, {4, 7}, {5, 7}, {6, 15}, {12, 15}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(op().NeplDaysThisYear(2011, c.month, may, egn), c.days);
    }
    // No row has the id -1, so the 2 days of May are counted too: 15 + 2 = 17.
    EXPECT_EQ(op().NeplDaysThisYear(2011, 6, -1, egn), 17) << "no row left out";
    EXPECT_EQ(op().NeplDaysThisYear(2011, 6, may, QStringLiteral("0000000000")), 0);
}

TEST_F(NeplDaysThisYearTest, JanuaryReadsNothing)
{
    // With the table out of reach, any query on it throws, so a returned 0 shows that January is
    // answered without reading.
    db().exec(QStringLiteral("alter table dolmVedom rename to dolmVedomAside"));
    EXPECT_EQ(op().NeplDaysThisYear(2011, 1, 1, QString::fromLatin1(s_egn)), 0);
    // Proves that the renaming works: February does have an earlier month to read and fails.
    EXPECT_THROW(op().NeplDaysThisYear(2011, 2, 1, QString::fromLatin1(s_egn)), EDatabaseError);
    // The checks above are EXPECT and not ASSERT, so a failed one still gets here and the table
    // has its name back before the fixture is torn down.
    db().exec(QStringLiteral("alter table dolmVedomAside rename to dolmVedom"));
}

} // namespace

/*
 * Checks how the days on which work starts and ends in a month follow from the attendance marks,
 * the dates of the payroll row and the month before. The fixture writes dolmPris and dolmVedom
 * directly and the month record through the operator, and all of it has to be stored before the
 * function under test is called. The table runs GetWorkPeriods on June 2024 with May as the
 * previous month. The remaining tests take PrevMonthEndedAbsent and the day list by themselves.
 */
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "OperatorFixture.h"
#include "TDayList.h"
#include "TMesecInfo.h"
#include "WorkPeriods.h"

namespace {

const QString Egn = QStringLiteral("7501010010");

constexpr int W = 8;       // hours worked
constexpr int P = -99999;  // rest day
constexpr int X = -99998;  // not employed here
constexpr int C = -60001;  // absence
constexpr int N = -70004;  // unpaid leave without service
constexpr int O = -10001;  // paid leave
constexpr int B = -30002;  // sick leave

std::vector<int> days(const TDayList &List)
{
    // Only the first Count entries are compared; whatever Days holds beyond them is ignored.
    return {List.Days.begin(), List.Days.begin() + List.Count};
}

class WorkPeriodsTest : public OperatorFixture
{
protected:
    void addMonthRecord(int Year, int Month)
    {
        TMesecInfo info;
        // The record is read before it is saved so that only ObBrDni changes, here to the calendar
        // length, such as 30 for June.
        op().GetMesecInfo(Year, Month, info);
        info.ObBrDni = QDate(Year, Month, 1).daysInMonth();
        op().SaveMesecInfo(Year, Month, info);
    }

    // The attendance row: hours on every day, the given days overriding.
    void addAttendance(int Year, int Month, const std::map<int, int> &Marks, int Fill = W)
    {
        QString columns = QStringLiteral("Godina_mesec, EGN");
        QString marks = QStringLiteral("?, ?");
        QVariantList binds{QDate(Year, Month, 1).toString(Qt::ISODate), Egn};
        // Column names, placeholders and bound values grow together and must stay in step: date,
        // EGN, then D1 onwards. The loop stops at the month's length, so a June row sets no D31.
        for (int d = 1; d <= QDate(Year, Month, 1).daysInMonth(); ++d) {
            columns += QStringLiteral(", D%1").arg(d);
            marks += QStringLiteral(", ?");
            const auto it = Marks.find(d);
            binds << (it != Marks.end() ? it->second : Fill);
        }
        db().exec(QStringLiteral("insert into dolmPris (%1) values (%2)").arg(columns, marks), binds);
    }

    void addRow(int Year, int Month, const QDate &Beg, const QDate &End)
    {
        // An invalid date is stored as NULL, so {} in a case means that the row has no such date.
        db().exec(QStringLiteral("insert into dolmVedom (godina_mesec, nomer, IsSobst, ime, Vid, "
                                 "EGN, BegDate, EndDate) values (?, 1, 0, 'И', 1, ?, ?, ?)"),
                  {QDate(Year, Month, 1).toString(Qt::ISODate), Egn,
                   Beg.isValid() ? QVariant(Beg.toString(Qt::ISODate)) : QVariant(),
                   End.isValid() ? QVariant(End.toString(Qt::ISODate)) : QVariant()});
    }

    void periods(int Year, int Month, TDayList &Starts, TDayList &Ends)
    {
        DataSet row(db());
        row.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("godina_mesec=? and EGN=?"),
                         {QDate(Year, Month, 1).toString(Qt::ISODate), Egn});
        row.open();
        // A failed ASSERT leaves only this helper; the calling test goes on with the lists as they
        // are.
        ASSERT_FALSE(row.isEmpty());
        // The date passed is the 15th, yet the expected lists cover the whole month, as the start
        // on the 3rd shows.
        GetWorkPeriods(op(), Egn, row, Starts, Ends, QDate(Year, Month, 15));
    }
};

} // namespace

struct TWorkPeriodsCase
{
    const char *name;
    QDate beg;
    QDate end;
    // False means no row for June at all. That differs from true with empty marks, which stores 8
    // hours on every day.
    bool hasAttendance;
    std::map<int, int> marks;
    std::map<int, int> previousMonth; // attendance of May; none when empty
    std::vector<int> starts;
    std::vector<int> ends;
};

class WorkPeriodsTableTest : public WorkPeriodsTest,
                             public ::testing::WithParamInterface<TWorkPeriodsCase>
{
};

// An absence gives an end on the day before it and a start on the day after it: C on 15 and 16
// gives end 14 and start 17. Day 1 then leads the starts, so that the first end has a start before
// it. A lone end, as with N from the 25th, leaves the starts empty, and a full month leaves both
// lists empty.
TEST_P(WorkPeriodsTableTest, ReportsStartsAndEnds)
{
    const TWorkPeriodsCase &c = GetParam();
    // Both month records are stored even when May has no attendance, since PrevMonthEndedAbsent is
    // expected to be false without one, whatever the marks say.
    addMonthRecord(2024, 5);
    addMonthRecord(2024, 6);
    if (!c.previousMonth.empty())
        addAttendance(2024, 5, c.previousMonth);
    if (c.hasAttendance)
        addAttendance(2024, 6, c.marks);
    addRow(2024, 6, c.beg, c.end);
    TDayList starts, ends;
    periods(2024, 6, starts, ends);
    EXPECT_EQ(days(starts), c.starts);
    EXPECT_EQ(days(ends), c.ends);
}

// June 2024: 30 days; the 1st, 2nd, 8th, 9th... are weekend days marked P where a
// case needs them.
INSTANTIATE_TEST_SUITE_P(
    Table, WorkPeriodsTableTest,
    ::testing::Values(
        TWorkPeriodsCase{"FullMonth", {}, {}, true, {{1, P}, {2, P}, {8, P}, {9, O}, {20, B}}, {}, {}, {}},
        TWorkPeriodsCase{"HiredOnTheTenth", QDate(2024, 6, 10), {}, true,
                         {{1, X}, {2, X}, {3, X}, {4, X}, {5, X}, {6, X}, {7, X}, {8, X}, {9, X}}, {}, {10}, {}},
        TWorkPeriodsCase{"LeavesOnTheTwentieth", {}, QDate(2024, 6, 20), true,
                         {{21, X}, {22, X}, {25, X}}, {}, {}, {20}},
        TWorkPeriodsCase{"HiredAndLeftInside", QDate(2024, 6, 3), QDate(2024, 6, 14), true,
                         {}, {}, {3}, {14}},
        TWorkPeriodsCase{"AbsenceInTheMiddle", {}, {}, true, {{15, C}, {16, C}}, {}, {1, 17}, {14}},
        TWorkPeriodsCase{"RestDaysInsideAbsenceAreSkipped", {}, {}, true,
                         {{14, C}, {15, P}, {16, P}, {17, C}}, {}, {1, 18}, {13}},
        TWorkPeriodsCase{"AbsentToTheMonthsEnd", {}, {}, true, {{25, N}, {26, N}, {27, N}, {28, N}, {29, P}, {30, P}},
                         {}, {}, {24}},
        TWorkPeriodsCase{"PreviousMonthEndedAbsent", {}, {}, true, {{15, C}, {16, C}},
                         {{30, P}, {31, N}}, {1, 17}, {14}},
        TWorkPeriodsCase{"PreviousMonthEndedAbsentAndStillAbsent", {}, {}, true, {{1, X}, {2, X}, {3, X}},
                         {{31, X}}, {4}, {}},
        // Absent from the 1st after a month that ended at work: no end on day 0.
        TWorkPeriodsCase{"AbsentFromTheFirst", {}, {}, true, {{1, C}, {2, C}}, {}, {3}, {}},
        TWorkPeriodsCase{"MissingAttendanceRow", QDate(2024, 6, 5), QDate(2024, 6, 25), false, {}, {}, {5}, {25}},
        TWorkPeriodsCase{"MissingAttendanceRowWholeMonth", {}, {}, false, {}, {}, {}, {}},
        // Six absences: the first five ends in day order stay; day 1 goes in front of
        // the starts and the fifth start drops out.
        TWorkPeriodsCase{"MoreThanFiveInterruptions", {}, {}, true,
                         {{3, C}, {6, C}, {9, C}, {12, C}, {15, C}, {18, C}}, {},
                         {1, 4, 7, 10, 13}, {2, 5, 8, 11, 14}}),
    [](const ::testing::TestParamInfo<TWorkPeriodsCase> &info) { return std::string(info.param.name); });

TEST_F(WorkPeriodsTest, PrevMonthEndedAbsentFollowsTheLastDayThatIsNotARestDay)
{
    addMonthRecord(2024, 5);
    // No attendance row: every day reads as 0, an unfilled day.
    EXPECT_FALSE(PrevMonthEndedAbsent(op(), Egn, QDate(2024, 5, 1)));
    // The 30th and 31st are rest days and are passed over, so the absence on the 29th decides.
    addAttendance(2024, 5, {{29, C}, {30, P}, {31, P}});
    EXPECT_TRUE(PrevMonthEndedAbsent(op(), Egn, QDate(2024, 5, 10)));
    // Paid leave counts as being at work, so the same day now gives false. The update needs no
    // condition because this is the only attendance row.
    db().exec(QStringLiteral("update dolmPris set D29=?"), {O});
    EXPECT_FALSE(PrevMonthEndedAbsent(op(), Egn, QDate(2024, 5, 10)));
    // The 31st is no longer a rest day, so it decides in place of the 29th.
    db().exec(QStringLiteral("update dolmPris set D31=?"), {X});
    EXPECT_TRUE(PrevMonthEndedAbsent(op(), Egn, QDate(2024, 5, 10)));
}

// With nothing but rest days the marks decide nothing. The answer is false until a payroll row of
// that month and person has an EndDate, here the 31st.
TEST_F(WorkPeriodsTest, PrevMonthEndedAbsentOnRestDaysOnlyAsksThePayrollRow)
{
    addMonthRecord(2024, 5);
    addAttendance(2024, 5, {}, P);
    EXPECT_FALSE(PrevMonthEndedAbsent(op(), Egn, QDate(2024, 5, 1)));
    addRow(2024, 5, {}, QDate(2024, 5, 31));
    EXPECT_TRUE(PrevMonthEndedAbsent(op(), Egn, QDate(2024, 5, 1)));
    // Another person's row does not count.
    EXPECT_FALSE(PrevMonthEndedAbsent(op(), QStringLiteral("8001010010"), QDate(2024, 5, 1)));
}

TEST_F(WorkPeriodsTest, PrevMonthEndedAbsentWithoutMonthRecordIsFalse)
{
    // The X on the 31st would mean absent; the absent month record alone makes the answer false.
    addAttendance(2024, 5, {{31, X}});
    EXPECT_FALSE(PrevMonthEndedAbsent(op(), Egn, QDate(2024, 5, 1)));
}

TEST(TDayListTest, KeepsFiveDistinctDays)
{
    TDayList list;
    // The second 3 is dropped as a duplicate, 13 takes the fifth place and 15 finds the list full.
    for (int d : {3, 3, 7, 9, 11, 13, 15})
        list.add(d);
    EXPECT_EQ(days(list), (std::vector<int>{3, 7, 9, 11, 13}));
    // Inserting into a full list shifts the later days back and pushes out the last one, here 13.
    list.insert(0, 1);
    EXPECT_EQ(days(list), (std::vector<int>{1, 3, 7, 9, 11}));
    list.insert(2, 7); // held already
    EXPECT_EQ(days(list), (std::vector<int>{1, 3, 7, 9, 11}));
}

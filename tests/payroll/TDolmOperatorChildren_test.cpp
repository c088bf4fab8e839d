// The services on an employee's children: the list, the small-child test, the child
// on leave at a date, and the maternity and child-raising days of a row from 2008.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "EQdException.h"
#include "PayrollRowFixture.h"
#include "QdDates.h"
#include "TDecaInfoColl.h"

namespace {

const QDate s_june2011(2011, 6, 1); // 22 working days

// A child as the test builds it: dates as ISO text, empty for not given.
struct Child {
    const char *birth = "2005-01-01";
    const char *leaveFrom = "";
    const char *leaveTo = "";
    // Stands for the parent taking the child-raising leave: a child without it adds no days in the
    // CalcMalkoDeteDays table, even when its age would qualify.
    bool malkoDete = false;
    // Left empty, the child-raising leave runs up to and including the second birthday; given, it
    // ends on this day instead.
    const char *leaveEnd = ""; // Mai4_End
    const char *unpaidFrom = "";
    const char *unpaidTo = "";
    int deteNomer = 1;
};

// Gives the value bound to an SQL parameter. Empty text has to become a null QVariant, so that the
// column holds NULL and not an empty string.
QVariant dateOrNull(const char *text)
{
    return *text ? QVariant(QString::fromLatin1(text)) : QVariant();
}

// The in-memory counterpart of dateOrNull: a date that is not given becomes EmptyDate(), the same
// value LoadChildren puts in an item for a NULL column.
QDate dateOrEmpty(const char *text)
{
    return *text ? QDate::fromString(QString::fromLatin1(text), Qt::ISODate) : EmptyDate();
}

// Builds the list without the database, for the services that take the children as an argument.
// The order given is kept, and it matters: ChildOnLeaveAt answers the first match, while the day
// calculations let a later child overwrite an earlier one. ID and Sluj_EGN stay at their defaults.
TDecaInfoColl childrenOf(const std::vector<Child> &children)
{
    TDecaInfoColl list;
    for (const Child &c : children) {
        // Add() hands back a reference to the stored element, so the assignments below fill the
        // list itself. Taking a copy here would leave the list with blank items.
        TDecaInfoCollItem &item = list.Add();
        item.BirthDate = dateOrEmpty(c.birth);
        item.V_Otpuska_Ot = dateOrEmpty(c.leaveFrom);
        item.V_Otpuska_Do = dateOrEmpty(c.leaveTo);
        item.Malko_Dete = c.malkoDete;
        item.Mai4_End = dateOrEmpty(c.leaveEnd);
        item.NeplOtData = dateOrEmpty(c.unpaidFrom);
        item.NeplDoData = dateOrEmpty(c.unpaidTo);
        item.DeteNomer = c.deteNomer;
    }
    return list;
}

class ChildrenFixture : public PayrollRowFixture
{
protected:
    // Stores one row of dolmDeca and leaves the ID to the database. Rez4 tells the two kinds of
    // rows apart: null or 0 is a child, 1 is a family member that the children's services must
    // pass over. The default of null therefore adds a child.
    void addChild(const Child &c, const QString &egn = QString::fromLatin1(s_egn), const QVariant &rez4 = QVariant())
    {
        db().exec(QStringLiteral("insert into dolmDeca (Sluj_EGN, BirthDate, V_Otpuska_Ot, V_Otpuska_Do, "
                                 "Malko_Dete, Mai4_End, NeplOtData, NeplDoData, DeteNomer, Rez4) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {egn, dateOrNull(c.birth), dateOrNull(c.leaveFrom), dateOrNull(c.leaveTo),
                   int(c.malkoDete), dateOrNull(c.leaveEnd), dateOrNull(c.unpaidFrom),
                   dateOrNull(c.unpaidTo), c.deteNomer, rez4});
    }
};

// ---- The list of children ----

TEST_F(ChildrenFixture, LoadChildrenReadsTheChildrenOfTheEgnInTheOrderOfTheirIds)
{
    // ID 7 goes in before ID 3, so the order of insertion differs from the order of the IDs and a
    // list that is not sorted fails. This row has Rez4 at 0 and the next leaves it null; both must
    // be read as children.
    db().exec(QStringLiteral("insert into dolmDeca (ID, Sluj_EGN, BirthDate, V_Otpuska_Ot, V_Otpuska_Do, "
                             "Malko_Dete, Mai4_End, NeplOtData, NeplDoData, DeteNomer, Rez4) "
                             "values (7, ?, '2010-03-04', '2010-01-20', '2011-09-30', 1, '2012-03-04', "
                             "'2011-10-01', '2011-12-31', 2, 0)"),
              {QString::fromLatin1(s_egn)});
    // The columns left out are NULL, which checks how missing dates are read.
    db().exec(QStringLiteral("insert into dolmDeca (ID, Sluj_EGN, BirthDate, DeteNomer) values (3, ?, '2004-05-06', 1)"),
              {QString::fromLatin1(s_egn)});
    addChild(Child{.birth = "2011-01-01", .deteNomer = 9}, QString::fromLatin1(s_egn), 1); // a family row
    addChild(Child{.birth = "2011-01-01", .deteNomer = 8}, QStringLiteral("8001011234"));

    const TDecaInfoColl children = op().LoadChildren(QString::fromLatin1(s_egn));
    ASSERT_EQ(children.Count(), 2);
    // The whole item is compared, so the expected one needs its ID and EGN too, not just the
    // child's data.
    TDecaInfoCollItem older;
    older.Sluj_EGN = QString::fromLatin1(s_egn);
    older.ID = 3;
    older.BirthDate = QDate(2004, 5, 6);
    older.DeteNomer = 1;
    older.V_Otpuska_Ot = older.V_Otpuska_Do = older.Mai4_End = EmptyDate();
    older.NeplOtData = older.NeplDoData = EmptyDate();
    EXPECT_EQ(children.GetItem(0), older);

    TDecaInfoCollItem younger;
    younger.Sluj_EGN = QString::fromLatin1(s_egn);
    younger.ID = 7;
    younger.BirthDate = QDate(2010, 3, 4);
    younger.V_Otpuska_Ot = QDate(2010, 1, 20);
    younger.V_Otpuska_Do = QDate(2011, 9, 30);
    younger.Malko_Dete = true;
    younger.Mai4_End = QDate(2012, 3, 4);
    younger.NeplOtData = QDate(2011, 10, 1);
    younger.NeplDoData = QDate(2011, 12, 31);
    younger.DeteNomer = 2;
    EXPECT_EQ(children.GetItem(1), younger);

    // With two children the valid indexes are 0 and 1. An index equal to the count and a negative
    // one both fail the assertion instead of giving an empty item.
    EXPECT_THROW(children.GetItem(2), EAssertionFailed);
    EXPECT_THROW(children.GetItem(-1), EAssertionFailed);
    // An EGN without rows is no error: the list is simply empty.
    EXPECT_TRUE(op().LoadChildren(QStringLiteral("0000000000")).IsEmpty());
}

// ---- The small-child test ----

struct SmallChildCase {
    // Used as the suffix of the test's name, so it may hold just letters, digits and underscores
    // and must differ from the others in its table.
    const char *name;
    int year;
    int month;
    std::vector<Child> children;
    bool expected;
};

// Google Test finds this overload by argument-dependent lookup and prints the case's name in its
// messages; without it the parameter would be shown as raw bytes.
void PrintTo(const SmallChildCase &c, std::ostream *os)
{
    *os << c.name;
}

// WithParamInterface is mixed in because the fixture already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class HasSmallChildTable : public ChildrenFixture, public testing::WithParamInterface<SmallChildCase>
{
};

TEST_P(HasSmallChildTable, AgeOrUnpaidLeaveInTheMonth)
{
    const SmallChildCase &c = GetParam();
    // HasSmallChild gets just the month and the EGN and reads the children itself, so they have to
    // be stored first.
    for (const Child &child : c.children)
        addChild(child);
    // Children of others and family rows never count.
    addChild(Child{.birth = "2011-05-01"}, QStringLiteral("8001011234"));
    // Born a month before June 2011, these two extra children would qualify by age. If the filter
    // on EGN or on Rez4 were lost, the case no_children would turn true.
    addChild(Child{.birth = "2011-05-01"}, QString::fromLatin1(s_egn), 1);
    EXPECT_EQ(op().HasSmallChild(c.year, c.month, QString::fromLatin1(s_egn)), c.expected);
}

// Age is judged at the first of the month: for June 2011 a birth on 2009-06-01 still counts and
// one on 2009-05-31 does not. The window depends on the year, as a child born on 1999-05-31 still
// counts in June 2001. Unpaid leave counts when it shares at least one day with the month, both
// ends included. Those cases keep the default birth in 2005, so that age cannot be what makes them
// true.
INSTANTIATE_TEST_SUITE_P(
    Table, HasSmallChildTable,
    testing::Values(
        SmallChildCase{"no_children", 2011, 6, {}, false},
        SmallChildCase{"under_a_year", 2011, 6, {Child{.birth = "2010-07-15"}}, true},
        SmallChildCase{"one_year_before_the_second_birthday", 2011, 6, {Child{.birth = "2009-06-02"}}, true},
        SmallChildCase{"second_birthday_on_the_first_day_not_yet_completed", 2011, 6,
                       {Child{.birth = "2009-06-01"}}, true},
        SmallChildCase{"two_years", 2011, 6, {Child{.birth = "2009-05-31"}}, false},
        SmallChildCase{"two_years_within_the_window_of_2001", 2001, 6, {Child{.birth = "1999-05-31"}}, true},
        SmallChildCase{"unpaid_leave_ending_on_the_first_day", 2011, 6,
                       {Child{.unpaidFrom = "2011-05-20", .unpaidTo = "2011-06-01"}}, true},
        SmallChildCase{"unpaid_leave_starting_on_the_last_day", 2011, 6,
                       {Child{.unpaidFrom = "2011-06-30", .unpaidTo = "2011-08-01"}}, true},
        SmallChildCase{"unpaid_leave_before_the_month", 2011, 6,
                       {Child{.unpaidFrom = "2011-04-01", .unpaidTo = "2011-05-31"}}, false},
        SmallChildCase{"unpaid_leave_after_the_month", 2011, 6,
                       {Child{.unpaidFrom = "2011-07-01", .unpaidTo = "2011-08-01"}}, false},
        SmallChildCase{"second_child_qualifies", 2011, 6,
                       {Child{.birth = "2001-01-01"}, Child{.birth = "2011-02-03"}}, true}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The child on leave at a date ----

TEST(ChildOnLeaveAt, TheFirstChildWhoseMaternityLeaveCoversTheDate)
{
    // The first child has no leave dates and must be passed over, not taken as on leave without
    // limit. The leaves of children 2 and 3 overlap from May to August, which makes the order of
    // the list decide.
    const TDecaInfoColl children = childrenOf(
        {Child{.deteNomer = 5}, // no leave given
         Child{.leaveFrom = "2011-03-01", .leaveTo = "2011-08-31", .deteNomer = 2},
         Child{.leaveFrom = "2011-05-01", .leaveTo = "2012-01-31", .deteNomer = 3}});
    // Both ends of a leave belong to it: child 2 is still found on 2011-08-31, and child 3 from
    // the next day on. The answer is the child's DeteNomer, not its index in the list, and -1
    // means that nobody is on leave.
    const struct { const char *date; int child; } cases[] = {
        {"2011-02-28", -1}, {"2011-03-01", 2}, {"2011-06-01", 2}, {"2011-08-31", 2},
        {"2011-09-01", 3},  {"2012-01-31", 3}, {"2012-02-01", -1}};
    // The engine reads nothing for this service.
    TDolmOperator engine{FolderDb()};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(engine.ChildOnLeaveAt(children, QDate::fromString(QString::fromLatin1(c.date), Qt::ISODate)),
                  c.child);
    }
    EXPECT_EQ(engine.ChildOnLeaveAt(TDecaInfoColl(), QDate(2011, 6, 1)), -1);
}

// ---- Maternity days from 2008 ----

struct Mai4Case {
    const char *name;
    // Columns of the row that the case sets on top of the test's starting values, or in place of
    // them.
    QVariantMap columns;
    std::vector<Child> children;
    int days;
};

void PrintTo(const Mai4Case &c, std::ostream *os)
{
    *os << c.name;
}

class CalcMai4DaysTable : public ChildrenFixture, public testing::WithParamInterface<Mai4Case>
{
};

TEST_P(CalcMai4DaysTable, SetsTheMaternityDaysFromTheChildren)
{
    const Mai4Case &c = GetParam();
    addWeekdayMonth(2011, 6);
    // Each field starts with a value other than zero, so a method that left it alone would be
    // noticed.
    QVariantMap columns{{QStringLiteral("Mai4_DniV"), 9},    {QStringLiteral("Mai4_Boln"), 50.5},
                        {QStringLiteral("Mai4_DnivRL"), 2},  {QStringLiteral("Mai4_BolnRL"), 12.3},
                        {QStringLiteral("Mai4_Help"), 150},  {QStringLiteral("MalkoDete"), 10},
                        {QStringLiteral("BrDniDete"), 4}};
    // QMap::insert replaces the value of a key already there, which lets a case override a
    // starting value.
    for (auto it = c.columns.begin(); it != c.columns.end(); ++it)
        columns.insert(it.key(), it.value());
    // The ID is kept because the last check reads the stored row by it, past the open dataset.
    const int id = addRow(s_june2011, columns);
    const auto row = openRow(id);

    op().CalcMai4Days(*row, 2011, 6, childrenOf(c.children));

    EXPECT_EQ(row->state(), TDataSetState::Edit) << "left in edit, not posted";
    EXPECT_EQ(row->fieldByName(QStringLiteral("Mai4_DniV")).asInteger(), c.days);
    // These fields are zeroed whatever the children are, and also when the row's Obez_ch222 ends
    // the calculation early. Null is tested apart, so that a cleared field cannot pass for a zero.
    for (const char *name : {"Mai4_Boln", "Mai4_DnivRL", "Mai4_BolnRL", "Mai4_Help", "MalkoDete", "BrDniDete"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(row->fieldByName(QString::fromLatin1(name)).asFloat(), 0.0);
        EXPECT_FALSE(row->fieldByName(QString::fromLatin1(name)).isNull());
    }
    EXPECT_EQ(column(id, QStringLiteral("Mai4_DniV")).toInt(), 9) << "nothing stored";
}

const Child s_coveringLeave{.leaveFrom = "2011-03-01", .leaveTo = "2012-01-31"};

// Days are weekdays of June 2011: from Friday the 10th to the end there are 1 + 5 + 5 + 4 = 15,
// and from the 1st to the 15th 3 + 5 + 3 = 11. A leave over the whole month gives the row's own
// working days, 22, or 15 when hired on the 10th. A row ending on the 15th has 11, which caps the
// 15 of a leave begun on the 10th. Children are not added up: each one whose leave touches the
// month sets the days anew, so 22 followed by 11 leaves 11.
INSTANTIATE_TEST_SUITE_P(
    Table, CalcMai4DaysTable,
    testing::Values(
        Mai4Case{"no_children", {}, {}, 0},
        Mai4Case{"leave_starting_in_the_month", {}, {Child{.leaveFrom = "2011-06-10", .leaveTo = "2011-10-10"}}, 15},
        Mai4Case{"leave_starting_on_the_first", {}, {Child{.leaveFrom = "2011-06-01", .leaveTo = "2011-10-10"}}, 22},
        Mai4Case{"leave_ending_in_the_month", {}, {Child{.leaveFrom = "2010-06-10", .leaveTo = "2011-06-15"}}, 11},
        Mai4Case{"leave_starting_and_ending_counts_from_the_start", {},
                 {Child{.leaveFrom = "2011-06-10", .leaveTo = "2011-06-15"}}, 15},
        Mai4Case{"leave_covering_the_month", {}, {s_coveringLeave}, 22},
        Mai4Case{"leave_covering_the_month_of_a_row_hired_on_the_10th",
                 cols({{"BegDate", "2011-06-10"}}), {s_coveringLeave}, 15},
        Mai4Case{"capped_at_the_rows_working_days", cols({{"EndDate", "2011-06-15"}}),
                 {Child{.leaveFrom = "2011-06-10", .leaveTo = "2011-10-10"}}, 11},
        Mai4Case{"leave_over_before_the_month", {}, {Child{.leaveFrom = "2010-06-10", .leaveTo = "2011-05-31"}}, 0},
        Mai4Case{"leave_without_an_end_is_skipped", {}, {Child{.leaveFrom = "2011-06-10"}}, 0},
        Mai4Case{"later_child_overwrites", {},
                 {s_coveringLeave, Child{.leaveFrom = "2010-06-10", .leaveTo = "2011-06-15"}}, 11},
        Mai4Case{"later_child_outside_the_month_keeps_the_days", {},
                 {s_coveringLeave, Child{.leaveFrom = "2010-06-10", .leaveTo = "2011-05-31"}}, 22},
        Mai4Case{"benefit_under_art_222_stops_after_zeroing", cols({{"Obez_ch222", 300.0}}),
                 {s_coveringLeave}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChildrenFixture, CalcMai4DaysDeletesTheFirstMaternityRecordOfTheMonth)
{
    addWeekdayMonth(2011, 6);
    const auto row = makeRow(s_june2011);
    // A record of another kind (sick leave) is no concern of this step.
    db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni) values ('2011-06-01', ?, 1, 3)"),
              {QString::fromLatin1(s_egn)});
    // With no maternity record in the month there is nothing to delete, and that must pass without
    // an exception.
    EXPECT_NO_THROW(op().CalcMai4Days(*row, 2011, 6, childrenOf({s_coveringLeave})));
    EXPECT_EQ(row->fieldByName(QStringLiteral("Mai4_DniV")).asInteger(), 22);

    // A maternity record (kind 2) of another month is no concern either.
    db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni) values ('2011-05-01', ?, 2, 3)"),
              {QString::fromLatin1(s_egn)});
    EXPECT_NO_THROW(op().CalcMai4Days(*row, 2011, 6, childrenOf({s_coveringLeave})));

    // The month's maternity records: the first is deleted, its days then come from
    // the children.
    for (int days : {3, 4})
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni) values ('2011-06-01', ?, 2, ?)"),
                  {QString::fromLatin1(s_egn), days});
    op().CalcMai4Days(*row, 2011, 6, childrenOf({s_coveringLeave}));
    // Four records were stored: the sick leave, the one of May and two of June. One call removes a
    // single record, even though two match.
    EXPECT_EQ(rowCount(QStringLiteral("dolmObez")), 3) << "one of the four records deleted";
    // The records of June were added with 3 days and then 4, so finding 4 shows that the earlier
    // one went.
    EXPECT_EQ(scalar(QStringLiteral("select BrDni from dolmObez where Vid=2 and Godina_Mesec='2011-06-01'")).toInt(), 4)
        << "the first of the month's maternity records is the one deleted";
    EXPECT_EQ(row->fieldByName(QStringLiteral("Mai4_DniV")).asInteger(), 22);
}

// ---- Child-raising days from 2008 ----

struct MalkoDeteCase {
    const char *name;
    QVariantMap columns;
    std::vector<Child> children;
    // Serves twice: as the expected BrDniDete and as the factor of the expected benefit.
    int days;
};

void PrintTo(const MalkoDeteCase &c, std::ostream *os)
{
    *os << c.name;
}

class CalcMalkoDeteDaysTable : public ChildrenFixture, public testing::WithParamInterface<MalkoDeteCase>
{
};

TEST_P(CalcMalkoDeteDaysTable, SetsTheDaysAndTheBenefit)
{
    const MalkoDeteCase &c = GetParam();
    addWeekdayMonth(2011, 6);
    // Starting values unlike any expected result, so a case of 0 days passes just when both fields
    // are really written.
    QVariantMap columns{{QStringLiteral("MalkoDete"), 99.0}, {QStringLiteral("BrDniDete"), 3}};
    for (auto it = c.columns.begin(); it != c.columns.end(); ++it)
        columns.insert(it.key(), it.value());
    const auto row = makeRow(s_june2011, columns);

    op().CalcMalkoDeteDays(*row, 2011, 6, childrenOf(c.children));

    EXPECT_EQ(row->state(), TDataSetState::Edit);
    EXPECT_EQ(row->fieldByName(QStringLiteral("BrDniDete")).asInteger(), c.days);
    // The small-child benefit of 2011 (240) for the days of 22, not rounded.
    EXPECT_DOUBLE_EQ(row->fieldByName(QStringLiteral("MalkoDete")).asFloat(), c.days * 240.0 / 22);
}

// Nine months old in June 2011 and without an end of its own, so the leave covers the whole month.
const Child s_smallChild{.birth = "2010-09-10", .malkoDete = true};

// The leave runs to its own end or to the second birthday, that day included: a birth on
// 2009-06-20 gives the weekdays from the 1st to the 20th, 3 + 5 + 5 + 1 = 14. A child born after
// the 1st, or already two by then, gives none. Maternity days and days worked are taken off, 22 -
// 7 = 15 and 22 - 5 = 17, and 30 days worked stop at 0 instead of going negative. As with
// maternity, a later child replaces the days of an earlier one.
INSTANTIATE_TEST_SUITE_P(
    Table, CalcMalkoDeteDaysTable,
    testing::Values(
        MalkoDeteCase{"no_children", {}, {}, 0},
        MalkoDeteCase{"leave_over_the_whole_month", {}, {s_smallChild}, 22},
        MalkoDeteCase{"not_taking_the_leave", {}, {Child{.birth = "2010-09-10"}}, 0},
        MalkoDeteCase{"leave_ending_in_the_month_at_the_second_birthday", {},
                      {Child{.birth = "2009-06-20", .malkoDete = true}}, 14},
        MalkoDeteCase{"own_end_of_the_leave", {}, {Child{.birth = "2010-09-10", .malkoDete = true, .leaveEnd = "2011-06-15"}}, 11},
        MalkoDeteCase{"own_end_before_the_month", {}, {Child{.birth = "2010-09-10", .malkoDete = true, .leaveEnd = "2011-05-31"}}, 0},
        MalkoDeteCase{"born_after_the_first_day", {}, {Child{.birth = "2011-06-05", .malkoDete = true}}, 0},
        MalkoDeteCase{"older_than_the_window", {}, {Child{.birth = "2009-05-31", .malkoDete = true}}, 0},
        MalkoDeteCase{"maternity_days_taken_off", cols({{"Mai4_DniV", 7}}), {s_smallChild}, 15},
        MalkoDeteCase{"days_worked_leave_the_rest", cols({{"OtrDni", 5}}), {s_smallChild}, 17},
        MalkoDeteCase{"days_worked_above_the_working_days", cols({{"OtrDni", 30}}), {s_smallChild}, 0},
        MalkoDeteCase{"row_hired_on_the_10th", cols({{"BegDate", "2011-06-10"}}), {s_smallChild}, 15},
        MalkoDeteCase{"later_child_overwrites", {},
                      {s_smallChild, Child{.birth = "2010-09-10", .malkoDete = true, .leaveEnd = "2011-06-15"}}, 11},
        MalkoDeteCase{"benefit_under_art_222", cols({{"Obez_ch222", 300.0}}), {s_smallChild}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChildrenFixture, AMonthWithoutWorkingDaysGivesNoBenefitAndNoNaN)
{
    // The calendar has no working day set, while the benefit of 240 is still there. Dividing by
    // the month's days would mean 0 / 0, which is NaN in floating point, so the method has to
    // handle this month apart.
    addMonth(2011, 6, 0, 240.0);
    const auto row = makeRow(s_june2011);
    op().CalcMalkoDeteDays(*row, 2011, 6, childrenOf({s_smallChild}));
    EXPECT_EQ(row->fieldByName(QStringLiteral("BrDniDete")).asInteger(), 0);
    const double benefit = row->fieldByName(QStringLiteral("MalkoDete")).asFloat();
    EXPECT_TRUE(std::isfinite(benefit));
    EXPECT_EQ(benefit, 0.0);
}

} // namespace

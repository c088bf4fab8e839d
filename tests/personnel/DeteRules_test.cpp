/*
 * Checks the rules for a leave at childbirth: how DeteLeaveEnd fills in a last day, how
 * DeteDaysText counts the days, and which field and message CheckDete reports first. Two
 * parameterised suites push rows of plain data through one test body each, so a further case is
 * just a further row. A date that is not given appears both as EmptyDate() and as a null QDate(),
 * and the code under test has to treat the two alike.
 */
#include <gtest/gtest.h>

#include <string>

#include <QDate>

#include "DeteRules.h"
#include "QdDates.h"

namespace {

QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

struct LeaveEndCase {
    const char *name;
    QDate first;
    QDate last;
    QDate expected;
};

class DeteLeaveEndTable : public testing::TestWithParam<LeaveEndCase> {};

TEST_P(DeteLeaveEndTable, FillsTheLastDayFromTheYearsLeaveLength)
{
    const LeaveEndCase &c = GetParam();
    EXPECT_EQ(DeteLeaveEnd(c.first, c.last), c.expected);
}

// The length counts both ends: 15.3.2006 plus 134 days is 27.7.2006, a leave of 135 days, and
// 15.3.2007 plus 409 days is 27.4.2008, a leave of 410. A last day on or before the first is
// replaced as if it were missing, while a later one stays even when it makes the leave shorter.
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DeteLeaveEndTable,
    testing::Values(LeaveEndCase{"days135_up_to_2006", d(15, 3, 2006), EmptyDate(), d(27, 7, 2006)},
                    LeaveEndCase{"days410_from_2007", d(15, 3, 2007), EmptyDate(), d(27, 4, 2008)},
                    LeaveEndCase{"null_last_day_is_zero", d(15, 3, 2006), QDate(), d(27, 7, 2006)},
                    LeaveEndCase{"last_day_before_the_first", d(15, 3, 2007), d(1, 3, 2007), d(27, 4, 2008)},
                    LeaveEndCase{"last_day_equal_to_the_first", d(15, 3, 2007), d(15, 3, 2007), d(27, 4, 2008)},
                    LeaveEndCase{"later_last_day_kept", d(10, 3, 2007), d(20, 5, 2007), d(20, 5, 2007)},
                    LeaveEndCase{"zero_first_day_changes_nothing", EmptyDate(), d(20, 5, 2007), d(20, 5, 2007)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DeteDaysText, CountsBothEndsAndIsEmptyWithoutALastDay)
{
    EXPECT_EQ(DeteDaysText(d(15, 3, 2007), d(27, 4, 2008)), QStringLiteral("Брой дни: 410"));
    // A leave of a single day counts as 1, because the first day itself is included.
    EXPECT_EQ(DeteDaysText(d(15, 3, 2007), d(15, 3, 2007)), QStringLiteral("Брой дни: 1"));
    EXPECT_EQ(DeteDaysText(d(15, 3, 2007), EmptyDate()), QString());
    EXPECT_EQ(DeteDaysText(d(15, 3, 2007), QDate()), QString());
}

struct CheckCase {
    const char *name;
    const char *nomer;
    QDate birth;
    QDate first;
    QDate last;
    QDate transfer;
    TDeteField field;
    const char *message;
    // True in the three order number rows and false in all the others.
    bool standard;
};

class CheckDeteTable : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckDeteTable, TheFirstFailingCheckWins)
{
    const CheckCase &c = GetParam();
    TDeteValues values;
    values.Nomer = QString::fromUtf8(c.nomer);
    values.BirthDate = c.birth;
    values.OtpuskaOt = c.first;
    values.OtpuskaDo = c.last;
    values.Mai4End = c.transfer;
    const TDeteCheck check = CheckDete(values);
    EXPECT_EQ(check.Field, c.field);
    EXPECT_EQ(check.Message, QString::fromUtf8(c.message));
    EXPECT_EQ(check.StandardDialog, c.standard);
    // Ties passed() to Field, so a result that names a field can never count as passed.
    EXPECT_EQ(check.passed(), c.field == TDeteField::None);
}

const QDate z = EmptyDate();
// This pair is in the right order, so the rows that use both dates get past the leave checks and
// reach the ones on birth and transfer.
const QDate leaveFrom = d(1, 2, 2011);
const QDate leaveTo = d(17, 3, 2012);

// The rows follow the order of the checks: number, first day, last day, birth, transfer. The
// borders differ: a birth on the first day of the leave passes, but a transfer on the birth date
// fails and one a day later passes.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckDeteTable,
    testing::Values(
        // Everything missing: the order number is asked for first.
        CheckCase{"no_order_number", "", z, z, z, d(1, 1, 2012), TDeteField::Nomer, "Задайте кое по ред е детето",
                  true},
        CheckCase{"order_number_no_whole_number", "1.5", z, leaveFrom, leaveTo, z, TDeteField::Nomer,
                  "Задайте кое по ред е детето", true},
        CheckCase{"order_number_zero", "0", z, leaveFrom, leaveTo, z, TDeteField::Nomer,
                  "Задайте кое по ред е детето", true},
        CheckCase{"no_first_day", "1", z, z, z, z, TDeteField::OtpuskaOt,
                  "Задайте дата на начало на болничните за раждане", false},
        CheckCase{"no_last_day", "1", z, leaveFrom, z, z, TDeteField::OtpuskaDo,
                  "Задайте дата на край на болничните за раждане", false},
        CheckCase{"last_day_not_after_the_first", "1", z, leaveFrom, leaveFrom, z, TDeteField::OtpuskaDo,
                  "Датата на начало на болничните трябва да е преди датата на края", false},
        CheckCase{"birth_before_the_leave", "2", d(31, 1, 2011), leaveFrom, leaveTo, z, TDeteField::BirthDate,
                  "Датата на раждане трябва да е след датата на излизане в болн.за ражд.", false},
        CheckCase{"transfer_without_birth", "1", z, leaveFrom, leaveTo, d(1, 6, 2011), TDeteField::BirthDate,
                  "Преди да отбележите датата на прехвърляне на майчинството, отбележете рождената дата", false},
        CheckCase{"transfer_on_the_birth_date", "1", d(15, 2, 2011), leaveFrom, leaveTo, d(15, 2, 2011),
                  TDeteField::Mai4End, "Датата на прехвърляне на майчинството трябва да е след рождената дата",
                  false},
        CheckCase{"birth_on_the_first_day_accepted", "1", leaveFrom, leaveFrom, leaveTo, z, TDeteField::None, "",
                  false},
        CheckCase{"unborn_child_accepted", " 3 ", z, leaveFrom, leaveTo, z, TDeteField::None, "", false},
        CheckCase{"transfer_after_birth_accepted", "1", d(15, 2, 2011), leaveFrom, leaveTo, d(16, 2, 2011),
                  TDeteField::None, "", false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

// The start page's figures: the latest payroll and civil-contract months, the head
// counts of that month and the birthdays of the next three days.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include <QDate>
#include <QStringList>
#include <QVariant>

#include "FirmFolderFixture.h"
#include "MonthKey.h"
#include "PayrollRowBuilder.h"
#include "StartPageInfo.h"

namespace {

// One payroll row's personal data, with the texts in UTF-8. The last three members can be left out
// of a braced list; a QVariant left out is null, which stands for a value not given.
struct Person {
    const char *ime;
    const char *egn;
    int vid = 0;
    QVariant isLn4 = QVariant();
    QVariant birth = QVariant(); // the foreigner's LN4_DataRazdane
};

class StartPageFixture : public FirmFolderFixture
{
protected:
    // Stores one row for the month. The default isSobst of 2 makes an employee in the counts, and
    // 1 makes an owner.
    void addRow(const QDate &month, int nomer, const Person &p, int isSobst = 2)
    {
        PayrollRowBuilder(month, nomer)
            .set(QStringLiteral("IsSobst"), isSobst)
            .ime(QString::fromUtf8(p.ime))
            .vid(p.vid)
            .egn(QString::fromUtf8(p.egn))
            .set({{QStringLiteral("LN4_IsLN4"), p.isLn4}, {QStringLiteral("LN4_DataRazdane"), p.birth}})
            .store(db());
    }
    void addContract(const QDate &month, int nomer)
    {
        db().exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, IzpIme) "
                                 "values (?, ?, ?, ?, ?, ?, ?)"),
                  {month.year(), nomer, MonthKey(month), MonthKey(month), QStringLiteral("София"), 1,
                   QStringLiteral("Изпълнител")});
    }
};

TEST_F(StartPageFixture, AnEmptyFolderHasNoMonthsNoCountsAndNoBirthdays)
{
    const TStartPageInfo info = ReadStartPageInfo(db(), QDate(2027, 3, 10));
    EXPECT_FALSE(info.LastMonth.isValid());
    EXPECT_FALSE(info.LastMonthGrDog.isValid());
    EXPECT_EQ(info.Employees, 0);
    EXPECT_EQ(info.Owners, 0);
    EXPECT_TRUE(info.Birthdays.isEmpty());
    EXPECT_EQ(StartPageMonthText(info.LastMonth), QStringLiteral("няма"));
    EXPECT_EQ(StartPageMonthText(info.LastMonthGrDog), QStringLiteral("няма"));
}

TEST_F(StartPageFixture, AFilledFolderShowsItsLatestMonthsAndTheCountsOfTheLatest)
{
    const QDate feb(2027, 2, 1), mar(2027, 3, 1);
    // February gets four employees against three in March, so a count of 4 or 7 would show that
    // the wrong month, or both months, were counted.
    for (int n = 1; n <= 4; ++n)
        addRow(feb, n, {"Служител", "7501011234"});
    // The three employees differ in Vid (0, 2 and 3), and the count below takes them all in.
    addRow(mar, 1, {"Иван", "7501011234", 0});
    addRow(mar, 2, {"Петър", "7601011234", 2});
    addRow(mar, 3, {"Мария", "7701011234", 3});
    // An owner numbered like an employee, told apart by IsSobst.
    addRow(mar, 1, {"Собственик", "6501011234", 1}, 1);
    addContract(QDate(2026, 11, 1), 1);
    addContract(QDate(2027, 1, 1), 2);

    // The reading date is three months past the latest row, so the months must come from the
    // stored rows and not from the date. The two latest months are found separately: March for
    // payroll, January for the contracts.
    const TStartPageInfo info = ReadStartPageInfo(db(), QDate(2027, 6, 1));
    EXPECT_EQ(info.LastMonth, mar);
    EXPECT_EQ(info.LastMonthGrDog, QDate(2027, 1, 1));
    EXPECT_EQ(info.Employees, 3);
    EXPECT_EQ(info.Owners, 1);
    EXPECT_EQ(StartPageMonthText(info.LastMonth), QStringLiteral("3/2027"));
    EXPECT_EQ(StartPageMonthText(QDate(2011, 12, 1)), QStringLiteral("12/2011"));
}

TEST_F(StartPageFixture, CivilContractsAloneGiveTheirMonthAndNoCounts)
{
    // The contract month doesn't stand in for a missing payroll month: LastMonth stays invalid,
    // and the counts and birthdays that depend on it stay empty.
    addContract(QDate(2026, 11, 1), 1);
    const TStartPageInfo info = ReadStartPageInfo(db(), QDate(2026, 11, 5));
    EXPECT_FALSE(info.LastMonth.isValid());
    EXPECT_EQ(info.LastMonthGrDog, QDate(2026, 11, 1));
    EXPECT_EQ(info.Employees, 0);
    EXPECT_EQ(info.Owners, 0);
    EXPECT_TRUE(info.Birthdays.isEmpty());
}

TEST_F(StartPageFixture, BirthdaysComeFromTheLatestMonthOnly)
{
    // Born on 11 March: tomorrow, but only a row of the previous month says so.
    addRow(QDate(2027, 2, 1), 1, {"Стар", "7503111234"});
    addRow(QDate(2027, 3, 1), 1, {"Нов", "7501011234"});
    EXPECT_TRUE(ReadStartPageInfo(db(), QDate(2027, 3, 10)).Birthdays.isEmpty());
}

struct BirthdayCase {
    const char *name;
    QDate today;
    std::vector<Person> persons; // rows of the month of today, in table order
    QStringList expected;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of the raw bytes.
std::ostream &operator<<(std::ostream &os, const BirthdayCase &c) { return os << c.name; }

// The fixture already derives from the GoogleTest base class, so just the parameter interface is
// added; TestWithParam would bring in that base a second time.
class BirthdayTest : public StartPageFixture, public ::testing::WithParamInterface<BirthdayCase>
{
};

TEST_P(BirthdayTest, ListsTheNextThreeDaysInDateOrder)
{
    const BirthdayCase &c = GetParam();
    const QDate month(c.today.year(), c.today.month(), 1);
    int nomer = 0;
    // Counting up gives the rows different numbers in the order of the case, which makes that
    // order the table order.
    for (const Person &p : c.persons)
        addRow(month, ++nomer, p);
    // The list is checked twice: as part of the whole page, where the month is looked up, and from
    // BirthdayLines, where the month is passed in.
    EXPECT_EQ(ReadStartPageInfo(db(), c.today).Birthdays, c.expected);
    EXPECT_EQ(BirthdayLines(db(), month, c.today), c.expected);
}

const QDate s_mar10(2027, 3, 10);

// The window runs from today to three days ahead: from 30 December, 2 January is listed and 3
// January is not. A birthday on 29 February is not moved to another day in a common year. A
// foreigner's given date wins over the number, so 8003101234 with 1985-07-01 isn't listed on 10
// March. The last digit need not be the right check digit: 8003101234 has the weighted sum 72,
// remainder 6, and still counts. The names given by the lambda must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BirthdayTest,
    ::testing::Values(
        BirthdayCase{"Today", s_mar10, {{"Иван Петров", "8003101234"}}, {"Днес Иван Петров има рожден ден!"}},
        BirthdayCase{"Tomorrow", s_mar10, {{"Мария", "7503111234"}}, {"Утре Мария има рожден ден!"}},
        BirthdayCase{"InThreeDaysWithTheDate", s_mar10, {{"Петър", "9003131234"}},
                     {"Петър има рожден ден на 13.03.2027г."}},
        BirthdayCase{"InFourDaysNot", s_mar10, {{"Петър", "9003141234"}}, {}},
        BirthdayCase{"YesterdayNot", s_mar10, {{"Петър", "9003091234"}}, {}},
        BirthdayCase{"BornThisCenturyMonthPlus40", s_mar10, {{"Дете", "0543121234"}},
                     {"Дете има рожден ден на 12.03.2027г."}},
        BirthdayCase{"AcrossNewYear", QDate(2027, 12, 30),
                     {{"Четвърти", "8001031234"}, {"Втори", "8012311234"}, {"Трети", "8001021234"},
                      {"Първи", "8012301234"}},
                     {"Днес Първи има рожден ден!", "Утре Втори има рожден ден!",
                      "Трети има рожден ден на 02.01.2028г."}},
        BirthdayCase{"TwentyNinthFebruarySkippedInACommonYear", QDate(2027, 2, 27), {{"Високосен", "0042291234"}},
                     {}},
        BirthdayCase{"TwentyNinthFebruaryInALeapYear", QDate(2028, 2, 27), {{"Високосен", "0042291234"}},
                     {"Високосен има рожден ден на 29.02.2028г."}},
        BirthdayCase{"InvalidEgnSkipped", s_mar10,
                     {{"Грешен", "7513101234"}, {"Празен", ""}, {"Иван", "8003101234"}},
                     {"Днес Иван има рожден ден!"}},
        BirthdayCase{"ForeignerByTheGivenDate", s_mar10,
                     {{"Чужденец", "1234567890", 0, 1, QStringLiteral("1985-03-12")},
                      {"Без дата", "1234567891", 0, 1, QVariant()},
                      {"ЕГН без значение", "8003101234", 0, 1, QStringLiteral("1985-07-01")}},
                     {"Чужденец има рожден ден на 12.03.2027г."}},
        BirthdayCase{"OwnersIncluded", s_mar10, {{"Собственик", "6003111234", 1}}, {"Утре Собственик има рожден ден!"}},
        BirthdayCase{"APersonWithTwoRowsOnce", s_mar10, {{"Иван", "8003111234"}, {"Иван", "8003111234"}},
                     {"Утре Иван има рожден ден!"}},
        BirthdayCase{"OrderedByDateNotByTable", s_mar10,
                     {{"Вдругиден", "8003121234"}, {"Утре", "8003111234"}, {"Днес", "8003101234"},
                      {"Също днес", "9003101234"}},
                     {"Днес Днес има рожден ден!", "Днес Също днес има рожден ден!", "Утре Утре има рожден ден!",
                      "Вдругиден има рожден ден на 12.03.2027г."}}),
    [](const ::testing::TestParamInfo<BirthdayCase> &info) { return std::string(info.param.name); });

} // namespace

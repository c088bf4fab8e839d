/*
 * Checks TPastMonthsTable, the grid of six past months, January to June 2008, from which a
 * sick-leave benefit is worked out for one person. Months on the payroll become fixed rows and the
 * rest become hand-entered rows, filled from stored values or from the month data. The tests seed
 * the database through the fixture, let the table build its rows, type into cells as text and then
 * look at totals, checks, the stored list or the printed report. Row numbers in the tests follow
 * from the seeding, since a month takes one row, or two when the person was hired during it.
 */
#include <functional>

#include <QDate>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "EQdException.h"
#include "PastMonthsFixture.h"

namespace {

// The first past month, January 2008.
const QDate s_jan(2008, 1, 1);

// The expected texts list the month, working days, days worked, unpaid days, sick days, gross, net
// and minimum wage. A leading '-' marks a payroll row and '*' a hand-entered one.
struct SourceCase
{
    const char *name;
    // A function and not data, because the cases are built before any fixture object exists; the
    // test hands itself over when it runs.
    std::function<void(PastMonthsFixture &)> setUp;
    QStringList januaryRows;
};

// The seeding lambdas stand outside the class and could not call the fixture's protected members.
// The using declarations make the builders public in this class, which is why each lambda casts
// its argument to it.
class PastMonthsSources : public PastMonthsFixture, public testing::WithParamInterface<SourceCase>
{
public:
    // The builders, for the cases.
    using PastMonthsFixture::addEmployeeMonth;
    using PastMonthsFixture::addHandEntered;
    using PastMonthsFixture::addMonth;
    using PastMonthsFixture::addRow;
    using PastMonthsFixture::egn;
};

// Lets GoogleTest print the case's name; without it a failure would show the bytes of the struct.
void PrintTo(const SourceCase &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace

TEST_P(PastMonthsSources, BuildsTheMonthsRowsFromItsSources)
{
    const SourceCase &c = GetParam();
    // Seeding comes before the first look at the table, whose rows are built from what is stored.
    c.setUp(*this);
    EXPECT_EQ(rowsOf(s_jan), c.januaryRows);
    // Every month is shown: six months, one or two rows each.
    QList<QDate> months;
    // A month split in two has its rows next to each other, so comparing with the last month noted
    // is enough to count each month once.
    for (int i = 0; i < table().RowCount(); ++i) {
        if (months.isEmpty() || months.last() != table().Row(i).Month)
            months << table().Row(i).Month;
    }
    EXPECT_EQ(months.size(), 6);
    EXPECT_EQ(months.first(), s_jan);
    EXPECT_EQ(months.last(), QDate(2008, 6, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PastMonthsSources,
    testing::Values(
        SourceCase{"payroll_row",
                   [](PastMonthsFixture &f) {
                       auto &s = static_cast<PastMonthsSources &>(f);
                       // The mask has 20 bits set, one for each of the days 1 to 20, which gives
                       // the 20 working days in the expected row. The same mask serves the other
                       // cases.
                       s.addMonth(2008, 1, 0xFFFFFu, 240);
                       // Several columns feed one cell: 15 days worked and 2 of paid leave make
                       // 17, 1 and 1 unpaid make 2, and the sick day stays 1.
                       s.addEmployeeMonth(s_jan, 600, 480, 15,
                                          {{QStringLiteral("PlatOtp_DniV"), 2}, {QStringLiteral("BrDniNepl"), 1},
                                           {QStringLiteral("BrDniNeplSluz"), 1}, {QStringLiteral("BolnDni"), 1}});
                   },
                   {QStringLiteral("- 1.2008|20|17|2|1|600.00|480.00|240.00")}},
        SourceCase{"hire_on_the_10th",
                   [](PastMonthsFixture &f) {
                       auto &s = static_cast<PastMonthsSources &>(f);
                       s.addMonth(2008, 1, 0xFFFFFu, 240);
                       // Starting on the 10th splits the month: days 1 to 9 of the mask give 9
                       // working days before the hire, days 10 to 20 give 11 on the payroll.
                       // Nothing is stored for the first part, so its 9 days count as unpaid.
                       s.addEmployeeMonth(s_jan, 300, 250, 11, {{QStringLiteral("A1_BegDay"), 10}});
                   },
                   {QStringLiteral("* 1.2008|9|0|9|0|0|0.00|240.00"),
                    QStringLiteral("- 1.2008|11|11|0|0|300.00|250.00|240.00")}},
        SourceCase{"hire_on_the_10th_with_stored_days",
                   [](PastMonthsFixture &f) {
                       auto &s = static_cast<PastMonthsSources &>(f);
                       s.addMonth(2008, 1, 0xFFFFFu, 240);
                       s.addEmployeeMonth(s_jan, 300, 250, 11, {{QStringLiteral("A1_BegDay"), 10}});
                       // Stored values fill the part before the hire: 8 worked and 1 unpaid
                       // replace the default of 9 unpaid days. The payroll part is the same as in
                       // the case above.
                       s.addHandEntered(s_jan, 200.5, 150, 8, 1, 0);
                   },
                   {QStringLiteral("* 1.2008|9|8|1|0|200.50|150.00|240.00"),
                    QStringLiteral("- 1.2008|11|11|0|0|300.00|250.00|240.00")}},
        SourceCase{"hand_entered_month",
                   [](PastMonthsFixture &f) {
                       auto &s = static_cast<PastMonthsSources &>(f);
                       s.addMonth(2008, 1, 0xFFFFFu, 240);
                       // The arguments after the month are gross, net, days worked, unpaid and
                       // sick. As 17 + 1 + 2 makes up the 20 working days, the row also passes as
                       // a complete month.
                       s.addHandEntered(s_jan, 600, 480, 17, 1, 2);
                   },
                   {QStringLiteral("* 1.2008|20|17|1|2|600.00|480.00|240.00")}},
        SourceCase{"month_data_only",
                   [](PastMonthsFixture &f) { static_cast<PastMonthsSources &>(f).addMonth(2008, 1, 0xFFFFFu, 240); },
                   {QStringLiteral("* 1.2008|20|0|20|0|0|0.00|240.00")}},
        SourceCase{"nothing_at_all", [](PastMonthsFixture &) {},
                   {QStringLiteral("* 1.2008|0|0|0|0|0.00|0.00|0.00")}},
        // A month without month data counts no working days and no minimum wage.
        SourceCase{"stored_days_without_month_data",
                   [](PastMonthsFixture &f) { static_cast<PastMonthsSources &>(f).addHandEntered(s_jan, 600, 480, 17); },
                   {QStringLiteral("* 1.2008|0|17|0|0|600.00|480.00|0.00")}},
        // Two payroll rows: the first in the order of the primary index (by number).
        SourceCase{"two_payroll_rows",
                   [](PastMonthsFixture &f) {
                       auto &s = static_cast<PastMonthsSources &>(f);
                       s.addMonth(2008, 1, 0xFFFFFu, 240);
                       // The row numbered 2 goes in first and the one numbered 1 second, so
                       // picking the first inserted row would show 900 and not the expected 500.
                       // Payroll rows are not topped up either: 5 days worked of 20 leave 0
                       // unpaid.
                       s.addRow(s_jan, {{QStringLiteral("OblDohod"), 900.0}, {QStringLiteral("OtrDni"), 7}}, 2, 2);
                       s.addRow(s_jan, {{QStringLiteral("OblDohod"), 500.0}, {QStringLiteral("OtrDni"), 5}}, 2, 1);
                   },
                   {QStringLiteral("- 1.2008|20|5|0|0|500.00|0.00|240.00")}},
        // Another person's months and another benefit's list key are not shown.
        SourceCase{"others_rows_ignored",
                   [](PastMonthsFixture &f) {
                       auto &s = static_cast<PastMonthsSources &>(f);
                       s.addMonth(2008, 1, 0xFFFFFu, 240);
                       // If this row were read, the month would show 17 days worked; if the
                       // payroll row below were read, it would be marked '-'. What is expected is
                       // the default of 20 unpaid days.
                       s.addHandEntered(s_jan, 600, 480, 17, 0, 0, QStringLiteral("6001010010"));
                       s.addRow(s_jan, {{QStringLiteral("OtrDni"), 20}}, 2, 3, QStringLiteral("6001010010"));
                   },
                   {QStringLiteral("* 1.2008|20|0|20|0|0|0.00|240.00")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PastMonthsFixture, OnlyDaysAndAmountsOfHandEnteredRowsAreEditable)
{
    addMonthData(firstPast, lastPast);
    // Just February is on the payroll, so row 0 is January, hand-entered, and row 1 is fixed.
    addEmployeeMonth(QDate(2008, 2, 1), 600, 480, 20);
    const int manual = table().FirstManualRow();
    ASSERT_EQ(manual, 0);
    ASSERT_FALSE(table().Row(1).Manual);
    for (int column = 0; column < TPastMonthsTable::ColumnCount; ++column) {
        SCOPED_TRACE(column);
        // Columns 2 to 6 hold days worked, unpaid days, sick days, gross and net. The month, its
        // working days and the minimum wage are given by the month and stay closed even in a
        // hand-entered row.
        EXPECT_EQ(table().IsEditable(0, column), column >= 2 && column <= 6);
        EXPECT_FALSE(table().IsEditable(1, column));
    }
    // A write to a payroll row is dropped without an error, so callers cannot tell from the call
    // that nothing changed.
    table().SetCellText(1, TPastMonthsTable::ColWorked, QStringLiteral("3"));
    EXPECT_EQ(table().Row(1).Cells[TPastMonthsTable::ColWorked], QStringLiteral("20")) << "a payroll row keeps its cells";
}

TEST_F(PastMonthsFixture, TotalsSumDaysAsWholeNumbersAndAmountsWithTwoDecimals)
{
    addMonthData(firstPast, lastPast, 240.5);
    addEmployeeMonth(QDate(2008, 2, 1), 600.25, 480, 20);
    table().SetCellText(0, TPastMonthsTable::ColWorked, QStringLiteral("12"));
    // The text that is no number also replaces the 20 unpaid days the row was filled with, which
    // is why just four months of 20 enter the total of 80.
    table().SetCellText(0, TPastMonthsTable::ColUnpaid, QStringLiteral("abc")); // read as 0
    table().SetCellText(0, TPastMonthsTable::ColGross, QStringLiteral("100.5"));
    table().SetCellText(0, TPastMonthsTable::ColNet, QStringLiteral("x")); // read as 0
    // Days worked 12 + 20; unpaid 0 + 0 + 4 * 20 (the month-data rows); gross
    // 100.5 + 600.25; minimum wage 6 * 240.5.
    EXPECT_EQ(table().TotalsTexts(),
              (QStringList{QStringLiteral("ОБЩО:"), QStringLiteral("120"), QStringLiteral("32"), QStringLiteral("80"),
                           QStringLiteral("0"), QStringLiteral("700.75"), QStringLiteral("480.00"),
                           QStringLiteral("1443.00")}));
}

// Typed amounts are read at four decimals and summed exactly; the total is shown
// rounded to cents, a half cent away from zero.
struct AmountTotalCase
{
    const char *name;
    QStringList gross; // typed into the first rows
    const char *total;
};

void PrintTo(const AmountTotalCase &c, std::ostream *os)
{
    *os << c.name;
}

class PastMonthsAmountTotals : public PastMonthsFixture, public testing::WithParamInterface<AmountTotalCase> {};

TEST_P(PastMonthsAmountTotals, AreExactSums)
{
    const AmountTotalCase &c = GetParam();
    addMonthData(firstPast, lastPast);
    // The months that get no amount keep the 0 they were filled with and add nothing to the total.
    for (int r = 0; r < c.gross.size(); ++r)
        table().SetCellText(r, TPastMonthsTable::ColGross, c.gross[r]);
    EXPECT_EQ(table().TotalsTexts().at(TPastMonthsTable::ColGross), QString::fromLatin1(c.total));
}

// Rounding happens once, on the sum: 0.105 + 0.2 is 0.305 and shows 0.31, and 100.0049 + 0.0001 is
// 100.0050 and shows 100.01. Rounding each amount first would turn the latter into 100.00. In the
// last case the 0.0001 is replaced by text read as 0, so the sum stays below the half cent.
INSTANTIATE_TEST_SUITE_P(
    Table, PastMonthsAmountTotals,
    testing::Values(
        AmountTotalCase{"six_dimes", QStringList(6, QStringLiteral("0.1")), "0.60"},
        AmountTotalCase{"up_to_a_half_cent", {QStringLiteral("0.105"), QStringLiteral("0.2")}, "0.31"},
        AmountTotalCase{"four_decimals_to_a_half_cent", {QStringLiteral("100.0049"), QStringLiteral("0.0001")},
                        "100.01"},
        AmountTotalCase{"below_the_half", {QStringLiteral("100.0049"), QStringLiteral("x")}, "100.00"}),
    [](const auto &info) { return std::string(info.param.name); });

struct CheckCase
{
    const char *name;
    // The five texts typed into the row under test, in the order of the table's columns.
    const char *worked, *unpaid, *sick, *gross, *net;
    const char *message; // empty: passes
};

void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

class PastMonthsChecks : public PastMonthsFixture, public testing::WithParamInterface<CheckCase> {};

TEST_P(PastMonthsChecks, RefuseTheFirstFailingHandEnteredRow)
{
    const CheckCase &c = GetParam();
    addMonthData(firstPast, lastPast);
    // January and February are on the payroll, so the rows the user can fill begin with row 2.
    addEmployeeMonth(QDate(2008, 1, 1), 600, 480, 20);
    addEmployeeMonth(QDate(2008, 2, 1), 600, 480, 20);
    // Rows 2 to 5 are hand-entered (March to June); row 2 (March) is valid, row 3
    // (April) gets the case's values, the later ones stay as filled.
    table().SetCellText(2, TPastMonthsTable::ColWorked, QStringLiteral("20"));
    // The row was filled with 20 unpaid days. Left in place next to 20 days worked they would make
    // 40 of 20, and this row would fail before the one under test.
    table().SetCellText(2, TPastMonthsTable::ColUnpaid, QStringLiteral("0"));
    // The order has to match the columns from ColWorked on, because the loop adds its index to
    // that column number.
    const QList<const char *> values{c.worked, c.unpaid, c.sick, c.gross, c.net};
    for (int i = 0; i < values.size(); ++i)
        table().SetCellText(3, TPastMonthsTable::ColWorked + i, QString::fromUtf8(values[i]));
    const auto failure = table().Check();
    // An empty message marks a case that must pass. The failure's text in the next line is
    // evaluated only if the expectation fails, that is when there is a failure to read it from.
    if (*c.message == 0) {
        EXPECT_FALSE(failure.has_value()) << failure->Message.toStdString();
        return;
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Row, 3);
    EXPECT_EQ(failure->Message, QString::fromUtf8(c.message));
}

// The month has 20 working days: 15 + 4 + 2 is 21 and is refused, 15 + 3 + 2 is 20 and passes. A
// fraction such as 1.5 counts as 0 days, not 1. Pay needs days worked or sick days, so 100 with 20
// unpaid days is refused while 100 with 20 sick days passes. With a net of 0.01 and no gross, net
// above gross is reported before pay without days.
INSTANTIATE_TEST_SUITE_P(
    Table, PastMonthsChecks,
    testing::Values(
        CheckCase{"no_days", "0", "0", "0", "0", "0.00",
                  "Въведете брой отр. дни (или в плат.отп.) или бр. дни в непл. отпуск или болнични"},
        CheckCase{"days_are_read_as_whole_numbers", "x", "", "1.5", "0", "0",
                  "Въведете брой отр. дни (или в плат.отп.) или бр. дни в непл. отпуск или болнични"},
        CheckCase{"too_many_days", "15", "4", "2", "400", "300",
                  "Сборът на отработените дни,дните в плат.отп.,болнични и неплатена отпуска трябва да\n\rда е "
                  "по-малък от общия брой работни дни за месеца"},
        CheckCase{"all_days_accepted", "15", "3", "2", "400", "300", ""},
        CheckCase{"net_above_gross", "20", "0", "0", "400.00", "500.00",
                  "Нетното възнаграждение не може да е по-голямо от брутното"},
        CheckCase{"net_equal_to_gross", "20", "0", "0", "400", "400", ""},
        // The first failing check is reported: days before amounts.
        CheckCase{"days_before_amounts", "25", "0", "0", "100", "500",
                  "Сборът на отработените дни,дните в плат.отп.,болнични и неплатена отпуска трябва да\n\rда е "
                  "по-малък от общия брой работни дни за месеца"},
        CheckCase{"pay_without_days", "0", "20", "0", "100", "0",
                  "Не може да има бруто или нето, когато няма зададени дни"},
        CheckCase{"net_without_days", "0", "20", "0", "0", "0.01",
                  "Нетното възнаграждение не може да е по-голямо от брутното"},
        CheckCase{"sick_days_with_pay", "0", "0", "20", "100", "80", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PastMonthsFixture, AMonthOfNothingPassesOnlyWhileItsDaysStayZero)
{
    // The month data begins in February, so January has 0 working days and its row consists of
    // zeros.
    addMonthData(QDate(2008, 2, 1), lastPast);
    ASSERT_EQ(rowsOf(firstPast), QStringList{QStringLiteral("* 1.2008|0|0|0|0|0.00|0.00|0.00")});
    // The other rows are made valid first, with 20 days worked and none unpaid, so that the result
    // depends on January alone.
    for (int r = 1; r < table().RowCount(); ++r) {
        table().SetCellText(r, TPastMonthsTable::ColWorked, QStringLiteral("20"));
        table().SetCellText(r, TPastMonthsTable::ColUnpaid, QStringLiteral("0"));
    }
    EXPECT_FALSE(table().Check().has_value());
    // One day worked already exceeds January's 0 working days, so the row that passed while it was
    // empty is now the first to fail.
    table().SetCellText(0, TPastMonthsTable::ColWorked, QStringLiteral("1"));
    ASSERT_TRUE(table().Check().has_value());
    EXPECT_EQ(table().Check()->Row, 0);
}

TEST_F(PastMonthsFixture, SaveReplacesThePersonsWholeListOfHandEnteredMonths)
{
    addMonthData(firstPast, lastPast);
    for (int m = 1; m <= 4; ++m)
        addEmployeeMonth(QDate(2008, m, 1), 600, 480, 20);
    // With January to April on the payroll, May becomes row 4 and shows these stored values, while
    // June in row 5 starts from the month data.
    addHandEntered(QDate(2008, 5, 1), 100, 90, 10, 10);
    addHandEntered(QDate(2007, 3, 1), 700, 600, 20); // outside the six months
    addHandEntered(QDate(2008, 5, 1), 900, 800, 20, 0, 0, QStringLiteral("6001010010"));
    ASSERT_EQ(table().RowCount(), 6);
    // Changes one cell of May and leaves the rest, so its saved row must combine the typed 150.5
    // with the stored 10, 10 and 90.
    table().SetCellText(4, TPastMonthsTable::ColGross, QStringLiteral("150.5"));
    table().SetCellText(5, TPastMonthsTable::ColWorked, QStringLiteral("7"));
    table().SetCellText(5, TPastMonthsTable::ColUnpaid, QStringLiteral("13"));
    table().SetCellText(5, TPastMonthsTable::ColSick, QStringLiteral("0"));

    table().Save();

    // Two rows remain for the person: the payroll months are not stored, and the row of March 2007
    // is gone although the table never showed it, because Save deletes the whole list before it
    // inserts.
    EXPECT_EQ(storedBoln(), (QStringList{QStringLiteral("2008-05-01 00:00:00|10|10|0|150.5|90|2005-01-01 00:00:00|2008|7"),
                                         QStringLiteral("2008-06-01 00:00:00|7|13|0|0|0|2005-01-01 00:00:00|2008|7")}));
    EXPECT_EQ(storedBoln(QStringLiteral("6001010010")).size(), 1) << "another person's list stays";
    // The values are stored as numbers.
    EXPECT_EQ(scalar(QStringLiteral("select typeof(OtrDni) || typeof(Brutno) from dolmBoln where EGN=? "
                                    "and Godina_Mesec like '2008-05%'"),
                     {egn})
                  .toString(),
              QStringLiteral("integerreal"));
}

TEST_F(PastMonthsFixture, APersonOnThePayrollInAllMonthsSavesAnEmptyList)
{
    addMonthData(firstPast, lastPast);
    for (int m = 1; m <= 6; ++m)
        addEmployeeMonth(QDate(2008, m, 1), 600, 480, 20);
    // An old row outside the six months gives the save something to remove; otherwise an empty
    // list at the end would prove nothing.
    addHandEntered(QDate(2007, 3, 1), 700, 600, 20);
    EXPECT_EQ(table().RowCount(), 6);
    // -1 means there is no hand-entered row, so callers must test for it before using the result
    // as a row number.
    EXPECT_EQ(table().FirstManualRow(), -1);
    EXPECT_FALSE(table().Check().has_value());
    // With no hand-entered month nothing is inserted, but the deletion still takes place and
    // empties the person's list.
    table().Save();
    EXPECT_TRUE(storedBoln().isEmpty());
}

TEST_F(PastMonthsFixture, AFailedSaveKeepsTheStoredList)
{
    addMonthData(firstPast, lastPast);
    addHandEntered(QDate(2008, 1, 1), 100, 90, 10, 10);
    addHandEntered(QDate(2007, 3, 1), 700, 600, 20);
    // Taken before the save, with one row inside the six months and one outside, so the comparison
    // at the end also covers the row the table does not show.
    const QStringList before = storedBoln();
    // The insert of June fails after the delete and the other inserts ran.
    db().exec(QStringLiteral("create trigger failJune before insert on dolmBoln when new.Godina_Mesec like '2008-06%' "
                             "begin select raise(abort, 'disk full'); end"));
    for (int r = 0; r < table().RowCount(); ++r)
        table().SetCellText(r, TPastMonthsTable::ColWorked, QStringLiteral("20"));

    EXPECT_THROW(table().Save(), EQdException);

    // The deletion and the inserts have to stand or fall together; without that, the failure in
    // June would leave the old list deleted.
    EXPECT_EQ(storedBoln(), before);
}

TEST_F(PastMonthsFixture, PrintsTheTableAsACp1251TextReport)
{
    addMonthData(firstPast, lastPast);
    // The report gets each sort of row: payroll with and without sick days, hand-entered with
    // stored values, and the remaining months filled from the month data.
    addEmployeeMonth(QDate(2008, 2, 1), 600, 480, 20);
    addEmployeeMonth(QDate(2008, 3, 1), 1234.56, 987.65, 18, {{QStringLiteral("BolnDni"), 2}});
    addHandEntered(QDate(2008, 4, 1), 500, 400, 20);
    // Keeps the title, header, footer and bytes it is given, so the report can be compared without
    // opening a window.
    RecordingPreview preview;

    table().Print(preview);

    ASSERT_EQ(preview.runs, 1);
    EXPECT_EQ(preview.title, QStringLiteral("Таблица за пресмятане на болнични"));
    // The report is 85 characters wide and the two heading lines are centred in it: 26 + 33 + 26
    // for the title and 21 + 43 + 21 for the line with the month and the person.
    const QString rule(85, QLatin1Char('-'));
    EXPECT_EQ(preview.header,
              (QStringList{QString(26, QLatin1Char(' ')) + QStringLiteral("ТАБЛИЦА ЗА ПРЕСМЯТАНЕ НА БОЛНИЧНИ")
                               + QString(26, QLatin1Char(' ')),
                           QString(21, QLatin1Char(' ')) + QStringLiteral("месец 1.2008, за служител с ЕГН: 7501010010")
                               + QString(21, QLatin1Char(' ')),
                           rule,
                           QStringLiteral(" Месец   Общо дни   Раб.дни   Дни непл.  Дни болн.    Бруто       Нето   "
                                          "    МРЗ    "),
                           rule}));
    EXPECT_EQ(preview.footer, (QStringList{rule, op().ReportFooter()}));
    // The macro has to expand to a string literal, since it is joined to the file name at compile
    // time.
    QFile golden(QStringLiteral(QD_BENEFITS_TEST_DATA "/past_months_report.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The comparison is made on the encoded bytes, so a wrong code page or line ending fails too;
    // the text is decoded just to make the failure message readable.
    EXPECT_EQ(preview.bytes, golden.readAll()) << Cp1251::toUnicode(preview.bytes).toStdString();
}

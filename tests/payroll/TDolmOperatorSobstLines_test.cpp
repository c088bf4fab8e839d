// The lines a build of the month's obligations writes: their columns, numbering,
// rounding, the lines left out, and the rules that changed over the years.

#include <ostream>

#include <gtest/gtest.h>

#include "SobstFixture.h"
#include "TDolmOperator.h"
#include "StatutoryFigures.h"
#include "TObezEnumerator.h"
#include "TObezTotals.h"
#include "TParagraph.h"

namespace {

// These masks choose what build works on: the first names a part of the month, the other two the
// kinds of rows in it. They are joined with |, so a test that adds both an owner and an employee
// must pass s_owners | s_others to get the lines of both.
constexpr quint8 s_payroll = SobstParts::PayrollRows;
constexpr quint8 s_owners = SobstRows::Owners;
constexpr quint8 s_others = SobstRows::Others;
constexpr int s_employee = 2;

Currency money(double value)
{
    return Currency::fromStorage(value);
}

// Returns the first line with exactly this text, or nullptr when the build wrote none. The pointer
// goes into the caller's vector, so that vector must stay alive and unchanged while it is used,
// and a caller must rule out nullptr before reading a field.
const SobstLine *find(const std::vector<SobstLine> &lines, const QString &text)
{
    for (const SobstLine &line : lines)
        if (line.text == text)
            return &line;
    return nullptr;
}

TEST(AddRoundedScaled, RoundsTheSumAndTheAddendToCentsBeforeAdding)
{
    struct Case {
        std::int64_t sum, addend, result;
    };
    // One cent is 100 units here. 12345 becomes 12300 on both sides and gives 24600, where the
    // exact sum 24690 would round to 24700. The addends 50 and 49 mark the limit: half a cent goes
    // up to 100, anything less drops to 0. The negative case shows halves moving away from zero,
    // -50 to -100 twice.
    for (const Case c : {Case{12345, 12345, 24600}, Case{0, 50, 100}, Case{0, 49, 0}, Case{-50, -50, -200},
                         Case{1000000, 4999, 1005000}, Case{1000000, 49, 1000000}}) {
        Currency sum = Currency::fromUnits(c.sum);
        TDolmOperator::AddRoundedScaled(sum, Currency::fromUnits(c.addend));
        EXPECT_EQ(sum, Currency::fromUnits(c.result)) << c.sum << " + " << c.addend;
    }
}

TEST(AddRoundedExt, RoundsTheSumAndTheValueToCentsBeforeAdding)
{
    long double sum = 1.005L;
    TDolmOperator::AddRoundedExt(sum, 2.004L);
    EXPECT_EQ(double(sum), 3.01);
    // Each -0.125 becomes -0.13, which makes -0.26. The exact sum is -0.25, so this case fails if
    // only the total is rounded, whereas 1.005 and 2.004 would reach 3.01 either way.
    sum = -0.125L;
    TDolmOperator::AddRoundedExt(sum, -0.125L);
    EXPECT_EQ(double(sum), -0.26);
}

class SobstLines : public SobstFixture
{
protected:
    // One employee and one owner of June 2011 whose lines cover every kind of line:
    // rated lines of both sides, employer-only and employee-only lines, the tax, the
    // unpaid-leave line and a voluntary line without a fund group.
    void addMixedMonth()
    {
        addWeekdayMonth(2011, 6);
        // The tax of 88.5 and the voluntary 7 and 3 come back unchanged in the lines, so the tests
        // compare them directly. The bases of 1000 and the two days of BrDniNepl only become
        // amounts through rates.
        addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnAfter1960()},
                                   {QStringLiteral("OblZaSocOs"), 1000.0}, {QStringLiteral("OblZaZOV"), 1000.0},
                                   {QStringLiteral("OblZaDZPO"), 1000.0}, {QStringLiteral("DOD"), 88.5},
                                   {QStringLiteral("BrDniNepl"), 2}, {QStringLiteral("DobrZdrav_OtRabot"), 7.0},
                                   {QStringLiteral("DobrZdrav_PrediDOD"), 3.0}});
        addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), 1}, {QStringLiteral("EGN"), egnAfter1960()},
                                   {QStringLiteral("OsnZap"), 420.0}, {QStringLiteral("CustOsnZap"), 1.0}});
    }
};

TEST_F(SobstLines, CarryTheirParagraphFundGroupAndRatesAndLeaveTheRestEmpty)
{
    addMixedMonth();
    build(2011, 6, s_payroll, s_owners | s_others);
    const std::vector<SobstLine> lines = this->lines(2011, 6);
    // Without this guard an empty result would pass the loop below without one check.
    ASSERT_GE(lines.size(), 8u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].text.toStdString());
        // Lines with no amounts are left out before numbering, so the numbers run 1, 2, 3 with no
        // holes where a line of the table is missing.
        EXPECT_EQ(lines[i].nomer, int(i + 1)) << "numbered without gaps";
        EXPECT_TRUE(lines[i].isObez.isNull());
        EXPECT_TRUE(lines[i].priklu4vane.isNull());
        EXPECT_EQ(money(lines[i].suma.toDouble()), lines[i].sobst + lines[i].sluz);
    }

    const QList<TParagraph> &table = ParagraphTable();
    // Row numbers in this test count from 1 while the list counts from 0, hence row - 1. The rates
    // come from the operator instead of fixed figures, so the loop below checks that a line uses
    // its own table row and the right side, and not how high the rate is.
    const auto rateOf = [&](int row, bool employee) {
        return op().ParagraphRate(table.at(row - 1), 2011, employee, 6).toDouble();
    };
    struct Expected {
        const char *text;
        int row; // of the paragraph table
    };
    for (const Expected e : {Expected{"ДОО 3 кат.труд след 31.12.1959г.", 2},
                             Expected{"Пълно ДОО за самоосиг.след 31.12.1959г.", 10},
                             Expected{"ДЗПО за универс.пенс.фонд", 13}, Expected{"ЗОВ от осигурител", 14},
                             Expected{"ЗОВ от осигурен", 19}, Expected{"ЗОВ за собственика", 20}}) {
        SCOPED_TRACE(e.text);
        const SobstLine *line = find(lines, QString::fromUtf8(e.text));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->paragraph.toString(), table.at(e.row - 1).Paragraph);
        EXPECT_EQ(line->fondGroup.toInt(), table.at(e.row - 1).FundGroup);
        EXPECT_EQ(line->perSobst.toDouble(), rateOf(e.row, false));
        EXPECT_EQ(line->perSluz.toDouble(), rateOf(e.row, true));
    }

    // The loop above has already asserted that this line and the employee's one exist, so both
    // pointers are read without a check. Taking either text out of that loop would remove the
    // guard.
    const SobstLine *employerOnly = find(lines, QStringLiteral("ЗОВ от осигурител"));
    EXPECT_TRUE(employerOnly->sluz.isZero());
    EXPECT_FALSE(employerOnly->sobst.isZero());
    const SobstLine *employeeOnly = find(lines, QStringLiteral("ЗОВ от осигурен"));
    EXPECT_TRUE(employeeOnly->sobst.isZero());

    // The unpaid-leave line: only the side that has an amount shows its rate.
    const SobstLine *unpaid = find(lines, QStringLiteral("ЗОВ за служители в непл.отп."));
    ASSERT_NE(unpaid, nullptr);
    EXPECT_EQ(unpaid->paragraph.toString(), QStringLiteral("560101"));
    EXPECT_EQ(unpaid->perSobst.toDouble(), rateOf(18, false));
    // The employee's rate is stored as 0 and not left empty, because the line is a rated one. The
    // tax line below has null in both rates, so a reader of the lines must tell null from 0.
    EXPECT_FALSE(unpaid->perSluz.isNull());
    EXPECT_EQ(unpaid->perSluz.toDouble(), 0.0);

    // The tax: on the employee's side, no rates.
    const SobstLine *tax = find(lines, QStringLiteral("Авансов данък по чл.42 ЗДДФЛ"));
    ASSERT_NE(tax, nullptr);
    EXPECT_EQ(tax->paragraph.toString(), QStringLiteral("$ДОД"));
    EXPECT_EQ(tax->fondGroup.toInt(), 7);
    EXPECT_TRUE(tax->sobst.isZero());
    EXPECT_EQ(tax->sluz, money(88.5));
    EXPECT_TRUE(tax->perSobst.isNull());
    EXPECT_TRUE(tax->perSluz.isNull());

    // The voluntary health line has no fund group and no rates.
    const SobstLine *voluntary = find(lines, QStringLiteral("Добр.здравно осиг."));
    ASSERT_NE(voluntary, nullptr);
    EXPECT_EQ(voluntary->paragraph.toString(), QStringLiteral("$ДобрЗдрав"));
    EXPECT_TRUE(voluntary->fondGroup.isNull());
    EXPECT_TRUE(voluntary->perSobst.isNull());
    EXPECT_EQ(voluntary->sobst, money(7));
    EXPECT_EQ(voluntary->sluz, money(3));
    EXPECT_EQ(voluntary->suma.toDouble(), 10.0);

    // The lines whose amounts stay 0 are not written.
    for (const SobstLine &line : lines)
        EXPECT_FALSE(line.sobst.isZero() && line.sluz.isZero()) << line.text.toStdString();
    EXPECT_EQ(find(lines, QStringLiteral("ДОД год.изр.приспадане")), nullptr);
}

TEST_F(SobstLines, TheOrderOfTheLinesIsFixed)
{
    addMixedMonth();
    build(2011, 6, s_payroll, s_owners | s_others);
    QStringList texts;
    for (const SobstLine &line : lines(2011, 6))
        texts << line.text;
    // Whatever is written keeps the order of the table of lines.
    const QStringList order{QStringLiteral("ДОО 3 кат.труд след 31.12.1959г."),
                            QStringLiteral("Болн.и майч. след 31.12.1959"),
                            QStringLiteral("Пълно ДОО за самоосиг.след 31.12.1959г."),
                            QStringLiteral("ДЗПО за универс.пенс.фонд"),
                            QStringLiteral("ЗОВ от осигурител"),
                            QStringLiteral("ЗОВ за служители в непл.отп."),
                            QStringLiteral("ЗОВ от осигурен"),
                            QStringLiteral("ЗОВ за собственика"),
                            QStringLiteral("Авансов данък по чл.42 ЗДДФЛ"),
                            QStringLiteral("Добр.здравно осиг."),
                            QStringLiteral("Фонд ТЗПБ")};
    int last = -1;
    for (const QString &text : texts) {
        // indexOf gives -1 for a text that is not in the list, so a new kind of line in this month
        // must be added to order first. The strict EXPECT_GT also catches a text written twice, as
        // its index would equal last.
        const int at = int(order.indexOf(text));
        ASSERT_GE(at, 0) << text.toStdString();
        EXPECT_GT(at, last) << text.toStdString();
        last = at;
    }
}

// Each row's contribution is rounded to cents before it is added: three rows of
// 0.125 make 0.39, not the 0.375 of the exact sum rounded.
TEST_F(SobstLines, EveryAddendIsRoundedToCentsBeforeItIsSummed)
{
    addWeekdayMonth(2011, 6);
    for (int i = 0; i < 3; ++i)
        addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnAfter1960()},
                                   {QStringLiteral("DobrPens_OtRabot"), 0.125}, {QStringLiteral("DOD"), 0.005}});
    build(2011, 6, s_payroll, s_others);
    const auto result = amounts(2011, 6);
    EXPECT_EQ(result.at(QStringLiteral("Добр.пенс.осиг.")).first, money(0.39));
    // Three times 0.005 becomes three times 0.01, which gives 0.03; the exact sum 0.015 would give
    // 0.02. In the pairs of amounts, first is the employer's side and second the employee's, where
    // the tax belongs.
    EXPECT_EQ(result.at(QStringLiteral("Авансов данък по чл.42 ЗДДФЛ")).second, money(0.03));
}

TEST_F(SobstLines, AMonthWithoutRowsWritesNoObligationLines)
{
    addWeekdayMonth(2011, 6);
    addRow(QDate(2011, 5, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("OblZaSocOs"), 1000.0}});
    const TSobstTotals totals = build(2011, 6, s_payroll | SobstParts::CivilContracts, s_owners | s_others);
    EXPECT_TRUE(lines(2011, 6).empty());
    EXPECT_DOUBLE_EQ(totals.socAfter, 0) << "set to 0 first";
    EXPECT_DOUBLE_EQ(totals.gross, 0);
}

// Without working days no health contribution on sick days or unpaid leave is
// computed, and nothing is divided by zero.
TEST_F(SobstLines, AMonthWithoutWorkingDaysHasNoHealthContributionOnDays)
{
    addMonth(2011, 6, 0, 240.0);
    // Sick days and both kinds of unpaid days are given, so the shares by day would need the count
    // of working days as divisor. The tax of 10 does not depend on days and is the one line left.
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnAfter1960()},
                               {QStringLiteral("BolnDni"), 3}, {QStringLiteral("BrDniNepl"), 2},
                               {QStringLiteral("BrDniNeplSluz"), 2}, {QStringLiteral("DOD"), 10.0}});
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), 1}, {QStringLiteral("EGN"), egnAfter1960()},
                               {QStringLiteral("OsnZap"), 0.0}, {QStringLiteral("BolnDni"), 3}});
    build(2011, 6, s_payroll, s_owners | s_others);
    const auto result = amounts(2011, 6);
    EXPECT_EQ(result.count(QStringLiteral("ЗОВ върху болн.и майч.")), 0u);
    EXPECT_EQ(result.count(QStringLiteral("ЗОВ за служители в непл.отп.")), 0u);
    EXPECT_EQ(result.count(QStringLiteral("ЗОВ за собственика")), 0u);
    EXPECT_EQ(result.size(), 1u) << "only the tax";
}

// ---- The rules of the older months ----

struct OldRuleCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from the names of the other cases.
    const char *name;
    int year;
    int month;
    int vid;
    // Extra columns of the row. A key such as Vid or EGN given here replaces the default that the
    // test sets first.
    QVariantMap columns;
    std::function<void(ExpectedLines &)> expect;
};

// GoogleTest finds this overload by the argument's type and prints the name of a failed case;
// without it the bytes of the struct would be shown.
void PrintTo(const OldRuleCase &c, std::ostream *os)
{
    *os << c.name;
}

class OldRules : public SobstFixture, public testing::WithParamInterface<OldRuleCase>
{
};

TEST_P(OldRules, ApplyByTheMonth)
{
    const OldRuleCase &c = GetParam();
    addWeekdayMonth(c.year, c.month);
    QVariantMap columns{{QStringLiteral("Vid"), c.vid}, {QStringLiteral("EGN"), egnAfter1960()}};
    for (auto it = c.columns.begin(); it != c.columns.end(); ++it)
        columns.insert(it.key(), it.value());
    addRow(QDate(c.year, c.month, 1), columns);
    build(c.year, c.month, s_payroll, s_owners | s_others);
    ExpectedLines expected(c.year, c.month);
    c.expect(expected);
    ASSERT_FALSE(expected.lines().empty());
    // The whole sets are compared, so a line too many fails as well as a missing or wrong one.
    // That is how a case shows that no tax line is written in November 2009.
    EXPECT_EQ(amounts(c.year, c.month), expected.lines());
}

// A tax-only owner (pensioner with no base) with sick days and the new tax flag.
const QVariantMap s_sickOwner{{QStringLiteral("OsnZap"), 0.0},      {QStringLiteral("Pod_Vid"), 1},
                              {QStringLiteral("BolnDni"), 2},       {QStringLiteral("Nov"), 1},
                              {QStringLiteral("DOD"), 30.0}};
// An employee whose gross is above the maximum, with the guaranteed fund due.
const QVariantMap s_richEmployee{{QStringLiteral("Vsitschko"), 3000.0}, {QStringLiteral("Falit_VnasqLi"), 1}};

// The health contribution on the minimum insurable income of an employee for the days.
Currency onMinimum(int year, int month, int days, int workDays)
{
    // The rate is an integer in thousandths of a percent, so 4.8 % is 4800 and the divisor 100000
    // turns it back into 0.048. Rate, days and working days go into a single ratio, and the cents
    // are rounded at the end. LL makes the divisor a 64-bit product.
    const TRate rate = ContributionRate(0x80000007, year, month, QString());
    return MinInsurableIncome(year, Statutory::Insured::Employee)
        .timesRatio(rate.thousandthsOfPercent() * days, 100000LL * workDays)
        .roundToCents();
}

Currency unpaidLeave(TDolmOperator &op, int year, int month, int days, int workDays)
{
    // GetMesecInfo must fill info before ZovNeplSluz takes it. The monthly amount comes from the
    // operator itself, so the tests that use this check the share by days, such as 2 of 20, its
    // rounding and the line it lands in, and not the amount.
    TMesecInfo info;
    op.GetMesecInfo(year, month, info);
    return Currency::fromStorage(op.ZovNeplSluz(year, month, info)).timesRatio(days, workDays).roundToCents();
}

// The same columns run on both sides of December 2009. For the owner the health share of the two
// sick days moves from the sick-pay line to the owner's line, and the tax of 30 starts to be
// written. For the employee with a gross of 3000 the fund's base is the full 3000 in November and
// 2000 in December.
INSTANTIATE_TEST_SUITE_P(
    Table, OldRules,
    testing::Values(
        // November 2009 has 21 working days, December 2009 23.
        OldRuleCase{"owner_november_2009_sick_days_in_the_sick_pay_line_no_tax", 2009, 11, 1, s_sickOwner,
                    [](ExpectedLines &e) { e.amounts(QStringLiteral("ЗОВ върху болн.и майч."), onMinimum(2009, 11, 2, 21), {}); }},
        OldRuleCase{"owner_december_2009_sick_days_in_the_owner_line_and_tax", 2009, 12, 1, s_sickOwner,
                    [](ExpectedLines &e) {
                        e.amounts(QStringLiteral("ЗОВ за собственика"), onMinimum(2009, 12, 2, 23), {})
                            .amounts(QStringLiteral("Авансов данък по чл.42 ЗДДФЛ"), {}, Currency::fromInt(30));
                    }},
        OldRuleCase{"employee_november_2009_uncapped_fund", 2009, 11, 2, s_richEmployee,
                    [](ExpectedLines &e) { e.employer(QStringLiteral("Фонд ГВРС"), 0x80000011, 3000); }},
        OldRuleCase{"employee_december_2009_capped_fund", 2009, 12, 2, s_richEmployee,
                    [](ExpectedLines &e) { e.employer(QStringLiteral("Фонд ГВРС"), 0x80000011, 2000); }}),
    [](const auto &info) { return std::string(info.param.name); });

// Up to November 2009 the unpaid-leave health contribution is due whatever the
// other insurable income; from December 2009 not at the maximum.
TEST_F(SobstFixture, UnpaidLeaveAtTheMaximumIsDueOnlyUpToNovember2009)
{
    for (const int month : {11, 12}) {
        SCOPED_TRACE(month);
        addWeekdayMonth(2009, month);
        // The other insurable income of 2000 is already the maximum, so nothing is left of it for
        // this employment. The one unpaid day is then the sole possible source of a line on unpaid
        // leave.
        addRow(QDate(2009, month, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnAfter1960()},
                                       {QStringLiteral("DrugiOsigDohod"), 2000.0}, {QStringLiteral("BrDniNepl"), 1}});
        build(2009, month, s_payroll, s_others);
        const auto result = amounts(2009, month);
        if (month == 11) {
            ASSERT_EQ(result.count(QStringLiteral("ЗОВ за служители в непл.отп.")), 1u);
            EXPECT_EQ(result.at(QStringLiteral("ЗОВ за служители в непл.отп.")).first,
                      unpaidLeave(op(), 2009, 11, 1, 21));
        } else {
            EXPECT_EQ(result.count(QStringLiteral("ЗОВ за служители в непл.отп.")), 0u);
        }
    }
}

// Before 2003 the employer's unpaid-leave part is paid with the employer's health
// line and the unpaid-leave line is not written.
TEST_F(SobstFixture, Before2003TheEmployersUnpaidLeavePartJoinsTheEmployersHealthLine)
{
    addWeekdayMonth(2002, 6);
    addRow(QDate(2002, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnAfter1960()},
                               {QStringLiteral("BrDniNepl"), 2}, {QStringLiteral("BrDniNeplSluz"), 3}});
    build(2002, 6, s_payroll, s_others);
    const std::vector<SobstLine> written = lines(2002, 6);
    const Currency part = unpaidLeave(op(), 2002, 6, 2, 20);
    ASSERT_FALSE(part.isZero());
    // One line in all, so neither the unpaid-leave line nor an employee's health line is written
    // for the three days of BrDniNeplSluz. The assertion also protects written[0].
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].text, QStringLiteral("ЗОВ от осигурител"));
    EXPECT_EQ(written[0].sobst, part);
    EXPECT_TRUE(written[0].sluz.isZero());
    EXPECT_EQ(written[0].suma.toDouble(), part.toStorage());

    // From 2003 the line of its own.
    addWeekdayMonth(2003, 6);
    addRow(QDate(2003, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnAfter1960()},
                               {QStringLiteral("BrDniNepl"), 2}});
    build(2003, 6, s_payroll, s_others);
    ASSERT_EQ(lines(2003, 6).size(), 1u);
    EXPECT_EQ(lines(2003, 6)[0].text, QStringLiteral("ЗОВ за служители в непл.отп."));
}

// Before 2007 the health contribution on sick pay is taken on the amounts, also
// those of art. 54 and of the sick-group benefit records; from 2007 on the days.
TEST_F(SobstFixture, Before2007SickPayHealthIsOnTheAmountsFrom2007OnTheDays)
{
    for (const int year : {2006, 2007}) {
        SCOPED_TRACE(year);
        addWeekdayMonth(year, 6);
        const QString egn = egnAfter1960();
        const int id = addRow(QDate(year, 6, 1),
                              {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egn},
                               {QStringLiteral("Boln"), 50.0}, {QStringLiteral("Obez_ch54"), 20.0},
                               {QStringLiteral("BolnDni"), 2}, {QStringLiteral("BrDniDete"), 1}});
        // A labour-accident record (kind 6 of the seeds, internal kind 12) of the row.
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, SumaRL, VedomID) "
                                 "values (?, ?, 6, 4, 30.004, 0.001, ?)"),
                  {QDate(year, 6, 1).toString(Qt::ISODate), egn, id});
        build(year, 6, s_payroll, s_others);
        const auto result = amounts(year, 6);
        ASSERT_EQ(result.count(QStringLiteral("ЗОВ върху болн.и майч.")), 1u);
        const TRate rate = ContributionRate(0x80000007, year, 6, QString());
        // For 2006 the base is 50 of Boln, 20 of Obez_ch54 and 30 of the record, together 100. For
        // 2007 the amounts no longer matter: 2 sick days, 1 child-raising day and the record's 4
        // days make 7 of the 21 working days of June.
        const Currency expected = year == 2006 ? (money(100) * rate).roundToCents() : onMinimum(year, 6, 7, 21);
        EXPECT_EQ(result.at(QStringLiteral("ЗОВ върху болн.и майч.")).first, expected);
    }
}

} // namespace

namespace {

// The sick-group benefits of a row are those the benefit enumerator totals for the
// row: its own records and the person's unbound ones of the kinds of the sick-leave
// group, labour accident and occupational disease; no deduction kinds, no records of
// other rows or persons.
TEST_F(SobstFixture, SickGroupBenefitsOfARowAreTheEnumeratorsTotals)
{
    db().exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid) "
                             "values ('Болнични група', 'Сума', 'Бр.дни', 10)"));
    // last_insert_rowid holds only the newest id, so it must be read before the next insert.
    const int sickGroup = scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    db().exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid, Udrujka) "
                             "values ('Удръжка', 'Сума', 'Бр.дни', 10, 1)"));
    const int deduction = scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    for (const int year : {2006, 2011}) {
        SCOPED_TRACE(year);
        addWeekdayMonth(year, 6);
        const QString month = QDate(year, 6, 1).toString(Qt::ISODate);
        const QString egn = egnAfter1960();
        const QString other = egnBornOn(QDate(1981, 1, 1), 3);
        const int row = addRow(QDate(year, 6, 1), {{QStringLiteral("Vid"), 2}, {QStringLiteral("EGN"), egn}});
        const int second = addRow(QDate(year, 6, 1), {{QStringLiteral("Vid"), 2}, {QStringLiteral("EGN"), egn},
                                                      {QStringLiteral("IsSobst"), 0}});
        addRow(QDate(year, 6, 1), {{QStringLiteral("Vid"), 2}, {QStringLiteral("EGN"), other}});
        const auto record = [&](const QString &person, int kind, int days, double suma, double sumaRL,
                                const QVariant &vedomId) {
            db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, SumaRL, VedomID) "
                                     "values (?, ?, ?, ?, ?, ?, ?)"),
                      {month, person, kind, days, suma, sumaRL, vedomId});
        };
        // Four records count: 2, 1, 3 and 4 days, 10 in all. Both null and 0 in VedomID mean a
        // record that is not bound to a row. The other three have 9 days and 500 each, so one of
        // them slipping in would change the total clearly.
        record(egn, sickGroup, 2, 10.004, 5.115, row);
        record(egn, sickGroup, 1, 3.333, 0.0, QVariant());
        record(egn, 6, 3, 20.0, 0.0, 0);   // labour accident, unbound
        record(egn, 7, 4, 7.5, 1.25, row); // occupational disease
        record(egn, sickGroup, 9, 500.0, 0.0, second);
        record(egn, deduction, 9, 500.0, 0.0, row);
        record(other, 6, 9, 500.0, 0.0, QVariant());

        TObezEnumerator enumerator(db(), op());
        TObezTotals sum;
        for (const int group : {10, 12, 13}) {
            // Fresh totals for each group; AddObezTotals then takes sum both as an operand and as
            // the target, which keeps a running total over the three groups.
            TObezTotals totals;
            enumerator.CalcTotals(row, egn, totals, ObezGroup(group), QDate(year, 6, 1));
            AddObezTotals(sum, totals, sum);
        }
        ASSERT_EQ(sum.Total.BrDni, 10);

        // The last argument is the Nomer of the first row and limits the build to it. The month
        // also holds the second row and the other person's, whose records of 500 would otherwise
        // go into the same line.
        build(year, 6, s_payroll, s_others, 0, QString(),
              scalar(QStringLiteral("select Nomer from dolmVedom where ID=?"), {row}).toInt());
        const TRate rate = ContributionRate(0x80000007, year, 6, QString());
        const Currency expected =
            year == 2006 ? ((sum.Total.Suma + sum.Total.SumaRL) * rate).roundToCents()
                         : onMinimum(year, 6, sum.Total.BrDni, 22);
        EXPECT_EQ(amounts(year, 6).at(QStringLiteral("ЗОВ върху болн.и майч.")).first, expected);
    }
}

} // namespace

// The rules by which employee rows, owner rows and civil-contract parts feed the
// lines of a month's obligations, checked on the whole set of lines a build writes.

#include <ostream>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "SobstFixture.h"
#include "StatutoryFigures.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"

namespace {

// Checks which lines of a month's obligations a build writes, and with what employer and employee
// amounts, for given source data. A test sets up the working days of the month, inserts payroll
// rows or contracts, runs build with a mask of parts and a mask of rows, and reads the lines back
// through amounts. Employee and owner rules are table driven: a case holds the columns that differ
// from a default row and a lambda that states the expected lines. These tables compare the whole
// set, so a surplus line fails just as a missing one does.
constexpr quint8 s_payroll = SobstParts::PayrollRows;
constexpr quint8 s_contracts = SobstParts::CivilContracts;
// The row masks go in the fourth argument of build, the part masks above in the third, and they
// can be joined with |. Both kinds are quint8 here, so the compiler does not notice when the two
// arguments are swapped.
constexpr quint8 s_owners = SobstRows::Owners;
constexpr quint8 s_others = SobstRows::Others;

// The seeded categories: 2 "Служител" (3, no flags), 5 "Работник 2 кат.", 6
// "Работник 1 кат.", 11 "Прогр.за заетост" (flag 16), 13 "Учител" (flag 32).
constexpr int s_employee = 2;
constexpr int s_category2 = 5;
constexpr int s_category1 = 6;
constexpr int s_programme = 11;
constexpr int s_teacher = 13;

// The texts are the keys under which the built lines are looked up, so they must match letter for
// letter, irregular endings included: L14 has no "г." after the year although L13 has it. The
// numbering has gaps (7, 21, 36, 39, 40, 41) where no constant is declared.
const QString L1 = QStringLiteral("ДОО 3 кат.труд преди 1.1.1960г.");
const QString L2 = QStringLiteral("ДОО обезщ.чл.222,ал.1 преди 1.1.1960г.");
const QString L3 = QStringLiteral("ДОО 3 кат.труд след 31.12.1959г.");
const QString L4 = QStringLiteral("ДОО в/у соц.разходи преди 1.1.1960г.");
const QString L5 = QStringLiteral("ДОО в/у соц.разходи след 31.12.1959г.");
const QString L6 = QStringLiteral("ДОО обезщ.чл.222,ал.1 след 31.12.1959г.");
const QString L8 = QStringLiteral("ДОО към осиг.заетост след 31.12.1959г.");
const QString L9 = QStringLiteral("ДОО по чл.114 преди 1.1.1960г.");
const QString L10 = QStringLiteral("ДОО по чл.114 след 31.12.1959г.");
const QString L11 = QStringLiteral("ДОО 1,2 кат.труд преди 1.1.1960г.");
const QString L12 = QStringLiteral("ДОО 1,2 кат.труд след 31.12.1959г.");
const QString L13 = QStringLiteral("Болн.и майч. преди 1.1.1960г.");
const QString L14 = QStringLiteral("Болн.и майч. след 31.12.1959");
const QString L15 = QStringLiteral("ДОО за самоосиг.преди 1.1.1960г.");
const QString L16 = QStringLiteral("ДОО за самоосиг.след 31.12.1959г.");
const QString L17 = QStringLiteral("Пълно ДОО за самоосиг.преди 1.1.1960г.");
const QString L18 = QStringLiteral("Пълно ДОО за самоосиг.след 31.12.1959г.");
const QString L19 = QStringLiteral("ДОО за земед.пр.преди 1.1.1960г.");
const QString L20 = QStringLiteral("ДОО за земед.пр.след 31.12.1959г.");
const QString L22 = QStringLiteral("Пълно ДОО за земед.пр.след 31.12.1959г.");
const QString L23 = QStringLiteral("ДЗПО за 1 кат.труд в проф.фонд");
const QString L24 = QStringLiteral("ДЗПО за 2 кат.труд в проф.фонд");
const QString L25 = QStringLiteral("ДЗПО за универс.пенс.фонд");
const QString L26 = QStringLiteral("ДОО след 31 дек.1959г.за ГД");
const QString L27 = QStringLiteral("ДОО преди 1 януари 1960г. за ГД");
const QString L28 = QStringLiteral("ЗОВ от осигурител");
const QString L29 = QStringLiteral("ЗОВ за служители в непл.отп.");
const QString L30 = QStringLiteral("ЗОВ върху болн.и майч.");
const QString L31 = QStringLiteral("ЗОВ от осигурен");
const QString L32 = QStringLiteral("ЗОВ за собственика");
const QString L33 = QStringLiteral("ЗОВ-ГД за сметка на възложителя");
const QString L34 = QStringLiteral("ЗОВ-ГД за сметка на изпълнителя");
const QString L35 = QStringLiteral("Авансов данък по чл.42 ЗДДФЛ");
const QString L37 = QStringLiteral("Авансов данък по чл.43 ЗДДФЛ");
const QString L38 = QStringLiteral("Добр.пенс.осиг.");
const QString L42 = QStringLiteral("Фонд ТЗПБ");
const QString L43 = QStringLiteral("Фонд ГВРС");
const QString L44 = QStringLiteral("УчПФ");

// Expected amounts go through the same Currency type as the built ones, so they are compared as
// Currency and not as raw doubles.
Currency money(double value)
{
    return Currency::fromStorage(value);
}

// ---- Employee rows ----

struct EmployeeCase
{
    // Also becomes the last part of the gtest name, so it must be unique within its table and hold
    // nothing but letters, digits and underscores.
    const char *name;
    int year;
    bool before1960;
    int category; // 0: the case's own category (catTrud, flags)
    // Read together with flags when category is 0; a case that names a seeded category leaves both
    // at 0 and they are not used.
    int catTrud;
    int flags;
    // Laid over the default row of the test body: a key given here replaces the default, as
    // Vsitschko 5000 does with 1200, and a new key is added to it.
    QVariantMap columns;
    // The lines the row feeds, beyond the common ones, with S 1000, Z 900, P 800.
    std::function<void(ExpectedLines &)> expect;
};

// gtest finds this by the namespace of its argument, so it has to stay beside EmployeeCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const EmployeeCase &c, std::ostream *os)
{
    *os << c.name;
}

// SobstFixture is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class EmployeeRules : public SobstFixture, public testing::WithParamInterface<EmployeeCase>
{
};

// Inserts one row, builds the payroll part for non-owners and compares everything written for the
// month with what the case's lambda put into ExpectedLines. The three bases differ on purpose of
// the check: with 1000 for social insurance, 900 for health and 800 for the additional pension, a
// line computed on the wrong base gives another amount.
TEST_P(EmployeeRules, FeedTheirLines)
{
    const EmployeeCase &c = GetParam();
    addWeekdayMonth(c.year, 6);
    // Vid ties the row to its category. A category made here exists for this one case, which lets
    // it combine a labour category with flags that the seeded categories lack.
    const int vid = c.category != 0 ? c.category : addCategory(c.catTrud, c.flags);
    QVariantMap columns{{QStringLiteral("Vid"), vid},
                        {QStringLiteral("EGN"), c.before1960 ? egnBefore1960() : egnAfter1960()},
                        {QStringLiteral("OblZaSocOs"), 1000.0},
                        {QStringLiteral("OblZaZOV"), 900.0},
                        {QStringLiteral("OblZaDZPO"), 800.0},
                        {QStringLiteral("Vsitschko"), 1200.0},
                        {QStringLiteral("DOD"), 61.23}};
    // QVariantMap::insert overwrites the value of an existing key, so the case must be applied
    // after the defaults; the other way round the defaults would win.
    for (auto it = c.columns.begin(); it != c.columns.end(); ++it)
        columns.insert(it.key(), it.value());
    addRow(QDate(c.year, 6, 1), columns);

    build(c.year, 6, s_payroll, s_others);

    ExpectedLines expected(c.year, 6);
    c.expect(expected);
    // Guards against a lambda that states next to nothing. Two is the smallest count in the table:
    // art222_born_before expects just its compensation line and the tax.
    ASSERT_GE(expected.lines().size(), 2u);
    EXPECT_EQ(amounts(c.year, 6), expected.lines());
}

// The lines every ordinary row of 2011 born after 1959 feeds: health, the
// labour-accident fund, the universal fund and the tax.
void ordinary2011(ExpectedLines &e, bool before1960 = false)
{
    // Each amount comes from a different base of the default row: health from OblZaZOV 900, the
    // labour-accident fund from OblZaSocOs 1000. The fund has an employer's share and no
    // employee's.
    e.employer(L28, 0x80000007, 900).employee(L31, 0x40000007, 900).employer(L42, 0x80000010, 1000);
    // A row born before 1960 gets no universal-fund line although its OblZaDZPO is still 800. The
    // flag must agree with the case's before1960, since the lambda has no access to the case.
    if (!before1960)
        e.shares(L25, 0x80000006, 0x40000006, 800);
    // The tax is not computed from a rate: the row's DOD 61.23 is expected unchanged, on the
    // employee's side.
    e.amounts(L35, Currency(), money(61.23));
}

// The lambdas run inside the test body, not while the table is built. Calls for the same line add
// up in ExpectedLines, so a case can start from ordinary2011 and put a further amount on a line
// that is already there.
INSTANTIATE_TEST_SUITE_P(
    Table, EmployeeRules,
    testing::Values(
        EmployeeCase{"category3_born_after", 2011, false, s_employee, 0, 0, {},
                     [](ExpectedLines &e) {
                         ordinary2011(e);
                         e.shares(L3, 0x84000001, 0x44000001, 1000);
                     }},
        EmployeeCase{"category3_born_before", 2011, true, s_employee, 0, 0, {},
                     [](ExpectedLines &e) {
                         ordinary2011(e, true);
                         // In the code pairs the employer's side begins with the bit 0x80000000
                         // and the employee's with 0x40000000. Birth before 1960 adds 0x20000000
                         // to both: 0x84000001 becomes 0xA4000001 and 0x44000001 becomes
                         // 0x64000001, and the line changes from L3 to L1.
                         e.shares(L1, 0xA4000001, 0x64000001, 1000);
                     }},
        EmployeeCase{"category3_civil_servant_ignores_art114", 2011, false, 0, 3, 1,
                     {{QStringLiteral("Chlen114"), 1}},
                     [](ExpectedLines &e) {
                         ordinary2011(e);
                         // Flag 1 of the category outweighs Chlen114: the row stays on L3 instead
                         // of moving to L10, and its codes end in 2 where an ordinary
                         // third-category row has 1.
                         e.shares(L3, 0x84000002, 0x44000002, 1000);
                     }},
        EmployeeCase{"art114_born_after", 2011, false, s_employee, 0, 0, {{QStringLiteral("Chlen114"), 1}},
                     [](ExpectedLines &e) {
                         ordinary2011(e);
                         // Chlen114 moves the whole base of 1000 from L3 to L10 and adds
                         // 0x00800000 to both codes; health, accident fund, universal fund and tax
                         // stay as for an ordinary row.
                         e.shares(L10, 0x84800001, 0x44800001, 1000);
                     }},
        EmployeeCase{"art114_born_before", 2011, true, s_employee, 0, 0, {{QStringLiteral("Chlen114"), 1}},
                     [](ExpectedLines &e) {
                         ordinary2011(e, true);
                         e.shares(L9, 0xA4800001, 0x64800001, 1000);
                     }},
        EmployeeCase{"employment_programme", 2011, false, s_programme, 0, 0, {},
                     [](ExpectedLines &e) {
                         ordinary2011(e);
                         // The programme's category replaces L3 by L8, with 0x00400000 added to
                         // both codes. The row must not feed L3 as well, which the comparison of
                         // the whole set would show.
                         e.shares(L8, 0x84400001, 0x44400001, 1000);
                     }},
        EmployeeCase{"category1_with_social_expenses", 2011, false, s_category1, 0, 0,
                     {{QStringLiteral("SocRazhodi"), 100.0}},
                     [](ExpectedLines &e) {
                         ordinary2011(e);
                         // Social expenses of 100 get a line of their own and do not lower the
                         // main base of 1000. They do lower the base of the professional fund: 800
                         // - 100 = 700. The universal fund, already stated by ordinary2011, keeps
                         // the full 800.
                         e.shares(L12, 0x98000001, 0x58000001, 1000)
                             .shares(L5, 0x98000017, 0x58000017, 100)
                             .employer(L23, 0x90000005, 700);
                     }},
        EmployeeCase{"category2_born_before", 2011, true, s_category2, 0, 0,
                     {{QStringLiteral("SocRazhodi"), 100.0}},
                     [](ExpectedLines &e) {
                         ordinary2011(e, true);
                         // The same 800 - 100 = 700 holds for the second category. Birth before
                         // 1960 removes the universal fund but not the professional one, which is
                         // paid by the employer alone.
                         e.shares(L11, 0xB8000001, 0x78000001, 1000)
                             .shares(L4, 0xB8000017, 0x78000017, 100)
                             .employer(L24, 0x88000005, 700);
                     }},
        EmployeeCase{"art222_compensation_skips_the_ordinary_lines", 2011, false, s_employee, 0, 0,
                     {{QStringLiteral("Obez_ch222"), 500.0}, {QStringLiteral("Falit_VnasqLi"), 1}},
                     [](ExpectedLines &e) {
                         // A non-zero Obez_ch222 sends the row down another path: the social base
                         // goes to L6, and the health lines and the accident fund drop out.
                         // Falit_VnasqLi is set to show that the guaranteed fund drops out too.
                         // The base is OblZaSocOs 1000, not the 500 of the compensation itself.
                         e.shares(L6, 0x84000013, 0x44000013, 1000)
                             .shares(L25, 0x80000006, 0x40000006, 800)
                             .amounts(L35, Currency(), money(61.23));
                     }},
        EmployeeCase{"art222_born_before", 2011, true, s_employee, 0, 0, {{QStringLiteral("Obez_ch222"), 500.0}},
                     [](ExpectedLines &e) {
                         // With birth before 1960 the universal fund falls away as well, so the
                         // compensation line and the tax are what is left.
                         e.shares(L2, 0xA4000013, 0x64000013, 1000).amounts(L35, Currency(), money(61.23));
                     }},
        EmployeeCase{"teachers_fund", 2011, false, s_teacher, 0, 0, {},
                     [](ExpectedLines &e) {
                         ordinary2011(e);
                         // The teachers' fund comes on top of the third-category line, on the same
                         // base of 1000, and has an employer's share only.
                         e.shares(L3, 0x84000001, 0x44000001, 1000).employer(L44, 0x80000014, 1000);
                     }},
        EmployeeCase{"guaranteed_fund_capped_at_the_maximum", 2011, false, s_employee, 0, 0,
                     {{QStringLiteral("Falit_VnasqLi"), 1}, {QStringLiteral("Vsitschko"), 5000.0},
                      {QStringLiteral("SocRazhodi"), 100.0}},
                     [](ExpectedLines &e) {
                         ordinary2011(e);
                         // The guaranteed fund is based on Vsitschko, not on OblZaSocOs. Its 5000
                         // exceeds the maximum insurable income of the month, so 2000 is the base;
                         // the 100 of social expenses does not change it.
                         e.shares(L3, 0x84000001, 0x44000001, 1000)
                             .shares(L5, 0x84000017, 0x44000017, 100)
                             .employer(L43, 0x80000011, 2000);
                     }},
        EmployeeCase{"management_contract_2007_health_and_tax_go_to_the_contract_lines", 2007, false, 0, 3, 8, {},
                     [](ExpectedLines &e) {
                         // Written out without ordinary2011 because flag 8 moves three things in
                         // 2007: the employer's health share goes to L33, the employee's to L34,
                         // both under codes ending in F, and the tax goes to L37 instead of L35.
                         // Social insurance, accident fund and universal fund stay where they are.
                         e.shares(L3, 0x84000001, 0x44000001, 1000)
                             .employer(L33, 0x8000000F, 900)
                             .employee(L34, 0x4000000F, 900)
                             .employer(L42, 0x80000010, 1000)
                             .shares(L25, 0x80000006, 0x40000006, 800)
                             .amounts(L37, Currency(), money(61.23));
                     }},
        EmployeeCase{"management_contract_2008_as_any_row", 2008, false, 0, 3, 8, {},
                     [](ExpectedLines &e) {
                         // The same category flag a year later has no effect on the choice of
                         // lines. Together with the 2007 case this fixes the year in which the
                         // rule changes.
                         e.shares(L3, 0x84000001, 0x44000001, 1000)
                             .employer(L28, 0x80000007, 900)
                             .employee(L31, 0x40000007, 900)
                             .employer(L42, 0x80000010, 1000)
                             .shares(L25, 0x80000006, 0x40000006, 800)
                             .amounts(L35, Currency(), money(61.23));
                     }},
        EmployeeCase{"sick_and_maternity_pay", 2011, false, s_employee, 0, 0,
                     // June 2011 has 22 working days.
                     {{QStringLiteral("Boln"), 100.0}, {QStringLiteral("BolnRL"), 30.0},
                      {QStringLiteral("Mai4_Boln"), 50.0}, {QStringLiteral("BolnDni"), 3},
                      {QStringLiteral("Mai4_DniV"), 2}, {QStringLiteral("BroiNeosig"), 2.0}},
                     [](ExpectedLines &e) {
                         ordinary2011(e);
                         e.shares(L3, 0x84000001, 0x44000001, 1000);
                         // One call for each pay column: BolnRL 30, Boln 100 and Mai4_Boln 50.
                         // They share one line, with an employer's share and no employee's.
                         for (double pay : {30.0, 100.0, 50.0})
                             e.employer(L14, 0x8000000D, pay);
                         // 240 x 5 / 22 on the health rate.
                         const Currency onDays = (MinInsurableIncome(2011, Statutory::Insured::Employee)
                                                      .timesRatio(ContributionRate(0x80000007, 2011, 6, QString())
                                                                          .thousandthsOfPercent()
                                                                      * 5,
                                                                  100000 * 22))
                                                     .roundToCents();
                         // The 5 days are BolnDni 3 and Mai4_DniV 2 together. The charge rests on
                         // the minimum insurable income and the days, not on the pay, and falls to
                         // the employer. A rate in thousandths of a percent is divided by 100000
                         // to give a fraction, hence 100000 x 22 as the divisor.
                         e.amounts(L30, onDays, Currency());
                         // The family members: (Z + sick and maternity pay) x 2 x both rates.
                         const Currency family =
                             (money(1080) * 2)
                                 .timesRatio(ContributionRate(0x40000008, 2011, 6, QString()).thousandthsOfPercent()
                                                 * ContributionRate(0xC0000007, 2011, 6, QString())
                                                       .thousandthsOfPercent(),
                                             100000LL * 100000LL)
                                 .roundToCents();
                         // Adds to the employee's health that ordinary2011 has already put on L31.
                         // The 1080 is 900 + 30 + 100 + 50 and the 2 is BroiNeosig. Two rates are
                         // multiplied, so the divisor is 100000 twice; the LL is needed because
                         // that product, 10000000000, does not fit a 32-bit int.
                         e.amounts(L31, Currency(), family);
                     }},
        EmployeeCase{"voluntary_contributions", 2011, false, s_employee, 0, 0,
                     {{QStringLiteral("DobrPens_OtRabot"), 10.0}, {QStringLiteral("DobrPens_PrediDOD"), 4.0},
                      {QStringLiteral("DobrPens_SledDOD"), 1.5}},
                     [](ExpectedLines &e) {
                         ordinary2011(e);
                         // The employer's side is DobrPens_OtRabot 10; the employee's joins the
                         // parts before and after tax, 4 + 1.5 = 5.5. These are amounts taken from
                         // the row, with no rate applied.
                         e.shares(L3, 0x84000001, 0x44000001, 1000).amounts(L38, money(10), money(5.5));
                     }}),
    [](const auto &info) { return std::string(info.param.name); });

// The unpaid-leave line has its own amounts: the month's unpaid-leave health
// contribution x days / working days, per side.
TEST_F(SobstFixture, UnpaidLeaveHealthIsSharedByTheDaysOfEachSide)
{
    addWeekdayMonth(2011, 6); // 22 working days
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnAfter1960()},
                               {QStringLiteral("BrDniNepl"), 2}, {QStringLiteral("Nepl_Ch167a"), 1},
                               {QStringLiteral("BrDniNeplSluz"), 4}, {QStringLiteral("BrDniNeplBezStaj"), 1}});
    build(2011, 6, s_payroll, s_others);
    TMesecInfo info;
    // ZovNeplSluz takes the month's data as an argument, so info has to be filled before the next
    // line uses it.
    op().GetMesecInfo(2011, 6, info);
    const Currency n = money(op().ZovNeplSluz(2011, 6, info));
    // With a zero contribution both shares would be zero and the comparisons below would hold
    // whatever the day counts were.
    ASSERT_FALSE(n.isZero());
    const auto result = amounts(2011, 6);
    ASSERT_EQ(result.count(L29), 1u);
    // The row has 2 + 1 + 4 + 1 = 8 days of unpaid leave in four columns: 3 of them (2 + 1) count
    // for the employer and 5 (4 + 1) for the employee. Each share is rounded by itself, so the two
    // need not add up to a rounded 8/22.
    EXPECT_EQ(result.at(L29).first, n.timesRatio(3, 22).roundToCents());
    EXPECT_EQ(result.at(L29).second, n.timesRatio(5, 22).roundToCents());

    // Other insurable income at the maximum: no unpaid-leave health insurance.
    db().exec(QStringLiteral("update dolmVedom set DrugiOsigDohod=2000"));
    // Building the same month again replaces its lines; otherwise the L29 of the first build would
    // still be found.
    build(2011, 6, s_payroll, s_others);
    EXPECT_EQ(amounts(2011, 6).count(L29), 0u);
}

TEST_F(SobstFixture, BirthDateSplitsAtTheFirstOfJanuary1960)
{
    addWeekdayMonth(2011, 6);
    // The two birth dates are neighbouring days, so a comparison that is off by one day puts one
    // of the two rows on the wrong line.
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee},
                               {QStringLiteral("EGN"), egnBornOn(QDate(1960, 1, 1), 4)},
                               {QStringLiteral("OblZaSocOs"), 1000.0}, {QStringLiteral("OblZaZOV"), 1000.0}});
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee},
                               {QStringLiteral("EGN"), egnBornOn(QDate(1959, 12, 31), 6)},
                               {QStringLiteral("OblZaSocOs"), 400.0}, {QStringLiteral("OblZaDZPO"), 300.0}});
    // A foreigner is placed by the date of the card.
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), QStringLiteral("1000000000")},
                               {QStringLiteral("LN4_IsLN4"), 1}, {QStringLiteral("LN4_DataRazdane"), QStringLiteral("1950-05-05")},
                               {QStringLiteral("OblZaSocOs"), 100.0}, {QStringLiteral("Vsitschko"), 150.0}});
    const TSobstTotals totals = build(2011, 6, s_payroll, s_others);
    const auto result = amounts(2011, 6);
    ExpectedLines e(2011, 6);
    EXPECT_EQ(result.at(L3), e.shares(L3, 0x84000001, 0x44000001, 1000).lines().at(L3));
    ExpectedLines before(2011, 6);
    // One call for each of the two rows born before 1960: the citizen with 400 and the foreigner
    // with 100.
    before.shares(L1, 0xA4000001, 0x64000001, 400).shares(L1, 0xA4000001, 0x64000001, 100);
    EXPECT_EQ(result.at(L1), before.lines().at(L1));
    // The totals are split by birth in the same way as the lines: 500 is 400 + 100. The 300 of
    // dzpoBefore is counted although a row born before 1960 feeds no universal fund. The gross 150
    // comes from the third row, the only one with Vsitschko.
    EXPECT_DOUBLE_EQ(totals.socAfter, 1000);
    EXPECT_DOUBLE_EQ(totals.socBefore, 500);
    EXPECT_DOUBLE_EQ(totals.zovAfter, 1000);
    EXPECT_DOUBLE_EQ(totals.zovBefore, 0);
    EXPECT_DOUBLE_EQ(totals.dzpoAfter, 0);
    EXPECT_DOUBLE_EQ(totals.dzpoBefore, 300);
    EXPECT_DOUBLE_EQ(totals.gross, 150);
}

// The bases are summed over every row read, owners too; the gross only over the
// non-owner rows taken.
TEST_F(SobstFixture, TotalsCountEveryRowReadButTheGrossOnlyOfTheOthersTaken)
{
    addWeekdayMonth(2011, 6);
    // Vid 1 makes this an owner's row. Its 999 must never appear in the gross, neither when owners
    // are taken nor when the others are.
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), 1}, {QStringLiteral("EGN"), egnAfter1960()},
                               {QStringLiteral("OblZaSocOs"), 420.0}, {QStringLiteral("Vsitschko"), 999.0}});
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnAfter1960()},
                               {QStringLiteral("OblZaSocOs"), 80.0}, {QStringLiteral("Vsitschko"), 100.0}});
    // The row mask limits the lines and the gross but not the bases: 420 + 80 = 500 comes back for
    // either mask.
    TSobstTotals totals = build(2011, 6, s_payroll, s_owners);
    EXPECT_DOUBLE_EQ(totals.socAfter, 500);
    EXPECT_DOUBLE_EQ(totals.gross, 0);
    totals = build(2011, 6, s_payroll, s_others);
    EXPECT_DOUBLE_EQ(totals.socAfter, 500);
    EXPECT_DOUBLE_EQ(totals.gross, 100);
    totals = build(2011, 6, s_contracts, s_others);
    EXPECT_DOUBLE_EQ(totals.socAfter, 0) << "contracts alone leave the totals at 0";
    EXPECT_DOUBLE_EQ(totals.gross, 0);
}

// ---- Owner rows ----

struct OwnerCase
{
    const char *name;
    int year;
    int month;
    bool before1960;
    // Laid over the default owner row. CustOsnZap chooses the kind of insurance, and Pod_Vid, when
    // set, leaves the owner with health insurance alone.
    QVariantMap columns;
    std::function<void(ExpectedLines &)> expect;
};

void PrintTo(const OwnerCase &c, std::ostream *os)
{
    *os << c.name;
}

class OwnerRules : public SobstFixture, public testing::WithParamInterface<OwnerCase>
{
};

// Like the employee test, but with an owner's row (Vid 1) and the owners' mask. The default DOD of
// 40 is there for each case, so a case that does not state L35 also checks that no tax line is
// written.
TEST_P(OwnerRules, FeedTheirLines)
{
    const OwnerCase &c = GetParam();
    addWeekdayMonth(c.year, c.month);
    QVariantMap columns{{QStringLiteral("Vid"), 1},
                        {QStringLiteral("EGN"), c.before1960 ? egnBefore1960() : egnAfter1960()},
                        {QStringLiteral("OsnZap"), 500.0},
                        {QStringLiteral("DOD"), 40.0}};
    for (auto it = c.columns.begin(); it != c.columns.end(); ++it)
        columns.insert(it.key(), it.value());
    addRow(QDate(c.year, c.month, 1), columns);
    build(c.year, c.month, s_payroll, s_owners);
    ExpectedLines expected(c.year, c.month);
    c.expect(expected);
    // An empty expectation would also match a build that took no row at all, so it is refused.
    ASSERT_FALSE(expected.lines().empty());
    EXPECT_EQ(amounts(c.year, c.month), expected.lines());
}

// Owners' health goes wholly on the employer's side of L32, under the code that joins both shares
// (0x80000000 and 0x40000000 give 0xC0000000). The base is a parameter because one case takes it
// from another column.
void ownerHealth(ExpectedLines &e, double base = 500)
{
    e.employer(L32, 0xC0000007, base);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OwnerRules,
    testing::Values(
        OwnerCase{"kind1_full_insurance", 2011, 6, false, {{QStringLiteral("CustOsnZap"), 1.0}},
                  [](ExpectedLines &e) {
                      // The social insurance is split into two shares, whereas the universal fund
                      // is expected as one amount on the employer's side under the joint code
                      // 0xC0000006.
                      e.shares(L18, 0x80000004, 0x40000004, 500).employer(L25, 0xC0000006, 500);
                      ownerHealth(e);
                  }},
        OwnerCase{"kind1_born_before", 2011, 6, true, {{QStringLiteral("CustOsnZap"), 1.7}},
                  [](ExpectedLines &e) {
                      // CustOsnZap 1.7 counts as kind 1, so the fraction is cut off: rounding
                      // would give 2 and the line L15 instead of L17. Birth before 1960 also
                      // removes the universal fund.
                      e.shares(L17, 0xA0000004, 0x60000004, 500);
                      ownerHealth(e);
                  }},
        OwnerCase{"kind2", 2011, 6, false, {{QStringLiteral("CustOsnZap"), 2.0}},
                  [](ExpectedLines &e) {
                      e.shares(L16, 0x80000003, 0x40000003, 500).employer(L25, 0xC0000006, 500);
                      ownerHealth(e);
                  }},
        OwnerCase{"kind2_born_before", 2011, 6, true, {{QStringLiteral("CustOsnZap"), 2.0}},
                  [](ExpectedLines &e) {
                      e.shares(L15, 0xA0000003, 0x60000003, 500);
                      ownerHealth(e);
                  }},
        OwnerCase{"kind3_agricultural", 2011, 6, false, {{QStringLiteral("CustOsnZap"), 3.0}},
                  [](ExpectedLines &e) {
                      e.shares(L22, 0x80000016, 0x40000016, 500).employer(L25, 0xC0000006, 500);
                      ownerHealth(e);
                  }},
        OwnerCase{"kind4_agricultural", 2011, 6, false, {{QStringLiteral("CustOsnZap"), 4.0}},
                  [](ExpectedLines &e) {
                      e.shares(L20, 0x80000015, 0x40000015, 500).employer(L25, 0xC0000006, 500);
                      ownerHealth(e);
                  }},
        OwnerCase{"kind4_born_before", 2011, 6, true, {{QStringLiteral("CustOsnZap"), 4.0}},
                  [](ExpectedLines &e) {
                      e.shares(L19, 0xA0000015, 0x60000015, 500);
                      ownerHealth(e);
                  }},
        OwnerCase{"kind0_health_only", 2011, 6, false, {{QStringLiteral("CustOsnZap"), 0.0}},
                  [](ExpectedLines &e) {
                      // Kind 0, like kind 5 below, lies outside 1 to 4 and selects no social
                      // insurance line, but the universal fund is still due. What removes that too
                      // is birth before 1960 or a Pod_Vid.
                      e.employer(L25, 0xC0000006, 500);
                      ownerHealth(e);
                  }},
        OwnerCase{"kind5_health_only", 2011, 6, false, {{QStringLiteral("CustOsnZap"), 5.0}},
                  [](ExpectedLines &e) {
                      e.employer(L25, 0xC0000006, 500);
                      ownerHealth(e);
                  }},
        OwnerCase{"pensioner_health_only", 2011, 6, false,
                  {{QStringLiteral("CustOsnZap"), 1.0}, {QStringLiteral("Pod_Vid"), 2}},
                  [](ExpectedLines &e) { ownerHealth(e); }},
        OwnerCase{"pensioner_with_new_tax", 2011, 6, false,
                  {{QStringLiteral("CustOsnZap"), 1.0}, {QStringLiteral("Pod_Vid"), 1}, {QStringLiteral("Nov"), 1}},
                  [](ExpectedLines &e) {
                      // Pod_Vid 1 suppresses the kind 1 insurance just as 2 does in the case
                      // above. Nov is what lets the tax through: the same DOD of 40 is in the
                      // other cases without reaching L35.
                      ownerHealth(e);
                      e.amounts(L35, Currency(), money(40));
                  }},
        OwnerCase{"base_is_the_wage_without_osnzap", 2011, 6, false,
                  {{QStringLiteral("CustOsnZap"), 0.0}, {QStringLiteral("OsnZap"), QVariant()},
                   {QStringLiteral("Vuznagr"), 700.0}, {QStringLiteral("Pod_Vid"), 3}},
                  [](ExpectedLines &e) { ownerHealth(e, 700); }},
        OwnerCase{"uninsured_family_members", 2011, 6, false,
                  {{QStringLiteral("CustOsnZap"), 0.0}, {QStringLiteral("Pod_Vid"), 3},
                   {QStringLiteral("BroiNeosig"), 2.0}},
                  [](ExpectedLines &e) {
                      ownerHealth(e);
                      const Currency family =
                          (money(500) * 2)
                              .timesRatio(ContributionRate(0x80000008, 2011, 6, QString()).thousandthsOfPercent()
                                              * ContributionRate(0xC0000007, 2011, 6, QString())
                                                    .thousandthsOfPercent(),
                                          100000LL * 100000LL)
                              .roundToCents();
                      // Works like the family members of an employee, 500 x 2 x both rates, but
                      // with the employer's code 0x80000008 and on the employer's side, added to
                      // the owner's own health on L32.
                      e.amounts(L32, family, Currency());
                  }},
        OwnerCase{"sick_days_from_december_2009_in_the_owner_line", 2011, 6, false,
                  {{QStringLiteral("CustOsnZap"), 0.0}, {QStringLiteral("Pod_Vid"), 1},
                   {QStringLiteral("BolnDni"), 4}, {QStringLiteral("Dni_Ba6t"), 7}},
                  [](ExpectedLines &e) {
                      ownerHealth(e);
                      // The 11 days are BolnDni 4 and Dni_Ba6t 7. June 2011 has 22 working days,
                      // so half a month's minimum is charged. It uses the employees' minimum
                      // income and the employer's health rate alone, not the joint rate of the
                      // line it is added to.
                      e.amounts(L32,
                                MinInsurableIncome(2011, Statutory::Insured::Employee)
                                    .timesRatio(ContributionRate(0x80000007, 2011, 6, QString()).thousandthsOfPercent()
                                                    * 11,
                                                100000LL * 22)
                                    .roundToCents(),
                                Currency());
                  }},
        OwnerCase{"sick_days_before_december_2009_in_the_sick_pay_line", 2009, 6, false,
                  {{QStringLiteral("CustOsnZap"), 0.0}, {QStringLiteral("Pod_Vid"), 1},
                   {QStringLiteral("BolnDni"), 4}, {QStringLiteral("Nov"), 1}},
                  [](ExpectedLines &e) {
                      ownerHealth(e);
                      // June 2009: 22 working days; no tax before December 2009.
                      e.amounts(L30,
                                MinInsurableIncome(2009, Statutory::Insured::Employee)
                                    .timesRatio(ContributionRate(0x80000007, 2009, 6, QString()).thousandthsOfPercent()
                                                    * 4,
                                                100000LL * 22)
                                    .roundToCents(),
                                Currency());
                  }},
        OwnerCase{"sick_pay_amounts_before_2007", 2006, 6, false,
                  {{QStringLiteral("CustOsnZap"), 0.0}, {QStringLiteral("Pod_Vid"), 1},
                   {QStringLiteral("BolnDni"), 4}, {QStringLiteral("Boln"), 80.0}, {QStringLiteral("MalkoDete"), 20.0}},
                  [](ExpectedLines &e) {
                      ownerHealth(e);
                      // In 2006 the health rate is applied to the pay itself, Boln 80 + MalkoDete
                      // 20 = 100. BolnDni 4 is set as well, and nothing is charged for the days.
                      e.employer(L30, 0x80000007, 100);
                  }}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Civil contracts ----

TEST_F(SobstFixture, ContractPartsFeedTheContractLinesAndTheAdvanceTaxAsStored)
{
    addWeekdayMonth(2011, 6);
    const int after = addPerformer(egnAfter1960());
    const int before = addPerformer(egnBefore1960());
    // The 2 marks this performer as a pensioner; his EGN is of someone born after 1959, so his
    // health codes carry no bit for an earlier birth.
    const int pensioner = addPerformer(egnAfter1960(), 2);
    // Ending on the last day of the month (a timestamp at midnight).
    addContract(1, after, QDate(2011, 5, 10), QDate(2011, 6, 30), QDate(2011, 6, 1), 900.0, true, true, 12.3456);
    // The two booleans after the base switch on social and health insurance. Contract 3 below has
    // the first one off and so feeds L33 and L34 but neither L26 nor L25.
    addContract(2, before, QDate(2011, 6, 1), QDate(2011, 6, 15), QDate(2011, 6, 1), 500.0, true, true, 10.0);
    addContract(3, pensioner, QDate(2011, 6, 20), QDate(2011, 8, 15), QDate(2011, 6, 1), 300.0, false, true, 0.0);
    // A part of a contract whose period does not touch the month is not taken.
    addContract(4, after, QDate(2011, 7, 1), QDate(2011, 7, 31), QDate(2011, 6, 1), 1000.0, true, true, 99.0);

    const TSobstTotals totals = build(2011, 6, s_contracts, s_others | s_owners);

    ExpectedLines e(2011, 6);
    // Unlike employee and owner rows, a performer born before 1960 is stated on the universal-fund
    // line too, under his own codes. L33 and L34 each collect three contracts: 900, 500 and 300.
    // The tax is 12.3456 + 10 = 22.3456, that is 223456 units of a ten-thousandth, and must not be
    // rounded to cents.
    e.shares(L26, 0x8000000E, 0x4000000E, 900)
        .shares(L25, 0x80000006, 0x40000006, 900)
        .employer(L33, 0x8000000F, 900)
        .employee(L34, 0x4000000F, 900)
        .shares(L27, 0xA000000E, 0x6000000E, 500)
        .shares(L25, 0xA0000006, 0x60000006, 500)
        .employer(L33, 0xA000000F, 500)
        .employee(L34, 0x6000000F, 500)
        .employer(L33, 0x8000000F, 300)
        .employee(L34, 0x4000000F, 300)
        .amounts(L37, Currency(), Currency::fromUnits(223456));
    EXPECT_EQ(amounts(2011, 6), e.lines());
    // Contracts do not count towards the gross, which belongs to payroll rows.
    EXPECT_DOUBLE_EQ(totals.gross, 0);
}

TEST_F(SobstFixture, ContractsOfOtherDepartmentsAreLeftOut)
{
    addWeekdayMonth(2011, 6);
    const int performer = addPerformer(egnAfter1960());
    // The base is 0 and both insurances are off, so the tax tells the two contracts apart: 5 in
    // department 3 and 7 in department 4.
    addContract(1, performer, QDate(2011, 6, 1), QDate(2011, 6, 30), QDate(2011, 6, 1), 0.0, false, false, 5.0, 3);
    addContract(2, performer, QDate(2011, 6, 1), QDate(2011, 6, 30), QDate(2011, 6, 1), 0.0, false, false, 7.0, 4);
    build(2011, 6, s_contracts, s_others, 3);
    EXPECT_EQ(amounts(2011, 6).at(L37).second, money(5));
    // Department 0 stands for no restriction, so 5 + 7 = 12 is expected. The EGN passed is not the
    // performer's and 99 is neither contract's number; if either were applied, the sum would be
    // smaller.
    build(2011, 6, s_contracts, s_others, 0, egnBefore1960(), 99);
    EXPECT_EQ(amounts(2011, 6).at(L37).second, money(12)) << "the EGN and the number do not restrict contracts";
}

// A foreigner's birth date is the one given for him, anyone else's the one of his EGN;
// a contract whose performer is missing ends the build.
TEST_F(SobstFixture, APerformersBirthDateIsTheForeignersDateOrTheEgns)
{
    addWeekdayMonth(2011, 6);
    const int performer = addPerformer(egnAfter1960());
    addContract(1, performer, QDate(2011, 6, 1), QDate(2011, 6, 30), QDate(2011, 6, 1), 500.0, true, false, 0.0);
    struct Case {
        const char *name;
        bool foreigner;
        const char *dataRazdane;
        QString egn;
        bool before1960;
    };
    // In the first three cases the EGN and DataRazdane point to different sides of 1960, so the
    // result shows which of the two was used. The fourth has no date at all and must manage with
    // the EGN.
    for (const Case &c : {Case{"foreigner_born_1950", true, "1950-05-05", egnAfter1960(), true},
                          Case{"foreigner_born_1970", true, "1970-01-01", egnBefore1960(), false},
                          Case{"citizen_by_egn", false, "1950-05-05", egnAfter1960(), false},
                          Case{"citizen_born_1959", false, nullptr, egnBefore1960(), true}}) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("update dolmNom set IsLN4=?, DataRazdane=?, EGN=? where ID=?"),
                  {int(c.foreigner), c.dataRazdane ? QVariant(QString::fromLatin1(c.dataRazdane)) : QVariant(),
                   c.egn, performer});
        // The same performer and month are used in each pass. This relies on a build replacing the
        // month's lines, since otherwise the 500 of earlier cases would pile up.
        build(2011, 6, s_contracts, s_others);
        // Adding the bit to a code is the same as setting it, because none of the codes used below
        // contains it: 0x8000000E becomes 0xA000000E.
        const TRateCode born = c.before1960 ? RateCode::BornBefore1960 : 0;
        ExpectedLines e(2011, 6);
        e.shares(c.before1960 ? L27 : L26, 0x8000000E + born, 0x4000000E + born, 500)
            .shares(L25, 0x80000006 + born, 0x40000006 + born, 500);
        EXPECT_EQ(amounts(2011, 6), e.lines());
    }
    const QStringList before = tableContents(QStringLiteral("dolmSobst"));
    // With Type 0 the record remains in dolmNom but is no longer found as a performer. The message
    // then ends after the colon, there being no EGN to show.
    db().exec(QStringLiteral("update dolmNom set Type=0 where ID=?"), {performer});
    try {
        build(2011, 6, s_contracts, s_others);
        // FAIL returns from the test, so the comparison of the table below is reached only after
        // the expected exception.
        FAIL() << "the build did not fail";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Невалидно ЕГН: "));
    }
    // The lines of the last successful build must survive: a failed build may not leave the month
    // emptied or half written.
    EXPECT_EQ(tableContents(QStringLiteral("dolmSobst")), before);
}

// A contract of December running into January keeps its January part under its own
// year; this year's contract with the same number is another contract.
TEST_F(SobstFixture, ContractPartsAreFoundByTheContractsYearAndNumber)
{
    addWeekdayMonth(2012, 1);
    const int performer = addPerformer(egnAfter1960());
    // Both contracts have number 1 and a part in January 2012; they differ in the year they start,
    // 2011 and 2012. The expected 12 is 5 + 7: a lookup by the built year alone would lose the 5.
    addContract(1, performer, QDate(2011, 12, 1), QDate(2012, 1, 31), QDate(2012, 1, 1), 0.0, false, false, 5.0);
    addContract(1, performer, QDate(2012, 1, 1), QDate(2012, 1, 31), QDate(2012, 1, 1), 0.0, false, false, 7.0);
    build(2012, 1, s_contracts, s_others);
    EXPECT_EQ(amounts(2012, 1).at(L37).second, money(12));
}

} // namespace

namespace {

// The labour-accident fund takes the rate of the firm's activity code.
TEST_F(SobstFixture, LabourAccidentFundTakesTheRateOfTheFirmsActivity)
{
    TFirmaInfo firm;
    // The stored record is read first so that saving it changes the two fields set below and keeps
    // the rest as it was.
    op().GetFirmaInfo(firm);
    firm.Bulstat = QStringLiteral("123456789");
    firm.NKID2008 = QStringLiteral("4120");
    // Has to come before the build, which takes the activity code from the stored firm data.
    op().SaveFirmaInfo(firm);
    addWeekdayMonth(2011, 6);
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnAfter1960()},
                               {QStringLiteral("OblZaSocOs"), 1000.0}});
    build(2011, 6, s_payroll, s_others);
    // Computed by hand because ExpectedLines is given just a year and a month here, not an
    // activity code. The check for zero that follows keeps a missing rate from passing as a match.
    const Currency expected =
        (Currency::fromInt(1000) * ContributionRate(0x80000010, 2011, 6, QStringLiteral("4120"))).roundToCents();
    ASSERT_FALSE(expected.isZero());
    EXPECT_EQ(amounts(2011, 6).at(L42), std::make_pair(expected, Currency()));
}

} // namespace

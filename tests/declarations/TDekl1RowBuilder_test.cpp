/*
 * Feeds payroll rows to the record builder and compares the fields of the disk records that come
 * out. A table case starts from a new March 2009 month and a copy of a base row, alters a few
 * inputs through its change function and lists the fields it expects. The usual rate lookup is
 * ShowingRate, whose result spells out the code it was asked for, so an expected percentage shows
 * which kind and which bits the builder combined. The last test goes through Store instead of
 * Record, because Store is where a tax-only record can take the place of the full one.
 */
#include "TDekl1RowBuilder.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "QStringPrinter.h"

namespace {

using namespace RateCode;

// A rate that shows its code: the kind in tens of a percent, and each bit in
// hundredths (employer 0.01, employee 0.02, born before 1960 0.04, labour categories
// 1, 2, 3: 0.08, 0.16, 0.32, art. 114 0.64, employment programme 1.28). Employer | 1 |
// Category1 is 10.09 %.
TRate ShowingRate(TRateCode code)
{
    std::int64_t bits = 0;
    const std::pair<TRateCode, int> weights[] = {{Employer, 1},   {Employee, 2},  {BornBefore1960, 4},
                                                 {Category1, 8},  {Category2, 16}, {Category3, 32},
                                                 {Art114, 64},    {EmploymentProgramme, 128}};
    // The eight weights are powers of two with a sum of 255, at most 2.55 %. They therefore never
    // reach the next kind, which is 10 % away, and each sum stands for exactly one set of bits.
    for (const auto &[bit, weight] : weights)
        if (code & bit)
            bits += weight;
    return TRate::fromThousandthsOfPercent(kindOf(code) * 10'000 + bits * 10);
}

// The amounts expected below rest on these values: 22 working days divide the daily shares, 260 is
// the base for sick and child days, 240 the one for unpaid leave, and 2000 is the limit for other
// incomes. A new month is returned on each call, so a case may change it freely.
TDekl1Month March2009()
{
    TDekl1Month month;
    month.Year = 2009;
    month.Month = 3;
    month.MonthDays = 22;
    month.FirmaBulstat = QStringLiteral("121212120");
    month.Rate = ShowingRate;
    month.MinInsurable = Currency::fromInt(260);
    month.MaxInsurable = Currency::fromInt(2000);
    month.ZovNeplBase = 240;
    return month;
}

// Several cases pass half cents such as 1000.005, so the value must keep more than two decimals
// until the builder rounds it.
Currency Lv(double amount)
{
    return Currency::fromStorage(amount);
}

// An employee of labour category 1 who worked every working day of the month.
TDekl1PayrollRow AnEmployee()
{
    TDekl1PayrollRow r;
    r.ID = 7;
    r.Ime = QStringLiteral("Иван Петров Иванов");
    r.EGN = QStringLiteral("7501011234");
    r.Vid = 2;
    r.Cat.CatTrud = 1;
    r.Familia = QStringLiteral("ИВАНОВ");
    r.Iniciali = QStringLiteral("ИП");
    r.PostCode = 1000;
    r.Oblast = QStringLiteral("София");
    r.Naseleno = QStringLiteral("гр. София");
    r.Adres = QStringLiteral("ж.к. Младост 4, бл. 12");
    r.OblDohod = Lv(1000);
    r.OtrDni = 22;
    r.PersonDays = 22;
    r.DailyHours = 8;
    r.Chasa = 8;
    r.InsuredKind = 1;
    r.Starts.add(1);
    r.Vsitschko = Lv(1000);
    r.Neto = Lv(780.5);
    r.Avans = Lv(100);
    r.DOD = Lv(75.3);
    r.Falit_VnasqLi = true;
    r.ActivityRow = 12;
    r.Osi_renIkonD = QStringLiteral("2411");
    r.Osi_renKvaGr = 3;
    return r;
}

// A self-insured owner paying on 420 leva (CustOsnZap 1).
TDekl1PayrollRow AnOwner()
{
    TDekl1PayrollRow r = AnEmployee();
    r.Vid = 1;
    r.InsuredKind = 12;
    r.OsnZap = Lv(420);
    r.CustOsnZap = 1;
    r.OblDohod = Lv(0);
    // These two sick days are part of each owner case and count in its F25.
    r.BolnDni = 2;
    return r;
}

struct FieldCase {
    const char *name;
    // May be empty, which means that the base row and the month are used unchanged.
    std::function<void(TDekl1PayrollRow &, TDekl1Month &)> change;
    // The type of the QVariant chooses the comparison, so amounts and rates must be written as
    // doubles (0.0) and counts as integers (0).
    std::vector<std::pair<const char *, QVariant>> expected;
};

void ExpectFields(const FieldCase &c, const TDekl1PayrollRow &base)
{
    TDekl1Month month = March2009();
    // Works on a copy, so one case cannot leak its changes into the next.
    TDekl1PayrollRow row = base;
    if (c.change)
        c.change(row, month);
    const TDiskRecord record = TDekl1RowBuilder(month).Record(row);
    for (const auto &[field, value] : c.expected) {
        const QString name = QString::fromLatin1(field);
        const QVariant actual = record.value(name);
        // A double is compared as a number, so an expected 0.0 also accepts a null field. The
        // other types are compared as text: an expected integer 0 needs "0" and fails on null,
        // while QVariant() and QString() match a null or empty field.
        if (value.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(actual.toDouble(), value.toDouble()) << c.name << ": " << field;
        else
            EXPECT_EQ(actual.toString(), value.toString()) << c.name << ": " << field;
    }
}

void RunCases(const std::vector<FieldCase> &cases, const TDekl1PayrollRow &base)
{
    for (const FieldCase &c : cases)
        ExpectFields(c, base);
}

} // namespace

// Region, town and address come out in upper case, and the comma of the address turns into a
// space, which leaves two spaces before "БЛ.". Vid stays empty although the row has one, because
// Record does not set it.
TEST(TDekl1RowBuilderTest, Identification)
{
    RunCases(
        {
            {"an employee",
             nullptr,
             {{"Ime", QStringLiteral("Иван Петров Иванов")},
              {"F1", 3},
              {"F2", 2009},
              {"F3", QStringLiteral("121212120")},
              {"F4", QStringLiteral("7501011234")},
              {"F5", 0},
              {"F6", QStringLiteral("ИВАНОВ")},
              {"F7", QStringLiteral("ИП")},
              {"F8", 1000},
              {"F9", QStringLiteral("СОФИЯ")},
              {"F10", QStringLiteral("ГР. СОФИЯ")},
              {"F11", QStringLiteral("Ж.К. МЛАДОСТ 4  БЛ. 12")},
              {"F12", 1},
              {"F42", 0},
              {"F95", QStringLiteral("NRAD12008")},
              {"Vid", QVariant()}}},
            {"before 2009",
             [](TDekl1PayrollRow &, TDekl1Month &m) { m.Year = 2008; },
             {{"F2", 2008}, {"F95", QStringLiteral("DHI2000")}}},
            {"an own insurance fund",
             [](TDekl1PayrollRow &r, TDekl1Month &m) {
                 // With an own fund the department's number moves into F3, and the firm's own
                 // number goes to F95 in place of the usual text.
                 m.OsigKasa = true;
                 r.OtdelBulstat = QStringLiteral("131313130");
             },
             {{"F3", QStringLiteral("131313130")}, {"F42", 999}, {"F95", QStringLiteral("121212120")}}},
            {"a foreigner",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // The birth date is split into day, month and year: 17, 5 and 1980. F77 is "0"
                 // when LN4_Pol is set and "1" when it is not. For a row without LN4_IsLN4 it
                 // stays empty, so "0" must not be used for a missing value.
                 r.LN4_IsLN4 = true;
                 r.LN4_DataRazdane = QDate(1980, 5, 17);
                 r.LN4_Pol = true;
             },
             {{"F5", 2}, {"F74", 17}, {"F75", 5}, {"F76", 1980}, {"F77", QStringLiteral("0")}}},
            {"a foreign woman",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 r.LN4_IsLN4 = true;
                 r.LN4_DataRazdane = QDate(1980, 5, 17);
             },
             {{"F77", QStringLiteral("1")}}},
            {"no foreigner",
             nullptr,
             {{"F74", 0}, {"F75", 0}, {"F76", 0}, {"F77", QString()}}},
        },
        AnEmployee());
}

// F24 is read as one digit, two digits of days and two digits of hours. The first digit is 0 when
// the 22 working days are covered and 1 when only a part is, so "11088" means 10 days with 8 and 8
// hours. F14 to F17 hold start and end days in pairs, and an end of 0 means that no end falls in
// the month.
TEST(TDekl1RowBuilderTest, PeriodsAndServiceCode)
{
    RunCases(
        {
            {"the whole month: the start before the month is day 1",
             nullptr,
             {{"F13", 1}, {"F14", 1}, {"F15", 0}, {"F16", 0}, {"F17", 0}, {"F24", QStringLiteral("02288")},
              {"F47", 1}, {"F48", 1}, {"F49", 1}, {"F50", 0}}},
            {"10 of 22 days",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r.PersonDays = 10; },
             {{"F24", QStringLiteral("11088")}}},
            {"hired and leaving inside the month, twice",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 r.BegDate = QDate(2009, 3, 10);
                 r.EndDate = QDate(2009, 3, 20);
                 // The default start on day 1 must go first, or it would take the first pair. The
                 // starts 10 and 25 then pair with the ends 20 and 31, while F49 and F50 come from
                 // BegDate and EndDate.
                 r.Starts.clear();
                 r.Starts.add(10);
                 r.Starts.add(25);
                 r.Ends.add(20);
                 r.Ends.add(31);
             },
             {{"F13", 1}, {"F14", 10}, {"F15", 20}, {"F16", 25}, {"F17", 31}, {"F18", 0}, {"F49", 10},
              {"F50", 20}}},
            {"no start found",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r.Starts.clear(); },
             {{"F13", 0}, {"F14", 0}, {"F15", 0}}},
            {"art. 114 outside the month",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // Without any start the row would give F13 = 0. Art. 114 fills in the full span
                 // instead, day 1 to day 31 of March.
                 r.Chlen114 = true;
                 r.Starts.clear();
             },
             {{"F13", 1}, {"F14", 1}, {"F15", 31}}},
            {"an owner under art. 114 is not special",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // The same input with Vid 1 falls back to the ordinary rule, so the missing start
                 // gives zeros.
                 r.Vid = 1;
                 r.Chlen114 = true;
                 r.Starts.clear();
             },
             {{"F13", 0}, {"F14", 0}, {"F15", 0}}},
            {"kind 27 keeps the special days and counts the art. 222 days",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // The start on day 4 is ignored in favour of the span 1 to 31. The days in F24
                 // are the 5 of DniObez_ch222, not the 22 PersonDays.
                 r.InsuredKind = 27;
                 r.DniObez_ch222 = 5;
                 r.Starts.clear();
                 r.Starts.add(4);
             },
             {{"F13", 1}, {"F14", 1}, {"F15", 31}, {"F16", 0}, {"F24", QStringLiteral("10588")}}},
            {"kind 11 counts worked and paid-leave days",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // 15 worked and 2 paid-leave days give the 17 in "11788", again in place of
                 // PersonDays.
                 r.InsuredKind = 11;
                 r.OtrDni = 15;
                 r.PlatOtp_DniV = 2;
             },
             {{"F24", QStringLiteral("11788")}}},
            {"unpaid days without service and without health insurance leave the rest",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // 22 - 3 - 4 = 15 days remain. DailyHours of 6 shows up only in the last digit of
                 // "11586", while the digit before it keeps the 8.
                 r.BrDniNeplBezZov = 3;
                 r.BrDniNeplBezStaj = 4;
                 r.DailyHours = 6;
             },
             {{"F24", QStringLiteral("11586")}}},
            {"no day left",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r.BrDniNeplBezZov = 22; },
             {{"F24", QStringLiteral("00000")}, {"F13", 0}, {"F14", 0}, {"F48", 0}}},
            {"a kind counted in days only, all of them",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r.InsuredKind = 12; },
             {{"F24", QStringLiteral("02200")}}},
            {"a kind counted in days only, part of them",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // Kinds 9 and 12 carry "00" in place of the hours: 7 days give "10700", and the
                 // full 22 give "02200".
                 r.InsuredKind = 9;
                 r.PersonDays = 7;
             },
             {{"F24", QStringLiteral("10700")}}},
            {"a pensioner owner",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // The whole row is replaced here, so further changes have to follow this line or
                 // they would be lost. A Pod_Vid other than 0 marks the pensioner, who gets five
                 // blanks and not zeros.
                 r = AnOwner();
                 r.Pod_Vid = 1;
             },
             {{"F24", QStringLiteral("     ")}, {"F25", 0}}},
        },
        AnEmployee());
}

TEST(TDekl1RowBuilderTest, Days)
{
    RunCases(
        {
            {"an employee's service days",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // F25 is 15 + 2 + 1 = 18 days. F83 is 136 = 17 x 8 hours, so the day under art.
                 // 222 counts as service but adds no hours.
                 r.OtrDni = 15;
                 r.PlatOtp_DniV = 2;
                 r.DniObez_ch222 = 1;
             },
             {{"F25", 18}, {"F83", 136}}},
            {"an owner's days less sick, maternity and child days",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // The owner's own 2 sick days join the ones set here: 22 - (2 + 1 + 3 + 1 + 1 +
                 // 4) = 10.
                 r = AnOwner();
                 r.BolnDniRL = 1;
                 r.Mai4_DniV = 3;
                 r.Mai4_DniVRL = 1;
                 r.Dni_Ba6t = 1;
                 r.BrDniDete = 4;
             },
             {{"F25", 10}}},
            {"sick, child and unpaid days",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // The differing day counts let each sum show its parts: F26 is 3 + 2 + 4 + 1 =
                 // 10, F27 is 5 + 1 = 6, F28 is 2 + 1 = 3, and F94_2 adds the four RL counts, 2 +
                 // 1 + 1 + 3 = 7. B12 and B13 go to F81 and F82 on their own.
                 r.BolnDni = 3;
                 r.Mai4_DniV = 2;
                 r.B10.BrDni = 4;
                 r.Dni_Ba6t = 1;
                 r.BrDniDete = 5;
                 r.Nepl_Ch167a = 1;
                 r.BrDniNepl = 2;
                 r.BrDniNeplSluz = 1;
                 r.B12.BrDni = 6;
                 r.B13.BrDni = 7;
                 r.BolnDniRL = 2;
                 r.Mai4_DniVRL = 1;
                 r.B12.BrDniRL = 1;
                 r.B13.BrDniRL = 3;
             },
             {{"F26", 10}, {"F27", 6}, {"F28", 3}, {"F81", 6}, {"F82", 7}, {"F94_2", 7}}},
            {"kind 10 has no hours",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r.InsuredKind = 10; },
             {{"F83", 0}}},
            {"no income moves the service days to the unpaid days",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // The 22 service days join the 2 unpaid ones, so F28 is 24 and F25 is 0. The case
                 // after this one has an income of 0.004: the days move because F36 rounds to 0,
                 // but F37 keeps its rate because the unrounded income is above 0.
                 r.OblDohod = Lv(0);
                 r.BrDniNepl = 2;
             },
             {{"F36", 0.0}, {"F25", 0}, {"F28", 24}, {"F83", 0}}},
            {"an income that rounds to no cent moves them too",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r.OblDohod = Lv(0.004); },
             {{"F36", 0.0}, {"F25", 0}, {"F28", 22}, {"F83", 0}, {"F37", 10.09}}},
        },
        AnEmployee());
}

// Expected rates are read by ShowingRate: 50.09 is kind 5 with 1 + 8, employer and category 1. F37
// and F38 are the employer's and the employee's side of the same kind, so they differ by 0.01.
TEST(TDekl1RowBuilderTest, RatesWithTheirBits)
{
    RunCases(
        {
            {"an employee of category 1",
             nullptr,
             {{"F33", 0.0}, {"F34", 0.0}, {"F35", 0.0}, {"F36", 1000.0}, {"F37", 10.09}, {"F38", 10.1},
              {"F39", 0.0}, {"F43", 50.09}, {"F45", 60.01}, {"F46", 60.02}, {"F51", 1000.0}, {"F52", 70.01},
              {"F53", 70.02}, {"F80", 1}, {"F87", 160.01}, {"F89", 170.01}}},
            {"born before 1960, category 2, art. 114, employment programme",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // Not every rate takes every bit. F43 has only employer and category 2 (1 + 16 =
                 // 17), F45 only employer and birth year (1 + 4 = 5), and F52 only the employer.
                 r.Old = true;
                 r.Cat.CatTrud = 2;
                 r.Cat.Flags = TCatInfo::EmploymentProgramme;
                 r.Chlen114 = true;
             },
             // 1 + 4 + 16 + 64 + 128 = 213 hundredths with the employer, 214 with the employee.
             {{"F37", 12.13}, {"F38", 12.14}, {"F43", 50.17}, {"F45", 60.05}, {"F46", 60.06}, {"F52", 70.01}}},
            {"category 3, a civil servant",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // The civil servant moves from kind 1 to kind 2. With category 3 the bits are 1 +
                 // 32 = 33 for the employer.
                 r.Cat.CatTrud = 3;
                 r.Cat.Flags = TCatInfo::CivilServant;
             },
             {{"F37", 20.33}, {"F38", 20.34}, {"F43", 50.33}}},
            {"compensation under art. 222",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // The compensation outranks the civil servant flag: kind 19 is used although both
                 // are set.
                 r.Obez_ch222 = Lv(300);
                 r.Cat.Flags = TCatInfo::CivilServant;
             },
             {{"F37", 190.09}, {"F38", 190.1}}},
            {"social expenses",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // F34 and F35 use kind 23 with the birth-year bit, 1 + 4 + 8 = 13 and 2 + 4 + 8 =
                 // 14. F51 adds the expenses to the income, 50 + 1000.
                 r.SocRazhodi = Lv(50);
                 r.Old = true;
             },
             {{"F33", 50.0}, {"F34", 230.13}, {"F35", 230.14}, {"F51", 1050.0}}},
            {"teachers' fund and reduced capacity",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 r.Cat.Flags = TCatInfo::TeachersFund | TCatInfo::Disabled;
             },
             {{"F39", 200.01}, {"F79", 1}}},
            {"no insolvency fund",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r.Falit_VnasqLi = false; },
             {{"F80", 0}, {"F89", 0.0}}},
            {"no insolvency rate",
             [](TDekl1PayrollRow &, TDekl1Month &m) {
                 // Only kind 17 is zeroed here. F80 must drop to 0 with it although Falit_VnasqLi
                 // is still set, so the flag alone is not enough.
                 m.Rate = [](TRateCode code) {
                     return kindOf(code) == 17 ? TRate() : ShowingRate(code);
                 };
             },
             {{"F80", 0}, {"F89", 0.0}}},
            {"no income",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r.OblDohod = Lv(0); },
             {{"F37", 0.0}, {"F38", 0.0}, {"F43", 0.0}, {"F45", 0.0}, {"F46", 0.0}, {"F52", 0.0}, {"F53", 0.0},
              {"F80", 0}, {"F87", 0.0}, {"F88", 0.0}, {"F93", 0.0}}},
            {"a negative income",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r.OblDohod = Lv(-10); },
             {{"F36", -10.0}, {"F37", 0.0}, {"F43", 50.09}, {"F45", 60.01}, {"F52", 0.0}}},
            {"kind 27",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r.InsuredKind = 27; },
             {{"F43", 0.0}, {"F52", 0.0}, {"F53", 0.0}, {"F87", 0.0}, {"F88", 0.0}, {"F93", 0.0}}},
            {"an own insurance fund takes the labour-accident rate of the department's activity",
             [](TDekl1PayrollRow &r, TDekl1Month &m) {
                 // 1.1 cannot be a ShowingRate of kind 16, which begins at 160 %. This proves that
                 // the rate was found through OtdelNKID and not through the month's Rate.
                 m.OsigKasa = true;
                 r.OtdelNKID = QStringLiteral("05.10");
             },
             {{"F87", 1.1}}},
            {"an owner paying on the income of CustOsnZap 1",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r = AnOwner(); },
             {{"F36", 420.0}, {"F37", 0.0}, {"F38", 40.01}, {"F45", 0.0}, {"F46", 60.03}, {"F52", 0.0},
              {"F53", 70.03}, {"F80", 0}, {"F87", 0.0}, {"F88", 0.0}, {"F93", 420.0}}},
            {"an owner born before 1960, CustOsnZap 2",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // CustOsnZap picks the kind for F38: 1 gives kind 4, 2 gives kind 3, 3 gives kind
                 // 22 and 4 gives kind 21, while 5 gives no rate. F93 holds the 420 leva for 1 and
                 // 3 and is 0 for 2 and 4. An owner pays both shares, so F46 here is 1 + 2 + 4 = 7
                 // hundredths.
                 r = AnOwner();
                 r.Old = true;
                 r.CustOsnZap = 2;
             },
             {{"F38", 30.05}, {"F46", 60.07}, {"F93", 0.0}}},
            {"an owner of CustOsnZap 3 and 4",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 r = AnOwner();
                 r.CustOsnZap = 3;
             },
             {{"F38", 220.01}, {"F93", 420.0}}},
            {"an owner of CustOsnZap 4",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 r = AnOwner();
                 r.CustOsnZap = 4;
             },
             {{"F38", 210.01}, {"F93", 0.0}}},
            {"an owner of another CustOsnZap",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 r = AnOwner();
                 r.CustOsnZap = 5;
             },
             {{"F38", 0.0}}},
            {"a pensioner owner",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // A pensioner owner loses the rates in F38 and F46 but still owes the one in F53,
                 // with employer and employee bits together.
                 r = AnOwner();
                 r.Pod_Vid = 3;
             },
             {{"F38", 0.0}, {"F46", 0.0}, {"F53", 70.03}, {"F93", 0.0}}},
        },
        AnEmployee());
}

TEST(TDekl1RowBuilderTest, HealthAndChildAmounts)
{
    // Sets 3 + 2 + 1 + 1 = 7 days spread over four counters, so a counter left out of the sum
    // would change the amount in F54.
    const auto sick = [](TDekl1PayrollRow &r) {
        r.BolnDni = 3;
        r.Mai4_DniV = 2;
        r.Dni_Ba6t = 1;
        r.B10.BrDni = 1;
    };
    RunCases(
        {
            {"no sick days, child or unpaid days",
             nullptr,
             {{"F54", 0.0}, {"F55", 0.0}, {"F56", 0.0}, {"F57", 0.0}, {"MalkoDete", 0.0}, {"F85", 0.0},
              {"F86", 0.0}}},
            {"from 2007 the sick days of the minimum: 7 / 22 x 260",
             [&](TDekl1PayrollRow &r, TDekl1Month &) { sick(r); },
             {{"F54", 82.73}, {"F55", 70.01}}},
            {"labour accident and occupational disease days count too: 9 / 22 x 260",
             [&](TDekl1PayrollRow &r, TDekl1Month &) {
                 // Two more days make 9, and 9 / 22 x 260 = 106.36.
                 sick(r);
                 r.B12.BrDni = 1;
                 r.B13.BrDni = 1;
             },
             {{"F54", 106.36}}},
            {"without the month's working days",
             [&](TDekl1PayrollRow &r, TDekl1Month &m) {
                 sick(r);
                 r.BrDniNepl = 2;
                 r.BrDniDete = 5;
                 // MonthDays is the divisor of the three amounts. At 0 they must come out as 0
                 // without a division, while the rate in F55 depends only on there being days.
                 m.MonthDays = 0;
             },
             {{"F54", 0.0}, {"F56", 0.0}, {"MalkoDete", 0.0}, {"F55", 70.01}}},
            {"before 2007 the sums paid",
             [&](TDekl1PayrollRow &r, TDekl1Month &m) {
                 sick(r);
                 // Up to 2006 the sums paid replace the share of the minimum. The four sums set
                 // here make 101.00 and the six of B10, B12 and B13 make 21.21, together 122.21.
                 // Each sum uses its own digits, so a missing one can be told from the difference.
                 m.Year = 2006;
                 r.Boln = Lv(10.10);
                 r.BolnRL = Lv(20.20);
                 r.Mai4_Boln = Lv(30.30);
                 r.Mai4_BolnRL = Lv(40.40);
                 r.B10 = {0, 0, Lv(1.01), Lv(2.02)};
                 r.B12 = {0, 0, Lv(3.03), Lv(4.04)};
                 r.B13 = {0, 0, Lv(5.05), Lv(6.06)};
             },
             {{"F54", 122.21}, {"F55", 70.01}}},
            {"before 2007 a negative sum is 0",
             [&](TDekl1PayrollRow &r, TDekl1Month &m) {
                 m.Year = 2006;
                 r.Boln = Lv(-5);
             },
             {{"F54", 0.0}, {"F55", 0.0}}},
            {"child-raising days: 5 / 22 x 260",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r.BrDniDete = 5; },
             {{"MalkoDete", 59.09}, {"F85", 59.09}, {"F55", 70.01}}},
            {"a working mother gets the minimum once more, rounded once",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // The share stays unrounded until the full minimum has been added: 59.0909 + 260
                 // = 319.0909, stored as 319.09.
                 r.BrDniDete = 5;
                 r.WorkingMaika = true;
             },
             {{"MalkoDete", 319.09}, {"F85", 319.09}, {"F55", 70.01}}},
            {"the row's small-child benefit keeps the employer's health rate",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r.MalkoDete = Lv(100); },
             {{"MalkoDete", 0.0}, {"F55", 70.01}}},
            {"unpaid leave: 5 / 22 x 240",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // The four kinds of unpaid day add up to 5, and 5 / 22 x 240 = 54.545, stored as
                 // 54.55. F57 is 70.03 because employer and employee bits are both set.
                 r.BrDniNepl = 2;
                 r.BrDniNeplSluz = 1;
                 r.Nepl_Ch167a = 1;
                 r.BrDniNeplBezStaj = 1;
             },
             {{"F56", 54.55}, {"F57", 70.03}}},
            {"unpaid leave at half a cent: 1 / 20 x 240.10",
             [](TDekl1PayrollRow &r, TDekl1Month &m) {
                 // 240.10 / 20 is 12.005, which must round up to 12.01. A calculation that lands
                 // just below the half cent would give 12.00.
                 r.BrDniNepl = 1;
                 m.MonthDays = 20;
                 m.ZovNeplBase = 240.1L;
             },
             {{"F56", 12.01}}},
            {"unpaid leave below the maximum of other incomes",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 r.BrDniNepl = 5;
                 r.DrugiOsigDohod = Lv(1999.99);
             },
             {{"F56", 54.55}}},
            {"other incomes at the maximum",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // The limit itself already counts as reached: 2000 leaves no amount and no rate,
                 // whereas 1999.99 in the case before still leaves the full 54.55.
                 r.BrDniNepl = 5;
                 r.DrugiOsigDohod = Lv(2000);
             },
             {{"F56", 0.0}, {"F57", 0.0}}},
            {"an owner's unpaid leave has no health rate",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 r = AnOwner();
                 r.BrDniNepl = 5;
             },
             {{"F56", 54.55}, {"F57", 0.0}}},
            {"a pensioner owner's unpaid leave",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 r = AnOwner();
                 r.Pod_Vid = 2;
                 r.BrDniNepl = 5;
             },
             {{"F56", 0.0}}},
        },
        AnEmployee());
}

TEST(TDekl1RowBuilderTest, ActivityRankAndPosition)
{
    std::vector<FieldCase> cases;
    // These kinds report no activity row or position although the row has them: F71 and F73 become
    // 0 and F72 becomes empty. The kind is captured by value because the functions run only in
    // RunCases, after the loop has ended.
    for (int kind : {5, 6, 7, 9, 12, 13, 14, 15, 17, 21, 22, 23, 24, 27, 28, 29, 83, 84, 85, 86, 87, 88, 89})
        cases.push_back({"a kind without them", [kind](TDekl1PayrollRow &r, TDekl1Month &) { r.InsuredKind = kind; },
                         {{"F12", kind}, {"F71", 0}, {"F72", QString()}, {"F73", 0}}});
    // For these kinds the values of the row pass through unchanged. A kind that changes its
    // treatment has to move from one list to the other.
    for (int kind : {1, 2, 3, 4, 8, 10, 11, 16, 90})
        cases.push_back({"a kind with them", [kind](TDekl1PayrollRow &r, TDekl1Month &) { r.InsuredKind = kind; },
                         {{"F12", kind}, {"F71", 12}, {"F72", QStringLiteral("2411")}, {"F73", 3}}});
    RunCases(cases, AnEmployee());
}

TEST(TDekl1RowBuilderTest, IncomeAndTax)
{
    const auto voluntary = [](TDekl1PayrollRow &r) {
        // Prepares the entries before they are filled by index. Group 1 then adds up to 30 + 10.5
        // = 40.5 in F91 and group 2 to 20 + 5.25 = 25.25 in F92, while the 99 after tax would show
        // at once if it were counted.
        InitDobrVnoski(r.Dobr);
        r.Dobr[0].PrediDOD = Lv(30);    // pension, relief group 1
        r.Dobr[1].PrediDOD = Lv(20);    // health, group 2
        r.Dobr[2].PrediDOD = Lv(10.5);  // unemployment, group 1
        r.Dobr[3].PrediDOD = Lv(5.25);  // life, group 2
        r.Dobr[0].SledDOD = Lv(99);     // after tax: not counted
    };
    RunCases(
        {
            {"an employee's wage, tax base, net and tax",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // The three RL sums come off the tax base: 1000 - 50.25 - 10 - 5 = 934.75. F93
                 // adds the advance back to the net, 780.5 + 100 = 880.5.
                 r.BolnRL = Lv(50.25);
                 r.B12.SumaRL = Lv(10);
                 r.B13.SumaRL = Lv(5);
             },
             {{"F88", 1000.0}, {"F90", 934.75}, {"F91", 0.0}, {"F92", 0.0}, {"F93", 880.5}, {"F94", 0},
              {"F95_2", 75.3}}},
            {"voluntary insurance before tax by relief group",
             [&](TDekl1PayrollRow &r, TDekl1Month &) { voluntary(r); },
             {{"F91", 40.5}, {"F92", 25.25}}},
            {"a net below 0 and a negative tax",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 // 880.5 - 900 is below 0, so F93 is stored as 0, and the negative tax is cut off
                 // at 0 too.
                 r.Izravn = Lv(900);
                 r.DOD = Lv(-3);
             },
             {{"F93", 0.0}, {"F95_2", 0.0}}},
            {"a management contract",
             [&](TDekl1PayrollRow &r, TDekl1Month &) {
                 // The voluntary sums are set on purpose, to prove that a management contract
                 // leaves F91 and F92 at 0. The income goes to F90 alone and F88 stays 0.
                 voluntary(r);
                 r.Cat.Flags = TCatInfo::ManagementContract;
             },
             {{"F88", 0.0}, {"F90", 1000.0}, {"F91", 0.0}, {"F92", 0.0}}},
            {"a management contract up to 2007",
             [](TDekl1PayrollRow &r, TDekl1Month &m) {
                 // 2007 is the last year in which such a contract leaves F90 at 0.
                 m.Year = 2007;
                 r.Cat.Flags = TCatInfo::ManagementContract;
             },
             {{"F90", 0.0}}},
            {"art. 114",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r.Chlen114 = true; },
             {{"F88", 0.0}, {"F90", 1000.0}}},
            {"an owner",
             [](TDekl1PayrollRow &r, TDekl1Month &) { r = AnOwner(); },
             {{"F88", 0.0}, {"F90", 0.0}}},
            {"an owner who owes income tax",
             [](TDekl1PayrollRow &r, TDekl1Month &) {
                 r = AnOwner();
                 // With Nov set the owner gets the 1000 of Vsitschko in F90. The 420 leva of
                 // OsnZap keep this a full record of kind 12.
                 r.Nov = true;
             },
             {{"F90", 1000.0}, {"F12", 12}}},
        },
        AnEmployee());
}

TEST(TDekl1RowBuilderTest, ThreeDecimalsForTheStateRatesAndCentsForTheOthers)
{
    RunCases(
        {
            {"a rate of 12.875 % and amounts at half a cent",
             [](TDekl1PayrollRow &r, TDekl1Month &m) {
                 // One rate for every code makes the rounding visible: F37 and F38 keep 12.875,
                 // while the other rates are stored as 12.88.
                 m.Rate = [](TRateCode) { return TRate::fromThousandthsOfPercent(12'875); };
                 r.OblDohod = Lv(1000.005);
                 r.Vsitschko = Lv(1000.005);
                 // F51 is summed before rounding: 1000.005 + 0.125 = 1000.13. Adding the stored
                 // F36 and F33, 1000.01 + 0.13, would give 1000.14.
                 r.SocRazhodi = Lv(0.125);
                 r.Neto = Lv(-0.004);
                 r.Avans = Lv(0.009);
             },
             {{"F37", 12.875}, {"F38", 12.875}, {"F34", 12.88}, {"F43", 12.88}, {"F45", 12.88}, {"F46", 12.88},
              {"F52", 12.88}, {"F87", 12.88}, {"F89", 12.88}, {"F36", 1000.01}, {"F33", 0.13},
              {"F51", 1000.13}, {"F88", 1000.01}, {"F90", 1000.01}, {"F93", 0.01}}},
            {"an owner's rate keeps three decimals too",
             [](TDekl1PayrollRow &r, TDekl1Month &m) {
                 r = AnOwner();
                 m.Rate = [](TRateCode) { return TRate::fromThousandthsOfPercent(12'875); };
             },
             {{"F38", 12.875}, {"F46", 12.88}, {"F53", 12.88}}},
        },
        AnEmployee());
}

// The owner has Nov set, no OsnZap and only a taxable amount. Store must then deliver exactly one
// record, the tax-only one of kind 90. Either an insurable income or a cleared Nov leads back to
// the full record of kind 12.
TEST(TDekl1RowBuilderTest, AnOwnerWhoOwesOnlyTaxGetsTheTaxOnlyRecord)
{
    struct Case {
        const char *name;
        std::function<void(TDekl1PayrollRow &, TDekl1Month &)> change;
        int kind;
    };
    const std::vector<Case> cases = {
        {"tax only, no income", [](TDekl1PayrollRow &, TDekl1Month &) {}, 90},
        {"tax only before 2009 with an own fund",
         [](TDekl1PayrollRow &r, TDekl1Month &m) {
             // Neither the year nor the own fund affects the tax-only record: F3 keeps the firm's
             // number and F95 keeps the text that a full record carries only from 2009.
             m.Year = 2008;
             m.OsigKasa = true;
             r.OtdelBulstat = QStringLiteral("131313130");
         },
         90},
        {"tax and an income", [](TDekl1PayrollRow &r, TDekl1Month &) { r.OsnZap = Lv(420); }, 12},
        {"no income without the tax flag", [](TDekl1PayrollRow &r, TDekl1Month &) { r.Nov = false; }, 12},
    };
    for (const Case &c : cases) {
        TDekl1Month month = March2009();
        TDekl1PayrollRow row = AnOwner();
        row.Nov = true;
        row.OsnZap = Lv(0);
        row.OblZaDOD = Lv(500);
        row.DOD = Lv(50);
        // Applied last, so that a case can override the tax-only values set just above.
        c.change(row, month);
        std::vector<TDiskRecord> stored;
        // Store hands its records to a callback. Collecting them in a vector lets the test check
        // their number as well as their fields.
        TDekl1RowBuilder(month).Store(row, [&](const TDiskRecord &r) { stored.push_back(r); });
        ASSERT_EQ(stored.size(), 1u) << c.name;
        const TDiskRecord &r = stored.front();
        EXPECT_EQ(r.integer(QStringLiteral("F12")), c.kind) << c.name;
        EXPECT_EQ(r.text(QStringLiteral("F4")), QStringLiteral("7501011234")) << c.name;
        // The checks that follow describe the tax-only record, so the cases that end in a full
        // record stop here.
        if (c.kind != 90)
            continue;
        EXPECT_EQ(r.text(QStringLiteral("Ime")), QStringLiteral("Иван Петров Иванов")) << c.name;
        EXPECT_EQ(r.text(QStringLiteral("F3")), QStringLiteral("121212120")) << c.name;
        EXPECT_EQ(r.text(QStringLiteral("F11")), QStringLiteral("Ж.К. МЛАДОСТ 4  БЛ. 12")) << c.name;
        EXPECT_EQ(r.integer(QStringLiteral("F13")), 1) << c.name;
        EXPECT_EQ(r.integer(QStringLiteral("F47")), 90) << c.name;
        // The taxable amount comes from OblZaDOD, not from the 1000 of Vsitschko that an owner
        // with insurable income gets in F90.
        EXPECT_EQ(r.real(QStringLiteral("F90")), 500.0) << c.name;
        EXPECT_EQ(r.real(QStringLiteral("F95_2")), 50.0) << c.name;
        EXPECT_EQ(r.text(QStringLiteral("F95")), QStringLiteral("NRAD12008")) << c.name;
        // These fields must be null and not 0, since the tax-only record does not set them. isNull
        // tells the two apart, which the numeric comparison in ExpectFields would not.
        for (const char *empty : {"Vid", "F24", "F25", "F36", "F37", "F42", "F71", "MalkoDete"})
            EXPECT_TRUE(r.value(QString::fromLatin1(empty)).isNull()) << c.name << ": " << empty;
    }
}

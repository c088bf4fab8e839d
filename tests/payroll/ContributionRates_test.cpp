/*
 * Checks the calculation of social-insurance rates by comparing ContributionRate with tables of
 * expected fractions. The rate code carries the kind in its low byte and the payer, birth and
 * category choices in high bits; year, month and the firm's activity code complete the input.
 * ParagraphRateOf is tested as the layer that turns a table line and a side into such a rate, and
 * GetFirmaNKIDOfYear as the choice of activity code by year. Combinations without a rate give
 * zero, while the 2008 employment programme of category 3 throws.
 */
#include <gtest/gtest.h>

#include <array>

#include "ContributionRates.h"
#include "EQdException.h"

// The tables below give each rate as the fraction a double holds (0.128 for 12.8 %):
// a rate matches when its double conversion is that double, bit for bit.
bool operator==(const TRate &rate, double fraction)
{
    // No tolerance is allowed, so a sum of two shares must come out as the very double of the
    // literal. The operator stands outside the unnamed namespace because gtest's templates find it
    // through the namespace of TRate.
    return rate.toDouble() == fraction;
}

namespace {

using namespace RateCode;

// Asks for both shares in one call, and the result is their sum: kind 1, category 3 in May 2011
// gives 0.098 + 0.075 = 0.173.
constexpr TRateCode Both = Employer | Employee;

// The firm's activity code given where the kind does not read it; division 41 has a
// labour-accident rate in every year of the table.
const QString s_firmCode = QStringLiteral("4120");

struct RateCase
{
    const char *what;
    TRateCode code;
    int year;
    int month;
    double expected;
};

void expectRates(const std::initializer_list<RateCase> &cases)
{
    for (const RateCase &c : cases) {
        // std::hex stays in force on a stream, so std::dec must follow the code, or year and month
        // would print in hexadecimal.
        SCOPED_TRACE(testing::Message() << c.what << " code 0x" << std::hex << c.code << std::dec
                                        << " " << c.year << "/" << c.month);
        // The shares are added exactly: the rate's double is the one nearest to the
        // percentage over 100, bit for bit.
        EXPECT_EQ(ContributionRate(c.code, c.year, c.month, s_firmCode), c.expected);
    }
}

// Adds no set-up; it gives the tests a common suite name, and they pass their inputs to the
// functions directly.
class ContributionRateTest : public testing::Test
{
};

} // namespace

TEST_F(ContributionRateTest, EveryBitOfTheRateCode)
{
    // The rows try the bits one by one and then in conflict. The raw hexadecimal codes pin the bit
    // positions independently of the named constants: 0xA4000001 sets bits 31, 29 and 26 with kind
    // 1, so it is the employer's share for category 3, born before 1960, which is 0.126. For kind
    // 1, bits 25, 23 and 22 count only together with bit 26; without it the rate for categories
    // 1-2 is used. A kind or category without a row gives 0, not an error.
    expectRates({
        {"kind 1, employer, categories 1-2", Employer | 1, 2011, 5, 0.128},
        {"bit 29: born before 1960", Employer | BornBefore1960 | 1, 2011, 5, 0.156},
        {"bit 26: category 3, born before", 0xA4000001, 2011, 5, 0.126},
        {"bits 26, 22: employment programme", 0x84400001, 2011, 5, 0.092},
        {"bits 26, 23: art. 114", 0x84800001, 2011, 5, 0.071},
        {"art. 114 wins over the employment programme", Employer | Category3 | Art114 | EmploymentProgramme | 1,
         2011, 5, 0.071},
        {"bit 30: employee, category 3", 0x44000001, 2011, 5, 0.075},
        {"bits 31 and 30: the sum", Both | Category3 | 1, 2011, 5, 0.173},
        {"bits 31 and 30, born before", Both | BornBefore1960 | Category3 | 1, 2011, 5, 0.223},
        {"neither share", Category3 | BornBefore1960 | 1, 2011, 5, 0.0},
        {"bit 25 with bit 26: no employee share", 0x46000001, 2011, 5, 0.0},
        {"bit 25 leaves the employer share", Employer | Category3 | NoEmployeeShare | 1, 2011, 5, 0.098},
        {"bit 25 in a sum keeps the employer share", Both | Category3 | NoEmployeeShare | 1, 2011, 5, 0.098},
        {"bit 25 without bit 26 is ignored", Employee | NoEmployeeShare | 1, 2011, 5, 0.075},
        {"bit 23 without bit 26 is ignored", Employee | Art114 | 1, 2011, 5, 0.075},
        {"bit 22 without bit 26 is ignored", Employee | EmploymentProgramme | 1, 2011, 5, 0.075},
        {"employer, bit 23 without bit 26", Employer | Art114 | 1, 2011, 5, 0.128},
        {"bits 28 and 27 do not select kind 1 rows", Employer | Category1 | Category2 | 1, 2011, 5, 0.128},
        {"bit 24 is not read", Employer | CivilServantHealth | 7, 2011, 5, 0.048},
        {"bit 24 is not read, employee", Employee | CivilServantHealth | 7, 2011, 5, 0.032},
        {"kind 2, categories 1-2", Employer | 2, 2011, 5, 0.203},
        {"kind 2, category 3", Employer | Category3 | 2, 2011, 5, 0.173},
        {"kind 2, category 3, born before", Employer | BornBefore1960 | Category3 | 2, 2011, 5, 0.223},
        {"kind 2 has no employee share", Employee | Category3 | 2, 2011, 5, 0.0},
        {"kind 2, categories 1-2, 2001: no row", Employer | 2, 2001, 5, 0.0},
        {"kind 2, category 3, 2001", Employer | Category3 | 2, 2001, 5, 0.327},
        {"kind 5, bit 28", Employer | Category1 | 5, 2011, 5, 0.12},
        {"kind 5, bit 27", Employer | Category2 | 5, 2011, 5, 0.07},
        {"kind 5, bit 28 wins over 27", Employer | Category1 | Category2 | 5, 2011, 5, 0.12},
        {"kind 5 without a category", Employer | Category3 | 5, 2011, 5, 0.0},
        {"kind 5 before 2002", Employer | Category1 | 5, 2001, 5, 0.0},
        {"kind 6, both shares", Both | 6, 2011, 5, 0.05},
        {"kind 9, employer", Employer | 9, 2009, 5, 0.08},
        {"kind 9, each side the whole rate", Both | 9, 2002, 5, 0.12},
        {"kind 9 in 2001", Employer | 9, 2001, 5, 0.0},
        {"kind 17, 2011", Employer | 17, 2011, 5, 0.0},
        {"kind 17, 2009", Employer | 17, 2009, 5, 0.001},
        {"kind 17, 2010", Employer | 17, 2010, 5, 0.001},
        {"kind 18, 2004: employee column", Employee | 18, 2004, 5, 0.06},
        {"kind 18, 2004: employer", Employer | 18, 2004, 5, 0.0},
        {"kind 23, categories 1-2", Employer | 23, 2011, 5, 0.101},
        {"kind 23, category 3", Employer | Category3 | 23, 2011, 5, 0.071},
        {"kind 23, category 3, born before, 2008", Employer | BornBefore1960 | Category3 | 23, 2008, 5, 0.132},
        {"kind 23 before 2007", Employer | 23, 2006, 5, 0.0},
        {"kind 0", Both | 0, 2011, 5, 0.0},
        {"kind 24 and above", Both | 24, 2011, 5, 0.0},
        {"kind 255", Both | 255, 2011, 5, 0.0},
    });
}

TEST_F(ContributionRateTest, KindsThatBorrowTheRatesOfAnother)
{
    for (int year = 2001; year <= 2011; ++year) {
        SCOPED_TRACE(year);
        // The three masks try each payer alone and then both with the earlier birth group, so a
        // borrowed kind must follow its source in these respects too. Before the first borrowing
        // year a default-constructed TRate is expected.
        for (TRateCode bits : {Employer, Employee, Both | BornBefore1960}) {
            // 15 as 7 from 2002; 19 as 1, category 3, art. 114 from 2005 (whatever its
            // category bits); 21 as 3 and 22 as 4 from 2006.
            EXPECT_EQ(ContributionRate(bits | 15, year, 5, s_firmCode), year >= 2002 ? ContributionRate(bits | 7, year, 5, s_firmCode) : TRate());
            EXPECT_EQ(ContributionRate(bits | 19, year, 5, s_firmCode),
                      year >= 2005 ? ContributionRate(bits | Category3 | Art114 | 1, year, 5, s_firmCode) : TRate());
            EXPECT_EQ(ContributionRate(bits | Category1 | 19, year, 5, s_firmCode), ContributionRate(bits | 19, year, 5, s_firmCode));
            EXPECT_EQ(ContributionRate(bits | 21, year, 5, s_firmCode), year >= 2006 ? ContributionRate(bits | 3, year, 5, s_firmCode) : TRate());
            EXPECT_EQ(ContributionRate(bits | 22, year, 5, s_firmCode), year >= 2006 ? ContributionRate(bits | 4, year, 5, s_firmCode) : TRate());
        }
    }
    // The loop compares the function with itself and would pass if both kinds were wrong in the
    // same way, so these rows tie each borrowed kind to a number.
    expectRates({
        {"kind 15, 2002", Both | 15, 2002, 1, 0.06},
        {"kind 19, 2005, born before", Employer | BornBefore1960 | 19, 2005, 1, 0.203},
        {"kind 21, 2011", Employer | 21, 2011, 1, 0.128},
        {"kind 22, 2011, born before", Employer | BornBefore1960 | 22, 2011, 1, 0.213},
    });
}

TEST_F(ContributionRateTest, TheYear2007IsSplitAfterSeptember)
{
    struct SplitCase
    {
        const char *what;
        TRateCode code;
        double upToSeptember;
        double fromOctober;
    };
    // For kind 1, categories 1-2, the employer's rate falls from 0.18925 to 0.16975 in October
    // 2007. Kinds 6 and 7 are listed with two equal values to show that the split does not reach
    // every kind.
    const SplitCase cases[] = {
        {"1, categories 1-2, employer", Employer | 1, 0.18925, 0.16975},
        {"1, categories 1-2, employee born before", Employee | BornBefore1960 | 1, 0.10325, 0.09275},
        {"1, category 3, both", Both | Category3 | 1, 0.245, 0.215},
        {"1, employment programme, employer", Employer | Category3 | EmploymentProgramme | 1, 0.13975, 0.13325},
        {"1, art. 114, employee", Employee | Category3 | Art114 | 1, 0.063, 0.0595},
        {"2, categories 1-2", Employer | 2, 0.367, 0.245},
        {"2, category 3, born before", Employer | BornBefore1960 | Category3 | 2, 0.367, 0.265},
        {"3", Employer | 3, 0.18, 0.17},
        {"4, born before", Employer | BornBefore1960 | 4, 0.265, 0.255},
        {"14, employee", Employee | 14, 0.063, 0.0595},
        {"19 as kind 1 art. 114", Employer | 19, 0.117, 0.1105},
        {"23, categories 1-2, employee born before", Employee | BornBefore1960 | 23, 0.091, 0.0875},
        {"23, category 3", Employer | Category3 | 23, 0.117, 0.1105},
        {"6 is not split", Both | 6, 0.05, 0.05},
        {"7 is not split", Both | 7, 0.06, 0.06},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.what);
        for (int month = 1; month <= 9; ++month)
            EXPECT_EQ(ContributionRate(c.code, 2007, month, s_firmCode), c.upToSeptember) << "month " << month;
        for (int month = 10; month <= 12; ++month)
            EXPECT_EQ(ContributionRate(c.code, 2007, month, s_firmCode), c.fromOctober) << "month " << month;
        // The month matters in 2007 only (2008 of the employment programme is not given).
        for (int year : {2006, 2008, 2009}) {
            // The call would throw here, and the exception would fail the test before the
            // remaining cases run.
            if (year == 2008 && (c.code & EmploymentProgramme))
                continue;
            // Months 9 and 10 are the pair between which 2007 changes, so equal rates show that
            // these years have no such step.
            EXPECT_EQ(ContributionRate(c.code, year, 9, s_firmCode), ContributionRate(c.code, year, 10, s_firmCode)) << year;
        }
    }
}

TEST_F(ContributionRateTest, EachYearForAHandfulOfKinds)
{
    struct YearsCase
    {
        const char *what;
        TRateCode code;
        // Index 0 is 2001 and index 10 is 2011. A list written too short still compiles and is
        // padded with 0 at its end, so leading zeros for years without a rate must be written out.
        std::array<double, 11> byYear; // 2001 to 2011
    };
    const YearsCase cases[] = {
        {"1, categories 1-2, employer", Employer | 1,
         {0, 0.292, 0.292, 0.2845, 0.2575, 0.19575, 0.18925, 0.159, 0.129, 0.118, 0.128}},
        {"1, category 3, employee born before", Employee | BornBefore1960 | Category3 | 1,
         {0.064, 0.09, 0.09, 0.09, 0.1065, 0.10325, 0.10325, 0.106, 0.098, 0.089, 0.097}},
        {"1, art. 114, employer", Employer | Category3 | Art114 | 1,
         {0.263, 0.262, 0.262, 0.202, 0.182, 0.1235, 0.117, 0.102, 0.072, 0.061, 0.071}},
        {"3, born before", Employer | BornBefore1960 | 3,
         {0.29, 0.29, 0.29, 0.29, 0.29, 0.23, 0.23, 0.22, 0.18, 0.16, 0.178}},
        {"6, both, born after 1959", Both | 6, {0, 0.02, 0.02, 0.03, 0.03, 0.04, 0.05, 0.05, 0.05, 0.05, 0.05}},
        {"7, both", Both | 7, {0.06, 0.06, 0.06, 0.06, 0.06, 0.06, 0.06, 0.06, 0.08, 0.08, 0.08}},
        {"8, employee", Employee | 8, {0.05, 0.05, 0.05, 0.05, 0, 0, 0, 0, 0, 0, 0}},
        {"13, employer", Employer | 13, {0, 0.2175, 0.2025, 0.195, 0, 0, 0, 0, 0, 0, 0}},
        {"14, employee born before", Employee | BornBefore1960 | 14,
         {0, 0.0725, 0.0725, 0.0725, 0.087, 0.0805, 0.0805, 0.088, 0.08, 0.071, 0.079}},
        {"18, employer", Employer | 18, {0, 0, 0, 0, 0.06, 0.06, 0.06, 0.06, 0.08, 0.08, 0.08}},
        {"20, employer", Employer | 20, {0, 0, 0, 0, 0, 0.043, 0.043, 0.043, 0.043, 0.043, 0.043}},
    };
    for (const YearsCase &c : cases) {
        SCOPED_TRACE(c.what);
        // March is used throughout, so the 2007 cell is the rate before the October change: index
        // 2007 - 2001 = 6 gives 0.18925 in the first case.
        for (int year = 2001; year <= 2011; ++year)
            EXPECT_EQ(ContributionRate(c.code, year, 3, s_firmCode), c.byYear[year - 2001]) << year;
    }
    // Kinds used only in 2001.
    expectRates({
        {"8, employer, 2001", Employer | 8, 2001, 1, 0.0},
        {"10, both, 2001", Both | 10, 2001, 1, 0.04},
        {"10, 2002", Both | 10, 2002, 1, 0.0},
        {"11, 2001", Employer | 11, 2001, 1, 0.29},
        {"12, 2001", Employer | 12, 2001, 1, 0.06},
        {"12, 2002", Employer | 12, 2002, 1, 0.0},
    });
}

TEST_F(ContributionRateTest, TheUniversalFundIsForPersonsBornAfter1959Only)
{
    // Bit 29 alone decides the zero: both payers and all three categories are requested as well,
    // and without that bit kind 6 does have a rate, 0.05 for both shares in 2011. The years run
    // one past each end of the table, and months 9 and 10 sit on either side of the 2007 split.
    for (int year = 2000; year <= 2012; ++year) {
        for (int month : {1, 9, 10, 12})
            EXPECT_EQ(ContributionRate(Both | BornBefore1960 | Category1 | Category2 | Category3 | 6, year, month, s_firmCode), 0.0)
                << year << "/" << month;
    }
}

TEST_F(ContributionRateTest, YearsOutside2001To2011GiveNothing)
{
    for (int year : {1999, 2000, 2012, 2013, 2030}) {
        // Kinds 0 and 24 lie just outside the kinds that have rates, so the loop crosses both
        // ends. The employment-programme mask is included because a year out of range must give 0
        // even for the combination that throws in 2008.
        for (int kind = 0; kind <= 24; ++kind) {
            for (TRateCode bits : {Employer, Employee, Both | BornBefore1960 | Category3,
                                   Both | Category3 | EmploymentProgramme, Both | Category1 | Category2}) {
                EXPECT_EQ(ContributionRate(bits | kind, year, 6, s_firmCode), 0.0)
                    << year << " kind " << kind << " bits 0x" << std::hex << bits;
            }
        }
    }
}

TEST_F(ContributionRateTest, TheEmploymentProgrammeOf2008IsNotGiven)
{
    // Kind 1, category 3 and the programme bit are all needed to reach the missing cell. Leaving
    // out bit 26 or adding art. 114 selects a different row, and with no payer bit there is no
    // share to read.
    const TRateCode programme = Category3 | EmploymentProgramme | 1;
    // Either payer and either birth group must throw, and so must the two shares together, so a
    // sum is not returned with a part missing.
    for (TRateCode bits : {Employer, Employee, Both, Employer | BornBefore1960, Employee | BornBefore1960}) {
        for (int month : {1, 12}) {
            SCOPED_TRACE(testing::Message() << "bits 0x" << std::hex << bits << std::dec << " month " << month);
            try {
                ContributionRate(bits | programme, 2008, month, s_firmCode);
                // Reached only if the call returned; without it a missing exception would pass
                // unnoticed.
                ADD_FAILURE() << "no error";
            } catch (const EQdException &e) {
                EXPECT_EQ(e.message(),
                          QStringLiteral("Няма данни за осигурителните вноски за ДОО (3 кат.) при програми за "
                                         "заетост за 2008 г."));
            }
        }
    }
    // A share that needs no such cell is answered.
    EXPECT_EQ(ContributionRate(programme, 2008, 5, s_firmCode), 0.0);
    EXPECT_EQ(ContributionRate(Employee | NoEmployeeShare | programme, 2008, 5, s_firmCode), 0.0);
    // Art. 114 takes precedence over the programme, so its own 2008 rate of 0.102 is read. In the
    // next check category 3 is absent, so the programme bit is ignored and the categories 1-2 rate
    // of 0.159 applies.
    EXPECT_EQ(ContributionRate(Employer | Art114 | programme, 2008, 5, s_firmCode), 0.102);
    EXPECT_EQ(ContributionRate(Employer | EmploymentProgramme | 1, 2008, 5, s_firmCode), 0.159);
    // The neighbouring years are given.
    EXPECT_EQ(ContributionRate(Employer | programme, 2007, 12, s_firmCode), 0.13325);
    EXPECT_EQ(ContributionRate(Employer | programme, 2009, 1, s_firmCode), 0.093);
    EXPECT_EQ(ContributionRate(Employer | programme, 2012, 1, s_firmCode), 0.0);
}

// A handful of cells of the rate table: the first and last rows, each variant of kind 1,
// and a cell from every block.
TEST_F(ContributionRateTest, HandfulOfCells)
{
    // These literals catch a shifted or mistyped cell that comparisons between codes would miss.
    // Kind 6 for the employee in 2004 is 0.0075, a quarter of the 0.03 that both shares make in
    // the yearly table above, so the two shares must not be assumed equal.
    expectRates({
        {"first row: kind 1, categories 1-2, 2001, employee", Employee | 1, 2001, 1, 0.064},
        {"kind 1, categories 1-2, 2006, employer born before", Employer | BornBefore1960 | 1, 2006, 6, 0.22175},
        {"kind 1, category 3, 2005, employer born before", Employer | BornBefore1960 | Category3 | 1, 2005, 6, 0.2485},
        {"kind 1, employment programme, 2006, employee", Employee | Category3 | EmploymentProgramme | 1, 2006, 6,
         0.07875},
        {"kind 1, employment programme, 2010, employer born before",
         Employer | BornBefore1960 | Category3 | EmploymentProgramme | 1, 2010, 6, 0.11},
        {"kind 1, art. 114, 2004, employee born before", Employee | BornBefore1960 | Category3 | Art114 | 1, 2004,
         6, 0.0725},
        {"kind 2, category 3, 2009", Employer | Category3 | 2, 2009, 6, 0.175},
        {"kind 4, 2006", Employer | 4, 2006, 6, 0.225},
        {"kind 6, 2004, employee", Employee | 6, 2004, 6, 0.0075},
        {"kind 13, 2003, born before", Employer | BornBefore1960 | 13, 2003, 6, 0.2175},
        {"kind 14, 2002, employee", Employee | 14, 2002, 6, 0.0675},
        {"kind 17, 2005", Employer | 17, 2005, 6, 0.005},
        {"kind 23, categories 1-2, 2010, employee born before", Employee | BornBefore1960 | 23, 2010, 6, 0.076},
        {"last row: kind 23, category 3, 2011, employee born before", Employee | BornBefore1960 | Category3 | 23,
         2011, 12, 0.079},
    });
}

TEST_F(ContributionRateTest, LabourAccidentFundFollowsTheFirmsActivity)
{
    // The first two digits are the division, so this is 05; the leading space must not disturb the
    // reading.
    const QString division05 = QStringLiteral(" 0512");
    EXPECT_EQ(ContributionRate(Employer | 16, 2011, 5, division05), 0.011);
    // Asking for both payers gives 0.011 and not 0.022, since only the employer pays here; the
    // birth and category bits leave the rate unchanged.
    EXPECT_EQ(ContributionRate(Both | BornBefore1960 | Category3 | 16, 2011, 5, division05), 0.011);
    EXPECT_EQ(ContributionRate(Employee | 16, 2011, 5, division05), 0.0) << "only the employer's share";
    EXPECT_EQ(ContributionRate(Employer | 16, 2010, 5, QStringLiteral("1920")), 0.004);
    EXPECT_EQ(ContributionRate(Employer | 16, 2009, 5, QStringLiteral("0720")), 0.011);

    // Before 2009 the firm's code is not read: the empty code is division 00, which
    // has no rate, whatever the firm's division (05 has one in 2005-2008).
    for (int year = 2001; year <= 2008; ++year)
        EXPECT_EQ(ContributionRate(Employer | 16, year, 5, division05), 0.0) << year;
    EXPECT_EQ(ContributionRate(Employer | 16, 2012, 5, division05), 0.0);
    // Other kinds do not read it.
    EXPECT_EQ(ContributionRate(Employer | 1, 2011, 5, division05),
              ContributionRate(Employer | 1, 2011, 5, QString()));
}

TEST_F(ContributionRateTest, GetFirmaNKIDOfYearTakesTheFirmsCodeFrom2009)
{
    // The second argument is both input and output: for 2008 it keeps what the caller put in, and
    // for 2009 it is overwritten with the firm's code.
    QString code = QStringLiteral("0112");
    GetFirmaNKIDOfYear(2008, code, QStringLiteral("4120"));
    EXPECT_EQ(code, QStringLiteral("0112"));
    GetFirmaNKIDOfYear(2009, code, QStringLiteral("4120"));
    EXPECT_EQ(code, QStringLiteral("4120"));

    QString given = QStringLiteral("0112");
    GetFirmaNKIDOfYear(2008, given, QStringLiteral("4711"));
    EXPECT_EQ(given, QStringLiteral("0112"));
    // The rule does not end with the rate table: 2012 still takes the firm's code, although the
    // rates for that year are zero.
    GetFirmaNKIDOfYear(2012, given, QStringLiteral("4711"));
    EXPECT_EQ(given, QStringLiteral("4711"));
}

TEST_F(ContributionRateTest, ParagraphRateOfTakesTheLinesSideBirthAndCategories)
{
    struct LineCase
    {
        const char *what;
        // The braces hold the rate code, the birth group (1 before 1960, 0 after 1959, 2 no
        // distinction), the side (0 employer, 1 employee, 2 both) and the three category flags.
        ParagraphRateFields line;
        bool employeeSide;
        double expected;
    };
    // A line answers only for the side or sides it carries; asking for the other gives 0, as does
    // side 3. Birth group 2 does not count as born before 1960: the first line would otherwise be
    // 0, because kind 6 has no rate for that group. The line {0x1, 1, 2, 0, 0, 1} asked for the
    // employer amounts to kind 1, category 3, born before 1960, which is 0.126. Flags 1, 1, 0 give
    // the categories 1-2 rate, 0.128.
    const LineCase cases[] = {
        {"ДЗПО за универс.пенс.фонд, employer", {0x6, 2, 2, 1, 1, 1}, false, 0.028},
        {"ДЗПО за универс.пенс.фонд, employee", {0x6, 2, 2, 1, 1, 1}, true, 0.022},
        {"ЗОВ от осигурител, employee side: not carried", {0x7, 2, 0, 0, 0, 0}, true, 0.0},
        {"ЗОВ от осигурител, employer", {0x7, 2, 0, 0, 0, 0}, false, 0.048},
        {"ЗОВ от осигурен, employer side: not carried", {0x7, 2, 1, 0, 0, 1}, false, 0.0},
        {"ЗОВ за работещи по служ.правоотн., employee", {0x1000007, 2, 1, 0, 0, 1}, true, 0.032},
        {"ДОО-3 кат., преди 1960, employer", {0x1, 1, 2, 0, 0, 1}, false, 0.126},
        {"ДОО-3 кат., преди 1960, employee", {0x1, 1, 2, 0, 0, 1}, true, 0.097},
        {"ДОО-1,2 кат., след 1959, employer", {0x1, 0, 2, 1, 1, 0}, false, 0.128},
        {"ДЗПО 1 кат. в проф.фонд", {0x5, 2, 0, 1, 0, 0}, false, 0.12},
        {"ДЗПО 2 кат. в проф.фонд", {0x5, 2, 0, 0, 1, 0}, false, 0.07},
        {"Соц.ос. към осиг.заетост преди 1960", {0x400001, 1, 2, 0, 0, 1}, false, 0.12},
        {"Соц.ос.по чл.114 след 1959", {0x800001, 0, 2, 0, 0, 1}, true, 0.057},
        {"ДОД: rate code 0", {0x0, 2, 2, 0, 0, 0}, false, 0.0},
        {"an unknown side byte", {0x7, 2, 3, 0, 0, 0}, false, 0.0},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The side stands between year and month, unlike in ContributionRate; int and bool convert
        // to each other, so swapped arguments would compile.
        EXPECT_EQ(ParagraphRateOf(c.line, 2011, c.employeeSide, 5, s_firmCode), c.expected);
    }
    // The month reaches the rate.
    EXPECT_EQ(ParagraphRateOf({0x1, 0, 2, 1, 1, 0}, 2007, false, 9, s_firmCode), 0.18925);
    EXPECT_EQ(ParagraphRateOf({0x1, 0, 2, 1, 1, 0}, 2007, false, 10, s_firmCode), 0.16975);
    // The firm's code reaches the labour-accident line (division 50: 1.1 %, 41: 0.7 %).
    EXPECT_EQ(ParagraphRateOf({16, 2, 0, 0, 0, 0}, 2011, false, 5, QStringLiteral("5010")), 0.011);
    EXPECT_EQ(ParagraphRateOf({16, 2, 0, 0, 0, 0}, 2011, false, 5, s_firmCode), 0.007);
    // The employment-programme line of 2008 reports the missing data.
    EXPECT_THROW(ParagraphRateOf({0x400001, 0, 2, 0, 0, 1}, 2008, true, 5, s_firmCode), EQdException);
}

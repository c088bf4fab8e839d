/*
 * Checks the yearly insurance, benefit and tax figures against tables of expected values, and the
 * reading of the cooperative mode that scales some of them. The mode is state shared by the whole
 * process: SetKoopMode and ReadKoopMode change it, and the income limits and ClampInsurableIncome
 * depend on it. Tests that change the mode therefore hold a KoopModeGuard, so that the next test
 * finds the mode as it was.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "KoopMode.h"
#include "StatutoryFigures.h"

using Statutory::Insured;

namespace {

// Sets the cooperative mode for a test and restores it afterwards.
class KoopModeGuard
{
public:
    // The old mode is saved before the new one is set, since the member initialiser runs before
    // the body. The destructor restores it even when a failed ASSERT leaves the test early.
    explicit KoopModeGuard(bool On) : m_saved(KoopMode()) { SetKoopMode(On); }
    ~KoopModeGuard() { SetKoopMode(m_saved); }
    // A copy would restore the saved mode a second time, at a moment of its own.
    KoopModeGuard(const KoopModeGuard &) = delete;
    KoopModeGuard &operator=(const KoopModeGuard &) = delete;

private:
    bool m_saved;
};

constexpr long double Tolerance = 1e-9L;

Currency leva(int whole)
{
    return Currency::fromInt(whole);
}

} // namespace

// Pairs of rows for one year show the effect of the mode: 2001 goes from 2000, 240 and 420 to
// 1600, 192 and 336, while 2002 has the same limits in both modes.
TEST(StatutoryFigures, InsurableIncomeLimitsWithAndWithoutKoopMode)
{
    const struct
    {
        int Year;
        bool Koop;
        int Max;
        int MinEmployee;
        int MinSelfInsured;
    } cases[] = {
        {1998, false, 2000, 240, 420}, {2001, false, 2000, 240, 420}, {2001, true, 1600, 192, 336},
        {2002, false, 850, 100, 180},  {2002, true, 850, 100, 180},   {2003, false, 1000, 110, 200},
        {2003, true, 800, 88, 160},    {2004, true, 960, 96, 160},    {2005, false, 1300, 150, 220},
        {2006, true, 1120, 128, 176},  {2007, false, 1400, 180, 220}, {2008, true, 1600, 176, 192},
        {2009, false, 2000, 240, 260}, {2009, true, 1600, 192, 208},  {2010, false, 2000, 240, 420},
        {2011, true, 1600, 192, 336},  {2011, false, 2000, 240, 420}, {2025, false, 2000, 240, 420},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Year << (c.Koop ? " koop" : ""));
        // The guard lives for one pass of the loop, so each case starts from the mode the test
        // began with.
        KoopModeGuard koop(c.Koop);
        EXPECT_EQ(MaxInsurableIncome(c.Year), leva(c.Max));
        EXPECT_EQ(MinInsurableIncome(c.Year, Insured::Employee), leva(c.MinEmployee));
        EXPECT_EQ(MinInsurableIncome(c.Year, Insured::SelfInsured), leva(c.MinSelfInsured));
    }
}

// In the cooperative mode every limit is 80 % of the normal one, except in 2002
// where the limits stay as they are.
TEST(StatutoryFigures, KoopModeLimitsAreEightyPercent)
{
    for (int year = 1990; year <= 2030; ++year) {
        SCOPED_TRACE(year);
        Currency normal[3];
        Currency koop[3];
        // Both modes are read in full before comparing, because a limit can be had for just the
        // mode set at the time of the call.
        for (bool on : {false, true}) {
            KoopModeGuard guard(on);
            Currency *out = on ? koop : normal;
            out[0] = MaxInsurableIncome(year);
            out[1] = MinInsurableIncome(year, Insured::Employee);
            out[2] = MinInsurableIncome(year, Insured::SelfInsured);
        }
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // Without this check, limits of 0 in both modes would pass the comparison of the
            // ratio.
            EXPECT_GT(normal[i], Currency());
            // The ratio is compared by multiplying both sides, which needs no fraction: for 240
            // and 192 it is 192 * 5 = 960 = 240 * 4.
            if (year == 2002)
                EXPECT_EQ(koop[i], normal[i]);
            else
                EXPECT_EQ(koop[i] * 5, normal[i] * 4);
        }
    }
}

// The cases follow one value through the steps. In 2011 the limits are 240 and 2000, so with
// factor 0.5 a value of 100 is raised to 120, and 2500 is cut to 1000. The value is compared with
// the full maximum, though, so 1500 stays 1500. Values of 0 or less are not raised to a minimum.
TEST(StatutoryFigures, ClampInsurableIncomeStepByStep)
{
    const struct
    {
        const char *What;
        int Year;
        Insured Person;
        double Value;
        // 0 means that there is no custom minimum. Otherwise it is multiplied by the factor like
        // the yearly one: 300 with factor 0.5 raises 140 to 150.
        double CustomMinimum;
        // Income insured elsewhere uses up the maximum first: 1900 with 300 elsewhere passes 2000,
        // so 1700 is left. When the other income alone reaches the maximum, the result is 0.
        double OtherIncome;
        // A factor of 0 is taken as 1. It has no effect for the self-insured, whose 100 is raised
        // to the full 420 in spite of a factor of 0.5.
        long double Factor;
        bool Koop;
        long double Expected;
    } cases[] = {
        {"raised to the factor x minimum", 2011, Insured::Employee, 100, 0, 0, 0.5L, false, 120},
        {"not lowered to the factor x minimum", 2011, Insured::Employee, 150, 0, 0, 0.5L, false, 150},
        {"a factor 0 is taken as 1", 2011, Insured::Employee, 100, 0, 0, 0, false, 240},
        {"self-insured: factor 1, custom minimum ignored", 2011, Insured::SelfInsured, 100, 500, 0, 0.5L, false, 420},
        {"self-insured above the maximum", 2011, Insured::SelfInsured, 3000, 0, 0, 0.5L, false, 2000},
        {"raised to the factor x custom minimum", 2003, Insured::Employee, 140, 300, 0, 0.5L, false, 150},
        {"custom minimum below the value", 2003, Insured::Employee, 200, 300, 0, 0.5L, false, 200},
        {"no custom minimum in 2002", 2002, Insured::Employee, 140, 300, 0, 0.5L, false, 140},
        {"custom minimum above the maximum", 2011, Insured::Employee, 500, 2500, 0, 1, false, 2000},
        {"above the maximum: factor x maximum", 2011, Insured::Employee, 2500, 0, 0, 0.5L, false, 1000},
        {"compared with the full maximum", 2011, Insured::Employee, 1500, 0, 0, 0.5L, false, 1500},
        {"equal to the maximum", 2011, Insured::Employee, 2000, 0, 0, 1, false, 2000},
        {"with other income above the maximum", 2011, Insured::Employee, 1900, 0, 300, 1, false, 1700},
        {"with other income up to the maximum", 2011, Insured::Employee, 1700, 0, 300, 1, false, 1700},
        {"other income alone above the maximum", 2011, Insured::Employee, 500, 0, 2500, 1, false, 0},
        {"other income equal to the maximum", 2011, Insured::Employee, 500, 0, 2000, 1, false, 0},
        {"zero value, large other income", 2011, Insured::Employee, 0, 0, 2500, 1, false, 0},
        {"zero value, small other income", 2011, Insured::Employee, 0, 0, 100, 0.5L, false, 0},
        {"negative value is not raised", 2011, Insured::Employee, -50, 0, 0, 1, false, -50},
        {"koop: raised to the cooperative minimum", 2011, Insured::Employee, 100, 0, 0, 1, true, 192},
        {"koop: cut to the cooperative maximum", 2011, Insured::Employee, 1900, 0, 0, 1, true, 1600},
        {"koop: other income against the cooperative maximum", 2011, Insured::Employee, 1000, 0, 1000, 1, true, 600},
        {"koop 2002: not scaled", 2002, Insured::Employee, 900, 0, 0, 1, true, 850},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        KoopModeGuard koop(c.Koop);
        EXPECT_NEAR(ClampInsurableIncome(c.Year, c.Person, c.Value, c.CustomMinimum, c.OtherIncome,
                                         c.Factor),
                    c.Expected, Tolerance);
    }
}

// The result is the share of the days worked times the hours out of 8: 7 of 21 days at 6 hours
// give 1/3 * 0.75 = 0.25. A month of 0 days gives 0 instead of a division by zero, and more days
// than the month has are not capped, so 25 of 20 give 1.25.
TEST(StatutoryFigures, HoursRatio)
{
    const struct
    {
        unsigned TotalDays;
        unsigned Days;
        unsigned HoursPerDay;
        long double Expected;
    } cases[] = {
        {0, 5, 8, 0},      {20, 20, 8, 1},      {20, 10, 8, 0.5L}, {22, 22, 4, 0.5L},
        {21, 7, 6, 0.25L}, {20, 25, 8, 1.25L},  {20, 0, 8, 0},     {20, 20, 0, 0},
        {3, 1, 8, 1.0L / 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.TotalDays << " " << c.Days << " " << c.HoursPerDay);
        // EXPECT_NEAR compares as double, so both long double values are narrowed before the
        // difference is taken.
        EXPECT_NEAR(HoursRatio(c.TotalDays, c.Days, c.HoursPerDay), c.Expected, 1e-15L);
    }
}

TEST(StatutoryFigures, YearlyFiguresAtTheirChanges)
{
    // Neighbouring years stand on both sides of a change: the maternity days go from 135 in 2006
    // to 410 in 2007, and the sick days from 1 in 2009 to 3 in 2010 and back to 1 in 2012.
    const struct
    {
        int Year;
        int SmallChild;
        int Maternity;
        int ChildYears;
        int SickDays;
        int MaxSickDays;
        double AdvanceTax;
        double Recognised;
    } cases[] = {
        {1995, 0, 135, 2, 3, 15, 15, 35},   {2001, 0, 135, 2, 3, 15, 15, 35},
        {2002, 0, 135, 1, 3, 15, 15, 35},   {2003, 0, 135, 1, 3, 15, 15, 35},
        {2004, 120, 135, 1, 1, 15, 15, 35}, {2005, 130, 135, 1, 1, 15, 15, 35},
        {2006, 160, 135, 1, 1, 15, 15, 35}, {2007, 180, 410, 1, 1, 10000, 15, 35},
        {2008, 220, 410, 1, 1, 10000, 10, 25}, {2009, 240, 410, 1, 1, 10000, 10, 25},
        {2010, 240, 410, 1, 3, 10000, 10, 25}, {2011, 240, 410, 1, 3, 10000, 10, 25},
        {2012, 240, 410, 1, 1, 10000, 10, 25}, {2030, 240, 410, 1, 1, 10000, 10, 25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Year);
        EXPECT_EQ(SmallChildBenefit(c.Year), leva(c.SmallChild));
        EXPECT_EQ(MaternityLeaveDays(c.Year), c.Maternity);
        EXPECT_EQ(SmallChildYears(c.Year), c.ChildYears);
        EXPECT_EQ(EmployerSickDays(c.Year), c.SickDays);
        EXPECT_EQ(MaxEmployerSickDaysPerYear(c.Year), c.MaxSickDays);
        // Exact comparison works for these doubles because the expected rates are whole numbers.
        EXPECT_EQ(GDAdvanceTaxRate(c.Year), c.AdvanceTax);
        EXPECT_EQ(GDRecognisedPercent(c.Year), c.Recognised);
    }
}

TEST(StatutoryFigures, BirthHelpByYearAndOrder)
{
    const struct
    {
        int Year;
        // The index is the order itself, so the first child is at index 1. From 2004 that amount
        // goes from 100 to 200 and the third child's from 250 to 200. Order 0 and orders from 4 up
        // get 100.
        int ByOrder[5]; // child's order 0 to 4
    } cases[] = {
        {1999, {100, 100, 200, 250, 100}},
        {2003, {100, 100, 200, 250, 100}},
        {2004, {100, 200, 200, 200, 100}},
        {2011, {100, 200, 200, 200, 100}},
    };
    for (const auto &c : cases) {
        for (unsigned order = 0; order < 5; ++order) {
            SCOPED_TRACE(testing::Message() << c.Year << " child " << order);
            EXPECT_EQ(BirthHelpAmount(c.Year, order), leva(c.ByOrder[order]));
        }
    }
    // An order well past the table still gets the amount of order 4.
    EXPECT_EQ(BirthHelpAmount(2011, 12), leva(100));
}

TEST(StatutoryFigures, ChildTaxRelief)
{
    const struct
    {
        int Children;
        // The relief is 420 for each child up to three, so seven children give the same 1260 as
        // three. A negative count gives 0.
        int Relief;
    } cases[] = {{-1, 0}, {0, 0}, {1, 420}, {2, 840}, {3, 1260}, {7, 1260}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Children);
        EXPECT_EQ(ChildTaxRelief(c.Children), leva(c.Relief));
    }
}

// Every figure has a value for every year: no year lacks data.
TEST(StatutoryFigures, EveryYearHasItsFigures)
{
    // The years reach far outside the real range, down to -1 and up to 65535, to show that the
    // lookups fall back to a value and don't throw.
    for (int year : {-1, 0, 1900, 2000, 2012, 2100, 65535}) {
        SCOPED_TRACE(year);
        for (bool koop : {false, true}) {
            KoopModeGuard guard(koop);
            EXPECT_NO_THROW(MaxInsurableIncome(year));
            EXPECT_NO_THROW(MinInsurableIncome(year, Insured::Employee));
            EXPECT_NO_THROW(MinInsurableIncome(year, Insured::SelfInsured));
            EXPECT_NO_THROW(ClampInsurableIncome(year, Insured::Employee, 100, 100, 100, 1));
        }
        EXPECT_NO_THROW(SmallChildBenefit(year));
        EXPECT_NO_THROW(BirthHelpAmount(year, 1));
        EXPECT_NO_THROW(MaternityLeaveDays(year));
        EXPECT_NO_THROW(SmallChildYears(year));
        EXPECT_NO_THROW(EmployerSickDays(year));
        EXPECT_NO_THROW(MaxEmployerSickDaysPerYear(year));
        EXPECT_NO_THROW(GDAdvanceTaxRate(year));
        EXPECT_NO_THROW(GDRecognisedPercent(year));
    }
}

TEST(KoopMode, ReadFromTheIniFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("dolm.ini"));
    const struct
    {
        const char *Text; // nullptr: no file
        // The mode set before reading. Where it is true, the file has to switch it off: a missing
        // key or a missing file means false and doesn't leave the mode as it was.
        bool Before;
        bool Expected;
    } cases[] = {
        {"[Options]\nKoop=1\n", false, true},
        {"[options]\nkoop = 1\n", false, true},
        {"[Options]\nKoop=0\n", true, false},
        {"[Options]\nOther=1\n", true, false},
        {"[Database]\nKoop=1\n", false, false},
        {nullptr, true, false},
    };
    // One guard outside the loop is enough, since the cases set the mode themselves and it is put
    // back when the test ends.
    const KoopModeGuard guard(false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text ? c.Text : "no file");
        // The file of the previous case must go, or the case without a file would read it. The
        // result is ignored because nothing is there to remove on the first pass.
        QFile::remove(ini);
        if (c.Text) {
            // The block ends before ReadKoopMode is called, which closes the file and so flushes
            // the text to disk.
            QFile file(ini);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.Text);
        }
        SetKoopMode(c.Before);
        ReadKoopMode(ini);
        EXPECT_EQ(KoopMode(), c.Expected);
    }
}

TEST(KoopMode, ReadsDolmIniOfTheCurrentDirectory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFile file(dir.filePath(QStringLiteral("dolm.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Windows line ends are used here; the \r must not become part of the value.
        file.write("[Options]\r\nKoop=1\r\n");
    }
    const KoopModeGuard guard(false);
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ReadKoopMode();
    // The old directory is set again before the checks and before the temporary directory is
    // deleted, as some systems refuse to delete the current one.
    QDir::setCurrent(saved);
    EXPECT_TRUE(KoopMode());
    // The cooperative maximum, 80 % of 2000, shows that the mode read from the file reaches the
    // figures.
    EXPECT_EQ(MaxInsurableIncome(2011), leva(1600));
}

/*
 * Exercises the way from an activity code to a minimum insurable income: a map of prefixes per
 * year turns the code into a row number, and a table per year gives the figure for that row and a
 * group. Two outcomes without a figure must be kept apart: 0 where nothing applies, and an
 * EQdException where the row exists but its figures are not held. The last tests cover the rules
 * around the row: the cooperative and exempt rows, the firm's or department's own row, and whether
 * a row agrees with a code. Most tests walk a table of cases and trace the failing one.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "ActivityRowMaps.h"
#include "EQdException.h"
#include "InsurableThresholds.h"
#include "ThresholdTables.h"

namespace {

// The error text is compared in full, so it has to follow the wording in the tables' code, with
// the year that was asked for.
QString gapMessage(int Year)
{
    return QStringLiteral("Няма данни за минималните осигурителни доходи за %1 г.").arg(Year);
}

// The row counts of the threshold tables, which equal those of the year's list of
// activities.
const std::map<int, int> RowCounts = {{2006, 69}, {2007, 73}, {2008, 73},
                                      {2009, 74}, {2010, 74}, {2011, 76}};

// The rows whose figures are held for 2006 to 2010.
const std::set<std::pair<int, int>> TellingRows = {{2006, 1}, {2007, 1}, {2010, 73}};

} // namespace

// ---- the code-to-row maps ----

TEST(ActivityRowMaps, EntryCountsAndTheYearsEachMapServes)
{
    // SameMapAs names the year whose map must be the very same array; 0 means there is nothing to
    // compare.
    struct Case { int Year; size_t Entries; int SameMapAs; };
    const Case cases[] = {
        {2005, 0, 0},      {2006, 91, 2006},  {2007, 92, 2007},  {2008, 92, 2007},
        {2009, 122, 2009}, {2010, 122, 2010}, {2011, 123, 2011}, {2012, 123, 2011},
        {2030, 123, 2011},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Year);
        EXPECT_EQ(activityRowMapOf(c.Year).size(), c.Entries);
        if (c.SameMapAs != 0) {
            // Equal data pointers prove that the years share one array, not merely equal content,
            // so a change to the 2007 map also changes 2008.
            EXPECT_EQ(activityRowMapOf(c.Year).data(), activityRowMapOf(c.SameMapAs).data());
        }
    }
}

// Each entry must be reachable: no earlier prefix may begin it, so a longer prefix
// always stands before the shorter one it refines. Looking up the prefix itself
// therefore gives the entry's own row (except for the codes the maps of 2007 on
// exclude). Every row lies within the year's table.
TEST(ActivityRowMaps, EveryEntryIsReachedInTableOrderAndNamesARowOfItsYear)
{
    // One year stands for each distinct map: 2008 shares that of 2007, and years after 2011 share
    // that of 2011.
    for (int year : {2006, 2007, 2009, 2010, 2011}) {
        const auto map = activityRowMapOf(year);
        for (size_t i = 0; i < map.size(); ++i) {
            const QString prefix = QString::fromLatin1(map[i].NKID);
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(year).arg(prefix).toStdString());
            EXPECT_GE(prefix.size(), 2);
            EXPECT_LE(prefix.size(), 4);
            for (QChar ch : prefix)
                EXPECT_TRUE(ch.isDigit());
            // The lookup takes the first entry whose prefix begins the code. If 14 stood before
            // 143, code 1430 would get the row of 14, and 143 would never be reached.
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(prefix.startsWith(QLatin1StringView(map[j].NKID)))
                    << "shadowed by the earlier " << map[j].NKID;
            EXPECT_GE(map[i].PorNomer, 1);
            EXPECT_LE(map[i].PorNomer, RowCounts.at(year));
            // Prefixes beginning with 90 are still in the maps from 2007 on, but the lookup
            // refuses those codes before it gets that far, so 0 is expected instead of the entry's
            // row.
            const bool excluded = year >= 2007 && prefix.startsWith(QLatin1StringView("90"));
            EXPECT_EQ(ActivityRowOfNKID(year, prefix), excluded ? 0 : map[i].PorNomer);
        }
    }
}

// The rows that no prefix reaches: the cooperative union's row (2007 on) and, as the
// maps of 2006 and 2007 are given, a few rows of those years.
TEST(ActivityRowMaps, RowsNoPrefixReaches)
{
    const std::map<int, std::set<int>> unreached = {
        {2006, {8, 47}}, {2007, {8, 28, 38, 49, 73}}, {2009, {74}}, {2010, {74}}, {2011, {76}}};
    for (const auto &[year, expected] : unreached) {
        SCOPED_TRACE(year);
        // All rows of the year go into the set and those named by an entry are taken out. Several
        // prefixes may name one row, and erasing it again does nothing.
        std::set<int> rows;
        for (int row = 1; row <= RowCounts.at(year); ++row)
            rows.insert(row);
        for (const TNKID_to_PorNomer_map &entry : activityRowMapOf(year))
            rows.erase(entry.PorNomer);
        EXPECT_EQ(rows, expected);
    }
}

TEST(ActivityRowMaps, ActivityRowOfNKID)
{
    // The same code may lead to different rows from year to year, so year and code belong
    // together: 4950 is row 58 in 2009 and 43 in 2010. For 2007 to 2009 the cases also show that
    // 2330 and 3310 are refused as whole codes, while 2331 still finds its row through a shorter
    // prefix.
    struct Case { int Year; const char *Code; int Row; const char *Why; };
    const Case cases[] = {
        {2011, "0113", 1, "first entry after 149"},
        {2011, "1492", 3, "149 is tried before 01 and 14"},
        {2011, "1411", 23, "14"},
        {2011, "1430", 24, "143 before 14"},
        {2011, "4222", 52, "building of power and telecommunication networks"},
        {2011, "4211", 51, "roads"},
        {2011, "4299", 50, "42"},
        {2011, "9312", 75, "9312 before 93"},
        {2011, "9311", 72, "93"},
        {2011, "9900", 74, "last entry"},
        {2011, "0400", 0, "no prefix"},
        {2011, "", 0, "empty code"},
        {2012, "4222", 52, "later years take the 2011 map"},
        {2010, "9001", 0, "90 excluded from 2007 on"},
        {2010, "4222", 50, "4222 after 4211"},
        {2010, "4950", 43, "495 in 2010"},
        {2010, "9312", 73, ""},
        {2009, "1430", 22, "143 before 14"},
        {2009, "1422", 21, "14"},
        {2009, "4950", 58, "495 in 2009"},
        {2009, "9412", 73, "9412 before 94"},
        {2009, "9312", 70, "93"},
        {2009, "2330", 0, "excluded code"},
        {2009, "3310", 0, "excluded code"},
        {2009, "2331", 31, "only 2330 itself is excluded"},
        {2008, "7460", 62, "2007 map: 746 before 74"},
        {2008, "7410", 61, ""},
        {2008, "2400", 29, "2007 map"},
        {2007, "9001", 0, "90 excluded"},
        {2007, "2330", 0, "excluded code"},
        {2007, "3310", 0, "excluded code"},
        {2007, "2331", 27, "23"},
        {2007, "9500", 72, "last entry"},
        {2006, "9001", 66, "no exclusions in 2006"},
        {2006, "2330", 27, "no exclusions in 2006"},
        {2006, "3310", 36, "no exclusions in 2006"},
        {2006, "2400", 28, ""},
        {2006, "1422", 6, "1422 before 14"},
        {2006, "1421", 5, "14"},
        {2006, "6330", 50, "6330 before 63"},
        {2006, "6320", 55, "63"},
        {2006, "8511", 64, "8511 before 85"},
        {2006, "8532", 65, "853 before 85"},
        {2006, "8520", 63, "85"},
        {2006, "0113", 1, "first entry"},
        {2005, "0113", 0, "before 2006"},
        {1999, "9001", 0, "before 2006"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 \"%2\": %3").arg(c.Year).arg(c.Code, c.Why).toStdString());
        // A result of 0 means no row, as real rows start at 1.
        EXPECT_EQ(ActivityRowOfNKID(c.Year, QString::fromLatin1(c.Code)), c.Row);
    }
}

// ---- the threshold tables ----

TEST(InsurableThresholds, HandfulOfCellsPerTable)
{
    struct Case { int Year; int Group; int Row; double Value; };
    const Case cases[] = {
        {2006, 1, 1, 255}, {2006, 2, 1, 185}, {2006, 5, 1, 160}, {2006, 9, 1, 160},
        {2007, 1, 1, 320}, {2007, 5, 1, 192}, {2007, 6, 1, 220}, {2007, 9, 1, 192},
        {2010, 1, 73, 0},  {2010, 9, 73, 0},
        {2011, 1, 1, 652}, {2011, 9, 1, 284}, {2011, 1, 29, 1453}, {2011, 5, 29, 727},
        {2011, 7, 43, 240}, {2011, 4, 52, 315}, {2011, 6, 60, 279}, {2011, 8, 45, 635},
        {2011, 1, 70, 1100}, {2011, 3, 18, 499}, {2011, 1, 75, 0}, {2011, 2, 75, 755},
        {2011, 3, 75, 486}, {2011, 9, 75, 0}, {2011, 1, 76, 550}, {2011, 9, 76, 270},
    };
    using Lookup = double (*)(int, int);
    // These functions take the group before the row, as MinOsigDohodByRow does after the year. All
    // are ints, so a swap compiles: in 2006 group 2 of row 1 is 185, whereas group 1 of row 2
    // raises the error.
    const std::map<int, Lookup> perYear = {
        {2006, MinOsigDohod2006}, {2007, MinOsigDohod2007}, {2008, MinOsigDohod2008},
        {2009, MinOsigDohod2009}, {2010, MinOsigDohod2010}, {2011, MinOsigDohod2011}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 group %2 row %3").arg(c.Year).arg(c.Group).arg(c.Row)
                         .toStdString());
        // Comparing doubles exactly is right here, since the figures are whole numbers, which a
        // double holds without rounding.
        EXPECT_EQ(MinOsigDohodByRow(c.Year, c.Group, c.Row), c.Value);
        EXPECT_EQ(perYear.at(c.Year)(c.Group, c.Row), c.Value);
    }
}

TEST(InsurableThresholds, ZeroCases)
{
    // The range of group and row is settled before the question whether the row is held: group 0
    // of row 5 in 2008 gives 0, although group 1 of that row would raise the error. Row 73 of 2010
    // is held but empty, so it also gives 0.
    struct Case { int Year; int Group; int Row; const char *Why; };
    const Case cases[] = {
        {2011, 10, 1, "group beyond the row's items"},
        {2011, 0, 1, "group 0"},
        {2011, -1, 1, "negative group"},
        {2011, 1, 77, "row beyond the count"},
        {2011, 1, 0, "row 0"},
        {2011, 1, -3, "negative row"},
        {2012, 1, 1, "after 2011"},
        {2005, 1, 1, "before 2006"},
        {2006, 1, 70, "row beyond the 2006 count"},
        {2007, 1, 74, "row beyond the 2007 count"},
        {2008, 1, 74, "row beyond the 2008 count"},
        {2009, 1, 75, "row beyond the 2009 count"},
        {2010, 1, 75, "row beyond the 2010 count"},
        {2008, 0, 5, "group 0 on a row not given"},
        {2009, 10, 5, "group beyond nine on a row not given"},
        {2006, 10, 1, "group beyond the telling row's items"},
        {2010, 5, 73, "empty row"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(MinOsigDohodByRow(c.Year, c.Group, c.Row), 0);
    }
}

// 2006 to 2010: only the telling rows are held. Every other row within the count
// raises the error naming the year, for each group 1 to 9, through every entry point;
// nothing is made up. 2011 is held whole: each row has nine numeric items.
TEST(InsurableThresholds, RowsNotGivenRaiseTheGapErrorAndNoneAreInvented)
{
    for (const auto &[year, count] : RowCounts) {
        SCOPED_TRACE(year);
        int raised = 0;
        for (int row = 1; row <= count; ++row)
            for (int group = 1; group <= 9; ++group) {
                // The year 2011 counts as given throughout; for the earlier years only the rows in
                // TellingRows do.
                const bool given = year == 2011 || TellingRows.count({year, row}) != 0;
                try {
                    const double value = MinOsigDohodByRow(year, group, row);
                    EXPECT_TRUE(given) << "row " << row << " group " << group;
                    // Row 75 of 2011 has figures for groups 2 and 3 alone, 755 and 486, and zeros
                    // for the rest. Elsewhere in that year a zero would mean a figure was lost.
                    if (year == 2011 && !(row == 75 && group != 2 && group != 3)) {
                        EXPECT_GT(value, 0) << "row " << row << " group " << group;
                    }
                } catch (const EQdException &e) {
                    // Counting the errors checks the loop as a whole as well as the single cells.
                    ++raised;
                    EXPECT_FALSE(given) << "row " << row << " group " << group;
                    EXPECT_EQ(e.message(), gapMessage(year));
                }
            }
        // For 2006 the sum is (69 - 1) * 9 = 612, for 2008, where no row is held, 73 * 9 = 657,
        // and for 2011 it is 0. The lambda copies year into y because a structured binding cannot
        // be captured by name in C++17.
        const int givenRows = year == 2011 ? count
                                           : static_cast<int>(std::count_if(
                                                 TellingRows.begin(), TellingRows.end(),
                                                 [y = year](auto r) { return r.first == y; }));
        EXPECT_EQ(raised, (count - givenRows) * 9);
    }
}

TEST(InsurableThresholds, GapErrorThroughEveryEntryPoint)
{
    // Calls are wrapped in functions so that the error arises inside the try block below and not
    // while the table is built. The year is kept beside each call because the message must name
    // it.
    struct Case { const char *Name; std::function<double()> Call; int Year; };
    const Case cases[] = {
        {"2006 row 2", [] { return MinOsigDohod2006(1, 2); }, 2006},
        {"2006 last row", [] { return MinOsigDohodByRow(2006, 9, 69); }, 2006},
        {"2007 cooperative row", [] { return MinOsigDohod2007(3, 73); }, 2007},
        {"2008 row 1", [] { return MinOsigDohod2008(1, 1); }, 2008},
        {"2009 last row", [] { return MinOsigDohod2009(9, 74); }, 2009},
        {"2010 row 72", [] { return MinOsigDohod2010(1, 72); }, 2010},
        {"2008 by code", [] { return MinOsigDohodByNKID(2008, 1, QStringLiteral("0113")); }, 2008},
        {"2006 by code", [] { return MinOsigDohodByNKID(2006, 4, QStringLiteral("0200")); }, 2006},
        {"2010 by code", [] { return MinOsigDohodByNKID(2010, 2, QStringLiteral("4222")); }, 2010},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            c.Call();
            // Reached only when the call returned; without this line a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error raised";
        } catch (const EQdException &e) {
            EXPECT_EQ(e.message(), gapMessage(c.Year));
        }
    }
}

TEST(InsurableThresholds, RowCountsOfTheTables)
{
    for (int year = 2000; year <= 2015; ++year) {
        SCOPED_TRACE(year);
        const TThresholdTable *table = thresholdTableOf(year);
        const auto count = RowCounts.find(year);
        if (count == RowCounts.end()) {
            // Years without a table must give a null pointer, which callers have to test before
            // they use it.
            EXPECT_EQ(table, nullptr);
            continue;
        }
        // ASSERT, because the lines below read through the pointer.
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->RowCount, count->second);
        // Starting from 0 makes the first row at least 1, and the strict comparison rules out
        // duplicates and wrong order among the rows held.
        int previous = 0;
        for (const TThresholdRowText &row : table->GivenRows) {
            EXPECT_GT(row.Row, previous);
            EXPECT_LE(row.Row, table->RowCount);
            previous = row.Row;
        }
    }
    // Together with the ascending order and the limit of 76 rows, this count proves that each row
    // of 2011 is there exactly once.
    EXPECT_EQ(thresholdTableOf(2011)->GivenRows.size(), 76u);
}

TEST(InsurableThresholds, MinOsigDohodByNKID)
{
    // The lookup by code joins both steps: 9312 in 2011 is row 75, whose group 2 gives 755. A code
    // without a row gives 0 and no error, even in 2008, where no row is held; an error needs a
    // code that leads to a real row, as in the test above.
    struct Case { int Year; int Group; const char *Code; double Value; };
    const Case cases[] = {
        {2011, 1, "0113", 652},  {2011, 2, "9312", 755}, {2011, 9, "4222", 300},
        {2011, 1, "9001", 0},    {2011, 1, "0400", 0},   {2011, 0, "0113", 0},
        {2012, 1, "0113", 0},    {2005, 1, "0113", 0},   {2010, 1, "9312", 0},
        {2010, 1, "9001", 0},    {2008, 1, "9001", 0},   {2006, 1, "0113", 255},
        {2007, 5, "0150", 192},  {2008, 1, "0400", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 group %2 \"%3\"").arg(c.Year).arg(c.Group).arg(c.Code)
                         .toStdString());
        EXPECT_EQ(MinOsigDohodByNKID(c.Year, c.Group, QString::fromLatin1(c.Code)), c.Value);
    }
}

// ---- the row rules ----

TEST(InsurableThresholds, CooperativeAndExemptRowsByYear)
{
    // Years outside the tables take the rows of the nearest rule, so 2005 answers like 2006 and
    // 2020 like 2011. The cooperative row is the last of its table from 2007 on, but in 2006 it is
    // 70, one beyond the 69 rows of the table.
    struct Case { int Year; int Coop; int Exempt; };
    const Case cases[] = {
        {2005, 70, 65}, {2006, 70, 65}, {2007, 73, 65}, {2008, 73, 65}, {2009, 74, 64},
        {2010, 74, 64}, {2011, 76, 68}, {2020, 76, 68},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Year);
        EXPECT_EQ(CoopUnionActivityRow(c.Year), c.Coop);
        EXPECT_EQ(ExemptActivityRow(c.Year), c.Exempt);
    }
}

TEST(InsurableThresholds, MinThresholdsApply)
{
    // The minimum applies unless the firm is on the budget or the row is that year's cooperative
    // or exempt one. The same number may count in one year and not in another: row 64 is exempt in
    // 2010 but not in 2011. Row 0, no activity, does not lift the minimum.
    struct Case { int Year; int Row; bool Budget; bool Applies; };
    const Case cases[] = {
        {2011, 76, false, false}, {2011, 68, false, false}, {2011, 1, false, true},
        {2011, 1, true, false},   {2011, 74, false, true},  {2011, 64, false, true},
        {2011, 0, false, true},   {2010, 74, false, false}, {2010, 64, false, false},
        {2010, 68, false, true},  {2009, 65, false, true},  {2008, 73, false, false},
        {2008, 65, false, false}, {2008, 64, false, true},  {2007, 70, false, true},
        {2006, 70, false, false}, {2006, 65, false, false}, {2006, 62, true, false},
        {2006, 62, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 row %2 budget %3").arg(c.Year).arg(c.Row).arg(c.Budget)
                         .toStdString());
        TThresholdFirm firm;
        firm.Budget = c.Budget;
        EXPECT_EQ(MinThresholdsApply(c.Year, c.Row, firm), c.Applies);
    }
}

TEST(InsurableThresholds, ActivityRowOf)
{
    // The members are the firm's row up to 2010, its row from 2011 on, and the budget flag; the
    // years of the cases fall on both sides of that change.
    const TThresholdFirm firm{12, 34, false};
    std::vector<int> asked;
    // Records the departments asked for, so the test can see when the lookup runs as well as what
    // it returns.
    const auto departments = [&asked](int Otdel) {
        asked.push_back(Otdel);
        return Otdel == 5 ? 50 : 0;
    };
    struct Case { int Year; int Otdel; int Row; };
    // Department 0 means the firm's own row. Any other number goes to the lookup, and its answer
    // stands as it is: department 7 gives 0 and does not fall back on the firm's 34.
    const Case cases[] = {
        {2010, 0, 12}, {2011, 0, 34}, {2012, 0, 34}, {2006, 0, 12}, {2009, 0, 12},
        {2011, 5, 50}, {2009, 5, 50}, {2011, 7, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 department %2").arg(c.Year).arg(c.Otdel).toStdString());
        EXPECT_EQ(ActivityRowOf(c.Year, c.Otdel, firm, departments), c.Row);
    }
    // Five of the eight cases have department 0 and must not call the lookup at all; the other
    // three call it once each.
    EXPECT_EQ(asked, (std::vector<int>{5, 5, 7}));
}

TEST(InsurableThresholds, ActivityRowMatchesNKID)
{
    // A match means there is nothing to object to, so several rules lead to true before the rows
    // are compared: row 99, a code without a row, a budget firm, and a firm whose own row is
    // exempt or cooperative. Otherwise the row must equal the code's row, as 52 does for 4222 in
    // 2011.
    struct Case { int Year; int Row; const char *Code; TThresholdFirm Firm; bool Matches; const char *Why; };
    const Case cases[] = {
        {2011, 99, "0113", {0, 1, false}, true, "row 99 matches any code"},
        {2011, 99, "9312", {0, 1, false}, true, "row 99 matches any code"},
        {2011, 5, "9001", {0, 1, false}, true, "code maps to no row"},
        {2011, 5, "0400", {0, 1, false}, true, "code maps to no row"},
        {2011, 1, "0113", {0, 1, false}, true, "code's row"},
        {2011, 2, "0113", {0, 1, false}, false, "another row"},
        {2011, 51, "4222", {0, 1, false}, false, "4222 is row 52 in 2011"},
        {2011, 52, "4222", {0, 1, false}, true, "4222 is row 52 in 2011"},
        {2011, 2, "0113", {0, 68, false}, true, "firm on the exempt row"},
        {2011, 2, "0113", {0, 76, false}, true, "firm on the cooperative row"},
        {2011, 2, "0113", {0, 1, true}, true, "budget firm"},
        {2011, 2, "0113", {68, 1, false}, false, "2011 takes porN_2011"},
        {2010, 2, "0113", {64, 1, false}, true, "2010 takes porN_2010: exempt"},
        {2010, 2, "0113", {1, 64, false}, false, "2010 takes porN_2010"},
        {2007, 2, "0113", {65, 1, false}, true, "before 2011 porN_2010: exempt"},
        {2007, 2, "0113", {1, 65, false}, false, "before 2011 porN_2010"},
        {2005, 2, "0113", {1, 1, false}, true, "no map before 2006"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 row %2 \"%3\": %4").arg(c.Year).arg(c.Row).arg(c.Code, c.Why)
                         .toStdString());
        // The firm's row is chosen by year: with 68 and 1 a firm in 2011 is judged by 1 and not
        // exempt, while with 64 and 1 one in 2010 is judged by 64 and is.
        EXPECT_EQ(ActivityRowMatchesNKID(c.Year, c.Row, QString::fromLatin1(c.Code), c.Firm),
                  c.Matches);
    }
}

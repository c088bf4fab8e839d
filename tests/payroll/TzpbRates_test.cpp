/*
 * Checks how a year and an activity code turn into a TZPB rate, and that the rate table behind the
 * lookup has no gaps or double entries. Tables of cases go through expectTzpb, which asks TzpbRate
 * for a rate and compares it with the expected one. Other tests take the steps apart: TzpbDivision
 * cuts a code to its division, ParseTzpbDivisions reads the text of one column, and the years of
 * TzpbRateTable are walked with their parsed columns. The tests share no state, so their order
 * does not matter.
 */
#include <gtest/gtest.h>

#include <array>

#include "EQdException.h"
#include "TzpbRates.h"

namespace {

struct TzpbCase
{
    int year;
    // UTF-8 text, decoded with fromUtf8, so that a case can hold digits of another script.
    const char *code;
    double expected;
};

void expectTzpb(const std::initializer_list<TzpbCase> &cases)
{
    for (const TzpbCase &c : cases) {
        // All cases fail at the same line of this helper, so the trace names the year and the
        // code. The quotes keep a code made of blanks visible.
        SCOPED_TRACE(testing::Message() << c.year << " \"" << c.code << "\"");
        // The comparison is exact, without a tolerance: the function must return the very double
        // that the literal stands for.
        EXPECT_EQ(TzpbRate(c.year, QString::fromUtf8(c.code)), c.expected);
    }
}

} // namespace

TEST(TzpbRate, CodesWithBlanksAndOtherCharacters)
{
    expectTzpb({
        {2011, " 0512", 1.1},
        {2011, "  05  ", 1.1},
        {2011, "\t05\n", 1.1},
        {2011, "05.12", 1.1},
        {2011, "0", 0.0},     // division 00
        {2011, "5", 1.1},     // division 5
        {2011, "9", 1.1},     // division 9
        {2011, "abc", 0.0},   // not a number: division 00
        {2011, "5x", 0.0},
        {2011, "x5", 0.0},
        {2011, "1 5", 0.0},   // "1 " is not a number
        {2011, "-5", 0.0},
        {2011, "+5", 0.0},
        {2011, "", 0.0},
        {2011, "   ", 0.0},
        {2011, "٠٥", 0.0},    // digits of another script
        {2011, "ａ1", 0.0},
        {2010, "19", 0.4},
        {2010, " 1", 0.7},    // division 1
        {2008, "47", 0.0},
        {2008, "", 0.0},
        {2005, "abc", 0.0},
        {2009, "x", 0.0},
    });
}

TEST(TzpbRate, OnlyTheYears2005To2011HaveRates)
{
    // 2004 and 2012 lie just outside the years with rates. Each of the hundred divisions must give
    // 0 there, whether it is listed in other years or not.
    for (int year : {2000, 2004, 2012, 2020}) {
        for (int division = 0; division < 100; ++division)
            EXPECT_EQ(TzpbRate(year, QString::asprintf("%02d", division)), 0.0) << year << " " << division;
    }
    EXPECT_EQ(TzpbRate(2005, QStringLiteral("45")), 1.1);
    EXPECT_EQ(TzpbRate(2011, QStringLiteral("50")), 1.1);
}

TEST(TzpbRate, DivisionOfACode)
{
    // Outer blanks are dropped and the first two characters decide: "4711" gives 47, " 7" and "07"
    // give 7, and "7a" is no number and falls to 0.
    EXPECT_EQ(TzpbDivision(QStringLiteral("4711")), 47);
    EXPECT_EQ(TzpbDivision(QStringLiteral(" 7")), 7);
    EXPECT_EQ(TzpbDivision(QStringLiteral("07")), 7);
    EXPECT_EQ(TzpbDivision(QStringLiteral("7a")), 0);
    EXPECT_EQ(TzpbDivision(QString()), 0);
}

// The table's own shape: the years 2005 to 2011, the six rates, and each division 00-99
// given its rate exactly once a year (listed once, or left to "every other code").
TEST(TzpbRate, EachDivisionIsAssignedExactlyOnceAYear)
{
    const QList<TzpbRateYear> &table = TzpbRateTable();
    ASSERT_EQ(table.size(), 7);
    const std::array<qint32, 6> rates = {0, 400, 500, 700, 900, 1100};
    for (qsizetype i = 0; i < table.size(); ++i) {
        const TzpbRateYear &year = table[i];
        SCOPED_TRACE(year.year);
        EXPECT_EQ(year.year, 2005 + i);
        ASSERT_EQ(year.columns.size(), 6);
        std::array<int, 100> listed{};
        int everyOtherColumns = 0;
        // No column has the rate -1, so a year without an "every other code" column cannot pass
        // the comparison below by chance.
        qint32 everyOtherRate = -1;
        for (qsizetype c = 0; c < year.columns.size(); ++c) {
            EXPECT_EQ(year.columns[c].rateThousandths, rates[c]);
            const TzpbDivisionList list = ParseTzpbDivisions(year.columns[c].divisions);
            for (int division : list.divisions)
                ++listed[division];
            if (list.everyOther) {
                ++everyOtherColumns;
                everyOtherRate = year.columns[c].rateThousandths;
            }
        }
        EXPECT_LE(everyOtherColumns, 1);
        for (int division = 0; division < 100; ++division) {
            SCOPED_TRACE(division);
            EXPECT_LE(listed[division], 1);
            if (listed[division] == 0) {
                EXPECT_EQ(everyOtherColumns, 1);
                // A division listed nowhere must be looked up at the rate of the "every other
                // code" column. Listed divisions are only counted here.
                EXPECT_EQ(TzpbRateThousandths(year.year, QString::asprintf("%02d", division)), everyOtherRate);
            }
        }
    }
}

TEST(TzpbRate, ColumnTextIsReadStrictly)
{
    const TzpbDivisionList list = ParseTzpbDivisions("02, 10, 12-14, every other code");
    // A range includes both ends, so 12-14 gives 12, 13 and 14. The closing words set everyOther
    // and add no division.
    EXPECT_EQ(list.divisions, (QList<int>{2, 10, 12, 13, 14}));
    EXPECT_TRUE(list.everyOther);
    // A piece that is no number, a range running backwards and a division above 99 raise errors
    // instead of being skipped.
    EXPECT_THROW(ParseTzpbDivisions("05, x"), EQdException);
    EXPECT_THROW(ParseTzpbDivisions("14-12"), EQdException);
    EXPECT_THROW(ParseTzpbDivisions("100"), EQdException);
}

// A handful of cells: the first and last of the table and at least one per year, with
// one in each rate column.
TEST(TzpbRate, HandfulOfCells)
{
    expectTzpb({
        {2005, "00", 0.0},  // every other code
        {2005, "05", 0.4},
        {2005, "45", 1.1},
        {2006, "55", 0.4},
        {2006, "26", 0.9},
        {2006, "38", 0.0},
        {2007, "33", 0.7},
        {2007, "30", 0.4},
        {2007, "65", 0.5},
        {2008, "34", 0.9},
        {2008, "37", 0.4},
        {2008, "60", 0.7},
        {2009, "00", 0.0},
        {2009, "49", 0.9},
        {2009, "93", 0.5},
        {2009, "99", 0.4},
        {2010, "84", 0.5},
        {2010, "02", 0.9},
        {2010, "30", 1.1},
        {2011, "00", 0.0},
        {2011, "52", 0.7},
        {2011, "96", 0.5},
        {2011, "50", 1.1},
        {2011, "99", 0.4},
    });
}

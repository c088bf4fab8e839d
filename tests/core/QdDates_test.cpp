/*
 * Fixes the behaviour of date helpers that convert between QDate and a serial day number, several
 * text layouts and the birth date held in an EGN, and that do month and year arithmetic. Most
 * tests walk a table and name the current row with SCOPED_TRACE, so one failing row does not hide
 * the others. The way bad input is answered differs between the helpers: splitting text gives zero
 * parts, converting text gives the caller's default, and the EGN function throws EQdException. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "EQdException.h"
#include "QdDates.h"

namespace {

// Decodes the literals as UTF-8, so Cyrillic text is compared as QString.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(QdDates, EmptyDateIsDayZeroOfTheSerialScale)
{
    EXPECT_EQ(EmptyDate(), QDate(1899, 12, 30));
    EXPECT_TRUE(IsEmptyDate(EmptyDate()));
    // A null QDate and day zero are two spellings of "no date"; the very next day is already a
    // real one.
    EXPECT_TRUE(IsEmptyDate(QDate()));
    EXPECT_FALSE(IsEmptyDate(QDate(1899, 12, 31)));
    EXPECT_EQ(DateToSerial(QDate()), 0.0);
}

TEST(QdDates, SerialConversions)
{
    // 1 January 1900 lies two days after 30 December 1899.
    EXPECT_EQ(DateToSerial(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(DateToSerial(QDate(2011, 3, 1)), 40603.0);
    EXPECT_EQ(SerialToDate(40603.75), QDate(2011, 3, 1));
    // The day is the whole part cut towards zero: -1.25 belongs to day -1, 29 December, whereas
    // rounding down would give day -2.
    EXPECT_EQ(SerialToDate(-1.25), QDate(1899, 12, 29));

    // The time is 18:00, which is 18/24 = 0.75 of a day. Quarters are exact in a double, so plain
    // equality is enough here.
    const QDateTime noon(QDate(2011, 3, 1), QTime(18, 0));
    EXPECT_EQ(DateTimeToSerial(noon), 40603.75);
    EXPECT_EQ(SerialToDateTime(40603.75), noon);
    // Before day 0 the fraction is still the time of the day.
    EXPECT_EQ(SerialToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // For negative days the time is subtracted: day -1 with 6:00 is -1 - 0.25. Adding it would
    // give -0.75, which belongs to day 0.
    EXPECT_EQ(DateTimeToSerial(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    // A time a hair before midnight rounds to the next day.
    EXPECT_EQ(SerialToDateTime(40603.9999999999), QDateTime(QDate(2011, 3, 2), QTime(0, 0)));

    // This time has no exact binary fraction, but a double of this size still resolves far less
    // than a millisecond, so the round trip has to restore all of it.
    const QDateTime minute(QDate(2024, 2, 29), QTime(13, 47, 12, 500));
    EXPECT_EQ(SerialToDateTime(DateTimeToSerial(minute)), minute);
}

TEST(QdDates, TextForms)
{
    const QDate march1(2011, 3, 1);
    EXPECT_EQ(DateToTextSep(QLatin1Char('.'), march1), u("01.03.2011"));
    EXPECT_EQ(DateToTextSep(QLatin1Char('/'), QDate(2011, 12, 25)), u("25/12/2011"));
    // A null date is written as day zero, not as empty text.
    EXPECT_EQ(DateToTextSep(QLatin1Char('.'), QDate()), u("30.12.1899"));
    // Seconds are dropped, not rounded: 07:05:59 stays 07:05.
    EXPECT_EQ(TimeToTextHhNn(QTime(7, 5, 59)), u("07:05"));
    EXPECT_EQ(TimeToTextHhNn(QDateTime(march1, QTime(23, 59))), u("23:59"));
    // Only the last two digits of the year remain, so the century is lost in this form.
    EXPECT_EQ(DateToYyMmDd(QDate(2005, 5, 9)), u("050509"));
    EXPECT_EQ(DateToYyMmDd(QDate(1975, 12, 31)), u("751231"));
}

TEST(QdDates, LongDateTextUsesTheMonthNames)
{
    const char *const names[] = {"Януари", "Февруари", "Март", "Април", "Май", "Юни",
                                 "Юли", "Август", "Септември", "Октомври", "Ноември", "Декември"};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        // The day has no leading zero, and day 5 exists in every month, so only the month name
        // varies.
        EXPECT_EQ(LongDateText(QDate(2011, month, 5)), u("5 ") + u(names[month - 1]) + u(" 2011 г."));
    }
    EXPECT_EQ(LongDateText(QDate(1999, 12, 31)), u("31 Декември 1999 г."));
}

TEST(QdDates, DateTextToYyMmDdTakesThePartsBetweenPoints)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    // Parts are padded or cut to two digits and put in reverse order: "1.3.1975" gives 75, 03, 01.
    // A part that is missing or not a number becomes 00 while the others are kept, as in "01.03",
    // which gives "000301".
    const Case cases[] = {
        {"01.03.2011", "110301"},
        {"1.3.1975", "750301"},
        {"09.12.05", "051209"},
        {"xx.03.2011", "110300"},
        {"01.03", "000301"},
        {"", "000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTextToYyMmDd(u(c.text)), u(c.expected));
    }
}

TEST(QdDates, ParseDateTextZeroesPartsOutsideTheirRanges)
{
    struct Case {
        const char *text;
        int day;
        int month;
        int year;
    };
    // Each part is judged alone: day 1 to 31, month 1 to 12, year 1900 to 2100. That is why
    // 31.02.2010 passes unchanged, although no such date exists, and why the two-digit year 11
    // becomes 0. A further point, as in "1.2.2000.5", spoils only the year.
    const Case cases[] = {
        {"01.03.2011", 1, 3, 2011},
        {"31.12.1900", 31, 12, 1900},
        {"1.1.2100", 1, 1, 2100},
        {"32.13.1899", 0, 0, 0},
        {"0.0.2101", 0, 0, 0},
        {"31.02.2010", 31, 2, 2010},
        {"aa.03.11", 0, 3, 0},
        {"15", 15, 0, 0},
        {"15.6", 15, 6, 0},
        {"1.2.2000.5", 1, 2, 0},
        {"", 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Zero is a meaningful result, so the outputs start at -1 to reveal one that was never
        // written.
        int day = -1;
        int month = -1;
        int year = -1;
        ParseDateText(u(c.text), day, month, year);
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(year, c.year);
    }
}

TEST(QdDates, TextToDateDefKeepsItsYearHorizon)
{
    const QDate def(2000, 6, 15);
    struct Case {
        const char *text;
        QDate expected;
    };
    // Years 1951 to 2049 are accepted, and unlike in ParseDateText the day must exist in its
    // month. Blank text is not an error: it gives the empty date, not the default.
    const Case cases[] = {
        {"01.03.2011", QDate(2011, 3, 1)},
        {" 1.3.2011 ", QDate(2011, 3, 1)},
        {"01.01.1951", QDate(1951, 1, 1)},
        {"31.12.2049", QDate(2049, 12, 31)},
        {"29.02.2008", QDate(2008, 2, 29)},
        {"31.12.1950", def},
        {"01.01.2050", def},
        {"31.02.2010", def},
        {"29.02.2009", def},
        {"00.03.2011", def},
        {"01.03.11", def},
        {"abc", def},
        {"", EmptyDate()},
        {"   ", EmptyDate()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToDateDef(u(c.text), def), c.expected);
    }
}

TEST(QdDates, IsPlausibleDateYearsFrom1990To2030)
{
    // Both end years count in full, from 1 January 1990 to 31 December 2030.
    EXPECT_FALSE(IsPlausibleDate(QDate(1989, 12, 31)));
    EXPECT_TRUE(IsPlausibleDate(QDate(1990, 1, 1)));
    EXPECT_TRUE(IsPlausibleDate(QDate(2030, 12, 31)));
    EXPECT_FALSE(IsPlausibleDate(QDate(2031, 1, 1)));
    EXPECT_FALSE(IsPlausibleDate(EmptyDate()));
    EXPECT_FALSE(IsPlausibleDate(QDate()));
}

TEST(QdDates, MonthBoundaries)
{
    struct Case {
        QDate date;
        int days;
        QDate last;
    };
    // The century rows matter for the leap rule: 2000 is divisible by 400 and has 29 February
    // days, 1900 is not and has 28.
    const Case cases[] = {
        {QDate(2008, 2, 10), 29, QDate(2008, 2, 29)},
        {QDate(2009, 2, 28), 28, QDate(2009, 2, 28)},
        {QDate(2000, 2, 1), 29, QDate(2000, 2, 29)},
        {QDate(1900, 2, 1), 28, QDate(1900, 2, 28)},
        {QDate(2011, 12, 31), 31, QDate(2011, 12, 31)},
        {QDate(2011, 4, 30), 30, QDate(2011, 4, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DaysInMonthOf(c.date), c.days);
        EXPECT_EQ(LastDayOfMonth(c.date), c.last);
        EXPECT_EQ(FirstDayOfMonth(c.date), QDate(c.date.year(), c.date.month(), 1));
    }
}

TEST(QdDates, PartsAndMonthMembership)
{
    const QDate d(2011, 3, 31);
    EXPECT_EQ(YearOfDate(d), 2011);
    EXPECT_EQ(MonthOfDate(d), 3);
    EXPECT_EQ(DayOfDate(d), 31);
    EXPECT_TRUE(IsInMonth(2011, 3, d));
    // Year and month both have to agree; the same month of another year does not count.
    EXPECT_FALSE(IsInMonth(2010, 3, d));
    EXPECT_FALSE(IsInMonth(2011, 4, d));
    EXPECT_TRUE(SameMonthAs(d, QDate(2011, 3, 1)));
    EXPECT_FALSE(SameMonthAs(d, QDate(2012, 3, 31)));
}

TEST(QdDates, AddYearsMovesLeapDayToFirstOfMarch)
{
    // QDate::addYears would stop at 28 February here, so it cannot simply replace this function.
    // The day moves only when the target year has no 29 February.
    EXPECT_EQ(AddYears(QDate(2008, 2, 29), 1), QDate(2009, 3, 1));
    EXPECT_EQ(AddYears(QDate(2008, 2, 29), -1), QDate(2007, 3, 1));
    EXPECT_EQ(AddYears(QDate(2008, 2, 29), 4), QDate(2012, 2, 29));
    EXPECT_EQ(AddYears(QDate(2008, 2, 28), 1), QDate(2009, 2, 28));
    EXPECT_EQ(AddYears(QDate(2011, 12, 31), -11), QDate(2000, 12, 31));
}

TEST(QdDates, WholeYearsBetweenCountsTheAnniversaryAsNotCompleted)
{
    struct Case {
        QDate earlier;
        QDate later;
        int expected;
    };
    // A year counts from the day after the anniversary: from 10 May 2009, 10 May 2010 still gives
    // 0 and 11 May gives 1. Dates in reverse order give 0, not a negative number.
    const Case cases[] = {
        {QDate(2009, 5, 10), QDate(2010, 5, 11), 1},
        {QDate(2009, 5, 10), QDate(2010, 5, 10), 0},
        {QDate(2009, 5, 10), QDate(2010, 5, 9), 0},
        {QDate(2009, 5, 10), QDate(2010, 6, 1), 1},
        {QDate(1975, 5, 10), QDate(2011, 5, 10), 35},
        {QDate(1975, 5, 10), QDate(2011, 12, 31), 36},
        {QDate(2009, 1, 1), QDate(2009, 12, 31), 0},
        {QDate(2011, 1, 1), QDate(2009, 12, 31), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.later.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(WholeYearsBetween(c.earlier, c.later), c.expected);
    }
}

TEST(QdDates, MonthsAndDaysBetweenRoundsToTheNearestMonth)
{
    struct Case {
        const char *name;
        QDate first;
        QDate second;
        int expected;
    };
    // The rows follow from days divided by 30, rounded half to even, as the first guess; it holds
    // if that many months from the first date land within 15 days of the second. 45 days give 1.5,
    // so 2, and 1 March is 14 days from 15 February. 75 days also give 2, but 1 March is 16 days
    // from 17 March, so the result is 0.
    const Case cases[] = {
        {"eleven month dates", QDate(2011, 1, 1), QDate(2011, 12, 1), 11},
        {"same date", QDate(2011, 1, 1), QDate(2011, 1, 1), 0},
        {"15 days: half a month goes to even 0", QDate(2011, 1, 1), QDate(2011, 1, 16), 0},
        {"45 days: half goes to even 2, two months lie within 15 days", QDate(2011, 1, 1),
         QDate(2011, 2, 15), 2},
        {"75 days: half goes to even 2, no step lies within 15 days", QDate(2011, 1, 1),
         QDate(2011, 3, 17), 0},
        {"month step keeps the last day of a shorter month", QDate(2011, 1, 31), QDate(2011, 2, 28), 1},
        {"44 days from the 31st: one month lies 16 days off", QDate(2011, 1, 31), QDate(2011, 3, 16), 0},
        {"3000 days: 100 months lie 44 days off, 99 within 15", QDate(2000, 1, 1), QDate(2008, 3, 19), 99},
        {"a year of month dates", QDate(2010, 2, 1), QDate(2011, 2, 1), 12},
        {"second date before the first", QDate(2011, 6, 1), QDate(2011, 1, 1), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MonthsAndDaysBetween(c.first, c.second), c.expected);
    }
}

TEST(QdDates, EgnBirthDate)
{
    struct Case {
        const char *egn;
        QDate expected;
    };
    // The first six characters are year, month and day. A month raised by 40 means the 2000s: 45
    // is May 2005 and 52 is December 2000. An unreadable year counts as 00.
    const Case cases[] = {
        {"7505101234", QDate(1975, 5, 10)},
        {"0545091234", QDate(2005, 5, 9)},
        {"0052290000", QDate(2000, 12, 29)},
        {"000101", QDate(1900, 1, 1)},
        {"x00101", QDate(1900, 1, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.egn);
        EXPECT_EQ(EgnBirthDate(u(c.egn)), c.expected);
    }
}

TEST(QdDates, EgnBirthDateRaisesForNoValidDate)
{
    // The inputs fail for different reasons: month 25, 30 February, 29 February in the common year
    // 2005, month 0, an unreadable month and empty text.
    for (const char *egn : {"7525101234", "7502301234", "0542291234", "7500101234", "75xx10", ""}) {
        SCOPED_TRACE(egn);
        try {
            EgnBirthDate(u(egn));
            // Reached only when nothing was thrown; it records the failure and lets the loop go on
            // with the next number.
            ADD_FAILURE() << "no exception";
        } catch (const EQdException &e) {
            EXPECT_EQ(e.message(), u("Невалидно ЕГН: ") + u(egn));
        }
    }
}

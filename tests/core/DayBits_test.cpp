/*
 * Checks the functions that work on a month's day mask, where day d is bit d - 1 and bit 31 stands
 * for no day. Days and Range build the expected masks without calling the tested functions, and
 * Sample and All31 are shared by the tables. The counting functions are tried at and beyond the
 * limits of 1..31, where some return a value and others raise EAssertionFailed. DefaultWorkDayBits
 * is compared with WeekdaysByCalendar, which asks QDate about the days one by one.
 */
#include <QDate>

#include <gtest/gtest.h>

#include "DayBits.h"
#include "EQdException.h"

namespace {

// Bits of the listed days.
TDayBits Days(std::initializer_list<int> days)
{
    // Days are 1-based and bits 0-based: Days({1, 3}) sets bits 0 and 2 and gives 5. A repeated
    // day changes nothing, since the bits are joined by OR.
    TDayBits bits = 0;
    for (int d : days)
        bits |= TDayBits(1) << (d - 1);
    return bits;
}

// Bits of the days First..Last.
TDayBits Range(int first, int last)
{
    // Both ends are included, so Range(1, 4) gives 15. A first day above the last gives an empty
    // mask.
    TDayBits bits = 0;
    for (int d = first; d <= last; ++d)
        bits |= TDayBits(1) << (d - 1);
    return bits;
}

// Equals 0x7FFFFFFF. The tables use 0xFFFFFFFF beside it to show that the extra bit 31 does not
// count as a day.
const TDayBits All31 = Range(1, 31);
// Has both ends of the month, neighbouring days and wide gaps, so a limit that is off by one
// changes a count.
const TDayBits Sample = Days({1, 2, 15, 30, 31});

TEST(DayBitsTest, IsDayBitSet)
{
    struct Case {
        TDayBits bits;
        int day;
        bool set;
    };
    const Case cases[] = {
        {Sample, 1, true},   {Sample, 2, true},  {Sample, 3, false}, {Sample, 31, true},
        {Sample, 30, true},  {Sample, 29, false},
        // Outside 1..31, including the unused bit 31.
        {0xFFFFFFFF, 0, false}, {0xFFFFFFFF, 32, false}, {0xFFFFFFFF, -1, false},
        {0xFFFFFFFF, 33, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(IsDayBitSet(c.bits, c.day), c.set);
    }
}

TEST(DayBitsTest, SetDayBitChangesOnlyItsDay)
{
    struct Case {
        TDayBits before;
        int day;
        bool on;
        TDayBits after;
    };
    // Switching on a day already set, or off one already clear, must leave the mask as it was. In
    // the last row day 32 would map to bit 31, so a missing range check would turn 0xFFFFFFFF into
    // 0x7FFFFFFF.
    const Case cases[] = {
        {0, 1, true, Days({1})},
        {0, 31, true, Days({31})},
        {Sample, 15, false, Days({1, 2, 30, 31})},
        {Sample, 15, true, Sample},
        {Sample, 3, false, Sample},
        {All31, 31, false, Range(1, 30)},
        // Days outside 1..31 change nothing.
        {Sample, 0, true, Sample},
        {Sample, 32, true, Sample},
        {Sample, -5, false, Sample},
        {0xFFFFFFFF, 32, false, 0xFFFFFFFF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << (c.on ? " on" : " off"));
        // SetDayBit changes its argument in place, so it works on a copy of the const table entry.
        TDayBits bits = c.before;
        SetDayBit(bits, c.day, c.on);
        EXPECT_EQ(bits, c.after);
    }
}

TEST(DayBitsTest, CountDayBitsIgnoresBit31AndTheCalendar)
{
    EXPECT_EQ(CountDayBits(0), 0);
    EXPECT_EQ(CountDayBits(Sample), 5);
    EXPECT_EQ(CountDayBits(All31), 31);
    // 32 bits are set here but 31 are counted; the next check has bit 31 alone and must give 0.
    EXPECT_EQ(CountDayBits(0xFFFFFFFF), 31);
    EXPECT_EQ(CountDayBits(0x80000000), 0);
}

TEST(DayBitsTest, CountDayBitsFrom)
{
    struct Case {
        TDayBits bits;
        int day;
        int count;
    };
    // The given day itself is counted: from 15 Sample has 15, 30 and 31, from 16 just the last
    // two. A day below 1 counts the whole month and one above 31 gives 0, neither being an error.
    // All31 from day 10 gives 31 - 10 + 1 = 22.
    const Case cases[] = {
        {Sample, 0, 5},  {Sample, -3, 5}, {Sample, 1, 5},  {Sample, 2, 4},
        {Sample, 3, 3},  {Sample, 15, 3}, {Sample, 16, 2}, {Sample, 31, 1},
        {Sample, 32, 0}, {Sample, 100, 0}, {0xFFFFFFFF, 0, 31}, {0xFFFFFFFF, 31, 1},
        {All31, 10, 22},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(CountDayBitsFrom(c.bits, c.day), c.count);
    }
}

TEST(DayBitsTest, CountDayBitsFirst)
{
    struct Case {
        TDayBits bits;
        int n;
        int count;
    };
    // Counts days 1..n with n included: Sample gives 2 for n = 14 and 3 for n = 15. Zero and
    // negative n give 0.
    const Case cases[] = {
        {Sample, -1, 0}, {Sample, 0, 0},  {Sample, 1, 1},  {Sample, 2, 2},
        {Sample, 14, 2}, {Sample, 15, 3}, {Sample, 30, 4}, {Sample, 31, 5},
        {0xFFFFFFFF, 31, 31}, {All31, 10, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(CountDayBitsFirst(c.bits, c.n), c.count);
    }
    // The upper limit is strict here, unlike in CountDayBitsFrom: n above 31 raises and is not cut
    // to 31.
    EXPECT_THROW(CountDayBitsFirst(All31, 32), EAssertionFailed);
    EXPECT_THROW(CountDayBitsFirst(All31, 1000), EAssertionFailed);
}

TEST(DayBitsTest, CountDayBitsBetween)
{
    struct Case {
        TDayBits bits;
        int first;
        int last;
        int count;
    };
    // Both limits are included: 2..15 in Sample finds days 2 and 15, while 3..29 finds just 15. A
    // reversed range with both limits inside 1..31 counts as empty.
    const Case cases[] = {
        {Sample, 1, 31, 5},  {Sample, 1, 1, 1},   {Sample, 3, 3, 0},   {Sample, 31, 31, 1},
        {Sample, 2, 15, 2},  {Sample, 3, 29, 1},  {Sample, 16, 29, 0}, {Sample, 15, 30, 2},
        // The last day before the first.
        {Sample, 2, 1, 0},   {Sample, 31, 1, 0},  {All31, 20, 19, 0},
        {0xFFFFFFFF, 1, 31, 31}, {All31, 5, 9, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        EXPECT_EQ(CountDayBitsBetween(c.bits, c.first, c.last), c.count);
    }
    EXPECT_THROW(CountDayBitsBetween(All31, 0, 10), EAssertionFailed);
    EXPECT_THROW(CountDayBitsBetween(All31, 1, 32), EAssertionFailed);
    // This range is reversed as well, yet it must raise and not give 0: the limits are checked
    // before the range may count as empty.
    EXPECT_THROW(CountDayBitsBetween(All31, -5, -10), EAssertionFailed);
}

// The weekdays of a month, counted by the calendar.
TDayBits WeekdaysByCalendar(const QDate &first)
{
    // QDate numbers the weekdays from Monday = 1 to Sunday = 7, so up to 5 means Monday to Friday.
    // Just the year and month of the argument matter.
    TDayBits bits = 0;
    for (int d = 1; d <= first.daysInMonth(); ++d)
        if (QDate(first.year(), first.month(), d).dayOfWeek() <= 5)
            bits |= TDayBits(1) << (d - 1);
    return bits;
}

TEST(DayBitsTest, DefaultWorkDayBitsOfMarch2011)
{
    // Day 1 is a Tuesday: days 1-4, 7-11, 14-18, 21-25 and 28-31.
    const TDayBits expected =
        Range(1, 4) | Range(7, 11) | Range(14, 18) | Range(21, 25) | Range(28, 31);
    const TDayBits bits = DefaultWorkDayBits(QDate(2011, 3, 1));
    EXPECT_EQ(bits, expected);
    // The five ranges hold 4 + 5 + 5 + 5 + 4 = 23 days.
    EXPECT_EQ(CountDayBits(bits), 23);
}

TEST(DayBitsTest, DefaultWorkDayBitsOfSeveralMonths)
{
    struct Case {
        QDate first;
        int workDays;
        const char *note;
    };
    // Four full weeks give 20 work days, and the days past the 28th decide the rest. February 2004
    // starts on Sunday, so its 29th is a Sunday and the count stays 20; in February 2012 the 29th
    // is a Wednesday, which makes 21. Public holidays are not taken off.
    const Case cases[] = {
        {QDate(2011, 3, 1), 23, "starts on Tuesday"},
        {QDate(2004, 2, 1), 20, "leap February, starts on Sunday"},
        {QDate(2010, 2, 1), 20, "28-day February starting on Monday"},
        {QDate(2011, 1, 1), 21, "starts on Saturday"},
        {QDate(2012, 12, 1), 21, "starts on Saturday, 31 days"},
        {QDate(2011, 5, 1), 22, "starts on Sunday, 31 days"},
        {QDate(2012, 2, 1), 21, "leap February, starts on Wednesday"},
        {QDate(2002, 8, 1), 22, "starts on Thursday"},
        {QDate(2003, 10, 1), 23, "starts on Wednesday, 31 days"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        const TDayBits bits = DefaultWorkDayBits(c.first);
        EXPECT_EQ(bits, WeekdaysByCalendar(c.first));
        EXPECT_EQ(CountDayBits(bits), c.workDays);
        // Bits past the last day must be clear, such as bits 28 to 30 in February 2010, or the
        // counts above would include days the month does not have.
        EXPECT_EQ(bits & ~Range(1, c.first.daysInMonth()), 0u) << "days past the month's end";
    }
    // A month starting on Saturday leaves days 1 and 2 unset, on Sunday day 1.
    EXPECT_FALSE(IsDayBitSet(DefaultWorkDayBits(QDate(2011, 1, 1)), 1));
    EXPECT_FALSE(IsDayBitSet(DefaultWorkDayBits(QDate(2011, 1, 1)), 2));
    EXPECT_TRUE(IsDayBitSet(DefaultWorkDayBits(QDate(2011, 1, 1)), 3));
    EXPECT_FALSE(IsDayBitSet(DefaultWorkDayBits(QDate(2011, 5, 1)), 1));
    EXPECT_TRUE(IsDayBitSet(DefaultWorkDayBits(QDate(2011, 5, 1)), 2));
}

TEST(DayBitsTest, DefaultWorkDayBitsOfEveryMonthMatchesTheCalendar)
{
    for (int year = 2000; year <= 2030; ++year)
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            ASSERT_EQ(DefaultWorkDayBits(first), WeekdaysByCalendar(first))
                << first.toString(Qt::ISODate).toStdString();
        }
}

TEST(DayBitsTest, DefaultWorkDayBitsTakesTheMonthOfTheDate)
{
    EXPECT_EQ(DefaultWorkDayBits(QDate(2011, 3, 17)), DefaultWorkDayBits(QDate(2011, 3, 1)));
    // An invalid date gives an empty mask and raises nothing.
    EXPECT_EQ(DefaultWorkDayBits(QDate()), 0u);
}

} // namespace

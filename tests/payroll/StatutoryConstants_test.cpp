/*
 * Compares StatutoryMRZ with a table of wages by year and month.
 */
#include <gtest/gtest.h>

#include "StatutoryConstants.h"

// The yearly table, with the two changes of the minimum wage within a year.
TEST(StatutoryMRZ, YearlyValuesAndTheChangesWithinAYear)
{
    struct Case { int year; int month; int wage; };
    // The months stand on both sides of a change, as 2001-03 at 79 and 2001-04 at 85. The 270 of
    // late 2011 doesn't last: 2012-01 is back at 240.
    const Case cases[] = {
        {1999, 6, 100},  {2000, 12, 100}, {2001, 1, 79},   {2001, 3, 79},   {2001, 4, 85},
        {2001, 9, 85},   {2001, 10, 100}, {2001, 12, 100}, {2002, 1, 100},  {2002, 12, 100},
        {2003, 5, 110},  {2004, 5, 120},  {2005, 5, 150},  {2006, 5, 160},  {2007, 5, 180},
        {2008, 5, 220},  {2009, 1, 240},  {2010, 12, 240}, {2011, 1, 240},  {2011, 8, 240},
        {2011, 9, 270},  {2011, 12, 270}, {2012, 1, 240},  {2030, 7, 240},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(StatutoryMRZ(c.year, c.month), Currency::fromInt(c.wage));
    }
}

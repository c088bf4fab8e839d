#include <gtest/gtest.h>

#include "TYearTable.h"

TEST(TYearTable, RangesOtherYearsAndMissingData)
{
    using Table = TYearTable<int>;
    const Table withOthers(QStringLiteral("пробата"),
                           {{Table::EarlierYears, 2003, 1}, {2005, 2006, 2}, {2010, Table::LaterYears, 3}},
                           9);
    const Table withGap(QStringLiteral("пробата"), {{Table::EarlierYears, 2003, 1}, {2005, 2005, 2}});
    const struct
    {
        int Year;
        int WithOthers;
        int WithGap; // 0: the table has no data
    } cases[] = {
        {INT_MIN, 1, 1}, {2003, 1, 1}, {2004, 9, 0}, {2005, 2, 2},
        {2006, 2, 0},    {2009, 9, 0}, {2010, 3, 0}, {INT_MAX, 3, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Year);
        EXPECT_EQ(withOthers(c.Year), c.WithOthers);
        if (c.WithGap) {
            EXPECT_EQ(withGap(c.Year), c.WithGap);
            continue;
        }
        try {
            withGap(c.Year);
            ADD_FAILURE() << "no error";
        } catch (const EQdException &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Няма данни за пробата за %1 г.").arg(c.Year));
        }
    }
}

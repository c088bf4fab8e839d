#include <gtest/gtest.h>

#include "DayCodes.h"

TEST(DayCodesTest, KnownCodesGiveTheirFirstRow)
{
    EXPECT_EQ(DayCodeLetter(-10001), QStringLiteral("О"));
    EXPECT_EQ(DayCodeColor(-10001), 0xFFE0C1u);
    // -20001 and -20002 share the letter; each code has its own row.
    EXPECT_EQ(DayCodeLetter(-20002), QStringLiteral("М"));
    EXPECT_EQ(DayCodeColor(-70004), 0x808000u);
    EXPECT_EQ(DayCodeLetter(-99999), QStringLiteral("П"));
    EXPECT_EQ(DayCodeColor(-99999), 0x77FFBBu);
    // "Not employed here" shows one blank, not an empty text.
    EXPECT_EQ(DayCodeLetter(-99998), QStringLiteral(" "));
    // Code 0 names the first row (worked days): no letter, white.
    EXPECT_EQ(DayCodeLetter(0), QString());
    EXPECT_EQ(DayCodeColor(0), 0xFFFFFFu);
}

TEST(DayCodesTest, UnknownCodesAreEmptyAndWhite)
{
    for (int code : {5, 12345, -1, -99997, -100000}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(DayCodeLetter(code).isEmpty());
        EXPECT_EQ(DayCodeColor(code), 0xFFFFFFu);
    }
}

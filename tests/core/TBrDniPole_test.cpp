/*
 * Pins the table of day kinds: its size, order, codes, letters, colours and captions, and which
 * rows count in the sum of days. Rows are reached by position, so inserting or moving one breaks
 * these checks even if its values are right.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "TBrDniPole.h"

namespace {

TEST(TBrDniPole, RowsInOrderWithTheirCells)
{
    // Has to stop the test on a mismatch, since the checks below index up to row 15.
    ASSERT_EQ(BrDniPoleTable.size(), 16u);
    const TBrDniPole &first = BrDniPoleTable[0];
    EXPECT_EQ(first.Code, 0);
    EXPECT_TRUE(first.Letter.isEmpty());
    EXPECT_EQ(first.Color, 0xFFFFFFu);
    EXPECT_EQ(first.FieldName, u"OtrDni");

    const TBrDniPole &paidLeave = BrDniPoleTable[2];
    EXPECT_EQ(paidLeave.Code, -10001);
    EXPECT_EQ(paidLeave.Letter, u"О"); // Cyrillic letter
    EXPECT_EQ(paidLeave.Color, 0xFFE0C1u);
    EXPECT_EQ(paidLeave.Caption, u"Плат.отп.");

    const TBrDniPole &unpaid167 = BrDniPoleTable[12];
    EXPECT_EQ(unpaid167.Code, -70003);
    EXPECT_EQ(unpaid167.Caption, u"Непл.отп.по чл.167а");
    EXPECT_EQ(unpaid167.FieldName, u"Nepl_Ch167a");

    const TBrDniPole &notHere = BrDniPoleTable[14];
    EXPECT_EQ(notHere.Code, -99998);
    // A single space, unlike the empty letter of row 0.
    EXPECT_EQ(notHere.Letter, u" ");
    EXPECT_TRUE(notHere.FieldName.isEmpty());

    const TBrDniPole &rest = BrDniPoleTable[15];
    EXPECT_EQ(rest.Code, -99999);
    EXPECT_EQ(rest.Letter, u"П");
    EXPECT_EQ(rest.Color, 0x77FFBBu);
    EXPECT_EQ(rest.Caption, u"Почивен и/или празничен ден");
    EXPECT_TRUE(rest.FieldName.isEmpty());

    // The codes other than the two column-only rows are distinct and descending.
    for (std::size_t i = 3; i < BrDniPoleTable.size(); ++i)
        EXPECT_LT(BrDniPoleTable[i].Code, BrDniPoleTable[i - 1].Code) << i;
}

TEST(TBrDniPole, TheDaySumCountsExactlyTheseColumns)
{
    // Gathered in table order, so the comparison covers the order too. A row without a field name,
    // such as the last two, would appear as an empty string if it were counted.
    QStringList counted;
    for (const TBrDniPole &row : BrDniPoleTable)
        if (row.InDaySum)
            counted << row.FieldName.toString();
    EXPECT_EQ(counted, QStringList({"OtrDni", "DniObez_ch222", "PlatOtp_DniV", "BrDniDete",
                                    "Dni_Ba6t", "BolnDniRL", "BolnDni", "BrDniNeplSluz",
                                    "Nepl_Ch167a", "BrDniNeplBezStaj"}));
}

} // namespace

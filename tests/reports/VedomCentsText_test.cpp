#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "QStringPrinter.h"
#include "QdNumbers.h"
#include "VedomFormat.h"

// The sheet writes an amount of whole cents from its count of cents: the text must be
// the one the number formatting gives with two decimals, for every amount a cell can
// hold, and anything that is not whole cents still goes through the formatting.
TEST(VedomCentsText, WritesWhatTwoDecimalsGive)
{
    const long double amounts[] = {0.0L,       -0.0L,        0.01L,        -0.01L,      0.05L,
                                   0.1L,       0.29L,        1.0L,         -1.0L,       12.3L,
                                   75.05L,     -75.05L,      999.99L,      1000.0L,     123456.78L,
                                   -98765.43L, 4503599.62L,  9999999.99L,  1e12L + 0.01L, 9.99e12L,
                                   0.004L,     -0.004L,      2.675L,       1.005L,      0.123456L,
                                   1e15L,      -1e16L,       1e20L};
    for (const long double amount : amounts) {
        const QString expected = QString::number(double(amount) + 0.0, 'f', 2);
        EXPECT_EQ(VedomCentsText(amount), expected) << double(amount);
        // A rounded amount reads the same.
        const long double cents = VedomCents(amount);
        EXPECT_EQ(VedomCentsText(cents), QString::number(double(cents) + 0.0, 'f', 2)) << double(amount);
    }
}

TEST(VedomCentsText, KeepsWhatIsNoNumber)
{
    for (const double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(VedomCentsText(value), QString::number(value, 'f', 2));
}

// The rounding that needs no decimal digits must give what the rounding of the digits
// gives, for stored amounts of whole cents (held a little off in binary), amounts a
// hair off whole cents, halves and amounts of more decimals.
TEST(VedomCents, RoundsAsTheDecimalRounding)
{
    std::vector<long double> amounts{0.005L, -0.005L, 2.675L, 1.005L, 0.125L, 0.0049999L, 1e-9L, -1e-9L,
                                     0.99999999996L, 12.3450004L, 1.2300000009L, 1e12L + 0.01L, 9.99e12L,
                                     123.456789L, -0.015L, 5e12L + 0.005L};
    for (long long count = -300000; count <= 300000; count += 13) {
        const double stored = double(count) / 100.0;
        amounts.push_back(stored);
        amounts.push_back(stored + 1e-9);
        amounts.push_back(stored - 4e-7);
        amounts.push_back(stored + 0.005);
        amounts.push_back(stored * 1000.0 + 0.01);
    }
    for (const long double amount : amounts) {
        const long double expected = RoundToDecimals(amount, 2) + 0.0L;
        EXPECT_EQ(VedomCents(amount), expected) << double(amount);
        if (const std::optional<long double> atOnce = VedomCentsAtOnce(amount))
            EXPECT_EQ(*atOnce, expected) << double(amount);
        // The rounded amount adds up as its stored form converts.
        EXPECT_EQ(VedomCentsAmount(expected), Currency::fromStorage(double(expected))) << double(amount);
    }
    for (const long double held : {-0.0L, 0.123456L, 99999999999.99L, 1e11L + 0.01L, -1e12L - 0.07L, 2.675L})
        EXPECT_EQ(VedomCentsAmount(held), Currency::fromStorage(double(held))) << double(held);
    // Whole cents in binary form need no digits; three decimals do.
    EXPECT_TRUE(VedomCentsAtOnce(0.29L).has_value());
    EXPECT_FALSE(VedomCentsAtOnce(2.675L).has_value());
}

// A cell appended in place reads as the padded text of the same value.
TEST(VedomCents, AppendedCellsReadAsTheirTexts)
{
    struct AmountCase { long double cents; int width; };
    for (const AmountCase c : {AmountCase{0.0L, 8}, AmountCase{-0.0L, 8}, AmountCase{-75.05L, 8},
                               AmountCase{123456.78L, 8}, AmountCase{9999999.99L, 8}, AmountCase{1e15L, 8},
                               AmountCase{0.123456L, 10}, AmountCase{1.5L, 3}}) {
        QString line = QStringLiteral("x");
        AppendVedomCents(line, c.cents, c.width);
        EXPECT_EQ(line, QStringLiteral("x") + VedomPadLeft(VedomCentsText(c.cents), c.width)) << double(c.cents);
    }
    struct WholeCase { long long value; int width; bool left; const char *text; };
    for (const WholeCase c : {WholeCase{7, 3, false, "x  7"}, WholeCase{7, 3, true, "x7  "},
                              WholeCase{-12, 2, false, "x-12"}, WholeCase{0, 1, true, "x0"},
                              WholeCase{1234567890123LL, 4, false, "x1234567890123"}}) {
        QString line = QStringLiteral("x");
        AppendVedomWhole(line, c.value, c.width, c.left);
        EXPECT_EQ(line, QString::fromLatin1(c.text));
    }
}

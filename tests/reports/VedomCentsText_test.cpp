#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <QString>

#include "QStringPrinter.h"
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

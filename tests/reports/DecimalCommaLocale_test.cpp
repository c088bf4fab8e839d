/*
 * Runs the rounding, parsing and formatting of numbers under a locale with a decimal comma and
 * compares each result with a fixed text. Every table entry wraps its call in a lambda, so it is
 * computed inside the test, after SetUp has switched the locale, and not while the table is built.
 * The C locale belongs to the whole process, so TearDown has to set it back or later tests would
 * run under it.
 */
#include <clocale>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include "Currency.h"
#include "FixedTexts.h"
#include "QStringPrinter.h"
#include "QdNumbers.h"
#include "VedomColumns.h"
#include "VedomFormat.h"

namespace {

// The clerk's desktop runs a decimal-comma locale. Every figure below must come out
// the same under it as under "C": nothing the program computes, stores or prints may
// go through the C library's numeric locale.
class DecimalCommaLocale : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running; under a point locale the
        // figures would pass and prove nothing.
        ASSERT_NE(std::setlocale(LC_NUMERIC, "bg_BG.UTF-8"), nullptr)
            << "the locale bg_BG.UTF-8 is missing (tools/install-deps.sh generates it)";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { KeepNumbersLocaleFree(); }
};

struct LocaleCase {
    const char *name;
    std::function<QString()> compute;
    const char *expected;
};

QString realText(long double value)
{
    return FloatToGeneralText(value);
}

QString sheetCell(const char *field, const QVariant &value)
{
    return FormatVedomValue(VedomColumns().at(VedomColumnIndex(QString::fromLatin1(field))), value);
}

// The case 1.00499999 separates two ways of rounding: straight to cents it gives 1.00, but by way
// of a finer unit it first becomes 1.005 and then 1.01. Negative halves go away from zero, so
// -0.125 gives -0.13. The text "75,045" must yield the default -1 even though the locale uses a
// comma.
const LocaleCase s_cases[] = {
    {"round_two_decimals_keeps_cents", [] { return realText(RoundToDecimals(1000.60L, 2)); }, "1000.6"},
    {"round_half_cent_up", [] { return realText(RoundToDecimals(75.045L, 2)); }, "75.05"},
    {"round_held_below_half", [] { return realText(RoundToDecimals(2.675L, 2)); }, "2.68"},
    {"round_negative_half", [] { return realText(RoundToDecimals(-0.125L, 2)); }, "-0.13"},
    {"round_to_whole", [] { return realText(RoundToDecimals(12.5L, 0)); }, "13"},
    {"extended_to_cents", [] { return realText(RoundExtendedToCents(1234.5649999L)); }, "1234.56"},
    {"once_to_cents", [] { return Currency::fromRealRoundedOnceToCents(1.00499999L).toString(2); }, "1.00"},
    {"via_units_to_cents", [] { return Currency::fromRealViaUnitsToCents(1.00499999L).toString(2); }, "1.01"},
    {"general_text_fraction", [] { return FloatToGeneralText(-16.8L); }, "-16.8"},
    {"general_text_small", [] { return FloatToGeneralText(1.5e-6L); }, "1.5E-6"},
    {"general_text_large", [] { return FloatToGeneralText(1e15L); }, "1E15"},
    {"format_suma", [] { return FormatSuma(Currency::fromStorage(1234.5)); }, "1234.5"},
    {"format_suma_keeps_zeros", [] { return FormatSuma2(Currency::fromStorage(1000.6)); }, "1000.60"},
    {"text_to_float", [] { return FloatToGeneralText(TextToFloatDef(QStringLiteral("75.045"), -1)); }, "75.045"},
    {"comma_is_no_decimal_point", [] { return FloatToGeneralText(TextToFloatDef(QStringLiteral("75,045"), -1)); },
     "-1"},
    {"sheet_amount_cell", [] { return sheetCell("OsnZap", QVariant(1000.6)); }, " 1000.60"},
    {"sheet_amount_total", [] { return FormatVedomAmount(75.045L); }, "   75.05"},
};

TEST_F(DecimalCommaLocale, FiguresDoNotDependOnTheLocale)
{
    for (const LocaleCase &c : s_cases) {
        // All cases share one loop, so the trace is what names the failing one.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.compute(), QString::fromLatin1(c.expected));
    }
}

TEST_F(DecimalCommaLocale, TheGuardSetsTheNumbersBackToC)
{
    // SetUp has already checked for the comma, so the point found below can only come from this
    // call.
    KeepNumbersLocaleFree();
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

} // namespace

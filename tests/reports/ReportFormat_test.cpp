/*
 * Runs ReportFormat and the single-value formatters FormatPicture, FormatFixed and FormatInteger
 * and compares their text with fixed expectations. One table pairs a deferred call with the exact
 * text it must give, and a second lists calls that must raise EAssertionFailed. Both feed
 * parameterized tests, so a new case is a new row. Two tests stand outside the tables: one
 * measures a line in CP1251 bytes, the other formats under a decimal-comma locale.
 */
#include <clocale>
#include <functional>

#include <gtest/gtest.h>

#include <QString>

#include "Cp1251.h"
#include "Currency.h"
#include "EQdException.h"
#include "QStringPrinter.h"
#include "QdNumbers.h"
#include "ReportFormat.h"

namespace {

// The text must be a valid amount, because the parse result is dereferenced at once. Entering
// amounts as text keeps ties such as 2.675 out of binary floating point, where they would not be
// exact.
Currency amount(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// The name becomes part of the test's name, so it must be unique in the table and hold just
// letters, digits and underscores.
struct FormatCase {
    const char *name;
    // Held as a callable so that formatting happens inside the test body, where an exception is
    // reported against its own case, not while the static table is built.
    std::function<QString()> format;
    const char *expected;
};

const FormatCase s_cases[] = {
    // Amounts: rounded half away from zero to the pattern's decimals, "." as the
    // point, no grouping, the width a minimum.
    {"amount_in_width", [] { return ReportFormat("%9.2f", {amount("1234.5")}); }, "  1234.50"},
    {"half_rounds_up", [] { return ReportFormat("%9.2f", {amount("2.675")}); }, "     2.68"},
    {"negative_half_rounds_away", [] { return ReportFormat("%9.2f", {amount("-2.675")}); }, "    -2.68"},
    {"below_half_rounds_down", [] { return ReportFormat("%9.2f", {amount("2.6749")}); }, "     2.67"},
    // The stored real 1.005 is 1.00499999… in binary; it enters as 1.0050.
    {"stored_real_enters_as_currency", [] { return ReportFormat("%9.2f", {1.005}); }, "     1.01"},
    {"negative_rounding_to_zero_has_no_sign", [] { return ReportFormat("%9.2f", {amount("-0.004")}); }, "     0.00"},
    {"wider_amount_is_not_cut", [] { return ReportFormat("%9.2f|", {amount("12345678.9")}); }, "12345678.90|"},
    {"no_grouping_in_wide_field", [] { return ReportFormat("%16.2f", {amount("1234567.891")}); },
     "      1234567.89"},
    {"rate_with_three_decimals", [] { return ReportFormat("(%6.3f)", {0.0658 * 100}); }, "( 6.580)"},
    {"integer_as_amount", [] { return ReportFormat("%9.2f", {12}); }, "    12.00"},
    {"zero_filled_amount", [] { return ReportFormat("%07.2f", {amount("-3.5")}); }, "-003.50"},
    {"left_aligned_amount", [] { return ReportFormat("%-8.1f|", {amount("3.25")}); }, "3.3     |"},
    // Integers.
    {"integer_in_width", [] { return ReportFormat("%4d", {7}); }, "   7"},
    {"negative_integer", [] { return ReportFormat("%4d", {-12}); }, " -12"},
    {"wider_integer_is_not_cut", [] { return ReportFormat("%4d", {123456}); }, "123456"},
    {"zero_filled_integer", [] { return ReportFormat("%02d.%04d", {3, 2011}); }, "03.2011"},
    {"left_aligned_integer", [] { return ReportFormat("%-4d|", {5}); }, "5   |"},
    {"long_integer", [] { return ReportFormat("%d", {9'000'000'000LL}); }, "9000000000"},
    // Texts: widths count characters, Cyrillic as much as Latin.
    {"cyrillic_left_aligned", [] { return ReportFormat("%-10s|", {QStringLiteral("Заплата")}); }, "Заплата   |"},
    {"right_aligned_text", [] { return ReportFormat("%6s|", {"2"}); }, "     2|"},
    {"longer_text_is_not_cut", [] { return ReportFormat("%-5s|", {"Основна"}); }, "Основна|"},
    {"precision_cuts_text", [] { return ReportFormat("%.2s|", {"Основна"}); }, "Ос|"},
    {"blank_text_fills_width", [] { return ReportFormat("%5s%6s|", {"ОБЩО:", " "}); }, "ОБЩО:      |"},
    // The pattern's own text, Cyrillic included, and "%%".
    {"literal_text_and_percent", [] { return ReportFormat("Общо брутно възнаграждение:   %9.2f %%", {amount("800")}); },
     "Общо брутно възнаграждение:      800.00 %"},
    {"no_conversions", [] { return ReportFormat(u"ОБЩО", {}); }, "ОБЩО"},
    {"obligation_line",
     [] {
         // Eight values meet eight conversions from left to right. The 11 characters of the text
         // are padded to 40, and the double 0.0658 * 100 is written as 6.580 with one blank before
         // it to fill six places.
         return ReportFormat("%4d %-40s %6s (%6.3f) %16.2f (%6.3f) %16.2f %16.2f",
                             {3, QStringLiteral("Фонд Пенсии"), QStringLiteral("1"), 0.0658 * 100, amount("52.64"),
                              0.0502 * 100, amount("40.16"), amount("92.80")});
     },
     "   3 Фонд Пенсии                                   1 ( 6.580)            52.64 ( 5.020)            40.16 "
     "           92.80"},
    // The amount pictures and the single conversions.
    {"picture_in_width", [] { return FormatPicture(amount("12.3"), 12); }, "       12.30"},
    {"picture_rounds_half_away", [] { return FormatPicture(amount("-0.125"), 10); }, "     -0.13"},
    {"picture_wider_than_width", [] { return FormatPicture(amount("123456789.5"), 10); }, "123456789.50"},
    {"fixed", [] { return FormatFixed(amount("0.005"), 8); }, "    0.01"},
    {"fixed_three_decimals", [] { return FormatFixed(amount("6.58"), 6, 3); }, " 6.580"},
    {"integer_field", [] { return FormatInteger(0, 4); }, "   0"},
};

class ReportFormatTable : public testing::TestWithParam<FormatCase> {};

TEST_P(ReportFormatTable, WritesThePattern)
{
    // The expected bytes are UTF-8 and are decoded first, so the comparison is by character.
    EXPECT_EQ(GetParam().format(), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, ReportFormatTable, testing::ValuesIn(s_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// A field's width is the width of the CP1251 line the report writes.
TEST(ReportFormat, WidthsCountCp1251Bytes)
{
    const QString line = ReportFormat("%-40s|%9.2f", {QStringLiteral("Осиг.доход преди 1.1.1960г.:"), amount("1")});
    // The text has 28 characters and gets 12 blanks to reach 40; with 1 for the bar and 9 for the
    // amount that makes 50, as CP1251 stores each of these characters in one byte.
    EXPECT_EQ(Cp1251::fromUnicode(line).size(), 50);
}

TEST(ReportFormat, IgnoresTheDecimalCommaLocale)
{
    // setlocale changes the whole process and returns null when the locale is not installed; the
    // test then stops here instead of passing without a decimal comma in force.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "bg_BG.UTF-8"), nullptr);
    // Formatted while the comma locale is active: a conversion that followed LC_NUMERIC would give
    // 1234,50 instead of 1234.50.
    const QString text = ReportFormat("%9.2f %6.3f %4d", {amount("1234.5"), 6.58, 1234});
    KeepNumbersLocaleFree();
    EXPECT_EQ(text, QStringLiteral("  1234.50  6.580 1234"));
}

struct FaultCase {
    const char *name;
    // Kept unevaluated until EXPECT_THROW invokes it; called earlier, the exception would escape
    // from the table's initialisation.
    std::function<QString()> format;
};

// Values must match the conversions in number and kind. An integer is accepted for an amount (12
// gives 12.00 in the first table), but 1.5 for "%4d" is refused. "%f" without a precision means
// six decimals, as in C, which is more than a Currency keeps.
const FaultCase s_faults[] = {
    {"missing_value", [] { return ReportFormat("%4d %4d", {1}); }},
    {"surplus_value", [] { return ReportFormat("%4d", {1, 2}); }},
    {"text_for_integer", [] { return ReportFormat("%4d", {"1"}); }},
    {"amount_for_integer", [] { return ReportFormat("%4d", {1.5}); }},
    {"text_for_amount", [] { return ReportFormat("%9.2f", {"1.50"}); }},
    {"number_for_text", [] { return ReportFormat("%6s", {1}); }},
    {"unknown_conversion", [] { return ReportFormat("%6x", {1}); }},
    {"unfinished_conversion", [] { return ReportFormat("total %9", {1}); }},
    {"more_decimals_than_currency", [] { return ReportFormat("%9.5f", {1.5}); }},
    {"default_precision_of_six", [] { return ReportFormat("%f", {1.5}); }},
};

class ReportFormatFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(ReportFormatFaults, RaisesAssertionFailed)
{
    EXPECT_THROW(GetParam().format(), EAssertionFailed);
}

INSTANTIATE_TEST_SUITE_P(Table, ReportFormatFaults, testing::ValuesIn(s_faults),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

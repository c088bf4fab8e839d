/*
 * Pins down the column table and what leans on it: the narrow lists and the split points are
 * positions in the table, and a field name is turned into its position before a width or a cell
 * text is asked for. Two tables of cases cover when a field is hidden and how a value is laid out
 * in its cell.
 */
#include <QDate>
#include <QVariant>

#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "VedomColumns.h"
#include "VedomField.h"
#include "VedomFormat.h"

namespace {

// Positions matter, since the narrow lists refer to columns by number: inserting or moving a
// column shifts those after it. Captions are not unique, as 51 and 58 share one, so a column is
// identified by FieldName. Nomer is not text and still has no sum.
TEST(VedomColumns, TheTableAndTheNarrowListsPointAtTheirColumns)
{
    const QList<TVedomColumn> &columns = VedomColumns();
    ASSERT_EQ(columns.size(), 64);
    EXPECT_EQ(columns.first().FieldName, QStringLiteral("Nomer"));
    EXPECT_EQ(columns.last().FieldName, QStringLiteral("ChistaSuma"));
    // Latin C and O in the caption of the fund-paid maternity benefit.
    EXPECT_EQ(columns.at(32).Caption, QStringLiteral("Болнични за раждане(") + QStringLiteral("CO)"));
    EXPECT_EQ(columns.at(51).Caption, QStringLiteral("Застраховка \"Живот\""));
    EXPECT_EQ(columns.at(58).Caption, columns.at(51).Caption);
    for (const TVedomColumn &column : columns)
        EXPECT_EQ(column.IsSum, column.Type != TVedomColumnType::Text && column.FieldName != QStringLiteral("Nomer"))
            << column.FieldName.toStdString();

    QStringList podpis, avans;
    // Number counts from 1 and the table from 0, hence the subtraction. A plus marks a column that
    // the narrow list sums.
    for (const TVedomColumnRef &ref : PodpisColumns())
        podpis << columns.at(ref.Number - 1).FieldName + (ref.IsSum ? QStringLiteral("+") : QString());
    for (const TVedomColumnRef &ref : AvansColumns())
        avans << columns.at(ref.Number - 1).FieldName + (ref.IsSum ? QStringLiteral("+") : QString());
    EXPECT_EQ(podpis.join(QLatin1Char(' ')), QStringLiteral("Nomer Ime Vsitschko2+ VsiUdrujki+ ChistaSuma+"));
    EXPECT_EQ(avans.join(QLatin1Char(' ')), QStringLiteral("Nomer Ime EGN Avans+"));
}

TEST(VedomColumns, SplitPointsAreFoundByFieldName)
{
    // Split points count from 0, unlike Number. The name lookup ignores case and answers -1 for an
    // unknown field, which must not be used as an index.
    const TVedomSplitPoints split = VedomSplitPoints();
    const QList<TVedomColumn> &columns = VedomColumns();
    EXPECT_EQ(columns.at(split.DayCells).FieldName, QStringLiteral("No6ten_Chasa"));
    EXPECT_EQ(columns.at(split.FundSumCells).FieldName, QStringLiteral("DrugiZaSo"));
    EXPECT_EQ(columns.at(split.EmployerSumCells).FieldName, QStringLiteral("BolnRL"));
    EXPECT_EQ(columns.at(split.Deductions).FieldName, QStringLiteral("PKB"));
    EXPECT_EQ(columns.at(split.TaxDeductions).FieldName, QStringLiteral("DobrZhivot_SledDOD"));
    EXPECT_EQ(VedomColumnIndex(QStringLiteral("dobrzhivot_sleddod")), split.TaxDeductions);
    EXPECT_EQ(VedomColumnIndex(QStringLiteral("NoSuchField")), -1);
}

// The name becomes the tail of the test's name, so it has to be unique and made of letters, digits
// and underscores.
struct HiddenCase {
    const char *name;
    const char *field;
    QDate month;
    bool boln2006;
    bool hidden;
};

class VedomFieldRule : public testing::TestWithParam<HiddenCase> {};

TEST_P(VedomFieldRule, HidesFundPaidBenefitsFrom2007WithoutTheFlag)
{
    const HiddenCase &c = GetParam();
    EXPECT_EQ(VedomFieldHidden(QString::fromLatin1(c.field), c.month, c.boln2006), c.hidden);
}

// Boln shows in December 2006, is hidden in January 2007, and shows in that same month once
// boln2006 is set. BolnRL begins with the same letters but stays visible, so matching on the start
// of the name would break it.
INSTANTIATE_TEST_SUITE_P(
    Table, VedomFieldRule,
    testing::Values(HiddenCase{"boln_december_2006", "Boln", QDate(2006, 12, 1), false, false},
                    HiddenCase{"boln_january_2007", "Boln", QDate(2007, 1, 1), false, true},
                    HiddenCase{"boln_january_2007_flagged", "Boln", QDate(2007, 1, 1), true, false},
                    HiddenCase{"upper_case_name", "BOLN", QDate(2011, 5, 1), false, true},
                    HiddenCase{"maternity_2007", "mai4_boln", QDate(2007, 1, 1), false, true},
                    HiddenCase{"maternity_2006", "Mai4_Boln", QDate(2006, 11, 1), false, false},
                    HiddenCase{"maternity_flagged", "Mai4_Boln", QDate(2012, 1, 1), true, false},
                    HiddenCase{"employer_sickness_2007", "BolnRL", QDate(2007, 1, 1), false, false},
                    HiddenCase{"other_field", "OsnZap", QDate(2007, 1, 1), false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A nameWidth of 0 leaves the name column at its own size of 50; width is the cell width expected.
struct FormatCase {
    const char *name;
    const char *field;
    QVariant value;
    int nameWidth;
    int width;
    const char *text;
};

class VedomFormatRule : public testing::TestWithParam<FormatCase> {};

TEST_P(VedomFormatRule, WidthAndCell)
{
    const FormatCase &c = GetParam();
    const int index = VedomColumnIndex(QString::fromLatin1(c.field));
    ASSERT_GE(index, 0);
    const TVedomColumn &column = VedomColumns().at(index);
    EXPECT_EQ(VedomColumnWidth(column, c.nameWidth), c.width);
    EXPECT_EQ(FormatVedomValue(column, c.value, c.nameWidth), QString::fromUtf8(c.text));
}

// Halves round away from zero on the decimal digits: -2.675 is held in binary slightly nearer
// zero, yet must give -2.68. A result of zero loses its minus, as -0.001 shows, while a
// whole-number column truncates 167.9 to 167. A value longer than its cell is kept whole, so
// 123456789.00 takes 12 places in a cell of 8. Width counts characters, not bytes: Иван gets two
// spaces at width 6. EGN stays 10 wide though nameWidth is 9.
INSTANTIATE_TEST_SUITE_P(
    Table, VedomFormatRule,
    testing::Values(
        FormatCase{"amount_default_width", "OsnZap", QVariant(1234.5), 0, 8, " 1234.50"},
        FormatCase{"amount_half_cent_rounds_away", "OsnZap", QVariant(0.125), 0, 8, "    0.13"},
        FormatCase{"negative_half_cent", "Izravn", QVariant(-2.675), 0, 8, "   -2.68"},
        FormatCase{"negative_rounding_to_zero", "Izravn", QVariant(-0.001), 0, 8, "    0.00"},
        FormatCase{"amount_wider_than_cell", "Neto", QVariant(123456789.0), 0, 8, "123456789.00"},
        FormatCase{"negative_whole_amount", "Izravn", QVariant(-3.0), 0, 8, "   -3.00"},
        FormatCase{"negative_zero", "Izravn", QVariant(-0.0), 0, 8, "    0.00"},
        FormatCase{"null_amount", "Boln", QVariant(), 0, 8, "    0.00"},
        FormatCase{"integer_default_width", "PlatOtp_DniV", QVariant(5), 0, 2, " 5"},
        FormatCase{"integer_own_width", "OtrDni", QVariant(21), 0, 4, "  21"},
        FormatCase{"integer_total_truncated", "OtrChasa", QVariant(167.9), 0, 4, " 167"},
        FormatCase{"number", "Nomer", QVariant(7), 0, 3, "  7"},
        FormatCase{"name_field_size", "Ime", QVariant(QStringLiteral("Иван")), 0, 50,
                   "Иван                                              "},
        FormatCase{"name_width", "Ime", QVariant(QStringLiteral("Иван")), 6, 6, "Иван  "},
        FormatCase{"egn", "EGN", QVariant(QStringLiteral("75")), 9, 10, "75        "},
        FormatCase{"null_text", "Dlujnost", QVariant(), 0, 20, "                    "}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

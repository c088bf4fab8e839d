// The supplements under the Labour Code: the five lines of dolmDKT per person and
// month, computed from the row's wage and written back.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>

#include "PayrollRowFixture.h"

namespace {

const QDate s_june2011(2011, 6, 1); // 22 working days

// One line: hours, percentage, stored sum (null QVariant for null).
struct Line {
    // Null is not the same as -1: a line with null hours is taken as one with zero hours and
    // counts.
    QVariant hours = -1; // skipped unless the case says otherwise
    // At zero percent nothing is computed: the sum typed into the line is kept and added to the
    // total.
    QVariant percent = 0;
    QVariant sum = QVariant();
};

// Sums follow from the hourly wage of 5.6818...: the supplement for one hour is rounded to cents
// first and then multiplied. Ten hours at 50 % give 2.84 * 10 = 28.4, where rounding at the end
// would give 28.41. Three hours at 75 % give 4.26 * 3 = 12.78. In a month without working days the
// computed line becomes 0, while a typed sum stays.
struct DoplKTCase {
    const char *name;
    bool monthHasWorkingDays;
    std::array<Line, 5> lines;
    std::array<double, 5> sums; // the sums after the computation (NaN: null)
    double total;
    // True as soon as one line is not skipped, even if the total is 0, as with zero hours.
    bool found;
};

void PrintTo(const DoplKTCase &c, std::ostream *os)
{
    *os << c.name;
}

class DoplKTFixture : public PayrollRowFixture
{
protected:
    // Writes one record holding all five lines. Each line takes three columns, whose names begin
    // with a digit and therefore need the quotes in SQL.
    void addLines(const QDate &month, int isSobst, const std::array<Line, 5> &lines,
                  const QString &egn = QString::fromLatin1(s_egn))
    {
        QStringList columns{QStringLiteral("godina_mesec"), QStringLiteral("EGN"), QStringLiteral("IsSobst")};
        QVariantList values{month.toString(Qt::ISODate), egn, isSobst};
        for (int n = 1; n <= 5; ++n) {
            columns << QStringLiteral("\"%1_Chasa\"").arg(n) << QStringLiteral("\"%1_PercDopl\"").arg(n)
                    << QStringLiteral("\"%1_Suma\"").arg(n);
            // Lines are numbered from 1 in the column names and from 0 in the array.
            const Line &line = lines[size_t(n - 1)];
            values << line.hours << line.percent << line.sum;
        }
        QStringList marks;
        // One mark for each value, 3 + 5 * 3 = 18, so the statement keeps matching the list if
        // columns are added above.
        for (qsizetype i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        db().exec(QStringLiteral("insert into dolmDKT (%1) values (%2)")
                      .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                  values);
    }

    // Reads the database and not a dataset, so it sees just what has been posted.
    QVariant storedSum(int line, int isSobst = 2)
    {
        return scalar(QStringLiteral("select \"%1_Suma\" from dolmDKT where EGN=? and IsSobst=?").arg(line),
                      {QString::fromLatin1(s_egn), isSobst});
    }
};

class DoplKTTable : public DoplKTFixture, public testing::WithParamInterface<DoplKTCase>
{
};

TEST_P(DoplKTTable, ComputesAndWritesBackTheLines)
{
    const DoplKTCase &c = GetParam();
    addMonth(2011, 6, c.monthHasWorkingDays ? DefaultWorkDayBits(s_june2011) : 0, 240.0);
    addLines(s_june2011, 2, c.lines);
    const auto row = makeRow(s_june2011, {{QStringLiteral("Vuznagr"), 1000.0}});

    // Starts as the opposite of the expected answer, which makes LoadDoplKT set it in both
    // directions.
    bool found = !c.found;
    const double total = op().LoadDoplKT(*row, found);
    EXPECT_DOUBLE_EQ(total, c.total);
    EXPECT_TRUE(std::isfinite(total));
    EXPECT_EQ(found, c.found);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const QVariant stored = storedSum(n);
        const double expected = c.sums[size_t(n - 1)];
        // NaN is unequal to everything, itself included, so it can mark a null sum but has to be
        // recognised with isnan and not by comparison.
        if (std::isnan(expected))
            EXPECT_TRUE(stored.isNull());
        else
            EXPECT_EQ(stored, QVariant(expected));
    }
}

constexpr double s_null = std::numeric_limits<double>::quiet_NaN();

// The hourly wage: 1000 / 22 / 8 = 5.681818...
INSTANTIATE_TEST_SUITE_P(
    Table, DoplKTTable,
    testing::Values(
        DoplKTCase{"no_line_counts", true, {}, {s_null, s_null, s_null, s_null, s_null}, 0, false},
        DoplKTCase{"negative_hours_skipped_and_sum_kept", true,
                   {Line{-1, 100, 99.0}}, {99.0, s_null, s_null, s_null, s_null}, 0, false},
        DoplKTCase{"half_of_the_hourly_wage", true,
                   {Line{10, 50, 1.0}}, {28.4, s_null, s_null, s_null, s_null}, 28.4, true},
        DoplKTCase{"supplement_per_hour_rounded_to_cents", true,
                   {Line{3, 75, QVariant()}}, {12.78, s_null, s_null, s_null, s_null}, 12.78, true},
        DoplKTCase{"zero_percent_adds_its_typed_sum", true,
                   {Line{5, 0, 12.34}}, {12.34, s_null, s_null, s_null, s_null}, 12.34, true},
        DoplKTCase{"zero_hours", true, {Line{0, 100, 5.0}}, {0.0, s_null, s_null, s_null, s_null}, 0, true},
        DoplKTCase{"null_hours_count_as_zero", true,
                   {Line{QVariant(), QVariant(), 7.5}}, {7.5, s_null, s_null, s_null, s_null}, 7.5, true},
        DoplKTCase{"all_five_lines", true,
                   {Line{10, 50, QVariant()}, Line{-1, 50, 3.0}, Line{5, 0, 12.34}, Line{3, 75, 0.0},
                    Line{1, 100, QVariant()}},
                   {28.4, 3.0, 12.34, 12.78, 5.68}, 28.4 + 12.34 + 12.78 + 5.68, true},
        DoplKTCase{"month_without_working_days", false,
                   {Line{10, 50, 8.0}, Line{5, 0, 12.34}}, {0.0, 12.34, s_null, s_null, s_null}, 12.34, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DoplKTFixture, LoadDoplKTTakesTheLinesOfTheRowsMonthPersonAndKind)
{
    addWeekdayMonth(2011, 6);
    // Each set of lines has a different total, 28.4, 5.68, 113.6 and 170.4 at the same wage, so a
    // wrong choice of month, person or kind shows in the result.
    addLines(s_june2011, 1, {Line{10, 50}});                  // owners' lines
    addLines(s_june2011, 2, {Line{1, 100}});                  // employees' lines
    addLines(QDate(2011, 5, 1), 2, {Line{20, 100}});          // another month
    addLines(s_june2011, 2, {Line{30, 100}}, QStringLiteral("8001011234"));

    // The row's kind is mapped to that of the lines: 0 and 2 read the lines stored with IsSobst 2,
    // while 1 and 3 read those stored with 1.
    const struct { int isSobst; double total; } cases[] = {{0, 5.68}, {2, 5.68}, {1, 28.4}, {3, 28.4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.isSobst);
        const auto row = makeRow(s_june2011, {{QStringLiteral("Vuznagr"), 1000.0}, {QStringLiteral("IsSobst"), c.isSobst}});
        bool found = false;
        EXPECT_DOUBLE_EQ(op().LoadDoplKT(*row, found), c.total);
        EXPECT_TRUE(found);
    }
    EXPECT_TRUE(scalar(QStringLiteral("select \"1_Suma\" from dolmDKT where godina_mesec='2011-05-01'")).isNull())
        << "other months untouched";

    const auto stranger = makeRow(s_june2011, {{QStringLiteral("EGN"), QStringLiteral("9001011234")}});
    bool found = true;
    EXPECT_EQ(op().LoadDoplKT(*stranger, found), 0.0);
    EXPECT_FALSE(found) << "no lines";
}

TEST_F(DoplKTFixture, CalcDoplKTLeavesTheLinesInEditAndFoundAsItWas)
{
    addWeekdayMonth(2011, 6);
    addLines(s_june2011, 2, {Line{10, 50, 1.0}, Line{2, 0, 4.0}});
    const auto row = makeRow(s_june2011, {{QStringLiteral("Vuznagr"), 1000.0}});
    DataSet lines(db());
    lines.setLiveQuery(QStringLiteral("dolmDKT"));
    lines.open();

    // The first line gives 28.4 and the second, at zero percent, adds its typed 4.0.
    EXPECT_DOUBLE_EQ(op().CalcDoplKTRow(*row, lines), 32.4);
    EXPECT_EQ(lines.state(), TDataSetState::Edit);
    EXPECT_EQ(lines.fieldByName(QStringLiteral("1_Suma")).asFloat(), 28.4);
    // The new sum is in the edit buffer, while the database keeps the 1.0 stored at the start.
    // Posting is left to the caller.
    EXPECT_EQ(storedSum(1), QVariant(1.0)) << "not posted";
    lines.cancel();

    // Found is only ever set.
    DataSet skipped(db());
    // Default lines have -1 hours, so all five are skipped and nothing in this record could set
    // found.
    addLines(s_june2011, 1, {});
    skipped.setLiveQuery(QStringLiteral("dolmDKT"), QStringLiteral("IsSobst=?"), {1});
    skipped.open();
    // Unlike LoadDoplKT, CalcDoplKT does not reset the flag, so a caller can carry it over several
    // calls but has to clear it before the first.
    bool found = true;
    EXPECT_EQ(op().CalcDoplKT(*row, skipped, found), 0.0);
    EXPECT_TRUE(found);
}

} // namespace

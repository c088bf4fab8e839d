// The payslip's line table: its order, captions, fields and kinds, and the day
// counts that the information bar takes from it.

#include <gtest/gtest.h>

#include <QSet>

#include "FishRows.h"
#include "TableCatalogue.h"
#include "TableDecl.h"

namespace {

// Position is counted from 1 as the lines are numbered on the payslip, so number 46 reads index
// 45. A number outside 1 to 46 would make at() go out of range, so the caller has to check the
// table's size first.
void expectRow(int number, const char *caption, const char *field, int kind)
{
    // Without the trace a failure would name only this helper's line and not the row it was called
    // for.
    SCOPED_TRACE(number);
    const TFishRow &row = FishRows().at(number - 1);
    EXPECT_EQ(row.Caption, QString::fromUtf8(caption));
    EXPECT_EQ(row.Field, QString::fromUtf8(field));
    EXPECT_EQ(row.Kind, kind);
}

TEST(FishRows, HoldsTheFortySixLinesInThePayslipsOrder)
{
    // An ASSERT, because a shorter table must stop the test before expectRow indexes into it.
    ASSERT_EQ(FishRows().size(), 46);
    expectRow(1, "Дни зачетени за тр.стаж", "BrDniStaz", FishRowKind::Days);
    expectRow(2, "Отр.дни", "OtrDni", FishRowKind::Days);
    expectRow(4, "Дни в болнични(р-л) / общо", "BolnDniRL", FishRowKind::Days);
    expectRow(12, "Дни в непл.отпуск по чл.165,167,167а", "Nepl_Ch167a", FishRowKind::Days);
    expectRow(15, "Дни обезщ.чл.222,ал.1", "DniObez_ch222", FishRowKind::Days);
    expectRow(16, "Клас", "Klas", FishRowKind::Accrual);
    expectRow(29, "Аванс", "Avans", FishRowKind::Accrual);
    expectRow(30, "Соц.ос.", "SocOs", FishRowKind::Deduction);
    expectRow(39, "Застраховка \"Живот\"", "DobrZhivot_PrediDOD", FishRowKind::Deduction);
    expectRow(42, "Добр.пенс.осиг.(2)", "DobrPens_SledDOD", FishRowKind::Deduction);
    expectRow(45, "Застраховка \"Живот\"", "DobrZhivot_SledDOD", FishRowKind::Deduction);
    expectRow(46, "По банков път", "BankPaySuma", FishRowKind::Deduction);
}

// Kinds are compared as numbers that may only stay equal or fall from row to row, so Days has to
// be the highest and Deduction the lowest. Fields are collected in lower case, so two names that
// differ only in case count as a repeat.
TEST(FishRows, KindsComeInBlocksAndEveryFieldIsAPayrollColumnOnce)
{
    const TTableDecl *vedom = FindTableDecl(QStringLiteral("dolmVedom"));
    ASSERT_NE(vedom, nullptr);
    QSet<QString> fields;
    int previousKind = FishRowKind::Days;
    for (const TFishRow &row : FishRows()) {
        SCOPED_TRACE(row.Field.toStdString());
        EXPECT_NE(vedom->findField(row.Field), nullptr);
        EXPECT_FALSE(fields.contains(row.Field.toLower()));
        fields.insert(row.Field.toLower());
        // Days, then accruals, then deductions.
        EXPECT_LE(row.Kind, previousKind);
        previousKind = row.Kind;
    }
}

TEST(FishRows, DayCountLinesAreTheDayRowsWithoutTheServiceDays)
{
    const QList<TDayCountLine> lines = FishDayCountLines();
    // Rows 1 to 15 are the day rows and row 16 starts the accruals; without row 1 that leaves 14.
    // Row 2 therefore comes first and row 4 is at index 2.
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines.first().Caption, QStringLiteral("Отр.дни"));
    EXPECT_EQ(lines.first().Field, QStringLiteral("OtrDni"));
    EXPECT_EQ(lines.at(2).Field, QStringLiteral("BolnDniRL"));
    EXPECT_EQ(lines.last().Caption, QStringLiteral("Дни обезщ.чл.222,ал.1"));
    EXPECT_EQ(lines.last().Field, QStringLiteral("DniObez_ch222"));
    for (const TDayCountLine &line : lines)
        EXPECT_NE(line.Field, QStringLiteral("BrDniStaz"));
}

} // namespace

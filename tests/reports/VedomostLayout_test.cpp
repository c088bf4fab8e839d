/*
 * Builds payroll data by hand, passes it to LayoutVedomost and compares the returned legend,
 * number line, body lines and line width with literal text. One test asks for empty columns too
 * and checks where the benefit and deduction cells are inserted. The other uses default options
 * and checks which columns remain and how they are renumbered. No database is involved, so a
 * failure points at the layout or at the column table that the row builder shares with it.
 */
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "VedomColumns.h"
#include "VedomostLayout.h"

namespace {

// Rows built by hand: every column empty unless given.
TVedomRow Row(int id, int nomer, const QString &egn, std::initializer_list<std::pair<const char *, QVariant>> values)
{
    // Values runs parallel to VedomColumns(), so it is filled to full length before cells are set
    // by index. The given values come last and can therefore override the number, name or EGN set
    // just before them.
    TVedomRow row;
    row.ID = id;
    row.Vid = 2;
    row.EGN = egn;
    row.Ime = QStringLiteral("Иван");
    for (int i = 0; i < VedomColumns().size(); ++i)
        row.Values << QVariant();
    row.Values[VedomColumnIndex(QStringLiteral("Nomer"))] = nomer;
    row.Values[VedomColumnIndex(QStringLiteral("Ime"))] = row.Ime;
    row.Values[VedomColumnIndex(QStringLiteral("EGN"))] = egn;
    for (const auto &[field, value] : values)
        row.Values[VedomColumnIndex(QString::fromLatin1(field))] = value;
    return row;
}

// The flags choose which of the four possible cells the kind has. The texts carry the id, so
// Kind(10, ...) appears in the legend as "Дни10" and "Сума10" and can be told from other kinds.
TVedomKind Kind(int id, bool suma, bool sumaRL, bool dni, bool dniRL)
{
    TVedomKind kind;
    kind.VidID = id;
    kind.HasSuma = suma;
    kind.HasSumaRL = sumaRL;
    kind.HasBrDni = dni;
    kind.HasBrDniRL = dniRL;
    kind.TextBrDni = QStringLiteral("Дни%1").arg(id);
    kind.TextSuma = QStringLiteral("Сума%1").arg(id);
    return kind;
}

// A deduction has a sum cell and no day cells; oblSDod decides at which of the two split points it
// is placed.
TVedomKind Deduction(int id, bool oblSDod)
{
    TVedomKind kind = Kind(id, true, false, false, false);
    kind.OblSDOD = oblSDod;
    return kind;
}

TEST(VedomostLayout, KindCellsSitAtTheirSplitPointsWithTheirLegend)
{
    TVedomostData data;
    data.Rows << Row(1, 1, QStringLiteral("1"), {});
    data.Kinds << Kind(10, false, true, false, true);
    data.Deductions << Deduction(20, true) << Deduction(21, false);
    TVedomostOptions options;
    options.ShowNulls = true;
    const TVedomostLayout layout = LayoutVedomost(data, options, 2011, 3);
    const QString legend = layout.Legend.join(QString());
    // Employer days after column 20, the employer sum after column 40, the deduction
    // outside the tax base after column 47 and the one inside it after column 59.
    EXPECT_TRUE(legend.contains(QStringLiteral("20-Часове-нощен труд,21-Дни10(раб.),22-Заплата за 8 часа,")));
    // One inserted cell has already moved column 40 to 41, so the sum becomes 42 and the old
    // column 41 becomes 43.
    EXPECT_TRUE(legend.contains(QStringLiteral("41-Обезщ.-неработоспособност(р-л),42-Сума10(р-л),43-Болнични")));
    EXPECT_TRUE(legend.contains(QStringLiteral("49-ПКБ,50-Сума21,51-Други удръжки,")));
    EXPECT_TRUE(legend.contains(QStringLiteral("62-Застраховка \"Живот\",63-Сума20,64-Аванс,")));
    // The 64 fixed columns and the 4 inserted cells give 68 as the last number.
    EXPECT_TRUE(legend.endsWith(QStringLiteral("68-Чиста сума за получаване ")));
    EXPECT_FALSE(legend.contains(QStringLiteral("Дни10(СО)")));
    EXPECT_FALSE(legend.contains(QStringLiteral("Сума10(СО)")));
    for (const QString &line : layout.Legend)
        EXPECT_LT(line.size(), layout.LineWidth) << line.toStdString();
    // Integer columns 4 + 5 + 3 + 4 + 4 + 10 * 3 + 5 + 5, text columns 51 + 11 + 21,
    // 44 amount columns of 9, one day cell of 3 and three sum cells of 9.
    EXPECT_EQ(layout.LineWidth, 60 + 83 + 44 * 9 + 3 + 3 * 9);
    EXPECT_EQ(layout.Body.first().size(), layout.LineWidth);
    // The last number is centred in its 9 characters: three blanks, two digits, four blanks.
    EXPECT_TRUE(layout.NumberLine.endsWith(QStringLiteral("   68    ")));
}

TEST(VedomostLayout, EmptyColumnsDropAndLaterNumbersShiftDown)
{
    TVedomostData data;
    // The second row has no amounts, yet those columns stay because the first row fills them, and
    // its cells print as 0.00. Dlujnost holds blanks in one row and nothing in the other, which
    // counts as empty, so it gets no column or number.
    data.Rows << Row(1, 1, QStringLiteral("7501011232"), {{"OtrChasa", 160}, {"OsnZap", 500.0}, {"Neto", 400.0}})
              << Row(2, 2, QStringLiteral("8002022345"), {{"OtrChasa", 8}, {"Dlujnost", QStringLiteral("  ")}});
    const TVedomostLayout layout = LayoutVedomost(data, TVedomostOptions(), 2011, 3);
    EXPECT_EQ(layout.Legend.join(QString()),
              QStringLiteral("1-№,2-Име,3-ЕГН,4-Отр.часове,5-Осн.заплата,6-Нето,"));
    EXPECT_EQ(layout.Body.at(0), QStringLiteral("  1 Иван 7501011232  160   500.00   400.00 "));
    EXPECT_EQ(layout.Body.at(1), QStringLiteral("  2 Иван 8002022345    8     0.00     0.00 "));
    // The total label spreads over the number, name and EGN cells, 20 characters together, so that
    // 160 + 8 = 168 ends under the hours.
    EXPECT_EQ(layout.Body.at(3), QStringLiteral(" = Сбор:             168   500.00   400.00 "));
}

} // namespace

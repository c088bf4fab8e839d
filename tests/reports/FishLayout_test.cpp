// The payslips laid out on the page, their order and the employer's part, on small
// payslips whose lines name their place.

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include "Currency.h"
#include "FishLayout.h"
#include "QStringPrinter.h"

namespace {

// A payslip of the lines given.
QStringList fish(std::initializer_list<const char *> lines)
{
    QStringList result;
    for (const char *line : lines)
        result << QString::fromUtf8(line);
    return result;
}

struct PageCase {
    const char *name;
    QList<QStringList> fishove;
    int blockWidth;
    int charsPerRow;
    int rowsPerPage;
    QStringList expected;
};

class FishPage : public testing::TestWithParam<PageCase> {};

TEST_P(FishPage, LaysThePayslipsOut)
{
    const PageCase &c = GetParam();
    EXPECT_EQ(FishPageLines(c.fishove, c.blockWidth, c.charsPerRow, c.rowsPerPage), c.expected);
}

const QStringList s_stars{QStringLiteral("********************************************")};

INSTANTIATE_TEST_SUITE_P(
    Cases, FishPage,
    testing::Values(
        // Two blocks of 3 + 2 fit in 11 characters: the third payslip starts a second
        // block row after a blank line, its second place stays empty.
        PageCase{"three_on_paper_for_two",
                 {fish({"a1", "a2"}), fish({"b1", "b2", "b3"}), fish({"c1"})},
                 3, 11, 60,
                 {"a1   b1   ", "a2   b2   ", "     b3   ", "   ", "c1   ", ""}},
        // Longer lines are cut to the block's width.
        PageCase{"cut_to_the_block", {fish({"abcdef", "x"})}, 3, 5, 60, {"abc  ", "x    ", ""}},
        // 4 rows a page: after a block row of 2 lines, a row of 2 needs 2 + 1 spare
        // rows; it starts a new page, not preceded by a blank line.
        PageCase{"page_break",
                 {fish({"a1", "a2"}), fish({"b1", "b2"}), fish({"c1"})},
                 2, 5, 4,
                 {"a1  ", "a2  ", "%break", "b1  ", "b2  ", "  ", "c1  ", ""}},
        // A block row that fits nowhere still gets a page of its own.
        PageCase{"taller_than_a_page", {fish({"a1", "a2", "a3"})}, 2, 4, 2, {"%break", "a1  ", "a2  ", "a3  ", ""}},
        PageCase{"no_payslips", {}, 40, 200, 60,
                 s_stars + QStringList{"Няма фишове за изобразяване."} + s_stars + QStringList{""}},
        // 41 characters cannot hold a block of 40 and its 2 blanks.
        PageCase{"paper_too_narrow", {fish({"a"})}, 40, 41, 60,
                 s_stars
                     + QStringList{"Справката се нуждае от по-широк лист.",
                                   "Изберете по-широк лист от бутона \"Настройки\""}
                     + s_stars + QStringList{""}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FishOrder, FewestLinesFirstAndEqualLengthsKeepTheirOrder)
{
    QList<QStringList> fishove{fish({"a", "a"}), fish({"b", "b", "b"}), fish({"c"}), fish({"d", "d"}), fish({"e"})};
    OrderFishove(fishove);
    QStringList firstLines;
    for (const QStringList &f : fishove)
        firstLines << f.first();
    EXPECT_EQ(firstLines, QStringList({"c", "e", "a", "d", "b"}));
}

TEST(FishEmployerPart, TwoLinesPerEmployerAmountAndTheTotalGrowTheShortPayslip)
{
    QStringList payslip = fish({"line 1", "line 2", "line 3"});
    // An amount of the employer's, one of the employee's only, and one whose code has
    // no payment kind.
    AddEmployerPart(payslip, {{QStringLiteral("ДОО за сметка на работодателя и още"), QStringLiteral("550101"),
                               Currency::fromUnits(1'234'567)},
                              {QStringLiteral("ДОО за сметка на лицето"), QStringLiteral("550101"), Currency()},
                              {QStringLiteral("Болнични"), QStringLiteral("080104"), Currency::fromUnits(450'050)}});
    const QString blank40(40, QLatin1Char(' '));
    const QString rule = QStringLiteral(" -------------------------------");
    const QStringList expected{
        QStringLiteral("line 1").leftJustified(40) + QStringLiteral(" << ЗА СМЕТКА НА РАБОТОДАТЕЛЯ >>"),
        QStringLiteral("line 2").leftJustified(40) + rule,
        QStringLiteral("line 3").leftJustified(40) + QStringLiteral(" НАИМЕНОВАНИЕ"),
        blank40 + QStringLiteral(" *** ВИД ПЛ.       СУМА-РАБОТОД."),
        blank40 + rule,
        // The text's first 31 characters in 36.
        blank40 + QStringLiteral(" ДОО за сметка на работодателя и     "),
        blank40 + QStringLiteral(" *** 550101               123.46"),
        blank40 + QStringLiteral(" Болнични                            "),
        blank40 + QStringLiteral(" ***                       45.01"),
        blank40 + rule,
        // The total of the amounts, rounded once.
        blank40 + QStringLiteral("                          168.46"),
        blank40 + rule,
    };
    EXPECT_EQ(payslip, expected);
}

} // namespace

#include <QDate>
#include <QString>

#include "Cp1251.h"
#include "PrintSobstSpr.h"
#include "QStringPrinter.h"
#include "SobstSprLayout.h"
#include "TextReportFixture.h"
#include "TVedomostWriter.h"

namespace {

Currency amount(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

TSobstSprLine obligation(int nomer, const char *text, const char *code, const char *perSobst, const char *sobst,
                         const char *perSluz, const char *sluz)
{
    return {nomer,          QString::fromUtf8(text), QString::fromLatin1(code), amount(perSobst), amount(perSluz),
            amount(sobst), amount(sluz),            amount(sobst) + amount(sluz)};
}

// Two sections: the owners' with one line and a gross of 0 (no income lines), the
// employees' with two lines, persons born before 1960 whose three bases differ and
// persons born after 1959 whose bases are equal; and two benefit lines.
TSobstSprData splitData()
{
    TSobstSprData data;
    TSobstSprSection owners;
    owners.Title = QStringLiteral(" ЗА САМООСИГУРЯВАЩИ СЕ");
    owners.Lines << obligation(1, "Фонд Пенсии", "1", "0", "0", "12.8", "64.00");
    owners.Totals = {0, 500, 0, 500, 0, 500, 0};
    TSobstSprSection employees;
    employees.Title = QStringLiteral(" ЗА ТРУДОВИ ДОГОВОРИ");
    employees.Lines << obligation(1, "Фонд Пенсии", "1", "17.8", "178.00", "6.58", "65.80")
                    << obligation(4, "Здравно осигуряване", "4", "4.8", "48.00", "3.2", "32.00");
    //                  gross, socAfter, socBefore, zovAfter, zovBefore, dzpoAfter, dzpoBefore
    employees.Totals = {1000, 600, 400, 600, 350, 600, 0};
    data.Sections << owners << employees;
    data.Benefits << obligation(1, "Временна неработоспособност", "", "0", "30.02", "0", "5.00")
                  << obligation(2, "Отглеждане на дете до 2год.", "", "0", "240.00", "0", "0");
    return data;
}

class SobstSprLayout : public TextReportFixture {};

// Worked out by hand from the line patterns: the sections with their totals, the
// report's totals after the employees, the income lines of the section with gross
// remuneration and the benefit section.
TEST_F(SobstSprLayout, SplitReportWithBenefits)
{
    TVedomostWriter writer;
    writer.WriteLines(SobstSprHeader(QStringLiteral("Фирма"), QStringLiteral("София"), 2011, 6, 3,
                                     QStringLiteral("Търговия")));
    writer.WriteLine(QStringLiteral("<<< body >>>"));
    writer.WriteLines(SobstSprBody(splitData(), true));
    writer.WriteLines(SobstSprFooter(QStringLiteral("<footer>")));
    expectGolden(QStringLiteral("sobstspr_layout_split.txt"), writer.Bytes());
}

// Without Split: one section titled only by "ОБЩО:", no report totals, no benefit
// section when there are no benefit lines, no department line.
TEST_F(SobstSprLayout, OnePassWithoutBenefits)
{
    TSobstSprData data = splitData();
    data.Sections.removeFirst();
    data.Sections[0].Title.clear();
    data.Benefits.clear();
    TVedomostWriter writer;
    writer.WriteLines(SobstSprHeader(QStringLiteral("Фирма"), QStringLiteral("София"), 2011, 6, 0, QString()));
    writer.WriteLine(QStringLiteral("<<< body >>>"));
    writer.WriteLines(SobstSprBody(data, false));
    expectGolden(QStringLiteral("sobstspr_layout_onepass.txt"), writer.Bytes());
}

// The report over the month's real builds: June 2011 with an owner's and an
// employee's row, each with a benefit paid by the fund.
class SobstSprMonth : public TextReportFixture
{
protected:
    void SetUp() override
    {
        TextReportFixture::SetUp();
        if (HasFatalFailure())
            return;
        const QDate june(2011, 6, 1);
        sales = addOtdel(QStringLiteral("Търговия"));
        addRow(june, 1, QStringLiteral("Собственик"), QStringLiteral("5501011234"), 1,
               vals({{"Boln", 20.005}, {"Boln2006", 1}, {"Otdel", sales}}));
        addRow(june, 2, QStringLiteral("Иван Петров"), QStringLiteral("7501011232"), 2,
               vals({{"MalkoDete", 240.0}, {"Vsitschko", 1000.0}, {"OblZaSocOs", 1000.0}, {"OblZaZOV", 1000.0},
                     {"OblZaDZPO", 1000.0}, {"Otdel", sales}}));
    }

    QByteArray benefitSection(std::size_t showing) const
    {
        const QByteArray text = window.showings().at(showing).textBytes;
        return text.mid(text.indexOf(Cp1251::fromUnicode(QStringLiteral("<<<  С У М И   О Т"))));
    }

    int sales = 0;
};

// With Split the owners' benefit line stands in the benefit section as it does
// without Split; the month's lines are then those of both row kinds.
TEST_F(SobstSprMonth, SplitKeepsTheOwnersBenefits)
{
    PrintSobstSpr(services(), 2011, 6, true, QDate(), 3, 0);
    expectShown(QStringLiteral("Суми по видове плащане"), QStringLiteral("sobstspr_split.txt"));
    const QVariant linesAfterSplit = scalar(QStringLiteral("select count(*) from dolmSobst"));
    PrintSobstSpr(services(), 2011, 6, false, QDate(), 3, 0);
    ASSERT_EQ(window.showings().size(), 2u);
    EXPECT_TRUE(benefitSection(1).contains(Cp1251::fromUnicode(QStringLiteral("Временна неработоспособност"))));
    EXPECT_EQ(benefitSection(0), benefitSection(1));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmSobst")), linesAfterSplit);
}

// Labour contracts without benefits, one department: its name in the header and no
// benefit section.
TEST_F(SobstSprMonth, DepartmentWithoutBenefits)
{
    PrintSobstSpr(services(), 2011, 6, false, QDate(), 1, sales);
    expectShown(QStringLiteral("Суми по видове плащане"), QStringLiteral("sobstspr_department.txt"));
    EXPECT_FALSE(shownReport().contains(Cp1251::fromUnicode(QStringLiteral("О Б Е З Щ Е Т Е Н И Я"))));
}

// Civil contracts: one pass, and no income lines as no contract has a gross amount.
TEST_F(SobstSprMonth, CivilContractsInOnePass)
{
    PrintSobstSpr(services(), 2011, 6, false, QDate(), 4, 0);
    expectShown(QStringLiteral("Суми по видове плащане"), QStringLiteral("sobstspr_civil.txt"));
}

} // namespace

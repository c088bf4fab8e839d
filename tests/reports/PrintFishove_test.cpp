// The payslips of a month built from the payroll rows, their benefit, deduction and
// supplement records and the employer's obligations, compared with golden CP1251
// pages; the preview they are shown in; the transaction of the employer's parts.

#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "Cp1251.h"
#include "DayBits.h"
#include "DataField.h"
#include "EQdException.h"
#include "PrintFishove.h"
#include "QStringPrinter.h"
#include "RecordingWaitCursor.h"
#include "TFishActiveText.h"
#include "TMvkPrinter.h"
#include "TSobstTotals.h"
#include "VedomostFixture.h"

namespace {

const QString egnIvan = QStringLiteral("7501011232");
const QString egnMaria = QStringLiteral("8002022345");
const QString egnPetar = QStringLiteral("6912123456");
const QDate june(2011, 6, 1);

// June 2011 (22 working days) of the firm "Фирма ООД" in София. Иван (number 1) has
// most of the payslip's lines: days, accruals with supplements, a benefit of his row
// and one bound to no row, deductions outside and within the tax, incomes that
// differ, the tax equalisation and a net amount other than the amount paid. Мария is a
// foreigner with two rows (2 and 3): a benefit record bound to no row shows on both, a
// record of row 3 only on that one. Петър (4) has only a fund-paid sickness benefit,
// which a row of 2011 without Boln2006 does not show. An owner's row and a row of May
// are never shown.
class FishoveMonth : public VedomostFixture
{
protected:
    void SetUp() override
    {
        VedomostFixture::SetUp();
        if (HasFatalFailure())
            return;
        addMonth(june);
        ivan = addRow(june, 1, QStringLiteral("Иван Петров Иванов"), egnIvan, 2,
                      vals({{"IsSobst", 0},
                            {"OtrDni", 20},
                            {"PlatOtp_DniV", 2},
                            {"BrDniStaz", 22.0},
                            {"OsnZap", 900.0},
                            {"Klas", 12.5},
                            {"PlatOtp_Suma", 80.0},
                            {"Avans", 100.0},
                            {"Vsitschko", 1012.5},
                            {"OblDohod", 1012.5},
                            {"OblZaSocOs", 1000.0},
                            {"OblZaZOV", 1012.5},
                            {"OblZaDZPO", 1012.5},
                            {"OblZaDOD", 812.345},
                            {"SocOs", 90.0},
                            {"DopPens", 22.5},
                            {"Zov1", 32.4},
                            {"ImaIzravn", 1},
                            {"DODprediIzr", 70.0},
                            {"Izravn", -5.74},
                            {"DOD", 64.26},
                            {"Neto", 700.0},
                            {"ChistaSuma", 650.0}}));
        addDoplKt(egnIvan, {{"1_Ime", QStringLiteral("Нощен труд")},
                            {"1_Chasa", 8},
                            {"1_Suma", 12.34},
                            {"2_Ime", QStringLiteral("Извънреден труд в празничен ден")},
                            {"2_Chasa", 0},
                            {"2_Suma", 5.0}});
        // Kind 4 (dismissal, chapter 222): employer days and sum of Иван's row.
        addRecord(june, egnIvan, 4, 0, 3, 0, 150.75, ivan);
        // Kind 6 (work accident): fund days and sum, bound to no row.
        addRecord(june, egnIvan, 6, 2, 0, 40.125, 0, 0);
        const int zapor = addDeductionKind(QStringLiteral("Запор"), false);
        const int sindikat = addDeductionKind(QStringLiteral("Синдикат"), true);
        addRecord(june, egnIvan, zapor, 0, 0, 25.0, 0, ivan);
        addRecord(june, egnIvan, sindikat, 0, 0, 7.5, 0, ivan);

        maria2 = addRow(june, 2, QStringLiteral("Мария Георгиева Стоянова-Петрова Иванова"), egnMaria, 2,
                        vals({{"IsSobst", 0}, {"LN4_IsLN4", 1}, {"OtrDni", 10}, {"OsnZap", 450.0},
                              {"Vsitschko", 450.0}, {"OblDohod", 450.0}, {"OblZaSocOs", 450.0},
                              {"OblZaZOV", 450.0}, {"OblZaDZPO", 450.0}, {"OblZaDOD", 400.0},
                              {"Neto", 400.0}, {"ChistaSuma", 400.0}}));
        maria3 = addRow(june, 3, QStringLiteral("Мария Георгиева Стоянова-Петрова Иванова"), egnMaria, 2,
                        vals({{"IsSobst", 0}, {"LN4_IsLN4", 1}, {"OtrDni", 5}, {"OsnZap", 300.0},
                              {"Vsitschko", 300.0}, {"OblDohod", 300.0}, {"OblZaSocOs", 300.0},
                              {"OblZaZOV", 300.0}, {"OblZaDZPO", 300.0}, {"OblZaDOD", 260.0},
                              {"Neto", 260.005}, {"ChistaSuma", 260.0}}));
        addRecord(june, egnMaria, 6, 1, 0, 10.0, 0, QVariant());
        addRecord(june, egnMaria, 4, 0, 0, 0, 20.0, maria3);

        addRow(june, 4, QStringLiteral("Петър Колев"), egnPetar, 2, vals({{"IsSobst", 0}, {"Boln", 50.0}}));
        addRow(june, 5, QStringLiteral("Собственик"), QStringLiteral("5501011234"), 1,
               vals({{"IsSobst", 1}, {"OsnZap", 5000.0}}));
        addRow(QDate(2011, 5, 1), 1, QStringLiteral("Иван Петров Иванов"), egnIvan, 2, vals({{"OsnZap", 777.0}}));
    }

    void addMonth(const QDate &month)
    {
        const quint32 bits = DefaultWorkDayBits(month);
        db().exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                 "values (?, ?, ?, 240, 1, ?)"),
                  {MonthKey(month), month.daysInMonth(), qPopulationCount(bits), qint64(bits)});
    }

    void addDoplKt(const QString &egn, std::initializer_list<std::pair<const char *, QVariant>> lines)
    {
        QVariantMap values = vals(lines);
        values.insert(QStringLiteral("godina_mesec"), MonthKey(june));
        values.insert(QStringLiteral("EGN"), egn);
        values.insert(QStringLiteral("IsSobst"), 2);
        InsertRecord(db(), QStringLiteral("dolmDKT"), values);
    }

    TFishServices services()
    {
        return {db(), DolmOperatorOf(dataMod->Operator()), {QStringLiteral(" Фирма ООД "), QStringLiteral("София")},
                dataMod->NullFloatField()};
    }

    // The report prepared and written for the page; the bytes of its file.
    static QByteArray rendered(TFishActiveText &report, int charsPerRow, int rowsPerPage)
    {
        const QString file = report.RenderTempFile(charsPerRow, rowsPerPage);
        EXPECT_TRUE(report.LastRenderError().isEmpty()) << report.LastRenderError().toStdString();
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }

    // The month's obligation lines as text.
    QStringList sobstLines()
    {
        QStringList lines;
        QSqlQuery q = db().exec(QStringLiteral("select Nomer, Text, Paragraph, Suma_sobst from dolmSobst order by ID"));
        while (q.next())
            lines << QStringLiteral("%1|%2|%3|%4")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString());
        return lines;
    }

    int ivan = 0, maria2 = 0, maria3 = 0;
};

struct FishCase {
    const char *name;
    int nomer;
    bool withSobst;
    bool withEGN;
    int charsPerRow;
    int rowsPerPage;
};

class FishovePages : public FishoveMonth, public testing::WithParamInterface<FishCase> {};

TEST_P(FishovePages, MatchTheirGoldenFile)
{
    const FishCase &c = GetParam();
    TFishActiveText report(services(), 2011, 6, c.nomer, c.withSobst, c.withEGN);
    report.Prepare();
    expectGolden(QStringLiteral("fish_%1.txt").arg(QString::fromLatin1(c.name)),
                 rendered(report, c.charsPerRow, c.rowsPerPage));
    EXPECT_TRUE(sink.texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FishovePages,
    testing::Values(
        // Two blocks a row, 60 rows a page: the second block row starts a new page.
        FishCase{"month_egn", 0, false, true, 84, 60},
        // Three blocks a row: one page, the second block row after a blank line.
        FishCase{"month_wide", 0, false, false, 130, 200},
        // One employee with the employer's part, as the grid menu prints it.
        FishCase{"one_sobst", 1, true, false, 80, 66},
        // The two message pages.
        FishCase{"narrow_sobst", 1, true, false, 74, 66},
        FishCase{"none", 9, false, false, 80, 66}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FishoveMonth, PrintFishoveShowsTheReportTitledFishoveWithoutHeaderOrFooter)
{
    RecordingWaitCursor cursor;
    PrintFishove(services(), dataMod->prw1(), 2011, 6, 0, {.WithSobst = false, .WithEGN = true});
    ASSERT_EQ(window.showings().size(), 1u);
    const RecordingPreviewWindow::Showing &shown = window.showings().front();
    EXPECT_EQ(shown.kind, TSprVid::svActiveText);
    EXPECT_EQ(shown.title, QStringLiteral("Фишове"));
    EXPECT_TRUE(shown.header.isEmpty());
    EXPECT_TRUE(shown.footer.isEmpty());
    // Built under the hourglass.
    EXPECT_TRUE(cursor.calls().contains(QStringLiteral("show")));
    EXPECT_EQ(cursor.depth(), 0);
    const QString text = Cp1251::toUnicode(shown.textBytes);
    EXPECT_TRUE(text.contains(QStringLiteral("ЕГН: 7501011232")));
    EXPECT_TRUE(text.contains(QStringLiteral("ЛНЧ: 8002022345")));
    EXPECT_FALSE(text.contains(QStringLiteral("Собственик")));
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(FishoveMonth, AChangeOfLayoutRendersThePreparedPayslipsWithoutBuildingAgain)
{
    QByteArray first, second;
    window.setWhileOpen([&](TMvkPrintPrw &preview) {
        QFile firstFile(preview.Printer().TextFile());
        ASSERT_TRUE(firstFile.open(QIODevice::ReadOnly));
        first = firstFile.readAll();
        // A change of the rows after the report was prepared is not seen.
        db().exec(QStringLiteral("update dolmVedom set ime='Другo име'"));
        // A smaller font: more characters per row.
        preview.Printer().SetFont(QStringLiteral("Courier New"), 6, false, false);
        preview.Printer().Render();
        QFile secondFile(preview.Printer().TextFile());
        ASSERT_TRUE(secondFile.open(QIODevice::ReadOnly));
        second = secondFile.readAll();
    });
    PrintFishove(services(), dataMod->prw1(), 2011, 6, 0, {});
    ASSERT_EQ(window.showings().size(), 1u);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    const QString text = Cp1251::toUnicode(second);
    EXPECT_TRUE(text.contains(QStringLiteral("на Иван Петров Иванов"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Другo име")));
    // Each line of the wider page holds more blocks.
    EXPECT_GT(second.indexOf("\r\n"), first.indexOf("\r\n"));
}

TEST_F(FishoveMonth, TheEmployerPartsShowEachEmployeesOwnObligations)
{
    TFishActiveText report(services(), 2011, 6, 0, true, false);
    report.Prepare();
    // The build of Иван's row alone, as his payslip's part shows it.
    TSobstScope scope;
    scope.parts = SobstParts::PayrollRows;
    scope.rows = SobstRows::Owners | SobstRows::Others;
    scope.egn = egnIvan;
    scope.nomer = 1;
    TSobstTotals totals;
    DolmOperatorOf(dataMod->Operator()).CalcSobst(2011, 6, scope, totals);
    QStringList employerAmounts;
    QSqlQuery q = db().exec(QStringLiteral("select Suma_sobst from dolmSobst where Suma_sobst<>0 order by ID"));
    while (q.next())
        employerAmounts << QString::number(q.value(0).toDouble(), 'f', 2);
    ASSERT_FALSE(employerAmounts.isEmpty());

    const QStringList *payslip = nullptr;
    for (const QStringList &fish : report.Fishove())
        if (fish.value(3).contains(QStringLiteral("Иван")))
            payslip = &fish;
    ASSERT_NE(payslip, nullptr);
    QStringList shown;
    for (const QString &line : *payslip)
        if (line.mid(41).startsWith(QStringLiteral("*** ")) && !line.contains(QStringLiteral("ВИД ПЛ.")))
            shown << line.mid(41).section(QLatin1Char(' '), -1);
    EXPECT_EQ(shown, employerAmounts);
}

// The employer's parts rebuild the month's obligations once per employee in one
// transaction: an employee whose build fails (an EGN the build refuses) rolls back
// the builds before it, and nothing is shown.
TEST_F(FishoveMonth, AFailedBuildOfTheEmployerPartsLeavesTheObligationsAsTheyWere)
{
    TSobstScope all;
    all.parts = SobstParts::PayrollRows;
    all.rows = SobstRows::Others;
    TSobstTotals totals;
    DolmOperatorOf(dataMod->Operator()).CalcSobst(2011, 6, all, totals);
    const QStringList before = sobstLines();
    ASSERT_FALSE(before.isEmpty());
    addRow(june, 6, QStringLiteral("Грешен Номер"), QStringLiteral("1234567890"), 2,
           vals({{"IsSobst", 0}, {"OblZaSocOs", 100.0}, {"Vsitschko", 100.0}}));

    EXPECT_THROW(PrintFishove(services(), dataMod->prw1(), 2011, 6, 0, {.WithSobst = true, .WithEGN = false}),
                 EQdException);
    EXPECT_EQ(sobstLines(), before);
    EXPECT_TRUE(window.showings().empty());
}

// Lines that show or not by the row's values, on a payslip of one row.
struct LineCase {
    const char *name;
    QDate month;
    QVariantMap values;
    const char *line; // the start of a line
    bool shown;
};

class FishLine : public VedomostFixture, public testing::WithParamInterface<LineCase> {};

TEST_P(FishLine, ShowsByTheRowsValues)
{
    const LineCase &c = GetParam();
    addRow(c.month, 1, QStringLiteral("Иван Петров"), egnIvan, 2, c.values);
    TFishActiveText report({db(), DolmOperatorOf(dataMod->Operator()), {}, dataMod->NullFloatField()},
                           c.month.year(), c.month.month(), 0, false, false);
    report.Prepare();
    ASSERT_EQ(report.Fishove().size(), 1);
    bool found = false;
    for (const QString &line : report.Fishove().front())
        found = found || line.startsWith(QString::fromUtf8(c.line));
    EXPECT_EQ(found, c.shown) << report.Fishove().front().join(QLatin1Char('\n')).toStdString();
}

QVariantMap values(std::initializer_list<std::pair<const char *, QVariant>> list)
{
    QVariantMap map;
    for (const auto &[name, value] : list)
        map.insert(QString::fromLatin1(name), value);
    return map;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FishLine,
    testing::Values(
        LineCase{"neto_equal", QDate(2011, 6, 1), values({{"Neto", 500.0}, {"ChistaSuma", 500.0}}), "Нето:", false},
        LineCase{"neto_below_a_cent", QDate(2011, 6, 1), values({{"Neto", 500.004}, {"ChistaSuma", 500.0}}),
                 "Нето:", false},
        LineCase{"neto_a_cent_more", QDate(2011, 6, 1), values({{"Neto", 500.01}, {"ChistaSuma", 500.0}}), "Нето:",
                 true},
        LineCase{"neto_zero", QDate(2011, 6, 1), values({{"Neto", 0.0}, {"ChistaSuma", 500.0}}), "Нето:", false},
        LineCase{"income_2002", QDate(2002, 12, 1), values({{"Vsitschko", 500.0}}), "Брутно тр.възнаграждение:",
                 false},
        LineCase{"income_2003", QDate(2003, 1, 1), values({{"Vsitschko", 500.0}}), "Брутно тр.възнаграждение:",
                 true},
        LineCase{"equalisation_unset_with_amount", QDate(2011, 6, 1), values({{"Izravn", 5.0}}), "ДОД преди изр.:",
                 true},
        LineCase{"equalisation_cleared", QDate(2011, 6, 1), values({{"ImaIzravn", 0}, {"Izravn", 5.0}}),
                 "ДОД преди изр.:", false},
        LineCase{"equalisation_set_without_amount", QDate(2011, 6, 1), values({{"ImaIzravn", 1}}),
                 "ДОД преди изр.:", true},
        LineCase{"sickness_2011", QDate(2011, 6, 1), values({{"Boln", 50.0}}), "Болн-временна неработ.(СО):", false},
        LineCase{"sickness_2011_boln2006", QDate(2011, 6, 1), values({{"Boln", 50.0}, {"Boln2006", 1}}),
                 "Болн-временна неработ.(СО):", true},
        LineCase{"sickness_2006", QDate(2006, 12, 1), values({{"Boln", 50.0}}), "Болн-временна неработ.(СО):", true},
        LineCase{"other_contracts", QDate(2011, 6, 1), values({{"DrugiOblDohod", 300.0}, {"DrugiDOD", 30.0}}),
                 "Обл.доход по II и/или III тр.д", true},
        LineCase{"article_222", QDate(2011, 6, 1), values({{"Obez_ch222", 300.0}}), "Обезщ. чл.222,ал.1:", true},
        LineCase{"no_accruals", QDate(2011, 6, 1), values({{"Neto", 0.0}}), "Няма начисления", true},
        LineCase{"an_accrual", QDate(2011, 6, 1), values({{"Avans", 10.0}}), "Няма начисления", false},
        LineCase{"no_deductions", QDate(2011, 6, 1), values({}), "Няма удръжки", true},
        LineCase{"a_deduction", QDate(2011, 6, 1), values({{"DOD", 10.0}}), "Няма удръжки", false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

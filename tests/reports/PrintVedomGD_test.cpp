#include <QDate>
#include <QStringList>

#include "FolderDb.h"
#include "PrintVedomGD.h"
#include "QdText.h"
#include "VedomostFixture.h"

namespace {

// Civil contracts around the turn of 2007/2008 in two departments:
//  1/2007 Петър, 20.01.–10.03.2007, department A, a month row in each of the three months;
//  2/2007 Мария, 01.02.–28.02.2007 (stored with a time part), department B;
//  3/2007 Георги, 15.12.2007–15.01.2008: its January row carries the contract's year;
//  1/2008 Елена, 20.01.–31.01.2008, the number of the 2007 contract of Петър;
//  4/2007 Иван, 01.06.–30.06.2007 with a month row of May, outside its period.
class VedomGD : public VedomostFixture
{
protected:
    void SetUp() override
    {
        VedomostFixture::SetUp();
        if (HasFatalFailure())
            return;
        deptA = addOtdel(QStringLiteral("Цех"));
        deptB = addOtdel(QStringLiteral("Офис"));
        addContract(2007, 1, "Петър Иванов Петров", {2007, 1, 20}, "2007-03-10 00:00:00", 25, deptA);
        addMonth(2007, 1, {2007, 1, 1}, 100, 1);
        addMonth(2007, 1, {2007, 2, 1}, 200, 2);
        addMonth(2007, 1, {2007, 3, 1}, 300, 3);
        addContract(2007, 2, "Мария Георгиева Стоянова", {2007, 2, 1}, "2007-02-28 16:30:00", 40, deptB);
        addMonth(2007, 2, {2007, 2, 1}, 1000.5, 4);
        addContract(2007, 3, "Георги Колев", {2007, 12, 15}, "2008-01-15 00:00:00", 25, 0);
        addMonth(2007, 3, {2007, 12, 1}, 400, 5);
        addMonth(2007, 3, {2008, 1, 1}, 500, 6);
        addContract(2008, 1, "Елена Маринова", {2008, 1, 20}, "2008-01-31 00:00:00", 10, 0);
        addMonth(2008, 1, {2008, 1, 1}, 50.25, 7);
        addContract(2007, 4, "Иван Стоев", {2007, 6, 1}, "2007-06-30 00:00:00", 25, 0);
        addMonth(2007, 4, {2007, 5, 1}, 999, 8);
    }

    void addContract(int godina, int nomer, const char *izpIme, const QDate &data, const char *krai,
                     double procPriznati, int otdel)
    {
        db().exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, IzpIme, "
                                 "DataKrai, Proc_Priznati, Otdel) values (?, ?, ?, ?, 'София', 1, ?, ?, ?, ?)"),
                  {godina, nomer, MonthKey(data), data.toString(Qt::ISODate), QString::fromUtf8(izpIme),
                   QString::fromLatin1(krai), procPriznati, otdel});
    }

    // A month row whose computed columns are the sum, its tenths and the step k, so
    // that every column of a line differs: taxable part = sum − 10·k, insurable income
    // = 0.8·sum, contributions 0.1, 0.02 and 0.04 of it, for advance = sum − k, tax
    // 0.1 of that, received = sum − 2·k.
    void addMonth(int godina, int dogID, const QDate &month, double suma, int k)
    {
        db().exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec, SumaMesec, Obl_4ast, "
                                 "OsigDohod, SocOs, DZPO, ZOV, SumaZaAvans, AvansovDanuk, SumaPoluch) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {MonthKey(month), dogID, godina, month.month(), suma, suma - 10 * k, suma * 0.8, suma * 0.08,
                   suma * 0.016, suma * 0.032, suma - k, (suma - k) / 10, suma - 2 * k});
    }

    int deptA = 0, deptB = 0;
};

struct GDSheetCase {
    const char *name;
    int godina;
    int mesec;
    bool deptB;
};

class VedomGDSheet : public VedomGD, public testing::WithParamInterface<GDSheetCase> {};

TEST_P(VedomGDSheet, MatchesItsGoldenFile)
{
    const GDSheetCase &c = GetParam();
    PrintVedomGD(db(), dataMod->prw1(), c.godina, c.mesec, c.deptB ? deptB : 0);
    expectGolden(QStringLiteral("vedomgd_%1.txt").arg(QString::fromLatin1(c.name)), shownText());
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_EQ(window.showings().front().title, QStringLiteral("Ведомост на гражданските договори"));
    EXPECT_EQ(window.showings().front().footer,
              QStringList({RepeatChar(QLatin1Char('-'), 163), ReportFooter()}));
    EXPECT_TRUE(sink.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Months, VedomGDSheet,
    testing::Values(
        // No contract month: header, dashes and a totals line of zeros.
        GDSheetCase{"empty", 2007, 7, false},
        // 1/2007 covers the month's last day.
        GDSheetCase{"contract_start", 2007, 1, false},
        // 1/2007 covers the whole month, 2/2007 ends on its last day (time part stored).
        GDSheetCase{"two_contracts", 2007, 2, false},
        // 1/2007 covers the month's first day.
        GDSheetCase{"contract_end", 2007, 3, false},
        // 3/2007 and 1/2008 side by side, each with its own performer.
        GDSheetCase{"year_crossing", 2008, 1, false},
        // Only department B.
        GDSheetCase{"department", 2007, 2, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(VedomGD, LeavesOutAMonthRowOutsideItsContractsPeriod)
{
    const TVedomGDSheet sheet = BuildVedomGD(db(), 2007, 5, 0);
    ASSERT_EQ(sheet.Body.size(), 3); // dashes, totals, empty line
    EXPECT_EQ(sheet.Body[1], Spaces(35) + QStringLiteral("        0.00 ").repeated(10));
}

TEST_F(VedomGD, TotalsLineSumsEveryColumnIncludingThePercentages)
{
    const TVedomGDSheet sheet = BuildVedomGD(db(), 2007, 2, 0);
    ASSERT_EQ(sheet.Body.size(), 5);
    // 200 + 1000.50; taxable 180 + 960.50; percentages 25 + 40; tax 19.80 + 99.65; received
    // 196 + 992.50.
    EXPECT_EQ(sheet.Body[3].mid(35, 39), QStringLiteral("     1200.50      1140.50        65.00 "));
    EXPECT_TRUE(sheet.Body[3].endsWith(QStringLiteral("      119.45      1188.50 "))) << sheet.Body[3].toStdString();
    EXPECT_EQ(sheet.Header[5].size(), 163);
}

} // namespace

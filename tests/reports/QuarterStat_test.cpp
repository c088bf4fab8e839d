// The quarterly statistics: the figures read from a small quarter, the text laid out
// from known figures, the report in the preview, and the quarter chooser's checks.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "ModalDriver.h"
#include "PrintQuarterStat.h"
#include "QuarterStatLayout.h"
#include "QuarterStatReader.h"
#include "TChooseQuarterForm.h"
#include "VedomostFixture.h"

namespace {

// egnLeft stands in two April rows (numbers 2 and 3), so April holds three employee rows but only
// two different strings, and the expected Persons is 2.
const QString egnA = QStringLiteral("7501011232");
const QString egnHired = QStringLiteral("5801011230");
const QString egnLeft = QStringLiteral("8002022345");
const QString egnOwner = QStringLiteral("6912123456");

// The second quarter of 2009: A works the whole quarter; one person is hired on
// 11 May, one leaves on 20 May (with two rows in April); an owner has an April row;
// a performer of a 2009 contract is paid in May and June, and one of a 2008
// contract in June.
class QuarterStatTest : public VedomostFixture
{
protected:
    // A fatal assertion in the base SetUp only leaves that function, so HasFatalFailure has to be
    // asked before the database is used. The month rows store 30 in ObBrDni for May too, while the
    // expected May average divides by 31.
    void SetUp() override
    {
        VedomostFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (int mesec = 4; mesec <= 6; ++mesec)
            db().exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas) "
                                     "values (?, 30, 22, 240.0, 1)"),
                      {MonthKey(2009, mesec)});
    }

    // One gross amount fills the pay and all the base columns, and the hours are eight per day,
    // which is why the test can expect OtrChasa as days times 8.
    void addEmployee(int mesec, int nomer, const QString &egn, int otrDni, double gross, const QVariantMap &more = {})
    {
        QVariantMap columns = vals({{"OtrDni", otrDni}, {"OtrChasa", otrDni * 8}, {"Vsitschko", gross},
                                    {"OblZaSocOs", gross}, {"OblZaZOV", gross}, {"OblZaDZPO", gross},
                                    {"OblDohod", gross}, {"Nov", 1}});
        // Inserting a map replaces the values of keys already there, so a caller can add BegDate
        // or EndDate and can also override a default above.
        columns.insert(more);
        addRow(QDate(2009, mesec, 1), nomer, QStringLiteral("Служител ") + egn, egn, 2, columns);
    }

    // A contract is known by year and number together; its own month key is January of the
    // contract's year, whatever month it is paid in.
    void addContract(int godina, int nomer, int izpId)
    {
        db().exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, IzpIme) "
                                 "values (?, ?, ?, ?, 'София', ?, 'Изпълнител')"),
                  {godina, nomer, MonthKey(godina, 1), QDate(godina, 1, 5), izpId});
    }

    // The month of payment is in 2009 in each row, while godina is the year of the contract. That
    // lets contract 1 of 2008 be paid in June 2009.
    void addContractMonth(int mesec, int godina, int nomer, double suma)
    {
        db().exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec, SumaMesec) "
                                 "values (?, ?, ?, ?, ?)"),
                  {MonthKey(2009, mesec), nomer, godina, mesec, suma});
    }

    // The sums behind the expected table: April has 22 + 12 + 10 = 44 days and 1000 + 400 + 300.25
    // = 1700.25 gross; May has 22 + 14 + 15 = 51 days and 2100; June has 22 + 22 = 44 days and
    // 1900.
    void fillQuarter()
    {
        for (int mesec = 4; mesec <= 6; ++mesec)
            addEmployee(mesec, 1, egnA, 22, 1000.0);
        addEmployee(4, 2, egnLeft, 12, 400.0);
        addEmployee(4, 3, egnLeft, 10, 300.25);
        addEmployee(5, 2, egnLeft, 14, 500.0, vals({{"EndDate", QStringLiteral("2009-05-20")}}));
        addEmployee(5, 3, egnHired, 15, 600.0, vals({{"BegDate", QStringLiteral("2009-05-11")}}));
        addEmployee(6, 2, egnHired, 22, 900.0, vals({{"BegDate", QStringLiteral("2009-05-11")}}));
        // The owner's row has kind 1 where the employees have 2. Its 500 must show up in the
        // owners' figures only and not in the April gross.
        addRow(QDate(2009, 4, 1), 9, QStringLiteral("Собственик"), egnOwner, 1, vals({{"Vsitschko", 500.0}}));
        // Contract 2 of 2009 gets no monthly payment, so its performer 9 must not be counted.
        // Contracts 1 of 2009 and 1 of 2008 share a number but have performers 7 and 8, so a match
        // by number alone would mix them up.
        addContract(2009, 1, 7);
        addContract(2009, 2, 9);
        addContract(2008, 1, 8);
        addContractMonth(5, 2009, 1, 300.0);
        addContractMonth(6, 2009, 1, 250.5);
        addContractMonth(6, 2008, 1, 100.0);
    }

    // Joins every cell of the payroll table into one string. The order by ID keeps two snapshots
    // comparable, since SQL promises no row order without it.
    QString payrollSnapshot() const
    {
        QSqlQuery q = db().exec(QStringLiteral("select * from dolmVedom order by ID"));
        QStringList cells;
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
        return cells.join(QLatin1Char('|'));
    }

    // Reads the lines as they stand in the table, so it must run after ReadQuarterStat has rebuilt
    // them for the month.
    Currency employerShares(int mesec) const
    {
        Currency sum;
        QSqlQuery q = db().exec(QStringLiteral("select Suma_sobst from dolmSobst where Godina_Mesec=?"),
                                {MonthKey(2009, mesec)});
        while (q.next())
            sum += Currency::fromStorage(q.value(0).toDouble());
        return sum;
    }

    TDolmOperator &engine() { return DolmOperatorOf(dataMod->Operator()); }
};

// The result of parse is dereferenced unchecked, so the text must be a valid amount. Text is used
// in the tables to keep amounts such as 1700.25 out of floating point.
Currency money(const char *text) { return *Currency::parse(QString::fromLatin1(text)); }

TEST_F(QuarterStatTest, FiguresOfAQuarterWithAHireADismissalAndContracts)
{
    fillQuarter();
    // Taken before the read, because ReadQuarterStat writes to the database while it rebuilds the
    // obligations.
    const QString before = payrollSnapshot();
    const TQuarterStat stat = ReadQuarterStat(db(), engine(), 2009, 2);
    // The rows are as they were: only the obligations were rebuilt.
    EXPECT_EQ(payrollSnapshot(), before);

    struct Expected {
        int persons;
        // Averages are whole hundredths, rounded: 72/31 = 2.3226 gives 232, and the quarter (2 +
        // 2.3226 + 2) / 3 = 2.1075 gives 211, where cutting off would give 210.
        std::int64_t average;
        std::int64_t days;
        const char *gross;
        int owners;
        const char *ownersGross;
        // The quarter counts different performers and does not add up the months: 0, 1 and 2 give
        // 2, because performer 7 is paid in both May and June.
        int performers;
        const char *contracts;
    };
    // April 30 + 30 days of 30; May 31 + 21 (from the 11th) + 20 (to the 20th) of 31;
    // June 30 + 30 of 30; the quarter the mean of 2, 72/31 and 2.
    const Expected expected[] = {
        {2, 200, 44, "1700.25", 1, "500", 0, "0"},
        {2, 232, 51, "2100", 0, "0", 1, "300"},
        {2, 200, 44, "1900", 0, "0", 2, "350.5"},
        {2, 211, 139, "5700.25", 1, "500", 2, "650.5"},
    };
    // Indexes 0 to 2 are April to June and index 3 is the quarter's total, in the order of the
    // expected rows.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TQuarterStatFigures &f = i < 3 ? stat.Months[i] : stat.Total;
        const Expected &e = expected[i];
        EXPECT_EQ(f.Persons, e.persons);
        EXPECT_EQ(f.AverageHundredths, e.average);
        EXPECT_EQ(f.OtrDni, e.days);
        EXPECT_EQ(f.OtrChasa, e.days * 8);
        EXPECT_EQ(f.Vsitschko, money(e.gross));
        EXPECT_EQ(f.Owners, e.owners);
        EXPECT_EQ(f.OwnersVsitschko, money(e.ownersGross));
        EXPECT_EQ(f.Performers, e.performers);
        EXPECT_EQ(f.SumaMesec, money(e.contracts));
        EXPECT_TRUE(f.HasRows);
    }
    // The employer's shares are those of the lines the full rebuild left.
    Currency total;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stat.Months[i].EmployerShare, employerShares(4 + i)) << i;
        // Without this check the comparison above would also pass if no obligations had been built
        // and both sides were zero.
        EXPECT_GT(stat.Months[i].EmployerShare, Currency()) << i;
        total += stat.Months[i].EmployerShare;
    }
    EXPECT_EQ(stat.Total.EmployerShare, total);
}

TEST_F(QuarterStatTest, AQuarterWithoutRowsIsRefusedAndShowsNothing)
{
    fillQuarter();
    const QString before = payrollSnapshot();
    try {
        // The fixture fills only months 4 to 6, so the third quarter has nothing to report. The
        // error must come before the preview opens and must leave the payroll rows as they were.
        PrintQuarterStat({db(), engine(), dataMod->prw1(), {dataMod->FirmName(), dataMod->FirmTown()}}, 2009, 3);
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Няма данни за справката"));
    }
    EXPECT_TRUE(window.showings().empty());
    EXPECT_EQ(payrollSnapshot(), before);
}

TEST_F(QuarterStatTest, TheReportIsShownTitledWithTheFigures)
{
    fillQuarter();
    // Firm name and town are given as literals here, so the header expected below does not depend
    // on what the data module holds.
    PrintQuarterStat({db(), engine(), dataMod->prw1(), {QStringLiteral("Фирма ООД"), QStringLiteral("София")}}, 2009, 2);
    ASSERT_EQ(window.showings().size(), 1u);
    const QStringList lines = Cp1251::toUnicode(window.showings().front().textBytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.at(0).trimmed(), QStringLiteral("Статистика за II тримесечие на 2009 г."));
    // The whole line is compared, blanks included, which fixes the column widths as well as the
    // values: the three months first, then the quarter, with 232 hundredths shown as 2.32.
    EXPECT_TRUE(lines.contains(QStringLiteral("  Средносписъчен брой                            2.00         2.32         2.00         2.11")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dataMod->prw1().Title(), QStringLiteral("Статистика за тримесечие"));
    EXPECT_EQ(dataMod->prw1().Header(), (QStringList{QString(), QStringLiteral("Фирма ООД"), QStringLiteral("София")}));
}

// The layout of known figures, against a file worked out by hand.
TEST_F(QuarterStatTest, TheLayoutOfKnownFiguresMatchesItsGoldenFile)
{
    TQuarterStat stat;
    stat.Godina = 2026;
    stat.Trimes = 1;
    const auto figures = [](int persons, std::int64_t average, std::int64_t days, const char *gross,
                            const char *share, int owners, const char *ownersGross, int performers,
                            const char *contracts) {
        TQuarterStatFigures f;
        f.Persons = persons;
        f.AverageHundredths = average;
        f.OtrDni = days;
        f.OtrChasa = days * 8;
        f.Vsitschko = money(gross);
        f.EmployerShare = money(share);
        f.Owners = owners;
        f.OwnersVsitschko = money(ownersGross);
        f.Performers = performers;
        f.SumaMesec = money(contracts);
        f.HasRows = true;
        return f;
    };
    // The months differ in each figure that could be mixed up between columns, and zeros appear
    // for owners and contracts.
    stat.Months = {figures(3, 300, 63, "3150.5", "598.6", 1, "900", 0, "0"),
                   figures(4, 357, 76, "4100", "779", 1, "900", 1, "120.1"),
                   figures(4, 400, 84, "4400.05", "836.01", 0, "0", 1, "120.1")};
    // The total is written out to agree with the months: days 63 + 76 + 84 = 223, gross 3150.5 +
    // 4100 + 4400.05 = 11650.55, and average (300 + 357 + 400) / 3 = 352.33, kept as 352.
    stat.Total = figures(4, 352, 223, "11650.55", "2213.61", 1, "1800", 1, "240.2");
    QByteArray text;
    // The golden file is compared as code page 1251 bytes with CR LF line ends, so an editor that
    // changes either one breaks the test.
    for (const QString &line : LayoutQuarterStat(stat))
        text += Cp1251::fromUnicode(line) + "\r\n";
    expectGolden(QStringLiteral("quarter_stat_layout.txt"), text);
}

struct BadQuarterBox {
    const char *name;
    bool quarter;
    const char *typed;
    const char *message;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
class ChooseQuarterBadEntry : public QuarterStatTest, public testing::WithParamInterface<BadQuarterBox>
{
};

// Leaving a box with a bad value warns, brings the kept value back and keeps the
// focus in the box.
TEST_P(ChooseQuarterBadEntry, WarnsRestoresAndKeepsTheFocus)
{
    const BadQuarterBox &c = GetParam();
    TChooseQuarterForm form;
    form.SetYear(2009);
    form.SetQuarter(2);
    form.show();
    form.activateWindow();
    // Keyboard focus exists only in an active window, so without this wait the key presses and the
    // focus check at the end would be unreliable.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit *box = c.quarter ? form.QuarterEdit() : form.YearEdit();
    box->setFocus();
    // Selecting all and pressing Backspace empties the box even when nothing is typed afterwards,
    // which is what the year_empty case needs.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromUtf8(c.typed));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
    // Both boxes are checked: the one typed in must get its kept value back, and the other must
    // not have changed.
    EXPECT_EQ(form.QuarterEdit()->text(), QStringLiteral("2"));
    EXPECT_EQ(form.YearEdit()->text(), QStringLiteral("2009"));
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// The values 0 and 5 lie just outside the range 1 to 4. The first field becomes part of the test's
// name, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseQuarterBadEntry,
    testing::Values(BadQuarterBox{"quarter_5", true, "5", "Не сте въвели валидно тримесечие (от 1 до 4)."},
                    BadQuarterBox{"quarter_0", true, "0", "Не сте въвели валидно тримесечие (от 1 до 4)."},
                    BadQuarterBox{"quarter_letter", true, "a", "Не сте въвели валидно тримесечие (от 1 до 4)."},
                    BadQuarterBox{"year_1979", false, "1979", "Не сте въвели валидна година."},
                    BadQuarterBox{"year_empty", false, "", "Не сте въвели валидна година."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(QuarterStatTest, TheChooserGivesTheTypedQuarterOnOk)
{
    // ChooseQuarter blocks until its dialog closes, so the driver that fills in the form and
    // presses OK has to exist before the call.
    ModalDriver<TChooseQuarterForm> driver([](TChooseQuarterForm &form) {
        form.QuarterEdit()->setText(QStringLiteral("4"));
        form.YearEdit()->setText(QStringLiteral("2010"));
        form.OkButton()->click();
    });
    // The starting values differ from the typed ones, so the checks below prove that both
    // references were written.
    int year = 2009;
    int quarter = 2;
    EXPECT_TRUE(TChooseQuarterForm::ChooseQuarter(nullptr, year, quarter));
    EXPECT_EQ(year, 2010);
    EXPECT_EQ(quarter, 4);
    EXPECT_TRUE(driver.ran());
}

} // namespace

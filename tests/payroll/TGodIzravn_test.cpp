/*
 * Tests the yearly tax equalisation: choosing its year, collecting a person's months, storing
 * typed corrections, applying the differences to the payroll and printing the statement.
 * GodIzravnTest stores payroll rows in dolmVedom, and izravn() gives a fresh TGodIzravn over the
 * same database and engine. The usual order is ReadPeriod, LoadEmployees, then LoadPerson for one
 * person or Apply for the whole list. The results are read back both from the object and from the
 * tables. GodIzravnApply adds a ready set of people for the tests of locks, failures, a killed
 * process and the message about tax still to deduct.
 */
#include <csignal>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "EQdException.h"
#include "FixedTexts.h"
#include "IPrintPreview.h"
#include "IWaitingForm.h"
#include "IzravnPrisp.h"
#include "MonthLock.h"
#include "PayrollMonthsFixture.h"
#include "RecordingWaitingForm.h"
#include "TGodIzravn.h"
#include "Transaction.h"
#include "MessageSink.h"
#include "QdNumbers.h"

namespace {

using Kind = RecordingMessageSink::Kind;

// One row of the year table: app is the month the equalisation is applied in, year the year it
// must equalise.
struct YearCase {
    const char *name;
    QDate app;
    int year;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const YearCase &c, std::ostream *os) { *os << c.name; }

class GodIzravnYear : public testing::TestWithParam<YearCase>
{
};

TEST_P(GodIzravnYear, IsTheMonthsYearLessOneUpToJune)
{
    EXPECT_EQ(TGodIzravn::EqualisationYear(GetParam().app), GetParam().year);
}

// June and July are the two sides of the boundary: June 2011 still equalises 2010, July 2011
// already equalises 2011. The lambda turns the name into the test's suffix, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, GodIzravnYear,
                         testing::Values(YearCase{"january", QDate(2011, 1, 1), 2010},
                                         YearCase{"june", QDate(2011, 6, 1), 2010},
                                         YearCase{"july", QDate(2011, 7, 1), 2011},
                                         YearCase{"december", QDate(2011, 12, 1), 2011}),
                         [](const auto &info) { return std::string(info.param.name); });

// The equalisation of 2010 applied in March 2011 (23 working days).
class GodIzravnTest : public PayrollMonthsFixture
{
protected:
    void SetUp() override
    {
        PayrollMonthsFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the inserts below would run on a half-prepared fixture.
        if (HasFatalFailure())
            return;
        // The category used for management contracts. Its ID is assigned by the database, so it is
        // read back as the highest one directly after the insert.
        db().exec(QStringLiteral("insert into dolmCat (ImeCat, CatTrud, Flags) values ('Договор за упр.', 3, 8)"));
        management = scalar(QStringLiteral("select max(ID) from dolmCat")).toInt();
    }

    // A month of 2010 of the person with its taxable income and tax.
    int storeMonth(int month, const QString &egn, double income, const QVariant &dodPredi, double dod = 0,
                   const QVariantMap &more = {})
    {
        // DODprediIzr may be passed as a null QVariant; the loader is then expected to take DOD
        // instead, which is why both can be given.
        QVariantMap columns = vals({{"OblZaDOD", income}, {"DODprediIzr", dodPredi}, {"DOD", dod}});
        // Inserting into the map replaces an existing key, so a caller's value in more wins over
        // the defaults set above.
        for (auto it = more.begin(); it != more.end(); ++it)
            columns.insert(it.key(), it.value());
        const QDate first(2010, month, 1);
        // Takes the next free nomer of that month, so several people, or several contracts of one
        // person, can be stored for the same month without the caller numbering them.
        const int nomer = scalar(QStringLiteral("select coalesce(max(nomer), 0) + 1 from dolmVedom where godina_mesec=?"),
                                 {MonthKey(first)})
                              .toInt();
        return storeRow(first, nomer, egn, columns);
    }

    // The person's row of the application month, computed and stored.
    int storeAppRow(int nomer, const QString &egn, const QString &name, const QVariantMap &more = {})
    {
        // 23 worked days fill the whole of March 2011. A test can override this through more, but
        // the row is computed at once, so the values must already be acceptable to the engine.
        QVariantMap columns = vals({{"ime", name}, {"OtrDni", 23}});
        for (auto it = more.begin(); it != more.end(); ++it)
            columns.insert(it.key(), it.value());
        const int id = storeRow(march, nomer, egn, columns);
        compute(id);
        return id;
    }

    // Runs the engine on a live row and posts the result. Tests that change an input column by SQL
    // call this again, since the update alone leaves the computed columns as they were.
    void compute(int id)
    {
        DataSet row(db());
        row.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("ID=?"), {id});
        row.open();
        hooked->CalcVedomRow(row, true);
        row.post();
    }

    // The equalisation applied in March 2011 on the fixture's folder and engine, with
    // the data module's preview.
    TGodIzravn izravn() { return TGodIzravn(db(), *hooked, dataMod->prw1(), march); }

    // The column name is put into the SQL text because an identifier cannot be bound as a
    // parameter; only the ID is bound. Pass column names written in the code, not data.
    QVariant rowValue(int id, const char *column) const
    {
        return scalar(QStringLiteral("select %1 from dolmVedom where ID=?").arg(QLatin1String(column)), {id});
    }

    // Gives one line per month, such as "3.2010 (*) 250.00 25.00": month, year cell, income, tax.
    // The "(*)" is part of the year cell and marks an override, so comparing these lines checks
    // the marks too.
    QStringList cells(const TGodIzravn &g) const
    {
        QStringList list;
        for (const TIzravnMonth &m : g.Months())
            list << QStringLiteral("%1.%2 %3 %4")
                        .arg(m.Month)
                        .arg(m.YearCell, FormatSuma2(m.OblDohod), FormatSuma2(m.DOD));
        return list;
    }

    // ID of the management contract category, set in SetUp and used as Vid.
    int management = 0;
};

TEST_F(GodIzravnTest, TheListTakesEachEgnOnceLeavingOutOwnersAndManagementContracts)
{
    // egnA has two March rows under different names and must still appear once. The row with the
    // management category and the owner row must not bring their people into the list.
    storeAppRow(1, egnA, QStringLiteral("Борис Борисов"));
    storeAppRow(2, egnA, QStringLiteral("Ана Борисова"), vals({{"Vid", 4}}));
    storeAppRow(3, egnB, QStringLiteral("Васил Управителев"), vals({{"Vid", management}}));
    storeRow(march, 1, egnC, vals({{"Vid", 1}, {"IsSobst", 1}, {"ime", QStringLiteral("Ася Собственик")}}));
    storeAppRow(4, QStringLiteral("5505050050"), QStringLiteral("Георги Георгиев"));

    TGodIzravn g = izravn();
    EXPECT_EQ(g.Year(), 2010);
    EXPECT_EQ(g.Caption(), QStringLiteral("Годишно изравняване 2010"));
    g.LoadEmployees();
    QStringList list;
    for (const TIzravnPerson &p : g.Employees())
        list << p.Name + QLatin1Char(' ') + p.EGN;
    // The expected order is by name, not by the order in which the rows were stored.
    EXPECT_EQ(list, (QStringList{QStringLiteral("Ана Борисова ") + egnA,
                                 QStringLiteral("Георги Георгиев 5505050050")}));
}

TEST_F(GodIzravnTest, LoadingAddsTheMonthsRowsAndTakesOverridesChildrenAndDisability)
{
    storeAppRow(1, egnA, QStringLiteral("Ана"));
    // Income and tax from another employer count too: January becomes 500 + 100 = 600 and 50 + 10
    // = 60.
    storeMonth(1, egnA, 500, 50, 0, vals({{"Vid", 3}, {"DrugiOblDohod", 100}, {"DrugiDOD", 10}}));
    storeMonth(2, egnA, 400, QVariant(), 40);                      // DOD when DODprediIzr is null
    storeRow(QDate(2010, 2, 1), 2, egnA, vals({{"OblZaDOD", 300.5}, {"DODprediIzr", 30.05}})); // a second contract
    storeRow(QDate(2010, 2, 1), 3, egnA, vals({{"Vid", 1}, {"IsSobst", 1}, {"OblZaDOD", 999}})); // the owner row
    storeMonth(5, egnA, 500, 50, 0, vals({{"BroiNeosig", 2}, {"Zov2", 400}}));
    storeMonth(8, egnA, 500, 50, 0, vals({{"BroiNeosig", 1}, {"Zov2", 200}}));
    storeMonth(9, egnA, 500, 50, 0, vals({{"BroiNeosig", 0}, {"Zov2", 0}}));
    // Overrides live in dolmIzr by year, month and EGN. March 2010 has no payroll row, so its
    // figures can come only from here; the 2009 row for the same month number must not be picked
    // up.
    db().exec(QStringLiteral("insert into dolmIzr (Godina, Mesec, EGN, Godina_mesec, OblDohod, DOD) values "
                             "(2010, 3, ?, '2010-03-01', 250, 25)"),
              {egnA});
    db().exec(QStringLiteral("insert into dolmIzr (Godina, Mesec, EGN, Godina_mesec, OblDohod, DOD) values "
                             "(2009, 3, ?, '2009-03-01', 1, 1)"),
              {egnA});

    TGodIzravn g = izravn();
    g.ReadPeriod();
    g.LoadEmployees();
    g.LoadPerson(0);

    // February adds two contracts, 400 + 300.50 = 700.50 and 40 + 30.05 = 70.05, without the
    // owner's 999. Months without rows are still listed, with zeros, so the index of a month stays
    // its distance from the first one.
    EXPECT_EQ(cells(g), (QStringList{"1.2010 600.00 60.00", "2.2010 700.50 70.05", "3.2010 (*) 250.00 25.00",
                                     "4.2010 0.00 0.00", "5.2010 500.00 50.00", "6.2010 0.00 0.00",
                                     "7.2010 0.00 0.00", "8.2010 500.00 50.00", "9.2010 500.00 50.00",
                                     "10.2010 0.00 0.00", "11.2010 0.00 0.00", "12.2010 0.00 0.00"}));
    EXPECT_TRUE(g.Disabled()) << "the category of January's row";
    // The children and the relief come from August, the latest month with a count above zero.
    // September's zeros do not wipe them out, and May's 2 and 400 are superseded.
    EXPECT_EQ(g.BrDeca(), QStringLiteral("1"));
    EXPECT_EQ(g.OblDeca(), QStringLiteral("200.00"));
    EXPECT_FALSE(g.BezIzrav());
    EXPECT_EQ(TGodIzravn::MonthText(g.OtMesec()), QStringLiteral("1.2010"));
    EXPECT_EQ(TGodIzravn::MonthText(g.DoMesec()), QStringLiteral("12.2010"));
    // 3050.50 less the relief; a disabled person owes no tax on it.
    const TIzravnTotals t = g.LastTotals();
    EXPECT_DOUBLE_EQ(t.GodOblDohod.toStorage(), 2850.5);
    EXPECT_DOUBLE_EQ(t.VnesenDOD.toStorage(), 305.05);
    EXPECT_DOUBLE_EQ(t.DuljDOD.toStorage(), 0);
    EXPECT_DOUBLE_EQ(t.Izrav.toStorage(), 305.05);
}

TEST_F(GodIzravnTest, AReliefAboveTheIncomeOwesNoTax)
{
    storeAppRow(1, egnA, QStringLiteral("Ана"));
    storeMonth(1, egnA, 400, 40);
    TGodIzravn g = izravn();
    g.ReadPeriod();
    g.LoadEmployees();
    g.LoadPerson(0);
    g.SetOblDeca(QStringLiteral("420"));
    const TIzravnTotals t = g.Totals();
    // 400 - 420 leaves a negative annual income, which is kept as it is. Only the tax due stops at
    // 0, so the whole 40 withheld is returned.
    EXPECT_DOUBLE_EQ(t.GodOblDohod.toStorage(), -20);
    EXPECT_DOUBLE_EQ(t.DuljDOD.toStorage(), 0);
    EXPECT_DOUBLE_EQ(t.Izrav.toStorage(), 40);

    // Typed cells are read as numbers, text that is none as 0.
    g.SetMonthCells(1, QStringLiteral("12.5"), QStringLiteral("abc"));
    g.Totals();
    EXPECT_EQ(FormatSuma2(g.Months()[1].OblDohod), QStringLiteral("12.50"));
    EXPECT_EQ(FormatSuma2(g.Months()[1].DOD), QStringLiteral("0.00"));
}

// The months are summed in fixed point; the relief is taken as typed and the annual
// income rounded to cents once, half away from zero.
struct IzravnSumsCase {
    const char *name;
    int months;    // January onwards, each with the same figures
    double income; // OblZaDOD
    double tax;    // DODprediIzr
    const char *relief;
    const char *godOblDohod;
    const char *vnesenDOD;
};
void PrintTo(const IzravnSumsCase &c, std::ostream *os) { *os << c.name; }

// Combines the database fixture with parameters. GodIzravnTest is already a testing::Test, so
// WithParamInterface is used; TestWithParam would bring in a second Test base.
class GodIzravnSums : public GodIzravnTest, public testing::WithParamInterface<IzravnSumsCase>
{
};

TEST_P(GodIzravnSums, AddTheMonthsExactlyAndRoundTheIncomeOnce)
{
    const IzravnSumsCase &c = GetParam();
    storeAppRow(1, egnA, QStringLiteral("Ана"));
    for (int m = 1; m <= c.months; ++m)
        storeMonth(m, egnA, c.income, c.tax);
    TGodIzravn g = izravn();
    g.ReadPeriod();
    g.LoadEmployees();
    g.LoadPerson(0);
    g.SetOblDeca(QString::fromLatin1(c.relief));
    const TIzravnTotals t = g.Totals();
    EXPECT_EQ(FormatSuma2(t.GodOblDohod), QString::fromLatin1(c.godOblDohod));
    EXPECT_EQ(FormatSuma2(t.VnesenDOD), QString::fromLatin1(c.vnesenDOD));
    // Holds for whatever tax the engine finds due: the difference is exactly withheld less due,
    // and the due tax already has no fraction of a cent.
    EXPECT_EQ(t.Izrav, t.VnesenDOD - t.DuljDOD);
    EXPECT_EQ(t.DuljDOD, t.DuljDOD.roundToCents());
}

INSTANTIATE_TEST_SUITE_P(
    Table, GodIzravnSums,
    testing::Values(
        // Twelve times 0.10 is 1.2000000000000002 in doubles.
        IzravnSumsCase{"many_cents", 12, 0.1, 0.07, "0", "1.20", "0.84"},
        IzravnSumsCase{"relief_with_half_a_cent", 1, 1000, 100, "100.005", "900.00", "100.00"},
        // One rounding of 899.99499: four decimals first would give 900.00.
        IzravnSumsCase{"relief_just_below_half_a_cent", 1, 1000, 100, "100.00501", "899.99", "100.00"},
        IzravnSumsCase{"negative_half_cent", 1, 0, 0, "0.005", "-0.01", "0.00"},
        // Month amounts with four decimals count in cents, as the grid shows them.
        IzravnSumsCase{"months_rounded_to_cents_first", 3, 100.005, 10.0049, "0", "300.03", "30.00"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GodIzravnTest, InputsAreStoredAtOnce)
{
    const int app = storeAppRow(1, egnA, QStringLiteral("Ана"));
    // Only this row should receive the children. The other three are left out for different
    // reasons: app is in March 2011, after the period, owner is an owner row, and old is in
    // December 2009, before the period.
    const int jan = storeMonth(1, egnA, 500, 50);
    const int owner = storeRow(QDate(2010, 2, 1), 4, egnA, vals({{"Vid", 1}, {"IsSobst", 1}, {"BroiNeosig", 3}}));
    const int old = storeRow(QDate(2009, 12, 1), 1, egnA, vals({{"BroiNeosig", 5}, {"Zov2", 1}}));
    TGodIzravn g = izravn();
    g.ReadPeriod();
    g.LoadEmployees();
    g.LoadPerson(0);

    // An override of April, typed as text that is no number in one cell.
    g.SetMonthCells(3, QStringLiteral("321.5"), QStringLiteral("x"));
    g.StoreOverride(3);
    EXPECT_EQ(g.Months()[3].YearCell, QStringLiteral("2010 (*)"));
    // Storing the same month again must not add a second "(*)" to the year cell.
    g.StoreOverride(3);
    EXPECT_EQ(g.Months()[3].YearCell, QStringLiteral("2010 (*)"));
    EXPECT_EQ(scalar(QStringLiteral("select Godina||'/'||Mesec||' '||Godina_mesec||' '||OblDohod||' '||DOD from dolmIzr "
                                    "where EGN=?"),
                     {egnA})
                  .toString(),
              QStringLiteral("2010/4 2010-04-01 321.5 0.0"));

    // Children: only the person's non-owner rows of the period.
    g.SetBrDeca(QStringLiteral("2"));
    // The relief follows from the number of children as soon as it is set: 2 gives 840.00.
    // StoreChildren then writes both values to the rows.
    EXPECT_EQ(g.OblDeca(), QStringLiteral("840.00"));
    g.StoreChildren();
    EXPECT_EQ(rowValue(jan, "BroiNeosig").toInt(), 2);
    EXPECT_EQ(rowValue(jan, "Zov2").toDouble(), 840);
    EXPECT_EQ(rowValue(owner, "BroiNeosig").toInt(), 3);
    EXPECT_EQ(rowValue(old, "BroiNeosig").toInt(), 5);
    EXPECT_TRUE(rowValue(app, "BroiNeosig").isNull() || rowValue(app, "BroiNeosig").toInt() == 0);
    // Text that is not a number counts as no children, so the relief falls to 0.00.
    g.SetBrDeca(QStringLiteral("много"));
    EXPECT_EQ(g.OblDeca(), QStringLiteral("0.00"));

    // Without equalisation.
    g.SetBezIzrav(true);
    EXPECT_EQ(rowValue(app, "ImaIzravn").toInt(), 0);
    g.LoadPerson(0);
    EXPECT_TRUE(g.BezIzrav());
    g.SetBezIzrav(false);
    EXPECT_EQ(rowValue(app, "ImaIzravn").toInt(), 1);

    // Removing the overrides reloads the payroll figures.
    g.RemoveOverrides();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmIzr")).toInt(), 0);
    // April has no payroll row, so once its override is gone the mark disappears and the income
    // returns to 0.00.
    EXPECT_EQ(g.Months()[3].YearCell, QStringLiteral("2010"));
    EXPECT_EQ(FormatSuma2(g.Months()[3].OblDohod), QStringLiteral("0.00"));
}

TEST_F(GodIzravnTest, MovingThePeriodStoresItAndIgnoresAnInversion)
{
    storeAppRow(1, egnA, QStringLiteral("Ана"));
    TGodIzravn g = izravn();
    g.ReadPeriod();
    g.LoadEmployees();
    g.LoadPerson(0);
    // The first argument picks the end to move: true for the first month, false for the last.
    // Moving both by one gives February 2010 to January 2011, still 12 months but across the
    // year's end.
    EXPECT_TRUE(g.MovePeriod(true, 1));
    EXPECT_TRUE(g.MovePeriod(false, 1));
    EXPECT_EQ(g.Months().size(), 12);
    EXPECT_EQ(g.Months()[0].Month, 2);
    // The period shares dolmIzr with the overrides, in a row of its own with Mesec 0 and EGN '0'.
    EXPECT_EQ(scalar(QStringLiteral("select OtMesec||' '||DoMesec from dolmIzr where Godina=2010 and Mesec=0 and EGN='0'"))
                  .toString(),
              QStringLiteral("2010-02-01 2011-01-01"));
    // January 2011 less 11 months is February 2010, so both ends meet. One month is the shortest
    // period, and from here either inward move would invert it, so it must return false and leave
    // both ends alone.
    EXPECT_TRUE(g.MovePeriod(false, -11));
    EXPECT_EQ(g.Months().size(), 1);
    EXPECT_FALSE(g.MovePeriod(true, 1)) << "first after last";
    EXPECT_FALSE(g.MovePeriod(false, -1));
    EXPECT_EQ(TGodIzravn::MonthText(g.OtMesec()), QStringLiteral("2.2010"));
    EXPECT_EQ(TGodIzravn::MonthText(g.DoMesec()), QStringLiteral("2.2010"));

    // A new object has only the stored period to go by, so this shows that the last accepted move
    // was saved and the refused ones were not.
    TGodIzravn again = izravn();
    again.ReadPeriod();
    EXPECT_EQ(again.OtMesec(), QDate(2010, 2, 1));
    EXPECT_EQ(again.DoMesec(), QDate(2010, 2, 1));

    // A period row before 2000 counts as none.
    db().exec(QStringLiteral("update dolmIzr set OtMesec='1999-12-01' where Mesec=0"));
    again.ReadPeriod();
    EXPECT_EQ(again.OtMesec(), QDate(2010, 1, 1));
    EXPECT_EQ(again.DoMesec(), QDate(2010, 12, 1));
}

// ---- "Запис" ----

class GodIzravnApply : public GodIzravnTest
{
protected:
    // Ana withheld 20.00 too much over 2010, Boris is excluded; Boris's second row of
    // March keeps 0. An equalisation applied earlier in September 2010 (same window)
    // and one of 2009 in June 2010 (another window).
    void SetUp() override
    {
        GodIzravnTest::SetUp();
        if (HasFatalFailure())
            return;
        // Ana's 120 + 100 withheld on 2000 is 20.00 above the 10% tax of 200. Boris has 150
        // withheld on 1000, so he would get a difference too if ImaIzravn 0 did not exclude him.
        ana = storeAppRow(1, egnA, QStringLiteral("Ана"));
        boris = storeAppRow(2, egnB, QStringLiteral("Борис"), vals({{"ImaIzravn", 0}}));
        borisSecond = storeAppRow(3, egnB, QStringLiteral("Борис"), vals({{"Vid", 4}, {"Vuznagr", 300}}));
        storeMonth(1, egnA, 1000, 120);
        storeMonth(2, egnA, 1000, 100);
        storeMonth(1, egnB, 1000, 150);
        // September 2010 equalises 2010, like March 2011, while June 2010 still equalises 2009.
        // Applying must therefore clear the first and keep the second.
        september = storeRow(QDate(2010, 9, 1), 5, egnC, vals({{"Izravn", 5}, {"DOD", 33}}));
        june = storeRow(QDate(2010, 6, 1), 5, egnC, vals({{"Izravn", 7}, {"DOD", 44}}));
        addWeekdayMonth(2010, 9);
    }

    // Goes straight from the list to Apply, with no LoadPerson, and builds a new object each time
    // so that a second run depends only on what is stored.
    bool apply()
    {
        TGodIzravn g = izravn();
        g.ReadPeriod();
        g.LoadEmployees();
        return g.Apply();
    }

    int ana = 0, boris = 0, borisSecond = 0, september = 0, june = 0;
};

TEST_F(GodIzravnApply, SetsEachPersonsDifferenceAndRecomputesTheRow)
{
    const double anaTax = rowValue(ana, "DODprediIzr").toDouble();
    // The application month's own income and tax count as well. If March had income 500 and tax
    // 50, this would be 50 + 220 - 2500 / 10 = 20. It is worked out before applying, from the
    // values Apply starts with.
    const double expected = anaTax + 220 - double(RoundToDecimals((2000.0L + rowValue(ana, "OblZaDOD").toDouble()) / 10, 2));
    RecordingWaitingFormFactory windows;

    EXPECT_TRUE(apply());

    EXPECT_NEAR(rowValue(ana, "Izravn").toDouble(), expected, 1e-9);
    EXPECT_NEAR(rowValue(ana, "DOD").toDouble(), anaTax - expected, 1e-9) << "recomputed";
    EXPECT_EQ(rowValue(boris, "Izravn").toDouble(), 0);
    EXPECT_EQ(rowValue(borisSecond, "Izravn").toDouble(), 0);
    EXPECT_EQ(rowValue(september, "Izravn").toDouble(), 0) << "cleared";
    EXPECT_EQ(rowValue(september, "DOD").toDouble(), 33) << "not recomputed";
    EXPECT_EQ(rowValue(june, "Izravn").toDouble(), 7) << "another year's";
    ASSERT_EQ(windows.windows().size(), 1u);
    EXPECT_EQ(windows.windows()[0]->title, QStringLiteral("Годишно изравняване..."));
    EXPECT_TRUE(windows.windows()[0]->disableOthers);
    // The progress counts people, not rows: Boris has two rows in March but is one step. He is
    // also shown although he is excluded. The last status belongs to the step after the people.
    EXPECT_EQ(windows.windows()[0]->max, 2);
    EXPECT_EQ(windows.windows()[0]->statuses,
              (QStringList{QStringLiteral("Ана"), QStringLiteral("Борис"), QStringLiteral("Изчисляване на сумата за приспадане")}));

    const QStringList once = dump(QStringLiteral("dolmVedom"));
    // A second run must not count the Izravn left by the first, or Ana's difference would change
    // each time.
    EXPECT_TRUE(apply());
    EXPECT_EQ(dump(QStringLiteral("dolmVedom")), once) << "twice gives the same";
}

TEST_F(GodIzravnApply, ALockedMonthRefusesAndNothingChanges)
{
    // The application month is locked first, then the earlier month whose equalisation Apply would
    // clear. A lock on either must refuse the whole run.
    for (const QDate &locked : {march, QDate(2010, 9, 1)}) {
        SCOPED_TRACE(locked.toString(Qt::ISODate).toStdString());
        SetMonthLock(db(), true, locked);
        sink.clear();
        // Taken after the lock is set, so that the lock itself is not seen as a change.
        const QStringList before = dumpAll();
        EXPECT_FALSE(apply());
        EXPECT_EQ(dumpAll(), before);
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Месец %1/%2 е заключен и промените са забранени!")
                                                .arg(locked.month())
                                                .arg(locked.year())});
        // Unlocks again, so the next turn tests September alone.
        SetMonthLock(db(), false, locked);
    }
}

// One way to make Apply fail: sql is run beforehand, and a "?" in it is bound to the ID of Boris's
// first row.
struct ApplyFailure {
    const char *name;
    const char *sql;
};
void PrintTo(const ApplyFailure &c, std::ostream *os) { *os << c.name; }

class GodIzravnAllOrNothing : public GodIzravnApply, public testing::WithParamInterface<ApplyFailure>
{
};

TEST_P(GodIzravnAllOrNothing, AFailureLeavesPayrollObligationsAndDeductionsAsBefore)
{
    const QString sql = QString::fromUtf8(GetParam().sql);
    if (sql.contains(QLatin1Char('?')))
        db().exec(sql, {boris});
    else
        db().exec(sql);
    // Collects the tables an apply run may touch. The first call comes after the failure has been
    // prepared, so that change is part of the state to return to.
    const auto tables = [this] {
        return dump(QStringLiteral("dolmVedom")) + dump(QStringLiteral("dolmSobst")) + dump(QStringLiteral("dolmIzrPrisp"))
               + dump(QStringLiteral("dolmIzr"));
    };
    const QStringList before = tables();
    EXPECT_THROW(apply(), EQdException);
    EXPECT_EQ(tables(), before);
    // No deduction may be announced when nothing was stored.
    EXPECT_TRUE(sink.texts(Kind::Box).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, GodIzravnAllOrNothing,
    testing::Values(ApplyFailure{"day_balance", "update dolmVedom set OtrDni=40 where ID=?"},
                    ApplyFailure{"deduction_table", "create trigger stop before insert on dolmIzrPrisp "
                                                    "begin select raise(abort, 'no deduction'); end"}),
    [](const auto &info) { return std::string(info.param.name); });

// A progress window that kills the process when the second person comes.
class KillingWindows final : public IWaitingFormFactory
{
    struct Window final : IWaitingForm {
        void Show() override {}
        void SetStatus(const QString &text) override
        {
            // SIGKILL cannot be caught, so no destructor or rollback runs, unlike in the exception
            // tests. By the time Boris is announced, Ana has already been handled.
            if (text == QStringLiteral("Борис"))
                ::kill(::getpid(), SIGKILL);
        }
        void SetPosition(int) override {}
        int Position() const override { return 0; }
        QString Status() const override { return QString(); }
    };

public:
    std::unique_ptr<IWaitingForm> create(const QString &, bool, bool, int) override { return std::make_unique<Window>(); }
};

class GodIzravnCrash : public GodIzravnTest
{
};

// Runs as a real test only in the process started by AKilledRunLeavesTheTablesAsBefore; in an
// ordinary run the variable is not set and it is skipped.
TEST_F(GodIzravnCrash, Child)
{
    const QString folder = qEnvironmentVariable("QD_GODIZRAVN_CRASH_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by GodIzravnApply.AKilledRunLeavesTheTablesAsBefore";
    ASSERT_TRUE(dataMod->OpenDataFolder(folder));
    installOperator();
    // Declared before the scope that points to it, so it is destroyed after that scope ends.
    KillingWindows windows;
    ScopedWaitingFormFactory scope(&windows);
    TGodIzravn g = izravn();
    g.ReadPeriod();
    g.LoadEmployees();
    g.Apply();
    // Reached only if the kill did not happen. The process then ends normally, and the parent's
    // check for a crash exit fails.
    ADD_FAILURE() << "not killed";
}

TEST_F(GodIzravnApply, AKilledRunLeavesTheTablesAsBefore)
{
    const QStringList before = dumpAll();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QD_GODIZRAVN_CRASH_FOLDER"), firmFolder());
    child.setProcessEnvironment(env);
    // Starts this same test program again, limited to the one test. The folder passed in the
    // environment makes the child work on the parent's tables.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=GodIzravnCrash.Child")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();

    // Closes and reopens the folder, so the comparison reads what the killed process left on disk
    // and not what this process still had open.
    dataMod->DataModuleDestroy();
    FolderDb::close(firmFolder() + QLatin1Char('/'));
    ASSERT_TRUE(dataMod->OpenDataFolder(firmFolder()));
    EXPECT_EQ(dumpAll(), before);
}

// ---- The amount still to deduct ----

TEST_F(GodIzravnTest, MonthDODTotalIsTheIncomeTaxOfAFullEmployeeBuild)
{
    const int a = storeAppRow(1, egnA, QStringLiteral("Ана"));
    const int b = storeAppRow(2, egnB, QStringLiteral("Борис"));
    storeRow(march, 1, egnC, vals({{"Vid", 1}, {"IsSobst", 1}, {"DOD", 99}}));
    const double tax = rowValue(a, "DOD").toDouble() + rowValue(b, "DOD").toDouble();
    // The owner row's tax of 99 must stay out of the sum. The allowed difference is half a cent.
    EXPECT_NEAR(MonthDODTotal(*hooked, 2011, 3), tax, 0.005);
    // The total comes from building the month's obligations, so rows in dolmSobst are an expected
    // side effect.
    EXPECT_GT(scalar(QStringLiteral("select count(*) from dolmSobst where Godina_Mesec=?"), {MonthKey(march)}).toInt(), 0);
}

TEST_F(GodIzravnTest, StoreIzravnPrispRecordsOnlyANegativeTotal)
{
    const int a = storeAppRow(1, egnA, QStringLiteral("Ана"));
    // Nothing for 2006.
    EXPECT_EQ(StoreIzravnPrisp(*hooked, 2006, 2011, 3), 0);
    // For this year the call does no work at all: neither a deduction row nor the month's
    // obligations are written.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmIzrPrisp")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmSobst")).toInt(), 0);

    // A positive tax: 0.
    EXPECT_EQ(StoreIzravnPrisp(*hooked, 2010, 2011, 3), 0);
    EXPECT_EQ(scalar(QStringLiteral("select ZaPrispadane from dolmIzrPrisp where Godina=2010")).toDouble(), 0);

    // A refund larger than the tax: the rest, shown only on request.
    db().exec(QStringLiteral("update dolmVedom set Izravn=? where ID=?"), {rowValue(a, "DODprediIzr").toDouble() + 100.5, a});
    compute(a);
    sink.clear();
    const double t = StoreIzravnPrisp(*hooked, 2010, 2011, 3);
    // The refund is the tax plus 100.50, so the month's total is tax - (tax + 100.5) = -100.5.
    EXPECT_NEAR(t, -100.5, 1e-9);
    EXPECT_NEAR(scalar(QStringLiteral("select ZaPrispadane from dolmIzrPrisp where Godina=2010")).toDouble(), -100.5, 1e-9);
    // Calling again for the same year leaves a single row for it.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmIzrPrisp")).toInt(), 1);
    EXPECT_TRUE(sink.texts().isEmpty());
    // Storing and showing are separate calls, which lets a caller hold the message back until its
    // transaction is finished. The text gives the amount without its minus sign.
    ShowIzravnPrisp(t);
    EXPECT_EQ(sink.texts(Kind::Box), QStringList{QStringLiteral("През следващите месеци трябва да се приспаднат 100.5лв. ДОД")});
}

TEST_F(GodIzravnApply, TheDeductionMessageFollowsTheCommit)
{
    // Raises January's tax withheld from 120 to 620, so the refund becomes larger than March's tax
    // and a remainder is left to deduct.
    db().exec(QStringLiteral("update dolmVedom set DODprediIzr=DODprediIzr+500 where godina_mesec=? and EGN=?"),
              {MonthKey(QDate(2010, 1, 1)), egnA});
    // Starts as true and is changed only by the message box, so the test also fails if no message
    // is shown.
    bool inTransaction = true;
    struct Watch final : IMessageSink {
        FolderDb db;
        bool *seen;
        IMessageSink *previous;
        int messageBox(const QString &, TMsgDlgType, TMsgDlgButtons, int) override
        {
            *seen = Transaction::isActive(db);
            return mrOk;
        }
        int messageDlg(const QString &, TMsgDlgType, TMsgDlgButtons, int) override { return mrOk; }
        void exceptionBox(const QString &) override {}
        void showLog(const QString &, const QString &) override {}
    } watch;
    watch.db = db();
    watch.seen = &inTransaction;
    IMessageSink *previous = SetMessageSink(&watch);
    const bool applied = apply();
    // Restored before the checks, because watch is a local object and must not stay installed
    // after the test.
    SetMessageSink(previous);
    EXPECT_TRUE(applied);
    EXPECT_LT(scalar(QStringLiteral("select ZaPrispadane from dolmIzrPrisp where Godina=2010")).toDouble(), 0);
    EXPECT_FALSE(inTransaction);
}

// ---- The statement ----

class RecordingPreview final : public IPrintPreview
{
public:
    bool Execute() override
    {
        // Copies the text while Execute runs, so the checks do not depend on how long the printed
        // file is kept.
        QFile file(TextFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
        title = Title();
        header = Header();
        footer = Footer();
        ++runs;
        return true;
    }
    QByteArray bytes;
    QString title;
    QStringList header, footer;
    int runs = 0;
};

TEST_F(GodIzravnTest, TheStatementMatchesTheGoldenFileAndGoesToThePreview)
{
    RecordingPreview *preview = nullptr;
    // Installed before izravn(), which takes the data module's preview. The data module owns the
    // preview; the plain pointer only lets the test look at it afterwards.
    dataMod->SetPreviewFactory([&preview] {
        auto made = std::make_unique<RecordingPreview>();
        preview = made.get();
        return made;
    });
    storeAppRow(1, egnA, QStringLiteral("Ана Петрова Иванова"));
    storeMonth(1, egnA, 1000, 100, 0, vals({{"BroiNeosig", 1}, {"Zov2", 200}}));
    storeMonth(2, egnA, 1000, 110);
    TGodIzravn g = izravn();
    g.ReadPeriod();
    g.LoadEmployees();
    g.LoadPerson(0);
    g.MovePeriod(false, -9); // January to March
    // Index 2 is March, the last month of the shortened period. It has no payroll row, so the
    // statement shows the override for it.
    g.SetMonthCells(2, QStringLiteral("950"), QStringLiteral("95"));
    g.StoreOverride(2);
    g.Totals();
    g.PrintStatement();

    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->runs, 1);
    EXPECT_EQ(preview->title, QStringLiteral("Годишно изравняване"));
    EXPECT_TRUE(preview->header.isEmpty());
    EXPECT_TRUE(preview->footer.isEmpty());
    QFile golden(QStringLiteral(QD_PAYROLL_TEST_DATA "/GodIzravnStatement.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Both sides are decoded from code page 1251 first, so a mismatch is printed as readable
    // Cyrillic text.
    EXPECT_EQ(Cp1251::toUnicode(preview->bytes), Cp1251::toUnicode(golden.readAll()));
    // 40 columns; the label of the taxable income is printed whole, one more.
    for (const QString &line : g.StatementLines())
        EXPECT_LE(line.size(), line.contains(QStringLiteral("Год.обл.доход:")) ? 41 : 40) << line.toStdString();
}

} // namespace

// Civil contracts without windows: numbering, the month layout and checks, the save
// of a contract with its months in one transaction, and the deletion.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CivilContracts.h"
#include "ContractsFixture.h"
#include "DataSet.h"
#include "EQdException.h"
#include "QStringPrinter.h"
#include "TGDMonths.h"

namespace {

using Kind = RecordingMessageSink::Kind;

// ---- Numbering ----

TEST_F(ContractsFixture, NumbersRestartEveryYear)
{
    const int izp = addPerformer();
    // A year without contracts starts at 1. After numbers 1 to 7 are stored for 2011 the next is
    // 8, while 2012 still gives 1.
    EXPECT_EQ(NextGDNomer(db(), 2011), 1);
    for (int nomer = 1; nomer <= 7; ++nomer)
        addContract(nomer, QDate(2011, 3, 1), QDate(2011, 3, 31), izp);
    EXPECT_EQ(NextGDNomer(db(), 2011), 8);
    EXPECT_EQ(NextGDNomer(db(), 2012), 1);
    // The same number is looked up in two years, because a contract is identified by year and
    // number together.
    EXPECT_TRUE(GDNomerExists(db(), 3, 2011));
    EXPECT_FALSE(GDNomerExists(db(), 3, 2012));
    EXPECT_FALSE(GDNomerExists(db(), 8, 2011));
    EXPECT_EQ(GDNomerExistsText(3),
              QStringLiteral("Вече има договор с номер 3 през тази година. Моля въведете друг номер."));
}

// ---- The month layout ----

struct LayoutCase {
    // One period laid out and then moved. The name is used as the suffix of the test's name.
    const char *name;
    QDate data, krai;           // the first period laid out
    QDate movedData, movedKrai; // the period after moving a date
    // The expected strings also carry the month's sum after a colon, as monthsOf builds them, for
    // example "2011-05:102".
    QStringList months;         // "yyyy-MM" after the move
    int count;
};

class GDLayoutTest : public testing::TestWithParam<LayoutCase>
{
};

QStringList monthsOf(const TGDMonths &months)
{
    QStringList list;
    for (const TGDMonthRow &row : months.Rows())
        list << row.Month.toString(QStringLiteral("yyyy-MM")) + QLatin1Char(':')
                    + QString::number(row.SumaMesec.toStorage());
    return list;
}

TEST_P(GDLayoutTest, OneRowPerCalendarMonthKeepingTheSumsOfMonthsStillInThePeriod)
{
    const LayoutCase &c = GetParam();
    TGDMonths months;
    // Layout is given first days of months, so the dates are cut back first: for 15 March, 1 - 15
    // = -14 days leads to 1 March.
    months.Layout(c.data.addDays(1 - c.data.day()), c.krai.addDays(1 - c.krai.day()));
    // Each month gets its own sum, 100, 101 and so on, which later shows where a row came from.
    // When the start moves from March to May, May must still hold 102 although it is now row 0.
    for (int i = 0; i < months.Count(); ++i)
        months.Row(i).SumaMesec = Currency::fromStorage(100 + i);
    const QDate first = c.movedData.addDays(1 - c.movedData.day());
    const QDate last = c.movedKrai.addDays(1 - c.movedKrai.day());
    months.Layout(first, last);
    EXPECT_EQ(monthsOf(months), c.months);
    // Both end months count, also across a year end: November 2011 to February 2012 is 4.
    EXPECT_EQ(TGDMonths::MonthCount(first, last), c.count);
    // The sums set above start at 100, so a zero sum can only belong to a month added by the
    // second layout.
    for (const TGDMonthRow &row : months.Rows())
        if (row.SumaMesec == Currency()) {
            // The taxable part is optional, and an empty one does not equal zero, so this also
            // demands that a new month holds a real 0.
            EXPECT_EQ(row.Obl_4ast, Currency()) << "a new month starts at zero";
            EXPECT_EQ(row.ImaDrDohodi, false);
        }
}

// The last case moves both ends at once: December is added with 0, January keeps its 100, and
// February with its 101 is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, GDLayoutTest,
    testing::Values(
        LayoutCase{"WithinOneYear", QDate(2011, 3, 15), QDate(2011, 6, 10), QDate(2011, 3, 15), QDate(2011, 6, 10),
                   {"2011-03:100", "2011-04:101", "2011-05:102", "2011-06:103"}, 4},
        LayoutCase{"StartMovedLater", QDate(2011, 3, 15), QDate(2011, 6, 10), QDate(2011, 5, 2), QDate(2011, 6, 10),
                   {"2011-05:102", "2011-06:103"}, 2},
        LayoutCase{"EndMovedLater", QDate(2011, 3, 15), QDate(2011, 6, 10), QDate(2011, 3, 15), QDate(2011, 8, 20),
                   {"2011-03:100", "2011-04:101", "2011-05:102", "2011-06:103", "2011-07:0", "2011-08:0"}, 6},
        LayoutCase{"AcrossAYearEnd", QDate(2011, 11, 3), QDate(2012, 2, 1), QDate(2011, 11, 3), QDate(2012, 2, 1),
                   {"2011-11:100", "2011-12:101", "2012-01:102", "2012-02:103"}, 4},
        LayoutCase{"StartMovedEarlierAcrossTheYearEnd", QDate(2012, 1, 10), QDate(2012, 2, 1), QDate(2011, 12, 1),
                   QDate(2012, 1, 31), {"2011-12:0", "2012-01:100"}, 2}),
    [](const testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

// ---- The taxable part ----

struct TaxableCase {
    const char *name;
    int year;
    bool disabled;
    // Empty and 0.0 are different inputs: until 2007 a typed zero is respected, while an empty
    // part is filled.
    std::optional<double> typed; // the part before the sum was entered
    std::optional<double> expected;
};

class GDTaxablePartTest : public testing::TestWithParam<TaxableCase>
{
};

TEST_P(GDTaxablePartTest, FilledByTheYearsRule)
{
    const TaxableCase &c = GetParam();
    TGDMonths months;
    months.Layout(QDate(2011, 1, 1), QDate(2011, 1, 1));
    months.Row(0).SumaMesec = Currency::fromStorage(500);
    // Layout leaves the part at zero, so it has to be emptied explicitly for the cases where
    // nothing was typed.
    months.Row(0).Obl_4ast.reset();
    if (c.typed)
        months.Row(0).Obl_4ast = Currency::fromStorage(*c.typed);
    months.ApplyTaxablePart(0, c.year, c.disabled);
    const std::optional<Currency> expected =
        c.expected ? std::optional<Currency>(Currency::fromStorage(*c.expected)) : std::nullopt;
    EXPECT_EQ(months.Row(0).Obl_4ast, expected);
}

// From 2008 an empty, zero or negative part takes the whole sum of 500, but 200 stays 200 and a
// disabled person's zero stays. Until 2007 only an empty part is filled, for a disabled person
// too.
INSTANTIATE_TEST_SUITE_P(Cases, GDTaxablePartTest,
                         testing::Values(TaxableCase{"From2008ZeroTakesTheSum", 2008, false, 0.0, 500.0},
                                         TaxableCase{"From2008EmptyTakesTheSum", 2011, false, std::nullopt, 500.0},
                                         TaxableCase{"From2008NegativeTakesTheSum", 2011, false, -5.0, 500.0},
                                         TaxableCase{"From2008APartStays", 2011, false, 200.0, 200.0},
                                         TaxableCase{"From2008DisabledStaysZero", 2011, true, 0.0, 0.0},
                                         TaxableCase{"Until2007ATypedZeroStays", 2007, false, 0.0, 0.0},
                                         TaxableCase{"Until2007EmptyTakesTheSum", 2007, false, std::nullopt, 500.0},
                                         TaxableCase{"Until2007DisabledEmptyTakesTheSum", 2007, true, std::nullopt,
                                                     500.0}),
                         [](const testing::TestParamInfo<TaxableCase> &info) { return std::string(info.param.name); });

// ---- The month checks ----

struct MonthCheckCase {
    // Input for the check of all months and the one fault expected. Row and column are compared
    // only when a message is expected, so in passing cases their values do not matter.
    const char *name;
    int year;
    double percent;
    bool disabled;
    // Per month: sum, taxable part, other insurance, other income.
    std::vector<std::tuple<double, double, bool, double>> rows;
    const char *message; // empty: passes
    int row;
    TGDMonthColumn column;
};

class GDMonthChecksTest : public testing::TestWithParam<MonthCheckCase>
{
};

TEST_P(GDMonthChecksTest, FirstFailingMonthWins)
{
    const MonthCheckCase &c = GetParam();
    TGDMonths months;
    const QDate first(c.year, 1, 1);
    // The period starts in January and gets one month per entry: two entries give January and
    // February, one entry gives January alone.
    months.Layout(first, first.addMonths(int(c.rows.size()) - 1));
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const auto &[suma, obl, ima, drug] = c.rows[i];
        TGDMonthRow &row = months.Row(int(i));
        row.SumaMesec = Currency::fromStorage(suma);
        row.Obl_4ast = Currency::fromStorage(obl);
        row.ImaDrDohodi = ima;
        row.DrugOsigDohod = Currency::fromStorage(drug);
    }
    const auto fault = months.Validate(Currency::fromStorage(c.percent), c.disabled, c.year);
    if (*c.message == '\0') {
        // The streamed text is evaluated only when the expectation fails, which is when a fault
        // exists, so the empty optional is not dereferenced in a passing case.
        EXPECT_FALSE(fault.has_value()) << fault->Message.toStdString();
        return;
    }
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->Message, QString::fromUtf8(c.message));
    // Row and column tell the caller which cell to point at, so they are checked as strictly as
    // the text.
    EXPECT_EQ(fault->Row, c.row);
    EXPECT_EQ(fault->Column, c.column);
}

// Compared character by character, including the "\n\r" in the middle, so the text and its line
// break have to stay exactly like this.
const char *const s_tooHigh = "Въведете осигурителен доход на други основания (трудов договор, договор за управление,"
                              "\n\rили свободна професия) за този месец, който да е по-малък от максималния осиг.доход.";

// The non-taxable income is the sum less the taxable part, reduced by the recognised percent and
// added up month by month. With 25 percent, 3000 gives 2250 and passes; 2000 more gives 1500, and
// the total of 3750 exceeds 2400 in row 1. With 200 instead, the total is exactly 2400, which is
// allowed. From 2008 the limit is 0, so (500 - 400) * 0.75 = 75 already fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, GDMonthChecksTest,
    testing::Values(
        MonthCheckCase{"Valid", 2011, 25, false, {{500, 500, false, 0}, {300, 300, true, 1000}}, "", 0,
                       TGDMonthColumn::Suma},
        MonthCheckCase{"ZeroSum", 2011, 25, false, {{500, 500, false, 0}, {0, 0, false, 0}},
                       "Въведете сума за месеца", 1, TGDMonthColumn::Suma},
        MonthCheckCase{"PartAboveTheSum", 2011, 25, false, {{500, 501, false, 0}},
                       "Въведете облагаема част от сумата за месеца по-малка от сумата за месеца", 0,
                       TGDMonthColumn::Obl4ast},
        MonthCheckCase{"OtherIncomeWithoutOtherInsurance", 2011, 25, false, {{500, 500, false, 10}},
                       "Задали сте осиг. доход на друго основание на човек, който не се осигурява на друго основание",
                       0, TGDMonthColumn::ImaDrDohodi},
        MonthCheckCase{"OtherIncomeAboveTheMaximum", 2011, 25, false, {{500, 500, true, 2000.01}}, s_tooHigh, 0,
                       TGDMonthColumn::DrugOsigDohod},
        MonthCheckCase{"OtherIncomeAtTheMaximum", 2011, 25, false, {{500, 500, true, 2000}}, "", 0,
                       TGDMonthColumn::Suma},
        MonthCheckCase{"NonTaxableAboveTheTaxFree2007", 2007, 25, false, {{3000, 0, false, 0}, {2000, 0, false, 0}},
                       "Сборът на необлагаемите доходи 3750 е по-голям от 2400.00", 1, TGDMonthColumn::Obl4ast},
        MonthCheckCase{"NonTaxableWithinTheTaxFree2007", 2007, 25, false, {{3000, 0, false, 0}, {200, 0, false, 0}},
                       "", 0, TGDMonthColumn::Suma},
        MonthCheckCase{"NonTaxableWithCents2007", 2007, 10, false, {{4000.5, 1000, false, 0}},
                       "Сборът на необлагаемите доходи 2700.45 е по-голям от 2400.00", 0, TGDMonthColumn::Obl4ast},
        MonthCheckCase{"DisabledSkipsTheTaxFree", 2007, 25, true, {{30000, 0, false, 0}}, "", 0,
                       TGDMonthColumn::Suma},
        MonthCheckCase{"From2008AnyNonTaxablePartFails", 2011, 25, false, {{500, 400, false, 0}},
                       "Сборът на необлагаемите доходи 75 е по-голям от 0.00", 0, TGDMonthColumn::Obl4ast}),
    [](const testing::TestParamInfo<MonthCheckCase> &info) { return std::string(info.param.name); });

// ---- Saving and deleting ----

class GDSaveTest : public ContractsFixture
{
protected:
    void SetUp() override
    {
        ContractsFixture::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // tested here before the rest uses what was not prepared.
        if (HasFatalFailure())
            return;
        // The calculation is attached once to the shared list, although the tests may open that
        // list several times.
        RegisterGDCalculation(list, op());
    }

    void openList(int year, int month) { OpenGDList(list, db(), year, month); }

    // A new contract in the list with its months laid out, each month of the sum.
    void newContract(TGDMonths &months, int nomer, const QDate &data, const QDate &krai, int izp, double sum)
    {
        // The list is left in Insert with the new contract in its buffer. Nothing is posted here;
        // SaveGD does that.
        list.append();
        // The year and the contract's month follow from the signing date: 2011-12-01 gives 2011
        // and 1 December 2011, even if the work runs into 2012.
        const std::pair<const char *, QVariant> values[] = {
            {"Godina", data.year()}, {"Nomer", nomer}, {"Godina_mesec", QDate(data.year(), data.month(), 1)},
            {"Data", data},          {"DataKrai", krai}, {"Miasto", "София"}, {"IzpID", izp},
            {"IzpIme", "Петър Иванов Петров"}, {"Proc_Priznati", 25.0}, {"Predmet", "Ремонт"}};
        for (const auto &[name, value] : values)
            list.fieldByName(QString::fromLatin1(name)).setValue(value);
        months.Layout(QDate(data.year(), data.month(), 1), QDate(krai.year(), krai.month(), 1));
        for (int i = 0; i < months.Count(); ++i) {
            // The sum has to be set before the taxable part is applied, because the part is filled
            // from it. The year passed is that of signing, also for months of the next year.
            months.Row(i).SumaMesec = Currency::fromStorage(sum);
            months.ApplyTaxablePart(i, data.year(), false);
        }
    }

    DataSet list;
};

TEST_F(GDSaveTest, ContractsOfConsecutiveYearsWithTheSameNumberKeepSeparateRows)
{
    const int izp = addPerformer();
    openList(2011, 12);
    TGDMonths first;
    // This contract and the next share the number 1 and the performer and overlap in January and
    // February 2012, so rows matched by number and month alone would collide.
    newContract(first, 1, QDate(2011, 12, 1), QDate(2012, 2, 28), izp, 1000);
    // The zeros are the old year and number: a new contract has no stored months to replace.
    ASSERT_TRUE(SaveGD(list, first, 0, 0));
    openList(2012, 1);
    TGDMonths second;
    newContract(second, 1, QDate(2012, 1, 1), QDate(2012, 3, 20), izp, 700);
    ASSERT_TRUE(SaveGD(list, second, 0, 0));
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();

    // The year asked for is the contract's, not the month's, so January and February 2012 appear
    // under 2011.
    EXPECT_EQ(partsOf(2011, 1), (QStringList{"2011-12:1000", "2012-01:1000", "2012-02:1000"}));
    EXPECT_EQ(partsOf(2012, 1), (QStringList{"2012-01:700", "2012-02:700", "2012-03:700"}));
    // Every month of the December contract is computed, the January one's too.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmGDMesec where SumaPoluch is null or SumaPoluch=0")).toInt(),
              0);
    // The contract's total is derived from its months: 3 * 1000.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select SumaDogovor from dolmGD where Godina=2011 and Nomer=1")).toDouble(),
                     3000.0);
    // The other contract of the performer is found by its year and number.
    const double janOther = op().GDOtherOsigDohod(izp, 1, 2011, QDate(2012, 1, 1));
    EXPECT_DOUBLE_EQ(janOther,
                     scalar(QStringLiteral("select OsigDohod from dolmGDMesec where Godina=2012 and DogID=1 and "
                                           "Godina_mesec='2012-01-01'"))
                         .toDouble());
    // Rules out an agreement of two zeros in the comparison above.
    EXPECT_GT(janOther, 0.0);

    // Deleting one leaves the other's rows.
    openList(2012, 1);
    // Both contracts run in January 2012 and are therefore in this list. DeleteGD works on the
    // current record, so it is selected by year as well as number.
    ASSERT_TRUE(list.locate({QStringLiteral("Godina"), QStringLiteral("Nomer")}, {2011, 1}));
    DeleteGD(list);
    EXPECT_TRUE(partsOf(2011, 1).isEmpty());
    EXPECT_EQ(partsOf(2012, 1), (QStringList{"2012-01:700", "2012-02:700", "2012-03:700"}));
    EXPECT_EQ(rowCount(QStringLiteral("dolmGD")), 1);
}

TEST_F(GDSaveTest, AnEditReplacesTheStoredMonthsUnderTheNewYear)
{
    const int izp = addPerformer();
    addContract(4, QDate(2011, 3, 15), QDate(2011, 6, 10), izp);
    openList(2011, 3);
    // With exactly one contract listed, the edit below is certain to work on number 4.
    ASSERT_EQ(list.recordCount(), 1);
    TGDMonths months;
    months.Load(db(), 2011, 4);
    ASSERT_EQ(months.Count(), 4);
    list.edit();
    // Only the dates are changed here, not the year field. The year 2012 expected at the end has
    // to come from the signing date during the save.
    list.fieldByName(QStringLiteral("Data")).setAsDate(QDate(2012, 5, 2));
    list.fieldByName(QStringLiteral("DataKrai")).setAsDate(QDate(2012, 6, 30));
    // None of the four old months lies in the new period, so the layout leaves two fresh rows with
    // zero sums, which the loop fills.
    months.Layout(QDate(2012, 5, 1), QDate(2012, 6, 1));
    for (int i = 0; i < months.Count(); ++i)
        months.Row(i).SumaMesec = Currency::fromStorage(150);
    // The last two arguments name the key the contract was stored under. Its months are removed
    // there and written again under 2012.
    ASSERT_TRUE(SaveGD(list, months, 2011, 4));
    EXPECT_TRUE(partsOf(2011, 4).isEmpty());
    EXPECT_EQ(partsOf(2012, 4), (QStringList{"2012-05:150", "2012-06:150"}));
    EXPECT_EQ(scalar(QStringLiteral("select Godina from dolmGD where Nomer=4")).toInt(), 2012);
}

TEST_F(GDSaveTest, ARefusedPostRollsEverythingBack)
{
    const int izp = addPerformer();
    addContract(2, QDate(2011, 3, 1), QDate(2011, 4, 30), izp);
    // Whole tables are captured so that any leftover of a half-finished save shows up, not just a
    // wrong count.
    const QStringList contracts = contents(QStringLiteral("dolmGD"));
    const QStringList parts = contents(QStringLiteral("dolmGDMesec"));
    openList(2011, 3);
    // Makes the post fail from inside the save. SaveGD must turn the exception into a message box
    // and a false result instead of letting it through.
    list.onBeforePost([](DataSet &) { throw EQdException(QStringLiteral("отказано")); });
    TGDMonths months;
    months.Load(db(), 2011, 2);
    list.edit();
    list.fieldByName(QStringLiteral("DataKrai")).setAsDate(QDate(2011, 7, 31));
    // The period grows from two months to five, so a save that kept the months without the
    // contract would change the second table.
    months.Layout(QDate(2011, 3, 1), QDate(2011, 7, 1));
    EXPECT_FALSE(SaveGD(list, months, 2011, 2));
    EXPECT_EQ(sink.texts(Kind::Box).value(0), QStringLiteral("отказано"));
    EXPECT_EQ(contents(QStringLiteral("dolmGD")), contracts);
    EXPECT_EQ(contents(QStringLiteral("dolmGDMesec")), parts);
    EXPECT_EQ(list.state(), TDataSetState::Edit) << "the clerk keeps the changes";
}

TEST_F(GDSaveTest, ANumberTheSigningYearHasIsRefusedWithTheWarning)
{
    const int izp = addPerformer();
    addContract(3, QDate(2012, 2, 1), QDate(2012, 3, 31), izp);
    const QStringList parts = contents(QStringLiteral("dolmGDMesec"));
    openList(2011, 12);
    TGDMonths months;
    // Numbered in December 2011, but signed in 2012, which already has a contract 3.
    newContract(months, 3, QDate(2012, 1, 10), QDate(2012, 2, 20), izp, 400);
    // The refusal comes with a single warning and leaves both tables as they were; the new
    // contract stays in Insert, so the clerk can type another number.
    EXPECT_FALSE(SaveGD(list, months, 0, 0));
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("Вече има договор с номер 3 през тази година. Моля въведете друг номер.")});
    EXPECT_EQ(rowCount(QStringLiteral("dolmGD")), 1);
    EXPECT_EQ(contents(QStringLiteral("dolmGDMesec")), parts);
    EXPECT_EQ(list.state(), TDataSetState::Insert);
}

// ---- The checks of the contract ----

struct GDCheckCase {
    const char *name;
    // Damages an otherwise valid contract or its months, so that a failing check can be traced to
    // that one change.
    std::function<void(DataSet &, TGDMonths &)> spoil;
    const char *message;
    // An empty field name means that the fault lies in the months and not in a field of the
    // contract.
    const char *field;
};

class GDChecksTest : public GDSaveTest, public testing::WithParamInterface<GDCheckCase>
{
};

void setField(DataSet &row, const char *name, const QVariant &value)
{
    row.fieldByName(QString::fromLatin1(name)).setValue(value);
}

TEST_P(GDChecksTest, FirstFailingCheckWins)
{
    const GDCheckCase &c = GetParam();
    const int izp = addPerformer();
    // Number 1 of 2011 is taken in advance, so the case that changes the new contract's number
    // from 2 to 1 meets a duplicate.
    addContract(1, QDate(2011, 1, 5), QDate(2011, 1, 31), izp);
    openList(2011, 3);
    TGDMonths months;
    newContract(months, 2, QDate(2011, 3, 1), QDate(2011, 4, 30), izp, 500);
    // Applied last, because newContract would overwrite the damage.
    c.spoil(list, months);
    const auto fault = ValidateGD(list, true, 2011, months, false);
    if (*c.message == '\0') {
        EXPECT_FALSE(fault.has_value()) << fault->Message.toStdString();
        return;
    }
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->Message, QString::fromUtf8(c.message));
    EXPECT_EQ(fault->Field, QString::fromLatin1(c.field));
}

// An invalid QVariant, used to empty a field. Being at namespace scope, it can be used in the
// lambdas below without a capture.
const QVariant s_null;

// The final case breaks two things, the subject and the first month's sum, and expects the month's
// message: months are checked before the subject. An end date equal to the signing date of
// 2011-03-01 is refused as well, so a contract has to end at least a day later.
INSTANTIATE_TEST_SUITE_P(
    Checks, GDChecksTest,
    testing::Values(
        GDCheckCase{"Valid", [](DataSet &, TGDMonths &) {}, "", ""},
        GDCheckCase{"NoNumber", [](DataSet &r, TGDMonths &) { setField(r, "Nomer", 0); },
                    "Задайте валиден номер на граждански договор.", "Nomer"},
        GDCheckCase{"NumberOfTheYear", [](DataSet &r, TGDMonths &) { setField(r, "Nomer", 1); },
                    "Вече има договор с номер 1 през тази година. Моля въведете друг номер.", "Nomer"},
        GDCheckCase{"NoSigningDate", [](DataSet &r, TGDMonths &) { setField(r, "Data", s_null); },
                    "Въведете дата на подписване на договора", "Data"},
        GDCheckCase{"NoEndDate", [](DataSet &r, TGDMonths &) { setField(r, "DataKrai", s_null); },
                    "Въведете дата на край на договора", "DataKrai"},
        GDCheckCase{"EqualDates", [](DataSet &r, TGDMonths &) { setField(r, "DataKrai", QDate(2011, 3, 1)); },
                    "Не може краят на договора да е преди началото.", "DataKrai"},
        GDCheckCase{"NoPlace", [](DataSet &r, TGDMonths &) { setField(r, "Miasto", s_null); },
                    "Въведете място на подписване на договора", "Miasto"},
        GDCheckCase{"NegativePercent", [](DataSet &r, TGDMonths &) { setField(r, "Proc_Priznati", -1.0); },
                    "Въведете процент нормативно признати разходи", "Proc_Priznati"},
        GDCheckCase{"MonthWithoutSum", [](DataSet &, TGDMonths &m) { m.Row(1).SumaMesec = Currency(); },
                    "Въведете сума за месеца", ""},
        GDCheckCase{"NoSubject", [](DataSet &r, TGDMonths &) { setField(r, "Predmet", s_null); },
                    "Въведете предмет на договора", "Predmet"},
        GDCheckCase{"MonthsBeforeSubject",
                    [](DataSet &r, TGDMonths &m) { setField(r, "Predmet", s_null); m.Row(0).SumaMesec = Currency(); },
                    "Въведете сума за месеца", ""}),
    [](const testing::TestParamInfo<GDCheckCase> &info) { return std::string(info.param.name); });

} // namespace

/*
 * Prints payroll sheets from a small seeded database and checks the text, the window contents and
 * the errors. VedomostMonth fills January 2007 anew for each test and keeps the generated
 * department and row ids for the options and queries that need them, while tests built directly on
 * VedomostFixture add their own rows or none. Data runs from the inserted rows through printSheet
 * to window.showings(), which gains an entry per sheet shown and none when the report throws. The
 * self-insured part is reached through the callback given to SetPrintSobstVedomost, so installing
 * it before or after a print changes the result.
 */
#include <ostream>

#include <QDate>
#include <QStringList>

#include <QSqlQuery>
#include <QSqlRecord>

#include "EQdException.h"
#include "DataField.h"
#include "DataSet.h"
#include "PrintVedomost.h"
#include "VedomField.h"
#include "TVedomostWriter.h"
#include "VedomostFixture.h"

namespace {

const QString egnIvan = QStringLiteral("7501011232");
const QString egnMaria = QStringLiteral("8002022345");
const QString egnPetar = QStringLiteral("6912123456");

// January 2007 in two departments: Иван has two rows of category 2 (a benefit record
// bound to no row shows on both), Мария a row of category 3 with a fund-paid maternity
// benefit flagged Boln2006 and two employer-paid records of one kind, Петър a row of a
// category missing from dolmCat. A row of category 1 and a row of another month are
// never shown.
class VedomostMonth : public VedomostFixture
{
protected:
    void SetUp() override
    {
        VedomostFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so without this check
        // the inserts below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        const QDate jan(2007, 1, 1);
        // The departments come first because the rows below store their generated ids in Otdel.
        sales = addOtdel(QStringLiteral("Търговия"));
        office = addOtdel(QStringLiteral("Офис"));
        // Boln is 120 without the Boln2006 flag, so VedomField gives the empty field for it, and
        // Vsitschko2 is the 900.125 of OsnZap alone. The net is 900.125 − 200.5 = 699.625.
        ivan1 = addRow(jan, 1, QStringLiteral("Иван Петров Иванов"), egnIvan, 2,
                       vals({{"Dlujnost", QStringLiteral("Шофьор")}, {"OtrDni", 20}, {"Vuznagr", 1000.0},
                             {"OsnZap", 900.125}, {"Boln", 120.0}, {"Vsitschko2", 900.125},
                             {"VsiUdrujki", 200.5}, {"ChistaSuma", 699.625}, {"Avans", 100.0},
                             {"Otdel", sales}}));
        // Here the benefit counts: 1200 + 50 = 1250 in Vsitschko2, less 250 of deductions leaves
        // 1000. Boln2006 is what lets VedomField return the 50 of Mai4_Boln.
        maria = addRow(jan, 2, QStringLiteral("Мария Георгиева Стоянова"), egnMaria, 3,
                       vals({{"Dlujnost", QStringLiteral("Счетоводител")}, {"OtrDni", 22},
                             {"OsnZap", 1200.0}, {"Mai4_Boln", 50.0}, {"Boln2006", 1},
                             {"Vsitschko2", 1250.0}, {"VsiUdrujki", 250.0}, {"ChistaSuma", 1000.0},
                             {"Otdel", office}}));
        // The half cent makes the order of rounding visible: 900.125 + 0.005 is 900.13, but
        // rounding each row half up first would give 900.13 + 0.01 = 900.14.
        ivan2 = addRow(jan, 3, QStringLiteral("Иван Петров Иванов"), egnIvan, 2,
                       vals({{"OtrDni", 1}, {"OsnZap", 0.005}, {"Vsitschko2", 0.005},
                             {"ChistaSuma", 0.005}, {"Otdel", sales}}));
        addRow(jan, 4, QStringLiteral("Петър Колев"), egnPetar, 99,
               vals({{"OtrDni", 5}, {"OsnZap", 300.0}, {"Vsitschko2", 300.0}, {"ChistaSuma", 300.0},
                     {"Avans", 50.0}, {"Otdel", office}}));
        addRow(jan, 5, QStringLiteral("Собственик"), QStringLiteral("5501011234"), 1,
               vals({{"OsnZap", 5000.0}}));
        addRow(QDate(2006, 12, 1), 1, QStringLiteral("Иван Петров Иванов"), egnIvan, 2,
               vals({{"OsnZap", 777.0}}));

        // Kind 6 (work accident): fund days and sum, bound to no row.
        addRecord(jan, egnIvan, 6, 3, 0, 30.555, 0, 0);
        // Kind 4 (dismissal): employer days and sums, two records of Мария's row.
        addRecord(jan, egnMaria, 4, 0, 2, 0, 10.10, maria);
        // With the record above this makes 3 employer days and 10.10 + 5.05 = 15.15 for the same
        // row and kind.
        addRecord(jan, egnMaria, 4, 0, 1, 0, 5.05, maria);
        // The returned ids serve as the kind argument of addRecord, just like the fixed kinds 6
        // and 4 above.
        const int zapor = addDeductionKind(QStringLiteral("Запор"), false);
        const int sindikat = addDeductionKind(QStringLiteral("Синдикат"), true);
        // A deduction has no days and puts its amount where a benefit has the fund's sum. The last
        // argument ties the record to one payroll row, where 0 would leave it tied to the person
        // only.
        addRecord(jan, egnMaria, zapor, 0, 0, 25.0, 0, maria);
        addRecord(jan, egnIvan, sindikat, 0, 0, 7.5, 0, ivan1);
    }

    int sales = 0, office = 0, ivan1 = 0, ivan2 = 0, maria = 0;
};

// The name serves both as the test's suffix and as the part of the golden file's name after
// "vedomost_", so renaming a case means renaming its file.
struct SheetCase {
    const char *name;
    int variant;
    bool sumRows;
    bool showNulls;
    const char *options; // separated by '|'
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class VedomostSheet : public VedomostMonth, public testing::WithParamInterface<SheetCase> {};

TEST_P(VedomostSheet, MatchesItsGoldenFile)
{
    const SheetCase &c = GetParam();
    // The cases are built before any SetUp runs, when the id of the department is not yet known,
    // so they carry the placeholder #sales. If sales is 12, "otdel=#sales" becomes "otdel=12";
    // "NoEGN|otdel=0" becomes two options.
    const QStringList options =
        QString::fromLatin1(c.options).split(QLatin1Char('|'), Qt::SkipEmptyParts)
            .replaceInStrings(QStringLiteral("#sales"), QString::number(sales));
    printSheet(2007, 1, c.variant, c.sumRows, c.showNulls, false, options);
    expectGolden(QStringLiteral("vedomost_%1.txt").arg(QString::fromLatin1(c.name)), shownText());
    // Must be an ASSERT, since front() on an empty container below would be undefined.
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_EQ(window.showings().front().title, QStringLiteral("Ведомост"));
    EXPECT_TRUE(window.showings().front().footer.isEmpty());
    EXPECT_TRUE(sink.texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Variants, VedomostSheet,
    testing::Values(SheetCase{"full", 1, false, false, "otdel=0"},
                    SheetCase{"full_nulls", 1, false, true, "otdel=0"},
                    SheetCase{"full_sumrows", 1, true, false, "otdel=0"},
                    SheetCase{"full_rowspace_noegn", 1, false, false, "NoEGN|RowSpace|otdel=0"},
                    SheetCase{"full_nulls_noegn", 1, false, true, "NoEGN|otdel=0"},
                    SheetCase{"full_department", 1, false, false, "otdel=#sales"},
                    SheetCase{"signatures", 2, false, false, "NoEGN|otdel=0"},
                    SheetCase{"signatures_sumrows", 2, true, false, "otdel=0"},
                    SheetCase{"advances", 3, false, false, "NoEGN|RowSpace|otdel=0"}),
    [](const auto &info) { return std::string(info.param.name); });

// The contents of every table the report could touch.
QStringList Snapshot(const FolderDb &db)
{
    // Each row becomes one string prefixed with its table, so a changed value, an added row or a
    // deleted row makes the lists differ. Sorting by the first column keeps the comparison
    // independent of the order in which the database returns rows.
    QStringList rows;
    for (const char *table : {"dolmVedom", "dolmObez", "dolmObezVid", "dolmOtdeli", "dolmCat"}) {
        QSqlQuery q = db.exec(QStringLiteral("select * from %1 order by 1").arg(QString::fromLatin1(table)));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << QString::fromLatin1(table) + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

TEST_F(VedomostMonth, ChangesNoTable)
{
    const QStringList before = Snapshot(db());
    printSheet(2007, 1, 1, true, false, false, {QStringLiteral("otdel=0")});
    printSheet(2007, 1, 2, true, false, false, {});
    printSheet(2007, 1, 3, false, false, false, {});
    EXPECT_EQ(Snapshot(db()), before);
    EXPECT_EQ(window.showings().size(), 3u);
}

// As the benefit enumerator loads them: a record whose person has no payroll row in the
// month is deleted and left out, one of a kind that cannot be made is left out and kept.
TEST_F(VedomostMonth, LeavesOutOrphanRecordsAndKindsThatCannotBeMade)
{
    const QDate jan(2007, 1, 1);
    const QString nobody = QStringLiteral("7003033333");
    db().exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid, Udrujka) "
                             "values ('Без тип', 'Без тип', 'Без тип', 0, 1)"));
    // Has to follow the insert directly: the next insert, such as the one in addRecord, would
    // replace the last row id.
    const int untyped = scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    addRecord(jan, egnIvan, untyped, 0, 0, 9.0, 0, ivan1);
    // The two records of this person differ in kind: 6 can be made, the untyped one cannot. Both
    // must go, so the missing payroll row decides before the kind does.
    addRecord(jan, nobody, 6, 2, 0, 20.0, 0, 0);
    addRecord(jan, nobody, untyped, 0, 0, 4.0, 0, 0);

    printSheet(2007, 1, 1, false, false, false, {QStringLiteral("otdel=0")});

    // The golden file of the plain "full" case is reused, so none of the three added records may
    // leave a trace in the sheet.
    expectGolden(QStringLiteral("vedomost_full.txt"), shownText());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmObez where EGN=?"), {nobody}).toInt(), 0);
    // Two untyped records were added; the orphan's is deleted and the one of ivan1 remains, hence
    // 1.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmObez where Vid=?"), {untyped}).toInt(), 1);
}

struct OtdelCase {
    const char *name;
    const char *option;
    int expected;
};

class VedomostOtdelOption : public testing::TestWithParam<OtdelCase> {};

TEST_P(VedomostOtdelOption, ParsesTheDepartment)
{
    const OtdelCase &c = GetParam();
    QStringList options{QStringLiteral("NoEGN")};
    // For an empty text nothing is appended, which tests a list without the option; "otdel=" is a
    // different case, an option present without a number.
    if (*c.option)
        options << QString::fromUtf8(c.option);
    EXPECT_EQ(VedomostOtdel(options), c.expected);
}

// The text after the equals sign has to be a number as a whole: "1; drop" gives 0, not 1. A
// negative number is passed on unchanged.
INSTANTIATE_TEST_SUITE_P(Table, VedomostOtdelOption,
                         testing::Values(OtdelCase{"number", "otdel=12", 12}, OtdelCase{"zero", "otdel=0", 0},
                                         OtdelCase{"missing", "", 0}, OtdelCase{"empty", "otdel=", 0},
                                         OtdelCase{"text", "otdel=1; drop", 0},
                                         OtdelCase{"negative", "otdel=-3", -3}),
                         [](const auto &info) { return std::string(info.param.name); });

// The only row is of category 1, which does not count as an employee row. The self-insured flag is
// on, yet with no part installed it does not rescue any of the three variants.
TEST_F(VedomostFixture, AMonthWithoutEmployeeRowsRaisesTheErrorAndShowsNothing)
{
    addRow(QDate(2011, 3, 1), 1, QStringLiteral("Собственик"), egnIvan, 1, vals({{"OsnZap", 500.0}}));
    for (const int variant : {1, 2, 3}) {
        SCOPED_TRACE(variant);
        try {
            printSheet(2011, 3, variant, false, false, true, {});
            // Reached only when printSheet returns normally. The failure is not fatal, so the
            // remaining variants are still tried, and SCOPED_TRACE tells which one failed.
            ADD_FAILURE() << "no error";
        } catch (const EQdException &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Няма данни за справката"));
        }
    }
    EXPECT_TRUE(window.showings().empty());
    EXPECT_TRUE(Prw1().TextFile().isEmpty());
}

TEST_F(VedomostFixture, TheSelfInsuredPartFollowsTheTotalsOfTheFullSheetOnly)
{
    addRow(QDate(2011, 3, 1), 1, QStringLiteral("Иван"), egnIvan, 2, vals({{"OsnZap", 500.0}}));
    std::vector<std::pair<int, int>> calls;
    // The substitute part records its arguments and writes one line that can be found again in the
    // sheet.
    SetPrintSobstVedomost([&calls](TVedomostWriter &writer, int godina, int mesec) {
        calls.emplace_back(godina, mesec);
        writer.WriteLine(QStringLiteral("САМООСИГУРЯВАЩИ"));
    });
    printSheet(2011, 3, 1, false, false, true, {});
    printSheet(2011, 3, 2, false, false, true, {});
    printSheet(2011, 3, 1, false, false, false, {});
    // Of the three prints only the first has both variant 1 and the flag; the second is the
    // signature sheet and the third has the flag off.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front(), std::make_pair(2011, 3));
    ASSERT_EQ(window.showings().size(), 3u);
    const QStringList lines = Cp1251::toUnicode(window.showings()[0].textBytes).split(QStringLiteral("\r\n"));
    const qsizetype part = lines.indexOf(QStringLiteral("САМООСИГУРЯВАЩИ"));
    // indexOf gives -1 when the line is missing, and the two checks below read the lines at part -
    // 1 and part - 2, so part must be at least 2.
    ASSERT_GT(part, 1);
    EXPECT_TRUE(lines.at(part - 1).startsWith(QStringLiteral("=====")));
    EXPECT_TRUE(lines.at(part - 2).startsWith(QStringLiteral(" = Сбор:")));
    EXPECT_FALSE(window.showings()[1].textBytes.contains(Cp1251::fromUnicode(QStringLiteral("САМООСИГУРЯВАЩИ"))));
}

TEST_F(VedomostFixture, ASelfInsuredMonthWithoutEmployeesPrintsWhenThePartExists)
{
    // Without the part the box means nothing and the month has no data.
    EXPECT_THROW(printSheet(2011, 3, 1, false, false, true, {}), EQdException);
    // Installed only after the throwing call. The month still has no rows and the arguments are
    // the same, so the callback alone makes the difference.
    SetPrintSobstVedomost([](TVedomostWriter &writer, int, int) { writer.WriteLine(QStringLiteral("Част")); });
    printSheet(2011, 3, 1, false, false, true, {});
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_TRUE(window.showings()[0].textBytes.contains(Cp1251::fromUnicode(QStringLiteral("Част"))));
}

TEST_F(VedomostMonth, AColumnFieldMissingFromThePayrollTableStopsTheReport)
{
    // Dropped after SetUp has stored its rows, so the month does have data and the error must come
    // from the field lookup, not from the check for an empty month.
    db().exec(QStringLiteral("alter table dolmVedom drop column PKB"));
    try {
        printSheet(2007, 1, 2, false, false, false, {});
        ADD_FAILURE() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Полето 'PKB' не е намерено."));
    }
    EXPECT_TRUE(window.showings().empty());
}

TEST_F(VedomostMonth, VedomFieldGivesTheEmptyFieldForUnflaggedFundBenefitsFrom2007)
{
    DataSet rows(db());
    // Sorting by Nomer puts ivan1 (1) before maria (2); the checks before and after next() depend
    // on that.
    rows.setSql(QStringLiteral("select * from dolmVedom where ID in (?, ?) order by Nomer"), {ivan1, maria});
    rows.open();
    rows.first();
    const DataField &empty = dataMod->NullFloatField();
    const DataField &hidden = VedomField(rows, QStringLiteral("BOLN"), empty);
    // Addresses are compared because the identity of the shared empty field matters here, not just
    // a null value. The stored 120 must not come through: the field is null and reads as 0.0. The
    // names are given in other letter cases than the columns, so the lookup has to ignore case.
    EXPECT_EQ(&hidden, &DataMod().NullFloatField());
    EXPECT_TRUE(hidden.isNull());
    EXPECT_EQ(hidden.asFloat(), 0.0);
    EXPECT_EQ(VedomField(rows, QStringLiteral("vuznagr"), empty).asFloat(), 1000.0);
    rows.next();
    const DataField &shown = VedomField(rows, QStringLiteral("mai4_boln"), empty);
    EXPECT_NE(&shown, &DataMod().NullFloatField());
    EXPECT_EQ(shown.asFloat(), 50.0);
}

} // namespace

namespace {

// A column shows when one row has a value in it other than null, zero or empty text.
struct FilledCase {
    const char *name;
    const char *field;
    const char *caption;
    QVariant value;
    bool shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FilledCase. Without it, failure messages would show the parameter as raw bytes.
void PrintTo(const FilledCase &c, std::ostream *os)
{
    *os << c.name;
}

class VedomostColumnFilled : public VedomostFixture, public testing::WithParamInterface<FilledCase> {};

TEST_P(VedomostColumnFilled, ShowsTheColumnOfAnyValue)
{
    const FilledCase &c = GetParam();
    const QDate march(2011, 3, 1);
    addRow(march, 1, QStringLiteral("Иван"), egnIvan, 2);
    // The first row leaves the field unset, so one filled row of two has to be enough to show the
    // column.
    addRow(march, 2, QStringLiteral("Мария"), egnMaria, 2, vals({{c.field, c.value}}));
    printSheet(2011, 3, 1, false, false, false, {});
    ASSERT_EQ(window.showings().size(), 1u);
    const QString legend = window.showings().front().header.join(QString());
    // The dash and the comma delimit a whole legend entry, such as "-Аванс,", so a longer caption
    // that merely contains this one does not match.
    EXPECT_EQ(legend.contains(QLatin1Char('-') + QString::fromUtf8(c.caption) + QLatin1Char(',')), c.shown)
        << legend.toStdString();
}

// The test for a value is neither "greater than zero" nor "visible after rounding": -10, -1 and
// 0.004, which prints as 0.00 with two decimals, all show their column. Text of spaces only counts
// as empty.
INSTANTIATE_TEST_SUITE_P(
    Values, VedomostColumnFilled,
    testing::Values(FilledCase{"negative_amount", "Avans", "Аванс", -10.0, true},
                    FilledCase{"amount_below_a_cent", "Avans", "Аванс", 0.004, true},
                    FilledCase{"zero_amount", "Avans", "Аванс", 0.0, false},
                    FilledCase{"negative_hours", "OtrChasa", "Отр.часове", -1, true},
                    FilledCase{"text", "Dlujnost", "Длъжност", QStringLiteral("x"), true},
                    FilledCase{"blank_text", "Dlujnost", "Длъжност", QStringLiteral("  "), false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

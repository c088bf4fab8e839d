// A build of the month's obligations as a whole: the benefit lines, the deduction
// of last year's equalisation refund, the scope of a build and all or nothing.

#include <gtest/gtest.h>

#include "EQdException.h"
#include "IzravnDeduction.h"
#include "SobstFixture.h"
#include "Transaction.h"

namespace {

// These are bit flags: tests join them with | to build several parts, or to take several kinds of
// rows, in one call.
constexpr quint8 s_payroll = SobstParts::PayrollRows;
constexpr quint8 s_benefits = SobstParts::BenefitLines;
constexpr quint8 s_owners = SobstRows::Owners;
constexpr quint8 s_others = SobstRows::Others;
// Value of the Vid column for rows that the selection of the others takes in.
constexpr int s_employee = 2;
// The tests look up amounts by the text of the line, so this and the next constant must match the
// built text exactly.
const QString s_taxLine = QStringLiteral("Авансов данък по чл.42 ЗДДФЛ");
const QString s_deductionLine = QStringLiteral("ДОД год.изр.приспадане");

Currency money(double value)
{
    // Expected amounts become Currency before they are compared, so the checks use its equality
    // and not that of doubles.
    return Currency::fromStorage(value);
}

// ---- Benefit lines ----

class SobstBenefitLines : public SobstFixture
{
protected:
    // A benefit kind without payroll columns of its own (internal kind 3).
    int addKind(const QString &name, const QVariant &tegPar, const QVariant &tegParIme)
    {
        // TegPar holds the paragraph and TegParIme the name for its line; either may be null, and
        // the build then merges or names the line by other means.
        db().exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid, TegPar, TegParIme) "
                                 "values (?, ?, 'Бр.дни', 3, ?, ?)"),
                  {name, name, tegPar, tegParIme});
        // SQLite keeps this value per connection and for the latest insert, so it has to be read
        // directly after the insert above.
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }
    // A null vedomId makes an unbound record, one that belongs to the person and to no particular
    // payroll row. The month is fixed to June 2011, so the tests that use this build that month.
    void addRecord(const QString &egn, int kind, double suma, double sumaRL, const QVariant &vedomId = QVariant())
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, Suma, SumaRL, VedomID) "
                                 "values ('2011-06-01', ?, ?, ?, ?, ?)"),
                  {egn, kind, suma, sumaRL, vedomId});
    }
    QString egnA = egnAfter1960();
    QString egnB = egnBornOn(QDate(1980, 3, 3), 7);
};

TEST_F(SobstBenefitLines, FixedLinesSumTheRowsColumnsEachRoundedToCents)
{
    // The two sick-pay amounts show where the rounding happens: 10.005 and 20.005 become 10.01 and
    // 20.01 and give 30.02, while rounding the sum would give 30.01.
    addWeekdayMonth(2011, 6);
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnA},
                               {QStringLiteral("Boln"), 10.005}, {QStringLiteral("BolnRL"), 5.0},
                               {QStringLiteral("MalkoDete"), 240.0}, {QStringLiteral("Detski"), 15.0},
                               {QStringLiteral("Mai4_BolnRL"), 7.0}});
    // An owner's row, although the build below selects only the others; its 20.005, 250 and 70
    // must still arrive in the lines.
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), 1}, {QStringLiteral("EGN"), egnB},
                               {QStringLiteral("Boln"), 20.005}, {QStringLiteral("Mai4_Help"), 250.0},
                               {QStringLiteral("Mai4_Boln"), 70.0}});
    // Parts 2 alone: only the benefit lines; owner rows count whatever the selection.
    build(2011, 6, s_benefits, s_others);
    // Without the third argument the helper returns the obligation lines, with true the benefit
    // lines. The build was not asked for payroll rows, so there are none of the first.
    EXPECT_TRUE(lines(2011, 6).empty());
    const std::vector<SobstLine> written = lines(2011, 6, true);
    // Fatal on purpose, since the loop below indexes five elements.
    ASSERT_EQ(written.size(), 5u);
    struct Expected {
        const char *text;
        const char *paragraph;
        double sobst, sluz;
    };
    const Expected expected[] = {{"Временна неработоспособност", "420100", 30.02, 5.0},
                                 {"Бременност и раждане", "420600", 70.0, 7.0},
                                 {"Отглеждане на дете до 2год.", "420801", 240.0, 0},
                                 {"Еднокр.помощи при раждане", "423100", 250.0, 0},
                                 {"Месечни помощи за деца по ЗСПД", "422101", 15.0, 0}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const SobstLine &line = written[std::size_t(i)];
        EXPECT_EQ(line.nomer, i + 1);
        EXPECT_EQ(line.text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(line.paragraph.toString(), QString::fromUtf8(expected[i].paragraph));
        EXPECT_EQ(line.sobst, money(expected[i].sobst));
        EXPECT_EQ(line.sluz, money(expected[i].sluz));
        EXPECT_EQ(line.isObez.toInt(), 1);
        // A benefit line carries only its two amounts; the columns for base, fund group and rates
        // stay null and are not filled with zeros.
        EXPECT_TRUE(line.suma.isNull());
        EXPECT_TRUE(line.fondGroup.isNull());
        EXPECT_TRUE(line.perSobst.isNull());
        EXPECT_TRUE(line.perSluz.isNull());
        EXPECT_TRUE(line.priklu4vane.isNull());
    }
}

TEST_F(SobstBenefitLines, RecordsAreMergedByParagraphOrByNameAndNumberedFromOne)
{
    addWeekdayMonth(2011, 6);
    const int rowA = addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnA},
                                                {QStringLiteral("OblZaZOV"), 1000.0}, {QStringLiteral("Boln"), 7.0}});
    // Has no amounts of its own, but the person needs a row in the month, or the build would
    // delete the records added for egnB below.
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnB}});
    // Shares its paragraph with the fixed sick-pay line, so its record adds to that line under the
    // fixed text: 7 from the row and 3 from the record make 10.
    const int sick = addKind(QStringLiteral("Болнични от друг"), QStringLiteral("420100"), QStringLiteral("Болн."));
    const int first = addKind(QStringLiteral("Първи"), QStringLiteral("777001"), QStringLiteral("Общ параграф"));
    // Same paragraph as the kind before but another name: the paragraph decides the merging, so 10
    // + 5.5 and 2 + 0.5 end up in one line.
    const int second = addKind(QStringLiteral("Втори"), QStringLiteral("777001"), QStringLiteral("Друго име"));
    // Uses the paragraph of the employer's health line and has no paragraph name, so the line is
    // expected under the kind's own name.
    const int health = addKind(QStringLiteral("Като ЗОВ"), QStringLiteral("560101"), QVariant());
    const int named = addKind(QStringLiteral("Без параграф"), QVariant(), QVariant());
    // Its paragraph name equals the own name of the kind before. Neither has a paragraph, so the
    // resulting line name is what joins them: 1.25 + 2 = 3.25.
    const int sameName = addKind(QStringLiteral("Същото име"), QVariant(), QStringLiteral("Без параграф"));
    addRecord(egnA, sick, 3.0, 1.0, rowA);
    addRecord(egnA, first, 10.0, 2.0);
    addRecord(egnB, second, 5.5, 0.5);
    addRecord(egnB, health, 8.0, 0.0);
    addRecord(egnA, named, 1.25, 0.0);
    addRecord(egnB, sameName, 2.0, 0.75);

    // Both parts are needed here, since the test also looks at the obligation line that shares a
    // paragraph with a benefit record.
    build(2011, 6, s_payroll | s_benefits, s_others);
    const std::vector<SobstLine> written = lines(2011, 6, true);
    ASSERT_EQ(written.size(), 4u);
    // The fixed sick-pay line takes the kind of its paragraph.
    EXPECT_EQ(written[0].nomer, 1);
    EXPECT_EQ(written[0].text, QStringLiteral("Временна неработоспособност"));
    EXPECT_EQ(written[0].sobst, money(10));
    EXPECT_EQ(written[0].sluz, money(1));
    // Two kinds of one paragraph share a line named by the first record's name.
    EXPECT_EQ(written[1].text, QStringLiteral("Общ параграф"));
    EXPECT_EQ(written[1].paragraph.toString(), QStringLiteral("777001"));
    EXPECT_EQ(written[1].sobst, money(15.5));
    EXPECT_EQ(written[1].sluz, money(2.5));
    // A paragraph of an obligation line gets a benefit line of its own; the
    // obligation line keeps its amounts.
    EXPECT_EQ(written[2].text, QStringLiteral("Като ЗОВ"));
    EXPECT_EQ(written[2].paragraph.toString(), QStringLiteral("560101"));
    EXPECT_EQ(written[2].sobst, money(8));
    // Without a paragraph, records of the same name share a line.
    EXPECT_EQ(written[3].text, QStringLiteral("Без параграф"));
    EXPECT_TRUE(written[3].paragraph.isNull());
    EXPECT_EQ(written[3].sobst, money(3.25));
    EXPECT_EQ(written[3].sluz, money(0.75));
    EXPECT_EQ(written[3].nomer, 4);

    ExpectedLines e(2011, 6);
    e.employer(QStringLiteral("ЗОВ от осигурител"), 0x80000007, 1000);
    const auto obligations = amounts(2011, 6);
    // The 8 from the benefit record must not be added to this line, which stays at the 1000 of the
    // payroll row.
    EXPECT_EQ(obligations.at(QStringLiteral("ЗОВ от осигурител")), e.lines().at(QStringLiteral("ЗОВ от осигурител")));
    // Both groups of lines start at 1, so a number identifies a line only together with its group.
    EXPECT_EQ(lines(2011, 6).front().nomer, 1) << "obligation lines are numbered on their own";
}

TEST_F(SobstBenefitLines, ALongNameIsCutToTheColumn)
{
    addWeekdayMonth(2011, 6);
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnA}});
    const QString name = QStringLiteral("Обезщетение с много дълго име за параграфа 12345");
    // Guards the test itself: a name of 40 characters or fewer would pass without any cutting.
    // This one has 48.
    ASSERT_GT(name.size(), 40);
    addRecord(egnA, addKind(QStringLiteral("Дълго"), QStringLiteral("888002"), name), 4.0, 0.0);
    build(2011, 6, s_benefits, s_others);
    const std::vector<SobstLine> written = lines(2011, 6, true);
    ASSERT_EQ(written.size(), 1u);
    // The limit counts characters and not bytes. Cyrillic letters take two bytes each in UTF-8, so
    // a cut at 40 bytes would give a shorter text and fail.
    EXPECT_EQ(written[0].text, name.left(40));
}

// A build for one person, one department or one number adds only the records of its
// rows: those bound to one of them and the unbound ones of their persons.
TEST_F(SobstBenefitLines, ARestrictedBuildAddsOnlyTheRecordsOfItsRows)
{
    addWeekdayMonth(2011, 6);
    const int rowA = addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnA},
                                                {QStringLiteral("Otdel"), 1}});
    const int rowA2 = addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnA},
                                                 {QStringLiteral("Otdel"), 2}});
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnB},
                               {QStringLiteral("Otdel"), 2}});
    const int kind = addKind(QStringLiteral("Помощ"), QStringLiteral("888001"), QVariant());
    // The amounts are 1, 2, 4 and 8, so each sum shows exactly which records went into it.
    addRecord(egnA, kind, 1.0, 0.0, rowA);
    addRecord(egnA, kind, 2.0, 0.0, rowA2);
    addRecord(egnA, kind, 4.0, 0.0);
    addRecord(egnB, kind, 8.0, 0.0);

    struct Case {
        const char *name;
        int department;
        QString egn;
        double sum;
    };
    // Department 1 takes its bound record and the unbound one of its person, 1 + 4 = 5; department
    // 2 takes 2 + 4 + 8 = 14. The unbound 4 counts in both, so the builds by department do not add
    // up to the 15 of the full build.
    for (const Case &c : {Case{"all", 0, QString(), 15.0}, Case{"department_1", 1, QString(), 5.0},
                          Case{"department_2", 2, QString(), 14.0}, Case{"person_b", 0, egnB, 8.0},
                          Case{"person_a", 0, egnA, 7.0}}) {
        SCOPED_TRACE(c.name);
        // Every build replaces the lines of the month, so the cases do not add up and need no
        // cleaning between them.
        build(2011, 6, s_benefits, s_others, c.department, c.egn);
        const std::vector<SobstLine> written = lines(2011, 6, true);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0].sobst, money(c.sum));
    }
}

// A record whose person has no payroll row in the month is deleted and left out,
// whatever row it names. A record counts while its person has a row in the month,
// even when the row it names is gone; other months are not touched.
TEST_F(SobstBenefitLines, ARecordWithoutAPayrollRowOfItsPersonIsDeletedAndLeftOut)
{
    addWeekdayMonth(2011, 6);
    const QString egnC = egnBornOn(QDate(1985, 7, 9), 3);
    const int rowA = addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnA}});
    // This person has a row in May only, which does not save a record of June.
    addRow(QDate(2011, 5, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnC}});
    const int kind = addKind(QStringLiteral("Помощ"), QStringLiteral("888001"), QVariant());
    addRecord(egnA, kind, 1.0, 0.5);
    // No payroll row has this id, yet the record counts, because the person has another row in the
    // month.
    addRecord(egnA, kind, 2.0, 0.0, 9999);
    addRecord(egnC, kind, 4.0, 0.0);
    // Names an existing row, but one of another person. The record's own person has no row in
    // June, so it is deleted.
    addRecord(egnB, kind, 8.0, 0.0, rowA);
    // The same person without a June row, but a record of May: the clean-up is limited to the
    // month being built.
    db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, Suma) values ('2011-05-01', ?, ?, 32)"),
              {egnB, kind});

    build(2011, 6, s_payroll | s_benefits, s_others);
    const std::vector<SobstLine> written = lines(2011, 6, true);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].sobst, money(3));
    EXPECT_EQ(written[0].sluz, money(0.5));
    // Read from the table itself, to show that the left-out records are really deleted and not
    // just skipped in the sum. Ordering by ID gives the order of insertion.
    QSqlQuery kept = db().exec(QStringLiteral("select Suma from dolmObez order by ID"));
    QList<double> sums;
    while (kept.next())
        sums << kept.value(0).toDouble();
    EXPECT_EQ(sums, (QList<double>{1, 2, 32}));
}

// ---- The deduction of last year's equalisation refund ----

class IzravnDeductionTest : public SobstFixture
{
protected:
    // The amount is stored as a negative number: -100 means 100 to take off the tax of the
    // following year. The row is that of 2010, so the tests compute months of 2011.
    void setRemaining(double zaPrispadane)
    {
        db().exec(QStringLiteral("insert into dolmIzrPrisp (Godina, ZaPrispadane) values (2010, ?)"), {zaPrispadane});
    }
    // Reads what was recorded as deducted in one month; there is one column per month, and null
    // means that nothing was written.
    QVariant pm(int month)
    {
        return scalar(QStringLiteral("select PM%1 from dolmIzrPrisp where Godina=2010").arg(month));
    }
};

TEST_F(IzravnDeductionTest, DeductsMonthByMonthUntilTheRefundIsUsed)
{
    setRemaining(-100);
    struct Step {
        int month;
        double tax;
        double left;
        double recorded;
    };
    // The function returns the tax that is left. January uses 60 of the 100, February the
    // remaining 40 and keeps 30 of its 70, and March finds nothing more and keeps its full 50,
    // with 0 recorded.
    for (const Step s : {Step{1, 60, 0, 60}, Step{2, 70, 30, 40}, Step{3, 50, 50, 0}}) {
        SCOPED_TRACE(s.month);
        EXPECT_DOUBLE_EQ(DeductIzravnPrisp(db(), 2011, s.month, false, s.tax), s.left);
        EXPECT_DOUBLE_EQ(pm(s.month).toDouble(), s.recorded);
    }
    // Computing a month again gives the same.
    EXPECT_DOUBLE_EQ(DeductIzravnPrisp(db(), 2011, 2, false, 70), 30);
    // The amount already recorded for the month itself must not count as used. Otherwise 100 - 60
    // - 40 would leave nothing, and the second run would return 70 and record 0.
    EXPECT_DOUBLE_EQ(pm(2).toDouble(), 40);
    // The fourth argument was false in all these calls, which keeps the deduction silent.
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(IzravnDeductionTest, NegativeTaxMissingRowOrNothingToDeduct)
{
    // Has to come before the row is added: without a row for last year the tax comes back
    // unchanged.
    EXPECT_DOUBLE_EQ(DeductIzravnPrisp(db(), 2011, 1, false, 50), 50) << "no row of last year";
    setRemaining(-100);
    // A negative tax comes back as 0, and the refund is left whole for later months.
    EXPECT_DOUBLE_EQ(DeductIzravnPrisp(db(), 2011, 1, false, -5), 0);
    EXPECT_TRUE(pm(1).isNull()) << "a negative tax writes nothing";
    // The old 12 shows that the month is written anew even when there is nothing to deduct.
    db().exec(QStringLiteral("update dolmIzrPrisp set ZaPrispadane=0, PM4=12"));
    EXPECT_DOUBLE_EQ(DeductIzravnPrisp(db(), 2011, 4, false, 50), 50);
    EXPECT_DOUBLE_EQ(pm(4).toDouble(), 0) << "the month's deduction is recorded as 0";
}

TEST_F(IzravnDeductionTest, InteractiveShowsTheAmountDeducted)
{
    setRemaining(-100);
    // The tax limits the deduction, so the message names 60 and not the 100 available.
    DeductIzravnPrisp(db(), 2011, 1, true, 60);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Приспаднати са 60 лв. ДОД поради годишното изравняване")});
}

TEST_F(IzravnDeductionTest, OnlyTheFullBuildOfTheEmployeesRecordsTheDeduction)
{
    setRemaining(-100);
    addWeekdayMonth(2011, 1);
    const QString egnB = egnBornOn(QDate(1980, 3, 3), 7);
    addRow(QDate(2011, 1, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnAfter1960()},
                               {QStringLiteral("DOD"), 45.0}, {QStringLiteral("Otdel"), 1}});
    addRow(QDate(2011, 1, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnB},
                               {QStringLiteral("DOD"), 15.0}, {QStringLiteral("Otdel"), 2}});

    // Payroll part, all of the others, no department, person or number: this is the build that
    // records. The tax is 45 + 15 = 60, and 60 of the 100 are deducted.
    build(2011, 1, s_payroll, s_others);
    auto result = amounts(2011, 1);
    EXPECT_EQ(result.at(s_taxLine).second, money(60));
    EXPECT_EQ(result.at(s_deductionLine).second, money(-60));
    EXPECT_DOUBLE_EQ(pm(1).toDouble(), 60);
    // Taken after the full build, so the restricted builds below are compared with its record of
    // 60.
    const QStringList recorded = tableContents(QStringLiteral("dolmIzrPrisp"));

    struct Case {
        const char *name;
        quint8 parts;
        quint8 rows;
        int department;
        QString egn;
        int nomer;
        double deduction;
    };
    // Each restricted build deducts up to its own tax but leaves the table alone. The 60 recorded
    // for January is not taken off first; otherwise only 40 would be left, and the cases for
    // department 1 and for owners and others would both stop at -40.
    for (const Case &c : {Case{"one_person", s_payroll, s_others, 0, egnB, 0, -15},
                          Case{"one_department", s_payroll, s_others, 1, QString(), 0, -45},
                          Case{"one_number", s_payroll, s_others, 0, QString(), 2, -15},
                          Case{"owners_and_others", s_payroll, s_owners | s_others, 0, QString(), 0, -60}}) {
        SCOPED_TRACE(c.name);
        build(2011, 1, c.parts, c.rows, c.department, c.egn, c.nomer);
        result = amounts(2011, 1);
        // Makes sure the line exists before at() reads it, and also that the loop after the cases
        // finds a line to check.
        ASSERT_EQ(result.count(s_deductionLine), 1u);
        EXPECT_EQ(result.at(s_deductionLine).second, money(c.deduction));
        EXPECT_EQ(tableContents(QStringLiteral("dolmIzrPrisp")), recorded);
    }
    // The deduction line: the tax side, fund group 9, no rates.
    for (const SobstLine &line : lines(2011, 1)) {
        if (line.text != s_deductionLine)
            continue;
        EXPECT_EQ(line.paragraph.toString(), QStringLiteral("$ДОД_присп"));
        EXPECT_EQ(line.fondGroup.toInt(), 9);
        EXPECT_TRUE(line.sobst.isZero());
        EXPECT_TRUE(line.perSobst.isNull());
    }

    // February: what is left of the refund after January.
    addWeekdayMonth(2011, 2);
    // The tax of 70 is more than what remains, so the refund and not the tax sets the limit: 100 -
    // 60 = 40.
    addRow(QDate(2011, 2, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnB},
                               {QStringLiteral("DOD"), 70.0}});
    build(2011, 2, s_payroll, s_others);
    EXPECT_EQ(amounts(2011, 2).at(s_deductionLine).second, money(-40));
    EXPECT_DOUBLE_EQ(pm(2).toDouble(), 40);
}

// ---- Scope and all or nothing ----

TEST_F(SobstFixture, EveryBuildDeletesAllOfTheMonthsLines)
{
    addWeekdayMonth(2011, 6);
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnAfter1960()},
                               {QStringLiteral("DOD"), 10.0}, {QStringLiteral("Boln"), 5.0}, {QStringLiteral("Otdel"), 1}});
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnAfter1960()},
                               {QStringLiteral("DOD"), 20.0}, {QStringLiteral("Otdel"), 2}});
    addRow(QDate(2011, 7, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnAfter1960()},
                               {QStringLiteral("DOD"), 30.0}});
    addWeekdayMonth(2011, 7);
    // July is built first, so that the June builds afterwards have lines of another month that
    // they could wrongly delete.
    build(2011, 7, s_payroll, s_others);
    build(2011, 6, s_payroll | s_benefits, s_others);
    EXPECT_EQ(lines(2011, 6, true).size(), 1u);
    EXPECT_EQ(amounts(2011, 6).at(s_taxLine).second, money(30));

    // A build for department 2 alone replaces the whole month and not just that department's
    // share: the tax falls from 30 to 20, and the 10 of department 1 is gone until a wider build.
    build(2011, 6, s_payroll, s_others, 2);
    EXPECT_TRUE(lines(2011, 6, true).empty()) << "benefit lines go too";
    // Compares the whole map, so any leftover line of the first build would fail here.
    EXPECT_EQ(amounts(2011, 6), (std::map<QString, std::pair<Currency, Currency>>{
                                    {s_taxLine, {Currency(), money(20)}}}));
    EXPECT_EQ(amounts(2011, 7).at(s_taxLine).second, money(30)) << "other months stay";
}

class SobstAllOrNothing : public SobstFixture
{
protected:
    void SetUp() override
    {
        // The base has to run first, because everything below uses its database.
        SobstFixture::SetUp();
        addWeekdayMonth(2011, 6);
        db().exec(QStringLiteral("insert into dolmIzrPrisp (Godina, ZaPrispadane) values (2010, -500)"));
        addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), egnAfter1960()},
                                   {QStringLiteral("OblZaZOV"), 800.0}, {QStringLiteral("DOD"), 40.0},
                                   {QStringLiteral("Boln"), 12.0}});
        // Leaves a complete set of lines and a recorded deduction of 40, the state that a failed
        // build must keep.
        build(2011, 6, s_payroll | s_benefits, s_others);
        // The month changes after the lines were built.
        db().exec(QStringLiteral("update dolmVedom set DOD=90, OblZaZOV=900"));
        // Taken after the change of the payroll row. A build that succeeds would now write 900 for
        // health, a tax of 90 and a deduction of 90, so both tables would differ from these
        // copies.
        sobstBefore = tableContents(QStringLiteral("dolmSobst"));
        prispBefore = tableContents(QStringLiteral("dolmIzrPrisp"));
        // Empty copies would make the later comparisons meaningless. A fatal failure in SetUp also
        // keeps GoogleTest from running the test body.
        ASSERT_GE(sobstBefore.size(), 4);
        ASSERT_EQ(prispBefore.size(), 1);
    }
    // Checks both tables, since one build writes lines to the first and the deduction to the
    // second, and they must stay or change together.
    void expectUnchanged()
    {
        EXPECT_EQ(tableContents(QStringLiteral("dolmSobst")), sobstBefore);
        EXPECT_EQ(tableContents(QStringLiteral("dolmIzrPrisp")), prispBefore);
    }
    QStringList sobstBefore;
    QStringList prispBefore;
};

TEST_F(SobstAllOrNothing, AFailedInsertLeavesThePreviousLines)
{
    // The employee's health line is written after the tax has been deducted.
    db().exec(QStringLiteral("create trigger fail_line before insert on dolmSobst when new.Text='ЗОВ от осигурен' "
                             "begin select raise(abort, 'injected failure'); end"));
    // Caught by hand and not with EXPECT_THROW, so that the text of the exception can be checked
    // as well.
    try {
        build(2011, 6, s_payroll | s_benefits, s_others);
        FAIL() << "the build did not fail";
    } catch (const EQdException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("injected failure"))) << e.message().toStdString();
    }
    // When the trigger fires, the old lines are already deleted and the new deduction is recorded,
    // so both steps have to be undone.
    expectUnchanged();
}

TEST_F(SobstAllOrNothing, AnInvalidEgnEndsTheBuildAndLeavesThePreviousLines)
{
    // The third and fourth digits of an EGN hold the month, and 13 is not a month in any century's
    // coding. The valid row from SetUp is still there, so one bad row must stop the whole build.
    addRow(QDate(2011, 6, 1), {{QStringLiteral("Vid"), s_employee}, {QStringLiteral("EGN"), QStringLiteral("7513011234")},
                               {QStringLiteral("DOD"), 5.0}});
    try {
        build(2011, 6, s_payroll | s_benefits, s_others);
        FAIL() << "the build did not fail";
    } catch (const EQdException &e) {
        // The message names the number, which lets the caller show which person is meant.
        EXPECT_EQ(e.message(), QStringLiteral("Невалидно ЕГН: 7513011234"));
    }
    expectUnchanged();
    EXPECT_TRUE(sink.texts().isEmpty()) << "the build shows no message of its own";
}

TEST_F(SobstAllOrNothing, ABuildInsideARolledBackTransactionLeavesNothing)
{
    {
        // Never committed, so leaving the block rolls it back together with the build inside it.
        Transaction outer(db());
        build(2011, 6, s_payroll | s_benefits, s_others);
        // Within the open transaction the build did change both tables; without these two checks a
        // build that did nothing would pass as well.
        EXPECT_NE(tableContents(QStringLiteral("dolmSobst")), sobstBefore);
        EXPECT_NE(tableContents(QStringLiteral("dolmIzrPrisp")), prispBefore);
    }
    // Must stand after the block, once the outer transaction has ended: the build's own success
    // must not have made its changes permanent.
    expectUnchanged();
}

} // namespace

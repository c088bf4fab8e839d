// The data migrations of the upgrade, each on a small fixture in a fresh firm folder,
// with a stand-in payroll engine in its context.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include "Currency.h"
#include "DataSet.h"
#include "DayBits.h"
#include "EDatabaseError.h"
#include "FirmFolderFixture.h"
#include "FirmSettings.h"
#include "IUpgradeEngine.h"
#include "InitializeTables.h"
#include "MigrationSteps.h"
#include "TRestInfo.h"
#include "TableCatalogue.h"

namespace {

// The payroll services the migrations call, with their calls recorded.
class StandInOperator final : public IUpgradeEngine
{
public:
    // A different wage for every month, so that the month passed can be seen.
    Currency StatutoryMRZ(int Year, int Month) override
    {
        // January 2002 gives 201.2 and December 2003 gives 212.3. The fraction tells the two years
        // apart and the whole part the month, so a mixed-up month shows in the stored wage.
        return Currency::fromStorage(Year / 10.0 + Month);
    }

    int WorkDaysOfRow(int Year, int Month, const DataSet &Row) override
    {
        // Lets a test make the engine fail in the middle of a step.
        if (failWorkDays)
            throw EQdException(QStringLiteral("работните дни не могат да се изчислят"));
        // Year, month and the row's number, so that a test sees which row was passed.
        return (Year % 100) * 1000 + Month * 10 + Row.fieldByName(QStringLiteral("nomer")).asInteger();
    }

    // Counted so that a test can tell whether a step dropped the cache once, repeatedly or not at
    // all.
    void DropMesecCache() override { ++dropCalls; }

    int dropCalls = 0;
    bool failWorkDays = false;
};

class MigrationStepsTest : public FirmFolderFixture
{
protected:
    void SetUp() override
    {
        FirmFolderFixture::SetUp();
        // A fresh engine for each test, so that its call count and failure switch start from their
        // defaults.
        engine = std::make_unique<StandInOperator>();
    }

    void TearDown() override
    {
        // The flag is reached through free functions and belongs to no fixture, so it would
        // outlive the test. Clearing it lets the next test in the same process start with the
        // paragraph step still to do.
        SetParagraphsDone(false);
        FirmFolderFixture::TearDown();
    }

    QVariant value(const QString &sql, const QVariantList &binds = {}) const
    {
        return db().scalar(sql, binds);
    }

    // What the upgrade run gives a migration recorded under the table and version.
    TRestContext context(const QString &table, int version) const
    {
        // The context only borrows the engine; the fixture owns it, so a context must not be used
        // after the test's TearDown and destruction.
        return TRestContext{db(), engine.get(), table, version, 0};
    }

    std::unique_ptr<StandInOperator> engine;
};

// ---- Rest_FillDniTrStaz ----

TEST_F(MigrationStepsTest, FillDniTrStazFillsOnlyEmptyRowsOfOtherKinds)
{
    // The binds are month, number, Vid and BrDniStaz, in this order.
    const QString insert = QStringLiteral(
        "insert into dolmVedom (godina_mesec, nomer, IsSobst, ime, Vid, EGN, BrDniStaz) "
        "values (?, ?, 0, 'Лице', ?, '7501010000', ?)");
    db().exec(insert, {QStringLiteral("2010-03-01"), 1, 0, QVariant()});  // filled
    db().exec(insert, {QStringLiteral("2011-11-01"), 2, 2, QVariant()});  // filled
    db().exec(insert, {QStringLiteral("2010-03-01"), 3, 1, QVariant()});  // Vid 1: untouched
    db().exec(insert, {QStringLiteral("2010-04-01"), 4, 2, 7.5});         // has a value

    Rest_FillDniTrStaz(context(QStringLiteral("dolmVedom"), 41));

    const QString read = QStringLiteral("select BrDniStaz from dolmVedom where nomer=?");
    EXPECT_EQ(value(read, {1}).toDouble(), 10031.0);
    EXPECT_EQ(value(read, {2}).toDouble(), 11112.0);
    // Null proves that the row was skipped, since the engine would have returned 10033 for it.
    EXPECT_TRUE(value(read, {3}).isNull());
    EXPECT_EQ(value(read, {4}).toDouble(), 7.5);
    // The version row is no payroll row.
    EXPECT_TRUE(value(read, {0}).isNull());
}

TEST_F(MigrationStepsTest, FillDniTrStazPassesTheEngineError)
{
    // BrDniStaz is left out and therefore null, so the step has to ask the engine about this row.
    db().exec(QStringLiteral("insert into dolmVedom (godina_mesec, nomer, ime, Vid, EGN) "
                             "values ('2010-03-01', 1, 'Лице', 0, '7501010000')"));
    engine->failWorkDays = true;
    // The engine's exception must reach the caller, and the row must stay empty so that a later
    // run can still fill it.
    EXPECT_THROW(Rest_FillDniTrStaz(context(QStringLiteral("dolmVedom"), 41)), EQdException);
    EXPECT_TRUE(value(QStringLiteral("select BrDniStaz from dolmVedom where nomer=1")).isNull());
}

// ---- Rest_CorrectBolnObezVids ----

TEST_F(MigrationStepsTest, CorrectBolnObezVidsClearsTheDutiesOfSickLeaveKindsOnly)
{
    // Every flag is set first, so that a cleared one can only come from the step.
    db().exec(QStringLiteral("update dolmObezVid set OblSocOs=1, OblZOV=1, OblDZPO=1, Udrujka=1"));

    Rest_CorrectBolnObezVids(context(QStringLiteral("dolmObezVid"), 31));

    QSqlQuery q = db().exec(QStringLiteral(
        "select InternalVid, OblSocOs, OblZOV, OblDZPO, Udrujka from dolmObezVid order by ID"));
    int rows = 0;
    while (q.next()) {
        ++rows;
        const int kind = q.value(0).toInt();
        SCOPED_TRACE(kind);
        // Kinds 1 and 2 lose the three duties; the other kinds keep them.
        const int expected = (kind == 1 || kind == 2) ? 0 : 1;
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(q.value(column).toInt(), expected);
        // Udrujka is no duty of this step and stays set for every kind, including 1 and 2.
        EXPECT_EQ(q.value(4).toInt(), 1);
    }
    // Without this count the test would pass on an empty table, because the loop would check
    // nothing.
    EXPECT_EQ(rows, 7);
}

// ---- Rest_AddRabDniBits_2002_2003 ----

struct TExpectedMonth {
    // brDni is the number of working days and holidays holds days of the month. May 2002 has 23
    // weekdays; less the 1st, 6th and 24th, all weekdays, that leaves 20.
    int year, month, brDni;
    std::vector<int> holidays;
};

// The working days of 2002 and 2003: Monday to Friday without the holidays.
const std::vector<TExpectedMonth> s_expectedMonths = {
    {2002, 1, 22, {1}},  {2002, 2, 20, {}},  {2002, 3, 21, {}},   {2002, 4, 22, {}},
    {2002, 5, 20, {1, 6, 24}}, {2002, 6, 20, {}}, {2002, 7, 23, {}}, {2002, 8, 22, {}},
    {2002, 9, 20, {6}},  {2002, 10, 23, {}}, {2002, 11, 21, {}},  {2002, 12, 19, {25, 26, 31}},
    {2003, 1, 22, {1}},  {2003, 2, 20, {}},  {2003, 3, 20, {3}},  {2003, 4, 21, {28}},
    {2003, 5, 20, {1, 6}}, {2003, 6, 21, {}}, {2003, 7, 23, {}},  {2003, 8, 21, {}},
    {2003, 9, 21, {22}}, {2003, 10, 23, {}}, {2003, 11, 20, {}},  {2003, 12, 20, {24, 25, 26}},
};

QString monthKeyOf(int year, int month)
{
    // Months are stored under their first day, so May 2002 becomes 2002-05-01.
    return QDate(year, month, 1).toString(Qt::ISODate);
}

TEST_F(MigrationStepsTest, AddRabDniBitsInsertsAll24MonthsWithTheirWorkingDays)
{
    Rest_AddRabDniBits_2002_2003(context(QStringLiteral("Ext"), 32));

    EXPECT_EQ(rowCount(QStringLiteral("dolmExt")), 24);
    // The cache is dropped once for the whole step, not once for each month.
    EXPECT_EQ(engine->dropCalls, 1);
    for (const TExpectedMonth &m : s_expectedMonths) {
        SCOPED_TRACE(monthKeyOf(m.year, m.month).toStdString());
        QSqlQuery q = db().exec(QStringLiteral("select ObBrDni, BrDni, RabDniBits, MRZ from dolmExt "
                                               "where Godina_Mesec=?"),
                                {monthKeyOf(m.year, m.month)});
        ASSERT_TRUE(q.next());
        const QDate first(m.year, m.month, 1);
        // ObBrDni counts the calendar days of the month, BrDni the working days.
        EXPECT_EQ(q.value(0).toInt(), first.daysInMonth());
        EXPECT_EQ(q.value(1).toInt(), m.brDni);
        const int bits = q.value(2).toInt();
        // The stored count and the number of set bits must agree, as both describe the same days.
        EXPECT_EQ(CountDayBits(bits), m.brDni);
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), m.year / 10.0 + m.month);
        // Exactly the weekdays that are not holidays.
        for (int day = 1; day <= 31; ++day) {
            // The length of the month is tested first: an invalid date such as 30 February has
            // weekday 0 and would pass the "<= 5" test. The loop still runs to 31, so bits beyond
            // the end of a short month must be clear.
            const bool working = day <= first.daysInMonth()
                && QDate(m.year, m.month, day).dayOfWeek() <= 5
                && std::find(m.holidays.begin(), m.holidays.end(), day) == m.holidays.end();
            EXPECT_EQ(IsDayBitSet(bits, day), working) << "day " << day;
        }
    }
}

TEST_F(MigrationStepsTest, AddRabDniBitsFillsOnlyMonthsWithoutBits)
{
    const QString insert = QStringLiteral(
        "insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, RabDniBits) values (?, ?, ?, ?, ?)");
    // The values differ on purpose from the true ones (20 days, wage 205.2), so that any rewriting
    // of this row would show.
    db().exec(insert, {monthKeyOf(2002, 5), 31, 3, 99.0, 7});             // has bits
    // 30 calendar days and a wage of 77 are also markers: the step may set only the bits and BrDni
    // in a row that exists.
    db().exec(insert, {monthKeyOf(2003, 12), 30, 0, 77.0, QVariant()});   // without bits

    Rest_AddRabDniBits_2002_2003(context(QStringLiteral("Ext"), 32));

    const QString read = QStringLiteral(
        "select ObBrDni, BrDni, MRZ, RabDniBits from dolmExt where Godina_Mesec=?");
    QSqlQuery kept = db().exec(read, {monthKeyOf(2002, 5)});
    ASSERT_TRUE(kept.next());
    EXPECT_EQ(kept.value(0).toInt(), 31);
    EXPECT_EQ(kept.value(1).toInt(), 3);
    EXPECT_EQ(kept.value(2).toDouble(), 99.0);
    // Bits that are present are left alone, even though they disagree with the calendar.
    EXPECT_EQ(kept.value(3).toInt(), 7);

    QSqlQuery filled = db().exec(read, {monthKeyOf(2003, 12)});
    ASSERT_TRUE(filled.next());
    EXPECT_EQ(filled.value(0).toInt(), 30);     // kept
    // December 2003 has 23 weekdays, less the 24th, 25th and 26th.
    EXPECT_EQ(filled.value(1).toInt(), 20);
    EXPECT_EQ(filled.value(2).toDouble(), 77.0); // kept
    EXPECT_EQ(CountDayBits(filled.value(3).toInt()), 20);
    EXPECT_FALSE(IsDayBitSet(filled.value(3).toInt(), 24));

    // The two rows from above and 22 inserted ones.
    EXPECT_EQ(rowCount(QStringLiteral("dolmExt")), 24);
    EXPECT_EQ(engine->dropCalls, 1);

    // A second run finds every month with its bits and writes nothing.
    db().exec(QStringLiteral("update dolmExt set BrDni=1"));
    // BrDni is 1 everywhere as a marker. The true counts lie between 19 and 23, so a month written
    // again would be found by the query below.
    Rest_AddRabDniBits_2002_2003(context(QStringLiteral("Ext"), 32));
    EXPECT_EQ(value(QStringLiteral("select count(*) from dolmExt where BrDni<>1")).toInt(), 0);
    // Still 1 after the second run: the cache is dropped only when the step has written something.
    EXPECT_EQ(engine->dropCalls, 1);
}

// ---- the recreate steps ----

struct TRecreateCase {
    const char *name;
    // The migration under test, held as a callable so that one set of tests serves all the
    // recreate steps.
    std::function<void(const TRestContext &)> step;
    const char *table;
    // Two of the cases share a side folder; their files stay apart because each is named after its
    // table.
    const char *sideFolder;
    const char *insertRow; // a valid row of the current layout
};

const TRecreateCase s_recreateCases[] = {
    {"Disk", Rest_RecreateDolmDisk, "dolmDisk", "Rest_OldDisk",
     "insert into dolmDisk (Vid, F1, F2, F3, F4, F12) values (5, 1, 2, 'a', 'b', 3)"},
    {"Disk6", Rest_RecreateDolmDisk6, "dolmDisk6", "Rest_OldDisk",
     "insert into dolmDisk6 (Godina_mesec, F59) values ('2010-01-01', 'AB')"},
    {"Uv62", Rest_RecreateDolmUv62, "dolmUv62", "Rest_OldUv62",
     "insert into dolmUv62 (KodKor, TipDoc, IsLn4, EGN, FirstName, Family, DogOsnov, DogDate, "
     "DogNomer) values (1, 1, 0, '7501010000', 'Иван', 'Петров', 1, '2010-01-01', 'AB')"},
};

// MigrationStepsTest already derives from the gtest base class, so only the parameter interface is
// added; TestWithParam would bring in a second base.
class RecreateStepTest : public MigrationStepsTest, public testing::WithParamInterface<TRecreateCase>
{
protected:
    QString table() const { return QString::fromLatin1(GetParam().table); }
    // The name is appended directly, so folder() has to end in a separator.
    QString sideFolder() const { return folder() + QString::fromLatin1(GetParam().sideFolder); }
    // For the first case this ends in Rest_OldDisk/dolmDisk.db.
    QString sideFile() const { return sideFolder() + QLatin1Char('/') + table() + QStringLiteral(".db"); }
    void runStep() const { GetParam().step(context(table(), 39)); }

    // Replaces the table by one of an older layout that the test query cannot read.
    void makeOldLayout() const
    {
        // The new table has one column, which is not in the current layout, and one row that can
        // be recognised in the side file.
        db().exec(QStringLiteral("drop table ") + table());
        db().exec(QStringLiteral("create table %1 (Old text)").arg(table()));
        db().exec(QStringLiteral("insert into %1 (Old) values ('стар ред')").arg(table()));
    }

    QStringList currentColumns() const
    {
        // Taken from the table declaration, so a change of the layout needs no change here.
        QStringList names;
        for (const TFieldDecl &field : FindTableDecl(table())->currentFields())
            names << field.name;
        return names;
    }

    // The rows of the table in the side file, read through a connection of its own.
    QStringList sideRows() const
    {
        QStringList rows;
        {
            // The inner block destroys the query and the connection object before
            // removeDatabase(); Qt warns that the connection is still in use otherwise. A separate
            // connection also shows that the copy is readable without the firm database.
            QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("side"));
            side.setDatabaseName(sideFile());
            EXPECT_TRUE(side.open());
            QSqlQuery q(side);
            EXPECT_TRUE(q.exec(QStringLiteral("select * from ") + table()));
            // Only the first column is collected, which is enough because the old layout has a
            // single one.
            while (q.next())
                rows << q.value(0).toString();
            q.finish();
            side.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("side"));
        return rows;
    }
};

TEST_P(RecreateStepTest, IntactTableIsLeftAlone)
{
    db().exec(QString::fromUtf8(GetParam().insertRow));
    runStep();
    EXPECT_EQ(rowCount(table()), 1);
    // An intact table leaves no trace, not even an empty side folder.
    EXPECT_FALSE(QFileInfo::exists(sideFolder()));
}

TEST_P(RecreateStepTest, UnreadableTableIsCopiedAsideAndCreatedAnew)
{
    makeOldLayout();
    // A copy of an earlier run in the side file is replaced.
    QDir().mkpath(sideFolder());
    {
        // The earlier copy has another column, X, so appending to it would not give the expected
        // content; the file's table has to be replaced.
        QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        side.setDatabaseName(sideFile());
        ASSERT_TRUE(side.open());
        QSqlQuery q(side);
        ASSERT_TRUE(q.exec(QStringLiteral("create table %1 (X text)").arg(table())));
        ASSERT_TRUE(q.exec(QStringLiteral("insert into %1 values ('по-ранно копие')").arg(table())));
        q.finish();
        side.close();
    }
    // Closed and removed before the step runs, so that no open handle of the test stands in its
    // way.
    QSqlDatabase::removeDatabase(QStringLiteral("old"));

    runStep();

    // Exactly the one old row: nothing of the earlier copy is left.
    EXPECT_EQ(sideRows(), QStringList{QStringLiteral("стар ред")});
    EXPECT_EQ(db().columnNames(table()), currentColumns());
    EXPECT_EQ(rowCount(table()), 0);
    // The fresh table takes rows of the current layout.
    db().exec(QString::fromUtf8(GetParam().insertRow));
}

TEST_P(RecreateStepTest, MissingTableIsCreatedWithNothingToCopy)
{
    db().exec(QStringLiteral("drop table ") + table());
    runStep();
    EXPECT_EQ(db().columnNames(table()), currentColumns());
    // No side file may appear, since an empty one could be taken for a copy of real data.
    EXPECT_FALSE(QFileInfo::exists(sideFile()));
}

TEST_P(RecreateStepTest, FailedCopyKeepsTheTable)
{
    makeOldLayout();
    // A file where the side folder should be: the copy cannot be made.
    QFile blocker(sideFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // The copy comes before the drop, so its failure must stop the step while the table is still
    // there.
    EXPECT_THROW(runStep(), EQdException);

    // Both the old layout and the old row are checked: an emptied or recreated table would fail
    // here.
    EXPECT_EQ(db().columnNames(table()), QStringList{QStringLiteral("Old")});
    EXPECT_EQ(value(QStringLiteral("select Old from ") + table()).toString(), QStringLiteral("стар ред"));
}

INSTANTIATE_TEST_SUITE_P(Steps, RecreateStepTest, testing::ValuesIn(s_recreateCases),
                         [](const testing::TestParamInfo<TRecreateCase> &info) {
                             // The name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// ---- Rest_FindBolnMesecList ----

class FindBolnMesecListTest : public MigrationStepsTest
{
protected:
    // Only the sick-leave month, the EGN and the amount vary; the payroll month is December 2004
    // in every row, so a copied row can be checked for keeping it.
    void addRow(const char *bolnMonth, const char *egn, double brutno) const
    {
        db().exec(QStringLiteral("insert into dolmBoln (BolnGodina_Mesec, Godina_Mesec, IsSobst, EGN, "
                                 "Godina, Mesec, Brutno) values (?, '2004-12-01 00:00:00', 0, ?, "
                                 "2004, 12, ?)"),
                  {QString::fromLatin1(bolnMonth), QString::fromLatin1(egn), brutno});
    }

    // Each row becomes one string such as "2222222222 20 2004-12-01 00:00:00 2004.12". The
    // sick-leave month is left out, so that the rows of two months can be compared directly, and
    // sorting by EGN makes the order of insertion irrelevant.
    QStringList rowsOf(const char *bolnMonth) const
    {
        QStringList rows;
        QSqlQuery q = db().exec(QStringLiteral("select EGN, Brutno, Godina_Mesec, Godina, Mesec from "
                                               "dolmBoln where BolnGodina_Mesec=? order by EGN"),
                                {QString::fromLatin1(bolnMonth)});
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4.%5")
                        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString());
        return rows;
    }

    void runStep() const { Rest_FindBolnMesecList(context(QStringLiteral("dolmBoln"), 56)); }
};

TEST_F(FindBolnMesecListTest, CopiesTheRowsOfTheEarliestMonthToJanuary2005)
{
    // Inserted out of order: the earliest value is not the first row.
    addRow("2004-06-01 00:00:00", "1111111111", 10);
    // The earliest month has two rows, so a step that copied just one would be noticed.
    addRow("2004-03-01 00:00:00", "2222222222", 20);
    addRow("2004-03-01 00:00:00", "3333333333", 30);
    // A month after January 2005 must neither stop the step nor be copied.
    addRow("2005-02-01 00:00:00", "4444444444", 40);

    runStep();

    const QStringList earliest = rowsOf("2004-03-01 00:00:00");
    EXPECT_EQ(earliest, (QStringList{QStringLiteral("2222222222 20 2004-12-01 00:00:00 2004.12"),
                                     QStringLiteral("3333333333 30 2004-12-01 00:00:00 2004.12")}));
    // The copies differ from their source only in the sick-leave month; Godina_Mesec, Godina and
    // Mesec still say December 2004.
    EXPECT_EQ(rowsOf("2005-01-01 00:00:00"), earliest);
    // Four rows inserted by the test and two copies; the source rows stay.
    EXPECT_EQ(rowCount(QStringLiteral("dolmBoln")), 6);

    // Once January 2005 has rows, the step changes nothing.
    runStep();
    // A second copy would make it 8.
    EXPECT_EQ(rowCount(QStringLiteral("dolmBoln")), 6);
}

TEST_F(FindBolnMesecListTest, LeavesATableWithJanuary2005OrWithoutRowsAlone)
{
    // An empty table has no earliest month, so there is nothing to copy and no error.
    runStep();
    EXPECT_EQ(rowCount(QStringLiteral("dolmBoln")), 0);

    addRow("2004-03-01 00:00:00", "2222222222", 20);
    // One row in January 2005 is enough to stop the step: the row of March 2004 is not copied and
    // the count stays 2.
    addRow("2005-01-01 00:00:00", "1111111111", 10);
    runStep();
    EXPECT_EQ(rowCount(QStringLiteral("dolmBoln")), 2);
}

// ---- Rest_UpdateParagraphs ----

TEST_F(MigrationStepsTest, UpdateParagraphsInsertsMissingRowsOncePerPass)
{
    const int builtIn = rowCount(QStringLiteral("dolmParagraphs"));
    // Pins the number of built-in rows, so that the comparisons below cannot pass on an empty or
    // partly filled table.
    ASSERT_EQ(builtIn, 22);
    const QString remove = QStringLiteral("delete from dolmParagraphs where Paragraph in ('550101', '$ДОД')");
    const QString missing = QStringLiteral(
        "select count(*) from dolmParagraphs where Paragraph in ('550101', '$ДОД')");
    // Two rows are removed and a third is changed below: the step must restore the first two and
    // leave the user's own text and percentage alone.
    db().exec(remove);
    db().exec(QStringLiteral("update dolmParagraphs set \"Desc\"='свой текст', Percent=99 "
                             "where Paragraph='560101'"));
    // Cleared so that the step is sure to run, whatever has set the flag before.
    SetParagraphsDone(false);

    Rest_UpdateParagraphs(context(QStringLiteral("dolmParagraphs"), 64));

    EXPECT_EQ(rowCount(QStringLiteral("dolmParagraphs")), builtIn);
    QSqlQuery back = db().exec(QStringLiteral(
        "select \"Desc\", Percent, BankaID, Smetka, BIN, Poluch from dolmParagraphs where Paragraph='$ДОД'"));
    ASSERT_TRUE(back.next());
    EXPECT_EQ(back.value(0).toString(), QStringLiteral("ДОД за тр. и служ. правоотн."));
    EXPECT_EQ(back.value(1).toInt(), 0);
    EXPECT_EQ(back.value(2).toInt(), 2);
    // The restored row has no account: the column is null, not an empty text.
    EXPECT_TRUE(back.value(3).isNull());
    EXPECT_EQ(back.value(4).toString(), QStringLiteral("7301120004"));
    EXPECT_EQ(back.value(5).toString(), QStringLiteral("ТП на НАП"));
    QSqlQuery own = db().exec(QStringLiteral(
        "select \"Desc\", Percent from dolmParagraphs where Paragraph='560101'"));
    ASSERT_TRUE(own.next());
    EXPECT_EQ(own.value(0).toString(), QStringLiteral("свой текст"));
    EXPECT_EQ(own.value(1).toInt(), 99);
    // The step sets the flag itself, and this turns later calls in the same pass into no-ops.
    EXPECT_TRUE(ParagraphsDone());

    // Later in the same pass the step does nothing...
    db().exec(remove);
    Rest_UpdateParagraphs(context(QStringLiteral("dolmParagraphs"), 64));
    // Both rows are still missing, so the flag was respected.
    EXPECT_EQ(value(missing).toInt(), 0);
    // ...unless it is called with version 0 (the main window's command).
    Rest_UpdateParagraphs(context(QString(), 0));
    // Version 0 bypasses the flag, which is still set here, and both rows come back.
    EXPECT_EQ(value(missing).toInt(), 2);
    EXPECT_EQ(rowCount(QStringLiteral("dolmParagraphs")), builtIn);
}

// ---- Rest_MoveNomInvalid2 ----

struct TInvalidCase {
    const char *name;
    QStringList oldColumns;    // columns added to dolmNom
    const char *source;        // the column whose values aInv must get; empty: none
};

// The parameter interface is added to the existing fixture, as for the recreate steps.
class MoveNomInvalid2Test : public MigrationStepsTest, public testing::WithParamInterface<TInvalidCase>
{
};

TEST_P(MoveNomInvalid2Test, MovesTheOldFlagIntoAInv)
{
    for (const QString &column : GetParam().oldColumns)
        db().exec(QStringLiteral("alter table dolmNom add column %1 BOOLEAN").arg(FolderDb::quoted(column)));
    // Row i has aInv = 2 (a marker), and the old columns 1/0 in opposite patterns.
    const std::vector<std::pair<int, int>> values = {{1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < int(values.size()); ++i) {
        // The marker 2 is neither of the values that the old flags hold, so an untouched aInv can
        // be told from one that was moved.
        db().exec(QStringLiteral("insert into dolmNom (Type, Ime, aInv) values (1, ?, 2)"),
                  {QStringLiteral("Лице%1").arg(i)});
        const int id = db().scalar(QStringLiteral("select max(ID) from dolmNom")).toInt();
        for (const QString &column : GetParam().oldColumns) {
            // Compared without regard to case, because the cases add the column both as INV and as
            // inv.
            const bool isInv = column.compare(QStringLiteral("inv"), Qt::CaseInsensitive) == 0;
            // The rows get 1, 0, 1 in inv and 0, 1, 1 in invalid2. The first two rows differ, so
            // the result shows which column was read.
            db().exec(QStringLiteral("update dolmNom set %1=? where ID=?").arg(FolderDb::quoted(column)),
                      {isInv ? values[i].first : values[i].second, id});
        }
    }

    Rest_MoveNomInvalid2(context(QStringLiteral("dolmNom"), 104));

    const QString source = QString::fromLatin1(GetParam().source);
    QSqlQuery q = db().exec(QStringLiteral("select aInv from dolmNom order by ID"));
    for (int i = 0; i < int(values.size()); ++i) {
        ASSERT_TRUE(q.next());
        // Without an old column aInv must keep its marker; otherwise it takes the pattern of the
        // source column, for example 1, 0, 1 for inv.
        const int expected = source.isEmpty() ? 2
                             : source == QLatin1String("inv") ? values[i].first
                                                              : values[i].second;
        EXPECT_EQ(q.value(0).toInt(), expected) << "row " << i;
    }
}

// With both columns present inv wins, although it is added after invalid2, so the choice does not
// depend on the column order. The last case has neither column and must pass without an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveNomInvalid2Test,
    testing::Values(TInvalidCase{"Inv", {QStringLiteral("INV")}, "inv"},
                    TInvalidCase{"Invalid2", {QStringLiteral("Invalid2")}, "invalid2"},
                    TInvalidCase{"BothInvFirst", {QStringLiteral("invalid2"), QStringLiteral("inv")}, "inv"},
                    TInvalidCase{"Neither", {}, ""}),
    [](const testing::TestParamInfo<TInvalidCase> &info) { return std::string(info.param.name); });

// ---- Rest_WidenBankName ----

TEST_F(MigrationStepsTest, WidenBankNameKeepsTheValues)
{
    // The older layout declared the name narrower.
    db().exec(QStringLiteral("update dolmBanki set Ime='Обединена българска банка АД - клон'"
                             " where BankovKod='88878360'"));
    // Puts the whole table into one string, so that a single comparison covers the IDs, the values
    // and the number of rows. ifnull is needed because joining text with null gives null, and
    // group_concat would then silently skip that bank.
    const QString snapshot = QStringLiteral(
        "select group_concat(ID || '|' || Ime || '|' || BankovKod || '|' || ifnull(Klon, ''), ';') "
        "from (select * from dolmBanki order by ID)");
    const QString before = value(snapshot).toString();
    // The statement is read before the table is renamed below, since SQLite rewrites the stored
    // text on a rename. Only the width of Ime is changed, so the other columns keep their
    // declaration.
    const QString sql = value(QStringLiteral("select sql from sqlite_master where name='dolmBanki'"))
                            .toString()
                            .replace(QStringLiteral("\"Ime\" VARCHAR(35)"), QStringLiteral("\"Ime\" VARCHAR(30)"));
    // If the declaration changed, the replacement would find nothing and the test would pass
    // without ever having a narrow column.
    ASSERT_TRUE(sql.contains(QStringLiteral("VARCHAR(30)")));
    // The old table gives up its name first, because the saved statement creates dolmBanki again;
    // the rows are then copied over and the old table is dropped.
    db().exec(QStringLiteral("alter table dolmBanki rename to dolmBankiOld"));
    db().exec(sql);
    db().exec(QStringLiteral("insert into dolmBanki select * from dolmBankiOld"));
    db().exec(QStringLiteral("drop table dolmBankiOld"));

    Rest_WidenBankName(context(QStringLiteral("dolmBanki"), 111));

    // The changed name has 35 characters, which fills the wider column exactly and would not fit
    // into 30, so a shortened value would show here.
    EXPECT_EQ(value(snapshot).toString(), before);
    // SQLite does not enforce the length of a VARCHAR, so the declared type has to be checked
    // apart from the values.
    EXPECT_EQ(value(QStringLiteral("select type from pragma_table_info('dolmBanki') where name='Ime'"))
                  .toString(),
              QStringLiteral("VARCHAR(35)"));
}

// ---- Rest_PorNomer2011 ----

struct TPorNomerCase {
    const char *name;
    QVariant sega;       // firma_porNomer_sega; invalid: no row
    QVariant stored2011; // porN_2011 before the step; invalid: no row
    QVariant stored2010;
    QString expected2011;
    QString expected2010;
};

class PorNomer2011Test : public MigrationStepsTest, public testing::WithParamInterface<TPorNomerCase>
{
protected:
    void store(const QString &key, const QVariant &stored) const
    {
        // An invalid value writes no row at all, while an empty text writes a row with empty
        // content; the step must treat both as empty.
        if (stored.isValid())
            WriteConfigValue(db(), key, stored.toString());
    }
};

TEST_P(PorNomer2011Test, WritesOnlyEmptyKeys)
{
    const TPorNomerCase &c = GetParam();
    // The keys are written in another letter case than the one used for reading below, so the
    // lookup has to ignore case; the cases with stored values depend on it.
    store(QStringLiteral("firma_pornomer_sega"), c.sega);
    store(QStringLiteral("porn_2011"), c.stored2011);
    store(QStringLiteral("porn_2010"), c.stored2010);

    Rest_PorNomer2011(context(QStringLiteral("dolmConfig"), 118));
    // A setting of 5 gives 7 for 2011 and 5 for 2010, and 2 gives 4 and 2. A setting of 1 gives 1
    // for both years, and a missing or unreadable one gives 0 for both.
    EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("porN_2011")), c.expected2011);
    EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("porN_2010")), c.expected2010);

    // A retry (after counted errors, or a full run) overwrites nothing.
    WriteConfigValue(db(), QStringLiteral("firma_porNomer_sega"), QStringLiteral("40"));
    // The setting is now 40, so a step that wrote again would give other numbers. A stored 0
    // counts as a value too and is kept.
    Rest_PorNomer2011(context(QStringLiteral("dolmConfig"), 118));
    EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("porN_2011")), c.expected2011);
    EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("porN_2010")), c.expected2010);
}

// A default-constructed QVariant is invalid, which store() takes as "no row".
const QVariant s_noRow;

// The two years are decided separately: with 12 stored for 2011 and nothing for 2010, the first
// stays 12 and the second becomes 5. The last case stores empty texts and expects the same result
// as with no rows, 7 and 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, PorNomer2011Test,
    testing::Values(
        TPorNomerCase{"Five", QStringLiteral("5"), s_noRow, s_noRow, QStringLiteral("7"), QStringLiteral("5")},
        TPorNomerCase{"Two", QStringLiteral("2"), s_noRow, s_noRow, QStringLiteral("4"), QStringLiteral("2")},
        TPorNomerCase{"One", QStringLiteral("1"), s_noRow, s_noRow, QStringLiteral("1"), QStringLiteral("1")},
        TPorNomerCase{"NoSetting", s_noRow, s_noRow, s_noRow, QStringLiteral("0"), QStringLiteral("0")},
        TPorNomerCase{"NotANumber", QStringLiteral("abc"), s_noRow, s_noRow, QStringLiteral("0"),
                      QStringLiteral("0")},
        TPorNomerCase{"Stored2011Kept", QStringLiteral("5"), QStringLiteral("12"), s_noRow,
                      QStringLiteral("12"), QStringLiteral("5")},
        TPorNomerCase{"BothKept", QStringLiteral("5"), QStringLiteral("12"), QStringLiteral("11"),
                      QStringLiteral("12"), QStringLiteral("11")},
        TPorNomerCase{"EmptyTextIsEmpty", QStringLiteral("5"), QStringLiteral(""), QStringLiteral(""),
                      QStringLiteral("7"), QStringLiteral("5")}),
    [](const testing::TestParamInfo<TPorNomerCase> &info) { return std::string(info.param.name); });

} // namespace

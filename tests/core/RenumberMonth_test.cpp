/*
 * Checks RenumberMonth, which numbers the employees of one month from 1 by department, then name,
 * then earlier number. The employees' rows pass through the work table dolmVedomPren and return to
 * dolmVedom under new IDs, so the dolmObez records that point at them must be linked again. The
 * tests fill both tables through the fixture, run the renumbering and read the tables back,
 * finding rows by EGN because IDs and numbers change. Owners' rows and other months must stay as
 * they were, and a failed run must leave numbers, IDs and links untouched. The recording sink and
 * waiting forms show which messages and windows the run produced.
 */
#include <map>
#include <optional>
#include <vector>

#include <QDate>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "DataVersion.h"
#include "DebugShowDataset.h"
#include "EQdException.h"
#include "FirmFolderFixture.h"
#include "MonthKey.h"
#include "QStringPrinter.h"
#include "QdFiles.h"
#include "RecordingMessageSink.h"
#include "RecordingWaitingForm.h"
#include "RenumberMonth.h"
#include "TableCreators.h"

namespace {

// June is the month the tests renumber; May holds the rows and records that must not change.
const QDate s_june(2011, 6, 1);
const QDate s_may(2011, 5, 1);

struct RowSpec {
    // Rows are looked up by month and EGN, so an EGN must not repeat within a month.
    const char *egn;
    const char *ime;
    int nomer;
    // No value is stored as NULL, which sorts before every department number.
    std::optional<int> otdel;
    int vid = 0; // 1: an owner's row
};

class RenumberMonthTest : public FirmFolderFixture
{
protected:
    // Returns the ID of the new row. The position is made from the EGN and Vuznagr from the number
    // (number 3 gives 703), so rows whose values got mixed up would differ in contents().
    qint64 addRow(const QDate &month, const RowSpec &row)
    {
        db().exec(QStringLiteral("insert into dolmVedom (godina_mesec, nomer, IsSobst, ime, Vid, EGN, Otdel, "
                                 "dlujnost, Vuznagr) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {MonthKey(month), row.nomer, row.vid == 1 ? 1 : 0, QString::fromUtf8(row.ime), row.vid,
                   QString::fromLatin1(row.egn), row.otdel ? QVariant(*row.otdel) : QVariant(),
                   QStringLiteral("Длъжност ") + QString::fromLatin1(row.egn), 700 + row.nomer});
        return idOf(month, QString::fromLatin1(row.egn));
    }

    qint64 idOf(const QDate &month, const QString &egn) const
    {
        return db().scalar(QStringLiteral("select ID from dolmVedom where godina_mesec = ? and EGN = ?"),
                           {MonthKey(month), egn})
            .toLongLong();
    }

    // The new record's ID is read as the highest one, so this relies on IDs growing with each
    // insert. The link is a QVariant so that a test can store null as well as 0.
    qint64 addObez(const QDate &month, const char *egn, const QVariant &vedomId)
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, VedomID) values (?, ?, 1, ?)"),
                  {MonthKey(month), QString::fromLatin1(egn), vedomId});
        return db().scalar(QStringLiteral("select max(ID) from dolmObez")).toLongLong();
    }

    // Returned as a QVariant because a null link and a link of 0 must stay distinguishable.
    QVariant linkOf(qint64 obezId) const
    {
        return db().scalar(QStringLiteral("select VedomID from dolmObez where ID = ?"), {obezId});
    }

    // "nomer:ime" of the month's rows of one kind (employees or owners), by number.
    QStringList numbered(const QDate &month, bool owners = false) const
    {
        QStringList result;
        // (Vid = 1) yields 1 or 0 in SQLite and is compared with the bound value: 1 selects the
        // owners, 0 the employees.
        QSqlQuery rows = db().exec(QStringLiteral("select nomer, ime from dolmVedom where godina_mesec = ? and "
                                                  "(Vid = 1) = ? order by nomer"),
                                   {MonthKey(month), owners ? 1 : 0});
        while (rows.next())
            result << rows.value(0).toString() + QLatin1Char(':') + rows.value(1).toString();
        return result;
    }

    // Every stored value of the month's rows, by EGN, the ID and the number left out.
    std::map<QString, QVariantMap> contents(const QDate &month) const
    {
        std::map<QString, QVariantMap> result;
        QSqlQuery rows = db().exec(QStringLiteral("select * from dolmVedom where godina_mesec = ?"), {MonthKey(month)});
        while (rows.next()) {
            QVariantMap values;
            // The columns are taken from the table itself, so a column added later is compared
            // without a change here.
            for (const QString &column : db().columnNames(QStringLiteral("dolmVedom"))) {
                if (column.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0
                    && column.compare(QLatin1String("nomer"), Qt::CaseInsensitive) != 0)
                    values.insert(column, rows.value(column));
            }
            // Keyed by EGN, the result does not depend on the order in which the rows are read.
            result[rows.value(QStringLiteral("EGN")).toString()] = values;
        }
        return result;
    }

    // The numbers, IDs and links of everything, to compare before and after a failure.
    QStringList snapshot() const
    {
        // Lines starting with V are payroll rows and those with O are benefit links. Sorting by ID
        // makes two snapshots comparable line by line, and a null link is spelled out so that it
        // differs from 0.
        QStringList result;
        QSqlQuery rows = db().exec(QStringLiteral("select ID, godina_mesec, nomer, EGN from dolmVedom order by ID"));
        while (rows.next())
            result << QStringLiteral("V %1 %2 %3 %4")
                          .arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                               rows.value(3).toString());
        QSqlQuery links = db().exec(QStringLiteral("select ID, VedomID from dolmObez order by ID"));
        while (links.next())
            result << QStringLiteral("O %1 %2").arg(links.value(0).toString(),
                                                    links.value(1).isNull() ? QStringLiteral("null")
                                                                            : links.value(1).toString());
        return result;
    }

    // As members these are set up before the test body runs, and each test starts with empty
    // recordings.
    RecordingMessageSink sink;
    RecordingWaitingFormFactory waitingForms;
};

} // namespace

// ---- The order ----

struct OrderCase {
    const char *name;
    std::vector<RowSpec> rows;
    QStringList employees; // "nomer:ime" after the run
};

class RenumberMonthOrder : public RenumberMonthTest, public testing::WithParamInterface<OrderCase>
{
};

TEST_P(RenumberMonthOrder, NumbersTheEmployeesByDepartmentThenNameAndLeavesTheOwners)
{
    const OrderCase &c = GetParam();
    // The owners' numbers 1 and 4 overlap those the employees get. They must stay, because the two
    // kinds are numbered apart.
    addRow(s_june, {"9000000001", "Собственик Първи", 1, 5, 1});
    addRow(s_june, {"9000000002", "Собственик Втори", 4, std::nullopt, 1});
    for (const RowSpec &row : c.rows)
        addRow(s_june, row);
    // Read before the run, so the comparison is with what was stored.
    const QStringList owners = numbered(s_june, true);

    RenumberMonth(db(), s_june);

    EXPECT_EQ(numbered(s_june), c.employees);
    EXPECT_EQ(numbered(s_june, true), owners);
    EXPECT_TRUE(sink.messages().empty());
    // The work table must be gone after a successful run.
    EXPECT_FALSE(db().tableExists(QStringLiteral("dolmVedomPren")));
}

// Numbers restart at 1 whatever they were: 40 and 12 become 1 and 2 by name. Андрей sorts first by
// name but comes last, since his department is 2 and the others' is 1. The empty month still has
// its two owners and must pass without a message.
INSTANTIATE_TEST_SUITE_P(
    Table, RenumberMonthOrder,
    testing::Values(
        OrderCase{"department_before_name",
                  {{"1000000001", "Андрей", 1, 2}, {"1000000002", "Борис", 2, 1}, {"1000000003", "Асен", 3, 1}},
                  {QStringLiteral("1:Асен"), QStringLiteral("2:Борис"), QStringLiteral("3:Андрей")}},
        OrderCase{"no_department_first",
                  {{"1000000001", "Борис", 1, 1}, {"1000000002", "Янко", 2, std::nullopt}},
                  {QStringLiteral("1:Янко"), QStringLiteral("2:Борис")}},
        OrderCase{"names_compared_in_capitals",
                  {{"1000000001", "яна", 1, 1}, {"1000000002", "борис", 2, 1}, {"1000000003", "Ivan", 3, 1},
                   {"1000000004", "Ангел", 4, 1}},
                  {QStringLiteral("1:Ivan"), QStringLiteral("2:Ангел"), QStringLiteral("3:борис"),
                   QStringLiteral("4:яна")}},
        OrderCase{"same_name_keeps_the_earlier_order",
                  {{"1000000001", "Иван Петров", 9, 1}, {"1000000002", "Иван Петров", 3, 1},
                   {"1000000003", "Елена", 7, 1}},
                  {QStringLiteral("1:Елена"), QStringLiteral("2:Иван Петров"), QStringLiteral("3:Иван Петров")}},
        OrderCase{"gaps_closed",
                  {{"1000000001", "Виктор", 40, 3}, {"1000000002", "Галя", 12, 3}},
                  {QStringLiteral("1:Виктор"), QStringLiteral("2:Галя")}},
        OrderCase{"empty_month", {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The order table shows only number and name, which cannot tell two people of the same name apart.
// Here the EGN does: the row that had 3 gets 1, ahead of the one that had 9.
TEST_F(RenumberMonthTest, TiesByNameGoByTheEarlierNumber)
{
    addRow(s_june, {"1000000001", "Иван Петров", 9, 1});
    addRow(s_june, {"1000000002", "Иван Петров", 3, 1});
    RenumberMonth(db(), s_june);
    EXPECT_EQ(db().scalar(QStringLiteral("select nomer from dolmVedom where EGN = ?"), {QStringLiteral("1000000002")})
                  .toInt(),
              1);
}

// ---- The rows and their links ----

TEST_F(RenumberMonthTest, EveryColumnButTheIdAndTheNumberIsKeptAndOtherMonthsStay)
{
    addRow(s_june, {"1000000001", "Цветан", 1, 1});
    addRow(s_june, {"1000000002", "Борис", 2, 1});
    // Sets columns that addRow leaves out; a copy that listed its columns and missed one of these
    // would lose the value. The four decimals would show a rounded amount.
    db().exec(QStringLiteral("update dolmVedom set Familia = ?, BegDate = ?, Chlen114 = 1, BankPaySuma = ? "
                             "where EGN = ?"),
              {QStringLiteral("Цветанов"), QStringLiteral("2011-06-03"), 123.4567, QStringLiteral("1000000001")});
    // The same person in May, with number 7, shows that the run selects by month and not by
    // person.
    const qint64 mayRow = addRow(s_may, {"1000000001", "Цветан", 7, 1});
    const auto before = contents(s_june);
    const auto mayBefore = contents(s_may);
    // Building the work table must not change the data version stored for the folder.
    const int version = ReadDataVersion(folder());

    RenumberMonth(db(), s_june);

    EXPECT_EQ(contents(s_june), before);
    EXPECT_EQ(contents(s_may), mayBefore);
    EXPECT_EQ(idOf(s_may, QStringLiteral("1000000001")), mayRow);
    EXPECT_EQ(numbered(s_june), (QStringList{QStringLiteral("1:Борис"), QStringLiteral("2:Цветан")}));
    EXPECT_EQ(numbered(s_may), QStringList{QStringLiteral("7:Цветан")});
    EXPECT_EQ(ReadDataVersion(folder()), version);
}

TEST_F(RenumberMonthTest, BenefitRecordsFollowTheirRowsAndNothingElseMoves)
{
    // The three employees are entered in the reverse of their final order, so Цветан goes from 1
    // to 3 and Ангел from 3 to 1, while the owner keeps number 1.
    const qint64 ownerId = addRow(s_june, {"9000000001", "Собственик", 1, std::nullopt, 1});
    const qint64 oldC = addRow(s_june, {"1000000001", "Цветан", 1, 1});
    const qint64 oldB = addRow(s_june, {"1000000002", "Борис", 2, 1});
    const qint64 oldA = addRow(s_june, {"1000000003", "Ангел", 3, 1});
    const qint64 recC = addObez(s_june, "1000000001", oldC);
    const qint64 recB = addObez(s_june, "1000000002", oldB);
    // A second record for the same row: all records of a row must be moved, not just one.
    const qint64 recB2 = addObez(s_june, "1000000002", oldB);
    // Links of 0 and null point at no row and must stay so, even though the person has a row in
    // the month.
    const qint64 recZero = addObez(s_june, "1000000003", 0);
    const qint64 recNull = addObez(s_june, "1000000003", QVariant());
    const qint64 recOwner = addObez(s_june, "9000000001", ownerId);
    // Records of another month whose links equal IDs of the month's rows and of the
    // work table's rows (numbered from 1).
    std::vector<std::pair<qint64, qint64>> others;
    // An update that matched on VedomID alone, without the month, would change these records.
    for (qint64 link : {qint64(1), qint64(2), qint64(3), oldA, oldB, oldC})
        others.emplace_back(addObez(s_may, "1000000001", link), link);

    RenumberMonth(db(), s_june);

    const qint64 newB = idOf(s_june, QStringLiteral("1000000002"));
    const qint64 newC = idOf(s_june, QStringLiteral("1000000001"));
    // The row was really stored anew; with an unchanged ID the link checks below would prove
    // nothing.
    EXPECT_NE(newC, oldC);
    EXPECT_EQ(linkOf(recC).toLongLong(), newC);
    EXPECT_EQ(linkOf(recB).toLongLong(), newB);
    EXPECT_EQ(linkOf(recB2).toLongLong(), newB);
    EXPECT_EQ(linkOf(recZero).toLongLong(), 0);
    EXPECT_TRUE(linkOf(recNull).isNull());
    EXPECT_EQ(linkOf(recOwner).toLongLong(), ownerId);
    // The owner's row keeps its ID, so its record needs no new link.
    EXPECT_EQ(idOf(s_june, QStringLiteral("9000000001")), ownerId);
    for (const auto &[record, link] : others)
        EXPECT_EQ(linkOf(record).toLongLong(), link) << "record " << record;
    EXPECT_EQ(numbered(s_june), (QStringList{QStringLiteral("1:Ангел"), QStringLiteral("2:Борис"),
                                             QStringLiteral("3:Цветан")}));
    // The run showed its progress window without a bar and closed it.
    ASSERT_EQ(waitingForms.windows().size(), 1u);
    EXPECT_EQ(waitingForms.windows()[0]->title, QStringLiteral("Преномериране..."));
    EXPECT_TRUE(waitingForms.windows()[0]->disableOthers);
    EXPECT_FALSE(waitingForms.windows()[0]->showBar);
    // The recording outlives the window, so its end can be checked after the run.
    EXPECT_FALSE(waitingForms.windows()[0]->alive);
}

// ---- Failures change nothing ----

TEST_F(RenumberMonthTest, ABusyWorkTableStopsTheRunWithTheFirstMessage)
{
    addRow(s_june, {"1000000001", "Цветан", 1, 1});
    const qint64 row = addRow(s_june, {"1000000002", "Борис", 2, 1});
    addObez(s_june, "1000000002", row);
    // A work table left over from before, which the run has to drop before it can build its own.
    CreateVedomTable(folder(), QStringLiteral("dolmVedomPren"));
    for (int i = 0; i < 3; ++i)
        db().exec(QStringLiteral("insert into dolmVedomPren (godina_mesec, nomer, ime, Vid, EGN) "
                                 "values ('2001-01-01', ?, 'x', 0, 'x')"),
                  {i + 1});
    const QStringList before = snapshot();
    {
        // A reader of the leftover table keeps it from being dropped.
        QSqlQuery reader(db().database());
        // The reader uses the same connection as the run. Stopped on the first of three rows, its
        // statement is unfinished, and SQLite refuses to drop a table that is being read.
        reader.setForwardOnly(true);
        ASSERT_TRUE(reader.exec(QStringLiteral("select nomer from dolmVedomPren")));
        ASSERT_TRUE(reader.next());

        // This failure is reported by a message and a normal return; a failure during the
        // rewriting reaches the caller as an exception instead.
        RenumberMonth(db(), s_june);
    }

    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Възникна грешка при преномериране\n\r\n\rВременната "
                                                       "таблица не може да се пресъздаде")});
    EXPECT_EQ(snapshot(), before);
    // The run stops before it opens its progress window.
    EXPECT_TRUE(waitingForms.windows().empty());
}

// The trigger refuses number 2 for an employee, so the failure comes when part of the month is
// already rewritten and there is something to undo. Being a temp trigger it exists only on this
// connection, which the run shares through db().
TEST_F(RenumberMonthTest, AFailureMidwayRollsEverythingBack)
{
    addRow(s_june, {"9000000001", "Собственик", 1, std::nullopt, 1});
    const qint64 c = addRow(s_june, {"1000000001", "Цветан", 1, 1});
    const qint64 b = addRow(s_june, {"1000000002", "Борис", 2, 1});
    const qint64 a = addRow(s_june, {"1000000003", "Ангел", 3, 1});
    addObez(s_june, "1000000001", c);
    addObez(s_june, "1000000002", b);
    addObez(s_june, "1000000003", a);
    const QStringList before = snapshot();
    // The second row inserted back into the sheet is refused.
    db().exec(QStringLiteral("create temp trigger refuse_second before insert on main.dolmVedom "
                             "when new.nomer = 2 and new.Vid <> 1 begin select raise(abort, 'отказан запис'); end"));

    try {
        RenumberMonth(db(), s_june);
        // Without this a run that ended normally would pass the test unnoticed.
        ADD_FAILURE() << "the run did not fail";
    } catch (const EQdException &e) {
        // The text raised by the trigger must reach the caller inside the exception.
        EXPECT_TRUE(e.message().contains(QStringLiteral("отказан запис"))) << e.message().toStdString();
    }
    db().exec(QStringLiteral("drop trigger temp.refuse_second"));

    EXPECT_EQ(snapshot(), before);
    // The rollback covers the work table too.
    EXPECT_FALSE(db().tableExists(QStringLiteral("dolmVedomPren")));
    // The run shows nothing itself here; reporting is left to the caller.
    EXPECT_TRUE(sink.messages().empty());
    ASSERT_EQ(waitingForms.windows().size(), 1u);
    // The window must be closed on the way out of an exception as well.
    EXPECT_FALSE(waitingForms.windows()[0]->alive);
}

// ---- The debug view ----

// The developer's view of the work table opens only when the program runs with
// the argument "debug" (CTest runs this test once more with it).
TEST_F(RenumberMonthTest, DebugViewShowsTheWorkTableInItsNewOrderOnlyInDebugMode)
{
    addRow(s_june, {"1000000001", "Цветан", 1, 1});
    addRow(s_june, {"1000000002", "Борис", 2, 1});
    QList<QStringList> shown;
    // While this object lives, the lambda receives the dataset the debug view would show, so it
    // must be declared before the run.
    const ScopedShowDatasetHook view([&shown](DataSet &rows) {
        QStringList names;
        for (rows.first(); !rows.eof(); rows.next())
            names << rows.fieldByName(QStringLiteral("ime")).asString();
        // One list is added per call, so the comparison below also checks that the view opened
        // exactly once.
        shown << names;
    });

    RenumberMonth(db(), s_june);

    if (IsDebugMode())
        EXPECT_EQ(shown, QList<QStringList>{(QStringList{QStringLiteral("Борис"), QStringLiteral("Цветан")})});
    else
        EXPECT_TRUE(shown.isEmpty());
    // The numbering comes out the same with or without the debug view, even though the hook moves
    // the cursor of the dataset it is given.
    EXPECT_EQ(numbered(s_june), (QStringList{QStringLiteral("1:Борис"), QStringLiteral("2:Цветан")}));
}

/*
 * Drives TPrehvurl against a payroll database and checks what a copy of March 2011 into later
 * months leaves in the tables. A typical test stores source and target rows, gets a configured
 * object from run(), calls Execute() and then reads back rows, benefit records, family rows and
 * shown messages. The hook called before a recalculation lets tests watch a row half way, plant
 * data or force a failure. Parameterized tables cover the clash rules, number choice, leavers and
 * days worked. The last tests fill a month through the sheet and kill a child process mid-run to
 * check that the tables come back unchanged.
 */
#include <QDate>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "EQdException.h"
#include "IMonthDataPrompts.h"
#include "MessageSink.h"
#include "MonthLock.h"
#include "PayrollMonthsFixture.h"
#include "RecordingWaitingForm.h"
#include "TPrehvurl.h"

namespace {

using Kind = RecordingMessageSink::Kind;

// Base of nearly all suites here. run() returns the object before Execute(), so a test can still
// narrow it by EGN, by group or with a dataset. The default way 2 keeps a row the person already
// has in the target month.
class PrehvurlTest : public PayrollMonthsFixture
{
protected:
    // A run from March into the months given, with the clash rule.
    TPrehvurl run(const QDate &first, const QDate &last, int copyWay = 2)
    {
        TPrehvurl p(db(), *hooked);
        p.SetFromMesec(march);
        p.SetToMesecBeg(first);
        p.SetToMesecEnd(last);
        p.SetCopyWay(copyWay);
        return p;
    }
};

TEST_F(PrehvurlTest, SettingsStartWithBothCopyFlagsAndEverythingElseEmpty)
{
    // No setter has run, so these are the constructor's own values. The copy flags start true,
    // which is why later tests only ever switch one off.
    const TPrehvurl p(db(), *hooked);
    EXPECT_TRUE(p.Settings().CopySluz);
    EXPECT_TRUE(p.Settings().CopySobst);
    EXPECT_EQ(p.Settings().CopyWay, 0);
    EXPECT_TRUE(p.Settings().EGN.isEmpty());
    EXPECT_FALSE(p.Settings().FromMesec.isValid());
    EXPECT_FALSE(p.Settings().ToMesecBeg.isValid());
    EXPECT_FALSE(p.Settings().ToMesecEnd.isValid());
    EXPECT_EQ(p.Settings().DecaTable, nullptr);
    EXPECT_EQ(p.Settings().VedomDataset, nullptr);
    // Pins the sizes of the two column lists, so adding or dropping a column in either one must be
    // matched here.
    EXPECT_EQ(TPrehvurl::SobstColumns().size(), 22);
    EXPECT_EQ(TPrehvurl::SluzColumns().size(), 44);
}

TEST_F(PrehvurlTest, CopiesAnEmployeeIntoTheNextMonthComputedWithItsDaysAndFamily)
{
    // The values are chosen to tell three fates apart: dlujnost is carried as it is, the Klas_
    // fields feed the service step, and Izravn is nonzero so that the 0 expected in April proves
    // it was left behind.
    storeRow(march, 3, egnA,
             vals({{"dlujnost", QStringLiteral("Готвач")}, {"Klas_CurGodini", 2}, {"Klas_CurMeseci", 11},
                   {"Klas_CurDni", 20.5}, {"Klas_Proc", 0.6}, {"DOD", 55.5}, {"Izravn", 7}}));
    storeFamilyMember(march, egnA);

    TPrehvurl p = run(april, april);
    EXPECT_TRUE(p.Execute());

    EXPECT_EQ(monthRows(april), QStringList{egnA + QStringLiteral("#3")});
    EXPECT_EQ(value(april, egnA, QStringLiteral("dlujnost")).toString(), QStringLiteral("Готвач"));
    EXPECT_EQ(value(april, egnA, QStringLiteral("OtrDni")).toInt(), 21) << "April 2011 has 21 working days";
    EXPECT_EQ(value(april, egnA, QStringLiteral("BrDniStaz")).toDouble(), 21);
    EXPECT_FALSE(value(april, egnA, QStringLiteral("OsnZap")).isNull()) << "computed";
    EXPECT_EQ(value(april, egnA, QStringLiteral("Izravn")).toDouble(), 0) << "not copied";
    // Rez4=1 together with a month key marks a family row belonging to that month. Exactly one is
    // expected, as the source month has one.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmDeca where Godina_mesec=? and Sluj_EGN=? and Rez4=1"),
                     {MonthKey(april), egnA})
                  .toInt(),
              1);
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PrehvurlTest, NothingToCopyGivesFalse)
{
    // March has no rows yet, so the first call finds no source. The same object is then run again
    // with a source row but both groups switched off, which must also give false and write
    // nothing.
    TPrehvurl p = run(april, april);
    EXPECT_FALSE(p.Execute());
    p.SetCopySluz(false);
    p.SetCopySobst(false);
    storeRow(march, 1, egnA);
    EXPECT_FALSE(p.Execute());
    EXPECT_TRUE(monthRows(april).isEmpty());
}

// ---- Clashes with rows already in the target month ----

struct ClashCase {
    const char *name;
    // 0 asks, 1 replaces, 2 keeps the existing row, 3 empties the month before copying.
    int copyWay;
    std::vector<int> answers; // scripted answers to the question
    QStringList april;        // the month's rows afterwards, "EGN#nomer"
    double wageA;             // Vuznagr of egnA's employee row in April
    int recordsA;             // egnA's benefit records of April
};
// The test library finds this by argument-dependent lookup, so it has to stay in the namespace of
// the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ClashCase &c, std::ostream *os) { *os << c.name; }

class PrehvurlClash : public PrehvurlTest, public testing::WithParamInterface<ClashCase>
{
};

// egnA is in both months with different wages and numbers, so the April wage tells which row
// survived: 1000 comes from March, 500 is the old one. egnB has no clash and must arrive under
// every rule.
TEST_P(PrehvurlClash, SettlesThePersonAlreadyInTheMonthAsTheRuleSays)
{
    const ClashCase &c = GetParam();
    storeRow(march, 3, egnA);
    storeRow(march, 4, egnB);
    const int old = storeRow(april, 7, egnA, vals({{"Vuznagr", 500}}));
    // Bound to the old April row. It has to disappear when that row is replaced and stay when the
    // row is kept.
    storeRecord(april, egnA, old);
    storeRow(april, 1, egnC, vals({{"Vid", 1}, {"IsSobst", 1}})); // an owner row
    for (int a : c.answers)
        sink.answer(a);

    TPrehvurl p = run(april, april, c.copyWay);
    // Owners are not copied in these cases, yet way 3 still deletes egnC's owner row, as the last
    // table entry expects.
    p.SetCopySobst(false);
    EXPECT_TRUE(p.Execute());

    EXPECT_EQ(monthRows(april), c.april);
    EXPECT_EQ(value(april, egnA, QStringLiteral("Vuznagr")).toDouble(), c.wageA);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmObez where EGN=?"), {egnA}).toInt(), c.recordsA);
    QStringList questions;
    // The person is named by the last three digits of the EGN, here 232. The question is expected
    // only where an answer was scripted.
    if (!c.answers.empty())
        questions << QStringLiteral("Желаете ли да прeпокриете информацията за Служител 232 за месец 4 година 2011?");
    EXPECT_EQ(sink.texts(Kind::Dialog), questions);
    EXPECT_EQ(sink.unansweredQuestions(), 0);
}

// The table is built outside any fixture object, hence the s_ forms of the EGNs. Expected rows
// list the employees by number and then the owners, so egnC's number 1 comes last. A replaced row
// keeps its April number 7, while way 3 has emptied the month and the March numbers 3 and 4
// return.
INSTANTIATE_TEST_SUITE_P(
    Table, PrehvurlClash,
    testing::Values(
        ClashCase{"ask_yes_replaces_keeping_the_number", 0, {mrYes},
                  {s_egnB + "#4", s_egnA + "#7", s_egnC + "#1"}, 1000, 0},
        ClashCase{"ask_no_keeps", 0, {mrNo}, {s_egnB + "#4", s_egnA + "#7", s_egnC + "#1"}, 500, 1},
        ClashCase{"always_replaces", 1, {}, {s_egnB + "#4", s_egnA + "#7", s_egnC + "#1"}, 1000, 0},
        ClashCase{"never_replaces", 2, {}, {s_egnB + "#4", s_egnA + "#7", s_egnC + "#1"}, 500, 1},
        ClashCase{"delete_all_first_owners_included", 3, {}, {s_egnA + "#3", s_egnB + "#4"}, 1000, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A clash needs the same person and the same Vid. The April row with Vid 3 is therefore no clash,
// and the copy is added next to it even under the keeping rule.
TEST_F(PrehvurlTest, ARowOfAnotherKindStaysBesideTheCopyWithItsRecords)
{
    storeRow(march, 3, egnA);
    const int other = storeRow(april, 9, egnA, vals({{"Vid", 3}}));
    // The one record of egnA that must survive, because its row stays. The two below have no
    // living row to belong to and are cleared for the person being copied.
    const int kept = storeRecord(april, egnA, other);
    storeRecord(april, egnA);          // bound to no row
    storeRecord(april, egnA, 999999);  // bound to a row that is gone
    storeRecord(april, egnB);          // another person's

    TPrehvurl p = run(april, april, 2);
    EXPECT_TRUE(p.Execute());

    EXPECT_EQ(monthRows(april), (QStringList{egnA + "#3", egnA + "#9"}));
    // The last argument picks the row by Vid, needed now that egnA has two rows in the month.
    EXPECT_EQ(value(april, egnA, QStringLiteral("Vid"), 3).toInt(), 3);
    // Comparing the joined IDs checks both that one record is left and that it is the right one.
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(ID) from dolmObez where EGN=?"), {egnA}).toString(),
              QString::number(kept));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmObez where EGN=?"), {egnB}).toInt(), 1);
}

// The copy would like its March number 3, but egnC holds it in April. The highest employee number
// is 6, so the copy gets 6 + 2 = 8. The owner's 10 belongs to another group and must not count, or
// the result would be 12.
TEST_F(PrehvurlTest, ANumberTakenByAnotherPersonGivesTheGroupsHighestPlusTwo)
{
    storeRow(march, 3, egnA);
    storeRow(april, 3, egnC);
    storeRow(april, 6, egnB);
    storeRow(april, 10, QStringLiteral("5505050050"), vals({{"Vid", 1}, {"IsSobst", 1}}));

    TPrehvurl p = run(april, april, 2);
    p.SetCopySobst(false);
    EXPECT_TRUE(p.Execute());

    EXPECT_EQ(value(april, egnA, QStringLiteral("nomer")).toInt(), 8);
}

struct TakenNumberCase {
    const char *name;
    // A QVariant and not an int, so that a null flag can be stored as well as 0 and 1.
    QVariant takerIsSobst;
    int nomer;
};

class PrehvurlTakenNumber : public PrehvurlTest, public testing::WithParamInterface<TakenNumberCase>
{
};

// Only a row of the employees' group takes the number, an owner flag left null included.
TEST_P(PrehvurlTakenNumber, ByARowOfTheSameGroupOnly)
{
    const TakenNumberCase &c = GetParam();
    storeRow(march, 3, egnA);
    storeRow(april, 6, egnB);
    // Vid is left at the fixture's default in all three cases, so the group is decided by IsSobst
    // alone. With flag 1 the number 3 counts as free and is kept; with 0 or null it is taken, and
    // 6 + 2 gives 8.
    storeRow(april, 3, egnC, vals({{"IsSobst", c.takerIsSobst}}));

    TPrehvurl p = run(april, april, 2);
    p.SetCopySobst(false);
    EXPECT_TRUE(p.Execute());

    EXPECT_EQ(value(april, egnA, QStringLiteral("nomer")).toInt(), c.nomer);
}

INSTANTIATE_TEST_SUITE_P(Table, PrehvurlTakenNumber,
                         testing::Values(TakenNumberCase{"employee", 0, 8},
                                         TakenNumberCase{"flag_null", QVariant(), 8},
                                         TakenNumberCase{"owner", 1, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

// Limits the deletion of way 3 to one person. egnA's April row has another Vid than the copy and
// still goes, unlike under way 2, while the row, record and family row of egnB stay.
TEST_F(PrehvurlTest, CopyWayThreeWithAnEgnDeletesOnlyThatPersonsRowsAndRecords)
{
    storeRow(march, 3, egnA);
    storeRow(april, 5, egnA, vals({{"Vid", 3}}));
    storeRow(april, 6, egnB);
    storeRecord(april, egnA);
    storeRecord(april, egnB);
    storeRecord(april, egnC); // a person without a row in the month: not the run's
    storeFamilyMember(april, egnA);
    storeFamilyMember(april, egnB);
    // Rows with nomer of 0 or below are not people's monthly rows. They are counted before and
    // after, since a delete with too wide a condition would take them too.
    const int firmRows = scalar(QStringLiteral("select count(*) from dolmVedom where nomer<=0")).toInt();

    TPrehvurl p = run(april, april, 3);
    // The blanks around the EGN check that it is trimmed before it is compared with the stored
    // one.
    p.SetEGN(QStringLiteral("  ") + egnA + QStringLiteral(" "));
    EXPECT_TRUE(p.Execute());

    EXPECT_EQ(monthRows(april), (QStringList{egnA + "#3", egnB + "#6"}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmObez where EGN=?"), {egnA}).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmObez where EGN=?"), {egnB}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmObez where EGN=?"), {egnC}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmDeca where Godina_mesec=? and Sluj_EGN=?"),
                     {MonthKey(april), egnB})
                  .toInt(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmVedom where nomer<=0")).toInt(), firmRows);

    // An EGN that would widen the condition as SQL text deletes nothing.
    p.SetEGN(QStringLiteral("x' or '1'='1"));
    // Taken as a plain value the text matches no March row, so there is nothing to copy. Way 3 is
    // still set, so a widened delete would show at once in the April rows and in the count of rows
    // with nomer<=0.
    EXPECT_FALSE(p.Execute());
    EXPECT_EQ(monthRows(april), (QStringList{egnA + "#3", egnB + "#6"}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmVedom where nomer<=0")).toInt(), firmRows);
}

// Each half has its own target month, so the rows of the first run cannot clash with the second or
// hide a wrong copy.
TEST_F(PrehvurlTest, OwnersOnlyOrEmployeesOnly)
{
    storeRow(march, 3, egnA);
    storeRow(march, 1, egnC, vals({{"Vid", 1}, {"IsSobst", 1}, {"OsnZap", 700}}));
    {
        TPrehvurl p = run(april, april);
        p.SetCopySluz(false);
        EXPECT_TRUE(p.Execute());
        EXPECT_EQ(monthRows(april), QStringList{egnC + "#1"});
        EXPECT_EQ(value(april, egnC, QStringLiteral("IsSobst"), 1).toInt(), 1);
    }
    {
        TPrehvurl p = run(may, may);
        p.SetCopySobst(false);
        EXPECT_TRUE(p.Execute());
        EXPECT_EQ(monthRows(may), QStringList{egnA + "#3"});
    }
}

TEST_F(PrehvurlTest, ALockedTargetMonthIsNamedForTheMenuCommand)
{
    TPrehvurl p = run(april, june);
    EXPECT_FALSE(p.TargetLocked());
    // June is locked before May, yet the message must name May: the earliest locked month of the
    // range is reported, and only that one. The exact list also shows that the first, unlocked
    // call said nothing.
    SetMonthLock(db(), true, june);
    SetMonthLock(db(), true, may);
    EXPECT_TRUE(p.TargetLocked());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Месец 5/2011 е заключен и промените са забранени!")});
    TPrehvurl earlier = run(april, april);
    EXPECT_FALSE(earlier.TargetLocked());
}

// ---- Leavers ----

struct LeaverCase {
    const char *name;
    QDate endDate;
    bool notification; // one of the person with the contract date of the end
    // Restricts the run to the leaver. Naming the person outright carries even someone whose
    // contract ended in the middle of the month.
    bool withEgn;
    bool carried;
};
void PrintTo(const LeaverCase &c, std::ostream *os) { *os << c.name; }

class PrehvurlLeaver : public PrehvurlTest, public testing::WithParamInterface<LeaverCase>
{
};

// With no EGN given, an end date inside March drops the person, with or without a notification. An
// end on 31 March carries the person only if a notification exists, and an end in April does not
// matter yet.
TEST_P(PrehvurlLeaver, IsCarriedOnlyToTheMonthsEndWithANotification)
{
    const LeaverCase &c = GetParam();
    storeRow(march, 3, egnA, vals({{"EndDate", c.endDate.toString(Qt::ISODate)}}));
    storeRow(march, 4, egnB);
    int id = 0;
    if (c.notification) {
        db().exec(QStringLiteral("insert into dolmUv62 (KodKor, TipDoc, IsLn4, EGN, FirstName, Family, DogOsnov, "
                                 "DogDate) values (0, 1, 0, ?, 'Петър', 'Петров', 1, ?)"),
                  {egnA, c.endDate.toString(Qt::ISODate)});
        id = scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
    }

    TPrehvurl p = run(april, april);
    if (c.withEgn)
        p.SetEGN(egnA);
    // Execute() stands on the left so that it runs in every case. Its result must be true when the
    // leaver is carried and is left open otherwise.
    EXPECT_TRUE(p.Execute() || !c.carried);

    // A null ID means that the person has no row in the month.
    EXPECT_EQ(!value(april, egnA, QStringLiteral("ID")).isNull(), c.carried);
    // A leaver carried because of the notification must be linked to it through uv62.
    if (c.carried && c.notification && !c.withEgn) {
        EXPECT_EQ(value(april, egnA, QStringLiteral("uv62")).toInt(), id);
        EXPECT_EQ(value(april, egnA, QStringLiteral("IsCustomBegDate")).toInt(), 0);
    }
    // egnB never leaves and acts as a control: copied in a general run, left out when the run is
    // for egnA alone.
    EXPECT_EQ(!value(april, egnB, QStringLiteral("ID")).isNull(), !c.withEgn);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrehvurlLeaver,
    testing::Values(LeaverCase{"mid_month", QDate(2011, 3, 15), false, false, false},
                    LeaverCase{"mid_month_with_notification", QDate(2011, 3, 15), true, false, false},
                    LeaverCase{"month_end_without_notification", QDate(2011, 3, 31), false, false, false},
                    LeaverCase{"month_end_with_notification", QDate(2011, 3, 31), true, false, true},
                    LeaverCase{"mid_month_with_egn", QDate(2011, 3, 15), false, true, true},
                    LeaverCase{"end_in_a_later_month", QDate(2011, 4, 10), false, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The service step and the days worked ----

TEST_F(PrehvurlTest, ServiceAdvancesOnlyInTheMonthDirectlyAfterTheSource)
{
    storeRow(march, 3, egnA, vals({{"Klas_CurGodini", 2}, {"Klas_CurMeseci", 11}, {"Klas_CurDni", 20.5}}));
    storeRow(march, 4, egnB,
             vals({{"Chasa", 4}, {"Klas_CurGodini", 2}, {"Klas_CurMeseci", 11}, {"Klas_CurDni", 20.5}}));
    QStringList seen;
    // The hook sees each row after the copy has set its service fields and before the
    // recalculation can change them. It notes one line per row, so the list also fixes the order:
    // month by month, and by number inside a month.
    hooked->beforeRecalc = [&seen](int, DataSet &row) {
        seen << QStringLiteral("%1 %2: %3/%4/%5 staz %6")
                    .arg(row.fieldByName(QStringLiteral("godina_mesec")).asDate().month())
                    .arg(row.fieldByName(QStringLiteral("EGN")).asString().right(3))
                    .arg(row.fieldByName(QStringLiteral("Klas_CurGodini")).asInteger())
                    .arg(row.fieldByName(QStringLiteral("Klas_CurMeseci")).asInteger())
                    .arg(row.fieldByName(QStringLiteral("Klas_CurDni")).asFloat())
                    .arg(row.fieldByName(QStringLiteral("BrDniStaz")).asFloat());
    };

    TPrehvurl p = run(april, june);
    EXPECT_TRUE(p.Execute());

    // April has 21 working days: 20.5 + 21 days; at 4 hours 20.5 + 10.5.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("4 232: 3/0/20.5 staz 21"), QStringLiteral("4 020: 3/0/10 staz 21"),
                                 QStringLiteral("5 232: 2/11/20.5 staz 0"), QStringLiteral("5 020: 2/11/20.5 staz 0"),
                                 QStringLiteral("6 232: 2/11/20.5 staz 0"), QStringLiteral("6 020: 2/11/20.5 staz 0")}));
}

struct DaysCase {
    const char *name;
    // Fields that differ from the fixture's default March row; empty means a plain full-time row.
    QVariantMap source;
    bool record;     // the recalculation leaves a benefit record of the person in April
    bool smallChild; // a child born in 2010
    int otrDni;
};
void PrintTo(const DaysCase &c, std::ostream *os) { *os << c.name; }

class PrehvurlDays : public PrehvurlTest, public testing::WithParamInterface<DaysCase>
{
};

// The full month gives April's 21 days. Chlen114 keeps the 5 days of the source instead, and a
// small child or a benefit record brings the days to 0. The last case shows that a record also
// wins over Chlen114.
TEST_P(PrehvurlDays, DaysWorkedFollowRecordsSmallChildAndArt114)
{
    const DaysCase &c = GetParam();
    storeRow(march, 3, egnA, c.source);
    // The child itself is stored with Rez4 0 and no month, unlike the monthly family rows, which
    // have Rez4 1 and a month key.
    if (c.smallChild)
        db().exec(QStringLiteral("insert into dolmDeca (Sluj_EGN, BirthDate, Rez4, Godina_mesec) "
                                 "values (?, '2010-06-01', 0, null)"),
                  {egnA});
    std::vector<int> recordsAtRecalc;
    // Counts first and inserts afterwards, so the count shows only what the run itself left in the
    // table. The inserted record appears during the recalculation, which means the days must be
    // settled after it and not from the state before.
    hooked->beforeRecalc = [&](int, DataSet &) {
        recordsAtRecalc.push_back(scalar(QStringLiteral("select count(*) from dolmObez")).toInt());
        if (c.record) // a record the recalculation leaves in the month
            db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, VedomID) "
                                     "values (?, ?, 1, 2, 10, null)"),
                      {MonthKey(april), egnA});
    };
    // A record of the month before the run: deleted before the recalculation.
    db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, VedomID) "
              "values (?, ?, 1, 2, 10, null)"),
              {MonthKey(april), egnA});

    TPrehvurl p = run(april, april);
    EXPECT_TRUE(p.Execute());
    EXPECT_EQ(value(april, egnA, QStringLiteral("OtrDni")).toInt(), c.otrDni);
    // A vector with a single 0 checks two things: the hook ran once for the one row, and the
    // record stored before the run was already gone by then.
    EXPECT_EQ(recordsAtRecalc, std::vector<int>{0}) << "the month starts without records";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrehvurlDays,
    testing::Values(DaysCase{"full_month", {}, false, false, 21},
                    DaysCase{"art114_keeps_the_source_days", vals({{"Chlen114", 1}, {"OtrDni", 5}, {"Chasa", 4}}),
                             false, false, 5},
                    DaysCase{"small_child", {}, false, true, 0},
                    DaysCase{"benefit_record", {}, true, false, 0},
                    DaysCase{"benefit_record_under_art114", vals({{"Chlen114", 1}, {"OtrDni", 5}, {"Chasa", 4}}), true,
                             false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A nonzero end day means that another annex follows. egnA has end days 10 and 20, so the third
// annex applies and gives 1200. egnB's second annex has end day 0 and is therefore the last,
// giving 1100 although a third wage is filled in.
TEST_F(PrehvurlTest, TheLastAnnexGivesTheNewWage)
{
    storeRow(march, 3, egnA,
             vals({{"A1_EndDay", 10}, {"A2_EndDay", 20}, {"A2_Vuznagr", 1100}, {"A2_Dlujnost", QStringLiteral("Втора")},
                   {"A3_Vuznagr", 1200}, {"A3_Chasa", 8}, {"A3_Dlujnost", QStringLiteral("Трета")}}));
    storeRow(march, 4, egnB,
             vals({{"A1_EndDay", 10}, {"A2_EndDay", 0}, {"A2_Vuznagr", 1100}, {"A2_Chasa", 8},
                   {"A2_Dlujnost", QStringLiteral("Втора")}, {"A3_Vuznagr", 1200}}));
    TPrehvurl p = run(april, april);
    EXPECT_TRUE(p.Execute());
    EXPECT_EQ(value(april, egnA, QStringLiteral("Vuznagr")).toDouble(), 1200);
    EXPECT_EQ(value(april, egnA, QStringLiteral("dlujnost")).toString(), QStringLiteral("Трета"));
    EXPECT_EQ(value(april, egnB, QStringLiteral("Vuznagr")).toDouble(), 1100);
    EXPECT_EQ(value(april, egnB, QStringLiteral("dlujnost")).toString(), QStringLiteral("Втора"));
}

// ---- Progress, month data and family rows ----

TEST_F(PrehvurlTest, ProgressIsShownOnlyForMoreThanTwoRows)
{
    // March is emptied and refilled for each count, and each pass has its own target month so that
    // no clash changes the number of rows handled.
    for (int rowsInSource : {2, 3}) {
        SCOPED_TRACE(rowsInSource);
        const QDate target = rowsInSource == 2 ? april : may;
        db().exec(QStringLiteral("delete from dolmVedom where godina_mesec=?"), {MonthKey(march)});
        const QString egns[] = {egnA, egnB, egnC};
        for (int i = 0; i < rowsInSource; ++i)
            storeRow(march, i + 1, egns[i]);
        // Created inside the loop, so each pass sees only its own windows.
        RecordingWaitingFormFactory windows;
        TPrehvurl p = run(target, target);
        EXPECT_TRUE(p.Execute());
        // An ASSERT and not an EXPECT, because the next line indexes the first window.
        ASSERT_EQ(windows.windows().size(), 1u);
        const auto &w = *windows.windows()[0];
        EXPECT_EQ(w.title, QStringLiteral("Прехвърляне..."));
        EXPECT_TRUE(w.disableOthers);
        EXPECT_TRUE(w.showBar);
        EXPECT_EQ(w.max, rowsInSource);
        // The window is made in both passes and counts its rows, but with two rows it stays
        // hidden. It must be gone once Execute() has returned.
        EXPECT_EQ(w.shown, rowsInSource > 2);
        EXPECT_FALSE(w.alive);
        EXPECT_EQ(w.statuses.size(), rowsInSource);
    }
}

// Month-data prompts that enter the months asked for, noting the payroll rows stored
// at that moment.
class EnteringPrompts final : public IMonthDataPrompts
{
public:
    explicit EnteringPrompts(PayrollMonthsFixture &fixture, std::function<int()> rows) : m_rows(std::move(rows))
    {
        Q_UNUSED(fixture);
    }
    // The call is noted before anything is entered, so the row count in it describes the moment of
    // the question. Returning true tells the caller that the user confirmed.
    bool EditMonthData(QDate First, QDate Last) override
    {
        calls << QStringLiteral("%1..%2 rows %3").arg(First.toString(Qt::ISODate), Last.toString(Qt::ISODate))
                     .arg(m_rows());
        // Optional: calling an empty std::function would throw, so a test that only wants to count
        // calls may leave it unset.
        if (enter)
            enter(First, Last);
        return true;
    }
    bool EditPastMonths(QDate, const QString &) override { return false; }
    QStringList calls;
    std::function<void(QDate, QDate)> enter;

private:
    std::function<int()> m_rows;
};

TEST_F(PrehvurlTest, MissingMonthDataAreAskedForOnceBeforeAnyRow)
{
    storeRow(march, 3, egnA);
    storeRow(march, 4, egnB);
    // April keeps its month data while May and June lose theirs. The request must still cover the
    // whole target range, April to June, in a single call.
    db().exec(QStringLiteral("delete from dolmExt where Godina_Mesec>=?"), {MonthKey(may)});
    EnteringPrompts prompts(*this, [this] { return scalar(QStringLiteral("select count(*) from dolmVedom where godina_mesec>?"), {MonthKey(march)}).toInt(); });
    // Months that already have data are skipped, otherwise April would be entered a second time.
    prompts.enter = [this](QDate first, QDate last) {
        for (QDate m = first; m <= last; m = m.addMonths(1))
            if (scalar(QStringLiteral("select count(*) from dolmExt where Godina_Mesec=?"), {MonthKey(m)}).toInt() == 0)
                addWeekdayMonth(m.year(), m.month());
    };
    // Declared after prompts and so destroyed before it, which keeps the registered pointer valid
    // for as long as it is in use.
    ScopedMonthDataPrompts scope(&prompts);

    TPrehvurl p = run(april, june);
    EXPECT_TRUE(p.Execute());

    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("2011-04-01..2011-06-01 rows 0")});
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral(
                                "Не са зададени МРЗ и бр.раб.дни за месеците, до които желаете да прехвърляте")});
    EXPECT_EQ(monthRows(june), (QStringList{egnA + "#3", egnB + "#4"}));

    // Owners only: no request.
    prompts.calls.clear();
    sink.clear();
    db().exec(QStringLiteral("delete from dolmExt where Godina_Mesec=?"), {MonthKey(june)});
    TPrehvurl owners = run(june, june);
    // June has no month data again, but only the employees need it. March has no owners either,
    // hence the false result.
    owners.SetCopySluz(false);
    EXPECT_FALSE(owners.Execute());
    EXPECT_TRUE(prompts.calls.isEmpty());
}

TEST_F(PrehvurlTest, FamilyRowsForOnePersonOrForAll)
{
    storeRow(march, 3, egnA);
    storeRow(march, 4, egnB);
    storeFamilyMember(march, egnA);
    storeFamilyMember(march, egnB);
    // group_concat promises no order of its own, so the rows are sorted in the inner select to get
    // a comparable string.
    const auto family = [this](const QDate &m) {
        return scalar(QStringLiteral("select group_concat(Sluj_EGN) from (select Sluj_EGN from dolmDeca where "
                                     "Godina_mesec=? and Rez4=1 order by Sluj_EGN)"),
                      {MonthKey(m)})
            .toString();
    };
    TPrehvurl one = run(april, april);
    one.SetEGN(egnB);
    EXPECT_TRUE(one.Execute());
    EXPECT_EQ(family(april), egnB);

    // Goes into May, since April already holds egnB's family row from the first run.
    TPrehvurl all = run(may, may);
    EXPECT_TRUE(all.Execute());
    EXPECT_EQ(family(may), egnA + QLatin1Char(',') + egnB);
}

// ---- Failures ----

TEST_F(PrehvurlTest, AFailingEmployeeRowIsReportedAndLeavesNoTrace)
{
    storeRow(march, 1, egnA);
    storeRow(march, 2, egnB);
    storeRow(march, 3, egnC);
    const int old = storeRow(april, 8, egnB, vals({{"Vuznagr", 500}}));
    const int record = storeRecord(april, egnB, old);
    // Rows are taken by number, so the second call is egnB, the one with an old April row that way
    // 1 is about to replace.
    hooked->beforeRecalc = [](int call, DataSet &) {
        if (call == 2)
            throw EQdException(QStringLiteral("Сбой"));
    };

    TPrehvurl p = run(april, april, 1);
    EXPECT_TRUE(p.Execute());

    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Грешка при прехвърляне с текст: \n\r\n\rСбой")});
    EXPECT_EQ(monthRows(april), (QStringList{egnA + "#1", egnC + "#3", egnB + "#8"}));
    // The same ID, and not just the same values, shows that the old row was given back and not
    // written anew; the record below depends on it through VedomID.
    EXPECT_EQ(scalar(QStringLiteral("select ID from dolmVedom where EGN=? and godina_mesec=?"), {egnB, MonthKey(april)}).toInt(), old);
    EXPECT_EQ(value(april, egnB, QStringLiteral("Vuznagr")).toDouble(), 500);
    EXPECT_EQ(scalar(QStringLiteral("select VedomID from dolmObez where ID=?"), {record}).toInt(), old);
}

struct AbortCase {
    const char *name;
    const char *trigger;
};
void PrintTo(const AbortCase &c, std::ostream *os) { *os << c.name; }

class PrehvurlAllOrNothing : public PrehvurlTest, public testing::WithParamInterface<AbortCase>
{
};

// A failure in the family rows or in an owner row is not swallowed as for an employee: it leaves
// Execute() as an exception and the whole run is undone. Way 3 makes this strict, because the
// April rows, records and family rows are deleted first and must come back.
TEST_P(PrehvurlAllOrNothing, AFailureOutsideTheRowStepLeavesTheTablesAsBefore)
{
    storeRow(march, 1, egnA);
    storeRow(march, 2, egnB);
    storeRow(march, 5, egnC, vals({{"Vid", 1}, {"IsSobst", 1}, {"OsnZap", 700}}));
    storeFamilyMember(march, egnA);
    const int old = storeRow(april, 4, egnA, vals({{"Vuznagr", 500}}));
    storeRecord(april, egnA, old);
    storeFamilyMember(april, egnB);
    db().exec(QString::fromLatin1(GetParam().trigger));
    // Taken after the trigger is created and before the run, so any difference comes from the run.
    const QStringList before = dumpAll();

    DataSet deca(db());
    deca.setTableName(QStringLiteral("dolmDeca"));
    deca.open();
    TPrehvurl p = run(april, april, 3);
    p.SetDecaTable(&deca);
    EXPECT_THROW(p.Execute(), EQdException);

    EXPECT_EQ(dumpAll(), before);
    // The caller's open dataset must not be left in the middle of an edit or showing rows that
    // were rolled back, so its state and its count are compared with the table.
    EXPECT_EQ(deca.state(), TDataSetState::Browse);
    EXPECT_EQ(deca.recordCount(), scalar(QStringLiteral("select count(*) from dolmDeca")).toInt());
}

// The second trigger fires only for vid 1, so employees can still be inserted and just the owner's
// row fails.
INSTANTIATE_TEST_SUITE_P(
    Table, PrehvurlAllOrNothing,
    testing::Values(AbortCase{"family_rows", "create trigger stop before insert on dolmDeca "
                                             "begin select raise(abort, 'no family'); end"},
                    AbortCase{"owner_row", "create trigger stop before insert on dolmVedom when new.vid=1 "
                                           "begin select raise(abort, 'no owner'); end"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The automatic carry-over into an empty month, through the sheet ----

class PrehvurlThroughSheet : public PrehvurlTest
{
protected:
    void SetUp() override
    {
        PrehvurlTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be
        // checked here before the database is used.
        if (HasFatalFailure())
            return;
        host.year = 2011;
        host.month = 4;
        host.brDni = 21;
        host.carryOver = true;
        host.locked = true; // a locked month is still filled
        host.data = dataMod.get();
        sheet = std::make_unique<TVedomSheet>(rows, host, dataMod->tblCat, dataMod->tblOtdeli);
        deca.setDatabase(db());
        deca.setTableName(QStringLiteral("dolmDeca"));
        deca.open();
    }
    void TearDown() override
    {
        // The sheet works on rows, so it goes first. The datasets are closed before the base class
        // takes the database away.
        sheet.reset();
        rows.close();
        deca.close();
        PrehvurlTest::TearDown();
    }
    // The settings the main window gives when the month is entered.
    TPrehvurl automatic()
    {
        // Must come first: the two copy flags below are derived from the rows the sheet has just
        // loaded.
        sheet->OpenMonth(2011, 4);
        TPrehvurl p(db(), *hooked);
        p.SetFromMesec(march);
        p.SetToMesecBeg(april);
        p.SetToMesecEnd(april);
        p.SetDecaTable(&deca);
        p.SetVedomDataset(&rows);
        p.SetCopyWay(2);
        p.SetCopySluz(rows.isEmpty());
        // rows does not show the owners, so an empty sheet is not enough. The owner rows of April
        // are counted separately, and one is enough to keep the owners from being copied.
        p.SetCopySobst(rows.isEmpty() && sheet->CountOwnerRows(april) == 0);
        return p;
    }

    FakeSheetHost host;
    DataSet rows, deca;
    std::unique_ptr<TVedomSheet> sheet;
};

TEST_F(PrehvurlThroughSheet, FillsTheEmptyMonthComputedSilently)
{
    // April has 21 working days, so 30 becomes 21.
    storeRow(march, 1, egnA, vals({{"OtrDni", 30}})); // more days than April has: corrected silently
    storeRow(march, 2, egnB);
    storeRow(march, 1, egnC, vals({{"Vid", 1}, {"IsSobst", 1}, {"OsnZap", 700}}));
    storeFamilyMember(march, egnB);

    TPrehvurl p = automatic();
    EXPECT_TRUE(p.Execute());

    EXPECT_EQ(monthRows(april), (QStringList{egnA + "#1", egnB + "#2", egnC + "#1"}));
    EXPECT_EQ(value(april, egnA, QStringLiteral("OtrDni")).toInt(), 21);
    EXPECT_FALSE(value(april, egnB, QStringLiteral("ChistaSuma")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmDeca where Godina_mesec=?"), {MonthKey(april)}).toInt(), 1);
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
}

// April holds only egnC's owner row. The sheet is still empty, so the employees are copied, and
// the owner's 650 is not overwritten by the 700 from March.
TEST_F(PrehvurlThroughSheet, AMonthWithItsOwnerGetsOnlyTheEmployees)
{
    storeRow(march, 1, egnA);
    storeRow(march, 1, egnC, vals({{"Vid", 1}, {"IsSobst", 1}, {"OsnZap", 700}}));
    storeRow(april, 1, egnC, vals({{"Vid", 1}, {"IsSobst", 1}, {"OsnZap", 650}}));

    TPrehvurl p = automatic();
    EXPECT_FALSE(p.Settings().CopySobst);
    EXPECT_TRUE(p.Execute());

    EXPECT_EQ(monthRows(april), (QStringList{egnA + "#1", egnC + "#1"}));
    EXPECT_EQ(value(april, egnC, QStringLiteral("OsnZap"), 1).toDouble(), 650);
}

// The exception reaches the caller, but the sheet's dataset must be back in browse state and show
// the month as empty, without the employees that were rolled back.
TEST_F(PrehvurlThroughSheet, AFailureLeavesTheMonthEmptyAndTheSheetReread)
{
    storeRow(march, 1, egnA);
    storeRow(march, 2, egnB);
    storeFamilyMember(march, egnB);
    db().exec(QStringLiteral("create trigger stop before insert on dolmDeca begin select raise(abort, 'no family'); end"));
    const QStringList before = dumpAll();

    TPrehvurl p = automatic();
    EXPECT_THROW(p.Execute(), EQdException);

    EXPECT_EQ(dumpAll(), before);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_TRUE(rows.isEmpty());
}

// The child run of the crash test: killed by its engine at the second row.
class PrehvurlCrash : public PayrollMonthsFixture
{
};

TEST_F(PrehvurlCrash, Child)
{
    const QString folder = qEnvironmentVariable("QD_PREHVURL_CRASH_FOLDER");
    // In an ordinary run of the whole program the variable is not set and the test skips itself.
    // Only the parent test sets it, to the folder of its own database.
    if (folder.isEmpty())
        GTEST_SKIP() << "run by PrehvurlTest.AKilledRunLeavesTheTablesAsBefore";
    ASSERT_TRUE(dataMod->OpenDataFolder(folder));
    installOperator();
    // SIGKILL cannot be caught, so no destructor and no rollback runs. At the second row the
    // deletions of way 3 and the first copied row have already been made inside the unfinished
    // run.
    hooked->beforeRecalc = [](int call, DataSet &) {
        if (call == 2)
            ::kill(::getpid(), SIGKILL);
    };
    TPrehvurl p(db(), *hooked);
    p.SetFromMesec(march);
    p.SetToMesecBeg(april);
    p.SetToMesecEnd(may);
    p.SetCopyWay(3);
    p.Execute();
    // Reached only if the process survived. It then ends normally, which the parent sees as a
    // missing crash.
    ADD_FAILURE() << "not killed";
}

// Whatever the killed child had written must be undone when the database is next opened, with no
// help from the program that was interrupted.
TEST_F(PrehvurlTest, AKilledRunLeavesTheTablesAsBefore)
{
    storeRow(march, 1, egnA);
    storeRow(march, 2, egnB);
    storeFamilyMember(march, egnA);
    const int old = storeRow(april, 4, egnA, vals({{"Vuznagr", 500}}));
    storeRecord(april, egnA, old);
    const QStringList before = dumpAll();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QD_PREHVURL_CRASH_FOLDER"), firmFolder());
    // Lets the child start on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // Starts this same test program again, limited to the one child test.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=PrehvurlCrash.Child")});
    ASSERT_TRUE(child.waitForFinished(60000));
    // A skipped or failed child would exit normally, so requiring a crash also proves that the
    // second row was reached.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();

    // The parent drops its own connection and opens the folder again, so the dump shows what a
    // fresh start finds on disk and not what the old connection still held.
    dataMod->DataModuleDestroy();
    FolderDb::close(firmFolder() + QLatin1Char('/'));
    ASSERT_TRUE(dataMod->OpenDataFolder(firmFolder()));
    EXPECT_EQ(dumpAll(), before);
}

} // namespace

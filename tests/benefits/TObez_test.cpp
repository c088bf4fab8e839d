/*
 * Runs the benefit record TObez against the tables of a test database and checks both the record's
 * getters and the rows it leaves behind. The set-up seeds one person with one payroll row in March
 * 2011 and two kinds, a hand-entered sum and a deduction; the tests add stored records, take a new
 * record object and put it through creation, loading, recalculation, saving or deletion. Much of
 * it separates two failures: a record that does not exist, which may lead to clean-up or a new
 * record, and a database error, which must reach the caller with nothing deleted or decided. The
 * later classes extend the first fixture, either with a table of cases or with a prepared set of
 * records to delete.
 */
#include <memory>

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include "BenefitsFixture.h"
#include "DataSet.h"
#include "EDatabaseError.h"
#include "EObezMissing.h"
#include "EObezVidNotFound.h"
#include "EQdException.h"
#include "TObez.h"
#include "TObezVid.h"

namespace {

// The person the set-up gives a payroll row in March 2011. The other one gets none, so a record
// stored under that EGN is an orphan from the start.
const QString s_egn = QStringLiteral("7501011234");
const QString s_otherEgn = QStringLiteral("8002024567");

// Common ground of the tests: the literal kind IDs 3 and 4 used further down are kinds of group 3,
// with 3 its first, and the two kinds added here come on top of them.
class ObezTest : public BenefitsFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the lines after it already write rows through its
        // builders.
        BenefitsFixture::SetUp();
        march = month(2011, 3);
        vedom = addVedom(march, 1, s_egn);
        // The 3 puts this kind into group 3, which is why deleting by group 3 also removes its
        // records. It has no arguments of its own, and several expectations about last month
        // depend on that.
        suma = addKind(QStringLiteral("Нестандартно"), 3);
        udrujka = addDeduction(QStringLiteral("Удръжка"));
    }

    // Each call gives a new object on the same database and engine, so what one record holds
    // cannot leak into the next check. The owning pointer also frees it when an assertion or an
    // exception ends the test early.
    std::unique_ptr<TObez> record() { return std::make_unique<TObez>(db(), engine); }

    // The message of the exception the call raises; empty when none.
    template <typename E, typename F>
    QString messageOf(F &&call)
    {
        // Only E and types derived from it are caught; any other exception leaves the helper and
        // fails the test. A call that raises nothing gives an empty text, which cannot equal the
        // non-empty message a caller expects.
        try {
            call();
        } catch (const E &e) {
            return e.message();
        }
        return QString();
    }

    // Filled anew for each test by SetUp; the three numbers are row IDs, with 0 meaning not yet
    // added.
    QDate march;
    int vedom = 0;
    int suma = 0;
    int udrujka = 0;
};

TEST_F(ObezTest, ArgumentNumbersOutsideOneToTenAreRefused)
{
    const auto obez = record();
    obez->InitNew(0, s_egn, suma, march);
    // 0 and 11 are the neighbours of the valid range 1 to 10, and -1 stands for the negative
    // numbers. Reading and writing must refuse them with the same text.
    for (const int index : {0, 11, -1}) {
        EXPECT_EQ(messageOf<EQdException>([&] { obez->GetArg(index); }), QStringLiteral("Invalid argument index"));
        EXPECT_EQ(messageOf<EQdException>([&] { obez->SetArg(index, 1); }),
                  QStringLiteral("Invalid argument index"));
    }
    // The upper limit itself is accepted, which together with the refusal of 11 fixes the range at
    // ten.
    obez->SetArg(10, 5);
    EXPECT_EQ(obez->GetArg(10), QVariant(5));
}

TEST_F(ObezTest, AnArgumentNameTheKindDoesNotHaveIsRefused)
{
    const auto obez = record();
    obez->InitNew(0, s_egn, suma, march);
    // The message names the method that was called and repeats the name exactly as passed, so the
    // capital letter in 'Baza' and the small one in 'baza' both survive.
    EXPECT_EQ(messageOf<EQdException>([&] { obez->GetValueByName(QStringLiteral("Baza")); }),
              QStringLiteral("TObez.GetValueByName: Невалидно име на поле 'Baza'"));
    EXPECT_EQ(messageOf<EQdException>([&] { obez->SetValueByName(QStringLiteral("baza"), 1); }),
              QStringLiteral("TObez.SetValueByName: Невалидно име на поле 'baza'"));
}

TEST_F(ObezTest, ANewRecordStartsFromItsKindAndThePreset)
{
    const auto obez = record();
    // The preset and its flag are set before InitNew, since that is the call that takes the days
    // and the sum from them: 5 and 12.5 come back below, while the employer sum stays at 0.
    TAutoGenInfo preset;
    preset.BrDni = 5;
    preset.Suma = 12.5;
    obez->SetPreset(preset);
    obez->SetHasPreset(true);
    obez->InitNew(vedom, s_egn, suma, march);

    EXPECT_EQ(obez->GetID(), 0);
    EXPECT_EQ(obez->GetVedomID(), vedom);
    EXPECT_EQ(obez->GetGodinaMesec(), march);
    EXPECT_EQ(obez->GetGodina(), 2011);
    EXPECT_EQ(obez->GetMesec(), 3);
    EXPECT_EQ(obez->GetEGN(), s_egn);
    ASSERT_NE(obez->Vid(), nullptr);
    EXPECT_EQ(obez->Vid()->ID(), suma);
    EXPECT_FALSE(obez->GetNotAutoGen());
    EXPECT_FALSE(obez->GetUseLastMonth()) << "no argument to take over from last month";
    EXPECT_EQ(obez->GetBrDni(), 5);
    EXPECT_EQ(double(obez->GetSuma()), 12.5);
    EXPECT_EQ(double(obez->GetSumaRL()), 0.0);
    // Arguments of a new record are null, not 0. A loaded record differs: there an empty slot
    // reads as 0.
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(VarIsNull(obez->GetArg(i))) << i;
    EXPECT_FALSE(obez->ContinuesNextMonth());
}

TEST_F(ObezTest, ANewRecordTakesItsKindsDefaultsForTheMonth)
{
    // The defaults are dated January 2011 and apply from that month on: the March record below
    // receives them, the December 2010 one does not. Of the two texts, "5" becomes the number 5
    // and "x" yields null.
    db().exec(QStringLiteral("insert into dolmObezDefs (Godina_Mesec, Vid, arg1, arg3) values (?, ?, ?, ?)"),
              {MonthKey(month(2011, 1)), suma, QStringLiteral("5"), QStringLiteral("x")});
    const auto obez = record();
    obez->InitNew(vedom, s_egn, suma, month(2011, 3));
    EXPECT_EQ(obez->GetArg(1), QVariant(5));
    EXPECT_TRUE(VarIsNull(obez->GetArg(3))) << "no number";
    // Saving shows that the default has become the record's own value: it is written into the
    // record's row as the text "5".
    obez->Save();
    EXPECT_EQ(db().scalar(QStringLiteral("select arg1 from dolmObez")).toString(), QStringLiteral("5"));

    const auto before = record();
    before->InitNew(vedom, s_egn, suma, month(2010, 12));
    EXPECT_TRUE(VarIsNull(before->GetArg(1))) << "before the first period";
}

TEST_F(ObezTest, DefaultsThatCannotBeReadRaiseTheDatabaseErrorAndLeaveTheArguments)
{
    const auto obez = record();
    // The 7 is a marker. If InitNew cleared the arguments before it had read the defaults, the
    // failed call would lose it.
    obez->SetArg(2, 7);
    db().exec(QStringLiteral("drop table dolmObezDefs"));
    EXPECT_THROW(obez->InitNew(vedom, s_egn, suma, march), EDatabaseError);
    EXPECT_EQ(obez->GetArg(2), QVariant(7));
    EXPECT_TRUE(VarIsNull(obez->GetArg(1)));
}

// Continuing last month: a month without the person's record of the kind continues
// nothing; an error of the database is not taken for a missing record.
struct LastMonthCase
{
    const char *name;
    bool dropRecords; // the records table is gone when the record is computed
    bool raises;
};

// GoogleTest finds this overload through the namespace of the type and prints the case's name in
// failure messages, instead of the raw bytes of the struct.
void PrintTo(const LastMonthCase &c, std::ostream *os)
{
    *os << c.name;
}

class ObezLastMonth : public ObezTest, public testing::WithParamInterface<LastMonthCase> {};

TEST_P(ObezLastMonth, OnlyAMissingRecordIsSwallowed)
{
    const LastMonthCase &c = GetParam();
    const auto obez = record();
    // InitNew switches the flag off for a kind without arguments, so the flag has to be set after
    // it. The 3 days are a marker that a recalculation would replace.
    obez->InitNew(vedom, s_egn, suma, march);
    obez->SetUseLastMonth(true);
    obez->SetBrDni(3);
    // The table goes away only after InitNew has finished, so the error can come from nowhere but
    // Recalc.
    if (c.dropRecords)
        db().exec(QStringLiteral("drop table dolmObez"));
    if (c.raises) {
        EXPECT_THROW(obez->Recalc(), EDatabaseError);
        EXPECT_TRUE(obez->GetUseLastMonth()) << "nothing was decided";
        EXPECT_EQ(obez->GetBrDni(), 3) << "nothing was computed";
        return;
    }
    // With no record in February, Recalc ends normally and turns the flag off, so the next
    // calculation does not look for last month again.
    EXPECT_NO_THROW(obez->Recalc());
    EXPECT_FALSE(obez->GetUseLastMonth());
}

// The names become part of the test names, for which GoogleTest accepts letters, digits and
// underscores, and they must differ from each other.
INSTANTIATE_TEST_SUITE_P(Table, ObezLastMonth,
                         testing::Values(LastMonthCase{"no_record_last_month", false, false},
                                         LastMonthCase{"records_table_gone", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ObezTest, ContinuingLastMonthOfAKindWithoutArgumentsKeepsOnlyItsEmployerSum)
{
    // Last month's record is found, so its employer sum is the working value the
    // copy of a hand-entered kind keeps; having no argument to take over, the record
    // does not continue it.
    Stored last;
    last.brDni = 4;
    last.suma = 30;
    last.sumaRL = 20;
    // February is the month before the record's. The same values are stored for the other person
    // under the deduction kind, so a lookup that ignored the person would bring 20 into the second
    // record below.
    addObez(month(2011, 2), s_egn, suma, last);
    addObez(month(2011, 2), s_otherEgn, udrujka, last);

    const auto obez = record();
    obez->InitNew(vedom, s_egn, suma, march);
    EXPECT_FALSE(obez->GetUseLastMonth());
    EXPECT_EQ(obez->GetBrDni(), 0);
    EXPECT_EQ(double(obez->GetSuma()), 0.0);
    // Of the stored 4 days, sum of 30 and employer sum of 20, just the 20 arrives.
    EXPECT_EQ(double(obez->GetSumaRL()), 20.0);

    const auto deduction = record();
    deduction->InitNew(vedom, s_egn, udrujka, march);
    EXPECT_EQ(double(deduction->GetSumaRL()), 0.0) << "another person's record is not read";
}

TEST_F(ObezTest, AKindThatCannotBeMadeFailsTheInitialisation)
{
    const auto obez = record();
    // 99 is the ID of no kind. The exception has to leave the record without a kind, so a caller
    // that catches it must not use Vid() unchecked.
    EXPECT_THROW(obez->InitNew(0, s_egn, 99, march), EObezVidNotFound);
    EXPECT_EQ(obez->Vid(), nullptr);
}

// ---- Loading ----

TEST_F(ObezTest, LoadReadsTheStoredRow)
{
    Stored s;
    s.brDni = 3;
    s.brDniRL = 1;
    s.suma = 40.25;
    s.sumaRL = 7;
    s.useLastMonth = true;
    // Three ways to fill a slot: text that is no number, a number, and from the third on nothing.
    // They read as 0, 12 and 0.
    s.args = {QStringLiteral("abc"), QStringLiteral("12")};
    const int id = addObez(march, s_egn, suma, s);
    db().exec(QStringLiteral("update dolmObez set NotAutoGen=1 where ID=?"), {id});

    const auto obez = record();
    // The call passes a payroll row, but the record reports the binding stored in its own row,
    // which is none, and so returns 0.
    obez->Load(vedom, s_egn, id, march);
    EXPECT_EQ(obez->GetID(), id);
    EXPECT_EQ(obez->GetVedomID(), 0) << "a record bound to no payroll row";
    EXPECT_TRUE(obez->GetNotAutoGen());
    EXPECT_TRUE(obez->GetUseLastMonth());
    EXPECT_EQ(obez->GetBrDni(), 3);
    EXPECT_EQ(obez->GetBrDniRL(), 1);
    EXPECT_EQ(double(obez->GetSuma()), 40.25);
    EXPECT_EQ(double(obez->GetSumaRL()), 7.0);
    EXPECT_EQ(obez->GetArg(1), QVariant(0)) << "no number in an integer slot";
    EXPECT_EQ(obez->GetArg(2), QVariant(12));
    EXPECT_EQ(obez->GetArg(3), QVariant(0));
    EXPECT_EQ(obez->Vid()->ID(), suma);
}

// The payroll rows get their IDs in SetUp, long after the case table is built, so the cases carry
// markers: -1 for the fixture's row and -2 for a second row of the same person and month. The test
// swaps them for the real IDs.
struct VedomIdCase
{
    const char *name;
    QVariant stored;   // VedomID of the row; -1 stands for the fixture's payroll row
    bool loadsForRow;  // Load with the payroll row's ID finds it
};

void PrintTo(const VedomIdCase &c, std::ostream *os)
{
    *os << c.name;
}

class ObezVedomId : public ObezTest, public testing::WithParamInterface<VedomIdCase> {};

TEST_P(ObezVedomId, ANullOrZeroPayrollRowBelongsToEveryRowOfTheMonth)
{
    const VedomIdCase &c = GetParam();
    // Same person, same month, second number: with two payroll rows to choose from, a record bound
    // to one must not show up under the other.
    const int otherRow = addVedom(march, 2, s_egn);
    Stored s;
    s.suma = 10;
    // The markers are resolved here; null and 0 pass through unchanged, since the difference
    // between them is part of what is tested.
    s.vedomId = c.stored == QVariant(-1) ? QVariant(vedom) : c.stored == QVariant(-2) ? QVariant(otherRow)
                                                                                       : c.stored;
    const int id = addObez(march, s_egn, suma, s);

    const auto any = record();
    any->Load(0, s_egn, id, march);
    EXPECT_EQ(double(any->GetSuma()), 10.0) << "VedomID 0 selects whatever the row";

    const auto ofRow = record();
    if (c.loadsForRow) {
        ofRow->Load(vedom, s_egn, id, march);
        EXPECT_EQ(double(ofRow->GetSuma()), 10.0);
        return;
    }
    // Being bound to another payroll row looks like a missing record to the caller, with the ID in
    // the message, yet it must not count as an orphan.
    EXPECT_EQ(messageOf<EObezMissing>([&] { ofRow->Load(vedom, s_egn, id, march); }),
              QStringLiteral("Липсва запис с ID=%1 в dolmObez и/или dolmVedom").arg(id));
    EXPECT_TRUE(obezExists(id)) << "the person has a payroll row: nothing is deleted";
}

INSTANTIATE_TEST_SUITE_P(Table, ObezVedomId,
                         testing::Values(VedomIdCase{"null", QVariant(), true},
                                         VedomIdCase{"zero", QVariant(0), true},
                                         VedomIdCase{"own_row", QVariant(-1), true},
                                         VedomIdCase{"other_row", QVariant(-2), false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ObezTest, LoadDeletesARecordWhosePersonHasNoPayrollRowInItsMonth)
{
    // The first two records are orphans for different reasons: one person has no payroll row at
    // all, the other has one in March but not in April. The third has its payroll row and must
    // survive every call below.
    const int orphan = addObez(march, s_otherEgn, suma);
    const int ofApril = addObez(month(2011, 4), s_egn, suma);
    const int kept = addObez(march, s_egn, suma);

    EXPECT_EQ(messageOf<EObezMissing>([&] { record()->Load(0, s_otherEgn, orphan, march); }),
              QStringLiteral("Липсва запис с ID=%1 в dolmObez и/или dolmVedom").arg(orphan));
    EXPECT_FALSE(obezExists(orphan));

    EXPECT_THROW(record()->Load(0, s_egn, ofApril, month(2011, 4)), EObezMissing);
    EXPECT_FALSE(obezExists(ofApril)) << "no payroll row in April";

    // The arguments find no match here, but whether to delete is decided by the person and month
    // stored in the record, not by those asked for. Otherwise a wrong argument would destroy a
    // valid record.
    EXPECT_THROW(record()->Load(0, s_egn, kept, month(2011, 4)), EObezMissing);
    EXPECT_TRUE(obezExists(kept)) << "asked for another month: its own month has a payroll row";
    EXPECT_THROW(record()->Load(0, s_otherEgn, kept, march), EObezMissing);
    EXPECT_TRUE(obezExists(kept)) << "asked for another person";
    // An ID without a row raises the same exception and deletes nothing; the one record left is
    // the kept one.
    EXPECT_THROW(record()->Load(0, s_egn, 999, march), EObezMissing);
    EXPECT_EQ(obezCount(), 1);
}

// In a preset, 0 days or a sum of 0 means not given, so the loaded value stays. The stored record
// has 3 days and a sum of 40, and each case says what remains of them.
struct PresetCase
{
    const char *name;
    int brDni;
    double suma;
    bool withArgument;
    bool recomputed;
    int expectedBrDni;
    double expectedSuma;
};

void PrintTo(const PresetCase &c, std::ostream *os)
{
    *os << c.name;
}

class ObezPreset : public ObezTest, public testing::WithParamInterface<PresetCase> {};

TEST_P(ObezPreset, ChangesRecomputeTheLoadedRecord)
{
    const PresetCase &c = GetParam();
    Stored s;
    s.brDni = 3;
    s.suma = 40;
    s.sumaRL = 7; // a recomputation of a hand-entered kind keeps no employer sum
    const int id = addObez(march, s_egn, 3, s); // the first kind of group 3

    TAutoGenInfo preset;
    preset.BrDni = c.brDni;
    preset.Suma = c.suma;
    // Args counts from 0 while GetArg counts from 1, so this value is read back below as argument
    // 1. Without it the slot of the loaded record reads as 0.
    if (c.withArgument)
        preset.Args[0] = 3;
    const auto obez = record();
    obez->LoadOrCreatePreset(vedom, s_egn, preset, 3, march);
    EXPECT_EQ(obez->GetID(), id);
    EXPECT_EQ(obez->GetBrDni(), c.expectedBrDni);
    EXPECT_EQ(double(obez->GetSuma()), c.expectedSuma);
    // The employer sum tells whether a recalculation ran: it drops from 7 to 0 if so and keeps the
    // stored 7 if not.
    EXPECT_EQ(double(obez->GetSumaRL()), c.recomputed ? 0.0 : 7.0);
    EXPECT_EQ(obez->GetArg(1), QVariant(c.withArgument ? 3 : 0));
}

// With 5 days and no sum, the days change from 3 to 5 and the 40 stays. Values equal to the stored
// 3 and 40 change nothing and cause no recalculation, unless an argument is given too: 3 against
// the stored 0 is a change.
INSTANTIATE_TEST_SUITE_P(
    Table, ObezPreset,
    testing::Values(PresetCase{"days_only", 5, 0, false, true, 5, 40},
                    PresetCase{"sum_only", 0, 12.5, false, true, 3, 12.5},
                    PresetCase{"equal_values", 3, 40, false, false, 3, 40},
                    PresetCase{"empty", 0, 0, false, false, 3, 40},
                    PresetCase{"equal_values_and_an_argument", 3, 40, true, true, 3, 40}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Load or create ----

TEST_F(ObezTest, LoadOrCreateLoadsTheRecordOfTheGroupsFirstKindOrMakesOne)
{
    // A record of kind 4 is there on purpose: the lookup goes by the group's first kind alone, so
    // this record is passed over and a new one with ID 0 is made.
    addObez(march, s_egn, 4); // a later kind of group 3
    const auto fresh = record();
    fresh->LoadOrCreate(vedom, s_egn, 3, march);
    EXPECT_EQ(fresh->GetID(), 0);
    EXPECT_EQ(fresh->Vid()->ID(), 3) << "the group's first kind";

    Stored s;
    s.suma = 15;
    const int id = addObez(march, s_egn, 3, s);
    const auto found = record();
    found->LoadOrCreate(vedom, s_egn, 3, march);
    EXPECT_EQ(found->GetID(), id);
    EXPECT_EQ(double(found->GetSuma()), 15.0);

    // For a group without kinds there is nothing to create, so the call refuses it with its own
    // message and does not return an empty record.
    EXPECT_EQ(messageOf<EQdException>([&] { record()->LoadOrCreate(vedom, s_egn, 20, march); }),
              QStringLiteral("Няма вид обезщетение с модел 20"));
}

TEST_F(ObezTest, LoadOrCreateReplacesAnOrphan)
{
    // The person has no payroll row in April, so the load inside LoadOrCreate deletes the record
    // and reports it missing. That is the failure it answers with a new, unsaved record, hence ID
    // 0.
    const int orphan = addObez(month(2011, 4), s_egn, 3);
    const auto obez = record();
    obez->LoadOrCreate(0, s_egn, 3, month(2011, 4));
    EXPECT_FALSE(obezExists(orphan));
    EXPECT_EQ(obez->GetID(), 0);
    EXPECT_EQ(obez->Vid()->ID(), 3);
}

TEST_F(ObezTest, LoadOrCreateDeletesARowWhoseKindCanNoLongerBeMade)
{
    // The new kind is a deduction whose internal type is 0. Clearing the flag of the fixture's own
    // deduction kind takes that one out of the way, so the call with 9 reaches the record stored
    // under the new kind.
    KindFlags broken;
    broken.udrujka = 1;
    const int deduction = addKind(QStringLiteral("Без вътрешен тип"), 0, broken);
    db().exec(QStringLiteral("update dolmObezVid set Udrujka=0 where ID=?"), {udrujka});
    const int id = addObez(march, s_egn, deduction);

    const auto obez = record();
    // Two steps fail in a row: the stored record cannot be loaded because its kind cannot be made,
    // which deletes the row, and creating a replacement then fails for the same reason. The
    // deletion stands although the call ends in an exception.
    EXPECT_THROW(obez->LoadOrCreate(vedom, s_egn, 9, march), EAssertionFailed)
        << "a new record of the kind cannot be made either";
    EXPECT_FALSE(obezExists(id));
}

// A second connection holding the write lock of the firm's database.
class WriteLock
{
public:
    // The inner block ends the life of the local handle; the connection itself stays open under
    // its name until the destructor. EXPECT is used because the ASSERT macros return from the
    // function and do not compile in a constructor.
    explicit WriteLock(const QString &file)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
            db.setDatabaseName(file);
            EXPECT_TRUE(db.open());
            // An exclusive transaction keeps other connections from writing and, unless the
            // database is in WAL mode, from reading as well.
            QSqlQuery(db).exec(QStringLiteral("begin exclusive"));
        }
    }
    // The rollback gives the lock back before the connection closes. The block matters here: Qt
    // wants every handle and query of a connection gone before removeDatabase is called for it.
    ~WriteLock()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name());
            QSqlQuery(db).exec(QStringLiteral("rollback"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name());
    }

private:
    // A name of its own keeps this connection apart from the default one. As it is fixed, just one
    // lock can exist at a time: a second addDatabase with the same name would replace the first
    // connection.
    static QString name() { return QStringLiteral("benefits-test-lock"); }
};

TEST_F(ObezTest, ALockedDatabaseDeletesNothing)
{
    const int orphan = addObez(month(2011, 4), s_egn, 3);
    // The wait is in milliseconds, so the calls against the locked database give up quickly.
    db().exec(QStringLiteral("pragma busy_timeout=20"));
    {
        // The lock lives in its own block because the check after it has to read the database
        // again.
        const WriteLock lock(FolderDb::databaseFile(folder()));
        EXPECT_THROW(record()->Load(0, s_egn, orphan, month(2011, 4)), EDatabaseError);
        const auto obez = record();
        // A new record would be wrong here: the lookup failed, so nobody knows whether the month
        // already has one.
        EXPECT_THROW(obez->LoadOrCreate(0, s_egn, 3, month(2011, 4)), EDatabaseError);
        EXPECT_EQ(obez->Vid(), nullptr) << "no new record was made";
    }
    EXPECT_TRUE(obezExists(orphan));
}

TEST_F(ObezTest, AFailingLookupDeletesNothing)
{
    const int id = addObez(march, s_egn, 3);
    // Just the payroll table is out of reach, while the records table can still be written. A
    // deletion would therefore succeed if the failed lookup were taken for a person without a
    // payroll row.
    db().exec(QStringLiteral("alter table dolmVedom rename to dolmVedomAway"));
    EXPECT_THROW(record()->Load(0, s_egn, id, march), EDatabaseError);
    EXPECT_THROW(record()->LoadOrCreate(0, s_egn, 3, march), EDatabaseError);
    EXPECT_TRUE(obezExists(id));
}

// ---- Saving ----

TEST_F(ObezTest, SaveInsertsANewRecord)
{
    const auto obez = record();
    obez->InitNew(0, s_egn, suma, march);
    obez->SetBrDni(4);
    obez->SetBrDniRL(2);
    // Five decimals go in and come back from the table, so saving does not round the sum to cents.
    obez->SetSuma(12.34567);
    obez->SetSumaRL(3.5);
    obez->SetNotAutoGen(true);
    obez->SetArg(2, 12.5);
    obez->Save();
    EXPECT_EQ(obez->GetID(), 0) << "the ID is not read back";
    ASSERT_EQ(obezCount(), 1);
    const int id = db().scalar(QStringLiteral("select ID from dolmObez")).toInt();
    EXPECT_EQ(obezValue(id, QStringLiteral("Godina_Mesec")).toString(), QStringLiteral("2011-03-01"));
    EXPECT_EQ(obezValue(id, QStringLiteral("EGN")).toString(), s_egn);
    EXPECT_EQ(obezValue(id, QStringLiteral("Vid")).toInt(), suma);
    EXPECT_TRUE(obezValue(id, QStringLiteral("VedomID")).isNull()) << "VedomID 0 is stored as null";
    EXPECT_EQ(obezValue(id, QStringLiteral("NotAutoGen")).toInt(), 1);
    EXPECT_EQ(obezValue(id, QStringLiteral("UseLastMonth")).toInt(), 0);
    EXPECT_EQ(obezValue(id, QStringLiteral("BrDni")).toInt(), 4);
    EXPECT_EQ(obezValue(id, QStringLiteral("BrDniRL")).toInt(), 2);
    EXPECT_DOUBLE_EQ(obezValue(id, QStringLiteral("Suma")).toDouble(), 12.34567);
    EXPECT_DOUBLE_EQ(obezValue(id, QStringLiteral("SumaRL")).toDouble(), 3.5);
    EXPECT_EQ(obezValue(id, QStringLiteral("Udrujka")).toInt(), 0);
    EXPECT_TRUE(obezValue(id, QStringLiteral("arg1")).isNull());
    // Arguments are stored as text with a decimal point, and an unset one as null.
    EXPECT_EQ(obezValue(id, QStringLiteral("arg2")).toString(), QStringLiteral("12.5"));

    const auto deduction = record();
    deduction->InitNew(vedom, s_egn, udrujka, march);
    deduction->SetSuma(20);
    deduction->Save();
    // The first record is already in the table, so the highest ID picks the row just inserted. Its
    // Udrujka flag comes from the kind, as the test does not set it.
    const int deductionId = db().scalar(QStringLiteral("select max(ID) from dolmObez")).toInt();
    EXPECT_EQ(obezValue(deductionId, QStringLiteral("Udrujka")).toInt(), 1);
    EXPECT_EQ(obezValue(deductionId, QStringLiteral("VedomID")).toInt(), vedom);
}

TEST_F(ObezTest, SaveUpdatesALoadedRecordInPlace)
{
    Stored s;
    s.suma = 40;
    // 0 and null both mean no payroll row. Storing 0 and loading through a real payroll row shows
    // that an update writes neither null nor that row's ID over it.
    s.vedomId = 0;
    const int id = addObez(march, s_egn, suma, s);
    const auto obez = record();
    obez->Load(vedom, s_egn, id, march);
    obez->SetSuma(41.5);
    obez->SetArg(1, 7);
    obez->Save();
    EXPECT_EQ(obezCount(), 1);
    EXPECT_DOUBLE_EQ(obezValue(id, QStringLiteral("Suma")).toDouble(), 41.5);
    EXPECT_EQ(obezValue(id, QStringLiteral("arg1")).toString(), QStringLiteral("7"));
    EXPECT_EQ(obezValue(id, QStringLiteral("arg2")).toString(), QStringLiteral("0")) << "read as 0";
    EXPECT_EQ(obezValue(id, QStringLiteral("VedomID")).toInt(), 0) << "an update keeps the binding";

    // The record still carries its ID, so Save tries to update a row that has gone. It has to
    // report that, because inserting would bring back what someone else deleted.
    db().exec(QStringLiteral("delete from dolmObez"));
    EXPECT_THROW(obez->Save(), EObezMissing);
    EXPECT_EQ(obezCount(), 0) << "a vanished row is not inserted again";
}

TEST_F(ObezTest, SaveLeavesThePayrollRowInEditUnposted)
{
    DataSet row(db());
    row.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("ID=?"), {vedom});
    row.open();
    const auto obez = record();
    // The dataset is attached before InitNew, so the record works with this open payroll row
    // throughout.
    obez->SetVedomDataset(&row);
    obez->InitNew(vedom, s_egn, udrujka, march);
    obez->SetSuma(20);
    obez->Save();
    // After Save the row is open for editing but not posted, so posting is still to be done by the
    // code that owns the dataset.
    EXPECT_EQ(row.state(), TDataSetState::Edit);
    EXPECT_FALSE(row.modified()) << "the deduction has no payroll columns";
}

// ---- Deleting ----

class ObezDeletion : public ObezTest
{
protected:
    // Builds six records around one target, the person's records of the sum kind in March under
    // the first payroll row. Two match, one unbound and one bound to it; each of the others
    // differs in one respect: payroll row, kind, person or month.
    void SetUp() override
    {
        ObezTest::SetUp();
        otherRow = addVedom(march, 2, s_egn);
        Stored unbound;
        first = addObez(march, s_egn, suma, unbound);
        Stored bound;
        bound.vedomId = vedom;
        second = addObez(march, s_egn, suma, bound);
        Stored elsewhere;
        elsewhere.vedomId = otherRow;
        ofOtherRow = addObez(march, s_egn, suma, elsewhere);
        otherKind = addObez(march, s_egn, udrujka, bound);
        otherPerson = addObez(march, s_otherEgn, suma);
        ofApril = addObez(month(2011, 4), s_egn, suma);
        // The dataset is a member and so exists before the database is set up; that is why it gets
        // its connection here and not in a constructor.
        row.setDatabase(db());
        row.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("ID=?"), {vedom});
        row.open();
    }

    // Reads the table with its own query, past the dataset, so a change that is still unposted
    // does not show.
    QVariant payrollValue(const QString &column) const
    {
        return db().scalar(QStringLiteral("select %1 from dolmVedom where ID=?").arg(column), {vedom});
    }

    DataSet row;
    int otherRow = 0;
    int first = 0, second = 0, ofOtherRow = 0, otherKind = 0, otherPerson = 0, ofApril = 0;
};

TEST_F(ObezDeletion, ByKindDeletesTheRowsOfThePayrollRowAndThoseOfNone)
{
    const auto obez = record();
    obez->SetVedomDataset(&row);
    // Leaves an unposted change in the payroll row. Finding the 5 in the table afterwards proves
    // that the deletion posted the row, and the Edit state that it was opened again.
    row.fieldByName(QStringLiteral("Avans")).setValue(5.0);
    obez->DeleteByVid(vedom, s_egn, suma, march);
    EXPECT_FALSE(obezExists(first));
    EXPECT_FALSE(obezExists(second));
    for (const int kept : {ofOtherRow, otherKind, otherPerson, ofApril})
        EXPECT_TRUE(obezExists(kept)) << kept;
    EXPECT_EQ(row.state(), TDataSetState::Edit);
    EXPECT_EQ(payrollValue(QStringLiteral("Avans")).toDouble(), 5.0) << "clearing posts the payroll row";
}

TEST_F(ObezDeletion, ByKindIsAllOrNothing)
{
    int posts = 0;
    // Each deleted record posts the payroll row once. The second post fails, when the first record
    // is already deleted, so finding both afterwards shows that the whole call was undone.
    row.onBeforePost([&posts](DataSet &) {
        if (++posts == 2)
            throw EQdException(QStringLiteral("отказ"));
    });
    const auto obez = record();
    obez->SetVedomDataset(&row);
    EXPECT_THROW(obez->DeleteByVid(vedom, s_egn, suma, march), EQdException);
    EXPECT_TRUE(obezExists(first));
    EXPECT_TRUE(obezExists(second));
    EXPECT_EQ(obezCount(), 6);
}

TEST_F(ObezDeletion, ByIdDeletesOneRowAndLeavesTheRecordWithoutKind)
{
    const auto obez = record();
    obez->SetVedomDataset(&row);
    obez->Load(vedom, s_egn, second, march);
    // An ID without a row leaves the loaded record as it was, kind included; a real deletion, as
    // below, takes the kind away.
    obez->DeleteByID(999);
    EXPECT_NE(obez->Vid(), nullptr) << "no row: nothing happens";
    obez->Delete();
    EXPECT_FALSE(obezExists(second));
    EXPECT_EQ(obez->Vid(), nullptr);
    EXPECT_EQ(obezCount(), 5);
    EXPECT_EQ(row.state(), TDataSetState::Edit);

    // Without a kind of its own the record makes one from the row.
    obez->DeleteByID(otherKind);
    EXPECT_FALSE(obezExists(otherKind));
    EXPECT_EQ(obez->Vid(), nullptr);
}

TEST_F(ObezDeletion, ByGroupDeletesEveryKindOfTheGroup)
{
    // A seventh record, of another kind in group 3, shows that the group call goes beyond one
    // kind. No payroll dataset is attached in this test, and the deletion works without one.
    const int ofKind4 = addObez(march, s_egn, 4);
    const auto obez = record();
    obez->DeleteByGroup(vedom, s_egn, 20, march);
    EXPECT_EQ(obezCount(), 7) << "a group without kinds deletes nothing";
    obez->DeleteByGroup(vedom, s_egn, 3, march);
    EXPECT_FALSE(obezExists(first));
    EXPECT_FALSE(obezExists(second));
    EXPECT_FALSE(obezExists(ofKind4));
    for (const int kept : {ofOtherRow, otherKind, otherPerson, ofApril})
        EXPECT_TRUE(obezExists(kept)) << kept;
}

} // namespace

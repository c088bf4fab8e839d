/*
 * Checks the payroll engine TDolmOperator against a test database: its catalogue look-ups, its
 * rounding of row values and its recalculation of whole months. The row helpers work on one open
 * data set that the fixture hands to the engine as the current row. For the recalculation most
 * tests replace the computation of a single row with StandInOperator, so that the order of rows,
 * the posting, the transaction and the progress window of RecalcMonths are tested apart from
 * payroll rules. A second connection then shows what has been committed, during the run and after
 * it. The last test uses the engine's own row computation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "DataSet.h"
#include "DataVersion.h"
#include "EQdException.h"
#include "InsuredKindCode.h"
#include "OperatorFixture.h"
#include "PayrollRowBuilder.h"
#include "RecordingWaitingForm.h"
#include "Transaction.h"

namespace {

// The row of a person of category 3 that the engine's tests store.
PayrollRowBuilder personRow(const QDate &month, int nomer, int isSobst)
{
    // The builder is returned without being stored, so a caller can still add to the row, as the
    // last test does with otrDni(40). Nothing reaches the database before store().
    PayrollRowBuilder row(month, nomer);
    row.set(QStringLiteral("IsSobst"), isSobst).ime(QStringLiteral("Лице")).vid(3).egn(QStringLiteral("7501010000"));
    return row;
}

class DolmOperatorTest : public OperatorFixture
{
};

TEST_F(DolmOperatorTest, GetDataVersionReadsTheVersionRow)
{
    EXPECT_EQ(op().GetDataVersion(), CurrentDataVersion);
    // The version lives in the row with nomer 0 of dolmVedom. With that row gone the result is -1,
    // which cannot be mistaken for version 0.
    db().exec(QStringLiteral("delete from dolmVedom where nomer=0"));
    EXPECT_EQ(op().GetDataVersion(), -1);
}

TEST_F(DolmOperatorTest, GetCatInfo)
{
    // The stored flags are 2 + 8 + 16 = 26, and the look-up must return 24, without the 2.
    db().exec(QStringLiteral("insert into dolmCat (ID, ImeCat, CatTrud, Flags) values (?, ?, ?, ?)"),
              {90, QStringLiteral("Управител"), 3, 2 | 8 | 16});
    TCatInfo info;
    op().GetCatInfo(90, info);
    EXPECT_EQ(info.ID, 90);
    EXPECT_EQ(info.ImeCat, QStringLiteral("Управител"));
    EXPECT_EQ(info.CatTrud, 3);
    EXPECT_EQ(info.Flags, 8 | 16) << "the manager flag 2 is dropped";

    // The record is filled beforehand to show what a failed look-up touches: ID and ImeCat keep
    // the caller's values, while CatTrud and Flags are reset to 0.
    TCatInfo unknown;
    unknown.ID = 5;
    unknown.ImeCat = QStringLiteral("от извикващия");
    unknown.CatTrud = 2;
    unknown.Flags = 4;
    op().GetCatInfo(12345, unknown);
    EXPECT_EQ(unknown.ID, 5);
    EXPECT_EQ(unknown.ImeCat, QStringLiteral("от извикващия"));
    EXPECT_EQ(unknown.CatTrud, 0);
    EXPECT_EQ(unknown.Flags, 0);
}

TEST_F(DolmOperatorTest, GetIzpulnitel)
{
    // The values below are bound by position, so their order must follow this column list. Rows 7
    // and 8 have Type 1 and can be found; row 9 has Type 2 and cannot.
    const QString sql = QStringLiteral(
        "insert into dolmNom (ID, Type, Ime, Prezime, Familia, PostCode, Oblast, Naseleno, Adres, "
        "Li4naK, Li4naKData, Li4naKIzdOt, EGN, IsLN4, DataRazdane, Pol, TypeOsig, aInv) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    db().exec(sql, {7, 1, QStringLiteral("Иван"), QStringLiteral("Петров"), QStringLiteral("Иванов"),
                    1000, QStringLiteral("София"), QStringLiteral("София"), QStringLiteral("ул. 1"),
                    QStringLiteral("123456789"), QStringLiteral("2005-06-07"), QStringLiteral("МВР"),
                    QStringLiteral("7501010000"), 1, QStringLiteral("1975-01-01"), 1, 2, 1});
    // TypeOsig 5 lies outside the known range, and the dates are null.
    db().exec(sql, {8, 1, QStringLiteral("Мария"), QString(), QString(), 0, QString(), QString(),
                    QString(), QString(), QVariant(), QString(), QString(), 0, QVariant(), 0, 5, 0});
    db().exec(sql, {9, 2, QStringLiteral("Фирма"), QString(), QString(), 0, QString(), QString(),
                    QString(), QString(), QVariant(), QString(), QString(), 0, QVariant(), 0, 0, 0});

    TIzpulnitel info;
    op().GetIzpulnitel(7, info);
    TIzpulnitel expected;
    expected.ID = 7;
    expected.IME = QStringLiteral("Иван");
    expected.Prezime = QStringLiteral("Петров");
    expected.Familia = QStringLiteral("Иванов");
    expected.PostCode = 1000;
    expected.Oblast = QStringLiteral("София");
    expected.Naseleno = QStringLiteral("София");
    expected.Adres = QStringLiteral("ул. 1");
    expected.Li4naK = QStringLiteral("123456789");
    expected.Li4naKIzdOt = QStringLiteral("МВР");
    expected.Li4naKData = QDate(2005, 6, 7);
    expected.EGN = QStringLiteral("7501010000");
    expected.IsLn4 = true;
    expected.Pol = true;
    expected.DataRazdane = QDate(1975, 1, 1);
    expected.TypeOsig = TIzpulnitel::PensionerBezDoo;
    expected.aInv = true;
    EXPECT_TRUE(info == expected);

    // The same record is used again, still holding PensionerBezDoo from row 7, so OsigurenVsichki
    // can only come from this second call.
    op().GetIzpulnitel(8, info);
    EXPECT_EQ(info.TypeOsig, TIzpulnitel::OsigurenVsichki) << "TypeOsig outside 0 to 2";

    // Starting from a full record shows that a failed look-up clears nothing: ID becomes -2 and
    // every other field stays. A caller therefore has to test ID before using the rest.
    TIzpulnitel kept = expected;
    op().GetIzpulnitel(9, kept); // Type 2 is no performer
    TIzpulnitel onlyId = expected;
    onlyId.ID = -2;
    EXPECT_TRUE(kept == onlyId) << "only ID is set";
}

TEST_F(DolmOperatorTest, DepartmentGetters)
{
    db().exec(QStringLiteral("insert into dolmOtdeli (ID, Ime, BulstatChOK, PorNomer, NKID) "
                             "values (?, ?, ?, ?, ?)"),
              {3, QStringLiteral("Цех 1"), QStringLiteral("1212121210001"), 52,
               QStringLiteral("4222")});
    // Department 4 leaves the optional columns null, which must read as an empty string or 0.
    db().exec(QStringLiteral("insert into dolmOtdeli (ID, Ime) values (?, ?)"),
              {4, QStringLiteral("Склад")});
    EXPECT_EQ(op().GetOtdelName(3), QStringLiteral("Цех 1"));
    EXPECT_EQ(op().GetOtdelBulstat(3), QStringLiteral("1212121210001"));
    EXPECT_EQ(op().GetOtdelNKID(3), QStringLiteral("4222"));
    EXPECT_EQ(op().GetOtdelPorNomer(3), 52);
    EXPECT_EQ(op().GetOtdelBulstat(4), QString());
    EXPECT_EQ(op().GetOtdelPorNomer(4), 0);

    // Only the name has a visible text for an unknown department. The other getters answer as they
    // do for a department with empty columns, so they cannot tell the two apart.
    EXPECT_EQ(op().GetOtdelName(99), QStringLiteral("*** Неизвестен отдел"));
    EXPECT_EQ(op().GetOtdelBulstat(99), QString());
    EXPECT_EQ(op().GetOtdelNKID(99), QString());
    EXPECT_EQ(op().GetOtdelPorNomer(99), 0);
}

// ---- Row helpers ----

class RowHelpersTest : public OperatorFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the row needs its database and the engine. The data
        // set is opened before it becomes the engine's current row.
        OperatorFixture::SetUp();
        personRow(QDate(2011, 3, 1), 1, 0).store(db());
        row.setDatabase(db());
        row.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("nomer=?"), {1});
        row.open();
        op().SetCurRow(&row);
    }
    void TearDown() override
    {
        // The engine lets go of the row before it is closed, so it is never left with a closed
        // data set as its current row.
        op().SetCurRow(nullptr);
        row.close();
        OperatorFixture::TearDown();
    }

    DataSet row;
};

TEST_F(RowHelpersTest, RowValueRoundsToFourDecimalsHalfAwayFromZero)
{
    // The fifth decimal decides: 1.23455 goes up to 1.2346 and 1.23454 down to 1.2345. Negative
    // halves move away from zero too, so -0.00005 gives -0.0001. Most of these decimals have no
    // exact binary form, so plain truncation of the scaled value would miss some of them.
    const struct { double stored; double expected; } cases[] = {
        {1.23455, 1.2346}, {-1.23455, -1.2346}, {1.23454, 1.2345}, {0.00005, 0.0001},
        {-0.00005, -0.0001}, {0.000049, 0.0}, {12345.6789, 12345.6789}, {0.0, 0.0}};
    // One edit covers all the cases, and the cancel at the end drops the values, so nothing is
    // stored.
    row.edit();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        row.fieldByName(QStringLiteral("Vuznagr")).setAsFloat(c.stored);
        EXPECT_EQ(op().RowValue(QStringLiteral("Vuznagr")), c.expected);
    }
    row.fieldByName(QStringLiteral("Vuznagr")).clear();
    EXPECT_EQ(op().RowValue(QStringLiteral("Vuznagr")), 0.0) << "null reads as 0";
    row.cancel();
}

TEST_F(RowHelpersTest, SetRowFieldOnlyInEditOrInsert)
{
    // Outside edit or insert the call is ignored without an exception and without switching the
    // row to edit mode.
    op().SetRowField(QStringLiteral("Vuznagr"), 500.0);
    EXPECT_EQ(row.state(), TDataSetState::Browse);
    EXPECT_TRUE(row.fieldByName(QStringLiteral("Vuznagr")).isNull()) << "browse: nothing changes";

    row.edit();
    op().SetRowField(QStringLiteral("Vuznagr"), 500.0);
    EXPECT_EQ(row.fieldByName(QStringLiteral("Vuznagr")).asFloat(), 500.0);

    const struct { double stored; double cents; } cases[] = {
        {2.345, 2.35}, {-2.345, -2.35}, {2.3449, 2.34}, {0.005, 0.01}, {100.0, 100.0},
        {1.00499, 1.01}}; // 1.00499 is 1.0050 at four decimals, the cents come from that
    // SetRowField puts the value in and RoundRowField rounds it in place. Rounding happens twice,
    // first to four decimals and then to cents: 1.00499 becomes 1.0050 and then 1.01, where one
    // direct rounding would give 1.00.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        op().SetRowField(QStringLiteral("OsnZap"), c.stored);
        op().RoundRowField(QStringLiteral("OsnZap"));
        EXPECT_EQ(row.fieldByName(QStringLiteral("OsnZap")).asFloat(), c.cents);
    }
    row.cancel();
}

// These helpers need no engine object or database, hence the plain TEST. Both change their
// argument in place.
TEST(RoundingHelpers, RoundExt2AndRoundScaled2HalfAwayFromZero)
{
    const struct { long double value; long double expected; } ext[] = {
        {2.345L, 2.35L}, {-2.345L, -2.35L}, {2.3449L, 2.34L}, {0.005L, 0.01L}, {7.0L, 7.0L}};
    for (const auto &c : ext) {
        SCOPED_TRACE(static_cast<double>(c.value));
        long double v = c.value;
        RoundExt2(v);
        // Compared as double, so that a difference in the last bits of the long double does not
        // fail the case.
        EXPECT_EQ(static_cast<double>(v), static_cast<double>(c.expected));
    }
    // The units are ten-thousandths, so rounding to cents means rounding to a multiple of 100:
    // 23450 (2.3450) becomes 23500, and 49 (0.0049) becomes 0.
    const struct { qint64 units; qint64 expected; } scaled[] = {
        {23450, 23500}, {-23450, -23500}, {23449, 23400}, {50, 100}, {49, 0}};
    for (const auto &c : scaled) {
        SCOPED_TRACE(c.units);
        Currency amount = Currency::fromUnits(c.units);
        TDolmOperator::RoundScaled2(amount);
        EXPECT_EQ(amount.units(), c.expected);
    }
}

TEST_F(RowHelpersTest, InsuredKindCodeOfACategory)
{
    TCatInfo cat;
    cat.ID = 5;
    cat.CatTrud = 3;
    EXPECT_EQ(VidOsigurenCode(cat, row), 1);
    // CatTrud is still 3 here, so the flag outweighs it: the code changes from 1 to 10.
    cat.Flags = TCatInfo::ManagementContract;
    EXPECT_EQ(VidOsigurenCode(cat, row), 10);
    // The flag is cleared first, otherwise it could still decide the code and hide the effect of
    // CatTrud 0.
    cat.Flags = 0;
    cat.CatTrud = 0;
    EXPECT_THROW(VidOsigurenCode(cat, row), EQdException);
}

// ---- Recalculation of months ----

// A row computation that records what it saw: the row's month and number, and the
// working days of the month record at the time (the month's row is changed first, so
// a record read before the row shows the old working days). It can fail on the row of
// a number: at once (failOn), or after changing the row, its month and the month
// record, by raising (failAfterWritesOn) or by leaving a row that its post refuses
// (failPostOn).
class StandInOperator final : public TDolmOperator
{
public:
    using TDolmOperator::TDolmOperator;

    // One finished row computation. Here brDni is the number of working days that GetMesecInfo
    // answered, not the one just written to the table.
    struct Visit {
        int year;
        int month;
        int nomer;
        int brDni;
    };

    // Called by RecalcMonths for each row. It leaves the row in edit mode with Rez1 set to ten
    // times its number and does not post it; the tests rely on the caller to do that.
    void RecalcRow(DataSet &Row, int Year, int Month, bool Silent) override
    {
        EXPECT_FALSE(Silent) << "warnings are shown";
        const int nomer = Row.fieldByName(QStringLiteral("nomer")).asInteger();
        if (beforeRow)
            beforeRow(nomer);
        // Thrown before any write, so this failure leaves nothing of its own to undo.
        if (nomer == failOn)
            throw EQdException(QStringLiteral("ред %1").arg(nomer));
        // Leaves changes in several places before failing: the month record, the row's Rez2
        // through SQL, the engine's month cache and the open edit. The run has to take back all of
        // them.
        if (nomer == failAfterWritesOn || nomer == failPostOn) {
            const QString month = QDate(Year, Month, 1).toString(Qt::ISODate);
            Db().exec(QStringLiteral("update dolmExt set RabDniBits=3 where Godina_Mesec=?"), {month});
            Db().exec(QStringLiteral("update dolmVedom set Rez2=77 where Godina_Mesec=? and nomer=?"),
                      {month, nomer});
            TMesecInfo info;
            GetMesecInfo(Year, Month, info); // caches the month's 2 days
            Row.edit();
            Row.fieldByName(QStringLiteral("Rez1")).setAsFloat(nomer * 10.0);
            if (nomer == failPostOn) {
                // The computation itself returns normally, so the error appears only when
                // RecalcMonths posts the row.
                Row.fieldByName(QStringLiteral("ime")).clear(); // a required field
                return;
            }
            throw EQdException(QStringLiteral("ред %1").arg(nomer));
        }
        // A single day bit means one working day. A month record read after this point would show
        // 1 instead of the 21 or 20 that the fixture stored.
        Db().exec(QStringLiteral("update dolmExt set RabDniBits=1 where Godina_Mesec=?"),
                  {QDate(Year, Month, 1).toString(Qt::ISODate)});
        TMesecInfo info;
        GetMesecInfo(Year, Month, info);
        // Only successful computations get here, so a row that fails is missing from visits.
        visits.push_back({Year, Month, nomer, info.BrDni});
        Row.edit();
        Row.fieldByName(QStringLiteral("Rez1")).setAsFloat(nomer * 10.0);
    }

    std::vector<Visit> visits;
    // No test row has the number -100, so each failure stays off until a test sets it.
    int failOn = -100;
    int failAfterWritesOn = -100;
    int failPostOn = -100;
    // Runs ahead of any failure or write, so a test can look at the database between two rows.
    // Left empty, it is skipped.
    std::function<void(int nomer)> beforeRow;
};

// What another connection to the folder's database sees: the committed data only.
class CommittedView
{
public:
    // The connection name is fixed, so only one view may exist at a time. The local handle is gone
    // when the constructor ends; later calls fetch the connection by name.
    explicit CommittedView(const FolderDb &db) : m_name(QStringLiteral("committed-view"))
    {
        QSqlDatabase view = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        view.setDatabaseName(FolderDb::databaseFile(db.folder()));
        EXPECT_TRUE(view.open());
    }
    ~CommittedView()
    {
        // The handle used for closing is a temporary that ends with this statement. Qt warns that
        // a connection is still in use if a handle outlives its removal.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // A copy would share the connection name, and the first of the two to be destroyed would close
    // it for the other.
    CommittedView(const CommittedView &) = delete;
    CommittedView &operator=(const CommittedView &) = delete;

    // Returns the first column of the first row, or an invalid QVariant when there is no row. The
    // query is local, so its read ends here and does not hold up the run's commit.
    QVariant value(const QString &sql, const QVariantList &binds) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        EXPECT_TRUE(query.prepare(sql));
        for (const QVariant &bind : binds)
            query.addBindValue(bind);
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        return query.next() ? query.value(0) : QVariant();
    }
    // The column name goes into the text because SQL cannot bind identifiers. A null or a missing
    // row also reads as 0.0, so a 0 from here means "not written" only for a row known to exist.
    double rez(const char *column, const QDate &month, int nomer, int isSobst = 0) const
    {
        return value(QStringLiteral("select %1 from dolmVedom where godina_mesec=? and nomer=? "
                                    "and IsSobst=?")
                         .arg(QString::fromLatin1(column)),
                     {month.toString(Qt::ISODate), nomer, isSobst})
            .toDouble();
    }
    qint64 monthBits(const QDate &month) const
    {
        return value(QStringLiteral("select RabDniBits from dolmExt where Godina_Mesec=?"),
                     {month.toString(Qt::ISODate)})
            .toLongLong();
    }

private:
    QString m_name;
};

class RecalcMonthsTest : public OperatorFixture
{
protected:
    void SetUp() override
    {
        OperatorFixture::SetUp();
        addMonth(2011, 3, 0x1FFFFF, 240.0);   // 21 days
        addMonth(2011, 4, 0xFFFFF, 240.0);    // 20 days
        // The rows are stored out of order on purpose, so that the order seen by the tests must
        // come from RecalcMonths and not from the order of insertion.
        addRow(QDate(2011, 4, 1), 2, 0);
        addRow(QDate(2011, 3, 1), 3, 0);
        addRow(QDate(2011, 3, 1), 1, 0);
        addRow(QDate(2011, 3, 1), 2, 1);
        addRow(QDate(2011, 5, 1), 1, 0); // outside the range
        // Made after the data folder was opened, so that only the run's window counts.
        forms = std::make_unique<RecordingWaitingFormFactory>();
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp: the window recorder goes before the base fixture.
        forms.reset();
        OperatorFixture::TearDown();
    }
    // Replaces the engine of the base fixture. The cast in standIn() is valid only as long as this
    // returns a StandInOperator.
    std::unique_ptr<TDolmOperator> makeOperator(const FolderDb &db) override
    {
        return std::make_unique<StandInOperator>(db, captionsSource());
    }

    void addRow(const QDate &month, int nomer, int isSobst)
    {
        personRow(month, nomer, isSobst).store(db());
    }
    StandInOperator &standIn() { return static_cast<StandInOperator &>(op()); }
    // Reads through the engine's own connection, so it also sees work that is not committed yet.
    // It does not filter on IsSobst and so suits only a number that occurs once in the month.
    double rez1(const QDate &month, int nomer)
    {
        return scalar(QStringLiteral("select Rez1 from dolmVedom where godina_mesec=? and nomer=?"),
                      {month.toString(Qt::ISODate), nomer})
            .toDouble();
    }

    // Held by pointer so that it can be created late in SetUp and destroyed early in TearDown.
    std::unique_ptr<RecordingWaitingFormFactory> forms;
};

TEST_F(RecalcMonthsTest, VisitsTheRowsInOrderAfterReadingTheirMonth)
{
    // The count is the number of months after the first, so 1 takes March and April. The 20th
    // stands for its whole month: the row dated the 1st is included.
    op().RecalcMonths(1, QDate(2011, 3, 20));

    const std::vector<StandInOperator::Visit> &visits = standIn().visits;
    ASSERT_EQ(visits.size(), 4u);
    // Year, month, number and working days, by month and then by number. The owner's row 2 takes
    // its place among the others. March stays at 21 although its first row has already cut the
    // stored bits to one day.
    const int expected[][4] = {{2011, 3, 1, 21}, {2011, 3, 2, 21}, {2011, 3, 3, 21}, {2011, 4, 2, 20}};
    for (size_t i = 0; i < visits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(visits[i].year, expected[i][0]);
        EXPECT_EQ(visits[i].month, expected[i][1]);
        EXPECT_EQ(visits[i].nomer, expected[i][2]);
        EXPECT_EQ(visits[i].brDni, expected[i][3]) << "the month was read before the row";
    }
    EXPECT_EQ(rez1(QDate(2011, 3, 1), 3), 30.0) << "each row is posted";
    EXPECT_EQ(rez1(QDate(2011, 4, 1), 2), 20.0);
    EXPECT_EQ(rez1(QDate(2011, 5, 1), 1), 0.0);

    ASSERT_EQ(forms->windows().size(), 1u);
    const auto &window = *forms->windows().front();
    EXPECT_EQ(window.title, QStringLiteral("Преизчисляване..."));
    EXPECT_TRUE(window.disableOthers);
    EXPECT_TRUE(window.showBar);
    // The maximum is the number of rows in the range, not of months, and the position moves on by
    // one per row.
    EXPECT_EQ(window.max, 4);
    EXPECT_TRUE(window.shown);
    EXPECT_EQ(window.positions, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(window.alive);
}

TEST_F(RecalcMonthsTest, CountZeroTakesOneMonth)
{
    op().RecalcMonths(0, QDate(2011, 4, 1));
    ASSERT_EQ(standIn().visits.size(), 1u);
    EXPECT_EQ(standIn().visits[0].nomer, 2);
    EXPECT_EQ(forms->windows().front()->max, 1);
}

TEST_F(RecalcMonthsTest, AnExceptionFromARowEndsTheRunAndClosesTheWindow)
{
    standIn().failOn = 2;
    EXPECT_THROW(op().RecalcMonths(0, QDate(2011, 3, 1)), EQdException);
    ASSERT_EQ(standIn().visits.size(), 1u);
    EXPECT_EQ(rez1(QDate(2011, 3, 1), 1), 10.0) << "the row before was posted";
    EXPECT_EQ(rez1(QDate(2011, 3, 1), 3), 0.0) << "the row after was not visited";
    ASSERT_EQ(forms->windows().size(), 1u);
    EXPECT_FALSE(forms->windows().front()->alive);
}

TEST_F(RecalcMonthsTest, NothingIsCommittedBeforeTheRunEnds)
{
    const QDate march(2011, 3, 1);
    const QDate april(2011, 4, 1);
    // Opened before the run, so the same connection can compare the state during the run with the
    // state after it.
    const CommittedView committed(db());
    bool probed = false;
    standIn().beforeRow = [&](int nomer) {
        // Three finished visits identify the April row. The number alone would not do, because
        // March has a row 2 as well.
        if (standIn().visits.size() != 3)
            return;
        // The last row: the three before it are done and posted, yet a process that
        // ended here would leave the months as they were.
        probed = true;
        EXPECT_EQ(nomer, 2);
        EXPECT_TRUE(Transaction::isActive(db()));
        EXPECT_EQ(rez1(march, 1), 10.0) << "the run sees its own work";
        EXPECT_EQ(committed.rez("Rez1", march, 1), 0.0);
        EXPECT_EQ(committed.rez("Rez1", march, 3), 0.0);
        EXPECT_EQ(committed.monthBits(march), 0x1FFFFF);
    };

    op().RecalcMonths(1, march);

    // Guards the checks inside the hook: if it never reached the last row, they would be skipped
    // and the test would pass without them.
    EXPECT_TRUE(probed);
    EXPECT_FALSE(Transaction::isActive(db()));
    EXPECT_EQ(committed.rez("Rez1", march, 1), 10.0);
    EXPECT_EQ(committed.rez("Rez1", march, 2, 1), 20.0);
    EXPECT_EQ(committed.rez("Rez1", march, 3), 30.0);
    EXPECT_EQ(committed.rez("Rez1", april, 2), 20.0);
    // One bit is left in each month, so the changes to the month records are committed together
    // with the rows.
    EXPECT_EQ(committed.monthBits(march), 1);
    EXPECT_EQ(committed.monthBits(april), 1);
}

// A row that fails midway, in its computation or in its post.
struct RowFailure
{
    const char *name;
    int StandInOperator::*failure;
};

void PrintTo(const RowFailure &failure, std::ostream *os)
{
    *os << failure.name;
}

class RecalcMonthsRowFailure : public RecalcMonthsTest,
                               public testing::WithParamInterface<RowFailure>
{
};

TEST_P(RecalcMonthsRowFailure, KeepsTheRowsBeforeAndNothingOfTheFailedRow)
{
    const QDate march(2011, 3, 1);
    const QDate april(2011, 4, 1);
    // Member access binds tighter than the pointer-to-member operator, so this sets the field
    // chosen by the case. April also has a row 2, but the run ends in March.
    standIn().*GetParam().failure = 2; // the second row of March (the owner's row 2)

    EXPECT_THROW(op().RecalcMonths(1, march), EQdException);

    EXPECT_FALSE(Transaction::isActive(db()));
    const CommittedView committed(db());
    EXPECT_EQ(committed.rez("Rez1", march, 1), 10.0) << "the row before was committed";
    // The value 1 comes from row 1. A 3 would mean that the month change of the failed row had
    // survived.
    EXPECT_EQ(committed.monthBits(march), 1) << "with the changes made by its computation";
    // The last argument selects the owner's row, the one that failed; without it the look-up would
    // find no row and also give 0.
    EXPECT_EQ(committed.rez("Rez1", march, 2, 1), 0.0) << "the failed row is unchanged";
    EXPECT_EQ(committed.rez("Rez2", march, 2, 1), 0.0);
    EXPECT_EQ(committed.rez("Rez1", march, 3), 0.0) << "the rows after it were not visited";
    EXPECT_EQ(committed.rez("Rez1", april, 2), 0.0);
    EXPECT_EQ(committed.monthBits(april), 0xFFFFF);
    // In the refused post the name had been cleared in the data set, so this shows that the
    // cleared value never reached the table.
    EXPECT_EQ(scalar(QStringLiteral("select ime from dolmVedom where godina_mesec=? and nomer=2 "
                                    "and IsSobst=1"),
                     {march.toString(Qt::ISODate)})
                  .toString(),
              QStringLiteral("Лице"));
    // No month record read from the failed row's changes is answered.
    TMesecInfo info;
    // One day matches the committed bits. An answer of 2 would come from the bits of the failed
    // row, and 21 from a record read before the run changed anything.
    op().GetMesecInfo(2011, 3, info);
    EXPECT_EQ(info.BrDni, 1);
    ASSERT_EQ(forms->windows().size(), 1u);
    EXPECT_FALSE(forms->windows().front()->alive);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecalcMonthsRowFailure,
    testing::Values(RowFailure{"computation_fails_after_its_writes", &StandInOperator::failAfterWritesOn},
                    RowFailure{"post_is_refused", &StandInOperator::failPostOn}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DolmOperatorTest, ARowThatCannotBeComputedEndsTheRunAndClosesTheWindow)
{
    // More days worked than the month's working days: the row is refused.
    personRow(QDate(2011, 3, 1), 1, 0).otrDni(40).store(db());
    // Created after the row is stored and before the run, so the single window counted below is
    // the one RecalcMonths opens.
    RecordingWaitingFormFactory forms;
    EXPECT_THROW(op().RecalcMonths(0, QDate(2011, 3, 1)), EQdException);
    ASSERT_EQ(forms.windows().size(), 1u);
    EXPECT_FALSE(forms.windows().front()->alive);
}

} // namespace

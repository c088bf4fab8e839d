/*
 * Runs the monthly attendance form against a database, with no window. Payroll rows go into
 * dolmVedom, FillForms turns them into one dolmPris row per person, and the checks read dolmPris
 * back by SQL, so they see what was stored and not what the object holds in memory. Day clicks act
 * on the person loaded last, so a test must fill the month and then call goTo before it clicks.
 * The green or red light is the result of UpdateOverallLight.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "OperatorFixture.h"
#include "QueryRows.h"
#include "TPrisMonth.h"

namespace {

// 1 June 2011 is a Wednesday, so the 4th and 5th are the first weekend and the month has 22
// weekdays. The day numbers in the tests depend on this.
const QDate June(2011, 6, 1);
const QString Ivan = QStringLiteral("7501010010");
const QString Maria = QStringLiteral("8002020020");
const QString Owner = QStringLiteral("6003030030");

constexpr std::int32_t P = PrisRestDay;
constexpr std::int32_t X = PrisNotEmployed;
// The value expected in a day's column once leave has been placed on it. Ordinary worked days hold
// their hours instead, such as 8.
constexpr std::int32_t O = -10001;

// Tests add their payroll rows first and then reach the form through month(), which sets it up on
// first use.
class TPrisMonthTest : public OperatorFixture
{
protected:
    struct TPayRow {
        QString egn;
        int nomer = 1;
        int otrDni = 22;
        int platOtp = 0;
        QDate beg;
        int vid = 2;
        int otdel = 0;
    };

    void addRow(const TPayRow &Row)
    {
        // IsSobst is 2 and Chasa is 8 for every row, the owner's included, so Vid = 1 is what
        // marks an owner here. A row without a valid start date stores null in BegDate.
        db().exec(QStringLiteral("insert into dolmVedom (godina_mesec, nomer, IsSobst, ime, Vid, EGN, "
                                 "dlujnost, OtrDni, PlatOtp_DniV, Chasa, BegDate, Otdel) "
                                 "values (?, ?, 2, ?, ?, ?, 'Счетоводител', ?, ?, 8, ?, ?)"),
                  {June.toString(Qt::ISODate), Row.nomer, QStringLiteral("Лице ") + Row.egn, Row.vid, Row.egn,
                   Row.otrDni, Row.platOtp,
                   Row.beg.isValid() ? QVariant(Row.beg.toString(Qt::ISODate)) : QVariant(), Row.otdel});
    }

    void addNightHours(const QString &Egn, const QString &Code1, int Hours1, const QString &Code2, int Hours2)
    {
        db().exec(QStringLiteral("insert into dolmDKT (godina_mesec, EGN, IsSobst, \"1_IntCode\", \"1_Chasa\", "
                                 "\"2_IntCode\", \"2_Chasa\") values (?, ?, 2, ?, ?, ?, ?)"),
                  {June.toString(Qt::ISODate), Egn, Code1, Hours1, Code2, Hours2});
    }

    // The column name is joined into the SQL because a name can't be bound as a parameter. With no
    // row the result is an invalid QVariant, so asking for EGN and testing isValid() tells whether
    // the person has a row at all.
    QVariant stored(const QString &Egn, const QString &Field)
    {
        const QueryRows rows(db(), QStringLiteral("select ") + Field
                                       + QStringLiteral(" from dolmPris where Godina_mesec = ? and EGN = ?"),
                             {June.toString(Qt::ISODate), Egn});
        return rows.isEmpty() ? QVariant() : rows.value(0, 0);
    }

    TPrisMonth &month()
    {
        // The calendar month is added once, before SetMonth. Later calls return the same object,
        // so a second FillForms in a test is a refill by the same form.
        if (!m_month) {
            addMonth(June.year(), June.month(), DefaultWorkDayBits(June), 240);
            m_month = std::make_unique<TPrisMonth>(op());
            m_month->SetMonth(June);
        }
        return *m_month;
    }

    // Locating only moves the row cursor. LoadCurrentPerson must follow, or Kinds and the day
    // clicks would not belong to this person.
    bool goTo(const QString &Egn)
    {
        if (!month().Rows().locate({QStringLiteral("EGN")}, {Egn}))
            return false;
        month().LoadCurrentPerson();
        return true;
    }

    std::unique_ptr<TPrisMonth> m_month;
};

} // namespace

TEST_F(TPrisMonthTest, FillingMakesARowPerPersonAndLeavesOwnersOut)
{
    addRow({Ivan});
    // Maria starts on Friday the 10th, which leaves 1 + 5 + 5 + 4 = 15 working days, the otrDni
    // given here.
    addRow({Maria, 2, 15, 0, QDate(2011, 6, 10)});
    addRow({Owner, 3, 22, 0, {}, 1});
    int count = 0;
    QStringList names;
    month().FillForms({[&](int Count) { count = Count; }, [&](const QString &Name) { names << Name; }});
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Лице ") + Ivan, QStringLiteral("Лице ") + Maria}));
    EXPECT_EQ(month().Rows().recordCount(), 2);
    EXPECT_FALSE(stored(Owner, QStringLiteral("EGN")).isValid());

    EXPECT_EQ(stored(Ivan, QStringLiteral("D1")).toInt(), 8);
    EXPECT_EQ(stored(Ivan, QStringLiteral("D4")).toInt(), P);
    EXPECT_EQ(stored(Ivan, QStringLiteral("ChovDni")).toDouble(), 22);
    // 22 worked days of 8 hours make 176.
    EXPECT_EQ(stored(Ivan, QStringLiteral("ChovChasa")).toDouble(), 176);
    EXPECT_EQ(stored(Ivan, QStringLiteral("Dlujnost")).toString(), QStringLiteral("Счетоводител"));
    EXPECT_EQ(stored(Maria, QStringLiteral("D9")).toInt(), X);
    // The 5th is a Sunday before her start date. A rest day stays marked as rest, and only the
    // weekday before the start, the 9th, becomes "not employed".
    EXPECT_EQ(stored(Maria, QStringLiteral("D5")).toInt(), P);
    EXPECT_EQ(stored(Maria, QStringLiteral("D10")).toInt(), 8);
    EXPECT_EQ(stored(Maria, QStringLiteral("SpisN")).toInt(), 2);
    EXPECT_TRUE(month().UpdateOverallLight());
}

TEST_F(TPrisMonthTest, PlacingTheLeaveTurnsTheLightGreenAndARefillKeepsIt)
{
    // 19 worked days and 3 of paid leave make up the 22 of the month. Filling doesn't place the
    // leave by itself, so the light starts red.
    addRow({Ivan, 1, 19, 3});
    month().FillForms();
    EXPECT_FALSE(month().UpdateOverallLight());
    EXPECT_FALSE(stored(Ivan, QStringLiteral("Correct")).toBool());

    ASSERT_TRUE(goTo(Ivan));
    ASSERT_EQ(month().Kinds().size(), 1u);
    EXPECT_EQ(month().SelectedKind(), 0);
    EXPECT_EQ(month().Kinds()[0].Unplaced(), 3);
    EXPECT_FALSE(month().ClickDay(4)); // a rest day
    // One double click places all 3 waiting days from the 1st on, so the 1st to the 3rd become
    // leave. Nothing is left to place, the selected kind drops to -1 and the worked days go from
    // 22 to 19.
    EXPECT_TRUE(month().DoubleClickDay(1));
    EXPECT_EQ(month().SelectedKind(), -1);
    EXPECT_TRUE(month().AllCorrect());
    EXPECT_EQ(stored(Ivan, QStringLiteral("D3")).toInt(), O);
    EXPECT_EQ(stored(Ivan, QStringLiteral("D6")).toInt(), 8);
    EXPECT_EQ(stored(Ivan, QStringLiteral("ChovDni")).toDouble(), 19);

    // Opening the form again fills the month again: the clerk's days stay.
    TPrisMonth again(op());
    again.SetMonth(June);
    again.FillForms();
    EXPECT_TRUE(again.UpdateOverallLight());
    EXPECT_EQ(stored(Ivan, QStringLiteral("D2")).toInt(), O);

    // A right click takes a day back: red again.
    EXPECT_TRUE(month().RightClickDay(2));
    // One leave day is waiting again, so its kind is selected once more.
    EXPECT_FALSE(month().AllCorrect());
    EXPECT_EQ(month().SelectedKind(), 0);
}

TEST_F(TPrisMonthTest, APersonNoLongerOnThePayrollLosesTheRow)
{
    addRow({Ivan});
    addRow({Maria, 2});
    month().FillForms();
    db().exec(QStringLiteral("delete from dolmVedom where EGN = ?"), {Maria});
    month().FillForms();
    EXPECT_TRUE(stored(Ivan, QStringLiteral("EGN")).isValid());
    EXPECT_FALSE(stored(Maria, QStringLiteral("EGN")).isValid());
}

TEST_F(TPrisMonthTest, TheDepartmentShowsItsRowsAndTheLightCountsTheMonth)
{
    addRow({Ivan, 1, 22, 0, {}, 2, 1});
    addRow({Maria, 2, 19, 3, {}, 2, 2});
    month().FillForms();
    month().SetDepartment(1);
    EXPECT_EQ(month().Rows().recordCount(), 1);
    EXPECT_EQ(month().Rows().fieldByName(QStringLiteral("EGN")).asString(), Ivan);
    // Only Ivan's department is shown and he has no leave to place. The light is red because of
    // Maria's 3 unplaced days in department 2.
    EXPECT_FALSE(month().UpdateOverallLight());
    // -1 removes the department filter.
    month().SetDepartment(-1);
    EXPECT_EQ(month().Rows().recordCount(), 2);
}

TEST_F(TPrisMonthTest, NightHoursComeFromCode201Only)
{
    addRow({Ivan});
    // Both codes sit in the same row. Only the 12 hours under 201 may count, not 12 + 5 = 17.
    addNightHours(Ivan, QStringLiteral("201"), 12, QStringLiteral("202"), 5);
    addRow({Maria, 2});
    month().FillForms();
    EXPECT_EQ(stored(Ivan, QStringLiteral("ChovChasaNo6t")).toInt(), 12);
    EXPECT_EQ(stored(Maria, QStringLiteral("ChovChasaNo6t")).toInt(), 0);
}

TEST_F(TPrisMonthTest, AFailedFillingLeavesTheClerksDaysAsTheyWere)
{
    addRow({Ivan, 1, 19, 3});
    month().FillForms();
    ASSERT_TRUE(goTo(Ivan));
    ASSERT_TRUE(month().DoubleClickDay(1));
    // Maria has no dolmPris row yet, so the next filling has to insert one and runs into the
    // trigger.
    addRow({Maria, 2});
    // The payroll row makes the month's filling fail half way.
    db().exec(QStringLiteral("create trigger fail_pris before insert on dolmPris "
                             "begin select raise(abort, 'disk full'); end"));
    // SQLite's raise(abort) undoes just the failing statement, so whatever the filling wrote
    // before it has to be taken back by the filling itself.
    EXPECT_ANY_THROW(month().FillForms());
    db().exec(QStringLiteral("drop trigger fail_pris"));
    EXPECT_EQ(stored(Ivan, QStringLiteral("D1")).toInt(), O);
    EXPECT_TRUE(stored(Ivan, QStringLiteral("SlujExists")).toBool());
    EXPECT_FALSE(stored(Maria, QStringLiteral("EGN")).isValid());
}

// The computation of a payroll row as one call (its frame: owner rows, the current
// row, the controls, nothing posted) and the recalculation of a row around it.

#include <gtest/gtest.h>

#include <memory>

#include "EQdException.h"
#include "PayrollRowFixture.h"
#include "RecordingWaitCursor.h"
#include "TDolmOperator.h"

namespace {

// The tenth digit is the checksum of the first nine: 7*2 + 5*4 + 0*8 + 1*5 + 0*10 + 1*9 + 1*7 +
// 2*3 + 3*6 = 79, and 79 mod 11 = 2. Changing a digit means working out the last one again.
const QString s_validEgn = QStringLiteral("7501011232");

class CalcRowTest : public PayrollRowFixture
{
protected:
    // Counts the refreshes a view of the dataset would get (the dataset, made in the
    // test, goes before the fixture).
    void watch(DataSet &row)
    {
        // Counting starts with the registration, so a test calls watch after opening the row and
        // just before the call it measures; otherwise the opening could count too.
        row.addChangeObserver(this, [this] { ++refreshes; });
    }

    // Reads the row through a second dataset, so the result is what the database holds and not the
    // pending edits of the dataset under test. Equal lists before and after a call mean that
    // nothing was posted, whichever column might have changed.
    QVariantList stored(int id)
    {
        DataSet all(db());
        all.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("ID=?"), {id});
        all.open();
        QVariantList values;
        for (int i = 0; i < all.fieldCount(); ++i)
            values << all.field(i).value();
        return values;
    }

    int refreshes = 0;
};

TEST_F(CalcRowTest, AnOwnerRowIsLeftAsItIs)
{
    addWeekdayMonth(2011, 6);
    // An invalid EGN, too many days and a manual wage without work: nothing is checked.
    const int id = addRow(QDate(2011, 6, 1), cols({{"Vid", 1}, {"EGN", "123"}, {"OtrDni", 40},
                                                   {"CustOsnZap", 500.0}, {"Otdel", 9}}));
    auto row = openRow(id);
    const QVariantList before = stored(id);
    watch(*row);
    op().CalcVedomRow(*row, false);
    // The row is not even put into edit, and it does not become the current row. An owner row has
    // to be recognised before either step.
    EXPECT_EQ(row->state(), TDataSetState::Browse);
    EXPECT_EQ(op().CurRow(), nullptr);
    EXPECT_EQ(row->fieldByName(QStringLiteral("CustOsnZap")).asFloat(), 500.0);
    EXPECT_EQ(stored(id), before);
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(refreshes, 0);
}

TEST_F(CalcRowTest, ComputesIntoTheRowWithoutPostingAndRefreshesViewsOnce)
{
    addWeekdayMonth(2011, 6);
    // June 2011 has 22 weekdays, so 12 worked days leave the 10 days expected in BrDniNepl.
    const int id = addRow(QDate(2011, 6, 1), cols({{"EGN", s_validEgn}, {"OtrDni", 12}, {"Vuznagr", 800.0}}));
    auto row = openRow(id);
    const QVariantList before = stored(id);
    watch(*row);
    op().CalcVedomRow(*row, false);
    // The operator keeps a pointer to this very dataset, not to a copy, and still holds it after
    // the call returns.
    EXPECT_EQ(op().CurRow(), row.get());
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    EXPECT_FALSE(row->controlsDisabled());
    // The computation writes several fields, yet views hear of it once. The controls must be
    // enabled again by the end, or views would stay frozen.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(row->fieldByName(QStringLiteral("BrDniNepl")).asInteger(), 10);
    EXPECT_TRUE(row->fieldByName(QStringLiteral("Modified")).asBoolean());
    // Modified is set in the edited row only; the stored row stays as it was until the caller
    // posts.
    EXPECT_EQ(stored(id), before);
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(CalcRowTest, ARowInInsertStateStaysInInsert)
{
    addWeekdayMonth(2011, 6);
    DataSet rows(db());
    rows.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("Godina_Mesec=?"), {QStringLiteral("2011-06-01")});
    rows.open();
    // The row exists only in the dataset until the post at the end, so the computation cannot rely
    // on finding it in dolmVedom.
    rows.append();
    rows.fieldByName(QStringLiteral("godina_mesec")).setAsDate(QDate(2011, 6, 1));
    rows.fieldByName(QStringLiteral("nomer")).setAsInteger(1);
    rows.fieldByName(QStringLiteral("IsSobst")).setAsInteger(0);
    rows.fieldByName(QStringLiteral("ime")).setAsString(QStringLiteral("Иван Петров"));
    rows.fieldByName(QStringLiteral("Vid")).setAsInteger(0);
    rows.fieldByName(QStringLiteral("EGN")).setAsString(s_validEgn);
    rows.fieldByName(QStringLiteral("OtrDni")).setAsInteger(20);
    rows.fieldByName(QStringLiteral("Vuznagr")).setAsFloat(800.0);
    op().CalcVedomRow(rows, true);
    // Going to Edit here would lose the insert. The 2 days below are the 22 weekdays of June less
    // the 20 worked.
    EXPECT_EQ(rows.state(), TDataSetState::Insert);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("BrDniNepl")).asInteger(), 2);
    rows.post();
    // The computed value reaches the database through the test's own post, which shows that the
    // new row was still fit to be posted after the computation.
    EXPECT_EQ(scalar(QStringLiteral("select BrDniStaz from dolmVedom where EGN=?"), {s_validEgn}).toDouble(), 22.0);
}

// ---- The recalculation of a row ----

class RecalcRowTest : public CalcRowTest
{
protected:
    // The child is tied to the employee by Sluj_EGN, which must equal the EGN of the row. It has
    // to be stored before RecalcRow, which is handed no list of children.
    void addChild(const char *birthDate)
    {
        db().exec(QStringLiteral("insert into dolmDeca (Sluj_EGN, BirthDate) values (?, ?)"),
                  {s_validEgn, QString::fromLatin1(birthDate)});
    }

    RecordingWaitCursor cursor;
};

TEST_F(RecalcRowTest, Until2007TheOldChildRulesArePostedBeforeTheComputation)
{
    addWeekdayMonth(2007, 5);
    addChild("2000-03-04");
    // The 1.0 in Detski is a stale value that the recalculation must replace. The child is 7 years
    // old in May 2007, so one allowance of 15.0 is due.
    const int id = addRow(QDate(2007, 5, 1), cols({{"EGN", s_validEgn}, {"OtrDni", 22}, {"Vuznagr", 800.0},
                                                   {"ImaDetski", 1}, {"Detski", 1.0}}));
    auto row = openRow(id);
    // Each post appends two values, so a second post would make the list four long. One comparison
    // thus checks the number of posts, the allowance and the still unset Modified.
    QVariantList atPost;
    row->onBeforePost([&](DataSet &r) {
        atPost << r.fieldByName(QStringLiteral("Detski")).asFloat() << r.fieldByName(QStringLiteral("Modified")).asBoolean();
    });
    watch(*row);
    op().RecalcRow(*row, 2007, 5, false);

    // One post, with the allowance and before the computation marked the row.
    EXPECT_EQ(atPost, (QVariantList{15.0, false}));
    EXPECT_DOUBLE_EQ(column(id, QStringLiteral("Detski")).toDouble(), 15.0);
    // After the post the computation opens the row for editing again and leaves it so. Hence
    // Modified is true in the dataset and false in the database.
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    EXPECT_TRUE(row->fieldByName(QStringLiteral("Modified")).asBoolean());
    EXPECT_FALSE(column(id, QStringLiteral("Modified")).toBool());
    EXPECT_EQ(cursor.calls(), (QStringList{QStringLiteral("show"), QStringLiteral("restore")}));
    EXPECT_FALSE(row->controlsDisabled());
    // The post and the computation both change the row, but views are refreshed once for the whole
    // recalculation.
    EXPECT_EQ(refreshes, 1);
}

TEST_F(RecalcRowTest, From2008TheAllowanceIsNotComputed)
{
    addWeekdayMonth(2008, 5);
    addChild("2000-03-04");
    const int id = addRow(QDate(2008, 5, 1), cols({{"EGN", s_validEgn}, {"OtrDni", 22}, {"Vuznagr", 800.0},
                                                   {"ImaDetski", 1}, {"Detski", 1.0}, {"BrDniDete", 3}}));
    auto row = openRow(id);
    op().RecalcRow(*row, 2008, 5, true);
    // The entered 1.0 survives, although the same child and ImaDetski gave 15.0 in 2007.
    EXPECT_DOUBLE_EQ(column(id, QStringLiteral("Detski")).toDouble(), 1.0);
    // The child-raising days of 2008 were computed (no small child) and posted.
    EXPECT_EQ(column(id, QStringLiteral("BrDniDete")).toInt(), 0);
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    // May 2008 has 22 weekdays and 22 were worked, so no unpaid days remain.
    EXPECT_EQ(row->fieldByName(QStringLiteral("BrDniNepl")).asInteger(), 0);
}

TEST_F(RecalcRowTest, ARefusedRowRestoresTheScreenAndPassesTheError)
{
    addWeekdayMonth(2011, 6);
    // One day more than the 22 weekdays of June 2011, which makes the computation refuse the row.
    auto row = makeRow(QDate(2011, 6, 1), cols({{"EGN", s_validEgn}, {"OtrDni", 23}, {"Vuznagr", 800.0}}));
    EXPECT_THROW(op().RecalcRow(*row, 2011, 6, true), EQdException);
    // The cursor and the controls must be restored on the way out of an exception too. The row
    // stays in Edit, so the entered values can still be corrected.
    EXPECT_EQ(cursor.calls(), (QStringList{QStringLiteral("show"), QStringLiteral("restore")}));
    EXPECT_FALSE(row->controlsDisabled());
    EXPECT_EQ(row->state(), TDataSetState::Edit);
}

} // namespace

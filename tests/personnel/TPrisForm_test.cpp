/*
 * Drives the month's grid of days by mouse, keyboard and model, and checks what reaches dolmPris.
 * SetUp() stores June 2011 and two payroll rows, and CreatePrisForm() then adds the day rows and
 * returns the form, or null if that fails. The tests read the days back by SQL right after each
 * action, so they also show that an edit is stored at once, with no separate save. In the mouse
 * test each step builds on the days left by the one before.
 */
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QLineEdit>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "DataSetModel.h"
#include "OperatorFixture.h"
#include "QueryRows.h"
#include "TPrisForm.h"

namespace {

const QDate June(2011, 6, 1);
const QString Ivan = QStringLiteral("7501010010");
const QString Maria = QStringLiteral("8002020020");

class TPrisFormTest : public OperatorFixture
{
protected:
    void SetUp() override
    {
        OperatorFixture::SetUp();
        // A fatal failure in the base SetUp() does not stop this one, so it is checked before rows
        // are added.
        if (HasFatalFailure())
            return;
        addMonth(2011, 6, DefaultWorkDayBits(June), 240);
        db().exec(QStringLiteral("insert into dolmOtdeli (ID, Ime) values (1, 'Цех'), (2, 'Офис')"));
        // June 2011 has 22 weekdays. Ivan worked all of them; Maria has 19 worked and 3 of leave,
        // which also makes 22, but the leave has no dates yet.
        addRow(Ivan, 1, 22, 0, 1);
        addRow(Maria, 2, 19, 3, 2);
    }

    void addRow(const QString &Egn, int Nomer, int OtrDni, int PlatOtp, int Otdel)
    {
        db().exec(QStringLiteral("insert into dolmVedom (godina_mesec, nomer, IsSobst, ime, Vid, EGN, "
                                 "OtrDni, PlatOtp_DniV, Chasa, Otdel) values (?, ?, 2, ?, 2, ?, ?, ?, 8, ?)"),
                  {June.toString(Qt::ISODate), Nomer, QStringLiteral("Лице %1").arg(Nomer), Egn, OtrDni, PlatOtp,
                   Otdel});
    }

    int stored(const QString &Egn, int Day)
    {
        // The day number becomes part of the column name, from D1 up, since a column cannot be a
        // bound parameter.
        const QueryRows rows(db(), QStringLiteral("select D%1 from dolmPris where EGN = ?").arg(Day), {Egn});
        return rows.asInteger(0, 0);
    }

    QPoint cellCenter(QTableView *grid, int row, int column)
    {
        // The rectangle is in viewport coordinates, so the mouse events must be sent to the
        // viewport and not to the grid itself.
        return grid->visualRect(grid->model()->index(row, column)).center();
    }

    // Three columns come before the days, so day 1 is column 3 and day 31 is column 33.
    static int columnOfDay(int Day) { return 2 + Day; }
};

} // namespace

TEST_F(TPrisFormTest, TheClerkPlacesTheLeaveWithTheMouseAndTheLightTurnsGreen)
{
    std::unique_ptr<TPrisForm> form = TPrisForm::CreatePrisForm(op(), Maria, June);
    ASSERT_TRUE(form);
    // The form opens with the warning because Maria's 3 days of leave are not placed.
    EXPECT_FALSE(form->AllCorrect());
    EXPECT_EQ(form->img_Light->toolTip(), QStringLiteral("Има неразпределени дни! Моля разгледайте!"));
    form->show();
    QTableView *grid = form->grd_Pris;
    ASSERT_EQ(grid->currentIndex().row(), 1); // Maria
    // The grid has a column for the 31st in any month; June hides it.
    EXPECT_TRUE(grid->isColumnHidden(columnOfDay(31)));
    EXPECT_FALSE(grid->isColumnHidden(columnOfDay(30)));
    ASSERT_FALSE(form->grd_Kinds->isHidden());
    EXPECT_EQ(form->grd_Kinds->item(0, 1)->text(), QStringLiteral("Плат.отп."));
    EXPECT_EQ(form->grd_Kinds->item(0, 2)->text(), QStringLiteral("3"));

    // A click on the selected row's 2nd places a day; a double click on the 6th the rest.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(grid, 1, columnOfDay(2)));
    // This is the value a day holds once this leave is placed on it. The remaining count goes from
    // 3 to 2.
    EXPECT_EQ(stored(Maria, 2), -10001);
    EXPECT_EQ(form->grd_Kinds->item(0, 2)->text(), QStringLiteral("2"));
    // The double click fills forward from the 6th until nothing is left: 2 days, so the 6th and
    // 7th, while the 8th keeps its hours.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(grid, 1, columnOfDay(6)));
    EXPECT_EQ(stored(Maria, 6), -10001);
    EXPECT_EQ(stored(Maria, 7), -10001);
    EXPECT_EQ(stored(Maria, 8), 8); // the hours followed
    EXPECT_EQ(form->grd_Kinds->item(0, 2)->text(), QStringLiteral("0"));
    EXPECT_TRUE(form->AllCorrect());
    EXPECT_EQ(form->img_Light->toolTip(), QStringLiteral("Всичко изглежда наред!"));

    // Nothing is left to place: a click on a day with hours changes nothing.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(grid, 1, columnOfDay(9)));
    EXPECT_EQ(stored(Maria, 9), 8);

    // The first click on another row only selects it.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellCenter(grid, 0, columnOfDay(1)));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(stored(Ivan, 1), 8);
    // Maria's row is made current again first; otherwise the next click would only select it.
    grid->setCurrentIndex(grid->model()->index(1, columnOfDay(1)));

    // A right click takes a day back; the rest-day key marks one.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellCenter(grid, 1, columnOfDay(7)));
    // The day taken back holds 0, not its earlier hours, and one day of leave is open again.
    EXPECT_EQ(stored(Maria, 7), 0);
    EXPECT_FALSE(form->AllCorrect());
    // A day holding a kind takes no typed hours.
    grid->setCurrentIndex(grid->model()->index(1, columnOfDay(6)));
    QTest::keyClick(grid, Qt::Key_5);
    // No editor may open over the cell, neither as its index widget nor as a line edit within the
    // grid.
    EXPECT_FALSE(grid->indexWidget(grid->currentIndex()));
    EXPECT_EQ(grid->findChildren<QLineEdit *>().size(), 0);
    EXPECT_EQ(stored(Maria, 6), -10001);
    grid->setCurrentIndex(grid->model()->index(1, columnOfDay(9)));
    QTest::keyClick(grid, Qt::Key_M);
    EXPECT_EQ(stored(Maria, 9), PrisRestDay);
}

TEST_F(TPrisFormTest, TheDepartmentBoxShowsItsRows)
{
    // An empty number opens the form with no person picked out.
    std::unique_ptr<TPrisForm> form = TPrisForm::CreatePrisForm(op(), QString(), June);
    ASSERT_TRUE(form);
    ASSERT_EQ(form->cb_Otdel->count(), 3);
    EXPECT_EQ(form->cb_Otdel->itemText(0), QStringLiteral("Всички"));
    // setCurrentIndex() does not send activated(), so the user's choice is completed by hand. Item
    // 0 stands for all departments, so item 1 is the first real one.
    form->cb_Otdel->setCurrentIndex(1);
    emit form->cb_Otdel->activated(1);
    EXPECT_EQ(form->Month().Rows().recordCount(), 1);
    EXPECT_EQ(form->Month().Rows().fieldByName(QStringLiteral("EGN")).asString(), Ivan);
    // The light covers the whole month and not just the department shown: Ivan's row alone has
    // nothing left to place.
    EXPECT_FALSE(form->AllCorrect()); // Maria's row still counts
}

TEST_F(TPrisFormTest, TypedHoursAreStoredAndCounted)
{
    std::unique_ptr<TPrisForm> form = TPrisForm::CreatePrisForm(op(), Ivan, June);
    ASSERT_TRUE(form);
    form->show();
    QTableView *grid = form->grd_Pris;
    QAbstractItemModel *model = grid->model();
    EXPECT_TRUE(model->setData(model->index(0, columnOfDay(1)), QStringLiteral("6")));
    EXPECT_EQ(stored(Ivan, 1), 6);
    const QueryRows sums(db(), QStringLiteral("select ChovChasa from dolmPris where EGN = ?"), {Ivan});
    // 22 days of 8 hours make 176, and 6 in place of 8 on the 1st leaves 174, so the total is
    // stored along with the day.
    EXPECT_EQ(sums.asFloat(0, 0), 174);
}

TEST_F(TPrisFormTest, AFailedPreparationGivesNoForm)
{
    RecordingMessageSink messages;
    ScopedMessageSink scoped(&messages);
    // No day rows exist before the form is created, so its preparation has to insert them and runs
    // into this trigger.
    db().exec(QStringLiteral("create trigger fail_pris before insert on dolmPris "
                             "begin select raise(abort, 'disk full'); end"));
    EXPECT_FALSE(TPrisForm::CreatePrisForm(op(), QString(), June));
    db().exec(QStringLiteral("drop trigger fail_pris"));
}

/*
 * Drives the annual equalisation dialog through its own widgets on a test payroll folder; opened
 * for March 2011, it works on the year 2010. Each ModalDriver gets a callback before the modal
 * call, and the callback does the clicking and checking while the dialog is up, so driver.ran()
 * has to be checked afterwards. Results are read back by SQL: overrides of single months from
 * dolmIzr, the equalisation amount from dolmVedom. The last test needs no folder and calls the key
 * filter directly.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "PayrollMonthsFixture.h"
#include "ShownMonth.h"
#include "FixedTexts.h"
#include "MessageSink.h"
#include "IMainFormView.h"
#include "MonthKey.h"
#include "TGodIzravnForm2.h"

namespace {

using Kind = RecordingMessageSink::Kind;

class GodIzravnFormTest : public PayrollMonthsFixture
{
protected:
    // Ana's row of March 2011, computed, and two months of 2010.
    int storeAna()
    {
        const int id = storeRow(march, 1, egnA, vals({{"ime", QStringLiteral("Ана")}, {"OtrDni", 23}}));
        DataSet row(db());
        // The live query holds just the row stored above, so the columns computed by CalcVedomRow
        // reach the database with post().
        row.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("ID=?"), {id});
        row.open();
        hooked->CalcVedomRow(row, true);
        row.post();
        // Equal incomes with unequal taxes, 120 and 100 on 1000 each, leave the year a difference
        // to settle; with matching taxes the non-zero check on Izravn after saving could fail.
        storeRow(QDate(2010, 1, 1), 1, egnA, vals({{"OblZaDOD", 1000}, {"DODprediIzr", 120}}));
        storeRow(QDate(2010, 2, 1), 1, egnA, vals({{"OblZaDOD", 1000}, {"DODprediIzr", 100}}));
        return id;
    }
};

TEST_F(GodIzravnFormTest, ReviewOverrideAndApply)
{
    const int ana = storeAna();
    ModalDriver<TGodIzravnForm2> driver([this](TGodIzravnForm2 &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Годишно изравняване 2010"));
        auto *list = form.findChild<QListWidget *>(QStringLiteral("lb_Sluz"));
        // ASSERT_EQ leaves only this callback on failure, not the test body. The item read next
        // needs the list to have an entry.
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Ана"));
        EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("edt_OtMesec"))->text(), QStringLiteral("1.2010"));
        auto *grid = form.findChild<QTableWidget *>(QStringLiteral("grid_Meseci"));
        // There is a row for each month of the period, also for the ten without stored data, so
        // the row index is the month less one: row 0 is January, row 2 is March.
        ASSERT_EQ(grid->rowCount(), 12);
        EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Обл.доход"));
        EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("1000.00"));
        // Only the amount columns can be edited.
        for (int column = 0; column < 4; ++column) {
            const QModelIndex index = grid->model()->index(0, column);
            QStyleOptionViewItem option;
            // Asking the delegate directly shows whether a cell can be edited: null means no
            // editor. The unique_ptr deletes each editor before the next column, although the
            // viewport is its parent.
            std::unique_ptr<QWidget> editor(grid->itemDelegate()->createEditor(grid->viewport(), option, index));
            EXPECT_EQ(editor != nullptr, column >= 2) << column;
            EXPECT_EQ(bool(grid->item(0, column)->flags() & Qt::ItemIsSelectable), column >= 2) << column;
        }
        // An override of March is stored at once.
        grid->item(2, 2)->setText(QStringLiteral("500"));
        // Setting the item's text is enough to store the override: the form reformats 500 as
        // 500.00 and marks the year with a star, with no save in between.
        EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("2010 (*)"));
        EXPECT_EQ(grid->item(2, 2)->text(), QStringLiteral("500.00"));
        EXPECT_EQ(scalar(QStringLiteral("select OblDohod from dolmIzr where EGN=? and Mesec=3"), {egnA}).toDouble(), 500);
        // The period moves by the arrows.
        form.findChild<QToolButton *>(QStringLiteral("UpDown2_Down"))->click();
        // One step down from December gives November, so the grid loses its last row and March
        // keeps index 2.
        EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("edt_DoMesec"))->text(), QStringLiteral("11.2010"));
        EXPECT_EQ(grid->rowCount(), 11);
        // "Без изравняване" hides the panel.
        auto *box = form.findChild<QCheckBox *>(QStringLiteral("cb_BezIzrav"));
        auto *panel = form.findChild<QWidget *>(QStringLiteral("pan_Izrav"));
        EXPECT_TRUE(panel->isVisible());
        box->click();
        EXPECT_FALSE(panel->isVisible());
        box->click();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lb_GodVnesenDOD"))->text(),
                  form.Logic().Months().isEmpty() ? QString() : FormatSuma2(form.Logic().LastTotals().VnesenDOD));
        // "Премахване на промените" asks first.
        sink.answer(mrNo);
        // The answer must be set before the click, because the question is asked during it. No
        // leaves the one override stored; Yes deletes it and takes the star off March.
        form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmIzr where Mesec>0")).toInt(), 1);
        sink.answer(mrYes);
        form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmIzr where Mesec>0")).toInt(), 0);
        EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("2010"));
        EXPECT_EQ(sink.texts(Kind::Dialog),
                  QStringList(2, QStringLiteral("Желаете ли да премахнете ръчно променените редове (с звездичка) ?")));
        form.findChild<QPushButton *>(QStringLiteral("btn_Save"))->click();
    });
    TGodIzravnForm2::Execute(march);
    EXPECT_TRUE(driver.ran());
    // The amount reaches Ana's row only through the save button. The test asks for a non-zero
    // value and does not fix the sum.
    EXPECT_NE(scalar(QStringLiteral("select Izravn from dolmVedom where ID=?"), {ana}).toDouble(), 0);
}

TEST_F(GodIzravnFormTest, NoEmployeesSaysSoAndCloses)
{
    // A row with Vid 1 and IsSobst 1 does not count as an employee here. No ModalDriver is set up,
    // since Execute must return after the message without opening the dialog.
    storeRow(march, 1, egnC, vals({{"Vid", 1}, {"IsSobst", 1}}));
    TGodIzravnForm2::Execute(march);
    EXPECT_EQ(sink.texts(Kind::Box), QStringList{QStringLiteral("Няма служители")});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmIzr")).toInt(), 0);
}

TEST_F(GodIzravnFormTest, TheCommandOpensTheShownMonthAndRereadsTheSheetKeepingItsRow)
{
    const int ana = storeAna();
    const int boris = storeRow(march, 2, egnB, vals({{"ime", QStringLiteral("Борис")}}));
    ShownMonth view;
    view.month = march;
    view.sheet.setDatabase(db());
    view.sheet.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("godina_mesec=?"), {MonthKey(march)},
                            QStringLiteral("nomer"));
    view.sheet.open();
    // Rows are ordered by nomer, so last() stands on Boris; a reread that lost its place and went
    // to the first row would land on Ana.
    view.sheet.last();
    SetMainForm(&view);
    ModalDriver<TGodIzravnForm2> driver([this, ana](TGodIzravnForm2 &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Годишно изравняване 2010"));
        // The update goes past the open sheet, so the sheet can show 3 only after a reread, which
        // must happen even though the dialog is then cancelled.
        db().exec(QStringLiteral("update dolmVedom set Izravn=3 where ID=?"), {ana});
        form.reject();
    });
    RunGodIzravnCommand();
    // The registered pointer refers to a local object and must be cleared before that object goes
    // out of scope.
    SetMainForm(nullptr);
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(view.sheet.fieldByName(QStringLiteral("ID")).asInteger(), boris);
    view.sheet.first();
    EXPECT_EQ(view.sheet.fieldByName(QStringLiteral("Izravn")).asFloat(), 3) << "reread";
}

TEST(GodIzravnForm, AmountKeyFilter)
{
    QLineEdit line;
    line.setText(QStringLiteral("12"));
    struct Case {
        QChar in;
        QChar out;
    };
    // A refused key comes back as a null QChar, an accepted one unchanged. QChar(8) is backspace,
    // which must pass or typing could not be corrected.
    for (const Case &c : {Case{QLatin1Char('5'), QLatin1Char('5')}, Case{QLatin1Char('-'), QLatin1Char('-')},
                          Case{QLatin1Char('.'), QLatin1Char('.')}, Case{QChar(8), QChar(8)},
                          Case{QLatin1Char('a'), QChar()}, Case{QLatin1Char(' '), QChar()}}) {
        QChar key = c.in;
        IzravnAmountKeyFilter(&line, 0, key);
        EXPECT_EQ(key, c.out) << int(c.in.unicode());
    }
    // A comma is replaced rather than passed on: the filter puts a point into the line itself and
    // nulls the key, so "12" becomes "12." and no comma follows.
    QChar comma = QLatin1Char(',');
    IzravnAmountKeyFilter(&line, 0, comma);
    EXPECT_TRUE(comma.isNull());
    EXPECT_EQ(line.text(), QStringLiteral("12."));
}

} // namespace

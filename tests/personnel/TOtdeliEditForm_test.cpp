// The departments' editor (its columns for an insurance fund, the navigator's delete
// question, the closing question) and the picker of an activity row.

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include "ConfigTable.h"
#include "ModalDriver.h"
#include "PayrollMonthsFixture.h"
#include "TIzborIkonDeinost.h"
#include "TOtdeliEditForm.h"

namespace {

// Compared for exact equality below, so the unusual order of the line breaks is part of the
// expected text.
const QString s_unsaved = QStringLiteral("Има незапазени промени.\n\r\n\rЖелаете ли да ге запазите?");
const QString s_deleteQuestion = QStringLiteral("Желаете ли да изтриете избрания запис?");

// Works on dolmOtdeli from two sides: SQL through db() and the dataset DataMod().tblOtdeli, which
// the form edits. The dataset belongs to the data module and outlives each form, so an edit left
// pending by one form would still be there for the next.
class OtdeliEditFormTest : public PayrollMonthsFixture
{
protected:
    QStringList titles(const TOtdeliEditForm &form) const
    {
        QStringList list;
        QAbstractItemModel *model = form.grid_Otdeli->model();
        // The titles come from the model, not from the header view, so a column hidden in the view
        // would be listed as well.
        for (int c = 0; c < model->columnCount(); ++c)
            list << model->headerData(c, Qt::Horizontal).toString();
        return list;
    }
    int departments() const { return scalar(QStringLiteral("select count(*) from dolmOtdeli")).toInt(); }
    int addDepartment(const QString &name)
    {
        // The insert goes past the dataset, so the refresh after it is needed before a form can
        // show the row. The new ID is read as the highest one, which relies on IDs that grow with
        // each insert.
        db().exec(QStringLiteral("insert into dolmOtdeli (Ime) values (?)"), {name});
        DataMod().tblOtdeli.refresh();
        return scalar(QStringLiteral("select max(ID) from dolmOtdeli")).toInt();
    }
    // A new row typed in the grid, as the cell editor writes it.
    void typeNewRow(TOtdeliEditForm &form, const QString &name)
    {
        // The click puts the dataset into insert state, and the new row becomes its current
        // record. recNo() counts from 1 and model rows from 0, hence the minus one below. With an
        // empty name nothing is written, so the row stays as the insert made it. The row is not
        // posted here: the caller decides how it ends.
        form.btn_Insert->click();
        QAbstractItemModel *model = form.grid_Otdeli->model();
        if (!name.isEmpty())
            ASSERT_TRUE(model->setData(model->index(DataMod().tblOtdeli.recNo() - 1, 0), name));
    }
};

TEST_F(OtdeliEditFormTest, AnInsuranceFundSeesTheColumnsOfItsMemberFirms)
{
    {
        // This form lives in its own block so that it is gone before the setting changes. Without
        // the setting there is a single column.
        TOtdeliEditForm form;
        EXPECT_EQ(titles(form), QStringList{QStringLiteral("Наименование")});
    }
    // The setting is written first, then the operator is installed, and only then is the second
    // form built, so the form is created with the setting in force.
    WriteConfigValue(db(), QStringLiteral("osig_kasa"), QStringLiteral("1"));
    installOperator();
    TOtdeliEditForm form;
    EXPECT_EQ(titles(form), (QStringList{QStringLiteral("Наименование на член на ОК"), QStringLiteral("БУЛСТАТ"),
                                         QStringLiteral("НКИД"), QStringLiteral("Пореден № и.д.")}));
    QHeaderView *header = form.grid_Otdeli->horizontalHeader();
    // With 50 for the third column and 560 for all four, the other three share 510, and the name
    // must still be wider than the column beside it.
    EXPECT_EQ(header->sectionSize(2), 50);
    // The name is narrowed by the three columns.
    EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2) + header->sectionSize(3),
              560);
    EXPECT_GT(header->sectionSize(0), header->sectionSize(1));

    // A member firm's data reach their columns.
    typeNewRow(form, QStringLiteral("Член 1"));
    QAbstractItemModel *model = form.grid_Otdeli->model();
    // The row number is taken once, while the new record is current, and used for both cells.
    // Column 2 is left unfilled on purpose of the check below, which reads only columns 1 and 3.
    const int row = DataMod().tblOtdeli.recNo() - 1;
    ASSERT_TRUE(model->setData(model->index(row, 1), QStringLiteral("121212121")));
    ASSERT_TRUE(model->setData(model->index(row, 3), QStringLiteral("12")));
    form.btn_Post->click();
    // In SQL, joining with a null gives null, so this one comparison fails if either of the two
    // columns was not stored.
    EXPECT_EQ(scalar(QStringLiteral("select BulstatChOK || '/' || PorNomer from dolmOtdeli where Ime = ?"),
                     {QStringLiteral("Член 1")})
                  .toString(),
              QStringLiteral("121212121/12"));
}

TEST_F(OtdeliEditFormTest, ClosingWithAChangeAsksWhetherToStoreIt)
{
    // One way of closing the form with a new row pending: the answer given, whether the database
    // takes the row, and what must be left afterwards.
    struct Case {
        const char *name;
        int answer;
        bool failing;    // the post is refused by the database
        int stored;      // rows afterwards
        bool staysOpen;
    };
    // The only case that keeps the form open is the last: the answer is yes, but the trigger
    // refuses the insert, so 0 rows are stored and the typed row must not be lost. Answering no
    // also stores 0 rows, yet the form closes.
    const Case cases[] = {
        {"Цех 1", mrYes, false, 1, false},
        {"", mrYes, false, 1, false}, // an empty-named row is stored as it is
        {"Цех 2", mrNo, false, 0, false},
        {"Цех 3", mrYes, true, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the table makes the expected count 0 or 1 in each pass. The trigger is dropped
        // too, because all passes share one database.
        db().exec(QStringLiteral("delete from dolmOtdeli"));
        db().exec(QStringLiteral("drop trigger if exists refuse_otdel"));
        if (c.failing)
            db().exec(QStringLiteral("create trigger refuse_otdel before insert on dolmOtdeli "
                                     "begin select raise(abort, 'refused'); end"));
        DataMod().tblOtdeli.refresh();
        TOtdeliEditForm form;
        form.show();
        typeNewRow(form, QString::fromUtf8(c.name));
        // Clearing comes after the row is typed, so the first message recorded is the closing
        // question. The answer has to be given before the click, since the click does not return
        // until the question is answered.
        sink.clear();
        sink.answer(c.answer);
        form.btn_Exit->click();
        // Stops the test here if nothing was asked, because front() on an empty list is undefined.
        ASSERT_FALSE(sink.messages().empty());
        EXPECT_EQ(sink.messages().front().text, s_unsaved);
        EXPECT_EQ(sink.messages().front().buttons, (TMsgDlgButtons{mbYes, mbNo}));
        EXPECT_EQ(departments(), c.stored);
        EXPECT_EQ(form.isVisible(), c.staysOpen);
        if (c.staysOpen) {
            // The refused row is still being inserted, so the user can correct it or give it up.
            EXPECT_EQ(DataMod().tblOtdeli.state(), TDataSetState::Insert);
            EXPECT_EQ(sink.messages().size(), 2u); // the refusal
            // The dataset is shared, so the pending insert is cancelled here and does not stay
            // behind when the form goes.
            DataMod().tblOtdeli.cancel();
        } else {
            EXPECT_EQ(sink.messages().size(), 1u);
        }
    }
}

TEST_F(OtdeliEditFormTest, DeletingAsksFirstAndLeavesThePayrollRowsAlone)
{
    addDepartment(QStringLiteral("Склад"));
    const int shop = addDepartment(QStringLiteral("Магазин"));
    // The payroll row refers to the second department by its ID, and that is the department
    // deleted below.
    storeRow(march, 1, egnA, {{QStringLiteral("Otdel"), shop}});
    TOtdeliEditForm form;
    form.show();
    form.grid_Otdeli->setCurrentIndex(form.grid_Otdeli->model()->index(1, 0));
    // Confirms that the dataset moved along with the grid's selection. Otherwise the delete could
    // hit another department and the counts would still match.
    ASSERT_EQ(DataMod().tblOtdeli.fieldByName(QStringLiteral("ID")).asInteger(), shop);

    sink.answer(mrNo);
    form.btn_Delete->click();
    EXPECT_EQ(sink.texts(), QStringList{s_deleteQuestion});
    EXPECT_EQ(departments(), 2);

    sink.answer(mrYes);
    form.btn_Delete->click();
    EXPECT_EQ(departments(), 1);
    // The payroll row keeps the ID of a department that no longer exists: deleting neither clears
    // the reference nor is stopped by it.
    EXPECT_EQ(value(march, egnA, QStringLiteral("Otdel")).toInt(), shop);
}

// ---- The activity-row picker ----

struct PickerRun {
    int year;
    int current;
    // What the picker shows.
    QString yearItem;
    int rows = 0;
    // -1 is also what SelectedNumber() gives when no row is selected.
    int selectedNumber = -1;
};

class IzborIkonDeinostTest : public PayrollMonthsFixture
{
protected:
    // Runs Choose; the action inspects and closes the picker.
    int choose(int year, int current, PickerRun &seen, const std::function<void(TIzborIkonDeinost &)> &close)
    {
        // The driver is made before Choose(), which does not return until the picker is closed.
        // The three values are read before close() runs, so they describe the picker as it opened.
        ModalDriver<TIzborIkonDeinost> driver([&](TIzborIkonDeinost &picker) {
            seen.yearItem = picker.cb_Godina->currentText();
            seen.rows = picker.lst_Deinosti->count();
            seen.selectedNumber = picker.SelectedNumber();
            close(picker);
        });
        TIzborIkonDeinost picker;
        const int result = picker.Choose(year, current);
        // If the picker never appeared, the values in seen would be left over from an earlier
        // call; this check exposes that.
        EXPECT_TRUE(driver.ran());
        return result;
    }
};

TEST_F(IzborIkonDeinostTest, AHeldEditionPreselectsTheCurrentRow)
{
    PickerRun seen;
    // OK without touching the list returns the number the picker was opened with, 55.
    const int chosen = choose(2011, 55, seen, [](TIzborIkonDeinost &picker) { picker.btn_OK->click(); });
    EXPECT_EQ(seen.yearItem, QStringLiteral("2011"));
    EXPECT_EQ(seen.rows, 76);
    EXPECT_EQ(seen.selectedNumber, 55);
    EXPECT_EQ(chosen, 55);

    // A year without an item shows the 2011 edition with nothing chosen.
    EXPECT_EQ(choose(2010, 0, seen, [](TIzborIkonDeinost &picker) { picker.btn_OK->click(); }), -1);
    EXPECT_EQ(seen.yearItem, QStringLiteral("2011"));
    EXPECT_EQ(seen.rows, 76);

    // A double click chooses; "Отказ" gives -1 whatever is selected.
    EXPECT_EQ(choose(2012, 3, seen,
                     [](TIzborIkonDeinost &picker) {
                         // Items count from 0 and activities from 1, so item 9 is number 10.
                         QListWidgetItem *item = picker.lst_Deinosti->item(9);
                         EXPECT_TRUE(item->text().startsWith(QStringLiteral("10 - ")));
                         item->setSelected(true);
                         // Emitting the signal does not select anything, unlike a real double
                         // click, so the item is selected by hand first. The result is then 10,
                         // not the 3 the picker was opened with.
                         emit picker.lst_Deinosti->itemDoubleClicked(item);
                     }),
              10);
    EXPECT_EQ(choose(2011, 7, seen, [](TIzborIkonDeinost &picker) { picker.btn_Cancel->click(); }), -1);
    EXPECT_EQ(seen.selectedNumber, 7);
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(IzborIkonDeinostTest, AnEditionNotHeldIsShownEmptyWithItsWarning)
{
    PickerRun seen;
    // Unlike 2010 above, 2009 has an item in the year box, so it stays chosen with an empty list.
    // With no row to preselect, the 55 is dropped and OK gives -1.
    EXPECT_EQ(choose(2009, 55, seen, [](TIzborIkonDeinost &picker) { picker.btn_OK->click(); }), -1);
    EXPECT_EQ(seen.yearItem, QStringLiteral("2009"));
    EXPECT_EQ(seen.rows, 0);
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("Няма данни за списъка на основните икономически дейности за 2009 г.")});

    // Switching the year reloads the list; nothing is selected then.
    sink.clear();
    const int chosen = choose(2011, 20, seen, [&](TIzborIkonDeinost &picker) {
        // Qt sends activated() only for a user's choice, not for setCurrentIndex(), so each switch
        // emits it by hand. Item 0 is 2004, as the warning below shows.
        picker.cb_Godina->setCurrentIndex(0);
        emit picker.cb_Godina->activated(0);
        EXPECT_EQ(picker.lst_Deinosti->count(), 0);
        picker.cb_Godina->setCurrentIndex(5);
        emit picker.cb_Godina->activated(5);
        EXPECT_EQ(picker.lst_Deinosti->count(), 76);
        // The 20 passed to Choose() is used on opening only; a reload does not select it again.
        EXPECT_EQ(picker.SelectedNumber(), -1);
        picker.btn_OK->click();
    });
    EXPECT_EQ(chosen, -1);
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("Няма данни за списъка на основните икономически дейности за 2004 г.")});
}

} // namespace

/*
 * Drives the child dialog, the pane with an employee's children and the window of uninsured family
 * members through their widgets, and checks messages, button states and stored rows. The dialog
 * tests need only a message sink, while the other two groups run on the database and payroll sheet
 * of DecaFixture. Where a window is modal, a ModalDriver is set up before the call that opens it
 * and acts on it while that call is still waiting. Answers to questions are likewise queued before
 * the click that asks them.
 */
#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>

#include "DecaFixture.h"
#include "EQdException.h"
#include "ModalDriver.h"
#include "QdDates.h"
#include "TNeosForm.h"
#include "TNeosMembers.h"
#include "TNewDeteDlg.h"
#include "TNewNeosForm.h"
#include "Tpane_Deca.h"

namespace {

using Kind = RecordingMessageSink::Kind;

// Takes the day first, in the order the windows show dates, while QDate wants the year first.
QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

// ---- The child dialog ----

class NewDeteDlgTest : public testing::Test
{
protected:
    // These tests have no database fixture to bring a sink, so they hold their own. As a member it
    // exists before any dialog that a test creates.
    RecordingMessageSink sink;
};

// A date that is not set reads as EmptyDate(), and the day counter then has no text at all instead
// of a zero.
TEST_F(NewDeteDlgTest, StartsEmptyAndCaptionsItsMode)
{
    TNewDeteDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ново дете"));
    EXPECT_EQ(dialog.BirthDate(), EmptyDate());
    EXPECT_EQ(dialog.OtpuskaOt(), EmptyDate());
    EXPECT_EQ(dialog.Mai4End(), EmptyDate());
    EXPECT_FALSE(dialog.MalkoDete());
    EXPECT_FALSE(dialog.EditMode());
    EXPECT_EQ(dialog.lbl_BrDni->text(), QString());
    dialog.SetEditMode(true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Редактиране"));
}

TEST_F(NewDeteDlgTest, LeavingTheFirstDayFillsTheLastAndTheCounter)
{
    TNewDeteDlg dialog;
    dialog.SetOtpuskaOt(d(15, 3, 2007));
    dialog.OtpuskaOtExit();
    EXPECT_EQ(dialog.OtpuskaDo(), d(27, 4, 2008));
    EXPECT_EQ(dialog.lbl_BrDni->text(), QStringLiteral("Брой дни: 410"));

    // A first day moved before the set last day keeps it.
    dialog.SetOtpuskaOt(d(1, 3, 2007));
    // The start moves 14 days back and the last day stays, so the counter goes from 410 to 424.
    dialog.OtpuskaOtExit();
    EXPECT_EQ(dialog.OtpuskaDo(), d(27, 4, 2008));
    EXPECT_EQ(dialog.lbl_BrDni->text(), QStringLiteral("Брой дни: 424"));

    // The setter updates the counter by itself; no exit handler is called here.
    dialog.SetOtpuskaDo(EmptyDate());
    EXPECT_EQ(dialog.lbl_BrDni->text(), QString());
}

// One row of the table: the values to enter, then the field that must get the focus and the
// message expected. The name becomes the last part of the test's name.
struct DialogCheckCase {
    const char *name;
    const char *nomer;
    QDate birth;
    QDate first;
    QDate last;
    QDate transfer;
    const char *field;
    Kind kind;
    const char *message;
};

class NewDeteDlgChecks : public NewDeteDlgTest, public testing::WithParamInterface<DialogCheckCase> {};

// Saving stops at the first failed check. The first row lacks the leave dates as well as the
// number, yet exactly one message is expected.
TEST_P(NewDeteDlgChecks, ShowTheFirstFailureAndFocusItsField)
{
    const DialogCheckCase &c = GetParam();
    TNewDeteDlg dialog;
    // Without showing the dialog first, the later check that it is still visible after the refused
    // save could not hold.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.SetNomer(QString::fromUtf8(c.nomer));
    dialog.SetBirthDate(c.birth);
    dialog.SetOtpuskaOt(c.first);
    dialog.SetOtpuskaDo(c.last);
    dialog.SetMai4End(c.transfer);
    dialog.btn_OK->click();
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].kind, c.kind);
    EXPECT_EQ(sink.messages()[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtWarning);
    ASSERT_NE(dialog.focusWidget(), nullptr);
    EXPECT_EQ(dialog.focusWidget()->objectName(), QString::fromLatin1(c.field));
    EXPECT_TRUE(dialog.isVisible());
    // Zero is the initial result of a QDialog, so the refused save has not accepted it.
    EXPECT_EQ(dialog.result(), 0);
}

// The rows follow the order of the checks, each passing those before it. In the last row the birth
// falls on the first day of leave, 1.2.2011, and passes, while a transfer on the day of birth is
// refused and so has to be later. An empty birth date is no obstacle.
INSTANTIATE_TEST_SUITE_P(
    Table, NewDeteDlgChecks,
    testing::Values(
        DialogCheckCase{"order_number", "", EmptyDate(), EmptyDate(), EmptyDate(), EmptyDate(), "ed_Nomer",
                        Kind::Dialog, "Задайте кое по ред е детето"},
        DialogCheckCase{"first_day", "1", EmptyDate(), EmptyDate(), EmptyDate(), EmptyDate(), "ed_OtpuskaOt",
                        Kind::Box, "Задайте дата на начало на болничните за раждане"},
        DialogCheckCase{"last_day", "1", EmptyDate(), d(1, 2, 2011), EmptyDate(), EmptyDate(), "ed_OtpuskaDo",
                        Kind::Box, "Задайте дата на край на болничните за раждане"},
        DialogCheckCase{"birth", "1", d(1, 1, 2011), d(1, 2, 2011), d(1, 3, 2012), EmptyDate(), "ed_BirthDate",
                        Kind::Box, "Датата на раждане трябва да е след датата на излизане в болн.за ражд."},
        DialogCheckCase{"transfer", "1", d(1, 2, 2011), d(1, 2, 2011), d(1, 3, 2012), d(1, 2, 2011), "ed_Mai4End",
                        Kind::Box, "Датата на прехвърляне на майчинството трябва да е след рождената дата"}),
    [](const auto &info) { return std::string(info.param.name); });

// The values go in and come out through the same struct, so the number 1 passed in is replaced by
// the 3 entered. The filled period depends on the start: 15.3.2006 gives 27.7.2006, or 135 days,
// against 410 for the same day of 2007.
TEST_F(NewDeteDlgTest, ExecuteReturnsTheValuesAfterSaving)
{
    TDeteValues values;
    values.Nomer = QStringLiteral("1");
    ModalDriver<TNewDeteDlg> driver([](TNewDeteDlg &dialog) {
        dialog.SetOtpuskaOt(d(15, 3, 2006));
        // Fills the last day, without which saving would be refused.
        dialog.OtpuskaOtExit();
        dialog.SetNomer(QStringLiteral("3"));
        dialog.cb_MalkoDete->click();
        dialog.btn_OK->click();
    });
    ASSERT_TRUE(TNewDeteDlg::Execute(values));
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(values.OtpuskaOt, d(15, 3, 2006));
    EXPECT_EQ(values.OtpuskaDo, d(27, 7, 2006));
    EXPECT_EQ(values.BirthDate, EmptyDate());
    EXPECT_EQ(values.Nomer, QStringLiteral("3"));
    EXPECT_TRUE(values.MalkoDete);
    EXPECT_TRUE(sink.texts().isEmpty());

    // A driver serves one window, so the second Execute gets its own. Cancel makes it return
    // false.
    ModalDriver<TNewDeteDlg> cancel([](TNewDeteDlg &dialog) { dialog.btn_Cancel->click(); });
    EXPECT_FALSE(TNewDeteDlg::Execute(values));
    EXPECT_EQ(values.Nomer, QStringLiteral("3"));
}

// ---- The children pane ----

class DecaPaneTest : public DecaFixture
{
};

// The spy is connected before Refresh and still counts one signal at the end, so it is the new
// child that is announced and not the refresh.
TEST_F(DecaPaneTest, NewChildThroughTheDialogIsShownInTheGrid)
{
    Tpane_Deca pane(deca);
    QSignalSpy changed(&pane, &Tpane_Deca::childrenChanged);
    pane.Refresh();
    EXPECT_EQ(pane.lbl_SluzName->text(), QStringLiteral("Мария Иванова Петрова"));
    EXPECT_TRUE(pane.btn_New->isEnabled());
    EXPECT_FALSE(pane.btn_Edit->isEnabled());
    // isHidden is used because the pane itself is never shown, and isVisible would be false for
    // every button. The button appears for 2007, as the delete test checks.
    EXPECT_TRUE(pane.btn_Boln->isHidden()); // 2011
    EXPECT_EQ(pane.grid->toolTip(), QStringLiteral("Таблица с всичките деца на избрания служител"));

    ModalDriver<TNewDeteDlg> driver([](TNewDeteDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ново дете"));
        dialog.SetOtpuskaOt(d(1, 2, 2011));
        dialog.OtpuskaOtExit();
        dialog.SetNomer(QStringLiteral("1"));
        dialog.btn_OK->click();
    });
    pane.btn_New->click();

    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(children(), 1);
    ASSERT_EQ(pane.grid->model()->rowCount(), 1);
    EXPECT_EQ(pane.grid->model()->index(0, 1).data().toString(), QStringLiteral("01.02.2011"));
    EXPECT_EQ(pane.grid->model()->index(0, 0).data().toString(), QString()); // not born yet
    EXPECT_EQ(pane.grid->model()->index(0, 3).data().toString(), QStringLiteral("НЕ"));
    EXPECT_TRUE(pane.btn_Edit->isEnabled());
    EXPECT_TRUE(pane.grid->isEnabled());
    EXPECT_EQ(changed.count(), 1);
    // Adding a child also touches the employee's payroll row, which is left in editing and not yet
    // posted.
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
}

TEST_F(DecaPaneTest, ALockedMonthShowsNoDialog)
{
    host.locked = true;
    Tpane_Deca pane(deca);
    pane.Refresh();
    // No dialog is expected. If one opened after all, the driver would reject it, so the test
    // would fail instead of hanging.
    ModalDriver<TNewDeteDlg> driver([](TNewDeteDlg &dialog) { dialog.reject(); });
    pane.btn_New->click();
    // Lets pending events run first, so that a dialog opened with a delay would still be counted
    // by ran().
    QApplication::processEvents();
    EXPECT_FALSE(driver.ran());
    EXPECT_EQ(sink.texts(Kind::Box), QStringList{s_lockWarning});
    EXPECT_EQ(children(), 0);
}

// The child is stored before the pane is built, so Delete is enabled without a call to Refresh.
// Once the last child is gone it must be disabled again.
TEST_F(DecaPaneTest, DeleteAsksAndRemovesTheChild)
{
    storeChild(d(1, 2, 2011), d(17, 3, 2012));
    Tpane_Deca pane(deca);
    pane.SetGodina(2007);
    EXPECT_FALSE(pane.btn_Boln->isHidden());
    ASSERT_TRUE(pane.btn_Delete->isEnabled());
    sink.answer(mrYes);
    pane.btn_Delete->click();
    EXPECT_EQ(children(), 0);
    EXPECT_EQ(pane.grid->model()->rowCount(), 0);
    EXPECT_FALSE(pane.btn_Delete->isEnabled());
}

TEST_F(DecaPaneTest, ADoubleClickEditsTheChild)
{
    storeChild(d(1, 2, 2011), d(17, 3, 2012), 2);
    Tpane_Deca pane(deca);
    ModalDriver<TNewDeteDlg> driver([](TNewDeteDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Редактиране"));
        EXPECT_EQ(dialog.OtpuskaOt(), d(1, 2, 2011));
        EXPECT_EQ(dialog.Nomer(), QStringLiteral("2"));
        dialog.SetNomer(QStringLiteral("3"));
        dialog.btn_OK->click();
    });
    // The signal is emitted directly, which spares showing the pane and aiming mouse events at a
    // row.
    emit pane.grid->doubleClicked(pane.grid->model()->index(0, 0));
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(scalar(QStringLiteral("select DeteNomer from dolmDeca")).toInt(), 3);
}

TEST_F(DecaPaneTest, AnEmptySheetOffersNoNewChild)
{
    Tpane_Deca pane(deca);
    pane.SetSheetEmpty(true);
    EXPECT_FALSE(pane.btn_New->isEnabled());
    pane.SetSheetEmpty(false);
    EXPECT_TRUE(pane.btn_New->isEnabled());
}

// ---- The family members ----

class NeosFormTest : public DecaFixture
{
protected:
    // Writes the count straight to the table, past the open data set, so the rows have to be
    // refreshed before a form reads them.
    void setBroiNeosig(int value)
    {
        db().exec(QStringLiteral("update dolmVedom set BroiNeosig = ? where ID = ?"), {value, employee});
        rows.refresh();
    }
};

// The two conditions have separate messages: a null pointer is reported first, then a data set
// that was never opened. ADD_FAILURE is reached only if nothing was thrown.
TEST_F(NeosFormTest, ShowNeosFormAssertsAnOpenDataset)
{
    try {
        ShowNeosForm(nullptr, 2011, 3);
        ADD_FAILURE() << "no assertion";
    } catch (const EAssertionFailed &error) {
        EXPECT_EQ(error.message(), QStringLiteral("AdsVedom is NULL"));
    }
    DataSet closed;
    try {
        ShowNeosForm(&closed, 2011, 3);
        ADD_FAILURE() << "no assertion";
    } catch (const EAssertionFailed &error) {
        EXPECT_EQ(error.message(), QStringLiteral("AdsVedom is not Active"));
    }
}

// The payroll row counts one member but none is stored, so the window opens with a placeholder row
// to match. Adding one makes two, and both are stored, the placeholder included.
TEST_F(NeosFormTest, AMemberIsAddedThroughTheEgnDialog)
{
    setBroiNeosig(1);
    ModalDriver<TNewNeosForm> egnDialog([](TNewNeosForm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Нов неосигурен член "));
        // Digits three and four of an EGN are the month, with 40 added for births from 2000 on. 13
        // fits no month, while 0241010007 reads as 1 January 2002.
        dialog.ed_EGN->setText(QStringLiteral("7513011232"));
        dialog.btn_OK->click(); // refused: no birth date
        EXPECT_TRUE(dialog.isVisible());
        dialog.ed_EGN->setText(QStringLiteral("0241010007"));
        dialog.btn_OK->click();
    });
    ModalDriver<TNeosForm> window([](TNeosForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Въвеждане на неосигурени членове на семейството"));
        EXPECT_EQ(form.lbl_Broi->text(), QStringLiteral("1"));
        EXPECT_EQ(form.pages->currentWidget(), form.grid);
        EXPECT_EQ(form.grid->model()->rowCount(), 1); // the placeholder
        EXPECT_EQ(form.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ЕГН"));
        form.btn_New->click();
        EXPECT_EQ(form.grid->model()->rowCount(), 2);
        EXPECT_EQ(form.lbl_Broi->text(), QStringLiteral("2"));
        form.btn_OK->click();
    });
    ShowNeosForm(&rows, 2011, 3);
    EXPECT_TRUE(window.ran());
    EXPECT_TRUE(egnDialog.ran());
    EXPECT_EQ(sink.texts(Kind::Dialog), QStringList{QStringLiteral("Задайте валидно ЕГН!")});
    EXPECT_EQ(storedMembers(), 2);
    EXPECT_EQ(storedBroiNeosig(), 2);
}

// The form is built directly and not run modally, so no driver is needed. Deleting the only member
// brings both the stored rows and the payroll count to zero and swaps the grid for the empty
// panel.
TEST_F(NeosFormTest, DeleteAsksAndTheEmptyPanelCoversTheGrid)
{
    storeMember(march, QStringLiteral("0241010007"));
    setBroiNeosig(1);
    TNeosForm form(rows, 2011, 3);
    EXPECT_TRUE(form.btn_Delete->isEnabled());
    sink.answer(mrYes);
    form.btn_Delete->click();
    EXPECT_EQ(sink.texts(Kind::Dialog), QStringList{QStringLiteral("Сигурни ли сте?")});
    EXPECT_EQ(storedMembers(), 0);
    EXPECT_EQ(storedBroiNeosig(), 0);
    EXPECT_EQ(form.pages->currentWidget(), form.pan_Empty);
    EXPECT_EQ(form.pan_Empty->text(), QStringLiteral("Няма неосигурени членове на семейството"));
    EXPECT_TRUE(form.btn_New->isEnabled());
    EXPECT_FALSE(form.btn_Edit->isEnabled());
    EXPECT_FALSE(form.btn_Delete->isEnabled());
}

// One member is stored while the count says 3. In an open month placeholders would fill the gap;
// under the lock the window must leave both the rows and the count as they are.
TEST_F(NeosFormTest, ALockedMonthOpensViewOnly)
{
    storeMember(march, QStringLiteral("0241010007"));
    setBroiNeosig(3);
    // Set before the form is built, since the buttons are checked right after construction.
    host.locked = true;
    TNeosForm form(rows, 2011, 3);
    EXPECT_EQ(form.grid->model()->rowCount(), 1);
    EXPECT_EQ(form.lbl_Broi->text(), QStringLiteral("3"));
    EXPECT_FALSE(form.btn_New->isEnabled());
    EXPECT_FALSE(form.btn_Edit->isEnabled());
    EXPECT_FALSE(form.btn_Delete->isEnabled());
    EXPECT_TRUE(form.btn_OK->isEnabled());
    EXPECT_EQ(storedMembers(), 1);
    EXPECT_EQ(storedBroiNeosig(), 3);
}

} // namespace

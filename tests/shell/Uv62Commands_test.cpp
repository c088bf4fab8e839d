// The art. 62 notifications in the main window, as the program wires them.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "InsertRecord.h"
#include "MessageSink.h"
#include "ModalDriver.h"
#include "MonthLock.h"
#include "PersonRowsFixture.h"
#include "TChooseUved62Form.h"
#include "TEnterUved62Form.h"
#include "TInfoTextPage.h"
#include "TMainTopPanel.h"
#include "TPrenaznForm.h"
#include "TQdDateEdit.h"
#include "TSideBar.h"

namespace {

// Finds the buttons by object name on the page or panel where they must stand, so a button put
// elsewhere comes back as null. A notification made here is a bare row in dolmUv62; linking it to
// a person is left to the test or to the command under test.
class Uv62CommandsTest : public PersonRowsFixture
{
protected:
    QPushButton *pageButton(const char *name)
    {
        return form->UvedInfoPage()->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QPushButton *appointButton()
    {
        return form->TopPanel()->findChild<QPushButton *>(QStringLiteral("btn_Naznachavane"));
    }
    // Adds a notification for the person and returns its ID. The sheet's row is not touched, so
    // its Uv62 does not point to the new notification yet.
    int addNotification(const QString &egn)
    {
        InsertRecord(db(), QStringLiteral("dolmUv62"),
                     {{QStringLiteral("KodKor"), 0}, {QStringLiteral("TipDoc"), 1}, {QStringLiteral("IsLn4"), 0},
                      {QStringLiteral("EGN"), egn}, {QStringLiteral("FirstName"), QStringLiteral("Мария")},
                      {QStringLiteral("Family"), QStringLiteral("Петрова")}, {QStringLiteral("DogOsnov"), 1},
                      {QStringLiteral("DogDate"), QStringLiteral("2011-06-01")},
                      {QStringLiteral("DogVuznagr"), 900.0}});
        // The new row is taken to have the highest ID, which holds as long as IDs grow and nothing
        // else inserts in between.
        return db().scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
    }
};

TEST_F(Uv62CommandsTest, RowsAndButtonsStandInTheirPlacesWithTheirMarks)
{
    openSheet(6);
    wire();
    const TMenuCommand *n71 = menuCommand(QStringLiteral("N71"));
    // Asserted rather than expected, because the pointer is used in the next lines.
    ASSERT_NE(n71, nullptr);
    EXPECT_EQ(n71->Menu, QStringLiteral("&Опции за месеца"));
    EXPECT_EQ(n71->Caption, QStringLiteral("&Уведомления по чл. 62, ал. 4 от КТ"));
    EXPECT_EQ(n71->Place, 215);
    EXPECT_EQ(n71->Marks, unsigned(mkCounts));
    const TMenuCommand *n100 = menuCommand(QStringLiteral("N100"));
    ASSERT_NE(n100, nullptr);
    EXPECT_EQ(n100->Menu, TMainMenu::GridPopup());
    EXPECT_EQ(n100->Caption, QStringLiteral("Преназначаване"));
    EXPECT_EQ(n100->Place, 3);
    // The marks are bits, compared as a whole: a missing bit fails the check and so does an extra
    // one.
    EXPECT_EQ(n100->Marks, unsigned(mkLocked | mkDisabledWhenLocked));

    // Name and caption are joined and the whole list is compared, so the order of the buttons is
    // checked together with their texts.
    QStringList names;
    for (const QPushButton *shown : form->UvedInfoPage()->Buttons())
        names << shown->objectName() + QLatin1Char('=') + shown->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("btn_UvedPreglad=Преглед \nуведомление"),
                                  QStringLiteral("btn_UvedOsvobojdavane=Освобождаване"),
                                  QStringLiteral("btn_UvedPrenaznachavane=Преназначаване")}));
    ASSERT_NE(appointButton(), nullptr);
    EXPECT_EQ(appointButton()->text(), QStringLiteral("Назначаване на служител"));
    ASSERT_NE(form->SideBar()->Button(QStringLiteral("btn_Uved")), nullptr);
    EXPECT_EQ(form->SideBar()->Button(QStringLiteral("btn_Uved"))->text(), QStringLiteral("Уведомления"));
}

TEST_F(Uv62CommandsTest, SideBarButtonShowsThePersonsListInViewModeAndDoesNotStayDown)
{
    openSheet(6);
    wire();
    // The notification exists but Maria's row does not refer to it, so the link found further down
    // can only come from the list.
    const int id = addNotification(s_maria);
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_maria}));
    // The click below does not return until the modal list is closed, so the driver that answers
    // it has to be set up beforehand. ran() then tells whether the list appeared at all.
    ModalDriver<TChooseUved62Form> driver([](TChooseUved62Form &list) {
        EXPECT_EQ(list.windowTitle(),
                  QStringLiteral("Уведомления по чл. 62, ал. 4 от КТ  [за 8002020021 / Мария Петрова]"));
        EXPECT_EQ(list.ChooseButton()->text(), QStringLiteral("Изход"));
        list.ChooseButton()->click();
    });
    form->SideBar()->Button(QStringLiteral("btn_Uved"))->click();
    ASSERT_TRUE(driver.ran());
    EXPECT_FALSE(form->SideBar()->IsDown(QStringLiteral("btn_Uved")));
    // "Изход" links the row like the choice.
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("Uv62")).asInteger(), id);
    // Drops the link just made, so the row is unedited again before the list is opened a second
    // time, from the menu.
    sheet().cancel();

    ModalDriver<TChooseUved62Form> fromMenu([](TChooseUved62Form &list) { list.ChooseButton()->click(); });
    form->MainMenu().Run(QStringLiteral("N71"));
    EXPECT_TRUE(fromMenu.ran());
    sheet().cancel();
}

TEST_F(Uv62CommandsTest, LockedMonthDisablesAndRefusesTheChangingButtons)
{
    // The lock is set before the sheet is opened, and ApplyMonthLock() comes after the wiring,
    // when the buttons it has to disable are in place.
    SetMonthLock(true, june);
    openSheet(6);
    wire();
    form->ApplyMonthLock();
    // The preview button stays usable in a locked month, unlike the three that would change the
    // sheet.
    EXPECT_TRUE(pageButton("btn_UvedPreglad")->isEnabled());
    for (QPushButton *button :
         {pageButton("btn_UvedOsvobojdavane"), pageButton("btn_UvedPrenaznachavane"), appointButton()}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->isEnabled());
        // A disabled button ignores click(), so it is enabled by force to reach the command behind
        // it, which has to refuse by itself.
        button->setEnabled(true);
        // Emptied for each button, so that the count of one belongs to this click alone.
        sink.clear();
        button->click();
        EXPECT_EQ(sink.texts().size(), 1);
        // value(0) gives an empty string when there is no message, so the check fails without
        // reading past the list.
        EXPECT_TRUE(sink.texts().value(0).startsWith(QStringLiteral("Този месец е заключен")));
    }
    EXPECT_EQ(sheet().state(), TDataSetState::Browse);
    EXPECT_EQ(storedRows(june), 2);
}

TEST_F(Uv62CommandsTest, ReassignmentOpensTheAgreementFormAndTerminationTheTerminationForm)
{
    openSheet(6);
    wire();
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_ivan}));
    ModalDriver<TEnterUved62Form> agreement([](TEnterUved62Form &entry) {
        // Reassignment fixes the document type at 2 and locks the box, so the clerk cannot turn
        // the agreement into another kind.
        EXPECT_EQ(entry.TipDocBox()->currentData().toInt(), 2);
        EXPECT_FALSE(entry.TipDocBox()->isEnabled());
        EXPECT_EQ(entry.EgnEdit()->text(), QStringLiteral("7501010010"));
        entry.CancelButton()->click();
    });
    form->MainMenu().Run(QStringLiteral("N100"));
    ASSERT_TRUE(agreement.ran());
    // Cancelling the form leaves the month with its two rows.
    EXPECT_EQ(storedRows(june), 2);

    ModalDriver<TEnterUved62Form> termination([](TEnterUved62Form &entry) {
        // The termination button opens the same form class with type 3, so the type is what tells
        // the two commands apart.
        EXPECT_EQ(entry.TipDocBox()->currentData().toInt(), 3);
        entry.CancelButton()->click();
    });
    pageButton("btn_UvedOsvobojdavane")->click();
    ASSERT_TRUE(termination.ran());
}

TEST_F(Uv62CommandsTest, PreviewOpensTheRowsNotificationOrANewOne)
{
    openSheet(6);
    wire();
    const int id = addNotification(s_maria);
    // The link is written straight to the table, so the sheet is refreshed before its cursor is
    // put on the row.
    db().exec(QStringLiteral("update dolmVedom set Uv62=? where EGN=?"), {id, s_maria});
    sheet().refresh();
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_maria}));
    ModalDriver<TEnterUved62Form> stored([](TEnterUved62Form &entry) {
        EXPECT_EQ(entry.FirstNameEdit()->text(), QStringLiteral("Мария"));
        // The linked notification is opened for editing, not copied into a new one.
        EXPECT_EQ(entry.Uv62().state(), TDataSetState::Edit);
        entry.CancelButton()->click();
    });
    pageButton("btn_UvedPreglad")->click();
    ASSERT_TRUE(stored.ran());

    // Ivan's row has no notification, so the same button starts a new one: state Insert, type 1,
    // and the type still open to choice.
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_ivan}));
    ModalDriver<TEnterUved62Form> fresh([](TEnterUved62Form &entry) {
        EXPECT_EQ(entry.Uv62().state(), TDataSetState::Insert);
        EXPECT_EQ(entry.TipDocBox()->currentData().toInt(), 1);
        EXPECT_TRUE(entry.TipDocBox()->isEnabled());
        entry.CancelButton()->click();
    });
    pageButton("btn_UvedPreglad")->click();
    ASSERT_TRUE(fresh.ran());
}

TEST_F(Uv62CommandsTest, AppointmentPostsTheNewRowWithItsNotification)
{
    openSheet(6);
    wire();
    // The answer is prepared before the click, because the question is asked while the click is
    // being handled.
    sink.answer(mrYes);
    ModalDriver<TEnterUved62Form> driver([](TEnterUved62Form &entry) {
        // The values go into the form's data set directly, past its edit boxes, and the Save
        // button does the rest.
        DataSet &uv62 = entry.Uv62();
        uv62.fieldByName(QStringLiteral("EGN")).setAsString(QStringLiteral("6101010014"));
        uv62.fieldByName(QStringLiteral("FirstName")).setAsString(QStringLiteral("Георги"));
        uv62.fieldByName(QStringLiteral("Family")).setAsString(QStringLiteral("Стоянов"));
        uv62.fieldByName(QStringLiteral("DogDate")).setAsDate(QDate(2011, 6, 1));
        uv62.fieldByName(QStringLiteral("DogVuznagr")).setAsFloat(1000);
        uv62.fieldByName(QStringLiteral("ID_NKPD")).setAsString(QStringLiteral("24110001"));
        uv62.fieldByName(QStringLiteral("ID_NKID")).setAsString(QStringLiteral("6920"));
        entry.SaveButton()->click();
    });
    appointButton()->click();
    ASSERT_TRUE(driver.ran());
    EXPECT_EQ(sink.texts().value(0),
              QStringLiteral("Желаете ли да въведете информация за уведомление по чл. 62, ал. 4 от КТ?"));
    // The two rows of June become three, the new one created from the notification.
    EXPECT_EQ(storedRows(june), 3);
    // Read after the save, this is the notification just stored, and the new row has to point to
    // it.
    const int id = db().scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
    const QDate month = june;
    // First name and family are joined with a space into the sheet's single name. The pay and the
    // activity code are carried over in the same way, from DogVuznagr to Vuznagr and from ID_NKID
    // to Osi_renIkonD.
    EXPECT_EQ(stored(month, QStringLiteral("6101010014"), "ime").toString(), QStringLiteral("Георги Стоянов"));
    EXPECT_EQ(stored(month, QStringLiteral("6101010014"), "Uv62").toInt(), id);
    EXPECT_DOUBLE_EQ(stored(month, QStringLiteral("6101010014"), "Vuznagr").toDouble(), 1000);
    EXPECT_EQ(stored(month, QStringLiteral("6101010014"), "Osi_renIkonD").toString(), QStringLiteral("6920"));
    // The new row is already posted, so nothing waits for the clerk to save.
    EXPECT_EQ(sheet().state(), TDataSetState::Browse);

    // While a row is edited the button does nothing.
    editName(s_ivan, QStringLiteral("Иван Петров Иванов"));
    sink.clear();
    appointButton()->click();
    // The question is not even asked, and the Edit state shows that the pending change was neither
    // posted nor dropped.
    EXPECT_TRUE(sink.texts().isEmpty());
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);
    sheet().cancel();
}

TEST_F(Uv62CommandsTest, AppointmentWithoutANotificationLeavesTheNewRowForTheClerk)
{
    openSheet(6);
    wire();
    sink.answer(mrNo);
    appointButton()->click();
    // After "no" the new row is only begun: it stays in Insert for the clerk to fill in, and
    // cancelling it leaves the stored rows at two.
    EXPECT_EQ(sheet().state(), TDataSetState::Insert);
    sheet().cancel();
    EXPECT_EQ(storedRows(june), 2);
}

TEST_F(Uv62CommandsTest, AppointmentDialogsListButtonOpensTheNotificationList)
{
    openSheet(6);
    wire();
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_maria}));
    // The list opens from within the appointment dialog, so its driver has to be ready before the
    // outer one presses the button. The caption here is "Избор", while the list opened from the
    // side bar shows "Изход".
    ModalDriver<TChooseUved62Form> list([](TChooseUved62Form &shown) {
        EXPECT_EQ(shown.ChooseButton()->text(), QStringLiteral("Избор"));
        shown.CancelButton()->click();
    });
    ModalDriver<TPrenaznForm> driver([](TPrenaznForm &dialog) {
        dialog.btn_Uv62List->click();
        // Reached only when the list has closed, since the click before it waits for the modal
        // list.
        dialog.btn_Cancel->click();
    });
    form->MainMenu().Run(QStringLiteral("N52"));
    ASSERT_TRUE(driver.ran());
    EXPECT_TRUE(list.ran());
}

} // namespace

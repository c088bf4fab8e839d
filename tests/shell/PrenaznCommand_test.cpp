// The grid menu's appointment dialog on the sheet's current row, as the program
// wires it.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "PersonRowsFixture.h"
#include "QdFiles.h"
#include "TPrenaznForm.h"
#include "TStazConfForm.h"

namespace {

// Opens the appointment dialog from the grid menu and follows the current row through it: a
// pending edit is stored first, the dialog works on the person the sheet stands on, and OK brings
// the row back in edit. Further tests reach the seniority dialog and the notification list from
// inside the dialog, and check that a closed sheet opens nothing. openSheet() has to come before
// wire(), since it creates the window that wire() builds the host on.
class PrenaznCommandTest : public PersonRowsFixture
{
};

} // namespace

TEST_F(PrenaznCommandTest, TheGridMenuOpensTheDialogOnTheCurrentRowAndPutsTheRowIntoEdit)
{
    openSheet(6);
    wire();
    const TMenuCommand *command = menuCommand(QStringLiteral("N52"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Menu, TMainMenu::GridPopup());
    EXPECT_EQ(command->Caption, QStringLiteral("&Назначаване, освобождаване, уведомления"));
    EXPECT_EQ(command->Place, 2);
    EXPECT_EQ(command->Marks, unsigned(mkPending));
    QStringList popup;
    // Hidden actions are skipped, so the list is what the clerk would see. N104 is therefore
    // expected just when the debug switch is on.
    for (const QAction *action : form->MainMenu().Popup(TMainMenu::GridPopup())->actions())
        if (action->isVisible())
            popup << action->objectName();
    // The grid menu's rows in the order of their places (2, 3, 4, 5, 6, 8), and "Досие"
    // (9) only with the "debug" switch.
    QStringList expected({"N52", "N100", "N65", "N57", "N103", "N54"});
    if (IsDebugMode())
        expected << QStringLiteral("N104");
    EXPECT_EQ(popup, expected);

    // A pending change is posted first; the dialog works on the current row.
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_maria}));
    // Assigning a field on a browsed row puts it into edit, which gives the command a pending
    // change to post.
    sheet().fieldByName(QStringLiteral("Dlujnost")).setAsString(QStringLiteral("Готвач"));
    ModalDriver<TPrenaznForm> driver([](TPrenaznForm &dialog) {
        EXPECT_EQ(dialog.lbl_Ime->text(), QStringLiteral("Мария Петрова"));
        // The program hands the window the notification list.
        EXPECT_FALSE(dialog.btn_Uv62List->isHidden());
        dialog.ed_FirstDay->setText(QStringLiteral("15"));
        dialog.btn_OK->click();
    });
    form->MainMenu().Run(QStringLiteral("N52"));
    ASSERT_TRUE(driver.ran());
    // These two reads go to the database, while the checks after them go to the sheet: the
    // dialog's result must be stored and also shown in the row that was read again.
    EXPECT_EQ(stored(june, s_maria, "Dlujnost").toString(), QStringLiteral("Готвач"));
    EXPECT_EQ(stored(june, s_maria, "A1_BegDay").toInt(), 15);
    // The sheet shows the stored row, still on it, in edit.
    EXPECT_EQ(currentEgn(), s_maria);
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("A1_BegDay")).asInteger(), 15);
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);
    // Brings the row back to Browse, so that the state after the cancelled dialog tells whether
    // that dialog touched it.
    sheet().cancel();

    // Cancelled, the row stays as it was and is not put into edit.
    ModalDriver<TPrenaznForm> cancel([](TPrenaznForm &dialog) { dialog.btn_Cancel->click(); });
    form->MainMenu().Run(QStringLiteral("N52"));
    ASSERT_TRUE(cancel.ran());
    EXPECT_EQ(sheet().state(), TDataSetState::Browse);
}

TEST_F(PrenaznCommandTest, TheDialogsSeniorityButtonOpensTheSeniorityDialog)
{
    openSheet(6);
    wire();
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_maria}));
    bool seniorityShown = false;
    // Set up before the outer dialog runs, because the seniority dialog opens from within the
    // outer driver's function, while the appointment dialog is still on screen.
    ModalDriver<TStazConfForm> seniority([&seniorityShown](TStazConfForm &dialog) {
        seniorityShown = true;
        dialog.reject();
    });
    ModalDriver<TPrenaznForm> driver([](TPrenaznForm &dialog) {
        dialog.btn_Staj->click();
        dialog.btn_Cancel->click();
    });
    form->MainMenu().Run(QStringLiteral("N52"));
    ASSERT_TRUE(driver.ran());
    EXPECT_TRUE(seniority.ran());
    EXPECT_TRUE(seniorityShown);
}

TEST_F(PrenaznCommandTest, TheWindowsNotificationListReachesTheDialog)
{
    openSheet(6);
    wire();
    std::vector<QString> shownFor;
    // Given after wire(), so the button must reach the list the window holds when the dialog runs.
    // The function gets the row's dataset, and the recorded EGN shows that it stands on the chosen
    // person.
    form->SetShowUv62List([&shownFor](DataSet &row) {
        shownFor.push_back(row.fieldByName(QStringLiteral("EGN")).asString());
        return false;
    });
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_ivan}));
    ModalDriver<TPrenaznForm> driver([](TPrenaznForm &dialog) {
        EXPECT_FALSE(dialog.btn_Uv62List->isHidden());
        dialog.btn_Uv62List->click();
        dialog.btn_Cancel->click();
    });
    form->MainMenu().Run(QStringLiteral("N52"));
    ASSERT_TRUE(driver.ran());
    EXPECT_EQ(shownFor, std::vector<QString>{s_ivan});
}

TEST_F(PrenaznCommandTest, WithoutRowsNothingOpens)
{
    openSheet(6);
    wire();
    // Closes the dataset alone, without ending the entry, so the command meets a shown sheet that
    // has no current row.
    sheet().close();
    form->MainMenu().Run(QStringLiteral("N52"));
    QApplication::processEvents();
    // The cast gives nullptr for windows of other types, so the loop fails just when an
    // appointment dialog has been created.
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TPrenaznForm *>(window), nullptr);
}

// The firm's rows of "&Настройки" as the personnel forms library adds them to the main
// window: their places and marks, the firm settings renaming the caption, and the
// wizard shown through the window's own wizard object.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "PersonnelFormsCommands.h"
#include "TBulstatForm.h"
#include "TMainWindowHost.h"
#include "TStartWizard.h"
#include "TStartWizardForm.h"

namespace {

// Checks the two firm rows of the settings menu from registration to effect. Each test first calls
// showWithRows, which shows the form, optionally gives it a wizard and then lets the library add
// its rows; the order matters, because the wizard's row appears only when the window already has a
// wizard. The rows are then run by name, with dialogs handled by a ModalDriver and refusals read
// from the message sink.
const QString s_settings = QStringLiteral("&Настройки");
// The text shown when a row marked mkClosed is run while a month's sheet is open.
const QString s_closedWarning =
    QStringLiteral("За да използвате тази функция, първо натиснете \"Край на въвеждане\".");

// There is no SetUp here: a test chooses between a window with a wizard and one without, so it has
// to call showWithRows itself.
class FirmFormsCommandsTest : public MainFormFixture
{
protected:
    void TearDown() override
    {
        // The host was built on the form, so it is released before the base class takes the window
        // down.
        host.reset();
        MainFormFixture::TearDown();
    }

    // The window with the library's rows, with the wizard or without one.
    void showWithRows(bool withWizard = true)
    {
        showForm();
        if (withWizard)
            form->SetStartWizard(&wizard);
        // The wizard has to be set by now, since adding the rows is when its presence decides
        // whether AHMMenuItem13 exists.
        host = std::make_unique<TMainWindowHost>(*form);
        AddPersonnelFormsCommands(*host);
    }

    const TMenuCommand *row(const QString &name) const
    {
        for (const TMenuCommand &command : form->MainMenu().Commands()) {
            if (command.Name == name)
                return &command;
        }
        // Null means the window has no such row, which the last test relies on to prove a row's
        // absence.
        return nullptr;
    }

    // The date is fixed, so the results do not depend on the day of the run, and the second
    // callback does nothing.
    TStartWizard wizard{[] { return QDate(2024, 9, 16); }, [](QWidget *) {}};
    std::unique_ptr<TMainWindowHost> host;
};

TEST_F(FirmFormsCommandsTest, TheFirmRowsStandInTheSettingsMenuAndAreRefusedWhileTheSheetIsShown)
{
    showWithRows();
    const struct {
        const char *name;
        const char *caption;
        int place;
    } rows[] = {{"AHMMenuItem13", "&Помощник за първоначално настройване", 401},
                {"AHMMenuItem11", "Данни за &фирмата", 402}};
    QMenu *settings = form->MainMenu().Menu(s_settings);
    ASSERT_NE(settings, nullptr);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        const QString name = QString::fromLatin1(r.name);
        const TMenuCommand *command = row(name);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->Menu, s_settings);
        EXPECT_EQ(command->Caption, QString::fromUtf8(r.caption));
        EXPECT_EQ(command->Place, r.place);
        // Nothing but mkClosed is set, so these rows are not among those that count their uses.
        EXPECT_EQ(command->Marks, unsigned(mkClosed));
        EXPECT_TRUE(command->SubMenu.isEmpty());
        EXPECT_TRUE(settings->actions().contains(form->MainMenu().Action(name)));
    }
    // The wizard's row stands before the firm's.
    EXPECT_LT(settings->actions().indexOf(form->MainMenu().Action(QStringLiteral("AHMMenuItem13"))),
              settings->actions().indexOf(form->MainMenu().Action(QStringLiteral("AHMMenuItem11"))));

    // Opened only after the rows were checked: from here on mkClosed must refuse both of them.
    openSheet(6);
    int dialogs = 0;
    // Typed on QDialog to catch whichever dialog might open. It is counted and rejected, so a row
    // that is wrongly let through fails the test instead of blocking it.
    ModalDriver<QDialog> driver([&dialogs](QDialog &dialog) {
        ++dialogs;
        dialog.reject();
    });
    for (const auto &r : rows) {
        form->MainMenu().Run(QString::fromLatin1(r.name));
        // Gives a dialog that would open through a queued event the chance to appear before the
        // count is checked.
        QApplication::processEvents();
    }
    EXPECT_EQ(dialogs, 0);
    // One warning for each of the two rows.
    EXPECT_EQ(sink.texts(), (QStringList{s_closedWarning, s_closedWarning}));
    EXPECT_FALSE(wizard.ShownThisRun());
}

TEST_F(FirmFormsCommandsTest, TheFirmSettingsStoreTheNameAndTheCaptionFollows)
{
    showWithRows();
    bool saved = false;
    ModalDriver<TBulstatForm> driver([&saved](TBulstatForm &dialog) {
        dialog.ed_FirmName->setText(QStringLiteral("Орион ЕООД"));
        dialog.ed_FirmTown->setText(QStringLiteral("Бургас"));
        dialog.ed_Bulstat->setText(QStringLiteral("123456786"));
        dialog.ed_PostCode->setText(QStringLiteral("8000"));
        dialog.ed_NKID2008->setText(QStringLiteral("4711"));
        dialog.btn_OK->click();
        // Read inside the handler, right after the click. Accepted shows that the form took the
        // values and did not stay open over one of them.
        saved = dialog.result() == QDialog::Accepted;
    });
    form->MainMenu().Run(QStringLiteral("AHMMenuItem11"));
    EXPECT_TRUE(saved);
    // The caption is read without reopening the window, so the command itself must have refreshed
    // it with the name and the town.
    EXPECT_TRUE(form->windowTitle().contains(QStringLiteral(" - Орион ЕООД - Бургас  (")))
        << form->windowTitle().toStdString();
}

TEST_F(FirmFormsCommandsTest, TheWizardsRowShowsTheWindowsWizardAndMarksItShown)
{
    showWithRows();
    int shown = 0;
    ModalDriver<TStartWizardForm> driver([&shown](TStartWizardForm &dialog) {
        ++shown;
        // The wizard is cancelled at once, yet it must be marked as shown: showing it is what
        // counts, not completing it.
        dialog.btn_Cancel->click();
    });
    form->MainMenu().Run(QStringLiteral("AHMMenuItem13"));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(wizard.ShownThisRun());
}

TEST_F(FirmFormsCommandsTest, WithoutAWizardTheWindowHasNoWizardsRow)
{
    showWithRows(false);
    EXPECT_EQ(row(QStringLiteral("AHMMenuItem13")), nullptr);
    // The firm's row is there, so the rows were added and the missing one is due to the missing
    // wizard.
    EXPECT_NE(row(QStringLiteral("AHMMenuItem11")), nullptr);
}

} // namespace

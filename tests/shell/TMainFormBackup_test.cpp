// The main window's backups: the dated archive left by closing, and the rows
// "&Архивиране" and the backup device chooser of "&Сервиз".

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "QdDates.h"
#include "TBackupFolderForm.h"
#include "TChooseBackupDeviceForm.h"
#include "TIniFile.h"

namespace {

const QDate s_june(2011, 6, 1);
// The one person in the month, also used to find the row that is edited.
const QString s_egnA = QStringLiteral("7501011232");

// Starts each test with one stored row in June 2011, so there is a sheet to open and a name to
// edit. The archiver and the message sink of the base fixture stand in for the real archive
// program and the message boxes.
class MainFormBackupTest : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        addRow(s_june, 1, QStringLiteral("Иван Петров Иванов"), s_egnA);
    }

    QString datedArchive() const
    {
        // The date in the name is the system's current one, not the month being edited, and it is
        // read anew at each call.
        return firm + QStringLiteral("/arhiv/Firm-") + DateToYyMmDd(QDate::currentDate()) + QStringLiteral(".cab");
    }

    // The captions of a menu's items, a submenu as "caption>" followed by its items.
    static QStringList captions(QMenu *menu)
    {
        // Hidden items are skipped together with their submenus. The recursion puts one more ">"
        // before each deeper level, so an item two submenus down would read ">>caption".
        QStringList result;
        for (QAction *action : menu->actions()) {
            if (!action->isVisible())
                continue;
            result << action->text();
            if (action->menu())
                for (const QString &inner : captions(action->menu()))
                    result << QStringLiteral(">") + inner;
        }
        return result;
    }
};

} // namespace

TEST_F(MainFormBackupTest, ClosingLeavesTheDatedArchiveMadeWithTheDataClosed)
{
    openSheet(6);
    // Both datasets must be open beforehand, or finding them closed during archiving would prove
    // nothing.
    ASSERT_TRUE(sheet().active());
    ASSERT_TRUE(form->DecaTable().active());
    // The flags start as true, so if the hook below never ran, the checks for false would fail
    // instead of passing unnoticed.
    struct {
        bool sheet = true, children = true, tables = true;
    } openWhileArchiving;
    // The hook runs while the archive is being made, the one moment at which the datasets have to
    // be closed; after close() returns it would be too late to see it.
    archiver.onCreate([&](const FakeCabArchiver::Call &) {
        openWhileArchiving = {sheet().active(), form->DecaTable().active(), dataMod->tblExt.active()};
    });

    ASSERT_TRUE(form->close());
    ASSERT_EQ(archiver.calls().size(), 1u);
    EXPECT_TRUE(QFile::exists(datedArchive()));
    EXPECT_FALSE(openWhileArchiving.sheet);
    EXPECT_FALSE(openWhileArchiving.children);
    EXPECT_FALSE(openWhileArchiving.tables);
    EXPECT_TRUE(dataMod->tblExt.active()) << "the data module's tables are open again";
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(MainFormBackupTest, AWindowKeptOpenMakesNoArchiveAndAFailedOneStillCloses)
{
    openSheet(6);
    // Leaves an edit pending, so closing has to ask about it. The answer is queued beforehand, and
    // mrCancel keeps the window open.
    editName(s_egnA, QStringLiteral("Иван Нов"));
    sink.answer(mrCancel);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(archiver.calls().empty());

    sink.clear();
    // The same edit is still pending. This time mrNo lets the closing go on, and the archiver is
    // the part that fails.
    archiver.setMode(FakeCabArchiver::Mode::Fails);
    sink.answer(mrNo);
    EXPECT_TRUE(form->close());
    // One call shows that the archive was tried; the missing file and the message below show that
    // it failed, yet close() still returned true.
    EXPECT_EQ(archiver.calls().size(), 1u);
    EXPECT_FALSE(QFile::exists(datedArchive()));
    // The last text alone is compared, because the question answered with mrNo is recorded in the
    // sink too.
    EXPECT_EQ(sink.texts().constLast(),
              QStringLiteral("Архивирането завърши неуспешно! Данните нe могат да бъдат изпратени"));
}

TEST_F(MainFormBackupTest, TheBackupRowsStandInTheServiceMenuInTheirPlaces)
{
    showForm();
    form->SetCarryOver(&carryOver);
    form->AddBackupCommands();
    QMenu *service = form->MainMenu().Menu(QStringLiteral("&Сервиз"));
    ASSERT_NE(service, nullptr);
    // The comparison covers order and nesting at once: the device row appears with ">" because it
    // stands in the corrections submenu.
    EXPECT_EQ(captions(service),
              (QStringList{QStringLiteral("&Архивиране"), QStringLiteral("П&рехвърляне на данни между месеците"),
                           QStringLiteral("Служебни &корекции"),
                           QStringLiteral(">Смяна на устройството за архивиране и запис на декларации")}));
}

TEST_F(MainFormBackupTest, TheBackupCommandAsksAndRunsOnlyWithTheSheetClosed)
{
    QTemporaryDir destination;
    ASSERT_TRUE(destination.isValid());
    // With a destination already stored the command has no need to ask for a folder, so no dialog
    // has to be driven in this test.
    TIniFile(TDataMod::IniFileName())
        .WriteString(QStringLiteral("Backup"), QStringLiteral("Destination"), destination.path());
    openSheet(6);
    form->AddBackupCommands();
    const QString question = QStringLiteral("Желаете ли да архивирате данните?");

    // The sheet is still open, so the command stops at the warning, before its question and before
    // the archiver.
    form->MainMenu().Run(QStringLiteral("AHMMenuItem6"));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral(
                                "За да използвате тази функция, първо натиснете \"Край на въвеждане\".")});
    EXPECT_TRUE(archiver.calls().empty());

    // Ending the entry closes the sheet for the user and so lifts the refusal; the next run gets
    // as far as the question.
    form->EndEntryClick();
    sink.clear();
    sink.answer(mrNo);
    form->MainMenu().Run(QStringLiteral("AHMMenuItem6"));
    EXPECT_EQ(sink.texts(), QStringList{question});
    EXPECT_TRUE(archiver.calls().empty());

    sink.clear();
    sink.answer(mrYes);
    form->MainMenu().Run(QStringLiteral("AHMMenuItem6"));
    // The first numbered archive is Firm-1.cab. It is made in the firm's arhiv folder and copied
    // under the same name to the destination.
    const QString copy = QDir(destination.path()).filePath(QStringLiteral("Firm-1.cab"));
    // The size is read from the copy after the run, so the expected text fits whatever number of
    // bytes the fake archiver wrote.
    EXPECT_EQ(sink.texts(), (QStringList{question, QStringLiteral("Архивирането завърши успешно.\n\nАрхивът е записан в \"")
                                                       + copy + QStringLiteral("\" (")
                                                       + QString::number(QFileInfo(copy).size())
                                                       + QStringLiteral(" байта).")}));
    ASSERT_EQ(archiver.calls().size(), 1u);
    EXPECT_TRUE(QFile::exists(firm + QStringLiteral("/arhiv/Firm-1.cab")));
    EXPECT_TRUE(QFile::exists(QDir(destination.path()).filePath(QStringLiteral("Firm-1.cab"))));
    // The stored number is one ahead of the file just made: after Firm-1.cab it reads 2.
    EXPECT_EQ(TIniFile(TDataMod::IniFileName()).ReadInteger(QStringLiteral("Serviz"), QStringLiteral("LastArchive"), 0),
              2);
}

TEST_F(MainFormBackupTest, TheFirstBackupToADisketteAsksForAFolderInItsOwnDialog)
{
    QTemporaryDir destination;
    ASSERT_TRUE(destination.isValid());
    showForm();
    form->AddBackupCommands();
    // The driver has to exist before the command runs, because Run does not return until the modal
    // dialog is closed. It fills in the folder and confirms.
    ModalDriver<TBackupFolderForm> driver([&](TBackupFolderForm &prompt) {
        prompt.FolderEdit()->setText(destination.path());
        prompt.OkButton()->click();
    });
    sink.answer(mrYes);
    form->MainMenu().Run(QStringLiteral("AHMMenuItem6"));
    EXPECT_TRUE(driver.ran());
    EXPECT_TRUE(QFile::exists(QDir(destination.path()).filePath(QStringLiteral("Firm-1.cab"))));
    // The folder typed in the dialog is kept as the destination.
    EXPECT_EQ(TIniFile(TDataMod::IniFileName()).ReadString(QStringLiteral("BACKUP"), QStringLiteral("Destination"), QString()),
              destination.path());
    // The question and the closing report, nothing in between: the folder is asked for in a dialog
    // and not through a message.
    ASSERT_EQ(sink.texts().size(), 2);
    // The rest of the report holds the path and the size, which differ from run to run.
    EXPECT_TRUE(sink.texts()[1].startsWith(QStringLiteral("Архивирането завърши успешно.")));
}

TEST_F(MainFormBackupTest, TheDeviceCommandOpensTheChooser)
{
    showForm();
    form->AddBackupCommands();
    ModalDriver<TChooseBackupDeviceForm> driver([](TChooseBackupDeviceForm &chooser) {
        // With no destination stored the chooser starts from the diskette drive.
        EXPECT_EQ(chooser.BackupEdit()->text(), QStringLiteral("a:\\"));
        chooser.CancelButton()->click();
    });
    form->MainMenu().Run(QStringLiteral("N102"));
    EXPECT_TRUE(driver.ran());
}

TEST_F(MainFormBackupTest, ASubmenuWithoutAVisibleItemIsHiddenAndSoIsItsMenu)
{
    showForm();
    bool visible = false;
    // The first predicate reads the local flag by reference, so the test can change the row's
    // visibility later. The last value names the submenu that holds the row, inside the menu named
    // first.
    form->AddMenuCommand({QStringLiteral("&Сервиз"), QStringLiteral("Скрит"), QStringLiteral("Hidden"), 590, 0,
                          [&visible] { return visible; }, [] { return true; }, QStringLiteral("Служебни &корекции")});
    QMenu *service = form->MainMenu().Menu(QStringLiteral("&Сервиз"));
    QMenu *submenu = form->MainMenu().Menu(QStringLiteral("Служебни &корекции"));
    ASSERT_NE(service, nullptr);
    ASSERT_NE(submenu, nullptr);
    // Hiding climbs two levels: the row is the submenu's sole item, and the submenu is the sole
    // item of its menu.
    EXPECT_FALSE(submenu->menuAction()->isVisible());
    EXPECT_FALSE(service->menuAction()->isVisible());

    visible = true;
    // Changing the flag alone moves nothing; the predicates are asked again here, and both levels
    // come back.
    form->MainMenu().ApplyVisibility();
    EXPECT_TRUE(submenu->menuAction()->isVisible());
    EXPECT_TRUE(service->menuAction()->isVisible());
}

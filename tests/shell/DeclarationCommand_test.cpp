// The declarations' commands in the main window: their rows, the side bar's
// "Копиране" and the frame every declaration runs in.

#include "DeclarationCommand.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "DeclarationRowData.h"
#include "DeclarationsCommands.h"
#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "TChooseSubdirForm.h"
#include "TCopyForm.h"
#include "TDekl1ChoiceForm.h"
#include "TDekl1PreviewForm.h"
#include "MonthLock.h"
#include "RecentCommands.h"
#include "TDeclRunState.h"
#include "TIniFile.h"
#include "TMainMenu.h"
#include "TMainWindowHost.h"
#include "TSideBar.h"

namespace {

const QString s_egn1 = QStringLiteral("7501010010");
const QString s_egn2 = QStringLiteral("8002020020");
// The ampersand is Qt's mark for the shortcut letter and belongs to the stored caption, so
// comparisons must include it.
const QString s_dekl1 = QStringLiteral("Декларация &1 - \"Данни за осигуреното лице\"");

// June 2011 with two employees whose declaration data pass every check, and a firm
// with its BULSTAT and activity row; the window is shown with the sheet open.
class DeclarationCommandTest : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The firm's data come first, then the rows, and the sheet is opened last so that it loads
        // both people.
        PrepareDeclarationFirm(DolmOperatorOf(dataMod->Operator()));
        addRow(june, 1, QStringLiteral("Иван Петров Иванов"), s_egn1, 20, declarationData(QStringLiteral("ИВАНОВ")));
        addRow(june, 2, QStringLiteral("Мария Георгиева"), s_egn2, 20, declarationData(QStringLiteral("ГЕОРГИЕВА")));
        openSheet(6);
        // The host works on the form, so it is created once the window is there. The declaration
        // commands reach the window through it.
        host = std::make_unique<TMainWindowHost>(*form);
    }

    // The frame with a save function that records its month, runs `during` and
    // notes whether the sheet's controls were disabled meanwhile.
    bool run(bool applyLock = true)
    {
        return RunDeclarationCommand(
            *host,
            [this](int year, int month) {
                // Recorded before `during` runs, so a save that throws still leaves its month in
                // the list.
                saved.emplace_back(year, month);
                disabledDuringSave = sheet().controlsDisabled();
                if (during)
                    during();
            },
            applyLock);
    }
    // The number of counted runs of a menu item, read from the recent commands' file; an item
    // without an entry gives 0.
    int uses(const QString &name) const
    {
        return TIniFile(RecentIniFileName()).ReadInteger(QStringLiteral("Recent"), name, 0);
    }

    const QDate june{Year, 6, 1};
    std::unique_ptr<TMainWindowHost> host;
    std::vector<std::pair<int, int>> saved;
    // What the save does besides recording: a test sets it to lock the month or to throw. Empty
    // means nothing more happens.
    std::function<void()> during;
    bool disabledDuringSave = false;
};

TEST_F(DeclarationCommandTest, TheRowsOfDeclaration1AndTheCopyButton)
{
    QToolButton *copy = form->SideBar()->Button(QStringLiteral("btn_Kopirane"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("Копиране"));
    EXPECT_FALSE(copy->isCheckable());
    // isHidden() tells whether the button itself was hidden, whatever the state of the windows
    // around it.
    EXPECT_TRUE(copy->isHidden()) << "the popup holds no row yet";

    TDeclRunState state;
    // Adds the menu row and the popup row. The popup then has something to show, which is what
    // makes the button appear further down.
    AddDeclarationsCommands(*host, state);
    const TMenuCommand *menuRow = menuCommand(QStringLiteral("N110"));
    ASSERT_NE(menuRow, nullptr);
    EXPECT_EQ(menuRow->Menu, QStringLiteral("&Опции за месеца"));
    EXPECT_EQ(menuRow->SubMenu, QStringLiteral("Съ&здаване на дискети за ФРЦ"));
    EXPECT_EQ(menuRow->Caption, s_dekl1);
    EXPECT_EQ(menuRow->Place, 216);
    // The comparison is with the whole set of marks, so an added mark that ties the row to an
    // unlocked month would fail here.
    EXPECT_EQ(menuRow->Marks, unsigned(mkCounts)) << "it runs in a locked month too";
    const TMenuCommand *popupRow = menuCommand(QStringLiteral("pm_Dekl1"));
    ASSERT_NE(popupRow, nullptr);
    EXPECT_EQ(popupRow->Menu, TMainMenu::CopyPopup());
    EXPECT_EQ(popupRow->Caption, s_dekl1);
    EXPECT_EQ(popupRow->Place, 1);
    EXPECT_EQ(popupRow->Marks, unsigned(mkCounts));

    QMenu *submenu = form->MainMenu().Menu(QStringLiteral("Съ&здаване на дискети за ФРЦ"));
    ASSERT_NE(submenu, nullptr);
    EXPECT_TRUE(submenu->actions().contains(form->MainMenu().Action(QStringLiteral("N110"))));
    // value(0) gives null for an empty popup, so a missing row fails the comparison and does not
    // crash.
    EXPECT_EQ(form->MainMenu().Popup(TMainMenu::CopyPopup())->actions().value(0),
              form->MainMenu().Action(QStringLiteral("pm_Dekl1")));
    EXPECT_FALSE(copy->isHidden());

    // In a locked month both stay enabled.
    form->LockClick();
    EXPECT_TRUE(form->MainMenu().Action(QStringLiteral("N110"))->isEnabled());
    EXPECT_TRUE(form->MainMenu().Action(QStringLiteral("pm_Dekl1"))->isEnabled());
}

TEST_F(DeclarationCommandTest, TheCopyButtonDropsANewRowWithoutANameThenPopsUp)
{
    TDeclRunState state;
    AddDeclarationsCommands(*host, state);
    QMenu *popup = form->MainMenu().Popup(TMainMenu::CopyPopup());
    QToolButton *copy = form->SideBar()->Button(QStringLiteral("btn_Kopirane"));
    struct Case {
        const char *name;
        const char *ime;
        TDataSetState after;
    };
    // Both rows have an EGN, which leaving the grid would keep.
    const Case cases[] = {{"without_a_name_cancelled", "", TDataSetState::Browse},
                          {"with_a_name_kept", "Нов Човек", TDataSetState::Insert}};
    // With an empty name the new row is dropped and the sheet returns to Browse; with a name it
    // stays in Insert, still unsaved. The popup opens in both cases.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sheet().append();
        sheet().fieldByName(QStringLiteral("ime")).setAsString(QString::fromUtf8(c.ime));
        sheet().fieldByName(QStringLiteral("EGN")).setAsString(QStringLiteral("8503030030"));
        copy->click();
        EXPECT_EQ(sheet().state(), c.after);
        EXPECT_TRUE(popup->isVisible());
        // click() returns while the popup is still open, so it has to be closed before the next
        // round.
        popup->close();
        // The kept row is discarded here, so the next round starts clean and the stored rows stay
        // at 2.
        if (sheet().state() != TDataSetState::Browse)
            sheet().cancel();
        EXPECT_EQ(storedRows(june), 2);
    }
}

TEST_F(DeclarationCommandTest, APendingRowIsPostedOrCancelledFirst)
{
    struct Case {
        const char *name;
        std::function<void()> pending;
        bool result;
        bool saves;
        const char *storedName; // the first person's name afterwards
        int rows;
    };
    // The cases run in this order on one database. The second stores the new name, so the later
    // ones expect "Иван Петров Иванов-Нов", including the one whose own change is refused.
    const Case cases[] = {
        {"none", [] {}, true, true, "Иван Петров Иванов", 2},
        {"edit_with_egn_posted",
         [this] { editName(s_egn1, QStringLiteral("Иван Петров Иванов-Нов")); }, true, true,
         "Иван Петров Иванов-Нов", 2},
        {"new_row_without_egn_cancelled",
         [this] {
             // The row gets a name but no EGN, so it is cancelled and not posted: the save still
             // runs and the month keeps 2 rows.
             sheet().append();
             sheet().fieldByName(QStringLiteral("ime")).setAsString(QStringLiteral("Нов"));
         },
         true, true, "Иван Петров Иванов-Нов", 2},
        {"refused_post_ends", [this] { editName(s_egn1, QStringLiteral(" ")); }, false, false,
         "Иван Петров Иванов-Нов", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        saved.clear();
        sink.clear();
        c.pending();
        EXPECT_EQ(run(), c.result);
        // One entry with the sheet's year and month when the save is expected, otherwise none; a
        // second call of the save would fail as well.
        const std::vector<std::pair<int, int>> months =
            c.saves ? std::vector<std::pair<int, int>>{{Year, 6}} : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(saved, months);
        EXPECT_EQ(stored(june, s_egn1, "ime").toString(), QString::fromUtf8(c.storedName));
        EXPECT_EQ(storedRows(june), c.rows);
        if (c.saves) {
            EXPECT_EQ(sheet().state(), TDataSetState::Browse);
            EXPECT_TRUE(disabledDuringSave);
        } else {
            QStringList shown;
            for (const RecordingMessageSink::Message &message : sink.messages())
                shown << message.text;
            EXPECT_EQ(shown, QStringList{QStringLiteral("Въведете име!")});
            // The refused row is still pending and has to be dropped by hand.
            sheet().cancel();
        }
        // Checked after each case: the controls must be usable again whether the save ran or the
        // command stopped before it.
        EXPECT_FALSE(sheet().controlsDisabled());
    }
}

TEST_F(DeclarationCommandTest, ARefusedPreCheckSavesNothing)
{
    // The second person lacks the initials: the page "ExtVedom" shows them.
    db().exec(QStringLiteral("update dolmVedom set Iniciali = null where EGN = ?"), {s_egn2});
    // The update went straight to the table, so the open sheet is reloaded to see the missing
    // initials.
    form->RefreshSheet();
    // The result is true though nothing was saved: false stands for a pending row that could not
    // be posted, as in the test above, not for data that failed the check.
    EXPECT_TRUE(run());
    EXPECT_TRUE(saved.empty());
    EXPECT_FALSE(sink.texts().isEmpty());
}

TEST_F(DeclarationCommandTest, TheLockTheSaveSetIsShownAfterDeclaration1Only)
{
    // The save locks the month in the database in both runs; they differ in whether the window
    // takes the lock over.
    during = [this] { SetMonthLock(db(), true, june); };
    EXPECT_TRUE(run(false));
    EXPECT_FALSE(host->MonthLocked()) << "declaration 6 leaves the lock as shown";
    // Unlocks the stored month again, so the second run starts like the first and its lock comes
    // from its own save.
    SetMonthLock(db(), false, june);
    EXPECT_TRUE(run(true));
    EXPECT_TRUE(host->MonthLocked());
}

TEST_F(DeclarationCommandTest, AnErrorRestoresTheControlsAndCountsNothing)
{
    during = [] { throw EQdException(QStringLiteral("Грешка при копиране")); };
    // The frame lets the error through to its caller, but must enable the controls again on the
    // way out.
    EXPECT_THROW(run(), EQdException);
    EXPECT_FALSE(sheet().controlsDisabled());

    // Run as an item of the menu: counted only when the command ended without an error.
    bool fail = true;
    host->AddMenuCommand({QStringLiteral("&Опции за месеца"), QStringLiteral("Проба"), QStringLiteral("TestDecl"), 299,
                          mkCounts, {}, [&] {
                              during = [&fail] {
                                  if (fail)
                                      throw EQdException(QStringLiteral("Грешка при копиране"));
                              };
                              return run();
                          }});
    sink.clear();
    // Here the error does not leave Run(), unlike the direct call above, so the test can go on and
    // read the counter.
    form->MainMenu().Run(QStringLiteral("TestDecl"));
    EXPECT_EQ(uses(QStringLiteral("TestDecl")), 0);
    EXPECT_FALSE(sheet().controlsDisabled());
    fail = false;
    form->MainMenu().Run(QStringLiteral("TestDecl"));
    // The failed run added nothing, so the count is 1 and not 2.
    EXPECT_EQ(uses(QStringLiteral("TestDecl")), 1);
}

TEST_F(DeclarationCommandTest, Declaration1RunsThroughThePreviewTheFolderChoiceAndTheCopy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString dekl = folder.path() + QLatin1Char('/');
    // Presets the target folder, so the folder dialog can simply be accepted. The value ends with
    // a slash, as the expected copy path is built from it by joining.
    TIniFile(DataMod().IniFileName()).WriteString(QStringLiteral("Dekl"), QStringLiteral("Dir"), dekl);
    TCopyFormFactory copyForms;
    // Installed for the length of the test; declared after the factory, it is destroyed before the
    // factory it points to.
    ScopedCopyWindowFactory installedCopyForms{&copyForms};
    TDeclRunState state;
    AddDeclarationsCommands(*host, state);

    int previewRecords = 0;
    // The preview, the choice and the folder dialog open one after another inside a single Run().
    // Their drivers must be waiting beforehand, because Run() returns after the last one has
    // closed.
    ModalDriver<TDekl1PreviewForm> preview([&previewRecords](TDekl1PreviewForm &dialog) {
        previewRecords = dialog.Rows().recordCount();
        dialog.WriteButton()->click();
    });
    ModalDriver<TDekl1ChoiceForm> choice([](TDekl1ChoiceForm &dialog) { dialog.WriteButton()->click(); });
    ModalDriver<TChooseSubdirForm> chooser([](TChooseSubdirForm &dialog) { dialog.accept(); });
    sink.clear();
    form->MainMenu().Run(QStringLiteral("pm_Dekl1"));

    EXPECT_EQ(previewRecords, 2);
    // The name ends with the year and month of the declaration, 201106 for June 2011.
    const QString copy = dekl + QStringLiteral("EMPL2000_121212120_201106.TXT");
    QFile written(copy);
    // When the copy is missing, the messages shown during the run are printed, as they may tell
    // which step stopped.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << sink.texts().join(QLatin1Char('|')).toStdString();
    QFile original(DataMod().DataFolder() + QStringLiteral("EMPL2000.TXT"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The declaration is first written to EMPL2000.TXT in the data folder; the copy must match it
    // byte for byte.
    EXPECT_EQ(written.readAll(), original.readAll());
    EXPECT_EQ(state.Dekl1Regular, 2);
    EXPECT_EQ(state.LastCopyPath, copy);
    // Checked twice: here the lock in the database, then the one the window shows.
    EXPECT_TRUE(IsMonthLocked(db(), june));
    EXPECT_TRUE(host->MonthLocked()) << "the window shows the lock";
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Декларация 1 с 2 редовни и 0 коригиращи запис(а) е записана "
                                                       "във файл:\n\r\n\r")
                                        + copy});
    // The use is counted under the name of the item that was run, so the menu row for the same
    // declaration stays at 0.
    EXPECT_EQ(uses(QStringLiteral("pm_Dekl1")), 1);
    EXPECT_EQ(uses(QStringLiteral("N110")), 0);
}

TEST_F(DeclarationCommandTest, ACancelledDeclaration1LeavesTheMonthUnlockedWithoutACopy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TIniFile(DataMod().IniFileName()).WriteString(QStringLiteral("Dekl"), QStringLiteral("Dir"), folder.path());
    TCopyFormFactory copyForms;
    ScopedCopyWindowFactory installedCopyForms{&copyForms};
    TDeclRunState state;
    AddDeclarationsCommands(*host, state);
    struct Case {
        const char *name;
        bool closePreview;
        QStringList messages;
        // The uses of the item so far: a closed preview ends the command without an
        // error and counts; a cancelled folder choice ends it silently and does not.
        int uses;
    };
    // Both cases share one counter. The closed preview raises it to 1; the cancelled folder choice
    // must leave it at 1, not raise it to 2.
    const Case cases[] = {
        {"preview_closed", true, {}, 1},
        {"folder_choice_cancelled", false, {QStringLiteral("Не сте избрали изходен файл!")}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModalDriver<TDekl1PreviewForm> preview([&c](TDekl1PreviewForm &dialog) {
            if (c.closePreview)
                dialog.CloseButton()->click();
            else
                dialog.WriteButton()->click();
        });
        // In the first case the command ends at the preview and the last two drivers have nothing
        // to do, so the test does not ask whether they ran.
        ModalDriver<TDekl1ChoiceForm> choice([](TDekl1ChoiceForm &dialog) { dialog.WriteButton()->click(); });
        ModalDriver<TChooseSubdirForm> chooser([](TChooseSubdirForm &dialog) { dialog.reject(); });
        sink.clear();
        form->MainMenu().Run(QStringLiteral("N110"));
        EXPECT_EQ(sink.texts(), c.messages);
        // Neither way of cancelling may lock the month, in the database or in the window, or leave
        // a file in the target folder.
        EXPECT_FALSE(IsMonthLocked(db(), june));
        EXPECT_FALSE(host->MonthLocked());
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(uses(QStringLiteral("N110")), c.uses);
    }
}

} // namespace

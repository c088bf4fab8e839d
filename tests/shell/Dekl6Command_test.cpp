// The main window's rows of declaration 6: in the diskettes' submenu, in the side
// bar's "Копиране" and the owners' annual declaration under "&Справки".

#include <memory>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DeclarationRowData.h"
#include "DeclarationsCommands.h"
#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "MonthLock.h"
#include "RecentCommands.h"
#include "TChooseSubdirForm.h"
#include "TCopyForm.h"
#include "TDeclRunState.h"
#include "TDekl6PreviewForm.h"
#include "TDekl6_SamoosigForm.h"
#include "TIniFile.h"
#include "TMainMenu.h"
#include "TMainWindowHost.h"

namespace {

// Runs the declaration 6 commands from the main window's menu and checks what they leave behind:
// files, the run state, the month's lock, messages and use counts. The fixture stores a firm and
// one June payroll row fit for a declaration, opens that month's sheet and then registers the
// commands with a host and a shared TDeclRunState. The dialogs are modal, so a test sets up its
// ModalDriver handlers before calling Run and looks at the results after it returns.
const QString s_dekl6 = QStringLiteral("Декларация &6 - \"Данни за дължими вноски по чл.42 от ЗДДФЛ\"");

class Dekl6CommandTest : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        // A fatal assertion in the base SetUp ends just that function, so without this check the
        // lines below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        PrepareDeclarationFirm(DolmOperatorOf(dataMod->Operator()));
        // The changes are merged over the passing defaults, so the row keeps its address and post
        // code and gains an OblZaSocOs of 1000 and a DOD of 75. It is the month's one row, which
        // is why the test of the written file expects Dekl6Records to be 1.
        addRow(june, 1, QStringLiteral("Иван Петров Иванов"), QStringLiteral("7501010010"), 20,
               declarationData(QStringLiteral("ИВАНОВ"), {{QStringLiteral("OblZaSocOs"), 1000.0},
                                                          {QStringLiteral("DOD"), 75.0}}));
        openSheet(6);
        // The host wraps the form and must exist before the commands are added through it. The
        // commands are given the fixture's own state, so a test can read the counts after a run.
        host = std::make_unique<TMainWindowHost>(*form);
        AddDeclarationsCommands(*host, state);
    }
    int uses(const QString &name) const
    {
        // The file is opened anew at each call, so the value is the one stored by then. A name
        // with no entry reads as 0, the same as a command that was never run.
        return TIniFile(RecentIniFileName()).ReadInteger(QStringLiteral("Recent"), name, 0);
    }
    QString declarationFolder()
    {
        // The path is stored with its trailing slash, and the same string is returned, so a caller
        // can append a file name directly. Call this before running a command that copies to the
        // folder.
        const QString dekl = folder.path() + QLatin1Char('/');
        TIniFile(DataMod().IniFileName()).WriteString(QStringLiteral("Dekl"), QStringLiteral("Dir"), dekl);
        return dekl;
    }

    // The month of the added row, the same one openSheet(6) shows and the 201106 in the copied
    // file's name.
    const QDate june{Year, 6, 1};
    std::unique_ptr<TMainWindowHost> host;
    TDeclRunState state;
    QTemporaryDir folder;
};

TEST_F(Dekl6CommandTest, TheRowsStandInTheirPlaces)
{
    struct Row {
        const char *name;
        QString menu;
        QString subMenu;
        QString caption;
        int place;
    };
    // N2381 and pm_Dekl6 share one caption and differ by menu and place; the annual declaration
    // sits directly in its menu, so its submenu is empty.
    const Row rows[] = {
        {"N2381", QStringLiteral("&Опции за месеца"), QStringLiteral("Съ&здаване на дискети за ФРЦ"), s_dekl6, 217},
        {"pm_Dekl6", TMainMenu::CopyPopup(), QString(), s_dekl6, 2},
        {"N_Dekl6Samoosig", QStringLiteral("&Справки"), QString(),
         QStringLiteral("Годишна декларация &6 за самоосигуряващи се"), 317},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const TMenuCommand *command = menuCommand(QString::fromLatin1(row.name));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->Menu, row.menu);
        EXPECT_EQ(command->SubMenu, row.subMenu);
        EXPECT_EQ(command->Caption, row.caption);
        EXPECT_EQ(command->Place, row.place);
        // Marks are compared as a whole, so a further mark beside mkCounts would fail here too.
        EXPECT_EQ(command->Marks, unsigned(mkCounts));
    }
    QMenu *submenu = form->MainMenu().Menu(QStringLiteral("Съ&здаване на дискети за ФРЦ"));
    ASSERT_NE(submenu, nullptr);
    // The whole action list is compared, which fixes the order as well as the content: a row added
    // to this submenu or to the copy popup below has to be added here.
    EXPECT_EQ(submenu->actions(), (QList<QAction *>{form->MainMenu().Action(QStringLiteral("N110")),
                                                    form->MainMenu().Action(QStringLiteral("N2381"))}));
    EXPECT_EQ(form->MainMenu().Popup(TMainMenu::CopyPopup())->actions(),
              (QList<QAction *>{form->MainMenu().Action(QStringLiteral("pm_Dekl1")),
                                form->MainMenu().Action(QStringLiteral("pm_Dekl6"))}));
}

// Follows one run through both dialogs: the preview writes NRA62007.TXT to the data folder, and
// the accepted chooser leads to a copy under a longer name in the declaration folder.
TEST_F(Dekl6CommandTest, TheMonthIsWrittenAndCopiedWithoutLockOrMessage)
{
    const QString dekl = declarationFolder();
    TCopyFormFactory copyForms;
    // The factory is installed for the lifetime of this object, so it has to stay in scope until
    // Run has returned.
    ScopedCopyWindowFactory installedCopyForms{&copyForms};
    ModalDriver<TDekl6PreviewForm> preview([](TDekl6PreviewForm &dialog) {
        dialog.DateBox(0)->setText(QStringLiteral("10.07.2011"));
        // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by hand
        // to make the dialog treat the date as the user's input.
        emit dialog.DateBox(0)->textEdited(dialog.DateBox(0)->text());
        dialog.WriteButton()->click();
    });
    ModalDriver<TChooseSubdirForm> chooser([](TChooseSubdirForm &dialog) { dialog.accept(); });
    // Messages from the preparation are dropped, so the empty sink checked at the end speaks for
    // the run alone.
    sink.clear();
    form->MainMenu().Run(QStringLiteral("pm_Dekl6"));

    EXPECT_TRUE(preview.ran());
    // The name is built from the original's stem, the firm's BULSTAT and the year and month:
    // NRA62007, 121212120 and 201106.
    const QString copy = dekl + QStringLiteral("NRA62007_121212120_201106.TXT");
    QFile written(copy);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << sink.texts().join(QLatin1Char('|')).toStdString();
    QFile original(DataMod().DataFolder() + QStringLiteral("NRA62007.TXT"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The bytes are kept because reading moves the file to its end; a second readAll for the next
    // check would return nothing.
    const QByteArray bytes = written.readAll();
    EXPECT_EQ(bytes, original.readAll());
    // The date entered as 10.07.2011 is written as 10/07/2011, after the month 6 and the year
    // 2011.
    EXPECT_TRUE(bytes.contains(",6,2011,\"10/07/2011\",0,3,")) << bytes.toStdString();
    EXPECT_EQ(state.Dekl6Records, 1);
    EXPECT_FALSE(IsMonthLocked(db(), june));
    EXPECT_TRUE(sink.texts().isEmpty());
    // The use is counted under the name that was run, not under the other row with the same
    // caption.
    EXPECT_EQ(uses(QStringLiteral("pm_Dekl6")), 1);
    EXPECT_EQ(uses(QStringLiteral("N2381")), 0);
}

TEST_F(Dekl6CommandTest, AClosedPreviewOrChooserWritesNothingAndCounts)
{
    declarationFolder();
    ModalDriver<TDekl6PreviewForm> preview([](TDekl6PreviewForm &dialog) { dialog.CloseButton()->click(); });
    form->MainMenu().Run(QStringLiteral("N2381"));
    EXPECT_TRUE(preview.ran());
    // The file is missing even from the data folder, so nothing is written before the preview's
    // write button is pressed.
    EXPECT_FALSE(QFile::exists(DataMod().DataFolder() + QStringLiteral("NRA62007.TXT")));
    // Closing the dialog does not take the use back: the command ran, so it counts.
    EXPECT_EQ(uses(QStringLiteral("N2381")), 1);

    ModalDriver<TDekl6_SamoosigForm> chooser([](TDekl6_SamoosigForm &dialog) { dialog.reject(); });
    form->MainMenu().Run(QStringLiteral("N_Dekl6Samoosig"));
    EXPECT_TRUE(chooser.ran());
    EXPECT_EQ(uses(QStringLiteral("N_Dekl6Samoosig")), 1);
    // Checked after both runs, so it covers the closed preview as well as the rejected chooser.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(sink.texts().isEmpty());
}

} // namespace

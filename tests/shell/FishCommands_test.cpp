// The payslip commands on the main window, added by the report windows' registering
// function: "&Фиш" of "&Справки" with its question and count, the grid menu's "&Фиш" on
// the current row and the page "Default"'s button that runs it.

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "FakePrinterCatalogue.h"
#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "PersonnelFormsCommands.h"
#include "RecentCommands.h"
#include "RecordingPreviewWindow.h"
#include "ReportsFormsCommands.h"
#include "TIniFile.h"
#include "TInfoTextPage.h"
#include "TMainMenu.h"
#include "TMainWindowHost.h"
#include "TMvkPrintPrw.h"
#include "TSprFish.h"

namespace {

// Runs the payslip commands on a June sheet with two people and reads the printed text from a
// recording preview window. N9 settles a pending edit by a question, opens a dialog and prints the
// month's payslips, while N50 posts the edit unasked and prints the current row alone; the page's
// button leads to that same command. The fixture opens the sheet after all commands are in place,
// and the tests tell the two paths apart by the names found in the text, the stored row and the
// use counts.
const QDate s_june(2011, 6, 1);
const QString s_ivan = QStringLiteral("7501010010");
const QString s_maria = QStringLiteral("8002020021");
// The question that a command marked mkAsk puts when the sheet has an unposted edit.
const QString s_question = QStringLiteral("Желаете ли да запаметите последните промени?");

class FishCommandsTest : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        dataMod->SetPreviewFactory([] { return std::make_unique<TMvkPrintPrw>(); });
        PrintEngineOf(dataMod->prw1()).SetIniFileName(path(QStringLiteral("work/dolm.ini")));
        // Two people are needed to tell a payslip of the current row from a print of the whole
        // month.
        addRow(s_june, 1, QStringLiteral("Иван Петров"), s_ivan);
        addRow(s_june, 2, QStringLiteral("Мария Петрова"), s_maria);
        showForm();
        // The window's own commands and the rows of both libraries are added, since the tests
        // compare N9 with its neighbours N4 and N61 and check the page's full list of buttons.
        form->AddOwnCommands();
        host = std::make_unique<TMainWindowHost>(*form);
        AddPersonnelFormsCommands(*host);
        AddReportsFormsCommands(*host);
        openSheet(6);
    }

    void TearDown() override
    {
        // Released first, while the form it was built on still exists.
        host.reset();
        MainFormFixture::TearDown();
    }

    QAction *action(const char *name) { return form->MainMenu().Action(QString::fromLatin1(name)); }
    int uses(const char *name) const
    {
        return TIniFile(RecentIniFileName()).ReadInteger(QStringLiteral("Recent"), QString::fromLatin1(name), 0);
    }
    QString shownText() const
    {
        // Gives the first showing, or an empty string when nothing was printed. A check that some
        // text is missing would pass on that empty string, so the tests assert the number of
        // showings beforehand.
        return window.showings().empty() ? QString() : Cp1251::toUnicode(window.showings().front().textBytes);
    }

    FakePrinterCatalogue catalogue;
    RecordingPreviewWindow window;
    std::unique_ptr<TMainWindowHost> host;
};

TEST_F(FishCommandsTest, TheRowsStandInTheirMenusWithTheirPlacesAndMarks)
{
    struct Row {
        const char *name;
        QString menu;
        int place;
        // The marks set the two apart: N9 asks about a pending edit and counts its uses, N50 has
        // mkPending alone.
        unsigned marks;
    } const rows[] = {
        {"N9", QStringLiteral("&Справки"), 303, mkCounts | mkAsk},
        {"N50", TMainMenu::GridPopup(), 1, mkPending},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const TMenuCommand *command = menuCommand(QString::fromLatin1(row.name));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->Menu, row.menu);
        EXPECT_EQ(command->Caption, QStringLiteral("&Фиш"));
        EXPECT_EQ(command->Place, row.place);
        EXPECT_EQ(command->Marks, row.marks);
    }
    // "&Фиш" follows the two payroll sheets in its menu ("&Ведомост за трудови
    // договори", then "Ведомост за &граждански договори"); the grid menu starts with it.
    const QList<QAction *> reports = form->MainMenu().Menu(QStringLiteral("&Справки"))->actions();
    // Positions are compared relative to each other, so rows elsewhere in the menu may change
    // without touching this test.
    EXPECT_EQ(reports.indexOf(action("N61")), reports.indexOf(action("N4")) + 1);
    EXPECT_EQ(reports.indexOf(action("N9")), reports.indexOf(action("N61")) + 1);
    // value(0) gives null for an empty list, where at(0) would be out of range.
    EXPECT_EQ(form->MainMenu().Popup(TMainMenu::GridPopup())->actions().value(0), action("N50"));
}

TEST_F(FishCommandsTest, TheGridMenuPrintsTheCurrentRowsPayslipWithTheEmployersPartAfterPostingTheEdit)
{
    // Leaves the new name unposted and Maria's row as the current one, which decides whose payslip
    // is printed.
    editName(s_maria, QStringLiteral("Мария Петрова Колева"));
    action("N50")->trigger();
    // The pending edit was posted first.
    EXPECT_EQ(stored(s_june, s_maria, "ime").toString(), QStringLiteral("Мария Петрова Колева"));
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_EQ(window.showings().front().title, QStringLiteral("Фишове"));
    const QString text = shownText();
    EXPECT_TRUE(text.contains(QStringLiteral("на Мария Петрова Колева")));
    // The sheet holds Ivan's row too, so his missing name proves that a single row was printed.
    EXPECT_FALSE(text.contains(QStringLiteral("Иван Петров")));
    EXPECT_TRUE(text.contains(QStringLiteral("<< ЗА СМЕТКА НА РАБОТОДАТЕЛЯ >>")));
    EXPECT_FALSE(text.contains(QStringLiteral("ЕГН: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("за месец Юни, 2011г. - 22 дни")));
    // N50 does not carry mkCounts, so even a successful print leaves no count.
    EXPECT_EQ(uses("N50"), 0);
}

TEST_F(FishCommandsTest, PageDefaultsButtonFishStandsThirdAndRunsTheGridMenusRow)
{
    QStringList captions;
    for (const QPushButton *button : form->GeneralInfoPage()->Buttons())
        captions << button->text();
    // The full list is compared in order, which justifies taking the payslip button by its index 2
    // below.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Доброволно\nосигуряване"), QStringLiteral("Трудов стаж"),
                                     QStringLiteral("Фиш"), QStringLiteral("Нов\nболничен лист"),
                                     QStringLiteral("Редактиране"), QStringLiteral("Изтриване")}));
    // The button works on the current row, so Ivan's row has to be selected before the click.
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_ivan}));
    QTest::mouseClick(form->GeneralInfoPage()->Buttons().at(2), Qt::LeftButton);
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_TRUE(shownText().contains(QStringLiteral("на Иван Петров")));
    EXPECT_FALSE(shownText().contains(QStringLiteral("Мария Петрова")));
}

TEST_F(FishCommandsTest, WithoutRowsTheGridMenuPrintsNothing)
{
    openSheet(7);
    // Guards the premise: no row was added for July, so there is no current row to print.
    ASSERT_TRUE(sheet().isEmpty());
    action("N50")->trigger();
    EXPECT_TRUE(window.showings().empty());
    // The command ends silently; an empty sheet brings no message either.
    EXPECT_TRUE(sink.texts().isEmpty());
}

// A pending edit is settled by the question; Cancel ends the command uncounted, Yes
// posts and opens the dialog on the shown month, and the run counts.
TEST_F(FishCommandsTest, TheMenuCommandAsksAboutThePendingEditAndCountsWhenItRan)
{
    editName(s_ivan, QStringLiteral("Иван Петров Стоянов"));
    // The answer is set before the command is triggered, because the question comes up during the
    // run.
    sink.answer(mrCancel);
    {
        // The block ends this driver's life before the second one for the same dialog type is set
        // up. It is here to prove that the dialog does not open after Cancel.
        ModalDriver<TSprFish> cancelled([](TSprFish &dialog) { dialog.reject(); });
        action("N9")->trigger();
        // Lets queued events run, so a dialog opened late would still be noticed.
        QApplication::processEvents();
        EXPECT_FALSE(cancelled.ran());
    }
    EXPECT_EQ(sink.texts(), QStringList{s_question});
    // Cancel neither posts nor discards: the edit is still open, and the second run below can be
    // asked about it again.
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);
    EXPECT_EQ(uses("N9"), 0);

    sink.clear();
    sink.answer(mrYes);
    ModalDriver<TSprFish> driver([](TSprFish &dialog) {
        // The dialog starts with the month of the open sheet, June 2011.
        EXPECT_EQ(dialog.edt_Mesec->text(), QStringLiteral("6"));
        EXPECT_EQ(dialog.edt_Godina->text(), QStringLiteral("2011"));
        dialog.btn_OK->click();
    });
    action("N9")->trigger();
    EXPECT_TRUE(driver.ran());
    // Yes posted the edit before printing, so the new name is both in the table and on the
    // payslip.
    EXPECT_EQ(stored(s_june, s_ivan, "ime").toString(), QStringLiteral("Иван Петров Стоянов"));
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_TRUE(shownText().contains(QStringLiteral("на Иван Петров Стоянов")));
    // Unlike the grid menu's command, this one prints the other person of the month as well.
    EXPECT_TRUE(shownText().contains(QStringLiteral("на Мария Петрова")));
    // Just one use after two runs: the cancelled one was not counted.
    EXPECT_EQ(uses("N9"), 1);
}

} // namespace

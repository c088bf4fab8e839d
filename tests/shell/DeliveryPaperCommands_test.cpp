// The commands of the delivery papers in "&Справки": the protocol (or the cover
// letter) after the month and the persons, and the power of attorney.

#include <memory>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "DeclarationRowData.h"
#include "DeclarationsCommands.h"
#include "FakePrinterCatalogue.h"
#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "RecentCommands.h"
#include "RecordingPreviewWindow.h"
#include "TDeclRunState.h"
#include "TIniFile.h"
#include "TMainWindowHost.h"
#include "TMvkPrintPrw.h"
#include "TPridrujPismoForm.h"
#include "TProtokConfigForm.h"

namespace {

// June 2011 shown, with a declaration-1 record of that month and of November 2005,
// and the counts of a declaration 1 written in this run.
class DeliveryPaperCommandTest : public MainFormFixture
{
protected:
    // Prepares all that the two papers draw on: the preview, the firm, the records and the run's
    // counts. The commands are added last, with a reference to the filled state.
    void SetUp() override
    {
        MainFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Reports go through a TMvkPrintPrw made by this factory, and the tests read the result
        // from the recording window's showings.
        dataMod->SetPreviewFactory([] { return std::make_unique<TMvkPrintPrw>(); });
        // Points the print engine at an ini file in the test's own work folder.
        PrintEngineOf(dataMod->prw1()).SetIniFileName(path(QStringLiteral("work/dolm.ini")));
        PrepareDeclarationFirm(DolmOperatorOf(dataMod->Operator()));
        // F1 and F2 take the month and the year, so one record falls in the shown month and one in
        // November 2005, the month the cover letter test asks for. Both belong to the same person.
        for (const auto &[month, year] : {std::pair{6, Year}, std::pair{11, 2005}})
            db().exec(QStringLiteral("insert into dolmDisk (Vid, F1, F2, F3, F4, F12) values (1, ?, ?, ?, 'A', 1)"),
                      {month, year, QStringLiteral("7501010010")});
        openSheet(6);
        host = std::make_unique<TMainWindowHost>(*form);
        // These two add up to the 15 records that the first protocol must print.
        state.Dekl1Regular = 12;
        state.Dekl1Corrective = 3;
        AddDeclarationsCommands(*host, state);
    }

    int uses(const QString &name) const
    {
        // Read from the ini file at each call, with 0 for a name not stored yet, so a loop can
        // follow the count as it grows.
        return TIniFile(RecentIniFileName()).ReadInteger(QStringLiteral("Recent"), name, 0);
    }
    // The recorded text is in code page 1251 and has to be decoded before it can be compared with
    // the Unicode literals. The index counts the showings from 0 in the order they were made.
    QString shownText(std::size_t i) const { return Cp1251::toUnicode(window.showings().at(i).textBytes); }

    std::unique_ptr<TMainWindowHost> host;
    // Owned by the fixture so that a test can see whether a command reset the counts or left them.
    TDeclRunState state;
    FakePrinterCatalogue catalogue;
    RecordingPreviewWindow window;
};

TEST_F(DeliveryPaperCommandTest, TheRowsStandInReportsOneAfterTheOther)
{
    const TMenuCommand *protocol = menuCommand(QStringLiteral("N48"));
    ASSERT_NE(protocol, nullptr);
    EXPECT_EQ(protocol->Menu, QStringLiteral("&Справки"));
    EXPECT_EQ(protocol->Caption, QStringLiteral("П&риемнопредавателен протокол (Придружително писмо)"));
    EXPECT_EQ(protocol->Place, 305);
    // An exact comparison: the protocol counts its uses and carries no other mark, and the same is
    // checked for the power of attorney.
    EXPECT_EQ(protocol->Marks, unsigned(mkCounts));
    EXPECT_TRUE(protocol->SubMenu.isEmpty());
    const TMenuCommand *attorney = menuCommand(QStringLiteral("N89"));
    ASSERT_NE(attorney, nullptr);
    EXPECT_EQ(attorney->Menu, QStringLiteral("&Справки"));
    EXPECT_EQ(attorney->Caption, QStringLiteral("Пълномощно за подаване данни"));
    EXPECT_EQ(attorney->Place, 306);
    EXPECT_EQ(attorney->Marks, unsigned(mkCounts));

    const QList<QAction *> actions = form->MainMenu().Menu(QStringLiteral("&Справки"))->actions();
    const qsizetype at = actions.indexOf(form->MainMenu().Action(QStringLiteral("N48")));
    // indexOf gives -1 for an action that is not in the menu. This check and the next keep the
    // index at + 1 inside the list.
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 1, actions.size());
    EXPECT_EQ(actions.at(at + 1), form->MainMenu().Action(QStringLiteral("N89")));
}

// The shown month is offered; the persons' dialog follows; the protocol prints the
// run's counts and resets them. A second protocol shows dots.
TEST_F(DeliveryPaperCommandTest, TheProtocolAsksTheMonthThenThePersonsAndPrintsTheCounts)
{
    // The first pass prints 12 + 3 = 15 and sets the counts to zero; the second starts from those
    // zeros and must print dots in place of a number.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // The handler copies the offered month out while the dialog is open, so the comparison
        // after Run does not need the dialog.
        QString offered;
        ModalDriver<TPridrujPismoForm> month([&offered](TPridrujPismoForm &dialog) {
            offered = dialog.MonthEdit()->text() + QLatin1Char('/') + dialog.YearEdit()->text();
            dialog.OkButton()->click();
        });
        // Starts as false, so the check below passes only when the handler ran and found both
        // names empty. They must be empty on the second pass as well.
        bool personsEmpty = false;
        ModalDriver<TProtokConfigForm> persons([&personsEmpty](TProtokConfigForm &dialog) {
            personsEmpty = dialog.Authoriser1().Ime.isEmpty() && dialog.AuthorisedPerson().Ime.isEmpty();
            dialog.accept();
        });
        form->MainMenu().Run(QStringLiteral("N48"));
        EXPECT_TRUE(month.ran());
        EXPECT_TRUE(persons.ran());
        EXPECT_EQ(offered, QStringLiteral("6/2011"));
        EXPECT_TRUE(personsEmpty);
        // The showings add up over the passes, so the newest is at run - 1.
        ASSERT_EQ(window.showings().size(), std::size_t(run));
        EXPECT_EQ(window.showings().back().title, QStringLiteral("Приемопредавателен протокол"));
        // Comparing with run == 1 checks both directions: the text must be there on the first pass
        // and must be gone on the second.
        EXPECT_EQ(shownText(run - 1).contains(QStringLiteral("Брой записи декларации обр. № 1: 15\r\n")), run == 1);
        EXPECT_EQ(shownText(run - 1).contains(QStringLiteral("\r\nБрой записи: 15\r\n")), run == 1);
        EXPECT_EQ(shownText(run - 1).contains(QStringLiteral("Брой записи декларации обр. № 1: ...........\r\n")),
                  run == 2);
        EXPECT_EQ(state.Dekl1Regular + state.Dekl1Corrective + state.Dekl6Records, 0);
        // Both passes count, so the stored value equals the number of the pass.
        EXPECT_EQ(uses(QStringLiteral("N48")), run);
    }
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

// Takes the other branch of the same command: for November 2005 it prints the cover letter instead
// of the protocol, after the same two dialogs.
TEST_F(DeliveryPaperCommandTest, AMonthUpTo2005PrintsTheCoverLetterAndKeepsTheCounts)
{
    ModalDriver<TPridrujPismoForm> month([](TPridrujPismoForm &dialog) {
        dialog.MonthEdit()->setText(QStringLiteral("11"));
        dialog.YearEdit()->setText(QStringLiteral("2005"));
        // click() does not move the focus by itself, so OK is pressed while the year field is the
        // one being edited.
        dialog.YearEdit()->setFocus();
        dialog.OkButton()->click();
    });
    ModalDriver<TProtokConfigForm> persons([](TProtokConfigForm &dialog) { dialog.accept(); });
    form->MainMenu().Run(QStringLiteral("N48"));
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_EQ(window.showings().front().title, QStringLiteral("Придружително писмо"));
    EXPECT_TRUE(shownText(0).contains(QStringLiteral("Възнагражденията за месец 11/2005г.")));
    // The protocol would have set these to zero; the cover letter leaves 12 and 3 for a later
    // protocol.
    EXPECT_EQ(state.Dekl1Regular, 12);
    EXPECT_EQ(state.Dekl1Corrective, 3);
    EXPECT_EQ(uses(QStringLiteral("N48")), 1);
}

// Either dialog cancelled: nothing is printed and the counts stay; the use counts.
TEST_F(DeliveryPaperCommandTest, ACancelledDialogPrintsNothing)
{
    // The first pass stops at the month's dialog; the second accepts the month and stops at the
    // persons' dialog.
    for (const bool cancelMonth : {true, false}) {
        SCOPED_TRACE(cancelMonth);
        ModalDriver<TPridrujPismoForm> month([cancelMonth](TPridrujPismoForm &dialog) {
            if (cancelMonth)
                dialog.CancelButton()->click();
            else
                dialog.OkButton()->click();
        });
        ModalDriver<TProtokConfigForm> persons([](TProtokConfigForm &dialog) { dialog.reject(); });
        form->MainMenu().Run(QStringLiteral("N48"));
        // Also proves the order of the dialogs: the persons' dialog must not open once the month
        // is cancelled.
        EXPECT_EQ(persons.ran(), !cancelMonth);
        EXPECT_TRUE(window.showings().empty());
        EXPECT_EQ(state.Dekl1Regular, 12);
    }
    // Two runs, both cancelled, and both counted.
    EXPECT_EQ(uses(QStringLiteral("N48")), 2);
}

TEST_F(DeliveryPaperCommandTest, ThePowerOfAttorneyPrintsAtOnce)
{
    // No dialog handler is set up, because this command prints without asking. The BULSTAT in the
    // text is the one stored by PrepareDeclarationFirm.
    form->MainMenu().Run(QStringLiteral("N89"));
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_EQ(window.showings().front().title, QStringLiteral("Пълномощно"));
    EXPECT_TRUE(shownText(0).contains(QStringLiteral("БУЛСТАТ: 121212120")));
    // The power of attorney shares the state with the protocol but must not use up its counts.
    EXPECT_EQ(state.Dekl1Regular, 12);
    EXPECT_EQ(uses(QStringLiteral("N89")), 1);
}

} // namespace

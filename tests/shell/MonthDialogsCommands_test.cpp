// The rows of the month's dialogs and of the sheet's row dialogs on the main window,
// added by the personnel windows' registering function: their places and marks, the
// top panel's labels that run the month dialogs, and the lock.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "PersonnelFormsCommands.h"
#include "TDobrFondForm.h"
#include "TInfoTextPage.h"
#include "TDoplKTForm.h"
#include "TMRZEditForm.h"
#include "TMainMenu.h"
#include "TMainTopPanel.h"
#include "TMainWindowHost.h"
#include "TMesecInfo.h"
#include "TStazConfForm.h"
#include "TVidKlasForm.h"

namespace {

// Drives the month dialogs and the sheet's row dialogs through a shown main window and checks what
// reaches the months table, the sheet and the top panel. The tests start from June 2011 with one
// employee, the commands registered through the host and the sheet open. A ModalDriver is set up
// before the click or trigger that opens its dialog, because the dialog is worked and closed by
// the time that call returns. Values needed later are copied out of the dialog inside the driver's
// function.
const QDate s_june(2011, 6, 1);
const QString s_egn = QStringLiteral("7501010010");
const QString s_lockWarning = QStringLiteral(
    "Този месец е заключен и промените са забранени!\n\r\n\rАко желаете да правите промени натиснете "
    "бутона със заключения катинар.");

class MonthDialogsCommandsTest : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        // A fatal assertion in the base SetUp() leaves that function but not this one, so the
        // check stops the row and the window from being built on a folder that did not open.
        if (HasFatalFailure())
            return;
        addRow(s_june, 1, QStringLiteral("Иван Петров Иванов"), s_egn);
        showForm();
        form->AddOwnCommands();
        host = std::make_unique<TMainWindowHost>(*form);
        AddPersonnelFormsCommands(*host);
        // This comes last because openSheet() clears the sink at its end: messages from showing
        // the window and registering the rows do not count in the tests.
        openSheet(6);
    }

    void TearDown() override
    {
        // The host was built on *form, so it goes before the base class destroys the window.
        host.reset();
        MainFormFixture::TearDown();
    }

    QAction *action(const char *name) { return form->MainMenu().Action(QString::fromLatin1(name)); }
    // Asks the engine again on each call, so the values compared after a dialog are not ones read
    // before it.
    TMesecInfo june()
    {
        TMesecInfo info;
        form->Engine().GetMesecInfo(2011, 6, info);
        return info;
    }

    std::unique_ptr<TMainWindowHost> host;
};

TEST_F(MonthDialogsCommandsTest, TheRowsStandInTheirMenusWithTheirPlacesAndMarks)
{
    // The marks are compared as a whole, not bit by bit, so a row with one mark too many fails
    // just as one with a mark missing.
    struct Row {
        const char *name;
        QString menu;
        const char *caption;
        int place;
        unsigned marks;
    } const rows[] = {
        {"AHMMenuItem3", QStringLiteral("&Опции за месеца"), "Промяна на &МРЗ", 203,
         mkPending | mkLocked | mkDisabledWhenLocked},
        {"AHMMenuItem14", QStringLiteral("&Опции за месеца"), "Промяна на начина за пресмятане на &класа", 204,
         mkPending | mkLocked | mkDisabledWhenLocked},
        {"N65", TMainMenu::GridPopup(), "&Трудов стаж, процент за клас, клас", 4, mkPending},
        {"N57", TMainMenu::GridPopup(), "Вноски за &доброволно осигуряване или застраховка", 5, mkPending},
        {"N103", TMainMenu::GridPopup(), "Доплащания по КТ", 6, mkLocked | mkDisabledWhenLocked},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Counts the rows of that name, since a command registered twice would still be found by a
        // lookup by name.
        int found = 0;
        for (const TMenuCommand &command : form->MainMenu().Commands()) {
            if (command.Name != QLatin1String(row.name))
                continue;
            ++found;
            EXPECT_EQ(command.Menu, row.menu);
            EXPECT_EQ(command.Caption, QString::fromUtf8(row.caption));
            EXPECT_EQ(command.Place, row.place);
            EXPECT_EQ(command.Marks, row.marks);
        }
        EXPECT_EQ(found, 1);
        ASSERT_NE(action(row.name), nullptr);
    }
    // The grid menu shows them by place, before the recalculation (7).
    QList<QAction *> popup = form->MainMenu().Popup(TMainMenu::GridPopup())->actions();
    const qsizetype staz = popup.indexOf(action("N65"));
    // indexOf() gives -1 for an absent action, which would pass as "before" the next one. Once N65
    // is known to be at 0 or later, the chain of comparisons also proves that N57, N103 and N49
    // are present.
    EXPECT_GE(staz, 0);
    EXPECT_LT(staz, popup.indexOf(action("N57")));
    EXPECT_LT(popup.indexOf(action("N57")), popup.indexOf(action("N103")));
    EXPECT_LT(popup.indexOf(action("N103")), popup.indexOf(action("N49")));
}

TEST_F(MonthDialogsCommandsTest, TheTopPanelsLabelsRunTheMonthDialogs)
{
    QString shownYear;
    ModalDriver<TMRZEditForm> mrz([&](TMRZEditForm &dialog) {
        shownYear = dialog.lbl_Godina->text();
        // 240 is the wage that addMonth() stored, so the dialog starts from the month's own value
        // and not from a default.
        EXPECT_EQ(dialog.ed_MRZ->text(), QStringLiteral("240"));
        EXPECT_TRUE(dialog.btn_Cancel->isVisible());
        dialog.ed_MRZ->setText(QStringLiteral("310"));
        dialog.btn_OK->click();
    });
    QTest::mouseClick(form->TopPanel()->MrzLabel(), Qt::LeftButton);
    EXPECT_TRUE(mrz.ran());
    EXPECT_EQ(shownYear, QStringLiteral("2011"));
    // The new wage is checked twice: in the engine's month data, where the typed 310 must be
    // stored, and on the label, which must be redrawn with it as 310.00.
    EXPECT_EQ(june().MRZ, Currency::fromInt(310));
    EXPECT_EQ(form->TopPanel()->MrzLabel()->text(), QStringLiteral("МРЗ: 310.00лв."));

    ModalDriver<TVidKlasForm> klas([](TVidKlasForm &dialog) {
        // The button's id in the group is also the value stored: id 3 is read back as VidKlas 3,
        // where addMonth() had put 1. Renumbering the buttons would change what the months table
        // gets.
        dialog.rg_Klas->button(3)->click();
        dialog.findChild<QPushButton *>(QStringLiteral("btn_OK"))->click();
    });
    QTest::mouseClick(form->TopPanel()->KlasVidLabel(), Qt::LeftButton);
    EXPECT_TRUE(klas.ran());
    EXPECT_EQ(june().VidKlas, 3);
    EXPECT_EQ(form->TopPanel()->KlasVidLabel()->text(), QStringLiteral("Клас от дог. заплата"));
}

TEST_F(MonthDialogsCommandsTest, ALockedMonthDisablesTheLockedRowsAndRefusesTheLabels)
{
    form->LockClick();
    ASSERT_TRUE(form->MonthLocked());
    for (const char *name : {"AHMMenuItem3", "AHMMenuItem14", "N103"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    // These two rows carry mkPending without mkDisabledWhenLocked, so a locked month leaves them
    // usable; the dialog behind N65 then guards itself by disabling OK.
    for (const char *name : {"N65", "N57"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    sink.clear();
    QTest::mouseClick(form->TopPanel()->MrzLabel(), Qt::LeftButton);
    QTest::mouseClick(form->TopPanel()->KlasVidLabel(), Qt::LeftButton);
    // One box per label click, and the month values below are unchanged. The labels are not menu
    // rows that can be greyed out, so the refusal has to come as a message.
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Box), QStringList({s_lockWarning, s_lockWarning}));
    EXPECT_EQ(june().MRZ, Currency::fromInt(240));
    EXPECT_EQ(june().VidKlas, 1);

    // The seniority dialog opens read-only.
    bool okEnabled = true;
    ModalDriver<TStazConfForm> staz([&](TStazConfForm &dialog) {
        okEnabled = dialog.btn_OK->isEnabled();
        dialog.reject();
    });
    action("N65")->trigger();
    EXPECT_TRUE(staz.ran());
    EXPECT_FALSE(okEnabled);
}

TEST_F(MonthDialogsCommandsTest, TheGridRowsOpenTheDialogsOnTheCurrentRow)
{
    ModalDriver<TDobrFondForm> dobr([](TDobrFondForm &dialog) {
        dialog.ed_Percent->setText(QStringLiteral("3"));
        // Setting the text from code moves no focus, so the handler for leaving the field is
        // called by hand before OK.
        dialog.PercentExit();
        dialog.btn_OK->click();
    });
    action("N57")->trigger();
    EXPECT_TRUE(dobr.ran());
    // OK writes into the current row and leaves it in edit: the 3 percent is in the sheet's field
    // but not posted yet.
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("DobrPens_Percent")).asFloat(), 3);
    // Drops the pending 3 percent, so that the Edit state checked after the next dialog can come
    // from that dialog alone.
    sheet().cancel();

    ModalDriver<TDoplKTForm> dopl([](TDoplKTForm &dialog) {
        dialog.KindChosen(1, 1);
        dialog.btn_OK->click();
    });
    action("N103")->trigger();
    EXPECT_TRUE(dopl.ran());
    // Read from the database while the sheet's row is still unposted: this dialog stores its own
    // record in dolmDKT without waiting for the sheet's post, so the cancel below concerns the
    // sheet's row alone.
    EXPECT_EQ(db().scalar(QStringLiteral("select IsSobst from dolmDKT where EGN=?"), {s_egn}).toInt(), 2);
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);
    sheet().cancel();
}

TEST_F(MonthDialogsCommandsTest, PageDefaultsButtonsRunTheSeniorityAndContributionRows)
{
    QStringList captions;
    for (const QPushButton *button : form->GeneralInfoPage()->Buttons())
        captions << button->text();
    // Guards the at(0) and at(1) calls below. More buttons may follow; the first two and their
    // order are fixed here.
    ASSERT_GE(captions.size(), 2);
    EXPECT_EQ(captions.mid(0, 2),
              QStringList({QStringLiteral("Доброволно\nосигуряване"), QStringLiteral("Трудов стаж")}));

    ModalDriver<TStazConfForm> staz([](TStazConfForm &dialog) { dialog.reject(); });
    form->GeneralInfoPage()->Buttons().at(1)->click();
    EXPECT_TRUE(staz.ran());
    ModalDriver<TDobrFondForm> dobr([](TDobrFondForm &dialog) { dialog.reject(); });
    form->GeneralInfoPage()->Buttons().at(0)->click();
    EXPECT_TRUE(dobr.ran());
    // Both dialogs were rejected, so the row must not have been put into edit, unlike after OK.
    EXPECT_EQ(sheet().state(), TDataSetState::Browse);
}

} // namespace

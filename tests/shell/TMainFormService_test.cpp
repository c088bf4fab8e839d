/*
 * Runs the main form's maintenance and help commands by name and checks what each leaves behind.
 * Every test starts from two June 2011 rows and a shown form to which both command groups have
 * been added. Replies to message boxes are queued in the sink before a command runs, and the texts
 * shown are read back from it afterwards. Effects are then checked in the database, in the open
 * sheet and in the ini file of recent commands.
 */
#include <algorithm>

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include "DataVersion.h"
#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "MonthLock.h"
#include "QStringPrinter.h"
#include "RecentCommands.h"
#include "TAboutForm.h"
#include "TIniFile.h"
#include "TMainTopPanel.h"

namespace {

const QDate s_june(2011, 6, 1);
const QString s_question = QStringLiteral("Желаете ли да преномерирате служителите?");
const QString s_lockWarning = QStringLiteral("Този месец е заключен и промените са забранени!\n\r\n\rАко желаете "
                                             "да правите промени натиснете бутона със заключения катинар.");

class MainFormServiceTest : public MainFormFixture
{
protected:
    // The numbers run against the alphabet on purpose: Цветан has 1 and Борис has 2, so a
    // renumbering by name has to swap them and cannot pass by doing nothing.
    void SetUp() override
    {
        MainFormFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // test the lines below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        addRow(s_june, 1, QStringLiteral("Цветан Цветков"), QStringLiteral("8001010001"));
        addRow(s_june, 2, QStringLiteral("Борис Борисов"), QStringLiteral("8001010002"));
        showForm();
        form->AddMaintenanceCommands();
        form->AddHelpCommands();
    }

    // Opens the ini file anew on each call, so it sees what has been written by then. A command
    // with no entry reads as 0, the same as one never counted.
    int count(const char *name) const
    {
        return TIniFile(RecentIniFileName()).ReadInteger(QStringLiteral("Recent"), QString::fromLatin1(name), 0);
    }

    QString numberOf(const char *egn) const
    {
        return stored(s_june, QString::fromLatin1(egn), "nomer").toString();
    }

    // The captions of a menu's items, "|" before the items of its submenus.
    static QStringList captions(QMenu *menu, const QString &indent = QString())
    {
        QStringList result;
        for (QAction *action : menu->actions()) {
            // A hidden item is skipped together with its whole submenu.
            if (!action->isVisible())
                continue;
            result << indent + action->text();
            // Each level adds one bar, so an item of a submenu reads "|caption" and one a level
            // deeper would read "||caption".
            if (action->menu())
                result << captions(action->menu(), indent + QLatin1Char('|'));
        }
        return result;
    }
};

} // namespace

TEST_F(MainFormServiceTest, TheRowsStandInTheirMenusInTheirPlacesWithTheirMarks)
{
    struct Row {
        const char *name;
        const char *menu;
        int place;
        unsigned marks;
        const char *subMenu;
    };
    const Row rows[] = {
        {"N41", "&Опции за месеца", 208, mkPending | mkLocked | mkCounts | mkDisabledWhenLocked, ""},
        {"N105", "&Сервиз", 508, 0, "Служебни &корекции"},
        {"N210", "&Сервиз", 509, 0, "Служебни &корекции"},
        {"N44", "&Помощ", 601, 0, ""},
        {"N46", "&Помощ", 603, 0, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto &commands = form->MainMenu().Commands();
        const auto it = std::find_if(commands.begin(), commands.end(),
                                     [&row](const TMenuCommand &c) { return c.Name == QLatin1String(row.name); });
        // Stops the test before the end iterator is dereferenced below; the trace names the row
        // that was not found.
        ASSERT_NE(it, commands.end());
        EXPECT_EQ(it->Menu, QString::fromUtf8(row.menu));
        EXPECT_EQ(it->Place, row.place);
        EXPECT_EQ(it->Marks, row.marks);
        EXPECT_EQ(it->SubMenu, QString::fromUtf8(row.subMenu));
    }
    // The whole list is compared, so an extra visible item or a changed order fails too. The two
    // commands share one submenu, which must appear once, with place 508 before 509.
    EXPECT_EQ(captions(form->MainMenu().Menu(QStringLiteral("&Сервиз"))),
              (QStringList{QStringLiteral("Служебни &корекции"), QStringLiteral("|Проверка за коректност на данните"),
                           QStringLiteral("|Нулиране на таблиците за УП-2")}));
    EXPECT_EQ(captions(form->MainMenu().Menu(QStringLiteral("&Помощ"))),
              (QStringList{QStringLiteral("&Помощна информация"), QStringLiteral("&За програмата")}));
    // No sheet has been opened in this test, and the month menu that holds N41 is not among the
    // captions expected on the bar.
    QStringList bar;
    for (QAction *action : form->menuBar()->actions()) {
        if (action->isVisible())
            bar << action->text();
    }
    EXPECT_EQ(bar, (QStringList{QStringLiteral("&Въвеждане"), QStringLiteral("&Сервиз"), QStringLiteral("&Помощ"),
                                QStringLiteral("&Изход")}));
}

TEST_F(MainFormServiceTest, RenumberingOnYesRenumbersTheShownMonthAndShowsTheSheetAgain)
{
    openSheet(6);
    // The answer has to be queued before Run, because the question is put while the command is
    // running.
    sink.answer(mrYes);
    form->MainMenu().Run(QStringLiteral("N41"));

    EXPECT_EQ(sink.texts(), QStringList{s_question});
    // Борис moves from 2 to 1 and Цветан from 1 to 2; the sheet's first record must then be Борис
    // as well.
    EXPECT_EQ(numberOf("8001010002"), QStringLiteral("1"));
    EXPECT_EQ(numberOf("8001010001"), QStringLiteral("2"));
    EXPECT_TRUE(sheet().active());
    ASSERT_EQ(sheet().recordCount(), 2);
    sheet().first();
    EXPECT_EQ(currentEgn(), QStringLiteral("8001010002"));
    EXPECT_EQ(count("N41"), 0);
}

TEST_F(MainFormServiceTest, RenumberingCountsOnlyWhenAnsweredNo)
{
    openSheet(6);
    sink.answer(mrNo);
    form->MainMenu().Run(QStringLiteral("N41"));

    // The same command leaves the count at 0 after Yes, so the mkCounts mark alone does not decide
    // whether a run is counted.
    EXPECT_EQ(count("N41"), 1);
    EXPECT_EQ(numberOf("8001010001"), QStringLiteral("1"));
    EXPECT_EQ(numberOf("8001010002"), QStringLiteral("2"));
    EXPECT_TRUE(sheet().active());
}

TEST_F(MainFormServiceTest, ALockedMonthRefusesTheRenumberingAndDisablesIt)
{
    openSheet(6);
    form->TopPanel()->LockButton()->click();
    // Drops anything the locking itself reported, so that the exact comparison below sees only
    // what Run produces.
    sink.clear();
    QAction *action = form->MainMenu().Action(QStringLiteral("N41"));
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isEnabled());

    // Run anyway (a link or a key): the lock warns, nothing is asked or counted.
    form->MainMenu().Run(QStringLiteral("N41"));

    EXPECT_EQ(sink.texts(), QStringList{s_lockWarning});
    EXPECT_EQ(numberOf("8001010001"), QStringLiteral("1"));
    EXPECT_EQ(count("N41"), 0);
    form->TopPanel()->UnlockButton()->click();
    // The pointer was taken while the month was locked, so this also requires unlocking to enable
    // the same action object.
    EXPECT_TRUE(action->isEnabled());
}

TEST_F(MainFormServiceTest, AFailedRenumberingReachesTheHandlerAndShowsTheSheetUnchanged)
{
    openSheet(6);
    // Makes any insert into dolmVedom fail midway through the renumbering. In SQLite raise(abort)
    // takes back only the failing statement, so for the old numbers to survive, earlier changes
    // must be undone by the renumbering itself.
    db().exec(QStringLiteral("create temp trigger refuse_all before insert on main.dolmVedom "
                             "begin select raise(abort, 'отказан запис'); end"));
    sink.answer(mrYes);
    form->MainMenu().Run(QStringLiteral("N41"));
    // Dropped before the assertions, since a failed ASSERT would leave the test with the trigger
    // still in place.
    db().exec(QStringLiteral("drop trigger temp.refuse_all"));

    // The question is recorded in the sink too, so only the exception entries are taken here.
    const QStringList errors = sink.texts(RecordingMessageSink::Kind::Exception);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("отказан запис")));
    EXPECT_EQ(numberOf("8001010001"), QStringLiteral("1"));
    EXPECT_EQ(numberOf("8001010002"), QStringLiteral("2"));
    EXPECT_TRUE(sheet().active());
    EXPECT_EQ(sheet().recordCount(), 2);
    // A failed run must not leave this table behind.
    EXPECT_FALSE(db().tableExists(QStringLiteral("dolmVedomPren")));
}

TEST_F(MainFormServiceTest, TheLinkCheckAndTheResetRunFromTheServiceMenu)
{
    // Serves as a VedomID that should match no row, which gives the check a dangling link to
    // delete.
    const qint64 gone = 987654;
    db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, VedomID) values (?, '1', 1, ?)"),
              {MonthKey(s_june), gone});
    db().exec(QStringLiteral("insert into dolmUP2 (EGN, BegPeriod, EndPeriod, Chasa) values ('1', '2010-01-01', "
                             "'2010-12-31', 8)"));

    form->MainMenu().Run(QStringLiteral("N105"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from dolmObez where VedomID = ?"), {gone}).toInt(), 0);
    // Checked before the next command, whose own message is later expected to be the only one in
    // the sink.
    EXPECT_TRUE(sink.messages().empty());

    form->MainMenu().Run(QStringLiteral("N210"));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Таблиците са създадени наново!")});
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from dolmUP2")).toInt(), 0);
    // The reset empties dolmUP2 but must leave a database file of that name in a subfolder of the
    // firm's folder.
    EXPECT_TRUE(QFileInfo::exists(firm + QStringLiteral("/Rest_OldUP2/dolmUP2.db")));
}

TEST_F(MainFormServiceTest, HelpAndAboutBothShowTheAboutWindow)
{
    for (const char *name : {"N44", "N46"}) {
        SCOPED_TRACE(name);
        QString version;
        // Set up before Run, which shows the window. The label is copied out while the window
        // exists, and the click on OK closes it so that Run can return.
        ModalDriver<TAboutForm> driver([&version](TAboutForm &about) {
            version = about.VersionLabel()->text();
            about.OkButton()->click();
        });
        form->MainMenu().Run(QString::fromLatin1(name));
        EXPECT_TRUE(driver.ran());
        // Only the ending is compared: with a data version of 7 the label would have to end in "
        // {данни 7}". If the window never appeared, the text stays empty and this fails as well.
        EXPECT_TRUE(version.endsWith(QStringLiteral(" {данни %1}").arg(CurrentDataVersion))) << version.toStdString();
    }
}

// The main window's own commands: their rows (caption, place, menu, marks), the
// working days and pay date of the month, the recalculations, the data check, the
// paragraphs correction, the change of data folder, the grid's popup menu, the
// bound controls and the walk over every menu item.

#include <QAction>
#include <QDateEdit>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

#include "IParadoxRepair.h"
#include "IStartWizard.h"
#include "InitializeTables.h"
#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "MonthLock.h"
#include "RecentCommands.h"
#include "TBroiRabDni.h"
#include "TDanniForm.h"
#include "TIniFile.h"
#include "TMainFormCompanions.h"
#include "TIzplatNaForm.h"
#include "TMainTopPanel.h"
#include "TQdCalendar.h"
#include "TRabDniCalendarController.h"
#include "TRecentLinks.h"
#include "TVedomGrid.h"

namespace {

const QDate s_june(2011, 6, 1);
const QDate s_july(2011, 7, 1);
const QString s_egnA = QStringLiteral("7501011232");
const QString s_egnB = QStringLiteral("8002022343");
// Compared in full with what the sink recorded, so the line ends here have to match the program's
// text character for character.
const QString s_lockWarning = QStringLiteral("Този месец е заключен и промените са забранени!\n\r\n\rАко желаете "
                                             "да правите промени натиснете бутона със заключения катинар.");
const QString s_closedWarning =
    QStringLiteral("За да използвате тази функция, първо натиснете \"Край на въвеждане\".");
const QString s_monthOptions = QStringLiteral("&Опции за месеца");
const QString s_service = QStringLiteral("&Сервиз");
const QString s_corrections = QStringLiteral("Служебни &корекции");
const QString s_paragraphsQuestion = QStringLiteral("Желаете ли да изпълните процедурата?");

// Closes every modal dialog that opens (Cancel) and counts them, so a command that
// should not open one shows it as a count instead of hanging the run.
class DialogCloser
{
public:
    DialogCloser()
    {
        // The timer fires inside the event loop that a modal dialog runs, which is how a dialog
        // gets closed while the command that opened it is still waiting.
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The list of top-level widgets includes the main window and hidden dialogs, hence the
            // test for a dialog that is both visible and modal.
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QDialog *>(window);
                if (dialog && dialog->isVisible() && dialog->isModal()) {
                    // Counted before it is rejected, so a test can tell that a dialog appeared
                    // even though it is gone by the time Run returns.
                    ++m_count;
                    dialog->reject();
                }
            }
        });
        m_timer.start();
    }
    int count() const { return m_count; }

private:
    // The handler captures the object but is connected to this member, so it cannot be called once
    // the object is gone.
    QTimer m_timer;
    int m_count = 0;
};

// A first-run wizard that cannot open.
class FailingWizard final : public IStartWizard
{
public:
    // Says that the wizard has not been shown yet, so the window goes on to call ShowModal, where
    // the exception breaks off the change of folder half way.
    bool ShownThisRun() const override { return false; }
    void ShowModal(QWidget *) override { throw EQdException(QStringLiteral("Съветникът не може да се отвори")); }
};

// A check that reports one table as mended.
class MendingRepair final : public IParadoxRepair
{
public:
    // The result is 1 for dolmVedom and 0 for the other tables, so the check should name a single
    // table as corrected.
    int Verify(const QString &, const QString &table) override { return table == QLatin1String("dolmVedom") ? 1 : 0; }
    bool Rebuild(const QString &, const QString &) override { return true; }
};

// Two people in June 2011 let a test recalculate one row and see that the other did not change.
// Their stored BrDniStaz is 20 while the month has 22 working days, so a value of 20 afterwards
// means that the row was not computed.
class MainFormCommandsTest : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        addRow(s_june, 1, QStringLiteral("Иван Петров Иванов"), s_egnA);
        addRow(s_june, 2, QStringLiteral("Мария Георгиева Колева"), s_egnB);
    }

    void show()
    {
        // The window's own rows are added after it is shown, so anything the window built from the
        // commands while showing has not seen them yet.
        showForm();
        form->AddOwnCommands();
    }
    void openJune()
    {
        // A test may have called show() itself to look at the window without a sheet; the window
        // is then reused.
        if (!form)
            show();
        openSheet(6);
    }

    // Gives null for an unknown name, so callers check the pointer before using the row.
    const TMenuCommand *row(const QString &name) const { return menuCommand(name); }
    int uses(const QString &name) const
    {
        // A command that was never counted has no entry and reads as 0.
        return TIniFile(RecentIniFileName()).ReadInteger(QStringLiteral("Recent"), name, 0);
    }
    // The stored columns of the month's row as text, the pay date as the record reads it
    // (a null and the stored empty date are the same empty date).
    QStringList monthRecord(const QDate &month) const
    {
        QStringList values;
        QSqlQuery query = db().exec(QStringLiteral("select * from dolmExt where Godina_Mesec=?"), {MonthKey(month)});
        EXPECT_TRUE(query.next());
        for (int i = 0; i < query.record().count(); ++i) {
            // The pay date is left out of the raw columns and added at the end through the
            // operator, because two stored forms of "no date" would differ as text.
            if (query.record().fieldName(i).compare(QLatin1String("IzplatNa"), Qt::CaseInsensitive) != 0)
                values << query.record().fieldName(i) + QLatin1Char('=') + query.value(i).toString();
        }
        // Without dropping the cache the pay date could come from memory, and a change in the
        // table would go unseen.
        DataMod().Operator().DropMesecCache();
        TMesecInfo info;
        DataMod().Operator().GetMesecInfo(month.year(), month.month(), info);
        values << QStringLiteral("IzplatNa=") + info.IzplatNa.toString(Qt::ISODate);
        return values;
    }
    void lockJune()
    {
        // Goes through the panel's button as a user would, then clears the sink so that later
        // checks see the refusals alone.
        form->TopPanel()->LockButton()->click();
        sink.clear();
    }
};

// ---- The rows ----

struct RowCase {
    const char *name;
    const char *caption;
    const char *menu;    // "" for the grid's popup menu
    const char *subMenu; // "" when the item stands in the menu itself
    int place;
    // Compared for equality with the row's marks, so an extra mark fails the test just as a
    // missing one does. The marks also choose which parts of the test body run.
    unsigned marks;
};

// Joins the command fixture with a table of rows; each row becomes a test of its own with a fresh
// window.
class MainFormCommandRows : public MainFormCommandsTest, public testing::WithParamInterface<RowCase>
{
};

TEST_P(MainFormCommandRows, StandsInItsMenuAndCarriesOutItsMarks)
{
    const RowCase &c = GetParam();
    const QString name = QString::fromLatin1(c.name);
    // Entry must be open here: the month's menu is hidden without a sheet, and the closed-sheet
    // refusal can be provoked only with one.
    openJune();
    const TMenuCommand *command = row(name);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(command->Place, c.place);
    EXPECT_EQ(command->Marks, c.marks);
    ASSERT_TRUE(command->Handler);

    // Where the item stands, and that it shows.
    QAction *action = form->MainMenu().Action(name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(action->isVisible());
    // Three cases. An empty menu name means the grid's popup, a submenu name means the item stands
    // in that submenu, and otherwise it stands in the menu itself.
    QMenu *holder = nullptr;
    if (*c.menu == 0) {
        holder = form->MainMenu().Popup(TMainMenu::GridPopup());
    } else if (*c.subMenu != 0) {
        holder = form->MainMenu().Menu(QString::fromUtf8(c.subMenu));
        ASSERT_NE(holder, nullptr);
        QMenu *menu = form->MainMenu().Menu(QString::fromUtf8(c.menu));
        ASSERT_NE(menu, nullptr);
        // Finding the submenu by its caption does not prove where it hangs, so its own action is
        // looked for in the menu above it.
        EXPECT_TRUE(menu->actions().contains(holder->menuAction()));
        EXPECT_TRUE(holder->menuAction()->isVisible());
    } else {
        holder = form->MainMenu().Menu(QString::fromUtf8(c.menu));
    }
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->actions().contains(action));
    if (*c.menu != 0)
        EXPECT_TRUE(form->MainMenu().Menu(QString::fromUtf8(c.menu))->menuAction()->isVisible());

    DialogCloser dialogs;
    if (c.marks & mkClosed) {
        // Refused while the sheet is shown: the warning, no dialog, no count.
        form->MainMenu().Run(name);
        EXPECT_EQ(sink.texts(), QStringList{s_closedWarning});
        EXPECT_EQ(dialogs.count(), 0);
        sink.clear();
    }
    if (c.marks & mkDisabledWhenLocked) {
        // The item is disabled, yet Run can still be called by name. It must then refuse by
        // itself, with the lock warning, no dialog and no count, even though an edit is pending.
        lockJune();
        EXPECT_FALSE(action->isEnabled());
        editName(s_egnA, QStringLiteral("Иван Заключен"));
        form->MainMenu().Run(name);
        EXPECT_EQ(sink.texts(), QStringList{s_lockWarning});
        EXPECT_EQ(dialogs.count(), 0);
        EXPECT_EQ(uses(name), 0);
        // Drops the pending edit and unlocks, so that the part below starts from an unlocked month
        // with no change waiting.
        sheet().cancel();
        form->TopPanel()->UnlockButton()->click();
        EXPECT_TRUE(action->isEnabled());
        sink.clear();
    }
    // The two names are listed because AHMMenuItem2 and N49 post a pending edit without carrying
    // mkPending. AHMMenuItem2 also opens a dialog, which the closer above cancels.
    if (c.marks & mkPending || name == QLatin1String("AHMMenuItem2") || name == QLatin1String("N49")) {
        // A pending edit is posted before the command acts.
        editName(s_egnA, QStringLiteral("Иван Нов"));
        form->MainMenu().Run(name);
        EXPECT_EQ(stored(s_june, s_egnA, "ime").toString(), QStringLiteral("Иван Нов"));
        // One run adds exactly one to the count, or nothing when the row has no mkCounts mark.
        EXPECT_EQ(uses(name), (c.marks & mkCounts) ? 1 : 0);
        EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    }
}

// The last argument names each test after its command, so the names in the table have to be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MainFormCommandRows,
    testing::Values(
        RowCase{"AHMMenuItem2", "Промяна на &броя работни дни", "&Опции за месеца", "", 202,
                mkLocked | mkDisabledWhenLocked},
        RowCase{"N_IzplatNa", "Заплатите за изплатени на дата", "&Опции за месеца", "", 202,
                mkLocked | mkDisabledWhenLocked},
        RowCase{"AHMMenuItem4", "Преизчисляване за избрания &човек", "&Опции за месеца", "", 206,
                mkPending | mkCounts | mkDisabledWhenLocked},
        RowCase{"AHMMenuItem5", "&Преизчисляване за всички", "&Опции за месеца", "", 207,
                mkPending | mkCounts | mkDisabledWhenLocked},
        RowCase{"N7", "&Смяна на данните", "&Сервиз", "", 501, mkClosed},
        RowCase{"N74", "&Проверка на данните", "&Сервиз", "", 503, mkClosed},
        RowCase{"N78", "&Прегенериране на параграфите за платежни", "&Сервиз", "Служебни &корекции", 505, 0},
        RowCase{"N49", "&Преизчисляване", "", "", 7, mkLocked | mkDisabledWhenLocked}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainFormCommandsTest, TheMonthOptionsFollowTheSheetAndThePayDateFollowsTheWorkingDays)
{
    show();
    // Without a sheet the month's menu is hidden as a whole, while the service menu stays, since
    // it holds commands that need the sheet closed.
    EXPECT_FALSE(form->MainMenu().Menu(s_monthOptions)->menuAction()->isVisible());
    EXPECT_TRUE(form->MainMenu().Menu(s_service)->menuAction()->isVisible());
    openSheet(6);
    QMenu *options = form->MainMenu().Menu(s_monthOptions);
    EXPECT_TRUE(options->menuAction()->isVisible());
    QStringList names;
    for (QAction *item : options->actions())
        names << item->objectName();
    // AHMMenuItem2 and N_IzplatNa share place 202, so the order of these two is not settled by the
    // number; the working days must still come first.
    EXPECT_EQ(names, (QStringList{QStringLiteral("AHMMenuItem2"), QStringLiteral("N_IzplatNa"),
                                  QStringLiteral("AHMMenuItem4"), QStringLiteral("AHMMenuItem5"),
                                  QStringLiteral("N67"), QStringLiteral("N68"), QStringLiteral("N69"),
                                  QStringLiteral("N72")}));
    // Ending the entry has to hide the menu again; the pointer is the same menu as before, not a
    // rebuilt one.
    form->EndEntryClick();
    EXPECT_FALSE(options->menuAction()->isVisible());
}

// ---- Working days and pay date ----

TEST_F(MainFormCommandsTest, CancelledWorkingDaysLeaveTheMonthRecordAsItWas)
{
    openJune();
    // Taken before the dialog opens and compared column by column afterwards, so a toggled day
    // stored too early would show in it.
    const QStringList before = monthRecord(s_june);
    const int brDni = form->BrDni();
    ModalDriver<TBroiRabDni> driver([](TBroiRabDni &dialog) {
        // Two days toggled in the calendar, then "Отказ".
        dialog.Controller()->DayClicked(1, dialog.Calendar());
        dialog.Controller()->DayClicked(4, dialog.Calendar());
        dialog.CancelButton()->click();
    });
    form->MainMenu().Run(QStringLiteral("AHMMenuItem2"));
    ASSERT_TRUE(driver.ran());
    EXPECT_EQ(monthRecord(s_june), before);
    TMesecInfo info;
    // The record the operator hands out is checked as well as the stored one, as the dialog must
    // not leave its changes in memory either.
    DataMod().Operator().GetMesecInfo(2011, 6, info);
    EXPECT_EQ(info.BrDni, brDni);
    // Still the 20 it was stored with. A recalculation would have written the month's 22.
    EXPECT_EQ(stored(s_june, s_egnA, "BrDniStaz").toInt(), 20);
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(MainFormCommandsTest, ConfirmedWorkingDaysShowAndRecalculateTheMonth)
{
    openJune();
    // The starting point of the example: 22 working days, one of them switched off in the dialog,
    // leaves 21 everywhere below.
    ASSERT_EQ(form->BrDni(), 22);
    // The label of the top panel runs the same command.
    ModalDriver<TBroiRabDni> driver([](TBroiRabDni &dialog) {
        EXPECT_TRUE(dialog.CancelButton()->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.Year(), 2011);
        EXPECT_EQ(dialog.Month(), 6);
        dialog.Controller()->DayClicked(1, dialog.Calendar());
        dialog.OkButton()->click();
    });
    // A real mouse click on the label, so the link from the label to the command is tested along
    // with the command.
    QTest::mouseClick(form->TopPanel()->BrDniLabel(), Qt::LeftButton);
    ASSERT_TRUE(driver.ran());
    EXPECT_EQ(form->BrDni(), 21);
    // Asked directly from the table, because form->BrDni() could show the new number without its
    // being stored.
    EXPECT_EQ(db().scalar(QStringLiteral("select BrDni from dolmExt where Godina_Mesec=?"), {MonthKey(s_june)}).toInt(),
              21);
    // Every row of the month computed again with the new working days.
    EXPECT_EQ(stored(s_june, s_egnA, "BrDniStaz").toInt(), 21);
    EXPECT_EQ(stored(s_june, s_egnB, "BrDniStaz").toInt(), 21);
    // The open sheet has to show the recalculated value too, not the 20 it had read before the
    // dialog.
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("BrDniStaz")).asInteger(), 21);
}

TEST_F(MainFormCommandsTest, TheWorkingDaysOfAnEmptyMonthDropTheBlankNewRow)
{
    show();
    openSheet(7);
    // No carry-over is set in this test, so the empty month opens on a blank row being entered.
    // The command has to get rid of that row before its dialog.
    ASSERT_EQ(sheet().state(), TDataSetState::Insert);
    ModalDriver<TBroiRabDni> driver([](TBroiRabDni &dialog) { dialog.CancelButton()->click(); });
    form->MainMenu().Run(QStringLiteral("AHMMenuItem2"));
    EXPECT_TRUE(driver.ran());
    // Posting the blank row would bring complaints about missing data or leave a row in July;
    // neither may happen.
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(storedRows(s_july), 0);
}

TEST_F(MainFormCommandsTest, TheWorkingDaysLabelChecksTheLock)
{
    openJune();
    lockJune();
    DialogCloser dialogs;
    // The label cannot rely on a disabled menu item, so the lock has to be checked when the
    // command runs.
    QTest::mouseClick(form->TopPanel()->BrDniLabel(), Qt::LeftButton);
    EXPECT_EQ(sink.texts(), QStringList{s_lockWarning});
    EXPECT_EQ(dialogs.count(), 0);
}

TEST_F(MainFormCommandsTest, ThePayDateIsStoredInTheMonthRecord)
{
    openJune();
    ModalDriver<TIzplatNaForm> driver([](TIzplatNaForm &dialog) {
        // A date in July is stored in June's record: the pay date belongs to the month being paid,
        // not to the month it falls in.
        dialog.DateEdit()->setDate(QDate(2011, 7, 5));
        dialog.SaveButton()->click();
    });
    form->MainMenu().Run(QStringLiteral("N_IzplatNa"));
    ASSERT_TRUE(driver.ran());
    TMesecInfo info;
    DataMod().Operator().GetMesecInfo(2011, 6, info);
    EXPECT_EQ(info.IzplatNa, QDate(2011, 7, 5));
    // The row has no mkCounts mark, so a successful run leaves no entry among the recent commands.
    EXPECT_EQ(uses(QStringLiteral("N_IzplatNa")), 0);
}

// ---- Recalculation ----

TEST_F(MainFormCommandsTest, RecalculationOfThePersonLeavesTheOthersAndCounts)
{
    openJune();
    // The command works on the current row of the sheet, so the person is chosen by moving to it.
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_egnA}));
    form->MainMenu().Run(QStringLiteral("AHMMenuItem4"));
    // The row is computed and left for the clerk to post.
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("BrDniStaz")).asInteger(), 22);
    // The other person's row keeps its 20, which shows that the recalculation was not run for the
    // whole month.
    EXPECT_EQ(stored(s_june, s_egnB, "BrDniStaz").toInt(), 20);
    EXPECT_EQ(uses(QStringLiteral("AHMMenuItem4")), 1);
    form->PostClick();
    // The new value reaches the table with the posting; until then it stands in the sheet's edited
    // row.
    EXPECT_EQ(stored(s_june, s_egnA, "BrDniStaz").toInt(), 22);
}

TEST_F(MainFormCommandsTest, TheLinkToThePersonsRecalculationIsActiveOnlyWithASheet)
{
    // Written before the window is made. A command used three times earns a link, and as the one
    // entry it becomes the first, "recent0".
    TIniFile(RecentIniFileName()).WriteInteger(QStringLiteral("Recent"), QStringLiteral("AHMMenuItem4"), 3);
    show();
    auto *links = form->FastMenu()->findChild<TRecentLinks *>();
    ASSERT_NE(links, nullptr);
    links->RebuildRecentLinks(); // the commands were added after the window's first rebuild
    auto *link = form->FastMenu()->findChild<QLabel *>(QStringLiteral("recent0"));
    ASSERT_NE(link, nullptr);
    // The link shows the caption of the row without its "&" mark.
    ASSERT_EQ(link->text(), QStringLiteral("Преизчисляване за избрания човек"));

    EXPECT_FALSE(link->isEnabled()) << "no sheet: the link does nothing and is not shown active";
    EXPECT_FALSE(link->font().underline());
    QTest::mouseClick(link, Qt::LeftButton);
    // The count stays at 3, so the click was not merely without effect: the command was never run.
    EXPECT_EQ(uses(QStringLiteral("AHMMenuItem4")), 3);

    openSheet(6);
    // The same label object changes its state when the sheet opens, with no further call to
    // RebuildRecentLinks.
    EXPECT_TRUE(link->isEnabled());
    EXPECT_TRUE(link->font().underline());
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_egnA}));
    QTest::mouseClick(link, Qt::LeftButton);
    // From 3 to 4 through the link: it runs the command by the same way as the menu, counting
    // included.
    EXPECT_EQ(uses(QStringLiteral("AHMMenuItem4")), 4) << "the command ran";
    EXPECT_EQ(sheet().state(), TDataSetState::Edit) << "the row was computed";
    EXPECT_TRUE(sink.texts(RecordingMessageSink::Kind::Exception).isEmpty());

    // The computed row is posted first, so ending the entry finds no pending edit to ask about.
    form->PostClick();
    form->EndEntryClick();
    EXPECT_FALSE(link->isEnabled()) << "the start page again";
}

TEST_F(MainFormCommandsTest, TheGridPopupRecalculatesTheCurrentRow)
{
    openJune();
    QMenu *popup = form->MainMenu().Popup(TMainMenu::GridPopup());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->actions().size(), 1);
    EXPECT_EQ(popup->actions().first()->text(), QStringLiteral("&Преизчисляване"));
    // The second person is chosen so that a command that took the first row by mistake would be
    // caught.
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_egnB}));
    // A right click on the grid shows the popup.
    emit form->Grid()->customContextMenuRequested(QPoint(10, 10));
    EXPECT_TRUE(popup->isVisible());
    // The popup is shown without waiting for it to close, so the test has to close it before
    // triggering its item.
    popup->close();
    popup->actions().first()->trigger();
    // The current row must not move. Its value in the sheet goes to 22, while the other person's
    // stored value remains 20.
    EXPECT_EQ(currentEgn(), s_egnB);
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("BrDniStaz")).asInteger(), 22);
    EXPECT_EQ(stored(s_june, s_egnA, "BrDniStaz").toInt(), 20);
    EXPECT_EQ(uses(QStringLiteral("N49")), 0);
}

// ---- Data check and paragraphs ----

TEST_F(MainFormCommandsTest, TheDataCheckShowsItsSummary)
{
    openJune();
    // The check is refused while the sheet is shown, so the entry is ended first.
    form->EndEntryClick();
    form->MainMenu().Run(QStringLiteral("N74"));
    ASSERT_EQ(sink.texts(), QStringList{QStringLiteral("Данните са OK.")});
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtCustom);
    // The hidden sheet is read again after the check.
    EXPECT_TRUE(sheet().active());
    EXPECT_EQ(sheet().recordCount(), 2);

    MendingRepair repair;
    // The data module is given a pointer to a local object, so it is set back to null before the
    // object goes out of scope.
    dataMod->SetParadoxRepair(&repair);
    sink.clear();
    form->MainMenu().Run(QStringLiteral("N74"));
    dataMod->SetParadoxRepair(nullptr);
    // One text for the table whose Verify gave 1, then the summary, which differs from the "OK" of
    // the first run.
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("Таблица \"dolmVedom.db\" беше коригирана."),
                                         QStringLiteral("Данните имаха грешки, които бяха отстранени.")}));
}

TEST_F(MainFormCommandsTest, TheParagraphsAreAddedOnlyOnYes)
{
    show();
    const QString count = QStringLiteral("select count(*) from dolmParagraphs");
    const int full = db().scalar(count).toInt();
    // More than three rows are needed: three are deleted next, and at least one has to remain to
    // carry the changed text.
    ASSERT_GT(full, 3);
    db().exec(QStringLiteral("delete from dolmParagraphs where rowid in (select rowid from dolmParagraphs limit 3)"));
    // Changes the first row that is left. It serves as the marker that shows whether existing rows
    // are rewritten.
    db().exec(QStringLiteral("update dolmParagraphs set \"Desc\"=? where rowid=(select min(rowid) from dolmParagraphs)"),
              {QStringLiteral("Собствено име")});

    sink.answer(mrNo);
    form->MainMenu().Run(QStringLiteral("N78"));
    EXPECT_EQ(sink.texts(), QStringList{s_paragraphsQuestion});
    // After No the three rows are still missing; after Yes below the count is back at the full
    // number.
    EXPECT_EQ(db().scalar(count).toInt(), full - 3);

    sink.clear();
    sink.answer(mrYes);
    form->MainMenu().Run(QStringLiteral("N78"));
    EXPECT_EQ(sink.texts(), QStringList{s_paragraphsQuestion});
    EXPECT_EQ(db().scalar(count).toInt(), full);
    // A row present stays as the clerk left it.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from dolmParagraphs where \"Desc\"=?"),
                          {QStringLiteral("Собствено име")})
                  .toInt(),
              1);
}

// ---- Change of data folder ----

class MainFormChangeFolderTest : public MainFormCommandsTest
{
protected:
    // Adds a second data folder with its own empty tables to the two-person firm of the base
    // class, for the window to change to.
    void SetUp() override
    {
        MainFormCommandsTest::SetUp();
        other = path(QStringLiteral("Other"));
        ASSERT_TRUE(QDir().mkpath(other));
        // The tables have to exist before the firm's name can be inserted; the folder is passed
        // with its closing slash.
        InitializeTables(other + QLatin1Char('/'));
        {
            // This local name hides the fixture's member of the same name until the block ends.
            // The text stored under ID 15 is what the window title must show after the change.
            const FolderDb firm(other + QLatin1Char('/'));
            firm.exec(QStringLiteral("insert into dolmConfig (ID, Content) values (15, ?)"),
                      {QStringLiteral("Друга фирма")});
        }
        // The connection is closed after the block has released its handle, so the folder is not
        // held open when the window comes to it.
        FolderDb::close(other + QLatin1Char('/'));
        // The stored path starts at the first firm, so a test can see whether it moved to the
        // other folder or stayed.
        setIniPath(firm);
    }

    // The other firm's June: ten working days, a minimum wage above the wage.
    void fillOther()
    {
        // Hides the member of the same name; otherFolder() still reads the member.
        const FolderDb other(otherFolder());
        const quint32 bits = 0x3FF; // the 1st to the 10th
        // The ten set bits agree with BrDni 10. The numbers differ from the first firm's 22 days
        // on purpose, so a result shows whose month was used.
        other.exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                  "values (?, 30, 10, 900, 1, ?)"),
                   {MonthKey(s_june), qint64(bits)});
        // The row has the EGN of a person in the first firm, so queries by EGN must go to the
        // right folder to tell the two apart. BrDniStaz starts at 0 and becomes 10 when computed.
        other.exec(QStringLiteral("insert into dolmVedom (godina_mesec, nomer, IsSobst, ime, Vid, EGN, OtrDni, "
                                  "BrDniStaz, Chasa, Vuznagr, Falit_VnasqLi) values (?, 1, 0, ?, 2, ?, 10, 0, 8, "
                                  "800, 1)"),
                   {MonthKey(s_june), QStringLiteral("Петър Стоянов Петров"), s_egnA});
    }
    // Gives an empty string while the data module has no folder open, otherwise the other folder
    // with a closing slash.
    QString otherFolder() const { return dataMod->DataFolder().isEmpty() ? QString() : other + QLatin1Char('/'); }

    // Brings two spellings of a folder to one: "/x/Other/" and "/x/Other" both become "/x/Other".
    static QString normal(const QString &folder) { return QDir(folder).absolutePath(); }

    void chooseInDialog(const QString &folder, QString *shown = nullptr)
    {
        // The driver is kept in a member because the dialog opens later, when the command runs.
        // The pointer to shown is captured as it is, so the caller's string must live until then.
        driver = std::make_unique<ModalDriver<TDanniForm>>([folder, shown](TDanniForm &dialog) {
            // The folder offered is read before it is overwritten with the new one.
            if (shown)
                *shown = dialog.Edit1->text();
            dialog.Edit1->setText(folder);
            dialog.btn_Ok->click();
        });
    }

    QString other;
    std::unique_ptr<ModalDriver<TDanniForm>> driver;
};

TEST_F(MainFormChangeFolderTest, TheOtherFirmIsOpenedAndItsDataAreComputed)
{
    fillOther();
    // The number D-1 exists in the other firm alone, so finding it in the certificates proves
    // where they were read from.
    FolderDb(otherFolder()).exec(QStringLiteral("insert into dolmBolnList2 (EGN, FromDate, ToDate, ListNomer) "
                                                "values (?, '2011-06-06', '2011-06-07', 'D-1')"),
                                 {s_egnA});
    openJune();
    // The command is refused while the sheet is shown; the dataset itself stays active after the
    // entry has ended.
    form->EndEntryClick();
    ASSERT_TRUE(sheet().active());
    // The previous firm's June is in the engine's month cache.
    TMesecInfo info;
    DataMod().Operator().GetMesecInfo(2011, 6, info);
    // If this cached record survived the change of folder, the month would still have 22 working
    // days below instead of 10.
    ASSERT_EQ(info.BrDni, 22);

    QString shown;
    chooseInDialog(other, &shown);
    form->MainMenu().Run(QStringLiteral("N7"));
    ASSERT_TRUE(driver->ran());
    // The dialog starts from the folder in use.
    EXPECT_EQ(normal(shown), normal(firm));
    // The dated archive of the firm being left.
    ASSERT_EQ(archiver.calls().size(), 1u);
    // The archive must be made before the folder is changed, hence the check that it lies in the
    // old firm's folder.
    EXPECT_EQ(normal(QFileInfo(archiver.calls()[0].archiveFile).path()), normal(firm + QStringLiteral("/arhiv")));
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(normal(dataMod->DataFolder()), normal(other));
    EXPECT_TRUE(form->windowTitle().contains(QStringLiteral("Друга фирма"))) << form->windowTitle().toStdString();
    // The new folder is also stored, so the next start of the program opens it.
    EXPECT_EQ(normal(iniPath()), normal(other));
    // The window's datasets are open again, on the other firm.
    ASSERT_TRUE(sheet().active());
    // Each dataset holds its own database, so the sheet, the children, the obligations and the
    // certificates are checked one by one; one left behind would show the old firm's data.
    EXPECT_EQ(normal(sheet().database().folder()), normal(other));
    EXPECT_EQ(sheet().recordCount(), 1);
    EXPECT_EQ(normal(form->DecaTable().database().folder()), normal(other));
    EXPECT_EQ(normal(form->ObezDataset().database().folder()), normal(other));
    // The certificates of the row's person, read from the other firm.
    ASSERT_TRUE(form->BolnListDataset().active());
    EXPECT_EQ(normal(form->BolnListDataset().database().folder()), normal(other));
    EXPECT_EQ(form->BolnListDataset().recordCount(), 1);
    EXPECT_EQ(form->BolnListDataset().fieldByName(QStringLiteral("ListNomer")).asString(), QStringLiteral("D-1"));
    EXPECT_TRUE(dataMod->tblExt.active());

    // A recalculation takes the other firm's working days and minimum wage.
    openSheet(6);
    // Opened again after the change, the month has the ten days stored by fillOther.
    EXPECT_EQ(form->BrDni(), 10);
    form->MainMenu().Run(QStringLiteral("AHMMenuItem5"));
    // The wage of 800 is below this firm's 900, so the recalculation has to warn; the single text
    // also shows that one person was computed.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral(
                                "Заплатата на Петър Стоянов Петров е по-малка от минималната работна заплата за месеца")});
    const FolderDb otherDb(otherFolder());
    EXPECT_EQ(otherDb.scalar(QStringLiteral("select BrDniStaz from dolmVedom where EGN=?"), {s_egnA}).toInt(), 10);
    // The first firm's row for the same EGN keeps its 20, so nothing was written to the folder
    // that was left.
    EXPECT_EQ(FolderDb(firm + QLatin1Char('/'))
                  .scalar(QStringLiteral("select BrDniStaz from dolmVedom where EGN=? and godina_mesec=?"),
                          {s_egnA, MonthKey(s_june)})
                  .toInt(),
              20);
}

TEST_F(MainFormChangeFolderTest, AFailedChangeShowsItsErrorAndOpensThePreviousFolderAgain)
{
    FailingWizard wizard;
    openJune();
    // The chosen folder itself is good. The failure comes from the wizard, after the change has
    // begun, so there is something to undo.
    form->SetStartWizard(&wizard);
    form->EndEntryClick();
    chooseInDialog(other);
    form->MainMenu().Run(QStringLiteral("N7"));
    // The window outlives the local wizard, so its pointer is taken away before any check can
    // leave the test.
    form->SetStartWizard(nullptr);
    ASSERT_TRUE(driver->ran());
    // The fixed beginning is followed by the text of the exception, so the cause reaches the user.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Данните не могат да бъдат сменени: \n\r\n\rСъветникът не може да се отвори")});
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtError);
    // The return has to be complete: data folder, stored path, window title, the sheet's database
    // and its two rows.
    EXPECT_EQ(normal(dataMod->DataFolder()), normal(firm));
    EXPECT_EQ(normal(iniPath()), normal(firm));
    EXPECT_FALSE(form->windowTitle().contains(QStringLiteral("Друга фирма")));
    ASSERT_TRUE(sheet().active());
    EXPECT_EQ(normal(sheet().database().folder()), normal(firm));
    EXPECT_EQ(sheet().recordCount(), 2);
    EXPECT_EQ(storedRows(s_june), 2);
    TMesecInfo info;
    DataMod().Operator().GetMesecInfo(2011, 6, info);
    // The month record is again the first firm's, with its 22 days.
    EXPECT_EQ(info.BrDni, 22);
}

TEST_F(MainFormChangeFolderTest, AFolderThatCannotBeOpenedEndsTheProgramWhenTheChooserIsCancelled)
{
    openJune();
    form->EndEntryClick();
    const QString broken = makeBrokenFolder(QStringLiteral("Broken"));
    // When the folder cannot be opened the program asks for another one; the answer, a cancel, is
    // set up beforehand.
    chooser.cancel();
    chooseInDialog(broken);
    form->MainMenu().Run(QStringLiteral("N7"));
    ASSERT_TRUE(driver->ran());
    const QStringList texts = sink.texts();
    // The order matters: first the connection error, then the notice that the program has no data
    // to work with.
    ASSERT_EQ(texts.size(), 2) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Грешка при свързване с база данни: \n\r\n\r")));
    EXPECT_EQ(texts[1], QStringLiteral("Програмата не може да стартира, защото няма зададени данни!"));
    // The end of the program is requested through a flag, which is why the test can go on and look
    // at it.
    EXPECT_TRUE(dataMod->TerminateRequested());
    // Asked once and not again after the cancel.
    EXPECT_EQ(chooser.calls(), 1);
    // The firm's data stay as they were.
    EXPECT_EQ(FolderDb(firm + QLatin1Char('/'))
                  .scalar(QStringLiteral("select count(*) from dolmVedom where godina_mesec=?"), {MonthKey(s_june)})
                  .toInt(),
              2);
}

TEST_F(MainFormChangeFolderTest, CancellingTheChooserChangesNothing)
{
    openJune();
    form->EndEntryClick();
    // A driver of its own, because the one made by chooseInDialog confirms the dialog.
    ModalDriver<TDanniForm> cancel([](TDanniForm &dialog) { dialog.btn_Cancel->click(); });
    form->MainMenu().Run(QStringLiteral("N7"));
    ASSERT_TRUE(cancel.ran());
    EXPECT_EQ(normal(dataMod->DataFolder()), normal(firm));
    // The sheet's dataset is still open, as if the command had not been run.
    EXPECT_TRUE(sheet().active());
    EXPECT_TRUE(sink.messages().empty());
}

// ---- The runner ----

TEST_F(MainFormCommandsTest, TheLockOfAnotherMonthIsCheckedForIt)
{
    openJune();
    // June is shown while July is locked, so the answer has to depend on the month passed in and
    // not on the one in the window.
    SetMonthLock(true, s_july);
    EXPECT_FALSE(form->MainMenu().IsEditLocked(s_june));
    EXPECT_TRUE(sink.messages().empty());
    // The question also shows the warning when the answer is yes; for the unlocked month above it
    // stayed silent.
    EXPECT_TRUE(form->MainMenu().IsEditLocked(s_july));
    EXPECT_EQ(sink.texts(), QStringList{s_lockWarning});
}

TEST_F(MainFormCommandsTest, ALockSensitiveButtonChecksTheLockWheneverItRuns)
{
    openJune();
    QPushButton button(QStringLiteral("Нов"));
    int runs = 0;
    // The handler is handed to the window instead of being connected to the button directly, so
    // the window can check the lock before calling it.
    form->RegisterLockSensitive(&button, [&runs] { ++runs; });
    button.click();
    EXPECT_EQ(runs, 1);
    lockJune();
    EXPECT_FALSE(button.isEnabled());
    // Enabled again by some other code: the lock still holds.
    button.setEnabled(true);
    // The click arrives because the button is enabled, but the count stays at 1 and the warning
    // appears.
    button.click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(sink.texts(), QStringList{s_lockWarning});
}

// ---- Every item has its command ----

TEST_F(MainFormCommandsTest, EveryMenuItemAndBoundControlHasItsCommand)
{
    show();
    // Every row the window itself can add, as the program adds them.
    form->AddBackupCommands();
    form->AddMaintenanceCommands();
    form->AddHelpCommands();
    form->Companions().AddMenuRows(form->MainMenu());
    openSheet(6);
    QStringList seen;
    // A std::function is needed because the lambda calls itself for submenus through the captured
    // variable.
    std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        for (QAction *item : menu->actions()) {
            if (item->isSeparator())
                continue;
            // An item that opens a submenu is no command itself; the items inside it are checked
            // instead.
            if (item->menu()) {
                walk(item->menu());
                continue;
            }
            seen << item->objectName();
            const TMenuCommand *command = row(item->objectName());
            // The object name of an item is the key to its row. An item without a row, or with an
            // empty handler, would do nothing when chosen.
            EXPECT_TRUE(command && command->Handler) << item->text().toStdString();
        }
    };
    for (QAction *top : form->menuBar()->actions()) {
        if (top->menu()) {
            walk(top->menu());
        } else {
            // An item that stands on the bar without a menu has to be a command in its own right.
            seen << top->objectName();
            const TMenuCommand *command = row(top->objectName());
            EXPECT_TRUE(command && command->Handler) << top->text().toStdString();
        }
    }
    // The grid's popup does not hang on the menu bar, so the walk above cannot reach it.
    walk(form->MainMenu().Popup(TMainMenu::GridPopup()));
    // Proves that the walk went deep enough: N78 stands in a submenu and N49 in the grid's popup.
    EXPECT_TRUE(seen.contains(QStringLiteral("N78")));
    EXPECT_TRUE(seen.contains(QStringLiteral("N49")));
    // The other direction: a row must have its item. Rows with the caption "-" are separators,
    // which the walk skips.
    for (const TMenuCommand &command : form->MainMenu().Commands()) {
        if (command.Caption != QLatin1String("-"))
            EXPECT_TRUE(seen.contains(command.Name)) << command.Name.toStdString();
    }

    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(form->MainMenu().BoundControls().empty());
    for (const TBoundControl &bound : form->MainMenu().BoundControls()) {
        // A control bound by name runs the command of that name, so the row must exist; one
        // without a name has to bring its own handler.
        if (bound.Name.isEmpty()) {
            EXPECT_TRUE(bound.Handler);
        } else {
            const TMenuCommand *command = row(bound.Name);
            EXPECT_TRUE(command && command->Handler) << bound.Name.toStdString();
        }
    }

    // The debug-only items are not built, whatever the command line says.
    for (const char *debugOnly : {"N_TrDog", "N104", "N94"})
        EXPECT_EQ(form->findChild<QAction *>(QString::fromLatin1(debugOnly)), nullptr) << debugOnly;
}

} // namespace

// The main window over a firm folder: opening a month's sheet, switching months with
// a pending edit, filling an empty month through the carry-over, the month lock over
// the marked commands and controls, the menu's marks, the link strip, closing, the
// top panel's boxes, the hints and the first run.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include "DataSetModel.h"
#include "DecaColumns.h"
#include "FixedTexts.h"
#include "IStartWizard.h"
#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "MonthLock.h"
#include "ProgramFolder.h"
#include "QdFiles.h"
#include "RecentCommands.h"
#include "TChoosePeriodForm.h"
#include "TIniFile.h"
#include "TMainTopPanel.h"
#include "TTipDlg.h"
#include "TVedomGrid.h"
#include "TVedomSheet.h"

namespace {

// The dates all stand on the first of the month because MonthDate() is compared with them by plain
// equality. A constant with another day would match no month the form reports.
const QDate s_may(2011, 5, 1);
const QDate s_june(2011, 6, 1);
const QDate s_july(2011, 7, 1);
const QDate s_august(2011, 8, 1);
// Each number ends in a valid check digit. In 7501011232 the first nine digits, multiplied by the
// weights 2, 4, 8, 5, 10, 9, 7, 3 and 6, add up to 79, and 79 mod 11 is 2, the last digit. A new
// number for these tests should keep to the same rule.
const QString s_egnA = QStringLiteral("7501011232");
const QString s_egnB = QStringLiteral("8002022343");
const QString s_egnC = QStringLiteral("8503033459");
// Put when the user moves to another month, ends the entry or runs a command that asks first. The
// buttons differ by place: a month switch offers Yes and No, while a command marked mkAsk offers
// Cancel as well.
const QString s_saveQuestion = QStringLiteral("Желаете ли да запаметите последните промени?");
// Closing the window has its own wording. The texts are compared exactly, so the line break stays
// in the order \n\r.
const QString s_closeQuestion =
    QStringLiteral("Желаете ли да запаметите последните промени\n\rпреди да напуснете приложението?");
const QString s_lockWarning = QStringLiteral("Този месец е заключен и промените са забранени!\n\r\n\rАко желаете "
                                             "да правите промени натиснете бутона със заключения катинар.");

// Adds rows for two people to the base fixture. Since May and June have rows and July has none, a
// test reaches either an ordinary month or an empty one just by switching.
class MainFormTest : public MainFormFixture
{
protected:
    void SetUp() override
    {
        // The rows go on top of what the base fixture sets up, so this call stays first. The
        // counts in the tests build on them: June starts with 2 rows, and a test that adds a third
        // expects 3.
        MainFormFixture::SetUp();
        addRow(s_may, 1, QStringLiteral("Иван Петров Иванов"), s_egnA);
        addRow(s_june, 1, QStringLiteral("Иван Петров Иванов"), s_egnA);
        addRow(s_june, 2, QStringLiteral("Мария Георгиева Колева"), s_egnB);
    }

    // Hidden menus stay in the menu bar's action list, so the visible ones are picked out here.
    // The ampersands are kept and the order is that of the bar; the tests compare the whole list,
    // so a menu that appears, vanishes or moves is noticed.
    QStringList menuBarCaptions() const
    {
        QStringList captions;
        for (QAction *action : form->menuBar()->actions()) {
            if (action->isVisible())
                captions << action->text();
        }
        return captions;
    }
};

// ---- Opening a month ----

TEST_F(MainFormTest, PersonnelEntryOpensTheChosenMonthsSheetWithItsFigures)
{
    // Before a month is chosen the form stands on today's year with no sheet shown, and the month
    // options are missing from the bar. The checks after the choice are read against this start.
    showForm();
    EXPECT_EQ(menuBarCaptions(), (QStringList{QStringLiteral("&Въвеждане"), QStringLiteral("&Изход")}));
    EXPECT_TRUE(form->windowTitle().startsWith(ProductTitle() + QStringLiteral(" - ")));
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("  (") + dataMod->DataFolder() + QStringLiteral(")")));
    EXPECT_FALSE(form->EntryShown());
    EXPECT_EQ(form->Year(), today.year());

    // The chooser is modal, so the trigger() below does not return until it is closed. The driver
    // therefore has to exist beforehand; its function fills in the boxes and presses OK from
    // inside the dialog.
    ModalDriver<TChoosePeriodForm> driver([this](TChoosePeriodForm &chooser) {
        // Preset with the shown month.
        EXPECT_EQ(chooser.MonthEdit()->text(), QString::number(today.month()));
        EXPECT_EQ(chooser.YearEdit()->text(), QString::number(today.year()));
        chooser.MonthEdit()->setText(QStringLiteral("6"));
        chooser.YearEdit()->setText(QStringLiteral("2011"));
        chooser.OkButton()->click();
    });
    QAction *entry = form->findChild<QAction *>(QStringLiteral("N2"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("... на &персонал"));
    entry->trigger();
    // Stops the test if the chooser never came up, as the later checks would then describe the
    // start page and not June.
    ASSERT_TRUE(driver.ran());
    // Lets events that the opening left in the queue be delivered before the window is examined.
    QApplication::processEvents();

    EXPECT_TRUE(form->EntryShown());
    EXPECT_EQ(form->MonthDate(), s_june);
    // The global accessor has to give the very form under test, so the addresses are compared.
    EXPECT_EQ(&MainForm(), form.get());
    // Only the shown month's rows are read.
    EXPECT_EQ(sheet().recordCount(), 2);
    TMainTopPanel *top = form->TopPanel();
    EXPECT_EQ(top->MonthEdit()->text(), QStringLiteral("6"));
    EXPECT_EQ(top->YearEdit()->text(), QStringLiteral("2011"));
    EXPECT_TRUE(top->BrDniLabel()->text().startsWith(QStringLiteral("Брой раб. дни: ")));
    // The label holds rich text with the number between tags, hence the angle brackets. June 2011
    // has 22 days from Monday to Friday: four full weeks give 20, and the 29th and 30th add two.
    EXPECT_TRUE(top->BrDniLabel()->text().contains(QStringLiteral(">22<")));
    EXPECT_EQ(form->BrDni(), 22);
    EXPECT_EQ(top->ObstoBrDniLabel()->text(), QStringLiteral("Общо брой дни: 30"));
    EXPECT_EQ(top->MrzLabel()->text(), QStringLiteral("МРЗ: 240.00лв."));
    EXPECT_EQ(top->KlasVidLabel()->text(), QStringLiteral("Клас от мин. раб. заплата"));
    EXPECT_TRUE(top->LockButton()->isVisible());
    EXPECT_FALSE(top->UnlockButton()->isVisible());
    // The month options show with the sheet.
    EXPECT_EQ(menuBarCaptions(), (QStringList{QStringLiteral("&Въвеждане"), QStringLiteral("&Опции за месеца"),
                                              QStringLiteral("&Изход")}));
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

// Thousands are parted by blanks, the decimals by a point, and two decimals are written even for a
// whole number: 1234.5 becomes "1 234.50" and 1234567 becomes "1 234 567.00".
TEST_F(MainFormTest, TheMinimumWageIsGroupedByBlanksWithAPoint)
{
    EXPECT_EQ(TMainTopPanel::MrzText(240), QStringLiteral("240.00лв."));
    EXPECT_EQ(TMainTopPanel::MrzText(1234.5), QStringLiteral("1 234.50лв."));
    EXPECT_EQ(TMainTopPanel::MrzText(1234567), QStringLiteral("1 234 567.00лв."));
}

TEST_F(MainFormTest, AMonthWithoutWorkingDaysShowsNotSetInRed)
{
    showForm();
    // September has no month record in this fixture. Setting the year and month without StartEntry
    // refreshes the top panel and leaves the sheet closed, so the label can be read without the
    // dialog for the working days coming up.
    form->SetYear(2011);
    form->SetMonth(9);
    const QString text = form->TopPanel()->BrDniLabel()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Не е зададен"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("#ff0000")));
}

TEST_F(MainFormTest, EnteringAMonthWithoutAMonthRecordAsksForTheWorkingDaysFirst)
{
    // Gives September a person but no month record. The rows of a month and its record are
    // separate, so the sheet would have something to show while the working days are still
    // unknown.
    addRow(QDate(2011, 9, 1), 1, QStringLiteral("Иван Петров Иванов"), s_egnA);
    showForm();
    form->SetYear(2011);
    form->SetMonth(9);
    // Drops whatever was reported while the month was being set, so that the first text read below
    // comes from StartEntry.
    sink.clear();
    // Typed as plain QDialog, so the test needs to know nothing about the dialog for the days. It
    // is rejected, which leaves the days unset by the user and brings out the message about them.
    ModalDriver<QDialog> days([](QDialog &dialog) { dialog.reject(); });
    form->StartEntry();
    EXPECT_TRUE(days.ran());
    // The window stores the month's row on closing, so no error follows.
    ASSERT_FALSE(sink.texts().isEmpty());
    EXPECT_EQ(sink.texts().first(), QStringLiteral("Не са посочени работните дни за този месец"));
    EXPECT_FALSE(sink.texts().contains(
        QStringLiteral("Не можете да въвеждате преди да сте задали \r\nброя дни в месеца...")));
}

// ---- Month switching ----

struct SwitchCase {
    const char *name;
    // The three kinds take different roads. An edited name can be posted, a blank one is refused
    // by the post because a name is required, and a new row that has a name but no EGN is dropped
    // without asking.
    enum Pending { EditedName, BlankName, NewRowWithoutEgn } pending;
    int answer; // 0: no question expected
    // False where the post is refused: the form then has to stay on June with the row still in
    // edit.
    bool switched;
    const char *storedName; // June's stored name of person A afterwards
};

// Runs one body over a table of cases, each with the seeded rows and a form of its own.
class MainFormSwitch : public MainFormTest, public testing::WithParamInterface<SwitchCase>
{
};

// The edit is settled before the month changes. With "yes" the new name is stored in June and July
// opens; with "no" June keeps the old name and July opens all the same; with "yes" on a blank name
// the post fails and the switch is called off.
TEST_P(MainFormSwitch, APendingEditIsSettledAsTheQuestionSays)
{
    const SwitchCase &c = GetParam();
    openSheet(6);
    switch (c.pending) {
    case SwitchCase::EditedName:
        editName(s_egnA, QStringLiteral("Иван Нов"));
        break;
    case SwitchCase::BlankName:
        editName(s_egnA, QString());
        break;
    case SwitchCase::NewRowWithoutEgn:
        sheet().append();
        sheet().fieldByName(QStringLiteral("ime")).setAsString(QStringLiteral("Без ЕГН"));
        break;
    }
    // The answer is queued before SetMonth because the question is put and answered inside that
    // call. For a case with 0 nothing is queued, and the check further down wants no message at
    // all.
    if (c.answer)
        sink.answer(c.answer);
    form->SetMonth(7);
    QApplication::processEvents();
    EXPECT_EQ(sink.unansweredQuestions(), 0);
    if (c.answer) {
        ASSERT_FALSE(sink.messages().empty());
        EXPECT_EQ(sink.messages()[0].text, s_saveQuestion);
        EXPECT_EQ(sink.messages()[0].buttons, (TMsgDlgButtons{mbYes, mbNo}));
    } else {
        EXPECT_TRUE(sink.messages().empty());
    }
    EXPECT_EQ(form->MonthDate(), c.switched ? s_july : s_june);
    // The box has to agree with the month really shown: after a refused post it reads 6, although
    // 7 was asked for.
    EXPECT_EQ(form->TopPanel()->MonthEdit()->text(), c.switched ? QStringLiteral("7") : QStringLiteral("6"));
    EXPECT_EQ(stored(s_june, s_egnA, "ime").toString(), QString::fromUtf8(c.storedName));
    // Two rows in every case. An edit changes one in place, and the new row without an EGN must
    // not reach the table.
    EXPECT_EQ(storedRows(s_june), 2);
    if (!c.switched) {
        // The refused row stays in edit with what was typed.
        EXPECT_EQ(sheet().state(), TDataSetState::Edit);
        EXPECT_TRUE(sink.texts(RecordingMessageSink::Kind::Exception).contains(QStringLiteral("Въведете име!")));
    }
}

// The lambda turns the first member of a case into the end of the test's name. Such names must be
// unique within the table and made of letters, digits and underscores, or the test library rejects
// them.
INSTANTIATE_TEST_SUITE_P(
    Table, MainFormSwitch,
    testing::Values(SwitchCase{"yes_posts", SwitchCase::EditedName, mrYes, true, "Иван Нов"},
                    SwitchCase{"no_cancels", SwitchCase::EditedName, mrNo, true, "Иван Петров Иванов"},
                    SwitchCase{"refused_post_stays", SwitchCase::BlankName, mrYes, false, "Иван Петров Иванов"},
                    SwitchCase{"new_row_without_egn_dropped", SwitchCase::NewRowWithoutEgn, 0, true,
                               "Иван Петров Иванов"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainFormTest, ChoosingAnotherYearAsksAboutAPendingEditToo)
{
    // The target month needs a record of its own, otherwise its opening would first ask for the
    // working days.
    addMonth(QDate(2010, 6, 1));
    openSheet(6);
    editName(s_egnA, QStringLiteral("Иван Нов"));
    sink.answer(mrYes);
    // Just the year is typed. The month box is preset with the shown 6, so OK leads to June 2010.
    ModalDriver<TChoosePeriodForm> driver([](TChoosePeriodForm &chooser) {
        chooser.YearEdit()->setText(QStringLiteral("2010"));
        chooser.OkButton()->click();
    });
    form->findChild<QAction *>(QStringLiteral("N2"))->trigger();
    ASSERT_TRUE(driver.ran());
    EXPECT_EQ(sink.texts().value(0), s_saveQuestion);
    // The new name is looked up in June 2011, the month being left: the post has to happen while
    // that month is still the current one.
    EXPECT_EQ(stored(s_june, s_egnA, "ime").toString(), QStringLiteral("Иван Нов"));
    EXPECT_EQ(form->MonthDate(), QDate(2010, 6, 1));
    EXPECT_TRUE(form->EntryShown());
}

TEST_F(MainFormTest, TheNextMonthQuestionAppearsForAnEmptyNextMonth)
{
    openSheet(6);
    const QString question = QStringLiteral("В месец 7/2011 още не е започната работа. Желаете ли да се откажете?");
    // The question asks whether to give up, so the answers work the other way round from what one
    // may expect: Yes stays on June and No goes on to July.
    sink.answer(mrYes);
    form->NextMonthClick();
    EXPECT_EQ(sink.texts(), QStringList{question});
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(form->MonthDate(), s_june);

    // The sink gathers messages until it is cleared. Without this the second comparison would find
    // the question twice.
    sink.clear();
    sink.answer(mrNo);
    form->NextMonthClick();
    EXPECT_EQ(sink.texts(), QStringList{question});
    EXPECT_EQ(form->MonthDate(), s_july);
}

TEST_F(MainFormTest, ANextMonthWithRowsIsOpenedWithoutAQuestion)
{
    addRow(s_july, 1, QStringLiteral("Мария Георгиева Колева"), s_egnB);
    openSheet(6);
    form->NextMonthClick();
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(form->MonthDate(), s_july);
    EXPECT_EQ(sheet().recordCount(), 1);
}

TEST_F(MainFormTest, TheCursorGoesBackToTheSamePersonInTheOtherMonth)
{
    // The same people are numbered differently in the two months: A, B, C in June and C, B, A in
    // July. B is number 2 in both, but A is 3 in July and 1 in June, so the way back proves that
    // the person is found by EGN and not by position.
    addRow(s_june, 3, QStringLiteral("Петър Стоянов Димов"), s_egnC);
    addRow(s_july, 1, QStringLiteral("Петър Стоянов Димов"), s_egnC);
    addRow(s_july, 2, QStringLiteral("Мария Георгиева Колева"), s_egnB);
    addRow(s_july, 3, QStringLiteral("Иван Петров Иванов"), s_egnA);
    openSheet(6);
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_egnB}));
    form->NextMonthClick();
    EXPECT_EQ(form->MonthDate(), s_july);
    EXPECT_EQ(currentEgn(), s_egnB);
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_egnA}));
    form->PriorMonthClick();
    EXPECT_EQ(form->MonthDate(), s_june);
    EXPECT_EQ(currentEgn(), s_egnA);
    // A person missing in the month leaves the cursor where the month opens it.
    form->PriorMonthClick();
    EXPECT_EQ(form->MonthDate(), s_may);
    EXPECT_EQ(currentEgn(), s_egnA);
    EXPECT_TRUE(sink.messages().empty());
}

// The month step has to carry into the year in both directions: 1/2011 back to 12/2010, and from
// there forward to 1/2011. Both months get a record and a row, so no question interrupts the
// steps.
TEST_F(MainFormTest, PriorMonthFromJanuaryGoesToDecember)
{
    addMonth(QDate(2011, 1, 1));
    addMonth(QDate(2010, 12, 1));
    addRow(QDate(2011, 1, 1), 1, QStringLiteral("Иван Петров Иванов"), s_egnA);
    addRow(QDate(2010, 12, 1), 1, QStringLiteral("Иван Петров Иванов"), s_egnA);
    openSheet(1);
    form->PriorMonthClick();
    EXPECT_EQ(form->MonthDate(), QDate(2010, 12, 1));
    form->NextMonthClick();
    EXPECT_EQ(form->MonthDate(), QDate(2011, 1, 1));
}

// ---- The top panel's boxes ----

struct BoxCase {
    const char *name;
    // Chooses the box that is typed into: true for the month, false for the year.
    bool month;
    const char *typed;
    const char *message; // empty: accepted
};

class MainFormBoxes : public MainFormTest, public testing::WithParamInterface<BoxCase>
{
};

// Works through the keyboard because the value is judged when the box is left. A refused value
// brings a warning, the old text and the focus back; an accepted one switches the month as
// SetMonth or the chooser would.
TEST_P(MainFormBoxes, ABadValueIsAnsweredAndRestoredAndAGoodOneSwitches)
{
    const BoxCase &c = GetParam();
    // Gives the accepted year case a month to land on: the box changes 2011 to 2010 while the
    // month stays 6.
    addMonth(QDate(2010, 6, 1));
    openSheet(6);
    QLineEdit *box = c.month ? form->TopPanel()->MonthEdit() : form->TopPanel()->YearEdit();
    box->setFocus();
    // Selecting everything and pressing Backspace empties the box first. Otherwise the keys would
    // be added to the old text, and "13" typed after "6" would read 613.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromUtf8(c.typed));
    // Tab takes the focus away, which sets off the check of the typed value.
    QTest::keyClick(box, Qt::Key_Tab);
    const QString message = QString::fromUtf8(c.message);
    if (message.isEmpty()) {
        EXPECT_TRUE(sink.messages().empty());
        EXPECT_EQ(form->MonthDate(), c.month ? s_july : QDate(2010, 6, 1));
        return;
    }
    EXPECT_EQ(sink.texts(), QStringList{message});
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(box->text(), c.month ? QStringLiteral("6") : QStringLiteral("2011"));
    // Tab would have moved the focus on, so finding it in the same box shows that the refusal
    // fetched it back.
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(form->MonthDate(), s_june);
}

// The refused values cover a number past the last month, text that is no number, and years on both
// sides: 1989 and 2051 are turned down, while 2010 is taken. An empty message marks an accepted
// value.
INSTANTIATE_TEST_SUITE_P(Table, MainFormBoxes,
                         testing::Values(BoxCase{"month_13", true, "13", "Въведете валиден месец!"},
                                         BoxCase{"month_letters", true, "x", "Въведете валиден месец!"},
                                         BoxCase{"month_7", true, "7", ""},
                                         BoxCase{"year_1989", false, "1989", "Въведете валидна година!"},
                                         BoxCase{"year_2051", false, "2051", "Въведете валидна година!"},
                                         BoxCase{"year_2010", false, "2010", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Opening an empty month through the carry-over ----

TEST_F(MainFormTest, TheCarryOverOfALockedMonthPostsItsRowsComputedAndSilently)
{
    // July is locked before the window opens, so its filling meets the lock from the first row on.
    SetMonthLock(dataMod->Db(), true, s_july);
    carryOver.rows = {{1, QStringLiteral("Иван Петров Иванов"), s_egnA},
                      {2, QStringLiteral("Мария Георгиева Колева"), s_egnB}};
    showForm();
    // Set before June is opened, so that opening already calls it once. The call is checked and
    // then cleared, which leaves the later count to July alone.
    form->SetCarryOver(&carryOver);
    openSheet(6);
    // June has rows but no owners: the carry-over is run without anything to copy.
    ASSERT_EQ(carryOver.calls.size(), 1u);
    EXPECT_FALSE(carryOver.calls[0].CopySluz);
    EXPECT_FALSE(carryOver.calls[0].CopySobst);
    carryOver.calls.clear();
    form->SetMonth(7);
    QApplication::processEvents();

    ASSERT_EQ(carryOver.calls.size(), 1u);
    const TPrehvurlSettings &settings = carryOver.calls[0];
    // The source is the month before the empty one, and the target range begins and ends with the
    // same month, so just July is filled.
    EXPECT_EQ(settings.FromMesec, s_june);
    EXPECT_EQ(settings.ToMesecBeg, s_july);
    EXPECT_EQ(settings.ToMesecEnd, s_july);
    // The run is handed the form's own datasets and so writes through the open sheet. That is how
    // the rows come to be computed and why the lock has to let them pass.
    EXPECT_EQ(settings.DecaTable, &form->DecaTable());
    EXPECT_EQ(settings.VedomDataset, &form->VedomDataset());
    EXPECT_EQ(settings.CopyWay, 2);
    EXPECT_TRUE(settings.CopySluz);
    EXPECT_TRUE(settings.CopySobst);
    // The state is looked at from both sides: the fake noted it during the run, when it was true,
    // and the form must have taken it back afterwards. If it stayed on, the lock would go on
    // letting changes through.
    EXPECT_TRUE(carryOver.runningInside);
    EXPECT_FALSE(form->CarryOverRunning());

    // Both rows got through the lock, computed, with no message at all.
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(storedRows(s_july), 2);
    // The fake supplies a number, a name and an EGN. A sum above zero can therefore come only from
    // the sheet's own computing.
    EXPECT_GT(stored(s_july, s_egnA, "ChistaSuma").toDouble(), 0);
    EXPECT_EQ(stored(s_july, s_egnA, "Vid").toInt(), 2);
    EXPECT_EQ(sheet().recordCount(), 2);
    EXPECT_TRUE(form->MonthLocked());

    // After the carry-over the lock holds: one warning, the change cancelled.
    editName(s_egnA, QStringLiteral("Иван Нов"));
    // A post refused by the lock throws the change away and returns to browsing. A post refused
    // for a blank name behaves differently: it leaves the row in edit so that the user can correct
    // it.
    EXPECT_FALSE(form->Sheet().PostRow());
    EXPECT_EQ(sink.texts(), QStringList{s_lockWarning});
    EXPECT_EQ(sheet().state(), TDataSetState::Browse);
    EXPECT_EQ(stored(s_july, s_egnA, "ime").toString(), QStringLiteral("Иван Петров Иванов"));
}

TEST_F(MainFormTest, ACarryOverErrorIsShownAsAWarningWithItsText)
{
    carryOver.error = QStringLiteral("Таблицата е заета");
    showForm();
    form->SetCarryOver(&carryOver);
    openSheet(6);
    form->SetMonth(7);
    // The text of the error is set inside the form's own sentence and shown in a message box, not
    // handed on as an exception. The switch itself holds: July stays open, empty.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral(
                                "Записите не могат да бъдат пренесени заради грешка с текст \"Таблицата е заета\"")});
    EXPECT_EQ(sink.messages()[0].kind, RecordingMessageSink::Kind::Box);
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(storedRows(s_july), 0);
    EXPECT_EQ(form->MonthDate(), s_july);
    EXPECT_FALSE(form->CarryOverRunning());
}

TEST_F(MainFormTest, AMonthWithRowsAndOwnersIsNotFilledAndOneWithoutOwnersOnlyAsked)
{
    addRow(s_july, 1, QStringLiteral("Мария Георгиева Колева"), s_egnB);
    // The row with IsSobst 1 gives July an owner next to its employee, so nothing is missing and
    // the carry-over is not called. August has an employee alone and gets a call with both copy
    // settings off.
    addRow(s_july, 1, QStringLiteral("Собственик"), s_egnC, 20, {{QStringLiteral("Vid"), 1}, {QStringLiteral("IsSobst"), 1}});
    addRow(s_august, 1, QStringLiteral("Мария Георгиева Колева"), s_egnB);
    addMonth(s_august);
    showForm();
    form->SetCarryOver(&carryOver);
    openSheet(6);
    // June has no owner either, so its opening has already made a call. That one must not be
    // counted here.
    carryOver.calls.clear();
    form->SetMonth(7);
    EXPECT_TRUE(carryOver.calls.empty());
    form->SetMonth(8);
    ASSERT_EQ(carryOver.calls.size(), 1u);
    EXPECT_FALSE(carryOver.calls[0].CopySluz);
    EXPECT_FALSE(carryOver.calls[0].CopySobst);
}

// The carry-over is optional. With none set, an empty month just opens empty, without a message or
// a question.
TEST_F(MainFormTest, WithoutACarryOverAnEmptyMonthStaysEmpty)
{
    openSheet(7);
    EXPECT_EQ(storedRows(s_july), 0);
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(MainFormTest, AFailedCarryOverWarnsAndReopensTheSheetOnTheUnchangedMonth)
{
    // The run posts one row through the sheet, then fails and is rolled back.
    carryOver.rows = {{1, QStringLiteral("Иван Петров Иванов"), s_egnA},
                      {2, QStringLiteral("Мария Георгиева Колева"), s_egnB}};
    showForm();
    form->SetCarryOver(&carryOver);
    openSheet(6);
    carryOver.calls.clear();
    // Set after June is open, because that opening runs the carry-over too and would otherwise
    // meet the error first.
    carryOver.error = QStringLiteral("Таблицата е заета");
    // One of the two rows is posted before the error comes. The stored count of 0 below then
    // proves a rollback, and not merely that nothing had been written.
    carryOver.failAfter = 1;
    // Attached after June is open, so it counts just the openings caused by the switch to July.
    QSignalSpy opened(form.get(), &TMainForm::sheetOpened);
    form->SetMonth(7);

    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral(
                                "Записите не могат да бъдат пренесени заради грешка с текст \"Таблицата е заета\"")});
    ASSERT_EQ(carryOver.calls.size(), 1u);
    EXPECT_EQ(storedRows(s_july), 0);
    // Opened for the switch, then once more after the failure, without a second run.
    EXPECT_EQ(opened.count(), 2);
    EXPECT_EQ(form->MonthDate(), s_july);
    EXPECT_EQ(sheet().state(), TDataSetState::Browse);
    EXPECT_EQ(sheet().recordCount(), 0) << "the rolled-back row is still shown";
    EXPECT_FALSE(form->CarryOverRunning());
}

// ---- The carry-over from the menu ----

TEST_F(MainFormTest, TheMenuCarryOverSettlesAPendingEditRunsTheDialogAndReopensTheSheet)
{
    showForm();
    // A command's name is also the object name of its action, which lets the tests find it. The
    // same name is what MainMenu().Run() takes.
    QAction *item = form->findChild<QAction *>(QStringLiteral("AHMMenuItem15"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("П&рехвърляне на данни между месеците"));
    // Without a carry-over the row is hidden; with one it stands under "&Сервиз".
    EXPECT_FALSE(item->isVisible());
    // The carry-over arrives after the window is shown, so the item and the menu above it have to
    // appear at that moment and not at the next start.
    form->SetCarryOver(&carryOver);
    EXPECT_TRUE(item->isVisible());
    ASSERT_NE(form->MainMenu().Menu(QStringLiteral("&Сервиз")), nullptr);
    EXPECT_TRUE(form->MainMenu().Menu(QStringLiteral("&Сервиз"))->actions().contains(item));
    EXPECT_TRUE(menuBarCaptions().contains(QStringLiteral("&Сервиз")));
    openSheet(6);
    // Opening June ran the automatic carry-over.
    carryOver.calls.clear();

    // Cancel on the pending edit ends the command before the dialog.
    editName(s_egnA, QStringLiteral("Иван Нов"));
    // A cancelled question leaves both the edit and the carry-over untouched: the dialog is not
    // even opened. The edit is therefore still pending for the second round, which answers Yes.
    sink.answer(mrCancel);
    form->MainMenu().Run(QStringLiteral("AHMMenuItem15"));
    EXPECT_EQ(sink.texts(), QStringList{s_saveQuestion});
    EXPECT_TRUE(carryOver.dialogs.empty());
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);

    // Yes posts it; the dialog gets the shown month as the source; Cancel runs nothing.
    sink.clear();
    sink.answer(mrYes);
    form->MainMenu().Run(QStringLiteral("AHMMenuItem15"));
    EXPECT_EQ(stored(s_june, s_egnA, "ime").toString(), QStringLiteral("Иван Нов"));
    ASSERT_EQ(carryOver.dialogs.size(), 1u);
    const TPrehvurlSettings &asked = carryOver.dialogs[0];
    EXPECT_EQ(asked.FromMesec, s_june);
    // The dialog is preset with the source month alone. The target is left as an invalid date for
    // the user to choose, and the datasets stay null because this run does not go through the
    // form's sheet.
    EXPECT_FALSE(asked.ToMesecBeg.isValid());
    EXPECT_EQ(asked.VedomDataset, nullptr);
    EXPECT_EQ(asked.DecaTable, nullptr);
    EXPECT_EQ(asked.CopyWay, 0);
    EXPECT_TRUE(asked.CopySluz);
    EXPECT_TRUE(asked.CopySobst);
    EXPECT_TRUE(carryOver.lockQueries.empty());
    EXPECT_TRUE(carryOver.calls.empty());

    // Confirmed: the lock of the target range is asked, the run gets the dialog's
    // settings, and the sheet shows what the run wrote into the shown month.
    carryOver.dialogResult = 1;
    // The source is May although June is shown and was preset. A run that used the preset instead
    // of the dialog's answer would be caught by this.
    carryOver.dialogSettings.FromMesec = s_may;
    carryOver.dialogSettings.ToMesecBeg = s_june;
    carryOver.dialogSettings.ToMesecEnd = s_july;
    carryOver.dialogSettings.CopyWay = 2;
    carryOver.dialogSettings.EGN = s_egnC;
    // Writes straight to the table, as a run without the form's datasets does. The open sheet
    // knows nothing of the new row, so it has to be opened again before it can show 3 rows instead
    // of 2.
    carryOver.write = [this](const TPrehvurlSettings &) {
        addRow(s_june, 3, QStringLiteral("Петър Стоянов Петров"), s_egnC);
    };
    QSignalSpy opened(form.get(), &TMainForm::sheetOpened);
    sink.clear();
    form->MainMenu().Run(QStringLiteral("AHMMenuItem15"));
    ASSERT_EQ(carryOver.lockQueries.size(), 1u);
    EXPECT_EQ(carryOver.lockQueries[0].ToMesecBeg, s_june);
    EXPECT_EQ(carryOver.lockQueries[0].ToMesecEnd, s_july);
    // Still one call after the sheet has been reopened. June has no owner, so an ordinary opening
    // would have called the carry-over again; the reopening after a menu run must not.
    ASSERT_EQ(carryOver.calls.size(), 1u);
    EXPECT_EQ(carryOver.calls[0].FromMesec, s_may);
    EXPECT_EQ(carryOver.calls[0].EGN, s_egnC);
    EXPECT_EQ(carryOver.calls[0].CopyWay, 2);
    EXPECT_EQ(carryOver.calls[0].VedomDataset, nullptr);
    EXPECT_FALSE(carryOver.runningInside) << "only the opening of an empty month runs as the carry-over";
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(sheet().recordCount(), 3);
    EXPECT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_egnC}));
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->MonthDate(), s_june);
}

TEST_F(MainFormTest, TheMenuCarryOverIntoALockedMonthWarnsAndRunsNothing)
{
    showForm();
    form->SetCarryOver(&carryOver);
    openSheet(6);
    // Opening June ran the automatic carry-over.
    carryOver.calls.clear();
    carryOver.dialogResult = 1;
    carryOver.dialogSettings.FromMesec = s_june;
    carryOver.dialogSettings.ToMesecBeg = s_july;
    carryOver.dialogSettings.ToMesecEnd = s_july;
    // The fake reports the lock itself, so no month is really locked. The order matters here: the
    // lock is asked after the dialog is confirmed and before the run, which then does not take
    // place, and the sheet is left as it is.
    carryOver.targetLocked = true;
    QSignalSpy opened(form.get(), &TMainForm::sheetOpened);
    form->MainMenu().Run(QStringLiteral("AHMMenuItem15"));
    EXPECT_EQ(carryOver.lockQueries.size(), 1u);
    EXPECT_TRUE(carryOver.calls.empty());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Месец заключен")});
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(MainFormTest, AnErrorOfTheMenuCarryOverReachesTheApplicationWideHandler)
{
    showForm();
    form->SetCarryOver(&carryOver);
    openSheet(6);
    // Opening June ran the automatic carry-over.
    carryOver.calls.clear();
    carryOver.dialogResult = 1;
    carryOver.dialogSettings.FromMesec = s_june;
    carryOver.dialogSettings.ToMesecBeg = s_july;
    carryOver.dialogSettings.ToMesecEnd = s_july;
    carryOver.error = QStringLiteral("Таблицата е заета");
    form->MainMenu().Run(QStringLiteral("AHMMenuItem15"));
    ASSERT_EQ(carryOver.calls.size(), 1u);
    // An error from the menu run comes out as an exception with its bare text. The automatic
    // filling of an empty month puts the same text into a sentence of its own and shows a box.
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception), QStringList{QStringLiteral("Таблицата е заета")});
    EXPECT_EQ(storedRows(s_july), 0);
    EXPECT_EQ(form->MonthDate(), s_june);
    EXPECT_EQ(sheet().recordCount(), 2);
}

// ---- The month lock ----

TEST_F(MainFormTest, ThePadlocksLockAndUnlockTheMonthAndTheMarkedCommandsAndControls)
{
    showForm();
    int runs = 0;
    // With both marks the command is greyed while the month is locked and also refused when it is
    // run by name. The greying alone would not do, because Run() does not go through the action's
    // enabled state.
    form->AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("Пробна"), QStringLiteral("TestLocked"), 5,
                          mkLocked | mkDisabledWhenLocked, {}, [&runs] {
                              ++runs;
                              return true;
                          }});
    // Carries no marks and serves as the counterpart: the lock must leave it enabled.
    form->AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("Свободна"), QStringLiteral("TestFree"), 6, 0, {},
                          [] { return true; }});
    // Has no parent and is no part of the window. It follows the lock just because it was
    // registered, which shows that a pane can put its own widgets under it.
    QPushButton control(QStringLiteral("Нов"));
    form->RegisterLockSensitive(&control);
    openSheet(6);
    QAction *locked = form->findChild<QAction *>(QStringLiteral("TestLocked"));
    QAction *free = form->findChild<QAction *>(QStringLiteral("TestFree"));
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(locked->isEnabled());

    // One click has to change several things together: the lock stored for June, the form's own
    // state, the marked action, the registered control, and which of the two padlocks is seen.
    form->TopPanel()->LockButton()->click();
    EXPECT_TRUE(IsMonthLocked(dataMod->Db(), s_june));
    EXPECT_TRUE(form->MonthLocked());
    EXPECT_FALSE(locked->isEnabled());
    EXPECT_TRUE(free->isEnabled());
    EXPECT_FALSE(control.isEnabled());
    EXPECT_FALSE(form->TopPanel()->LockButton()->isVisible());
    EXPECT_TRUE(form->TopPanel()->UnlockButton()->isVisible());
    EXPECT_EQ(form->TopPanel()->UnlockButton()->toolTip(), QStringLiteral("Позволяване на промени в месеца"));

    // Run anyway (a link or a key): the lock warns and the command does not run.
    form->MainMenu().Run(QStringLiteral("TestLocked"));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(sink.texts(), QStringList{s_lockWarning});

    form->TopPanel()->UnlockButton()->click();
    EXPECT_FALSE(IsMonthLocked(dataMod->Db(), s_june));
    EXPECT_TRUE(locked->isEnabled());
    EXPECT_TRUE(control.isEnabled());
    EXPECT_EQ(form->TopPanel()->LockButton()->toolTip(), QStringLiteral("Забраняване на промени в месеца"));
    // The same call that was refused under the lock now gets through, so the counter goes from 0
    // to 1.
    form->MainMenu().Run(QStringLiteral("TestLocked"));
    EXPECT_EQ(runs, 1);
}

TEST_F(MainFormTest, ALockedMonthRefusesADeleteWithOneWarning)
{
    openSheet(6);
    form->TopPanel()->LockButton()->click();
    // Leaves the sink empty, so the exact comparison below covers the delete alone. It also shows
    // that the lock answers at once, with no question about the delete before it.
    sink.clear();
    form->TopPanel()->DeleteButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{s_lockWarning});
    EXPECT_EQ(storedRows(s_june), 2);
}

// ---- The menu ----

TEST_F(MainFormTest, TheMonthOptionsMenuShowsWhileTheSheetIsShownAndHasItems)
{
    showForm();
    form->AddMenuCommand({QStringLiteral("&Опции за месеца"), QStringLiteral("Пробна"), QStringLiteral("TestOption"),
                          3, 0, {}, [] { return true; }});
    // The function in the sixth place decides whether the item is shown. It returns false, and as
    // this is the one item under its menu, the whole menu stays off the bar at each of the three
    // looks.
    form->AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("Скрита"), QStringLiteral("TestHidden"), 1, 0,
                          [] { return false; }, [] { return true; }});
    const QStringList closed{QStringLiteral("&Въвеждане"), QStringLiteral("&Изход")};
    EXPECT_EQ(menuBarCaptions(), closed);
    openSheet(6);
    EXPECT_EQ(menuBarCaptions(),
              (QStringList{QStringLiteral("&Въвеждане"), QStringLiteral("&Опции за месеца"), QStringLiteral("&Изход")}));
    // Nothing is being edited, so the entry ends without a question and the month options leave
    // the bar with the sheet.
    form->EndEntryClick();
    EXPECT_EQ(menuBarCaptions(), closed);
}

// ---- The marks of the menu's commands ----

TEST_F(MainFormTest, TheMarksRunAroundTheCommand)
{
    showForm();
    QStringList ran;
    // Each command notes its name when its function really runs, so an empty list means it was
    // stopped beforehand. The last parameter is what the function returns: false tells the menu
    // that the command ended early.
    auto add = [&](const char *name, unsigned marks, bool result = true) {
        form->AddMenuCommand({QStringLiteral("&Сервиз"), QString::fromLatin1(name), QString::fromLatin1(name), 1, marks,
                              {}, [&ran, name, result] {
                                  ran << QString::fromLatin1(name);
                                  return result;
                              }});
    };
    add("Closed", mkClosed | mkCounts);
    add("Ask", mkAsk | mkCounts);
    add("Pending", mkPending);
    add("EndsEarly", mkCounts, false);
    const QString recent = RecentIniFileName();
    // Opens the file anew for each reading, so the figure is what has been stored so far. A
    // command that was never counted has no key and gives the default 0.
    auto count = [&](const char *name) {
        return TIniFile(recent).ReadInteger(QStringLiteral("Recent"), QString::fromLatin1(name), 0);
    };

    // While the sheet is closed a closed command runs and counts.
    form->MainMenu().Run(QStringLiteral("Closed"));
    EXPECT_EQ(ran, QStringList{QStringLiteral("Closed")});
    EXPECT_EQ(count("Closed"), 1);
    form->MainMenu().Run(QStringLiteral("EndsEarly"));
    // The mark for counting is not enough. The function returned false, so the run is left out of
    // the count.
    EXPECT_EQ(count("EndsEarly"), 0);

    openSheet(6);
    ran.clear();
    form->MainMenu().Run(QStringLiteral("Closed"));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("За да използвате тази функция, първо натиснете \"Край на въвеждане\".")});
    // The refused run leaves the count at the 1 from the time before the sheet was opened.
    EXPECT_EQ(count("Closed"), 1);

    // Ask: Cancel ends the command, uncounted; No cancels the edit and runs it.
    sink.clear();
    editName(s_egnA, QStringLiteral("Иван Нов"));
    sink.answer(mrCancel);
    form->MainMenu().Run(QStringLiteral("Ask"));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(sink.texts(), QStringList{s_saveQuestion});
    EXPECT_EQ(sink.messages()[0].buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);
    // The edit outlived the cancelled question, so this second run asks again. Without a queued
    // answer it would have nothing to go on.
    sink.answer(mrNo);
    form->MainMenu().Run(QStringLiteral("Ask"));
    EXPECT_EQ(ran, QStringList{QStringLiteral("Ask")});
    EXPECT_EQ(sheet().state(), TDataSetState::Browse);
    // The command was called twice, but the first call was cancelled; just the one that ran is
    // counted.
    EXPECT_EQ(count("Ask"), 1);

    // Pending posts first; a refused post ends the command.
    ran.clear();
    sink.clear();
    // This mark puts no question. It posts at once, and the blank name makes that post fail before
    // the command is reached.
    editName(s_egnA, QString());
    form->MainMenu().Run(QStringLiteral("Pending"));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception), QStringList{QStringLiteral("Въведете име!")});
    // The refused post has left the row in edit, so the field can be set directly without starting
    // a new edit. The next run then posts the good name first and goes on to the command.
    sheet().fieldByName(QStringLiteral("ime")).setAsString(QStringLiteral("Иван Нов"));
    form->MainMenu().Run(QStringLiteral("Pending"));
    EXPECT_EQ(ran, QStringList{QStringLiteral("Pending")});
    EXPECT_EQ(stored(s_june, s_egnA, "ime").toString(), QStringLiteral("Иван Нов"));
}

TEST_F(MainFormTest, TheLinkStripShowsTheMostUsedCommandsAndRunsThem)
{
    // Written before the window is shown, so that the strip finds a used command when it is
    // filled. The temporary object is gone by the end of the statement, before the form reads the
    // file.
    TIniFile(RecentIniFileName()).WriteInteger(QStringLiteral("Recent"), QStringLiteral("N2"), 3);
    showForm();
    QWidget *strip = form->FastMenu();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->objectName(), QStringLiteral("pan_FastMenu"));
    auto *link = strip->findChild<QLabel *>(QStringLiteral("recent0"));
    ASSERT_NE(link, nullptr);
    // The link shows the caption without its ampersand: the menu has "на &персонал", and the strip
    // "на персонал".
    EXPECT_TRUE(link->text().contains(QStringLiteral("на персонал"))) << link->text().toStdString();
    // Clicking the link opens the same modal chooser as the menu does, so the driver is again
    // prepared first. Cancelling proves that the command ran while the start page stays.
    ModalDriver<TChoosePeriodForm> driver([](TChoosePeriodForm &chooser) { chooser.CancelButton()->click(); });
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_TRUE(driver.ran());
    EXPECT_FALSE(form->EntryShown());
}

// ---- Ending the entry and closing ----

TEST_F(MainFormTest, EndOfEntryAsksAboutAPendingEditAndShowsTheStartPage)
{
    openSheet(6);
    editName(s_egnA, QStringLiteral("Иван Нов"));
    // Cancel keeps both the sheet and the edit. The second EndEntryClick therefore meets the same
    // pending change, asks again and, on Yes, stores it before the start page comes.
    sink.answer(mrCancel);
    form->EndEntryClick();
    EXPECT_EQ(sink.texts(), QStringList{s_saveQuestion});
    EXPECT_TRUE(form->EntryShown());
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);
    sink.answer(mrYes);
    form->EndEntryClick();
    EXPECT_FALSE(form->EntryShown());
    EXPECT_EQ(stored(s_june, s_egnA, "ime").toString(), QStringLiteral("Иван Нов"));
}

struct CloseCase {
    const char *name;
    // A new row counts as worth asking about once it has an EGN. The same row without one is
    // dropped silently, just as on a month switch.
    enum Pending { None, EditedName, BlankName, NewRowWithEgn, NewRowWithoutEgn } pending;
    int answer; // 0: no question expected
    bool closes;
    // Rows stored for June afterwards: the seeded 2, or 3 when the new row has been posted.
    int juneRows;
    const char *storedName;
};

// The closing counterpart of the switch table. It adds the cases of nothing pending, of Cancel and
// of a new row complete enough to be kept.
class MainFormClose : public MainFormTest, public testing::WithParamInterface<CloseCase>
{
};

// Closing settles the edit first and may be called off in two ways: by Cancel, or by Yes on a row
// that the post refuses. In both the window stays visible and the stored name is the old one.
TEST_P(MainFormClose, ClosingAsksAboutAPendingEdit)
{
    const CloseCase &c = GetParam();
    openSheet(6);
    switch (c.pending) {
    case CloseCase::None:
        break;
    case CloseCase::EditedName:
        editName(s_egnA, QStringLiteral("Иван Нов"));
        break;
    case CloseCase::BlankName:
        editName(s_egnA, QString());
        break;
    // Both kinds share one branch, so the two rows are alike except for the EGN. The different
    // outcome can then be put down to that field alone.
    case CloseCase::NewRowWithEgn:
    case CloseCase::NewRowWithoutEgn:
        sheet().append();
        sheet().fieldByName(QStringLiteral("ime")).setAsString(QStringLiteral("Петър Стоянов Димов"));
        sheet().fieldByName(QStringLiteral("OtrDni")).setAsInteger(10);
        if (c.pending == CloseCase::NewRowWithEgn)
            sheet().fieldByName(QStringLiteral("EGN")).setAsString(s_egnC);
        break;
    }
    if (c.answer)
        sink.answer(c.answer);
    // close() returns false when the window turns the close event down, so the result and the
    // visibility have to agree.
    const bool closed = form->close();
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(form->isVisible(), !c.closes);
    EXPECT_EQ(sink.unansweredQuestions(), 0);
    if (c.answer) {
        ASSERT_FALSE(sink.messages().empty());
        EXPECT_EQ(sink.messages()[0].text, s_closeQuestion);
        EXPECT_EQ(sink.messages()[0].buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
    } else {
        EXPECT_TRUE(sink.messages().empty());
    }
    EXPECT_EQ(storedRows(s_june), c.juneRows);
    EXPECT_EQ(stored(s_june, s_egnA, "ime").toString(), QString::fromUtf8(c.storedName));
}

// The third row added in "new_row_with_egn_asked" leaves person A as before, hence the old name
// beside the count of 3. For the new row without an EGN no answer is queued, since no question may
// come.
INSTANTIATE_TEST_SUITE_P(
    Table, MainFormClose,
    testing::Values(
        CloseCase{"nothing_pending", CloseCase::None, 0, true, 2, "Иван Петров Иванов"},
        CloseCase{"cancel_keeps_open", CloseCase::EditedName, mrCancel, false, 2, "Иван Петров Иванов"},
        CloseCase{"yes_posts", CloseCase::EditedName, mrYes, true, 2, "Иван Нов"},
        CloseCase{"no_cancels", CloseCase::EditedName, mrNo, true, 2, "Иван Петров Иванов"},
        CloseCase{"refused_post_keeps_open", CloseCase::BlankName, mrYes, false, 2, "Иван Петров Иванов"},
        CloseCase{"new_row_with_egn_asked", CloseCase::NewRowWithEgn, mrYes, true, 3, "Иван Петров Иванов"},
        CloseCase{"new_row_without_egn_dropped", CloseCase::NewRowWithoutEgn, 0, true, 2, "Иван Петров Иванов"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainFormTest, TheExitCommandClosesTheWindow)
{
    showForm();
    QAction *exit = form->findChild<QAction *>(QStringLiteral("N1"));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), QStringLiteral("&Изход"));
    // The command sits directly on the bar and not in a menu under it, so it is searched for among
    // the bar's own actions.
    EXPECT_TRUE(form->menuBar()->actions().contains(exit));
    exit->trigger();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainFormTest, DeleteTempFilesRemovesOnlyTheReportFiles)
{
    const QString folder = TempFolder();
    ASSERT_FALSE(folder.isEmpty());
    // Two names match in both the beginning "dlm" and the ending ".tmp". The other two miss one
    // half each, so a test of the beginning alone or the ending alone would remove too much. The
    // names are joined directly to the folder, which must end in a separator.
    for (const char *name : {"dlm1.tmp", "dlmABC.tmp", "other.tmp", "dlm.txt"}) {
        QFile file(folder + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TMainForm::DeleteTempFiles();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("dlm1.tmp")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("dlmABC.tmp")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("other.tmp")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("dlm.txt")));
    // The two files that are meant to survive are taken away by the test itself, so none of its
    // four files stays in the folder.
    QFile::remove(folder + QStringLiteral("other.tmp"));
    QFile::remove(folder + QStringLiteral("dlm.txt"));
}

// ---- Hints and reminders ----

TEST_F(MainFormTest, TheHelpFormSitsInsideTheLowerRightCorner)
{
    showForm();
    const QRect main = form->geometry();
    // The right edge of the window less the width of the help form and a margin of 20. With a
    // window from 100, 1000 wide, and a help form 300 wide, the left side comes to 100 + 1000 -
    // 300 - 20 = 780. The height works the same way.
    EXPECT_EQ(help->x(), main.left() + main.width() - help->width() - 20);
    EXPECT_EQ(help->y(), main.top() + main.height() - help->height() - 20);
}

TEST_F(MainFormTest, TheRedRowsHintAppearsOncePerDisplayOfTheMonth)
{
    // The 23 lies above the 22 working days June has, so this row gives the hint its reason to
    // appear.
    addRow(s_june, 3, QStringLiteral("Петър Стоянов Димов"), s_egnC, 23);
    openSheet(6);
    // The hint is set off by the painting of the rows. repaint() paints at once and not at some
    // later time, and the events are then run so that the help form can appear.
    auto paint = [this] {
        form->Grid()->viewport()->repaint();
        QApplication::processEvents();
    };
    paint();
    ASSERT_TRUE(help->isVisible());
    EXPECT_EQ(help->Title(), QStringLiteral("Внимание!!!"));
    EXPECT_EQ(form->TipDlg().TipName(), QStringLiteral("RedRows"));
    // Hidden by hand, so that a help form seen after the next painting would have to be a new
    // appearance.
    form->TipDlg().HideTip();

    paint();
    EXPECT_FALSE(help->isVisible());

    // The month's figures reloaded: once more; ticked off: never again.
    form->ShowMonthInfo();
    paint();
    ASSERT_TRUE(help->isVisible());
    // Ticked before the hint is hidden, while the user could still do so. Reloading the month then
    // gives the hint a new chance, and it has to stay away.
    help->DontShowBox()->setChecked(true);
    form->TipDlg().HideTip();
    form->ShowMonthInfo();
    paint();
    EXPECT_FALSE(help->isVisible());
}

TEST_F(MainFormTest, TheGuaranteeFundReminderComesWithJanuary2005)
{
    addMonth(QDate(2005, 1, 1));
    addRow(QDate(2005, 1, 1), 1, QStringLiteral("Иван Петров Иванов"), s_egnA);
    showForm();
    form->SetYear(2005);
    form->SetMonth(1);
    // Empties the sink after the month has been set, so the reminder found below was brought by
    // opening the sheet and not by the switch.
    sink.clear();
    form->StartEntry();
    EXPECT_TRUE(sink.texts().contains(TVedomSheet::GVRSReminderText()));
}

// ---- The first run ----

class FakeStartWizard final : public IStartWizard
{
public:
    bool ShownThisRun() const override { return shown; }
    // Returns at once and opens no window, so the test needs no driver here. It marks itself as
    // shown, which is what ShownThisRun() reports from then on.
    void ShowModal(QWidget *parent) override
    {
        ++calls;
        shown = true;
        // The parameter hides the member of the same name, so the member is reached through this.
        this->parent = parent;
    }
    bool shown = false;
    int calls = 0;
    QWidget *parent = nullptr;
};

TEST_F(MainFormTest, TheFirstRunWizardOpensOnceWhileTheMonthsTableIsEmpty)
{
    FakeStartWizard wizard;
    showForm();
    form->SetStartWizard(&wizard);
    // The fixture's months are still in the table, so the program does not count as newly
    // installed and the wizard stays away.
    form->CheckFirstRun();
    EXPECT_EQ(wizard.calls, 0);

    // The rows go by plain SQL, past the dataset that may still hold them. Closing that dataset
    // makes the next check read the table afresh and find it empty.
    db().exec(QStringLiteral("delete from dolmExt"));
    dataMod->tblExt.close();
    form->CheckFirstRun();
    EXPECT_EQ(wizard.calls, 1);
    EXPECT_EQ(wizard.parent, form.get());
    // The table is still empty, so it is the wizard's own report of having been shown that
    // prevents a second opening.
    form->CheckFirstRun();
    EXPECT_EQ(wizard.calls, 1);
    // The wizard is a local object and is gone before the form, so it is taken out again. The last
    // call checks that an empty table without a wizard passes quietly.
    form->SetStartWizard(nullptr);
    form->CheckFirstRun();
}

} // namespace

namespace {

// ---- The children of the shown person ----

TEST_F(MainFormTest, TheChildrenFollowTheSheetsCurrentPerson)
{
    // Writes a child directly to the table. A child is tied to a person by the EGN, and Rez4 set
    // to 1 marks it as removed, so it must not be listed.
    auto addChild = [this](const QString &egn, int rez4, bool small) {
        db().exec(QStringLiteral("insert into dolmDeca (Sluj_EGN, BirthDate, Malko_Dete, Rez4) values (?, ?, ?, ?)"),
                  {egn, QStringLiteral("2009-03-01"), small ? 1 : 0, rez4});
    };
    addChild(s_egnA, 0, true);
    addChild(s_egnA, 1, true); // removed
    addChild(s_egnB, 0, false);
    openSheet(6);
    DataSet &deca = form->DecaTable();
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_egnA}));
    ASSERT_TRUE(deca.active());
    // Person A has two children stored, but one is marked as removed, so a single one is left.
    EXPECT_EQ(deca.recordCount(), 1);
    EXPECT_EQ(deca.fieldByName(QStringLiteral("Malko_Dete")).displayText(), QStringLiteral("ДА"));
    // Moving the sheet is enough. The same dataset now holds the children of B, without being
    // opened or filtered by the test.
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_egnB}));
    EXPECT_EQ(deca.recordCount(), 1);
    EXPECT_EQ(deca.fieldByName(QStringLiteral("Sluj_EGN")).asString(), s_egnB);
    EXPECT_EQ(deca.fieldByName(QStringLiteral("Malko_Dete")).displayText(), QStringLiteral("НЕ"));

    // In a grid the column shows and edits "ДА" / "НЕ".
    DataSetModel model(deca);
    model.setColumnDescriptions({MalkoDeteColumn()});
    const QModelIndex cell = model.index(0, 0);
    EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString(), QStringLiteral("НЕ"));
    EXPECT_EQ(model.data(cell, Qt::EditRole).toString(), QStringLiteral("НЕ"));
    // Typed in small letters and still taken. The field becomes true, and the cell then shows the
    // capital form, whatever was typed.
    EXPECT_TRUE(model.setData(cell, QStringLiteral("да")));
    EXPECT_TRUE(deca.fieldByName(QStringLiteral("Malko_Dete")).asBoolean());
    EXPECT_EQ(model.data(cell, Qt::EditRole).toString(), QStringLiteral("ДА"));
}

TEST_F(MainFormTest, ThePanesAreToldOfTheSheetsChanges)
{
    openSheet(6);
    QStringList events;
    // Connected after the sheet is open, so the list starts without the signals of that first
    // opening. The checks ask whether a name is in the list, which leaves room for further signals
    // in between.
    QObject::connect(form.get(), &TMainForm::rowPosted, [&] { events << QStringLiteral("posted"); });
    QObject::connect(form.get(), &TMainForm::rowCancelled, [&] { events << QStringLiteral("cancelled"); });
    QObject::connect(form.get(), &TMainForm::currentRowChanged, [&] { events << QStringLiteral("row"); });
    QObject::connect(form.get(), &TMainForm::sheetOpened, [&] { events << QStringLiteral("opened"); });
    editName(s_egnA, QStringLiteral("Иван Нов"));
    form->TopPanel()->PostButton()->click();
    EXPECT_TRUE(events.contains(QStringLiteral("posted")));
    events.clear();
    editName(s_egnA, QStringLiteral("Иван Друг"));
    form->TopPanel()->CancelButton()->click();
    EXPECT_TRUE(events.contains(QStringLiteral("cancelled")));
    // A cancelled edit must not be announced as posted too, or a pane listening for posts would
    // take the discarded name for a stored one.
    EXPECT_FALSE(events.contains(QStringLiteral("posted")));
    EXPECT_EQ(stored(s_june, s_egnA, "ime").toString(), QStringLiteral("Иван Нов"));
    events.clear();
    form->SetMonth(5);
    EXPECT_TRUE(events.contains(QStringLiteral("opened")));
}

} // namespace

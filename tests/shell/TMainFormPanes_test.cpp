// The panes of the main window: the information bar and its pages, the side bar,
// the legend under the grid, the benefits pages and the start page.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "FakeObezEditDialog.h"
#include "MainFormFixture.h"
#include "MonthLock.h"
#include "RecentCommands.h"
#include "TBottomPaneController.h"
#include "TInfoBar.h"
#include "TInfoPageBank.h"
#include "TInfoPageObez.h"
#include "TInfoTextPage.h"
#include "TMainMenu.h"
#include "TSideBar.h"
#include "TStartPage.h"
#include "TVedomGrid.h"
#include "TVedomSheet.h"
#include "Tpane_legend.h"

namespace {

// Works the panes of the main window as the clerk does, through page actions, side-bar buttons,
// menu commands and month switches, and checks that the views of one state agree. A menu command
// toggles its side-bar button and runs that button's click, which switches the page of the
// information bar or docks the legend. The benefits and deductions pages share one dataset,
// reopened for the current row and the chosen kind. The fixture stores two June rows and leaves
// opening the sheet to the tests; the bottom pane and the side bar are also tested alone, without
// the main window.
const QString s_ivan = QStringLiteral("7501010010");
const QString s_maria = QStringLiteral("8002020020");

// The rows are stored before the window is shown, so a test can still change them, or the clock,
// and have the window read the result when it opens.
class MainFormPanesTest : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        addRow(june, 1, QStringLiteral("Иван Петров"), s_ivan);
        // The angle brackets and the ampersand are there on purpose: put unescaped into rich text,
        // they would be taken for markup and the name would show wrongly.
        addRow(june, 2, QStringLiteral("Мария <Иванова> & С-ие"), s_maria);
    }

    TInfoBar &bar() { return *form->InfoBar(); }
    TSideBar &side() { return *form->SideBar(); }
    bool down(const char *button) { return side().IsDown(QString::fromLatin1(button)); }
    // The side-bar buttons down, in their order.
    QStringList downButtons()
    {
        // Expected lists must name the buttons in this fixed order, not in the order they were
        // pressed. A button that a test adds itself is not reported here and needs its own down()
        // check.
        QStringList names;
        for (const char *name : {"btn_Obez", "btn_Udruj", "btn_Disketa", "btn_Legenda"}) {
            if (down(name))
                names << QString::fromLatin1(name);
        }
        return names;
    }
    void run(const char *command) { form->MainMenu().Run(QString::fromLatin1(command)); }
    int vedomId(const QString &egn) const
    {
        // Looks in June alone; a person without a row there gives 0, since an empty result
        // converts to zero.
        return db().scalar(QStringLiteral("select ID from dolmVedom where EGN=? and godina_mesec=?"),
                           {egn, MonthKey(june)})
            .toInt();
    }
    // Writes straight into the table, past the window's own dialogs. The row ID and the deduction
    // flag are variants so that a test can store null as well as 0, two cases the list has to
    // treat alike.
    int addRecord(int vid, const QVariant &vedom, const QVariant &udrujka, double suma, const QString &egn = s_ivan)
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, SumaRL, VedomID, "
                                 "Udrujka) values (?, ?, ?, 2, ?, 0, ?, ?)"),
                  {MonthKey(june), egn, vid, suma, vedom, udrujka});
        return db().scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }
    int records() const { return db().scalar(QStringLiteral("select count(*) from dolmObez")).toInt(); }
    // The IDs the benefits list holds, in order.
    QList<int> listed()
    {
        // Walks the dataset that the page itself shows and leaves it on the first record. A
        // position chosen before the call is lost, so a following edit or delete acts on the first
        // record. A closed dataset gives an empty list.
        QList<int> ids;
        DataSet &list = form->ObezDataset();
        if (!list.active())
            return ids;
        for (list.first(); !list.eof(); list.next())
            ids << list.fieldByName(QStringLiteral("ID")).asInteger();
        list.first();
        return ids;
    }

    const QDate june = QDate(Year, 6, 1);
};

} // namespace

// ---- The information bar and the side bar ----

TEST_F(MainFormPanesTest, ThePageMenuSwitchesThePageWritesTheLabelAndPutsTheSideBarButtonDown)
{
    openSheet(6);
    EXPECT_EQ(bar().ActivePage(), int(ipDefault));
    EXPECT_EQ(bar().PageLabel()->text(), QStringLiteral("(Обща информация)"));
    EXPECT_EQ(bar().Pages()->count(), 6);

    struct Case {
        int page;
        const char *label;
        QStringList down;
    };
    // Three of the six pages have a side-bar button. Going from the deductions to the declaration
    // page must raise the one and lower the other, and a page without a button must leave all of
    // them up.
    const Case cases[] = {
        {ipUved, "(Уведомление по чл. 62, ал. 4 от КТ)", {}},
        {ipObez, "(Обезщетения)", {QStringLiteral("btn_Obez")}},
        {ipUdruj, "(Удръжки)", {QStringLiteral("btn_Udruj")}},
        {ipExtVedom, "(Допълнителна информация за декларация 1)", {QStringLiteral("btn_Disketa")}},
        {ipBankSettings, "(Начин на плащане)", {}},
        {ipDefault, "(Обща информация)", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        bar().PageAction(c.page)->trigger();
        EXPECT_EQ(bar().ActivePage(), c.page);
        EXPECT_EQ(bar().Pages()->currentWidget()->objectName(), TInfoBar::PageName(c.page));
        EXPECT_EQ(bar().PageLabel()->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(downButtons(), c.down);
    }
    // "Болнични листове" shows the page where the certificates are listed.
    bar().PageAction(ipBankSettings)->trigger();
    bar().BolnListAction()->trigger();
    EXPECT_EQ(bar().ActivePage(), int(ipDefault));
    // Six actions for the six pages and one more for the sick-leave certificates, which has no
    // page of its own.
    EXPECT_EQ(bar().ViewMenu()->actions().size(), 7);
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(MainFormPanesTest, ShowingEveryPageAndMovingOnWritesNothingAndClosingAsksNothing)
{
    // Empty declaration fields, the ones a page could be tempted to fill in.
    db().exec(QStringLiteral("update dolmVedom set Familia=null, Iniciali=null, LN4_IsLN4=null"));
    // The type is written in front of the text, so a value that changes its type but not its text,
    // such as the number 0 becoming the text "0", still shows as a difference.
    const auto dump = [this] {
        QStringList values;
        QSqlQuery rows = db().exec(QStringLiteral("select * from dolmVedom order by ID"));
        while (rows.next()) {
            for (int i = 0; i < rows.record().count(); ++i) {
                const QVariant value = rows.value(i);
                values << QString::number(value.typeId()) + QLatin1Char(':') + value.toString();
            }
        }
        return values;
    };
    const QStringList before = dump();
    // Two empty dumps would compare as equal at the end and prove nothing.
    ASSERT_FALSE(before.isEmpty());
    openSheet(6);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        for (int page : {ipUved, ipObez, ipUdruj, ipExtVedom, ipBankSettings, ipDefault}) {
            bar().PageAction(page)->trigger();
            // Work that a page puts off until the window is idle has to run before the state is
            // read; an edit begun there would otherwise be missed.
            QApplication::processEvents();
            EXPECT_EQ(sheet().state(), TDataSetState::Browse) << "page " << page;
        }
        // N72 stands at both ends: it opens the declaration page, N68 and N69 push it out, and the
        // last N72 opens it a second time, after the others have been shown.
        for (const char *command : {"N72", "N67", "N68", "N69", "N72"}) {
            run(command);
            QApplication::processEvents();
            EXPECT_EQ(sheet().state(), TDataSetState::Browse) << command;
        }
        if (row == 0) {
            // The first pass runs on Иван and the second on Мария. The check of the current EGN
            // after the loop proves that the key really moved the cursor.
            QTest::keyClick(static_cast<QWidget *>(form->Grid()), Qt::Key_Down);
            QApplication::processEvents();
        }
    }
    EXPECT_EQ(currentEgn(), s_maria);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dump(), before);
}

TEST_F(MainFormPanesTest, SideBarButtonsExcludeEachOtherAndTheMenuItemsRunTheSameClick)
{
    openSheet(6);
    // A click of the button itself.
    side().Button(QStringLiteral("btn_Obez"))->click();
    EXPECT_EQ(bar().ActivePage(), int(ipObez));
    EXPECT_EQ(downButtons(), QStringList{QStringLiteral("btn_Obez")});

    // The menu items toggle their buttons and run the click.
    run("N69");
    EXPECT_EQ(bar().ActivePage(), int(ipUdruj));
    EXPECT_EQ(downButtons(), QStringList{QStringLiteral("btn_Udruj")});
    EXPECT_TRUE(form->Udrujka());
    run("N72");
    EXPECT_EQ(bar().ActivePage(), int(ipExtVedom));
    EXPECT_EQ(downButtons(), QStringList{QStringLiteral("btn_Disketa")});
    // The legend is of another group: the page button stays down.
    run("N67");
    EXPECT_EQ(downButtons(), (QStringList{QStringLiteral("btn_Disketa"), QStringLiteral("btn_Legenda")}));
    // Raised again: back to the general page.
    run("N72");
    EXPECT_EQ(bar().ActivePage(), int(ipDefault));
    EXPECT_EQ(downButtons(), QStringList{QStringLiteral("btn_Legenda")});
    run("N68");
    EXPECT_EQ(bar().ActivePage(), int(ipObez));
    // The flag follows the page shown last: true after N69, false again once N68 has opened the
    // benefits.
    EXPECT_FALSE(form->Udrujka());
    // Pressing a button that is already down raises it, the same result as a second N72 above, so
    // both paths lead back to the general page.
    side().Button(QStringLiteral("btn_Obez"))->click();
    EXPECT_EQ(bar().ActivePage(), int(ipDefault));
    EXPECT_EQ(downButtons(), QStringList{QStringLiteral("btn_Legenda")});
}

TEST_F(MainFormPanesTest, TheMonthItemsAreRowsOfTheCommandTableCountedWhenTheyRan)
{
    struct Row {
        const char *name;
        const char *caption;
        int place;
    };
    const Row rows[] = {{"N67", "&Легенда", 210},
                        {"N68", "&Обезщетения", 211},
                        {"N69", "&Удръжки", 212},
                        {"N72", "Попълване на данни за декларация &1 за ФРЦ", 214}};
    showForm();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const TMenuCommand *found = nullptr;
        for (const TMenuCommand &command : form->MainMenu().Commands()) {
            if (command.Name == QString::fromLatin1(row.name))
                found = &command;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Menu, QStringLiteral("&Опции за месеца"));
        EXPECT_EQ(found->Caption, QString::fromUtf8(row.caption));
        EXPECT_EQ(found->Place, row.place);
        EXPECT_EQ(found->Marks, unsigned(mkCounts));
        EXPECT_FALSE(found->Visible);
    }
    // The menu shows with the sheet only.
    EXPECT_FALSE(form->MainMenu().Menu(QStringLiteral("&Опции за месеца"))->menuAction()->isVisible());
    openSheet(6);
    EXPECT_TRUE(form->MainMenu().Menu(QStringLiteral("&Опции за месеца"))->menuAction()->isVisible());
    // Reads the file anew at each call, so an increase shows that the run was saved and not merely
    // counted in memory. A command that was never recorded gives 0.
    auto countOf = [](const QString &name) {
        for (const TDolmFunc &func : LoadRecentCommands(RecentIniFileName())) {
            if (func.Name == name)
                return func.Count;
        }
        return 0;
    };
    // The file may already hold runs of this command, so the test compares the difference and not
    // a fixed number.
    const int before = countOf(QStringLiteral("N68"));
    form->MainMenu().Action(QStringLiteral("N68"))->trigger();
    EXPECT_EQ(bar().ActivePage(), int(ipObez));
    EXPECT_EQ(countOf(QStringLiteral("N68")), before + 1);
}

TEST_F(MainFormPanesTest, ClosingAndOpeningTheBarAreStatesAndTheWrongOneRaisesAndChangesNothing)
{
    openSheet(6);
    ASSERT_TRUE(bar().IsOpen());
    EXPECT_EQ(bar().height(), bar().OpenHeight());
    EXPECT_TRUE(bar().CloseButton()->isVisible());
    EXPECT_FALSE(bar().OpenButton()->isVisible());

    bar().CloseButton()->click();
    // The new layout may take effect only when events are processed, and the heights and
    // visibility below depend on it.
    QApplication::processEvents();
    EXPECT_FALSE(bar().IsOpen());
    EXPECT_LT(bar().height(), bar().OpenHeight());
    EXPECT_FALSE(bar().Pages()->isVisible());
    EXPECT_FALSE(bar().PageLabel()->isVisible());
    EXPECT_FALSE(bar().RefreshButton()->isVisible());
    EXPECT_TRUE(bar().OpenButton()->isVisible());
    // Kept so that the refused call below can be shown to leave the height alone, besides the open
    // or closed state.
    const int closedHeight = bar().height();

    try {
        // Closing needs an open bar. The call is expected to throw, and the line after it is
        // reached only when it doesn't.
        bar().CloseBar();
        ADD_FAILURE() << "closing a closed bar";
    } catch (const EQdException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Грешка в DEF_PAN_INFO_HEIGHT"));
    }
    EXPECT_FALSE(bar().IsOpen());
    EXPECT_EQ(bar().height(), closedHeight);

    // Choosing a page opens a closed bar.
    bar().PageAction(ipBankSettings)->trigger();
    EXPECT_TRUE(bar().IsOpen());
    EXPECT_EQ(bar().height(), bar().OpenHeight());
    try {
        // The opposite precondition: opening needs a closed bar. The page chosen just before must
        // survive the refused call.
        bar().OpenBar();
        ADD_FAILURE() << "opening an open bar";
    } catch (const EQdException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("pan_Info.Height <> pan_Info_Title.Height"));
    }
    EXPECT_TRUE(bar().IsOpen());
    EXPECT_EQ(bar().ActivePage(), int(ipBankSettings));

    // Closed by the method and opened by the button, so the two ways of changing the state can be
    // mixed.
    bar().CloseBar();
    bar().OpenButton()->click();
    EXPECT_TRUE(bar().IsOpen());
    EXPECT_TRUE(bar().CloseButton()->isVisible());
}

TEST_F(MainFormPanesTest, TheBarFollowsScrollPostAndCancelButNotWhileSuppressedOrCarryingOver)
{
    openSheet(6);
    TInfoTextPage *general = form->GeneralInfoPage();
    EXPECT_EQ(bar().TitleLabel()->text(), QStringLiteral("Иван Петров"));
    EXPECT_TRUE(general->PlainText(0).contains(QStringLiteral("Трите имена: Иван Петров")))
        << general->PlainText(0).toStdString();

    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_maria}));
    EXPECT_EQ(bar().TitleLabel()->text(), QStringLiteral("Мария <Иванова> & С-ие"));
    // The value is escaped in the rich text and shows literally.
    EXPECT_TRUE(general->PlainText(0).contains(QStringLiteral("Трите имена: Мария <Иванова> & С-ие")));

    // A post and a cancel refresh the page.
    sheet().fieldByName(QStringLiteral("ime")).setAsString(QStringLiteral("Мария Петрова"));
    EXPECT_TRUE(form->Sheet().PostRow());
    EXPECT_TRUE(general->PlainText(0).contains(QStringLiteral("Трите имена: Мария Петрова")));
    sheet().fieldByName(QStringLiteral("ime")).setAsString(QStringLiteral("Друго Име"));
    form->CancelClick();
    // The cancelled name was never posted, so the page has to return to "Мария Петрова" from the
    // last post and not keep "Друго Име".
    EXPECT_TRUE(general->PlainText(0).contains(QStringLiteral("Трите имена: Мария Петрова")));

    // The cursor still moves while refreshing is suppressed; just the bar stays behind, with the
    // title of the row it last showed.
    form->SetSuppressInfoRefresh(true);
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_ivan}));
    EXPECT_EQ(bar().TitleLabel()->text(), QStringLiteral("Мария Петрова")) << "not while suppressed";
    form->SetSuppressInfoRefresh(false);
    // Brings the bar up to the current row after the suppressed move, which it had not shown.
    bar().RefreshButton()->click();
    EXPECT_EQ(bar().TitleLabel()->text(), QStringLiteral("Иван Петров"));
}

TEST_F(MainFormPanesTest, TheCarryOverDoesNotRefreshTheBarRowByRow)
{
    // July has no rows yet, so opening it below sets off the carry-over, which delivers these two.
    carryOver.rows = {{1, QStringLiteral("Пренесен Първи"), QStringLiteral("7001010001")},
                      {2, QStringLiteral("Пренесен Втори"), QStringLiteral("7001010002")}};
    showForm();
    form->SetCarryOver(&carryOver);
    QStringList titles;
    // The title is read at the moment a row is posted. Looking after the run would be too late,
    // because the bar is filled by then.
    QObject::connect(form.get(), &TMainForm::rowPosted, form.get(),
                     [&] { titles << form->InfoBar()->TitleLabel()->text(); });
    openSheet(7);
    ASSERT_EQ(carryOver.calls.size(), 1u);
    // One empty title for each of the two posted rows: the bar had shown no row yet and stayed
    // untouched during the run.
    EXPECT_EQ(titles, (QStringList{QString(), QString()})) << "the bar was refreshed inside the run";
    // The window was given a pointer to a member of the fixture, so it is taken back before the
    // teardown.
    form->SetCarryOver(nullptr);
}

TEST_F(MainFormPanesTest, OpenMonthRaisesTheBenefitsAndDeductionsButtons)
{
    openSheet(6);
    run("N69");
    run("N67");
    ASSERT_EQ(bar().ActivePage(), int(ipUdruj));
    // Switching the month raises the deductions button and returns the bar to the general page.
    // The legend doesn't depend on the month and stays down.
    form->SetMonth(5);
    EXPECT_EQ(downButtons(), QStringList{QStringLiteral("btn_Legenda")});
    EXPECT_EQ(bar().ActivePage(), int(ipDefault));
    // The declaration page is not a month pane: it stays.
    run("N72");
    form->SetMonth(6);
    EXPECT_EQ(downButtons(), (QStringList{QStringLiteral("btn_Disketa"), QStringLiteral("btn_Legenda")}));
}

// ---- The legend under the grid ----

TEST_F(MainFormPanesTest, TheLegendButtonDocksTheLegendPaneWithItsOneLineAndRaisingItHidesThePane)
{
    openSheet(6);
    TBottomPaneController &pane = form->BottomPane();
    EXPECT_FALSE(pane.PaneShown());
    EXPECT_FALSE(pane.SizePanel()->isVisible());

    side().Button(QStringLiteral("btn_Legenda"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(pane.PaneShown());
    EXPECT_TRUE(pane.SizePanel()->isVisible());
    // The pane holds the window's own legend form and not a copy, so what is read from
    // LegendPane() below is what the clerk sees.
    EXPECT_EQ(pane.DockedForm(), form->LegendPane());
    EXPECT_TRUE(form->LegendPane()->isVisible());
    EXPECT_EQ(pane.TitleLabel()->text(), QStringLiteral("Легенда"));
    const QString text = form->LegendPane()->Text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("1.№, 2.ЕГН/ЛНЧ, 3.Трите имена, 4.Вид, ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(", 20.Брой дни в болнични, 21.Болнични за сметка на работодателя, ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(", 41.Ръчно пресметната основна заплата, 42.Брой дни в самоотлъчка")));
    // 42 entries joined by ", " leave 41 separators. The count holds only while no legend has a
    // comma and a space inside its own text.
    EXPECT_EQ(text.count(QStringLiteral(", ")), 41 + 0) << "42 legends, none of the calculator column";
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));

    side().Button(QStringLiteral("btn_Legenda"))->click();
    EXPECT_FALSE(pane.PaneShown());
    EXPECT_FALSE(pane.SizePanel()->isVisible());
    EXPECT_EQ(pane.DockedForm(), nullptr);
    EXPECT_FALSE(form->LegendPane()->isVisible());

    // Closed from its title strip, the pane raises the button.
    run("N67");
    ASSERT_TRUE(pane.PaneShown());
    pane.CloseButton()->click();
    EXPECT_FALSE(pane.PaneShown());
    // The button must follow the pane. If it stayed down, the next N67 would merely raise it, and
    // a second press would be needed to dock the legend.
    EXPECT_FALSE(down("btn_Legenda"));
    // And docks again at the next press.
    run("N67");
    EXPECT_TRUE(pane.PaneShown());
    EXPECT_TRUE(down("btn_Legenda"));
}

// Builds the controller on a bare splitter. The forms belong to the window; docking moves a form
// into the pane, and undocking has to give it back to the parent it came from.
TEST(BottomPaneController, DockingAnotherFormClosesTheFirstAndAFormClosingItselfHidesThePane)
{
    QWidget window;
    auto *splitter = new QSplitter(Qt::Vertical, &window);
    splitter->addWidget(new QWidget(splitter));
    TBottomPaneController pane(splitter);
    int hidden = 0;
    QObject::connect(&pane, &TBottomPaneController::paneHidden, [&] { ++hidden; });
    auto *first = new QWidget(&window);
    first->setWindowTitle(QStringLiteral("Първа"));
    auto *second = new QWidget(&window);
    second->setWindowTitle(QStringLiteral("Втора"));
    window.resize(400, 400);
    // Widgets inside a hidden window are never visible, so without this the check that the first
    // form was hidden would pass whatever the controller did.
    window.show();

    pane.DockForm(first);
    EXPECT_EQ(first->parentWidget()->objectName(), QStringLiteral("pan_Dock"));
    // Docking over another form is a swap: the first is hidden and returned, but the pane stays in
    // use and paneHidden must not be sent. A listener that raises a button on that signal would
    // otherwise act too early.
    pane.DockForm(second);
    EXPECT_EQ(pane.DockedForm(), second);
    EXPECT_EQ(pane.TitleLabel()->text(), QStringLiteral("Втора"));
    EXPECT_EQ(first->parentWidget(), &window) << "given back to its own parent";
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(hidden, 0) << "the pane stayed in use";

    // The form closes itself, without a call to the controller, which must notice it and hide the
    // pane.
    second->close();
    EXPECT_FALSE(pane.PaneShown());
    EXPECT_EQ(pane.DockedForm(), nullptr);
    EXPECT_EQ(hidden, 1);
    // Docking nothing into an empty pane changes nothing, so the signal isn't sent a second time.
    pane.DockForm(nullptr);
    EXPECT_EQ(hidden, 1);
}

// ---- The benefits pages ----

TEST_F(MainFormPanesTest, TheBenefitsPagesListTheRowsRecordsAndThoseBoundToNone)
{
    const int ivan = vedomId(s_ivan);
    const int ofRow = addRecord(1, ivan, 0, 10);
    // Records bound to no payroll row come with 0 or with null in VedomID, and a benefit with 0 or
    // null in the deduction flag. Both spellings must be listed, so Иван gets three benefits: his
    // own record and these two.
    const int unboundZero = addRecord(2, 0, QVariant(), 20);
    const int unboundNull = addRecord(3, QVariant(), 0, 30);
    addRecord(1, ivan + 100, 0, 40);                            // another payroll row
    // Same person and payroll row as the first record, but flagged as a deduction, so it belongs
    // to the other page alone.
    const int deduction = addRecord(3, ivan, 1, 50);
    addRecord(1, QVariant(), 0, 60, s_maria);                   // another person
    openSheet(6);
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_ivan}));

    run("N68");
    EXPECT_EQ(listed(), (QList<int>{ofRow, unboundZero, unboundNull}));
    TInfoPageObez *page = form->ObezPage(false);
    EXPECT_EQ(page->grid->model()->rowCount(), 3);
    EXPECT_EQ(page->grid->model()->index(0, 2).data().toString(), QStringLiteral("10.00"));
    // The memo names the kind of the current record, which is the first one because listed() has
    // put the cursor back there.
    EXPECT_EQ(page->memo_Ime->toPlainText(), QStringLiteral("Болнични-неработотоспособност"));
    EXPECT_EQ(page->btn_New->text(), QStringLiteral("Ново\nобезщетение"));

    run("N69");
    // The one dataset has been reopened for deductions, so the three benefits are no longer in it.
    EXPECT_EQ(listed(), QList<int>{deduction});
    EXPECT_EQ(form->ObezPage(true)->btn_New->text(), QStringLiteral("Нова\nудръжка"));

    // The list follows the scroll while the page shows.
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_maria}));
    // Мария has no deduction. Her one unbound record is a benefit and appears when N68 switches
    // the list back.
    EXPECT_EQ(listed(), QList<int>{});
    run("N68");
    EXPECT_EQ(listed().size(), 1);
}

TEST_F(MainFormPanesTest, NewEditAndDeleteRunThroughTheKindChooserAndTheRecordAndReopenTheList)
{
    // Notes which kind the page asked for; false stands for a benefit, true for a deduction.
    QList<bool> chosen;
    // A benefit kind that asks nothing more.
    int answer = 3;
    openSheet(6);
    // The answer is read through a reference at each click, so the test can change it later
    // without setting the chooser again.
    form->SetObezKindChooser([&](QWidget *, bool udrujka) {
        chosen << udrujka;
        return answer;
    });
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_ivan}));
    run("N68");
    TInfoPageObez *page = form->ObezPage(false);

    {
        // Replaces the edit window inside these braces and accepts it at once. The creation count
        // proves that the window was really asked for.
        FakeObezEditDialogFactory edit([](FakeEditWindow &) { return true; });
        page->btn_New->click();
        EXPECT_EQ(edit.created, 1);
    }
    EXPECT_EQ(chosen, QList<bool>{false});
    EXPECT_EQ(records(), 1);
    const int id = db().scalar(QStringLiteral("select ID from dolmObez")).toInt();
    // The new record must be bound to the payroll row the cursor is on, not left without one.
    EXPECT_EQ(db().scalar(QStringLiteral("select VedomID from dolmObez")).toInt(), vedomId(s_ivan));
    EXPECT_EQ(listed(), QList<int>{id}) << "the list reopened";

    // A cancelled kind stores nothing; the list still reopens.
    answer = 0;
    // The kind is refused before an edit window is needed, so no fake window is set up for this
    // click.
    page->btn_New->click();
    EXPECT_EQ(records(), 1);

    // A cancelled edit window stores nothing.
    {
        FakeObezEditDialogFactory edit([](FakeEditWindow &) { return false; });
        page->btn_Edit->click();
        EXPECT_EQ(edit.created, 1);
    }
    EXPECT_EQ(records(), 1);

    // The answer must be waiting before the click, because the question is asked and answered
    // while the click runs. "No" keeps the record; the "yes" queued next removes it.
    sink.answer(mrNo);
    page->btn_Delete->click();
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(sink.texts().last(), QStringLiteral("Наистина ли желаете да изтриете това обезщетение?"));
    sink.answer(mrYes);
    page->btn_Delete->click();
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(listed(), QList<int>{});
    EXPECT_EQ(sink.unansweredQuestions(), 0);
}

TEST_F(MainFormPanesTest, InALockedMonthThePageButtonsAreDisabledAndALaterPaneButtonChecksTheLock)
{
    openSheet(6);
    int clicks = 0;
    auto *later = new QPushButton(QStringLiteral("Нов\r\nболничен лист"), form.get());
    // The second argument ties the button to the lock: with true it is disabled in a locked month,
    // with false it stays usable. Both buttons raise the same counter.
    form->RegisterPaneButton(later, true, [&] { ++clicks; });
    auto *free = new QPushButton(QStringLiteral("Фиш"), form.get());
    form->RegisterPaneButton(free, false, [&] { ++clicks; });

    form->LockClick();
    ASSERT_TRUE(form->MonthLocked());
    // Both pages are checked although neither has been opened, so the lock has to reach pages that
    // aren't on show.
    for (const bool udrujka : {false, true}) {
        TInfoPageObez *page = form->ObezPage(udrujka);
        for (QPushButton *button : {page->btn_New, page->btn_Edit, page->btn_Delete})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    }
    EXPECT_FALSE(later->isEnabled());
    EXPECT_TRUE(free->isEnabled());

    // Another path that reaches the click still meets the lock check.
    later->setEnabled(true);
    later->click();
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(sink.texts().size(), 1);
    EXPECT_TRUE(sink.texts().first().startsWith(QStringLiteral("Този месец е заключен")));
    free->click();
    EXPECT_EQ(clicks, 1);

    form->UnlockClick();
    EXPECT_TRUE(later->isEnabled());
    EXPECT_TRUE(form->ObezPage(false)->btn_New->isEnabled());
    later->click();
    // One click of the free button during the lock and one of the other after it; the blocked
    // click was not counted.
    EXPECT_EQ(clicks, 2);
}

// ---- The way of payment ----

TEST_F(MainFormPanesTest, ThePaymentPageBindsTheRowAndShowsTheRemainderOnlyForBankPayment)
{
    // Written before the sheet opens, so that the dataset reads it. Иван's row keeps its empty
    // value for comparison.
    db().exec(QStringLiteral("update dolmVedom set BankPay=1, BankPayRemaining=120.5 where EGN=?"), {s_maria});
    openSheet(6);
    bar().PageAction(ipBankSettings)->trigger();
    TInfoPageBank *page = form->BankPage();
    // The check state is compared because a box may also have a third, partial state, which
    // isChecked() would not tell from a ticked one.
    EXPECT_EQ(page->cb_BankPay->checkState(), Qt::Unchecked) << "an empty value shows unticked";
    EXPECT_FALSE(page->edt_Remaining->isVisible());

    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_maria}));
    EXPECT_TRUE(page->cb_BankPay->isChecked());
    EXPECT_TRUE(page->edt_Remaining->isVisible());
    EXPECT_EQ(page->edt_Remaining->text(), QStringLiteral("120.5"));

    page->cb_BankPay->click();
    // The click goes straight into the dataset and starts an edit. The remainder box hides at
    // once, without waiting for the post.
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);
    EXPECT_FALSE(page->edt_Remaining->isVisible());
    EXPECT_TRUE(form->Sheet().PostRow());
    // After the post the row holds a real 0.
    EXPECT_EQ(stored(june, s_maria, "BankPay").toInt(), 0);
}

// ---- The start page ----

TEST_F(MainFormPanesTest, TheStartPageShowsTheLastMonthsAndCountsAndItsLastMonthOpensTheSheet)
{
    // The owner has to be counted apart: June then gives two employees, Иван and Мария, and one
    // owner.
    addRow(june, 1, QStringLiteral("Собственик"), QStringLiteral("6001010010"), 20,
           {{QStringLiteral("Vid"), 1}, {QStringLiteral("IsSobst"), 1}});
    // An earlier month with one person, who must not enter the figures because they are taken from
    // the last month, June.
    addRow(QDate(Year, 5, 1), 1, QStringLiteral("Стар"), QStringLiteral("6101010010"));
    showForm();
    TStartPage *start = form->StartPageView();
    EXPECT_FALSE(form->EntryShown());
    EXPECT_EQ(start->LastMonthLabel()->text(), QStringLiteral("<a href=\"month\">6/2011</a>"));
    EXPECT_EQ(start->EmployeesLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(start->OwnersLabel()->text(), QStringLiteral("1"));
    EXPECT_EQ(start->LastMonthGrDogLabel()->text(), QStringLiteral("няма"));
    EXPECT_NE(form->StartPageNoticeArea(), nullptr);
    EXPECT_TRUE(form->StartPageNoticeArea()->layout() != nullptr);

    // The signal stands for a click on the link in the label; the text it carries is the link's
    // target.
    emit start->LastMonthLabel()->linkActivated(QStringLiteral("month"));
    QApplication::processEvents();
    EXPECT_TRUE(form->EntryShown());
    EXPECT_EQ(form->MonthDate(), june);
    EXPECT_TRUE(form->MainMenu().Menu(QStringLiteral("&Опции за месеца"))->menuAction()->isVisible());

    // Back on the start page, the figures match the rows just entered.
    sheet().append();
    sheet().fieldByName(QStringLiteral("Nomer")).setAsInteger(3);
    sheet().fieldByName(QStringLiteral("ime")).setAsString(QStringLiteral("Нов Служител"));
    sheet().fieldByName(QStringLiteral("EGN")).setAsString(QStringLiteral("7203030030"));
    sheet().fieldByName(QStringLiteral("OtrDni")).setAsInteger(10);
    ASSERT_TRUE(form->Sheet().PostRow());
    // Leaving the sheet has to count again: the two employees and the one just posted make 3.
    form->EndEntryClick();
    EXPECT_EQ(start->EmployeesLabel()->text(), QStringLiteral("3"));
}

// The window counts from its clock: it opens on the clock's month, and the start page
// lists the birthdays of the clock's day and the three days after it.
TEST_F(MainFormPanesTest, TheWindowOpensOnTheClocksMonthAndTheStartPageListsTheBirthdaysFromItsDay)
{
    // Иван is born on 1 January, Мария on 2 February.
    today = QDate(2024, 12, 30);
    showForm();
    EXPECT_EQ(form->MonthDate(), QDate(2024, 12, 1));

    struct BirthdayCase {
        QDate today;
        QStringList lines;
    };
    // The EGN starts with year, month and day, so 750101 is born on 1 January and 800202 on 2
    // February. From 30 December, 1 January is two days off and falls in the next year, hence 2025
    // in the text. From 29 January, 2 February is four days off and not listed; from 30 January it
    // is three and is.
    const BirthdayCase cases[] = {
        {QDate(2024, 12, 30), {QStringLiteral("Иван Петров има рожден ден на 01.01.2025г.")}},
        {QDate(2025, 1, 1), {QStringLiteral("Днес Иван Петров има рожден ден!")}},
        {QDate(2025, 1, 29), {}},
        {QDate(2025, 1, 30), {QStringLiteral("Мария <Иванова> & С-ие има рожден ден на 02.02.2025г.")}},
        {QDate(2025, 2, 1), {QStringLiteral("Утре Мария <Иванова> & С-ие има рожден ден!")}},
        {QDate(2024, 9, 16), {}},
    };
    TStartPage *start = form->StartPageView();
    for (const BirthdayCase &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        today = c.today;
        // Changing the clock tells the window nothing, so the list is rebuilt by an explicit call.
        form->RefreshStartPage();
        EXPECT_EQ(start->BirthdaysList()->text(), c.lines.join(QLatin1Char('\n')));
        EXPECT_EQ(start->BirthdaysFrame()->isVisible(), !c.lines.isEmpty());
    }
    // The shown month stays.
    EXPECT_EQ(form->MonthDate(), QDate(2024, 12, 1));
}

TEST_F(MainFormPanesTest, TheCivilContractMonthIsALinkOnlyWithAnOpener)
{
    db().exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, IzpIme) "
                             "values (2011, 1, ?, ?, 'София', 1, 'Изпълнител')"),
              {MonthKey(QDate(Year, 4, 1)), QStringLiteral("2011-04-05")});
    showForm();
    TStartPage *start = form->StartPageView();
    // A month is known but nothing can open it yet, so it shows as plain text and not as a dead
    // link.
    EXPECT_EQ(start->LastMonthGrDogLabel()->text(), QStringLiteral("4/2011"));
    QList<QDate> opened;
    // Setting the opener must redraw the label by itself; the test asks for no refresh before it
    // reads the link.
    form->SetCivilContractListOpener([&](const QDate &month) { opened << month; });
    EXPECT_EQ(start->LastMonthGrDogLabel()->text(), QStringLiteral("<a href=\"month\">4/2011</a>"));
    emit start->LastMonthGrDogLabel()->linkActivated(QStringLiteral("month"));
    // The opener gets the month as its first day, 1 April, not the contract's own date of 5 April.
    EXPECT_EQ(opened, QList<QDate>{QDate(Year, 4, 1)});
}

TEST(SideBar, AButtonGoingDownRaisesItsGroupWithoutTheirClicksAndTheMenuPathIsTheClickPath)
{
    TSideBar bar;
    QStringList clicks;
    auto add = [&](const char *name, int group) {
        const QString button = QString::fromLatin1(name);
        // The sign records the button's state as its click sees it, which shows that the state
        // changes before the click runs. The name is copied because the handler outlives this
        // call; the bar and the list are referenced.
        bar.AddButton(button, button, group, [&, button] {
            clicks << button + (bar.IsDown(button) ? QStringLiteral("+") : QStringLiteral("-"));
        });
    };
    // a and b exclude each other, c is alone in the other group, and d is in none, so it neither
    // raises nor is raised.
    add("a", sbgInfoPages);
    add("b", sbgInfoPages);
    add("c", sbgBottomPane);
    add("d", sbgNone);

    bar.Button(QStringLiteral("a"))->click();
    bar.ToggleAndClick(QStringLiteral("b"));
    bar.ToggleAndClick(QStringLiteral("c"));
    bar.Button(QStringLiteral("d"))->click();
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("a+"), QStringLiteral("b+"), QStringLiteral("c+"),
                                   QStringLiteral("d+")}));
    EXPECT_FALSE(bar.IsDown(QStringLiteral("a"))) << "raised by b, without its click";
    EXPECT_TRUE(bar.IsDown(QStringLiteral("b")));
    EXPECT_TRUE(bar.IsDown(QStringLiteral("c")));

    clicks.clear();
    // a is already up, so raising it runs no click; b is down and gives "b-". SetDown changes the
    // state silently, which is why a goes down without an entry. d was down and is toggled up,
    // giving "d-".
    bar.RaiseAndClick(QStringLiteral("a"));
    bar.RaiseAndClick(QStringLiteral("b"));
    bar.SetDown(QStringLiteral("a"), true);
    bar.ToggleAndClick(QStringLiteral("d"));
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("b-"), QStringLiteral("d-")}));
    EXPECT_TRUE(bar.IsDown(QStringLiteral("a")));
    EXPECT_TRUE(bar.IsDown(QStringLiteral("c")));
}

namespace {

// The carry-over replaces the rows that the declaration-data page and the children
// pane show: both are closed as their buttons close them, the pane only once the
// run is over and only when it exists.
TEST_F(MainFormPanesTest, TheCarryOverCommandClosesTheDeclarationPageAndTheChildrenPane)
{
    openSheet(6);
    int childrenClicks = 0;
    bool childrenUpDuringRun = false;
    // The children pane exists only when something adds this button, so the test adds it, with a
    // click that just counts.
    side().AddButton(QStringLiteral("btn_Deca"), QStringLiteral("Майчинство"), sbgBottomPane,
                     [&] { ++childrenClicks; });
    run("N72");
    side().ToggleAndClick(QStringLiteral("btn_Deca"));
    ASSERT_EQ(downButtons(), QStringList{QStringLiteral("btn_Disketa")});
    ASSERT_TRUE(down("btn_Deca"));
    // Putting the button down above has already counted one click; from here on the count belongs
    // to the carry-over command.
    childrenClicks = 0;

    carryOver.dialogResult = 1;
    carryOver.dialogSettings.FromMesec = QDate(2010, 5, 1);
    carryOver.dialogSettings.ToMesecBeg = QDate(2010, 6, 1);
    carryOver.dialogSettings.ToMesecEnd = QDate(2010, 6, 1);
    // Called in the middle of the carry-over, the one moment when the two buttons can be told
    // apart: the page's is already up, the pane's is still down.
    carryOver.write = [&](const TPrehvurlSettings &) {
        EXPECT_FALSE(down("btn_Disketa")) << "the page is closed before the run";
        childrenUpDuringRun = !down("btn_Deca");
    };
    // The page's defaults put the row into edit once the loop is idle: dropped here.
    QCoreApplication::processEvents();
    form->CancelClick();
    form->SetCarryOver(&carryOver);
    run("AHMMenuItem15");
    form->SetCarryOver(nullptr);

    ASSERT_EQ(carryOver.calls.size(), 1u);
    EXPECT_FALSE(childrenUpDuringRun) << "the children pane is closed after the run";
    EXPECT_TRUE(downButtons().isEmpty());
    EXPECT_FALSE(down("btn_Deca"));
    EXPECT_EQ(bar().ActivePage(), int(ipDefault));
    // One click shows that the pane was closed through its button's own path, not by quietly
    // changing the button's state.
    EXPECT_EQ(childrenClicks, 1);
}

} // namespace

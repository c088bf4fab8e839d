// The payroll program's shell wired as the program wires it, on a firm folder: the
// rows of the forms libraries in their menus and places, a few commands run through
// their rows and buttons, the end of a start without data, and what the shell
// installs going with it.

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "AutoOschetRules.h"
#include "BrowserLaunchers.h"
#include "CompanionTestSupport.h"
#include "ConfigTable.h"
#include "DataModFixture.h"
#include "DataSet.h"
#include "DayBits.h"
#include "FakeCabArchiver.h"
#include "IMainFormView.h"
#include "InsertRecord.h"
#include "ModalDriver.h"
#include "MonthLock.h"
#include "MonthKey.h"
#include "PrintSobstVedomost.h"
#include "QdFiles.h"
#include "RecentCommands.h"
#include "RecordingPreviewWindow.h"
#include "Regions.h"
#include "TDanniForm.h"
#include "TDocsIzborForm.h"
#include "TDolmShell.h"
#include "TChoosePeriodGDForm.h"
#include "TGodIzravnForm2.h"
#include "TIzborGodinaForm.h"
#include "TIzborIzpForm.h"
#include "TInfoBar.h"
#include "TInfoPageExtVedom.h"
#include "TIzborOblasti.h"
#include "TMainForm.h"
#include "TMainMenu.h"
#include "TMainTopPanel.h"
#include "TIniFile.h"
#include "TObezOptionsForms.h"
#include "TSobstEditForm.h"
#include "TSobstSprForm.h"
#include "TSideBar.h"
#include "TStartWizardForm.h"
#include "TrDogEditor.h"
#include "Tpane_Obez.h"

namespace {

// Starts the shell on a firm folder and checks the menu rows, buttons, panes and global hooks it
// brings, then runs a number of commands from the menus to their results. The shell owns the data
// module and the main window, so a test calls wire() before it uses form or db(), stores its
// months and rows through them and then opens the sheet. Dialogs are answered by ModalDriver
// objects created before the command, and questions by answers given to the sink beforehand. Use
// counts are read back from the recent commands' ini file.
const QString s_egnA = QStringLiteral("7501010010");
const QString s_egnB = QStringLiteral("6001010010");

// The program folder, the working folder and the message sink of the data module
// tests; the shell makes and installs its own data module.
class DolmShellTest : public DataModFixture
{
protected:
    void SetUp() override
    {
        DataModFixture::SetUp();
        // The base fixture's module is released and the global pointer cleared, so that DataMod()
        // and HasDataMod() speak of the shell's module alone.
        dataMod.reset();
        SetDataMod(nullptr);
        firm = path(QStringLiteral("Firm"));
        ASSERT_TRUE(QDir().mkpath(firm));
        shell = std::make_unique<TDolmShell>();
    }

    void TearDown() override
    {
        // Goes before the base class clears up, as the shell's data module works in that fixture's
        // folders. For a test that has already dropped its shell this does nothing. The raw form
        // pointer is not usable afterwards.
        shell.reset();
        DataModFixture::TearDown();
    }

    // Names the firm folder in "dolm.ini", wires the shell as main does and waits for
    // its window. The folder has no months yet: the first-run wizard that opens is
    // closed.
    void wire()
    {
        // Has to exist before Wire(), since the wizard opens while the window starts. It is kept
        // in a member and so outlives this function; the counter shows how often the wizard came.
        wizardCloser.emplace([this](TStartWizardForm &wizard) {
            ++wizardsShown;
            wizard.reject();
        });
        setIniPath(firm);
        // A failed assertion here leaves wire() but not the test that called it, and form then
        // stays null.
        ASSERT_TRUE(shell->Wire(nullptr));
        form = &shell->MainForm();
        form->resize(1200, 700);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QApplication::processEvents();
    }

    FolderDb db() const { return shell->DataMod().Db(); }

    void addMonth(const QDate &month)
    {
        // BrDni is the number of bits set in the day mask and ObBrDni the length of the month.
        // With Monday to Friday working, June 2011 gets 22 and 30.
        const quint32 bits = DefaultWorkDayBits(month);
        db().exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                 "values (?, ?, ?, 240, 1, ?)"),
                  {MonthKey(month), month.daysInMonth(), qPopulationCount(bits), qint64(bits)});
    }

    // An employee's row of the month with the other fields given; its ID.
    int addRow(const QDate &month, int nomer, const QString &ime, const QString &egn, QVariantMap values = {})
    {
        // Inserting a map replaces keys that are already there, so the month, number, name, kind
        // and EGN given here win over the same fields in values.
        values.insert({{QStringLiteral("godina_mesec"), MonthKey(month)}, {QStringLiteral("nomer"), nomer},
                       {QStringLiteral("ime"), ime}, {QStringLiteral("Vid"), 2}, {QStringLiteral("EGN"), egn}});
        InsertRecord(db(), QStringLiteral("dolmVedom"), values);
        // Must directly follow the insert on the same connection, since another insert in between
        // would change the ID returned.
        return db().scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    // Shows the month's sheet, as "... на персонал" does after the chooser.
    void openSheet(const QDate &month)
    {
        // Year and month are set before StartEntry(), which opens the sheet on them. Rows have to
        // be stored before this call for the sheet to show them, and messages up to here are
        // dropped from the sink.
        form->SetYear(month.year());
        form->SetMonth(month.month());
        form->StartEntry();
        QApplication::processEvents();
        ASSERT_TRUE(form->EntryShown());
        sink.clear();
    }

    DataSet &sheet() { return form->VedomDataset(); }

    const QDate june = QDate(2011, 6, 1);
    // Closing the window makes the dated archive through this one, never through gcab.
    FakeCabArchiver archiver;
    QString firm;
    std::unique_ptr<TDolmShell> shell;
    // Points into the shell, which owns the window; set by wire() and null until then.
    TMainForm *form = nullptr;
    std::optional<ModalDriver<TStartWizardForm>> wizardCloser;
    int wizardsShown = 0;
};

// One row that a forms library or the shell's wiring adds to the main menu.
struct MenuRowCase {
    const char *name;
    const char *menu;
    const char *caption;
    int place;
    unsigned marks;
};

} // namespace

TEST_F(DolmShellTest, TheFormsLibrariesRowsStandInTheirMenusWithTheirCaptionsPlacesAndMarks)
{
    wire();
    // Each row is checked both as a registered command and as a real action in its menu. The marks
    // are compared as one number, so an extra flag fails like a missing one.
    const MenuRowCase rows[] = {
        {"N87", "&Опции за месеца", "Годишно &изравняване", 209, mkCounts | mkLocked | mkAsk | mkDisabledWhenLocked},
        {"N59", "&Въвеждане", "... на &граждански договори", 102, 0},
        {"N4", "&Справки", "&Ведомост за трудови договори", 301, mkCounts | mkAsk},
        {"AHMMenuItem12", "&Настройки", "Видове &обезщетения", 403, mkClosed},
        {"N20061", "&Справки", "&Национален класификатор на професиите 2011", 320, mkCounts},
        {"N20081", "&Справки", "НКИД 2008", 321, 0},
        {"N61", "&Справки", "Ведомост за &граждански договори", 302, mkCounts},
        {"N75", "&Справки", "Служебна бележка на &изпълнител по ГД", 314, mkCounts},
        {"N47", "&Настройки", "Видове &удръжки", 404, mkClosed},
        {"N70", "&Опции за месеца", "&Деца, болнични за раждане, майчинство", 213, mkCounts},
        {"AHMMenuItem13", "&Настройки", "&Помощник за първоначално настройване", 401, mkClosed},
        {"AHMMenuItem11", "&Настройки", "Данни за &фирмата", 402, mkClosed},
        {"menuitem_SobstOpts", "&Опции за месеца", "&Собственици...", 205, mkCounts},
        {"AHMMenuItem8", "&Справки", "Суми по видове &плащане", 304, mkAsk | mkCounts},
        {"N88", "&Справки", "&Удостоверение за осигурителен доход", 307, mkCounts},
        {"N92", "&Справки", "Използвани платени отпуски", 308, mkCounts},
        {"N109", "&Справки", "Използвани неплатени отпуски", 309, mkCounts},
        {"N114", "&Справки", "Удръжки по видове", 311, 0},
        {"AHMMenuItem16", "&Справки", "Г&одишна ведомост", 312, mkCounts},
        {"N_Statistika", "&Справки", "Статистика за тримесечие", 310, mkCounts | mkAsk},
        {"N_SluzBel", "&Справки", "&Служебна бележка", 313, mkCounts | mkAsk},
        {"N_UP2", "&Справки", "УП-2 (Удостоверение за осигурителен доход)", 315, mkCounts | mkAsk},
        {"N_UP3", "&Справки", "УП-3 (Удостоверение за осигурителен/трудов стаж)", 316, mkCounts | mkAsk},
        {"N_MasPlat", "&Справки", "Генериране на файл за масови плащания", 323, mkCounts | mkAsk},
        {"AHMMenuItem19", "&Справки", "П&латежни", 322, mkClosed | mkCounts},
    };
    TMainMenu &menu = form->MainMenu();
    for (const MenuRowCase &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        // A name registered twice would still give one action by lookup, so the commands
        // themselves are counted.
        int found = 0;
        for (const TMenuCommand &command : menu.Commands()) {
            if (command.Name != name)
                continue;
            ++found;
            EXPECT_EQ(command.Menu, QString::fromUtf8(row.menu));
            EXPECT_EQ(command.Caption, QString::fromUtf8(row.caption));
            EXPECT_TRUE(command.SubMenu.isEmpty());
            EXPECT_EQ(command.Place, row.place);
            EXPECT_EQ(command.Marks, row.marks);
        }
        EXPECT_EQ(found, 1);
        QAction *action = menu.Action(name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(row.caption));
        QMenu *holder = menu.Menu(QString::fromUtf8(row.menu));
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(holder->actions().contains(action));
    }
    // The reports stand by place between the payroll sheet and the classifiers.
    const QList<QAction *> reports = menu.Menu(QStringLiteral("&Справки"))->actions();
    // The places of these rows rise along the list: 301, 304, 307, 308, 309, 311, 312, 320, 321,
    // 322, 323. All of them were found in this menu by the loop above, so no index here is the -1
    // of an absent action.
    const char *order[] = {"N4",           "AHMMenuItem8", "N88",   "N92",           "N109",
                           "N114",         "AHMMenuItem16", "N20061", "N20081", "AHMMenuItem19", "N_MasPlat"};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(reports.indexOf(menu.Action(QString::fromLatin1(order[i - 1]))),
                  reports.indexOf(menu.Action(QString::fromLatin1(order[i]))))
            << order[i];
    // The button that the children's row toggles.
    QToolButton *deca = form->SideBar()->Button(QStringLiteral("btn_Deca"));
    ASSERT_NE(deca, nullptr);
    EXPECT_EQ(deca->text(), QStringLiteral("Майчинство"));
}

TEST_F(DolmShellTest, ANewFirmGreetsTheClerkWithTheWizardOnceAndTheCaptionFollowsTheStoredName)
{
    wire();
    EXPECT_EQ(wizardsShown, 1);
    // Shown once per run: the next activation's check leaves it.
    form->CheckFirstRun();
    // Lets a wizard that was merely queued by the check open before the counter is compared again.
    QApplication::processEvents();
    EXPECT_EQ(wizardsShown, 1);

    // Writing to the config table alone does not reach the window; ReadFirmData() makes the module
    // read the values again, and the caption follows from that.
    WriteConfigValue(db(), QStringLiteral("firma_free_name"), QStringLiteral("Нова фирма ООД"));
    WriteConfigValue(db(), QStringLiteral("firma_free_town"), QStringLiteral("Русе"));
    shell->DataMod().ReadFirmData();
    EXPECT_TRUE(form->windowTitle().contains(QStringLiteral(" - Нова фирма ООД - Русе  (")))
        << form->windowTitle().toStdString();
}

TEST_F(DolmShellTest, TheDisketaButtonShowsTheDeclarationPageWhoseRegionButtonOpensTheRegionPicker)
{
    wire();
    // The month and the row can be stored only after wire(), as the database is opened by the
    // shell.
    addMonth(june);
    // A region well down the list is stored, so the picker's starting choice can be told from a
    // default first row.
    addRow(june, 1, QStringLiteral("Иван Петров Иванов"), s_egnA, {{QStringLiteral("Oblast"), RegionList().at(15)}});
    openSheet(june);

    QToolButton *disketa = form->SideBar()->Button(QStringLiteral("btn_Disketa"));
    ASSERT_NE(disketa, nullptr);
    EXPECT_EQ(disketa->text(), QStringLiteral("Дискета"));
    disketa->click();
    EXPECT_EQ(form->InfoBar()->ActivePage(), int(ipExtVedom));
    EXPECT_TRUE(form->SideBar()->IsDown(QStringLiteral("btn_Disketa")));

    // The shell gave the page the region picker of the personnel windows.
    TInfoPageExtVedom *page = form->ExtVedomPage();
    // isHidden() tells whether the button itself was hidden, whatever the visibility of the page
    // around it.
    ASSERT_FALSE(page->btn_Oblast->isHidden());
    QString offered;
    ModalDriver<TIzborOblasti> picker([&](TIzborOblasti &dialog) {
        offered = dialog.Selected();
        // The list follows RegionList(), so row 2 must come back as RegionList().at(2) in the
        // sheet's field.
        dialog.lst_Oblasti->setCurrentRow(2);
        dialog.btn_OK->click();
    });
    page->btn_Oblast->click();
    EXPECT_TRUE(picker.ran());
    EXPECT_EQ(offered, RegionList().at(15));
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("Oblast")).asString(), RegionList().at(2));
    // The picked region is an unposted change of the row; it is dropped so that the next click
    // meets no pending edit.
    sheet().cancel();

    // Raised again, the button brings back the general page.
    disketa->click();
    EXPECT_EQ(form->InfoBar()->ActivePage(), int(ipDefault));
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(DolmShellTest, TheBenefitsPaneFollowsTheCurrentRowOfTheSheet)
{
    wire();
    addMonth(june);
    // The IDs are kept because the benefit records refer to their sheet row by VedomID, beside the
    // month and the EGN.
    const int rowA = addRow(june, 1, QStringLiteral("Ана"), s_egnA);
    const int rowB = addRow(june, 2, QStringLiteral("Борис"), s_egnB);
    // One sick-leave record of each row, told apart by its days.
    const auto addBenefit = [this](const QString &egn, int vedomId, int brDni) {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, SumaRL, VedomID, "
                                 "Udrujka) values (?, ?, 1, ?, 10, 0, ?, 0)"),
                  {MonthKey(june), egn, brDni, vedomId});
    };
    addBenefit(s_egnA, rowA, 5);
    addBenefit(s_egnB, rowB, 2);
    openSheet(june);

    auto *pane = form->findChild<Tpane_Obez *>();
    ASSERT_NE(pane, nullptr);
    // Reads the first column of all rows the pane shows, which holds the days. An exact list also
    // catches a record of the other person: 5 belongs to Ана and 2 to Борис.
    const auto listed = [pane] {
        QStringList days;
        const QAbstractItemModel *model = pane->grid->model();
        for (int row = 0; row < model->rowCount(); ++row)
            days << model->index(row, 0).data().toString();
        return days;
    };
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_egnA}));
    EXPECT_EQ(pane->EGN(), s_egnA);
    EXPECT_EQ(pane->VedomID(), rowA);
    EXPECT_EQ(pane->GodinaMesec(), june);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("5")});

    // Moves from number 1 to number 2. No events are processed before the checks, so the pane has
    // to follow the dataset at once and not through a queued update.
    sheet().next();
    EXPECT_EQ(pane->EGN(), s_egnB);
    EXPECT_EQ(pane->lbl_SluzName->text(), QStringLiteral("Борис"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("2")});
}

TEST_F(DolmShellTest, TheEqualisationRowOfTheMonthOptionsOpensTheEqualisationOfTheShownMonth)
{
    wire();
    addMonth(june);
    addRow(june, 1, QStringLiteral("Ана"), s_egnA);
    openSheet(june);

    QMenu *options = form->MainMenu().Menu(QStringLiteral("&Опции за месеца"));
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->menuAction()->isVisible());
    QAction *row = form->MainMenu().Action(QStringLiteral("N87"));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(options->actions().contains(row));
    // N87 is marked mkDisabledWhenLocked, so being enabled also shows that the new month counts as
    // unlocked.
    EXPECT_TRUE(row->isEnabled());

    QString title;
    QStringList people;
    ModalDriver<TGodIzravnForm2> driver([&](TGodIzravnForm2 &dialog) {
        title = dialog.windowTitle();
        const auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lb_Sluz"));
        // The test on list keeps a missing widget from crashing the loop; people then stays empty
        // and the comparison below fails.
        for (int i = 0; list && i < list->count(); ++i)
            people << list->item(i)->text();
        dialog.reject();
    });
    row->trigger();
    EXPECT_TRUE(driver.ran());
    // The year equalised is the one before the shown month: June 2011 gives 2010.
    EXPECT_EQ(title, QStringLiteral("Годишно изравняване 2010"));
    EXPECT_EQ(people, QStringList{QStringLiteral("Ана")});
    // The sheet is read again afterwards and stays on the month.
    EXPECT_TRUE(sheet().active());
    EXPECT_EQ(form->MonthDate(), june);
}

TEST_F(DolmShellTest, TheOwnersRowsAndButtonOpenTheOwnersOfTheShownMonthWithItsLockAndCount)
{
    wire();
    addMonth(june);
    addRow(june, 1, QStringLiteral("Ана"), s_egnA);
    // Locked before the sheet is opened, so that the window takes the lock over with the month;
    // the assertion after openSheet() confirms it.
    SetMonthLock(true, june);
    openSheet(june);
    ASSERT_TRUE(form->MonthLocked());

    TMainMenu &menu = form->MainMenu();
    QAction *popupRow = menu.Action(QStringLiteral("N54"));
    ASSERT_NE(popupRow, nullptr);
    EXPECT_EQ(popupRow->text(), QStringLiteral("Опции за &собствениците"));
    EXPECT_TRUE(menu.Popup(TMainMenu::GridPopup())->actions().contains(popupRow));
    for (const TMenuCommand &command : menu.Commands()) {
        if (command.Name == QStringLiteral("N54")) {
            EXPECT_EQ(command.Place, 8);
            EXPECT_EQ(command.Marks, unsigned(mkCounts));
        }
    }

    auto *button = form->TopPanel()->findChild<QPushButton *>(QStringLiteral("btn_Sobst"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Собственици..."));
    const auto clickButton = [button] { button->click(); };
    // The returned function outlives the call that made it, so it keeps its own copy of the name,
    // while the menu is referred to because it lives for the whole test.
    const auto triggerRow = [&menu](const QString &name) { return [&menu, name] { menu.Action(name)->trigger(); }; };
    struct Way {
        const char *what;
        std::function<void()> run;
        QString counted;
        int count;
    };
    // The panel's button is counted under the grid row's name, so N54 stands at 1 after its own
    // run and at 2 after the button's. The order of the three ways matters for these totals.
    const std::vector<Way> ways{{"the month options' row", triggerRow(QStringLiteral("menuitem_SobstOpts")),
                                 QStringLiteral("menuitem_SobstOpts"), 1},
                                {"the grid menu's row", triggerRow(QStringLiteral("N54")), QStringLiteral("N54"), 1},
                                {"the top panel's button", clickButton, QStringLiteral("N54"), 2}};
    for (const Way &way : ways) {
        SCOPED_TRACE(way.what);
        QString title;
        bool locked = false;
        ModalDriver<TSobstEditForm> driver([&](TSobstEditForm &dialog) {
            title = dialog.windowTitle();
            // Read while the dialog is open. A locked month does not stop the dialog from opening;
            // it has to carry the lock itself.
            locked = dialog.Sobst().Locked();
            dialog.reject();
        });
        way.run();
        EXPECT_TRUE(driver.ran());
        EXPECT_EQ(title, QStringLiteral("Собственици през 6.2011 [нов собственик]"));
        EXPECT_TRUE(locked);
        // The ini file is opened anew for each way, so the count is the one written by the command
        // just run.
        EXPECT_EQ(TIniFile(RecentIniFileName()).ReadInteger(QStringLiteral("Recent"), way.counted, 0), way.count);
    }
    EXPECT_TRUE(sink.messages().empty());
}

// "Суми по видове плащане" settles a pending edit by the question first (Cancel ends
// the command uncounted), then prints the chosen month and leaves the window on it.
TEST_F(DolmShellTest, TheSumsRowAsksAboutAPendingEditAndLeavesTheWindowOnTheChosenMonth)
{
    wire();
    // Installed after the shell's own preview window.
    RecordingPreviewWindow preview;
    addMonth(june);
    addMonth(june.addMonths(1));
    addRow(june, 1, QStringLiteral("Ана"), s_egnA);
    openSheet(june);
    // Reads the counter from the file at each call, with 0 when the command has no entry yet.
    const auto uses = [] {
        return TIniFile(RecentIniFileName()).ReadInteger(QStringLiteral("Recent"), QStringLiteral("AHMMenuItem8"), 0);
    };
    QAction *row = form->MainMenu().Action(QStringLiteral("AHMMenuItem8"));
    ASSERT_NE(row, nullptr);

    sheet().edit();
    sheet().fieldByName(QStringLiteral("OtrDni")).setAsInteger(7);
    // The answer is given before the command runs, because the question is asked and answered
    // inside trigger().
    sink.answer(mrCancel);
    // Held in an optional so that it can be dropped before the second driver for the same dialog
    // type is made. Should the dialog open after Cancel, it records a failure and closes the
    // dialog, so the test does not hang.
    std::optional<ModalDriver<TSobstSprForm>> unexpected(std::in_place, [](TSobstSprForm &dialog) {
        ADD_FAILURE() << "the dialog opened";
        dialog.reject();
    });
    row->trigger();
    unexpected.reset();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Желаете ли да запаметите последните промени?")});
    EXPECT_EQ(uses(), 0);

    sink.clear();
    // The edit survived the cancelled command, so the same question comes again. Yes posts it, and
    // the value 7 is read from the database below.
    sink.answer(mrYes);
    ModalDriver<TSobstSprForm> driver([](TSobstSprForm &dialog) {
        EXPECT_EQ(dialog.edt_Mesec->text(), QStringLiteral("6"));
        // The dialog offers the shown June. Choosing July needs that month in the table, which is
        // why it was added without any row.
        dialog.edt_Mesec->setText(QStringLiteral("7"));
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    });
    row->trigger();
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(db().scalar(QStringLiteral("select OtrDni from dolmVedom where EGN=?"), {s_egnA}).toInt(), 7);
    EXPECT_EQ(form->Month(), 7);
    EXPECT_EQ(form->Year(), 2011);
    ASSERT_EQ(preview.showings().size(), 1u);
    EXPECT_EQ(preview.showings().front().title, QStringLiteral("Суми по видове плащане"));
    // One use and not two: the run that ended with Cancel left no count.
    EXPECT_EQ(uses(), 1);
}

TEST_F(DolmShellTest, WithoutAFirmFolderTheStartEndsWithoutAWindow)
{
    // The named folder is missing and its creation refused; the firm chooser is cancelled.
    const QString gone = path(QStringLiteral("Gone"));
    // The folder is named but not created. Wire() is called directly here, as the wire() helper
    // asserts a successful start.
    setIniPath(gone);
    sink.answer(mrNo);
    ModalDriver<TDanniForm> chooser([](TDanniForm &dialog) { dialog.btn_Cancel->click(); });

    // The question about creating the folder and the firm chooser both come up inside this call,
    // so their answers had to be ready before it.
    EXPECT_FALSE(shell->Wire(nullptr));

    EXPECT_TRUE(chooser.ran());
    EXPECT_TRUE(shell->DataMod().TerminateRequested());
    // A refused start must leave no main window installed, though the data module still exists to
    // tell that the end was requested.
    EXPECT_FALSE(HasMainForm());
    EXPECT_EQ(sink.texts().last(), QStringLiteral("Програмата не може да стартира, защото няма зададени данни!"));
    EXPECT_FALSE(QFileInfo::exists(gone));
}

TEST_F(DolmShellTest, WhatTheShellInstallsGoesWithIt)
{
    // Shows that SetUp(), which has already constructed the shell, installs no forms by that
    // alone; they come with wire().
    ASSERT_EQ(ObezOptionsForms(), nullptr);
    wire();
    // The addresses are compared, so the global accessors must give the shell's own window and
    // module and not another instance.
    EXPECT_EQ(&MainForm(), form);
    EXPECT_EQ(&DataMod(), &shell->DataMod());
    EXPECT_NE(ObezOptionsForms(), nullptr);

    // From here on form is left pointing at a destroyed window, so the checks use just the global
    // accessors.
    shell.reset();
    EXPECT_FALSE(HasMainForm());
    EXPECT_FALSE(HasDataMod());
    EXPECT_EQ(ObezOptionsForms(), nullptr);
}

TEST_F(DolmShellTest, TheTopPanelsComparisonOpensTheShownMonthAgainstThePreviousOneInTheBrowser)
{
    wire();
    const QDate may(2011, 5, 1);
    addMonth(may);
    addRow(may, 1, QStringLiteral("Ана"), s_egnA);
    addMonth(june);
    // The same EGN with another name: the comparison pairs the rows by EGN, so Ана in May and Анна
    // in June are reported as one person whose name changed.
    addRow(june, 1, QStringLiteral("Анна"), s_egnA);
    openSheet(june);
    // Written before the click, so that the command finds it. With DEFAULT the page goes to the
    // URL opener and starts no process, which the two checks after the click confirm.
    TIniFile(work + QStringLiteral("/dolm.ini"))
        .WriteString(QStringLiteral("Options"), QStringLiteral("Browser"), QStringLiteral("DEFAULT"));
    // The recorders are declared before the object that installs them, so they are destroyed after
    // it and are never referred to once gone.
    RecordingProcessStarter starter;
    RecordingUrlOpener opener;
    ScopedBrowserLaunchers recorded(&starter, &opener);

    auto *button = form->TopPanel()->findChild<QPushButton *>(QStringLiteral("btn_Compare"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Сравняване с миналия месец (тестова версия)"));
    button->click();

    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_TRUE(starter.starts.empty());
    QFile file(opener.opened.front().toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared as raw bytes and not as decoded text, because the page holds its Cyrillic with one
    // byte per letter.
    const QByteArray html = file.readAll();
    EXPECT_TRUE(html.contains("<b>05.2011</b>"));
    EXPECT_TRUE(html.contains("<b>06.2011</b>"));
    // "променено име" with the two names.
    EXPECT_TRUE(html.contains("<td>\xEF\xF0\xEE\xEC\xE5\xED\xE5\xED\xEE \xE8\xEC\xE5</td><td>\xC0\xED\xE0</td>"));
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(DolmShellTest, ThePayrollSheetsSelfInsuredPartIsInstalledWhileTheShellLives)
{
    // The shell exists already at this point, so the part must come from wiring and not from the
    // constructor.
    EXPECT_FALSE(static_cast<bool>(PrintSobstVedomost()));
    wire();
    EXPECT_TRUE(static_cast<bool>(PrintSobstVedomost()));
    shell.reset();
    EXPECT_FALSE(static_cast<bool>(PrintSobstVedomost()));
}

namespace {

// The civil-contract reports count a use only once the clerk chose what to print: the
// sheet once its period was confirmed, the annual note once a year was chosen (also
// when no performer is chosen then).
TEST_F(DolmShellTest, TheCivilContractReportsCountOnlyAfterTheirFirstChoice)
{
    wire();
    addMonth(june);
    openSheet(june);
    // Gives the stored number of uses of the named row, or 0 if it has never been counted.
    const auto uses = [](const char *name) {
        return TIniFile(RecentIniFileName()).ReadInteger(QStringLiteral("Recent"), QString::fromLatin1(name), 0);
    };
    TMainMenu &menu = form->MainMenu();

    int shownYear = 0;
    {
        // Each driver lives in its own block, so it is gone before the next one is made; the year
        // dialog is driven twice in this test and each time must meet the driver meant for it.
        ModalDriver<TChoosePeriodGDForm> period([&](TChoosePeriodGDForm &dialog) {
            shownYear = dialog.Godina();
            dialog.reject();
        });
        menu.Action(QStringLiteral("N61"))->trigger();
        EXPECT_TRUE(period.ran());
    }
    EXPECT_EQ(shownYear, 2011);
    // The period was offered from the shown month but rejected, so this run does not count.
    EXPECT_EQ(uses("N61"), 0);

    {
        ModalDriver<TIzborGodinaForm> year([&](TIzborGodinaForm &dialog) {
            shownYear = dialog.GodinaEdit()->text().toInt();
            dialog.reject();
        });
        menu.Action(QStringLiteral("N75"))->trigger();
        EXPECT_TRUE(year.ran());
    }
    EXPECT_EQ(shownYear, 2011);
    EXPECT_EQ(uses("N75"), 0);
    {
        // Accepts the offered year as it stands. Both drivers are ready before the trigger, as the
        // performer dialog follows the year dialog within the same call.
        ModalDriver<TIzborGodinaForm> year([](TIzborGodinaForm &dialog) { dialog.ChooseButton()->click(); });
        ModalDriver<TIzborIzpForm> performer([](TIzborIzpForm &dialog) { dialog.reject(); });
        menu.Action(QStringLiteral("N75"))->trigger();
        EXPECT_TRUE(year.ran());
        EXPECT_TRUE(performer.ran());
    }
    EXPECT_EQ(uses("N75"), 1);
    EXPECT_TRUE(sink.messages().empty());
}

// The annual note of the chosen performer: the error without payments in the year is
// shown once and opens nothing; with a payment the note goes to the browser.
TEST_F(DolmShellTest, TheAnnualNoteOfAPerformerIsOpenedOrItsErrorShown)
{
    wire();
    addMonth(june);
    openSheet(june);
    db().exec(QStringLiteral("insert into dolmNom (Type, Ime, Prezime, Familia, EGN, IsLN4, TypeOsig, aInv) "
                             "values (1, 'Петър', 'Иванов', 'Петров', '7001011234', 0, 0, 0)"));
    // Taken right after the insert; the contract below refers to the performer by this ID.
    const int izpID = db().scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    RecordingProcessStarter starter;
    RecordingUrlOpener opener;
    ScopedBrowserLaunchers launchers(&starter, &opener);
    // Makes new drivers for each run and takes the defaults of both dialogs: the shown year and
    // the performer the list stands on, who is the one stored above.
    const auto run = [this] {
        ModalDriver<TIzborGodinaForm> year([](TIzborGodinaForm &dialog) { dialog.ChooseButton()->click(); });
        ModalDriver<TIzborIzpForm> performer([](TIzborIzpForm &dialog) { dialog.ChooseButton()->click(); });
        form->MainMenu().Action(QStringLiteral("N75"))->trigger();
        EXPECT_TRUE(performer.ran());
    };

    run();
    // The message came as an exception that was shown, not as a plain box, and it names the chosen
    // year. The checks after it allow no second message and no launch.
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception),
              QStringList{QStringLiteral("Няма намерени договори за този изпълнител през 2011")});
    EXPECT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(opener.opened.size() + starter.starts.size(), 0u);

    sink.clear();
    db().exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, IzpIme, DataKrai) "
                             "values (2011, 1, '2011-03-01', '2011-03-01', 'София', ?, 'Петър', '2011-03-31')"),
              {izpID});
    // The contract points to the performer by izpID and the payment to the contract by DogID 1.
    // Its month, March 2011, lies in the chosen year, which is what the first run was missing.
    db().exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec, SumaMesec) "
                             "values ('2011-03-01', 1, 2011, 3, 100)"));
    run();
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    // This test leaves the browser option alone, so it accepts either way of opening the note, but
    // exactly one launch in all.
    EXPECT_EQ(opener.opened.size() + starter.starts.size(), 1u);
}

// The accounting setup and its separator stand at 407 in "&Настройки", the separator
// first, and follow the command line's rule (hidden for the test program's own).
TEST_F(DolmShellTest, TheAccountingSetupAndItsSeparatorStandAtTheirPlaceAndFollowTheCommandLine)
{
    wire();
    TMainMenu &menu = form->MainMenu();
    // Collects the names in the order of registration. Both rows have place 407, so the place
    // alone does not say which comes first.
    QStringList names;
    for (const TMenuCommand &command : menu.Commands())
        if (command.Name == QLatin1String("N93") || command.Name == QLatin1String("N94")) {
            names << command.Name;
            EXPECT_EQ(command.Menu, QStringLiteral("&Настройки"));
            EXPECT_EQ(command.Place, 407);
            EXPECT_EQ(command.Marks, 0u);
            // The rule has to be set before it can be called on the next line; its answer is
            // compared with the rule applied to the arguments without the program's own path.
            ASSERT_TRUE(bool(command.Visible));
            EXPECT_EQ(command.Visible(), IsAutoOschetCommandLine(QCoreApplication::arguments().mid(1)));
        }
    EXPECT_EQ(names, QStringList({QStringLiteral("N93"), QStringLiteral("N94")}));
    QAction *separator = menu.Action(QStringLiteral("N93"));
    QAction *setup = menu.Action(QStringLiteral("N94"));
    ASSERT_NE(separator, nullptr);
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_EQ(setup->text(), QStringLiteral("Автоматично осчетоводяване"));
    const QList<QAction *> settings = menu.Menu(QStringLiteral("&Настройки"))->actions();
    // Asks for neighbours and not merely for an order, so nothing may come between the separator
    // and the setup. N95, with place 406, stands before both.
    EXPECT_EQ(settings.indexOf(separator) + 1, settings.indexOf(setup));
    EXPECT_LT(settings.indexOf(menu.Action(QStringLiteral("N95"))), settings.indexOf(separator));
    EXPECT_FALSE(separator->isVisible());
    EXPECT_FALSE(setup->isVisible());
}

// The HR documents' three entries exist only with the "debug" switch; the program
// runs once more with it (see CMakeLists.txt), in any letter case.
TEST_F(DolmShellTest, TheDocumentEntriesFollowTheDebugSwitchAndOpenTheRegister)
{
    wire();
    // The notification form's "Тр. договор" reaches the contract details.
    EXPECT_TRUE(bool(TrDogEditor()));
    TMainMenu &menu = form->MainMenu();
    const bool debug = IsDebugMode();
    // Without the switch the side bar has no such button at all, while the two menu actions exist
    // and are just hidden; hence a pointer check here and isVisible() below.
    QToolButton *button = form->SideBar()->Button(QStringLiteral("btn_Docs"));
    EXPECT_EQ(button != nullptr, debug);
    for (const char *name : {"N_TrDog", "N104"}) {
        SCOPED_TRACE(name);
        QAction *action = menu.Action(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isVisible(), debug);
    }
    EXPECT_EQ(menu.Action(QStringLiteral("N_TrDog"))->text(), QStringLiteral("Документи"));
    EXPECT_EQ(menu.Action(QStringLiteral("N104"))->text(), QStringLiteral("Досие"));
    // "&Въвеждане" keeps its order: personnel, civil contracts, documents, claims program.
    const QList<QAction *> input = menu.Menu(QStringLiteral("&Въвеждане"))->actions();
    const char *order[] = {"N2", "N59", "N_TrDog", "N_FRC"};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(input.indexOf(menu.Action(QString::fromLatin1(order[i - 1]))),
                  input.indexOf(menu.Action(QString::fromLatin1(order[i]))))
            << order[i];
    // Its place is 9, after the owners' row at 8, so it closes the grid menu even while it is
    // hidden.
    EXPECT_EQ(menu.Popup(TMainMenu::GridPopup())->actions().last(), menu.Action(QStringLiteral("N104")));
    // The rest clicks entries that are hidden without the switch and a button that would be a null
    // pointer.
    if (!debug)
        return;

    int shown = 0;
    // The two menu rows and the side button must lead to the same window. No month was added and
    // no sheet opened, so they have to work without a current row.
    const std::function<void()> runs[] = {[&] { menu.Action(QStringLiteral("N_TrDog"))->trigger(); },
                                          [&] { menu.Action(QStringLiteral("N104"))->trigger(); },
                                          [&] { button->click(); }};
    for (const auto &run : runs) {
        // A new driver for each way; the shared counter must reach 3, one window per entry.
        ModalDriver<TDocsIzborForm> driver([&shown](TDocsIzborForm &docs) {
            ++shown;
            EXPECT_EQ(docs.windowTitle(), QStringLiteral("Документи"));
            docs.reject();
        });
        run();
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_EQ(shown, 3);
}

} // namespace

/*
 * Runs the main window: it switches between a start page and the payroll entry page, and joins the
 * sheet, the grid, the panes and the menu. User commands come in through the top panel, menu and
 * grid; those that leave or check the month first write the grid's open cell editor into the row,
 * then settle the row, then act. Changes of the dataset come back through its hooks and
 * sheetChanged(), which turn them into the window's signals. The month's lock is kept in one flag
 * that ApplyMonthLock() spreads to the controls. The destructor takes things down in a fixed
 * order, since grid and panes refer to the datasets.
 */
#include "TMainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "BackupCommands.h"
#include "FixedTexts.h"
#include "IStartWizard.h"
#include "MasterDetailLink.h"
#include "MessageSink.h"
#include "MonthLock.h"
#include "QdControls.h"
#include "QdFiles.h"
#include "QdMessages.h"
#include "SlotGuard.h"
#include "TBottomPaneController.h"
#include "TChoosePeriodForm.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "THelpForm.h"
#include "TInfoBar.h"
#include "TMainFormCompanions.h"
#include "TMainTopPanel.h"
#include "TRecentLinks.h"
#include "TRightPaneController.h"
#include "TSideBar.h"
#include "TTipDlg.h"
#include "TVedomGrid.h"
#include "TVedomSheet.h"

namespace {

const QString s_monthOptions = QStringLiteral("&Опции за месеца");

} // namespace

TMainForm::TMainForm(TTodayClock today, QWidget *parent) : QMainWindow(parent), m_today(std::move(today))
{
    setObjectName(QStringLiteral("MainForm"));
    // The sheet has to exist before buildEntryPanel(), which passes it to the grid by reference.
    m_sheet = std::make_unique<TVedomSheet>(qryVedom, *this, DataMod().tblCat, DataMod().tblOtdeli);
    m_rightPane = new TRightPaneController(this);
    m_tipDlg = new TTipDlg(nullptr, this);

    // The children of the shown person: rows of dolmDeca not marked as removed.
    tblDeca.onAfterOpen([](DataSet &deca) {
        // The field may be absent from the table; then no text conversion is set.
        if (DataField *small = deca.findField(QStringLiteral("Malko_Dete")))
            small->setOnGetText([](const DataField &field) {
                return field.asBoolean() ? QStringLiteral("ДА") : QStringLiteral("НЕ");
            });
    });
    m_decaLink = std::make_unique<MasterDetailLink>(qryVedom, tblDeca, QStringList{QStringLiteral("EGN")});

    // The flag lets sheetChanged() tell a posted row from a cancelled one, so it is set before the
    // signal goes out.
    qryVedom.onAfterPost([this](DataSet &) {
        m_posted = true;
        emit rowPosted();
    });
    qryVedom.onAfterScroll([this](DataSet &) { emit currentRowChanged(); });
    qryVedom.onAfterOpen([this](DataSet &) { emit sheetOpened(); });
    qryVedom.addChangeObserver(this, [this] { sheetChanged(); });

    auto *central = new QWidget(this);
    pan_FastMenu = new QWidget(central);
    pan_FastMenu->setObjectName(QStringLiteral("pan_FastMenu"));
    pan_FastMenu->setFixedHeight(fontMetrics().height() + 10);
    m_faces = new QStackedWidget(central);
    pan_Start = new QWidget(m_faces);
    pan_Start->setObjectName(QStringLiteral("pan_Start"));
    m_faces->addWidget(pan_Start);
    buildEntryPanel();
    m_faces->addWidget(panEnter);
    m_faces->setCurrentWidget(pan_Start);
    // Connected after the first page was chosen, so the right pane hears of later switches only.
    // Both directions arrive here, whichever command caused them.
    connect(m_faces, &QStackedWidget::currentChanged, this, [this] { m_rightPane->SheetShown(EntryShown()); });
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pan_FastMenu);
    layout->addWidget(m_faces, 1);
    setCentralWidget(central);

    m_statusCaption = new QLabel(this);
    m_statusCaption->setObjectName(QStringLiteral("StatusBar_Panel1"));
    m_statusCaption->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Избран:MM")));
    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("StatusBar_Panel2"));
    statusBar()->addWidget(m_statusCaption);
    statusBar()->addWidget(m_statusText, 1);

    m_recentLinks = new TRecentLinks(pan_FastMenu, this);
    buildMenu();
    connectCopyPopup();
    m_companions = new TMainFormCompanions(*this);
    buildPanes();

    QRect workArea;
    WorkAreaRect(workArea);
    // The window fills the work area; when none is found, its geometry stays as it is.
    if (workArea.isValid())
        setGeometry(workArea);
}

TMainForm::~TMainForm()
{
    // An exception leaving a destructor would end the program, so the clean-up of files is
    // guarded.
    RunGuarded([] { DeleteTempFiles(); });
    // From here on the dataset can no longer call sheetChanged() on a window that is being taken
    // apart.
    qryVedom.removeChangeObserver(this);
    // The docked panes, the grid and their models refer to the sheet and the window's
    // datasets: they go first.
    m_rightPane->FreeDocks();
    FreeInfoPanes();
    // takeCentralWidget() hands the widget over to the caller, so it is deleted here together with
    // the grid. Left to Qt, the children would go in the base class's destructor, after this
    // class's own members, the sheet among them, were gone.
    std::unique_ptr<QWidget> central(takeCentralWidget());
    central.reset();
    m_decaLink.reset();
}

void TMainForm::buildEntryPanel()
{
    panEnter = new QWidget(m_faces);
    panEnter->setObjectName(QStringLiteral("panEnter"));
    pan_Top = new TMainTopPanel(panEnter);
    pan_Info = new TInfoBar(panEnter);
    pan_SideBar = new TSideBar(panEnter);
    // The grid with the bottom pane under it.
    auto *gridAndPane = new QSplitter(Qt::Vertical, panEnter);
    gridAndPane->setObjectName(QStringLiteral("spl_Grid"));
    grid1 = new TVedomGrid(qryVedom, *m_sheet, gridAndPane);
    grid1->setObjectName(QStringLiteral("grid1"));
    gridAndPane->addWidget(grid1);
    m_bottomPane = new TBottomPaneController(gridAndPane);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(pan_Top);
    column->addWidget(pan_Info);
    // Both bars belong to the grid but stand in the column above the splitter, so dragging the
    // splitter does not resize them. The splitter alone has a stretch and takes the remaining
    // height.
    column->addWidget(grid1->LegendBar());
    column->addWidget(grid1->FindBar());
    column->addWidget(gridAndPane, 1);
    auto *layout = new QHBoxLayout(panEnter);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(pan_SideBar);
    layout->addLayout(column, 1);

    grid1->SetTipShower([this](const QString &title, const QString &text, const QString &name, int ms) {
        m_tipDlg->ShowTip(title, text, name, ms);
    });
    connect(grid1, &TVedomGrid::gridEntered, this, [this] { RunGuarded([this] { EnterGrid(); }); });
    connect(grid1, &TVedomGrid::statusChanged, this, [this] { updateStatus(); });
    connectTopPanel();
    connectGridPopup();
}

// Wraps the window's commands for the buttons in one of two ways: "guarded" only runs the command
// through RunGuarded(), "committed" also drops it when the grid's open editor cannot be written. A
// new button whose command posts, checks or changes the month needs the second.
void TMainForm::connectTopPanel()
{
    auto guarded = [this](void (TMainForm::*command)()) {
        return [this, command] { RunGuarded([this, command] { (this->*command)(); }); };
    };
    // What checks, posts or leaves the month takes the grid's open editor first.
    auto committed = [this](void (TMainForm::*command)()) {
        return [this, command] {
            RunGuarded([this, command] {
                if (CommitOpenEditor())
                    (this->*command)();
            });
        };
    };
    connect(pan_Top->PriorMonthButton(), &QToolButton::clicked, this, committed(&TMainForm::PriorMonthClick));
    connect(pan_Top->NextMonthButton(), &QToolButton::clicked, this, committed(&TMainForm::NextMonthClick));
    connect(pan_Top->EndEntryButton(), &QAbstractButton::clicked, this, committed(&TMainForm::EndEntryClick));
    connect(pan_Top->PostButton(), &QAbstractButton::clicked, this, committed(&TMainForm::PostClick));
    // Cancelling and deleting do without the commit: the row's changes are to be given up, so a
    // cell text that cannot be written must not stop them.
    connect(pan_Top->CancelButton(), &QAbstractButton::clicked, this, guarded(&TMainForm::CancelClick));
    connect(pan_Top->DeleteButton(), &QAbstractButton::clicked, this, guarded(&TMainForm::DeleteClick));
    connect(pan_Top->LockButton(), &QToolButton::clicked, this, committed(&TMainForm::LockClick));
    connect(pan_Top->UnlockButton(), &QToolButton::clicked, this, committed(&TMainForm::UnlockClick));
    connect(pan_Top->FindButton(), &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            if (grid1->Finding())
                grid1->EndFind();
            else
                grid1->StartFind();
        });
        // A click has already flipped a checkable button, so its state is set again from what the
        // grid really does. The connection to findToggled covers a search started or ended
        // elsewhere.
        pan_Top->FindButton()->setChecked(grid1->Finding());
    });
    connect(grid1, &TVedomGrid::findToggled, pan_Top->FindButton(), &QToolButton::setChecked);
    // The same rule for setters with a value: the new month or year is taken only after the open
    // editor has been written.
    auto committedSwitch = [this](void (TMainForm::*setter)(int)) {
        return [this, setter](int value) {
            RunGuarded([this, setter, value] {
                if (CommitOpenEditor())
                    (this->*setter)(value);
            });
        };
    };
    connect(pan_Top, &TMainTopPanel::monthEntered, this, committedSwitch(&TMainForm::SetMonth));
    connect(pan_Top, &TMainTopPanel::yearEntered, this, committedSwitch(&TMainForm::SetYear));
}

void TMainForm::buildMenu()
{
    m_menu = new TMainMenu(menuBar(), *this, this);
    m_menu->Add({QStringLiteral("&Въвеждане"), QStringLiteral("... на &персонал"), QStringLiteral("N2"), 1, 0, {},
                 [this] {
                     N2Click();
                     return true;
                 }});
    // The condition asks for m_carryOver, which is set later; SetCarryOver() therefore has the
    // menu work out its visibility again.
    m_menu->Add({QStringLiteral("&Сервиз"), QStringLiteral("П&рехвърляне на данни между месеците"),
                 QStringLiteral("AHMMenuItem15"), 504, mkAsk, [this] { return m_carryOver != nullptr; }, [this] {
                     AHMMenuItem15Click();
                     return true;
                 }});
    m_menu->Add({QString(), QStringLiteral("&Изход"), QStringLiteral("N1"), 1000, 0, {}, [this] {
                     N1Click();
                     return true;
                 }});
    // The month's options belong to the entry page, and the window starts on the other one.
    // EndEntryClick() turns them off again.
    m_menu->SetMenuAllowed(s_monthOptions, false);
}

void TMainForm::SetCarryOver(IMonthCarryOver *carryOver)
{
    m_carryOver = carryOver;
    m_menu->ApplyVisibility();
}

void TMainForm::AddMenuCommand(TMenuCommand command)
{
    m_menu->Add(std::move(command));
    // The permission is given again after each addition, so that a command added to the month's
    // menu at any moment follows the page now shown.
    m_menu->SetMenuAllowed(s_monthOptions, EntryShown());
}

void TMainForm::RegisterLockSensitive(QWidget *control)
{
    // The list does not own the controls. A QPointer becomes null when its control is deleted, and
    // ApplyMonthLock() passes over it. The line below gives a late control the lock's present
    // state at once.
    m_lockSensitive << QPointer<QWidget>(control);
    control->setEnabled(!m_monthLocked);
}

void TMainForm::SetHelpForm(THelpForm *helpForm)
{
    m_helpForm = helpForm;
    m_tipDlg->SetHelpForm(helpForm);
}

void TMainForm::SetNkidChooser(TChooseNkidHook hook)
{
    grid1->SetNkidChooser(std::move(hook));
}

// A month is stood for by its first day: year 2024 and month 3 give 1 March 2024. While either is
// 0 the date is invalid, and callers test for that.
QDate TMainForm::MonthDate() const
{
    if (m_year == 0 || m_month == 0)
        return QDate();
    return QDate(m_year, m_month, 1);
}

FolderDb TMainForm::Db() const
{
    return DataMod().Db();
}

TDolmOperator &TMainForm::Engine()
{
    return DolmOperatorOf(DataMod().Operator());
}

void TMainForm::AddSheetDock(QDockWidget *dock)
{
    m_rightPane->AddDock(dock, EntryShown());
}

bool TMainForm::EntryShown() const
{
    return m_faces->currentWidget() == panEnter;
}

void TMainForm::FocusField(const QString &fieldName)
{
    grid1->FocusField(fieldName);
}

void TMainForm::BenefitsChanged()
{
    emit benefitsChanged();
}

// Asks and tells in one: a true result means the warning has been shown, so the caller just stops.
// While a carry-over runs, the lock does not hold it up.
bool TMainForm::IsEditLocked()
{
    if (!m_monthLocked || m_carryOverRunning)
        return false;
    ShowWarning(QStringLiteral("Този месец е заключен и промените са забранени!\n\r\n\rАко желаете да правите "
                               "промени натиснете бутона със заключения катинар."));
    return true;
}

// For the shown month the flag in memory decides, for another one IsMonthLocked() is asked. The
// comparison is with the first of the month, so 15 March does not match a shown March and takes
// the second way. An invalid date counts as not locked.
bool TMainForm::IsEditLocked(const QDate &month)
{
    if (month.isValid() && month == MonthDate())
        return IsEditLocked();
    if (!month.isValid() || m_carryOverRunning || !IsMonthLocked(month))
        return false;
    ShowWarning(QStringLiteral("Този месец е заключен и промените са забранени!\n\r\n\rАко желаете да правите "
                               "промени натиснете бутона със заключения катинар."));
    return true;
}

void TMainForm::ApplyMonthLock()
{
    const QDate month = MonthDate();
    // Without a valid month the last known state stays and is shown again.
    if (month.isValid())
        m_monthLocked = IsMonthLocked(month);
    pan_Top->ShowLock(m_monthLocked);
    m_menu->ApplyMonthLock(m_monthLocked);
    for (const QPointer<QWidget> &control : m_lockSensitive) {
        if (control)
            control->setEnabled(!m_monthLocked);
    }
    grid1->SetCalcButtonEnabled(!m_monthLocked);
}

void TMainForm::LockClick()
{
    // The lock is stored first and then read back by ApplyMonthLock(), so the controls show what
    // was really stored. Unlocking works the same way.
    SetMonthLock(true, MonthDate());
    ApplyMonthLock();
}

void TMainForm::UnlockClick()
{
    SetMonthLock(false, MonthDate());
    ApplyMonthLock();
}

// For functions that must not run beside an open entry page: on false the user has already been
// told, and the caller leaves.
bool TMainForm::EnsureEntryClosed()
{
    if (!EntryShown())
        return true;
    MessageDlg(QStringLiteral("За да използвате тази функция, първо натиснете \"Край на въвеждане\"."),
               TMsgDlgType::mtWarning, {mbOK});
    return false;
}

void TMainForm::ShowCaption()
{
    const QString town = DataMod().FirmTown().trimmed();
    // With a town the title reads "product - firm - town  (folder)"; without one a single space
    // stands in place of the second dash.
    setWindowTitle(ProductTitle() + QStringLiteral(" - ") + DataMod().FirmName().trimmed()
                   + (town.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" - ")) + town + QStringLiteral("  (")
                   + DataMod().DataFolder() + QStringLiteral(")"));
}

void TMainForm::CheckFirstRun()
{
    DataSet &months = DataMod().tblExt;
    // Read afresh: the months may have been entered since the table was opened.
    if (months.active())
        months.refresh();
    else
        months.open();
    // The check comes with every activation of the window, also the one after the wizard closes;
    // ShownThisRun() keeps it from opening again and again.
    if (!months.isEmpty() || !m_startWizard || m_startWizard->ShownThisRun())
        return;
    DataMod().tblVedom.close();
    m_startWizard->ShowModal(this);
}

void TMainForm::DeleteTempFiles()
{
    const QString folder = TempFolder();
    // An empty path would make QDir work in the current directory and delete matching files there.
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("dlm*.tmp")}, QDir::Files | QDir::Hidden))
        dir.remove(name);
}

void TMainForm::N2Click()
{
    // The chooser works on copies, so a cancelled choice leaves the window's month untouched.
    // Entry starts only when a period was chosen and switchMonth() agreed; the start page is
    // refreshed in any case.
    int year = m_year;
    int month = m_month;
    // A change of the year alone asks about a pending edit as a change of the month does.
    if (TChoosePeriodForm::ChoosePeriod(this, year, month, TPeriodSource::Payroll) && switchMonth(year, month))
        StartEntry();
    RefreshStartPage();
}

void TMainForm::N1Click()
{
    close();
}

bool TMainForm::CommitOpenEditor()
{
    // Before the grid is built there is no editor, which counts as written.
    return !grid1 || grid1->CommitOpenEditor();
}

bool TMainForm::PostPendingEdit()
{
    return m_sheet->PostRow();
}

bool TMainForm::AskPendingEdit()
{
    if (!qryVedom.active())
        return true;
    // Unlike PostPendingEdit(), which posts without asking, this puts the question to the user
    // first. A false result means the caller must not go on.
    return m_sheet->SettlePending(QStringLiteral("Желаете ли да запаметите последните промени?"), true, true);
}

void TMainForm::CountUse(QAction *action)
{
    CountRecentUse(action);
}

void TMainForm::PostClick()
{
    if (qryVedom.active())
        m_sheet->PostRow();
    focusGrid();
}

void TMainForm::CancelClick()
{
    // Only a row being edited or inserted has something to cancel; in any other state the click
    // just returns the focus to the grid.
    if (qryVedom.active()
        && (qryVedom.state() == TDataSetState::Edit || qryVedom.state() == TDataSetState::Insert))
        qryVedom.cancel();
    focusGrid();
}

void TMainForm::DeleteClick()
{
    if (qryVedom.active() && !qryVedom.isEmpty())
        m_sheet->DeleteCurrentRow();
    focusGrid();
}

void TMainForm::EndEntryClick()
{
    if (grid1->Finding())
        grid1->EndFind();
    // The focus leaves the grid before the row is settled. If the user or a failed check then
    // holds the row back, the method returns with the entry page still shown and its menu still
    // allowed.
    pan_Top->MonthEdit()->setFocus(Qt::OtherFocusReason);
    if (qryVedom.active()
        && (qryVedom.state() == TDataSetState::Edit || qryVedom.state() == TDataSetState::Insert)
        && !m_sheet->SettlePending(QStringLiteral("Желаете ли да запаметите последните промени?"), true, true))
        return;
    m_menu->SetMenuAllowed(s_monthOptions, false);
    m_faces->setCurrentWidget(pan_Start);
    // The figures match the rows just entered.
    RefreshStartPage();
}

// Works out what happened from the last state seen. Edit followed by Browse with m_posted unset
// means the row was cancelled; with m_posted set it was posted, and no cancellation is reported.
// This needs the after-post hook to run before the observer sees Browse. The flag is cleared
// afterwards, so it counts for one change only.
void TMainForm::sheetChanged()
{
    if (!qryVedom.active()) {
        m_lastState = TDataSetState::Inactive;
        return;
    }
    const TDataSetState state = qryVedom.state();
    const bool wasEditing = m_lastState == TDataSetState::Edit || m_lastState == TDataSetState::Insert;
    if (wasEditing && state == TDataSetState::Browse && !m_posted)
        emit rowCancelled();
    m_posted = false;
    m_lastState = state;
    const bool empty = qryVedom.isEmpty();
    // The signal goes out on a change between empty and filled, not on every notice.
    if (empty != m_lastEmpty) {
        m_lastEmpty = empty;
        emit sheetEmptyChanged(empty);
    }
}

void TMainForm::updateStatus()
{
    m_statusCaption->setText(grid1->StatusCaption());
    m_statusText->setText(grid1->StatusText(m_appHint));
}

void TMainForm::placeHelpForm()
{
    if (!m_helpForm)
        return;
    const QRect main = geometry();
    // Places the form 20 pixels inside the lower right corner: a window at left 0, 1000 wide, and
    // a form 300 wide give x = 680.
    m_helpForm->move(main.left() + main.width() - m_helpForm->width() - 20,
                     main.top() + main.height() - m_helpForm->height() - 20);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_firstShow)
        return;
    // Cleared before the work starts, so a failure in it is not repeated at the next show.
    m_firstShow = false;
    RunGuarded([this] {
        ShowCaption();
        // The panes are made before the year and month are set, so their refresh routines are in
        // place when the month changes.
        CreateInfoPanes();
        RefreshStartPage();
        const QDate today = m_today();
        SetYear(today.year());
        SetMonth(today.month());
        m_menu->SetMenuAllowed(s_monthOptions, EntryShown());
        m_companions->FirstShown();
    });
    // The balloon's place and the links need the window's final size: after the show.
    QMetaObject::invokeMethod(
        this,
        [this] {
            RunGuarded([this] {
                placeHelpForm();
                m_recentLinks->RebuildRecentLinks();
            });
        },
        Qt::QueuedConnection);
}

bool TMainForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // The wizard opens after the activation has been handled.
        QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { CheckFirstRun(); }); }, Qt::QueuedConnection);
        break;
    case QEvent::StatusTip:
        m_appHint = static_cast<QStatusTipEvent *>(event)->tip();
        updateStatus();
        // The hint ends here: passed on, QMainWindow would show it as a temporary message, which
        // covers the two labels of the status bar.
        return true;
    default:
        break;
    }
    return QMainWindow::event(event);
}

// Closing goes through the open cell, then the row, then the question; a refusal at any step keeps
// the window open. An exception counts as a refusal too, which is why the code catches it here,
// where mayClose can be set, instead of using RunGuarded().
void TMainForm::closeEvent(QCloseEvent *event)
{
    bool mayClose = true;
    try {
        // A text typed into a cell and not yet written is the row's change: it is
        // written first, so the question about unsaved changes covers it.
        if (!CommitOpenEditor())
            mayClose = false;
        else if (qryVedom.active()
            && (qryVedom.state() == TDataSetState::Edit || qryVedom.state() == TDataSetState::Insert))
            mayClose = m_sheet->SettlePending(
                QStringLiteral("Желаете ли да запаметите последните промени\n\rпреди да напуснете приложението?"), true,
                true);
    } catch (...) {
        HandleApplicationException(std::current_exception());
        mayClose = false;
    }
    if (!mayClose) {
        event->ignore();
        return;
    }
    if (m_helpForm)
        m_helpForm->hide();
    // Accepted before the backup, so a failing archive does not keep the window open.
    event->accept();
    // The dated archive that closing leaves in the data folder.
    RunGuarded([] { AutoBackup(); });
}

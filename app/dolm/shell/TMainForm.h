#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "ChooseNkidHook.h"
#include "DataSet.h"
#include "IAttendanceMonthForm.h"
#include "IMainFormView.h"
#include "IVedomSheetHost.h"
#include "InfoPageTexts.h"
#include "TMainMenu.h"
#include "TMenuCommand.h"
#include "TUpdateCheckState.h"
#include "TodayClock.h"
#include "Uved62Seams.h"

class IMonthCarryOver;
class QAbstractButton;
class QPushButton;
class QDockWidget;
class QLabel;
class QStackedWidget;
class MasterDetailLink;
class TMainFormCompanions;
class TMainTopPanel;
class TRecentLinks;
class TBottomPaneController;
class THelpForm;
class TInfoBar;
class TInfoPageBank;
class TInfoPageExtVedom;
class TInfoPageObez;
class TInfoTextPage;
class TRightPaneController;
class TSideBar;
class TStartPage;
class Tpane_legend;
class TTipDlg;
class TVedomGrid;
class TVedomSheet;
struct IStartWizard;

// The main window: the start page, or the payroll sheet of the shown month with its
// top panel, legend or find bar and grid; the quick-access link strip above both and
// the main menu built from its table. It is the program's IMainFormView and the
// sheet's host. The seams (carry-over, first-run wizard, activity chooser, hint
// balloon) are handed in by the shell (TDolmShell) or by a test; without them their
// steps do nothing.
// "Today" comes from the clock it is given: the month it opens on and the start page's
// birthdays count from it.
class TMainForm : public QMainWindow, public IMainFormView, public IVedomSheetHost, private IMenuCommandHost
{
    Q_OBJECT
public:
    explicit TMainForm(TTodayClock today, QWidget *parent = nullptr);
    ~TMainForm() override;

    // Seams (not owned).
    void SetHelpForm(THelpForm *helpForm);
    // Without a carry-over the menu's carry-over row is hidden.
    void SetCarryOver(IMonthCarryOver *carryOver);
    void SetStartWizard(IStartWizard *wizard) { m_startWizard = wizard; }
    IStartWizard *StartWizard() const { return m_startWizard; }
    void SetNkidChooser(TChooseNkidHook hook);
    // The attendance form of a month for the checks before a declaration; without one
    // that step is skipped.
    void SetPrisFormCreator(TCreatePrisForm creator) { m_createPrisForm = std::move(creator); }
    // The additional-agreement notification of the re-assignment; without one the
    // re-assignment does nothing.
    void SetNewUved62DopSpor(TNewUved62DopSpor function) { m_newUved62DopSpor = std::move(function); }
    // The notification list that links a notification to a payroll row; without one
    // the appointment dialog offers no list.
    void SetShowUv62List(TShowUv62List function) { m_showUv62List = std::move(function); }
    const TShowUv62List &ShowUv62List() const { return m_showUv62List; }
    // A row of the main menu whose command lives in another library.
    void AddMenuCommand(TMenuCommand command);
    // The rows of the maintenance commands (renumbering, the check of the benefit
    // links, the UP-2 reset) and of the help menu (help and about).
    void AddMaintenanceCommands();
    void AddHelpCommands();
    // A control that a locked month disables (ApplyMonthLock).
    void RegisterLockSensitive(QWidget *control);
    // A button that a locked month disables and whose command, whenever it runs,
    // checks the lock first (IsEditLocked) through the command runner.
    void RegisterLockSensitive(QAbstractButton *button, std::function<void()> command);
    // A button of the top panel's place for the program's buttons (ordered by place)
    // that runs a registered row of the main menu by its name, as a click on the row
    // does. Raises EAssertionFailed when no row has that name: no button stands
    // without its command.
    QPushButton *AddTopPanelButton(const QString &name, const QString &caption, int place, const QString &command);
    // The same with a command of its own run with the marks of a row; a button marked
    // mkDisabledWhenLocked is disabled in a locked month.
    QPushButton *AddTopPanelButton(const QString &name, const QString &caption, int place, unsigned marks,
                                   std::function<bool()> handler);
    // Adds the rows of the command map that the window runs itself besides entry,
    // carry-over and exit: working days, pay date, recalculations, change of data,
    // data check, paragraphs and the grid's recalculation; binds the top panel's
    // working-days label. The shell calls it once after creating the window.
    void AddOwnCommands();
    // A pane docked on the right, shown whenever the payroll sheet is shown and hidden
    // with it; closed by the clerk, it stays hidden until the sheet is shown again.
    void AddSheetDock(QDockWidget *dock);

    // IMainFormView and IVedomSheetHost.
    int Year() const override { return m_year; }
    int Month() const override { return m_month; }
    QDate MonthDate() const override;
    bool IsEditLocked() override;
    // The lock check for a month other than the shown one (a command that writes it).
    bool IsEditLocked(const QDate &month) override;
    DataSet &VedomDataset() override { return qryVedom; }
    FolderDb Db() const override;
    TDolmOperator &Engine() override;
    int BrDni() const override { return m_brDni; }
    bool CarryOverRunning() const override { return m_carryOverRunning; }
    void FocusField(const QString &fieldName) override;
    void BenefitsChanged() override;

    // Switch the shown month; a pending edit of the sheet is settled by the question first.
    void SetYear(int year) override;
    void SetMonth(int month) override;
    // Shows the sheet of the shown month.
    void StartEntry();
    // Fills an empty month from the previous one through the carry-over.
    void OpenMonth();
    // Reloads the month's figures into the top panel, then the lock.
    void ShowMonthInfo();
    // Reads the sheet's rows again, keeping the current one (not while a row is edited).
    void RefreshSheet() { refreshSheet(); }
    // Reads the lock of the shown month and enables or disables what it bars.
    void ApplyMonthLock();
    // True while the sheet is hidden; else the warning and false.
    bool EnsureEntryClosed() override;
    void ShowCaption();
    // Fills the start page: the last months, the head counts and the birthdays.
    void RefreshStartPage();
    // Opens the first-run wizard when the months table is empty.
    void CheckFirstRun();
    // Deletes the report previews' temporary files ("dlm*.tmp" of TempFolder()).
    static void DeleteTempFiles();
    // Runs the grid's enter routine: the working days question, a first row.
    void EnterGrid();

    // The commands of the window, as their buttons and menu items run them.
    void N2Click();             // "... на &персонал"
    void N1Click();             // "&Изход"
    void AHMMenuItem15Click();  // "П&рехвърляне на данни между месеците"
    void PriorMonthClick();     // "Към миналия месец"
    void NextMonthClick();      // "Към следващия месец"
    void EndEntryClick();       // "Край на въвеждане"
    void PostClick();           // "Запис"
    void CancelClick();         // "Отказ"
    void DeleteClick();         // "Освобождаване на служител"
    void LockClick();           // "Забраняване на промени в месеца"
    void UnlockClick();         // "Позволяване на промени в месеца"
    // The commands of AddOwnCommands; false when they ended early.
    bool AHMMenuItem2Click();   // "Промяна на &броя работни дни"
    bool IzplatNaClick();       // "Заплатите за изплатени на дата"
    bool AHMMenuItem4Click();   // "Преизчисляване за избрания &човек"
    bool AHMMenuItem5Click();   // "&Преизчисляване за всички"
    bool N7Click();             // "&Смяна на данните"
    bool N74Click();            // "&Проверка на данните"
    bool N78Click();            // "&Прегенериране на параграфите за платежни"
    bool N49Click();            // grid popup "&Преизчисляване"
    // The checks before a declaration over the shown sheet: on the first wrong row
    // the page "ExtVedom" opens with the wrong field's edit (or the grid's column)
    // focused. True when a declaration may be made.
    bool CheckBeforeDeclaration();
    // Re-assigns the current person under an additional agreement ("Преназначаване");
    // the window then shows the rows as they are now. True when the old row was ended;
    // false without a notification function or in a locked month.
    bool Reassign();

    void N80Click();            // "&Актулизация през Интернет"
    void N81Click();            // "&Изпращане на данни за проверка през Интернет"
    void N_FRCClick();          // "Програма за болнични (на ФРЦ)"
    void N108Click();           // "Информация за новите версии"
    // The background update check's report: shows or hides the update notice.
    void UpdateStatusChanged(TUpdateCheckState state);
    bool N41Click();            // "Пре&номериране..."; true when the answer was No
    void N105Click();           // "Проверка за коректност на данните"
    void N210Click();           // "Нулиране на таблиците за УП-2"
    void N44Click();            // "&Помощна информация"
    void N46Click();            // "&За програмата"

    // The backup rows of "&Сервиз", added by the program: "&Архивиране" and the
    // backup device chooser.
    void AddBackupCommands();
    void AHMMenuItem6Click();   // "&Архивиране"
    void N102Click();           // "Смяна на устройството за архивиране и запис на декларации"

    // The panes (the information bar, the side bar, the docked panes, the start page).
    // The information bar's refresh routines; the page "Default" shows.
    void CreateInfoPanes();
    void FreeInfoPanes();
    // Refreshes the active page of the information bar and its title.
    void RefreshInfoPane();
    // The current person's benefits or deductions (after Udrujka), the benefits pane
    // first when one is set.
    void RefreshObezList();
    // The side-bar buttons: each toggles and runs its click, as the buttons do.
    void N67Click();            // "&Легенда"
    void N68Click();            // "&Обезщетения"
    void N69Click();            // "&Удръжки"
    void N72Click();            // "Попълване на данни за декларация &1 за ФРЦ"
    // A button of a pane or page whose click runs through the window's guard; a
    // lock-sensitive one runs IsEditLocked first and is disabled in a locked month.
    void RegisterPaneButton(QAbstractButton *button, bool lockSensitive, std::function<void()> click);
    // The benefits pane's part of the list: it takes the row and reopens the list.
    void SetObezListRefresher(std::function<void()> refresher) { m_obezListRefresher = std::move(refresher); }
    // The kind of a new benefit (false) or deduction (true): its ID, 0 when cancelled.
    void SetObezKindChooser(std::function<int(QWidget *parent, bool udrujka)> chooser)
    {
        m_obezKindChooser = std::move(chooser);
    }
    // Opens the civil contracts of a month; without one the start page's last
    // civil-contract month is no link.
    void SetCivilContractListOpener(std::function<void(const QDate &)> opener);
    // The day counts the page "Default" lists, in their order (the payslip's).
    void SetDayCountLines(QList<TDayCountLine> lines) { m_dayCountLines = std::move(lines); }
    // True while a walk over the sheet must not refresh the information bar.
    bool SuppressInfoRefresh() const { return m_suppressInfoRefresh; }
    void SetSuppressInfoRefresh(bool suppress) { m_suppressInfoRefresh = suppress; }
    TInfoBar *InfoBar() const { return pan_Info; }
    TSideBar *SideBar() const { return pan_SideBar; }
    TBottomPaneController &BottomPane() { return *m_bottomPane; }
    TRightPaneController &RightPane() { return *m_rightPane; }
    Tpane_legend *LegendPane() const { return m_legendPane; }
    TStartPage *StartPageView() const { return m_startPage; }
    // The empty corner at the upper right of the start page, for the update notice.
    QWidget *StartPageNoticeArea() const;
    TInfoPageObez *ObezPage(bool udrujka) const { return udrujka ? m_udrujPage : m_obezPage; }
    TInfoPageBank *BankPage() const { return m_bankPage; }
    TInfoPageExtVedom *ExtVedomPage() const { return m_extVedomPage; }
    TInfoTextPage *GeneralInfoPage() const { return m_generalPage; }
    TInfoTextPage *UvedInfoPage() const { return m_uvedPage; }

    bool EntryShown() const;
    bool MonthLocked() const { return m_monthLocked; }
    int ObBrDni() const { return m_obBrDni; }
    double MRZ() const { return m_mrz; }
    int KlasVid() const { return m_klasVid; }

    TVedomSheet &Sheet() { return *m_sheet; }
    TVedomGrid *Grid() const { return grid1; }
    TMainTopPanel *TopPanel() const { return pan_Top; }
    QWidget *EntryPanel() const { return panEnter; }
    QWidget *StartPage() const { return pan_Start; }
    QWidget *FastMenu() const { return pan_FastMenu; }
    TMainMenu &MainMenu() { return *m_menu; }
    // The companion programs: their seams, the update check and its notice.
    TMainFormCompanions &Companions() { return *m_companions; }
    TTipDlg &TipDlg() { return *m_tipDlg; }
    DataSet &DecaTable() { return tblDeca; }
    // The current person's benefits (ID, Ime, Sumax, BrDni), opened by the benefits pane.
    DataSet &ObezDataset() { return qry_Obez; }
    // The current person's sick-leave certificates (dolmBolnList2 of the row's EGN),
    // reopened by the page "Default" for the current row.
    DataSet &BolnListDataset() { return qry_BolnList; }
    // True when the benefits list shows deductions; false until the pages that switch it.
    bool Udrujka() const { return m_udrujka; }
    QLabel *StatusCaptionLabel() const { return m_statusCaption; }
    QLabel *StatusTextLabel() const { return m_statusText; }

signals:
    // For the panes of the window.
    void sheetOpened();
    void currentRowChanged();
    void rowPosted();
    void rowCancelled();
    void sheetEmptyChanged(bool empty);
    // The current person's benefit records changed.
    void benefitsChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // IMenuCommandHost.
    bool CommitOpenEditor() override;
    bool PostPendingEdit() override;
    bool AskPendingEdit() override;
    void CountUse(QAction *action) override;

    void buildMenu();
    void buildEntryPanel();
    // The pages, the side bar, the legend pane, the start page and their menu rows.
    void buildPanes();
    void sideBarClick(const QString &button);
    void pageShown(int page);
    void refreshInfoBar();
    void showBenefits(bool udrujka);
    void ShowGeneralInfo();
    // The page "Default"'s list of the current person's certificates.
    void buildBolnList();
    void reopenBolnList();
    void ShowUvedInfo();
    void ShowExtVedomInfo();
    void applyExtVedomDefaults();
    void ShowBankInfo();
    void obezNewClick(bool udrujka);
    void obezEditClick(bool udrujka);
    void obezDeleteClick(bool udrujka);
    void lastMonthClick();
    void lastMonthGrDogClick();
    // OpenMonth: the benefits and deductions pages are switched off.
    void raiseMonthPanes();
    void connectTopPanel();
    void prepareDatasets();
    void sheetChanged();
    void updateStatus();
    void placeHelpForm();
    // Switches the shown month, settling a pending edit first; false when refused.
    bool switchMonth(int year, int month);
    void reopenSheet();
    // The month switch of the arrow buttons with the cursor back on the same person.
    void moveToMonth(int year, int month);
    void focusGrid();
    // The popup menu of the grid on a right click.
    void connectGridPopup();
    // The side bar's "Копиране", which pops up the declarations' popup menu and stands
    // only while that menu holds a row.
    void connectCopyPopup();
    void copyClick();
    // The change of data folder: the window's own datasets are closed before the
    // folder's connection goes and opened again on the folder open afterwards.
    void closeOwnDatasets();
    void reopenOwnDatasets();
    // Reopens the remembered folder after a failed change; false when the program
    // was asked to end.
    bool restoreDataFolder(const QString &folder);
    // Reads the sheet's rows again after a computation wrote them.
    void refreshSheet();

    DataSet qryVedom;
    DataSet tblDeca;
    DataSet qry_Obez;
    DataSet qry_BolnList;
    std::unique_ptr<MasterDetailLink> m_decaLink;
    std::unique_ptr<TVedomSheet> m_sheet;
    TTodayClock m_today;

    int m_year = 0;
    int m_month = 0;
    int m_brDni = 0;
    int m_obBrDni = 0;
    double m_mrz = 0;
    int m_klasVid = 0;
    bool m_monthLocked = false;
    bool m_carryOverRunning = false;
    bool m_firstShow = true;
    bool m_udrujka = false;
    // The last state the sheet reported (for the panes' signals).
    TDataSetState m_lastState = TDataSetState::Inactive;
    bool m_lastEmpty = true;
    bool m_posted = false;

    IMonthCarryOver *m_carryOver = nullptr;
    IStartWizard *m_startWizard = nullptr;
    QPointer<THelpForm> m_helpForm;
    TTipDlg *m_tipDlg = nullptr;
    TMainMenu *m_menu = nullptr;
    TMainFormCompanions *m_companions = nullptr;
    TRecentLinks *m_recentLinks = nullptr;
    QList<QPointer<QWidget>> m_lockSensitive;
    // The window's datasets open before a change of data folder.
    bool m_sheetWasOpen = false;
    bool m_decaWasOpen = false;
    bool m_obezWasOpen = false;
    bool m_bolnListWasOpen = false;
    TRightPaneController *m_rightPane = nullptr;
    TBottomPaneController *m_bottomPane = nullptr;
    TInfoBar *pan_Info = nullptr;
    TSideBar *pan_SideBar = nullptr;
    Tpane_legend *m_legendPane = nullptr;
    TStartPage *m_startPage = nullptr;
    TInfoTextPage *m_generalPage = nullptr;
    TInfoTextPage *m_uvedPage = nullptr;
    TInfoPageObez *m_obezPage = nullptr;
    TInfoPageObez *m_udrujPage = nullptr;
    TInfoPageBank *m_bankPage = nullptr;
    TInfoPageExtVedom *m_extVedomPage = nullptr;
    bool m_suppressInfoRefresh = false;
    bool m_extVedomDefaultsQueued = false;
    QDate m_lastMonth;
    QDate m_lastMonthGrDog;
    QList<TDayCountLine> m_dayCountLines;
    std::function<void()> m_obezListRefresher;
    std::function<int(QWidget *, bool)> m_obezKindChooser;
    std::function<void(const QDate &)> m_grDogOpener;
    TCreatePrisForm m_createPrisForm;
    TNewUved62DopSpor m_newUved62DopSpor;
    TShowUv62List m_showUv62List;

    QStackedWidget *m_faces = nullptr;
    QWidget *pan_FastMenu = nullptr;
    QWidget *pan_Start = nullptr;
    QWidget *panEnter = nullptr;
    TMainTopPanel *pan_Top = nullptr;
    TVedomGrid *grid1 = nullptr;
    QLabel *m_statusCaption = nullptr;
    QLabel *m_statusText = nullptr;
    QString m_appHint;
};

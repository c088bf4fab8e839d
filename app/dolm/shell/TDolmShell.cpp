#include "TDolmShell.h"

#include <functional>
#include <utility>

#include <QCoreApplication>
#include <QDockWidget>

#include "BenefitsFormsCommands.h"
#include "BrowserLaunchers.h"
#include "ClassifierFiles.h"
#include "DebugShowDataset.h"
#include "DeclarationsCommands.h"
#include "DeclarationsFormsCommands.h"
#include "EQdException.h"
#include "FishRows.h"
#include "IMonthDataPrompts.h"
#include "IWaitingForm.h"
#include "KoopMode.h"
#include "PayrollFormsCommands.h"
#include "PersonnelFormsCommands.h"
#include "PrintSobstVedomost.h"
#include "QtPrinterPageOutput.h"
#include "Regions.h"
#include "ReportsFormsCommands.h"
#include "SystemPrinterCatalogue.h"
#include "TBackupForm.h"
#include "TBolnOptionsForm.h"
#include "TBottomPaneController.h"
#include "TCopyForm.h"
#include "TDanniForm.h"
#include "TDataMod.h"
#include "TDesktopUrlOpener.h"
#include "TDeclRunState.h"
#include "TDolmOperator.h"
#include "THelpForm.h"
#include "TInfoPageExtVedom.h"
#include "TIzborOblasti.h"
#include "TLogForm.h"
#include "TMainForm.h"
#include "TMainFormCompanions.h"
#include "TMainWindowHost.h"
#include "TMonthCarryOver.h"
#include "TMonthDataPrompts.h"
#include "TMvkPrintPrw.h"
#include "TMvkPrnPrwForm.h"
#include "TNewObezForm.h"
#include "TObezEditFormFactory.h"
#include "TObezOptionsForms.h"
#include "TProcessStarter.h"
#include "TShowDatasetForm.h"
#include "TStartWizard.h"
#include "TSideBar.h"
#include "TWaitingForm.h"
#include "TodayClock.h"
#include "Tform_NKID.h"
#include "Tpane_Deca.h"
#include "Tpane_ExtVedom.h"
#include "Tpane_Obez.h"
#include "WidgetMessageSink.h"

namespace {

// Runs the undo step of an installation when it goes.
class ScopedInstall
{
public:
    explicit ScopedInstall(std::function<void()> undo) : m_undo(std::move(undo)) {}
    ~ScopedInstall() { m_undo(); }
    ScopedInstall(const ScopedInstall &) = delete;
    ScopedInstall &operator=(const ScopedInstall &) = delete;

private:
    std::function<void()> m_undo;
};

// Installs a process-wide object through a setter that hands back the one it
// replaces; the replaced one comes back when the guard goes.
template <typename T>
class ScopedReplace
{
public:
    using Setter = T *(*)(T *);
    ScopedReplace(Setter setter, T *object) : m_setter(setter), m_previous(setter(object)) {}
    ~ScopedReplace() { m_setter(m_previous); }
    ScopedReplace(const ScopedReplace &) = delete;
    ScopedReplace &operator=(const ScopedReplace &) = delete;

private:
    Setter m_setter;
    T *m_previous;
};

} // namespace

// The windows the libraries below open through their interfaces.
struct TDolmShell::Windows {
    TWaitingFormFactory waitingForms;
    ScopedWaitingFormFactory installedWaitingForms{&waitingForms};
    TCopyFormFactory copyForms;
    ScopedCopyWindowFactory installedCopyForms{&copyForms};
    TBackupFormFactory backupForms;
    ScopedPleaseWaitWindowFactory installedBackupForms{&backupForms};
    ScopedShowDatasetHook installedDatasetView{&TShowDatasetForm::ShowDataset};
    ScopedInstall installedLogViewer{[] { WidgetMessageSink::SetLogViewer({}); }};

    Windows() { WidgetMessageSink::SetLogViewer(&TLogForm::ShowLog); }
};

// The system's printers, the printed pages through Qt and the preview window; the data
// module with what it is given before its creation.
struct TDolmShell::Services {
    SystemPrinterCatalogue printerCatalogue;
    ScopedReplace<IPrinterCatalogue> installedPrinterCatalogue{&SetPrinterCatalogue, &printerCatalogue};
    QtPrinterPageOutput printerPageOutput;
    ScopedReplace<IPrinterPageOutput> installedPrinterPageOutput{&SetPrinterPageOutput, &printerPageOutput};
    TMvkPrnPrwForm previewWindow;
    ScopedReplace<IPreviewWindow> installedPreviewWindow{&SetPreviewWindow, &previewWindow};
    // The browser the HTML reports open in; the payroll sheet's self-insured part.
    TProcessStarter browserStarter;
    TDesktopUrlOpener browserOpener;
    ScopedBrowserLaunchers installedBrowserLaunchers{&browserStarter, &browserOpener};
    ScopedInstall installedSobstVedomost{[] { SetPrintSobstVedomost(nullptr); }};

    TDanniFormChooser chooser;
    ScopedInstall installedDataMod{[] { SetDataMod(nullptr); }};
    TDataMod dataMod;
    // The windows in which the computations ask for missing month data.
    TMonthDataPrompts monthDataPrompts;
    ScopedMonthDataPrompts installedMonthDataPrompts{&monthDataPrompts};
    // The benefit windows: the edit window of a record and the kinds' options windows.
    TObezEditFormFactory obezEditForms;
    ScopedObezEditDialogFactory installedObezEditForms{&obezEditForms};
    TObezOptionsForms obezOptionsForms;
    ScopedObezOptionsForms installedObezOptionsForms{&obezOptionsForms};

    explicit Services(IStartupProgress *progress)
    {
        SetDataMod(&dataMod);
        SetPrintSobstVedomost([this](TVedomostWriter &writer, int godina, int mesec) {
            PrintSobstVedomost(dataMod.Db(), DolmOperatorOf(dataMod.Operator()), writer, godina, mesec);
        });
        // While the start-up window is shown, the check of the tables reports into it.
        dataMod.SetStartupProgress(progress);
        dataMod.SetOperatorFactory([](const FolderDb &db, TFirmCaptionsSource captions) {
            return std::make_unique<TDolmOperator>(db, std::move(captions));
        });
        dataMod.SetPreviewFactory([] { return std::make_unique<TMvkPrintPrw>(); });
        dataMod.SetFirmChooser(&chooser);
        obezOptionsForms.Register(TObezOptionsWindow::PastMonths,
                                  [](QWidget *parent) { return std::make_unique<TBolnOptionsForm>(parent); });
        QObject::connect(&dataMod, &TDataMod::terminateRequested, QCoreApplication::instance(),
                         &QCoreApplication::quit);
    }
};

// The main window on the system's clock with its hint balloon and carry-over,
// installed as MainForm() while it exists, and the view of it that the forms
// libraries get.
struct TDolmShell::MainWindow {
    // The first-run wizard the window opens while the months table is empty, and the
    // menu opens again.
    TStartWizard startWizard{&SystemToday};
    TMainForm form{&SystemToday};
    ScopedInstall installedForm{[] { SetMainForm(nullptr); }};
    THelpForm helpForm;
    TMonthCarryOver carryOver;
    TMainWindowHost host{form};
    // What the declarations keep between their runs.
    TDeclRunState declRunState;
    ScopedInstall installedClassifierAccess{[] { SetClassifierCabinetAccess({}); }};

    MainWindow() { SetMainForm(&form); }
};

TDolmShell::TDolmShell() : m_windows(std::make_unique<Windows>()) {}

TDolmShell::~TDolmShell()
{
    m_main.reset();
    m_services.reset();
    m_windows.reset();
}

bool TDolmShell::Wire(IStartupProgress *progress)
{
    // The cooperative mode of the insurable-income limits, from "dolm.ini".
    ReadKoopMode();
    FillRegions();
    m_services = std::make_unique<Services>(progress);
    if (!m_services->dataMod.DataModuleCreate())
        return false;

    // The main window, then the hint balloon it drives, and the first-run wizard. The
    // caption follows the firm's name and town whenever they are stored.
    m_main = std::make_unique<MainWindow>();
    TMainForm &form = m_main->form;
    form.SetHelpForm(&m_main->helpForm);
    form.SetCarryOver(&m_main->carryOver);
    form.SetStartWizard(&m_main->startWizard);
    QObject::connect(&m_services->dataMod, &TDataMod::firmNamesChanged, &form, &TMainForm::ShowCaption);
    wireCommands();
    wirePanes();
    form.show();
    return true;
}

TDataMod &TDolmShell::DataMod()
{
    if (!m_services)
        throw EAssertionFailed(QStringLiteral("TDolmShell::DataMod before Wire"));
    return m_services->dataMod;
}

TMainForm &TDolmShell::MainForm()
{
    if (!m_main)
        throw EAssertionFailed(QStringLiteral("TDolmShell::MainForm before Wire"));
    return m_main->form;
}

void TDolmShell::wireCommands()
{
    TMainForm &form = m_main->form;
    IMainWindowHost &host = m_main->host;
    form.AddOwnCommands();
    form.AddBackupCommands();
    // The commands whose windows live in the forms libraries.
    AddPayrollFormsCommands(host);
    // The classifiers: browsing from the reports menu, and the activity code of the
    // payroll sheet's rows. Their files are unpacked from the cabinets by the archiver.
    SetClassifierCabinetAccess(ArchiverCabinetAccess());
    AddPersonnelFormsCommands(host);
    AddReportsFormsCommands(host);
    AddBenefitsFormsCommands(host);
    AddDeclarationsCommands(host, m_main->declRunState);
    AddDeclarationsFormsCommands(host);
    form.SetNkidChooser([](QWidget *parent, bool use2008, QString &code, QString &name) {
        return Tform_NKID::ChooseNKID(use2008, code, name, parent);
    });
    form.AddMaintenanceCommands();
    form.AddHelpCommands();
    // The companion programs' rows; the updater and the uploader are looked up now.
    form.Companions().AddMenuRows(form.MainMenu());
}

void TDolmShell::wirePanes()
{
    TMainForm &form = m_main->form;
    // The benefits pane, docked on the right and shown with the payroll sheet.
    Tpane_Obez *obezPane = Tpane_Obez::CreateDocked(
        {form.VedomDataset(), form.ObezDataset(), [&form] { return form.IsEditLocked(); },
         [&form] { return form.MonthDate(); }, {}, [&form] { return form.Udrujka(); }},
        &form);
    form.AddSheetDock(obezPane->Dock());
    for (QWidget *button : obezPane->LockSensitive())
        form.RegisterLockSensitive(button);
    obezPane->RefreshOn(&form, &TMainForm::sheetOpened, &TMainForm::currentRowChanged, &TMainForm::rowPosted,
                        &TMainForm::rowCancelled, &TMainForm::sheetEmptyChanged);
    QObject::connect(&form, &TMainForm::benefitsChanged, obezPane, &Tpane_Obez::BenefitsChanged);
    // The children pane follows the sheet; the window's bottom pane docks it.
    auto *decaPane = new Tpane_Deca(form.DecaTable(), &form);
    decaPane->hide();
    decaPane->RefreshOn(&form, &TMainForm::sheetOpened, &TMainForm::currentRowChanged, &TMainForm::sheetEmptyChanged);
    QObject::connect(decaPane, &Tpane_Deca::childrenChanged, &form, [&form] { form.BenefitsChanged(); });
    // "Майчинство" docks the children pane under the sheet and takes it away again;
    // it excludes "Легенда". The month options row toggles it and runs its click.
    const QString decaButton = QStringLiteral("btn_Deca");
    form.SideBar()->AddButton(decaButton, QStringLiteral("Майчинство"), sbgBottomPane, [&form, decaPane, decaButton] {
        if (form.SideBar()->IsDown(decaButton)) {
            DataSet &deca = form.DecaTable();
            if (deca.active())
                deca.refresh();
            decaPane->SetGodina(form.Year());
            decaPane->Refresh();
            form.BottomPane().DockForm(decaPane);
        } else {
            form.BottomPane().HidePane();
        }
    });
    // Closed from its title strip, the pane takes its button up.
    QObject::connect(&form.BottomPane(), &TBottomPaneController::paneHidden, &form,
                     [&form, decaButton] { form.SideBar()->SetDown(decaButton, false); });
    form.AddMenuCommand({QStringLiteral("&Опции за месеца"), QStringLiteral("&Деца, болнични за раждане, майчинство"),
                         QStringLiteral("N70"), 213, mkCounts, {}, [&form, decaButton] {
                             form.SideBar()->ToggleAndClick(decaButton);
                             return true;
                         }});
    // The declaration-data pane: no command shows it; while visible it follows the sheet.
    auto *extVedomPane = new Tpane_ExtVedom(&form);
    extVedomPane->hide();
    extVedomPane->RefreshOn(&form, &TMainForm::sheetOpened, &TMainForm::currentRowChanged);
    // The information bar: the pane takes the row and reopens the benefits list, the
    // dialog chooses the kind of a new record, the payslip's day counts are listed.
    form.SetObezListRefresher([obezPane] { obezPane->RefreshObezList(); });
    form.SetObezKindChooser([](QWidget *parent, bool udrujka) {
        TNewObezForm dialog(parent);
        dialog.SetIsUdrujka(udrujka);
        return dialog.exec() == QDialog::Accepted ? dialog.VidID() : 0;
    });
    form.ExtVedomPage()->SetOblastChooser(
        [](QWidget *parent, QString &name) { return TIzborOblasti::Choose(parent, name); });
    form.SetDayCountLines(FishDayCountLines());
}

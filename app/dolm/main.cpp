#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QTimer>

#include "ClassifierFiles.h"
#include "DebugShowDataset.h"
#include "FishRows.h"
#include "IWaitingForm.h"
#include "KoopMode.h"
#include "N4Click.h"
#include "QdVersion.h"
#include "QtPrinterPageOutput.h"
#include "Regions.h"
#include "SingleInstance.h"
#include "SystemPrinterCatalogue.h"
#include "TBackupForm.h"
#include "TBolnOptionsForm.h"
#include "TBottomPaneController.h"
#include "TChoosePeriodForm.h"
#include "TCopyForm.h"
#include "TDanniForm.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TEnterGDForm.h"
#include "THelpForm.h"
#include "TInfoPageExtVedom.h"
#include "TIzborOblasti.h"
#include "TLogForm.h"
#include "TMainForm.h"
#include "TMainFormCompanions.h"
#include "TGodIzravnForm2.h"
#include "TMonthCarryOver.h"
#include "TMonthDataPrompts.h"
#include "TMvkPrintPrw.h"
#include "TMvkPrnPrwForm.h"
#include "TNewObezForm.h"
#include "TObezEditFormFactory.h"
#include "TObezOptionsForms.h"
#include "TObezVidConfigurator.h"
#include "TQdApplication.h"
#include "TShowDatasetForm.h"
#include "TSideBar.h"
#include "TSplashForm.h"
#include "TSplashProgress.h"
#include "TWaitingForm.h"
#include "Tform_Dlj.h"
#include "Tform_NKID.h"
#include "Tpane_Deca.h"
#include "Tpane_ExtVedom.h"
#include "Tpane_Obez.h"
#include "WidgetMessageSink.h"

namespace {

// Keeps the log viewer installed for the run of the program.
struct LogViewerInstaller {
    LogViewerInstaller() { WidgetMessageSink::SetLogViewer(&TLogForm::ShowLog); }
    ~LogViewerInstaller() { WidgetMessageSink::SetLogViewer({}); }
};

// Keeps the main window installed as MainForm() while it exists.
struct MainFormInstaller {
    explicit MainFormInstaller(TMainForm *form) { SetMainForm(form); }
    ~MainFormInstaller() { SetMainForm(nullptr); }
    MainFormInstaller(const MainFormInstaller &) = delete;
    MainFormInstaller &operator=(const MainFormInstaller &) = delete;
};

} // namespace

int main(int argc, char **argv)
{
    KeepFileVersionMarker();
    // The application object names the program, sets the title and installs the
    // message boxes and the application-wide exception handler.
    TQdApplication app(argc, argv, QStringLiteral("dolm"), TQdApplication::DolmTitle());
    TWaitingFormFactory waitingForms;
    const ScopedWaitingFormFactory installedWaitingForms(&waitingForms);
    TCopyFormFactory copyForms;
    const ScopedCopyWindowFactory installedCopyForms(&copyForms);
    TBackupFormFactory backupForms;
    const ScopedPleaseWaitWindowFactory installedBackupForms(&backupForms);
    const ScopedShowDatasetHook installedDatasetView(&TShowDatasetForm::ShowDataset);
    const LogViewerInstaller logViewer;

    // Only one copy runs; the lock is held until the process ends.
    SingleInstance instance;
    if (!instance.acquireOrNotify())
        return 1;

    auto splash = std::make_unique<TSplashForm>();
    splash->show();
    QCoreApplication::processEvents();

    // The cooperative mode of the insurable-income limits, from "dolm.ini".
    ReadKoopMode();
    FillRegions();

    // The system's printers, the printed pages through Qt and the preview window.
    SystemPrinterCatalogue printerCatalogue;
    SetPrinterCatalogue(&printerCatalogue);
    QtPrinterPageOutput printerPageOutput;
    SetPrinterPageOutput(&printerPageOutput);
    TMvkPrnPrwForm previewWindow;
    SetPreviewWindow(&previewWindow);

    TDanniFormChooser chooser;
    TDataMod dataMod;
    SetDataMod(&dataMod);
    // While the start-up window is shown, the check of the tables reports into it.
    TSplashProgress splashProgress(splash.get());
    dataMod.SetStartupProgress(&splashProgress);
    dataMod.SetOperatorFactory([](const FolderDb &db, TFirmCaptionsSource captions) {
        return std::make_unique<TDolmOperator>(db, std::move(captions));
    });
    dataMod.SetPreviewFactory([] { return std::make_unique<TMvkPrintPrw>(); });
    dataMod.SetFirmChooser(&chooser);
    // The windows in which the computations ask for missing month data.
    TMonthDataPrompts monthDataPrompts;
    const ScopedMonthDataPrompts installedMonthDataPrompts(&monthDataPrompts);
    // The benefit windows: the edit window of a record and the kinds' options windows.
    TObezEditFormFactory obezEditForms;
    const ScopedObezEditDialogFactory installedObezEditForms(&obezEditForms);
    TObezOptionsForms obezOptionsForms;
    obezOptionsForms.Register(TObezOptionsWindow::PastMonths,
                              [](QWidget *parent) { return std::make_unique<TBolnOptionsForm>(parent); });
    const ScopedObezOptionsForms installedObezOptionsForms(&obezOptionsForms);
    QObject::connect(&dataMod, &TDataMod::terminateRequested, &app, &QCoreApplication::quit);
    if (!dataMod.DataModuleCreate())
        return 1;

    // The main window, then the hint balloon it drives. No first-run wizard or
    // activity chooser is installed yet: their steps do nothing.
    TMainForm mainForm;
    const MainFormInstaller installedMainForm(&mainForm);
    THelpForm helpForm;
    mainForm.SetHelpForm(&helpForm);
    TMonthCarryOver carryOver;
    mainForm.SetCarryOver(&carryOver);
    mainForm.SetStartWizard(nullptr);
    mainForm.AddOwnCommands();
    mainForm.AddBackupCommands();
    // The commands whose windows live in the other forms libraries.
    mainForm.AddMenuCommand({QStringLiteral("&Опции за месеца"), QStringLiteral("Годишно &изравняване"),
                             QStringLiteral("N87"), 209,
                             mkCounts | mkLocked | mkAsk | mkDisabledWhenLocked, {}, [] {
                                 RunGodIzravnCommand();
                                 return true;
                             }});
    // The civil contracts of the shown month while the sheet is shown, else of a
    // chosen month; the start page shows the latest contract month afterwards.
    mainForm.AddMenuCommand({QStringLiteral("&Въвеждане"), QStringLiteral("... на &граждански договори"),
                             QStringLiteral("N59"), 102, 0, {}, [&mainForm] {
                                 if (mainForm.EntryShown()) {
                                     TEnterGDForm::ShowGDList(mainForm.Year(), mainForm.Month(), &mainForm);
                                 } else {
                                     int year = mainForm.Year();
                                     int month = mainForm.Month();
                                     if (TChoosePeriodForm::ChoosePeriod(&mainForm, year, month,
                                                                         TPeriodSource::CivilContracts))
                                         TEnterGDForm::ShowGDList(year, month, &mainForm);
                                 }
                                 mainForm.RefreshStartPage();
                                 return true;
                             }});
    // The start page's latest contract month opens that month's contracts.
    mainForm.SetCivilContractListOpener([&mainForm](const QDate &month) {
        TEnterGDForm::ShowGDList(month, &mainForm);
        mainForm.RefreshStartPage();
    });
    mainForm.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("&Ведомост за трудови договори"),
                             QStringLiteral("N4"), 301, mkCounts | mkAsk, {}, [] { return N4Click(); }});
    mainForm.AddMenuCommand({QStringLiteral("&Настройки"), QStringLiteral("Видове &обезщетения"),
                             QStringLiteral("AHMMenuItem12"), 403, mkClosed, {}, [] {
                                 TObezVidConfigurator::ShowVidList(false);
                                 return true;
                             }});
    // The classifiers: browsing from the reports menu, and the activity code of the
    // payroll sheet's rows. Their files are unpacked from the cabinets by the archiver.
    SetClassifierCabinetAccess(ArchiverCabinetAccess());
    mainForm.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("&Национален класификатор на професиите 2011"),
                             QStringLiteral("N20061"), 320, mkCounts, {}, [&mainForm] {
                                 qint32 code = 0, subNumber = 0;
                                 QString name;
                                 Tform_Dlj::ChooseNKPD(mainForm.Year(), code, name, subNumber, &mainForm);
                                 return true;
                             }});
    mainForm.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("НКИД 2008"), QStringLiteral("N20081"), 321, 0,
                             {}, [&mainForm] {
                                 QString code, name;
                                 Tform_NKID::ChooseNKID(true, code, name, &mainForm);
                                 return true;
                             }});
    mainForm.SetNkidChooser([](QWidget *parent, bool use2008, QString &code, QString &name) {
        return Tform_NKID::ChooseNKID(use2008, code, name, parent);
    });
    mainForm.AddMenuCommand({QStringLiteral("&Настройки"), QStringLiteral("Видове &удръжки"),
                             QStringLiteral("N47"), 404, mkClosed, {}, [] {
                                 TObezVidConfigurator::ShowVidList(true);
                                 return true;
                             }});
    mainForm.AddMaintenanceCommands();
    mainForm.AddHelpCommands();
    // The companion programs' rows; the updater and the uploader are looked up now.
    mainForm.Companions().AddMenuRows(mainForm.MainMenu());
    // The benefits pane, docked on the right and shown with the payroll sheet.
    Tpane_Obez *obezPane = Tpane_Obez::CreateDocked(
        {mainForm.VedomDataset(), mainForm.ObezDataset(), [&mainForm] { return mainForm.IsEditLocked(); },
         [&mainForm] { return mainForm.MonthDate(); }, {}, [&mainForm] { return mainForm.Udrujka(); }},
        &mainForm);
    mainForm.AddSheetDock(obezPane->Dock());
    for (QWidget *button : obezPane->LockSensitive())
        mainForm.RegisterLockSensitive(button);
    obezPane->RefreshOn(&mainForm, &TMainForm::sheetOpened, &TMainForm::currentRowChanged, &TMainForm::rowPosted,
                        &TMainForm::rowCancelled, &TMainForm::sheetEmptyChanged);
    QObject::connect(&mainForm, &TMainForm::benefitsChanged, obezPane, &Tpane_Obez::BenefitsChanged);
    // The children pane follows the sheet; the window's bottom pane docks it.
    auto *decaPane = new Tpane_Deca(mainForm.DecaTable(), &mainForm);
    decaPane->hide();
    decaPane->RefreshOn(&mainForm, &TMainForm::sheetOpened, &TMainForm::currentRowChanged,
                        &TMainForm::sheetEmptyChanged);
    QObject::connect(decaPane, &Tpane_Deca::childrenChanged, &mainForm, [&mainForm] { mainForm.BenefitsChanged(); });
    // "Майчинство" docks the children pane under the sheet and takes it away again;
    // it excludes "Легенда". The month options row toggles it and runs its click.
    const QString decaButton = QStringLiteral("btn_Deca");
    mainForm.SideBar()->AddButton(decaButton, QStringLiteral("Майчинство"), sbgBottomPane,
                                  [&mainForm, decaPane, decaButton] {
                                      if (mainForm.SideBar()->IsDown(decaButton)) {
                                          DataSet &deca = mainForm.DecaTable();
                                          if (deca.active())
                                              deca.refresh();
                                          decaPane->SetGodina(mainForm.Year());
                                          decaPane->Refresh();
                                          mainForm.BottomPane().DockForm(decaPane);
                                      } else {
                                          mainForm.BottomPane().HidePane();
                                      }
                                  });
    // Closed from its title strip, the pane takes its button up.
    QObject::connect(&mainForm.BottomPane(), &TBottomPaneController::paneHidden, &mainForm,
                     [&mainForm, decaButton] { mainForm.SideBar()->SetDown(decaButton, false); });
    mainForm.AddMenuCommand({QStringLiteral("&Опции за месеца"), QStringLiteral("&Деца, болнични за раждане, майчинство"),
                             QStringLiteral("N70"), 213, mkCounts, {}, [&mainForm, decaButton] {
                                 mainForm.SideBar()->ToggleAndClick(decaButton);
                                 return true;
                             }});
    // The declaration-data pane: no command shows it; while visible it follows the sheet.
    auto *extVedomPane = new Tpane_ExtVedom(&mainForm);
    extVedomPane->hide();
    extVedomPane->RefreshOn(&mainForm, &TMainForm::sheetOpened, &TMainForm::currentRowChanged);
    // The information bar: the pane takes the row and reopens the benefits list, the
    // dialog chooses the kind of a new record, the payslip's day counts are listed.
    mainForm.SetObezListRefresher([obezPane] { obezPane->RefreshObezList(); });
    mainForm.SetObezKindChooser([](QWidget *parent, bool udrujka) {
        TNewObezForm form(parent);
        form.SetIsUdrujka(udrujka);
        return form.exec() == QDialog::Accepted ? form.VidID() : 0;
    });
    mainForm.ExtVedomPage()->SetOblastChooser(
        [](QWidget *parent, QString &name) { return TIzborOblasti::Choose(parent, name); });
    mainForm.SetDayCountLines(FishDayCountLines());
    mainForm.show();

    // The start-up window stays for one more second while the loop already runs.
    QTimer::singleShot(1000, &app, [&splash, &dataMod] {
        dataMod.SetStartupProgress(nullptr);
        splash->hide();
        splash.reset();
    });
    return app.exec();
}

/*
 * Ties the companion programs to the main window: it adds their menu rows, runs the background
 * update check, and starts the programs or the page of changes. Menu rows and the notice's buttons
 * call the form's click methods, while the work is done by the command methods here through
 * starter() and opener(). AddMenuRows is meant to run before FirstShown: its visibility conditions
 * read flags of this object, and FirstShown sets the last of them and applies visibility again.
 * The check's thread reports through the form, and UpdateStatusChanged passes a state on to the
 * notice.
 */
#include "TMainFormCompanions.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "BackupCommands.h"
#include "ChangesPage.h"
#include "CompanionPrograms.h"
#include "CompanionStart.h"
#include "ProgramFolder.h"
#include "QdMessages.h"
#include "SlotGuard.h"
#include "TDataMod.h"
#include "TDataUploadForm.h"
#include "TDesktopUrlOpener.h"
#include "TMainForm.h"
#include "TMainMenu.h"
#include "TProcessStarter.h"
#include "TQdUpdateBackgroundThread.h"
#include "TUpdateNotice.h"
#include "UpdateStatus.h"
#include "UploadExchange.h"

TMainFormCompanions::TMainFormCompanions(TMainForm &form)
    : QObject(&form), m_form(form), m_ownStarter(std::make_unique<TProcessStarter>()),
      m_ownOpener(std::make_unique<TDesktopUrlOpener>())
{
    setObjectName(QStringLiteral("MainFormCompanions"));
    m_notice = new TUpdateNotice(form.StartPage());
    m_notice->PlaceInUpperRightCorner(form.StartPage());
    connect(m_notice, &TUpdateNotice::updateRequested, this, [this] { m_form.N80Click(); });
    connect(m_notice, &TUpdateNotice::infoRequested, this, [this] { m_form.N108Click(); });
}

TMainFormCompanions::~TMainFormCompanions()
{
    // The check has to be over before this object goes, since its handler uses m_form and the
    // thread has this object as its parent.
    StopUpdateCheck();
}

void TMainFormCompanions::SetProcessStarter(IProcessStarter *starter)
{
    m_starter = starter;
}

void TMainFormCompanions::SetUrlOpener(IUrlOpener *opener)
{
    m_opener = opener;
}

IProcessStarter &TMainFormCompanions::starter()
{
    // Chosen at each call, so a starter set or cleared later takes effect at once.
    return m_starter ? *m_starter : *m_ownStarter;
}

IUrlOpener &TMainFormCompanions::opener()
{
    return m_opener ? *m_opener : *m_ownOpener;
}

void TMainFormCompanions::AddMenuRows(TMainMenu &menu)
{
    using namespace CompanionPrograms;
    // The conditions below read these flags through this, not copies of them. Both are set just
    // here, so FirstShown does not look for the two programs again.
    m_updaterPresent = IsProgramPresent(ProgramFolder(), UpdaterProgramName());
    m_uploaderPresent = IsProgramPresent(ProgramFolder(), UploaderProgramName());
    menu.Add({QStringLiteral("&Въвеждане"), QStringLiteral("Програма за болнични (на ФРЦ)"), QStringLiteral("N_FRC"), 104,
              0, [this] { return m_claimsPresent; }, [this] {
                  m_form.N_FRCClick();
                  return true;
              }});
    // The separator stands before the update row with the same place.
    menu.Add({QStringLiteral("&Сервиз"), QStringLiteral("-"), QStringLiteral("N79"), 510, 0,
              [this] { return m_updaterPresent || m_uploaderPresent; }, {}});
    menu.Add({QStringLiteral("&Сервиз"), QStringLiteral("&Актулизация през Интернет"), QStringLiteral("N80"), 510, 0,
              [this] { return m_updaterPresent; }, [this] {
                  m_form.N80Click();
                  return true;
              }});
    menu.Add({QStringLiteral("&Сервиз"), QStringLiteral("&Изпращане на данни за проверка през Интернет"),
              QStringLiteral("N81"), 511, 0, [this] { return m_uploaderPresent; }, [this] {
                  m_form.N81Click();
                  return true;
              }});
    menu.Add({QStringLiteral("&Помощ"), QStringLiteral("Информация за новите версии"), QStringLiteral("N108"), 602, 0,
              {}, [this] {
                  m_form.N108Click();
                  return true;
              }});
}

void TMainFormCompanions::FirstShown()
{
    m_claimsPresent =
        CompanionPrograms::IsProgramPresent(ProgramFolder(), CompanionPrograms::ClaimsProgramName());
    // The claims row was added while its flag was still false, so without this call it would stay
    // hidden.
    m_form.MainMenu().ApplyVisibility();
    // A thread that already exists makes a second call harmless to it: no second check is started.
    if (m_thread || !UpdateStatus::IsUpdaterUsable(ProgramFolder()))
        return;
    m_thread = new TQdUpdateBackgroundThread(ProgramFolder(), ProgramDataFolder(), this);
    // Connected before start(), so that the first state is not missed. The handler runs guarded
    // because an exception must not escape into Qt's event loop.
    connect(m_thread, &TQdUpdateBackgroundThread::StateChanged, this,
            [this](TUpdateCheckState state) { RunGuarded([this, state] { m_form.UpdateStatusChanged(state); }); });
    m_thread->start();
}

void TMainFormCompanions::StopUpdateCheck()
{
    // There is no thread when the updater was not usable or the window was never shown.
    if (m_thread)
        m_thread->Stop();
}

bool TMainFormCompanions::InteractiveUpdate()
{
    if (!CompanionStart::StartInteractiveUpdate(starter(), ProgramFolder()))
        return false;
    // Ends the loop without closing the window: no closing question, no closing
    // backup; the window's destroy steps run as the program unwinds.
    m_updateStarted = true;
    if (m_endProgram)
        m_endProgram();
    else
        QCoreApplication::exit(0);
    // exit(0) just asks the event loop to end and returns, so the caller still receives true.
    return true;
}

void TMainFormCompanions::Upload()
{
    // The entry is closed before anything is asked or archived; a refusal ends the upload.
    if (!m_form.EnsureEntryClosed())
        return;
    const QString firmLabel = UploadExchange::FirmLabel(DataMod().FirmName(), DataMod().FirmTown());
    const auto sender = TDataUploadForm::Execute(&m_form, firmLabel, TDataMod::IniFileName());
    if (!sender)
        return;
    const QString archive = m_makeArchive ? m_makeArchive() : MakeUploadArchive();
    // A name alone does not prove that the archive was written, so the file itself is looked for
    // as well.
    if (archive.isEmpty() || !QFileInfo::exists(archive)) {
        ShowWarning(QStringLiteral("Данните не могат да се архивират"));
        return;
    }
    // The ini file names the archive, so it is written once the archive exists; its path is what
    // the uploader is given.
    const QString uploadIni = UploadExchange::WriteUploadIni(ProgramDataFolder(), archive, firmLabel, *sender);
    CompanionStart::StartUploader(starter(), ProgramFolder(), uploadIni);
}

void TMainFormCompanions::ClaimsProgram()
{
    CompanionStart::StartClaimsProgram(starter(), ProgramFolder(), DataMod().DataFolder());
}

void TMainFormCompanions::OpenChangesPage()
{
    ChangesPage::Open(opener(), ProgramFolder());
}

void TMainFormCompanions::UpdateStatusChanged(TUpdateCheckState state)
{
    m_notice->UpdateStatusChanged(state);
}

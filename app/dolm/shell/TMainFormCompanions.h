#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>

#include "TQdUpdateBackgroundThread.h"
#include "TUpdateCheckState.h"

class IProcessStarter;
class IUrlOpener;
class TMainForm;
class TMainMenu;
class TUpdateNotice;

// Makes the dated archive of the current data folder for the upload and gives its
// full name; on a failure it shows its own warning and gives an empty name.
using TUploadArchiveMaker = std::function<QString()>;

// What the main window does with the companion programs beside the program: the
// menu rows that start them, the background update check with its notice on the
// start page, the upload of the firm's data and the page of changes. The program
// and exchange folders are ProgramFolder() and ProgramDataFolder(); the process
// starter, the browser, the archive maker and the program's end are seams.
class TMainFormCompanions : public QObject
{
    Q_OBJECT
public:
    explicit TMainFormCompanions(TMainForm &form);
    ~TMainFormCompanions() override;

    // Seams (not owned); nullptr restores the program's own.
    void SetProcessStarter(IProcessStarter *starter);
    void SetUrlOpener(IUrlOpener *opener);
    // How the program ends after the interactive update started; empty restores
    // QCoreApplication::exit(0), which stops the loop without closing the window.
    void SetProgramEnd(std::function<void()> end) { m_endProgram = std::move(end); }
    // An empty maker restores MakeUploadArchive of the open data folder.
    void SetUploadArchiveMaker(TUploadArchiveMaker maker) { m_makeArchive = std::move(maker); }

    // Adds the rows of the companion commands to the window's menu (the shell does, once,
    // after creating the window). The updater and the uploader are looked up now.
    void AddMenuRows(TMainMenu &menu);
    // At the window's first showing: the claims program is looked up and, when the
    // updater is usable, the background check starts.
    void FirstShown();
    // Asks the background check to stop and waits for it (one short step at most).
    void StopUpdateCheck();

    TUpdateNotice *Notice() const { return m_notice; }
    TQdUpdateBackgroundThread *UpdateThread() const { return m_thread; }
    // True once the interactive update was started: the program is ending.
    bool UpdateStarted() const { return m_updateStarted; }

    // The commands. Each shows its own messages; errors reach the caller.
    // Starts the interactive update and ends the program; false when it did not start.
    bool InteractiveUpdate();
    void Upload();
    void ClaimsProgram();
    void OpenChangesPage();
    void UpdateStatusChanged(TUpdateCheckState state);

private:
    IProcessStarter &starter();
    IUrlOpener &opener();

    TMainForm &m_form;
    std::unique_ptr<IProcessStarter> m_ownStarter;
    std::unique_ptr<IUrlOpener> m_ownOpener;
    IProcessStarter *m_starter = nullptr;
    IUrlOpener *m_opener = nullptr;
    TUploadArchiveMaker m_makeArchive;
    std::function<void()> m_endProgram;
    TUpdateNotice *m_notice = nullptr;
    QPointer<TQdUpdateBackgroundThread> m_thread;
    bool m_updaterPresent = false;
    bool m_uploaderPresent = false;
    bool m_claimsPresent = false;
    bool m_updateStarted = false;
};

#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "TFileList.h"
#include "TUpdateFileOperations.h"

class IUpdateView;
class THttpClient;

// The update engine: asks the update service for its file list, decides which files
// of the program folder are outdated, downloads and verifies them into the folder
// "update", and installs them with backups. Nothing is installed until every file
// is staged and verified; a failure while installing restores the whole folder.
class TCustomWebUpdater
{
public:
    using Fields = QList<std::pair<QString, QString>>;
    using Clock = std::function<QDateTime()>;
    using Waiter = std::function<void(int milliseconds)>;

    static constexpr qint64 UnknownSizeMaximum = 10000000;

    TCustomWebUpdater();
    virtual ~TCustomWebUpdater();
    TCustomWebUpdater(const TCustomWebUpdater &) = delete;
    TCustomWebUpdater &operator=(const TCustomWebUpdater &) = delete;

    // Settings of a run.
    void SetProgramDir(const QString &folder);
    const QString &ProgramDir() const { return m_programDir; }
    void SetCustomUrl(const QString &address) { m_customUrl = address; }
    void SetProxyServer(const QString &server) { m_proxyServer = server; }
    void SetProxyPort(int port) { m_proxyPort = port; }
    void SetSilent(bool silent) { m_silent = silent; }
    // The window's controls; nullptr runs without any.
    void SetView(IUpdateView *view) { m_view = view; }
    // The folder of "qdUpdateError.log" (the program's data folder by default).
    void SetLogFolder(const QString &folder) { m_logFolder = folder; }
    // "Now" for the error log.
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    // The first wait before a request is sent again (1000 ms); each further one doubles.
    void SetRetryBaseWait(int milliseconds) { m_retryBaseWaitMs = milliseconds; }
    // How a wait is spent (a local event loop by default).
    void SetWaiter(Waiter waiter) { m_waiter = std::move(waiter); }
    void SetTransferTimeout(int milliseconds);
    // The file operations of the installation (not owned; nullptr: the real ones).
    void SetFileOperations(IUpdateFileOperations *operations);
    // The waits of stopping a program: asking before ending it, between two looks,
    // and after SIGTERM.
    void SetStopWaits(int askPeriodMs, int pollMs, int killWaitMs);

    // The protocol.
    void SelectServer();
    const QUrl &ActiveAddress() const { return m_activeAddress; }
    virtual void LoadFileList();
    QString PostRequest(const Fields &fields);
    QString RequestChangeText(const QString &name);
    QByteArray GetExpectedMd5(const QString &name);
    void WriteErrorLog(const QString &answer);
    THttpClient &HttpClient() { return *m_http; }

    // The run.
    const TFileList &CheckForUpdates();
    void FindOutdatedFiles(TFileList &target);
    void RunUpdate(IUpdateView *view);
    void DownloadFile(const QString &name);
    QString WriteChangeLog();
    // True when every file was replaced and the manifest rewritten; otherwise the
    // folder is as before the run.
    bool InstallFiles();
    void StopRunningProgram(const TFileWithAttrs &entry);
    void ShowReadme();
    void ResetServerUrl();
    void Cancel() { m_cancel = true; }

    bool UpdateSucceeded() const { return m_updateSucceeded; }
    const QStringList &ChangeList() const { return m_changeList; }
    const TFileList &ServerList() const { return m_serverList; }
    const TFileList &DownloadList() const { return m_downloadList; }
    QString UpdateFolder() const { return m_programDir + QStringLiteral("update/"); }
    // The reason the last installation failed (empty after a success or a "No").
    const QString &InstallError() const { return m_installError; }

    // The address of the service when the settings name none.
    static QString DefaultServiceUrl();
    static QString StagedSuffix();

protected:
    TFileList m_serverList;

private:
    void applyProxy();
    void checkNames() const;
    void addChangeText(const QString &name, const QString &text);
    void addIfNewerChangeText(const TFileWithAttrs &entry, const QString &localVersion, TFileList &target);
    void checkByExpectedMd5(const TFileWithAttrs &entry, TFileList &target);
    void onWork(qint64 received, qint64 total);
    // The user cancelled a transfer: told so unless silent, and the run ends (EAbort).
    [[noreturn]] void abortCancelled();
    QString installedVersion(const TFileWithAttrs &entry) const;
    void wait(int milliseconds);

    std::unique_ptr<THttpClient> m_http;
    QElapsedTimer m_downloadStart;
    QUrl m_activeAddress;
    QStringList m_changeList;
    TFileList m_downloadList;
    IUpdateView *m_view = nullptr;
    QString m_programDir;
    QString m_customUrl;
    QString m_proxyServer;
    int m_proxyPort = 8080;
    bool m_silent = false;
    bool m_cancel = false;
    bool m_updateSucceeded = false;
    QString m_installError;
    QString m_logFolder;
    Clock m_clock;
    Waiter m_waiter;
    int m_retryBaseWaitMs = 1000;
    TUpdateFileOperations m_realOperations;
    IUpdateFileOperations *m_operations = &m_realOperations;
    int m_askPeriodMs = 26000;
    int m_pollMs = 2000;
    int m_killWaitMs = 5;
    qint64 m_barMaximum = 0;
    QHash<QString, QByteArray> m_stagedSha256; // name -> SHA-256 (hex) of the verified file
};

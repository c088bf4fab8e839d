/*
 * Holds the settings of the engine and drives a whole run. RunUpdate() fills m_downloadList,
 * downloads each entry and only then installs, so an exception from an earlier step leaves before
 * any installed file is replaced. The view is optional throughout, and the outcome is told in
 * message boxes unless the run is silent.
 */
#include "TCustomWebUpdater.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include "EUpdateConnectionError.h"
#include "EUpdateException.h"
#include "IUpdateView.h"
#include "QdFiles.h"
#include "QdMessages.h"
#include "QdUpdateService.h"
#include "THttpClient.h"
#include "TIniFile.h"
#include "UpdateTransport.h"

// A run of the updater: the settings, then RunUpdate's steps, each in its own source:
// asking the service (TCustomWebUpdaterService.cpp), finding the outdated files
// (TCustomWebUpdaterCheck.cpp), downloading and verifying them
// (TCustomWebUpdaterDownload.cpp) and replacing the installed ones
// (TCustomWebUpdaterInstall.cpp).

TCustomWebUpdater::TCustomWebUpdater()
    : m_http(std::make_unique<THttpClient>()), m_clock([] { return QDateTime::currentDateTime(); })
{
}

// Defined here because THttpClient is only declared in the header, and unique_ptr needs the
// complete type to delete it.
TCustomWebUpdater::~TCustomWebUpdater() = default;

// The separator at the end is required: file paths are made by appending a name directly to
// m_programDir.
void TCustomWebUpdater::SetProgramDir(const QString &folder)
{
    m_programDir = AddTrailingBackslash(folder);
}

void TCustomWebUpdater::SetTransferTimeout(int milliseconds)
{
    m_http->setTransferTimeout(milliseconds);
}

// The caller keeps ownership, so the object must live as long as this updater may use it.
void TCustomWebUpdater::SetFileOperations(IUpdateFileOperations *operations)
{
    m_operations = operations ? operations : &m_realOperations;
}

void TCustomWebUpdater::SetStopWaits(int askPeriodMs, int pollMs, int killWaitMs)
{
    m_askPeriodMs = askPeriodMs;
    m_pollMs = pollMs;
    m_killWaitMs = killWaitMs;
}

QString TCustomWebUpdater::DefaultServiceUrl()
{
    QString base = DefaultUpdateServiceAddress().trimmed();
    if (base.isEmpty())
        return QString();
    // Removes each trailing slash, so a base ending in "//" still gets exactly one before the
    // script name.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/upclients.php");
}

QString TCustomWebUpdater::StagedSuffix()
{
    return QStringLiteral(".download");
}

// The local event loop keeps handling events, so Cancel() may be called during the wait. The wait
// is not shortened by that; the caller has to look at m_cancel afterwards.
void TCustomWebUpdater::wait(int milliseconds)
{
    if (m_waiter) {
        m_waiter(milliseconds);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Changes only the settings file; m_customUrl and m_activeAddress keep their values.
void TCustomWebUpdater::ResetServerUrl()
{
    TIniFile(m_programDir + QStringLiteral("qdUpdate.ini"))
        .WriteString(QStringLiteral("server"), QStringLiteral("CustomURL"), DefaultServiceUrl());
}

void TCustomWebUpdater::RunUpdate(IUpdateView *view)
{
    m_view = view;
    m_updateSucceeded = false;
    // Drops a cancel left from an earlier run, so only a Cancel() made after this point counts.
    m_cancel = false;
    SelectServer();
    if (m_programDir.isEmpty())
        throw EUpdateException(QStringLiteral("Задайте директорията на програмата"));
    applyProxy();
    // False without a view as well as for an absent part, so each use of m_view below needs only
    // this check.
    const auto has = [this](IUpdateView::Part part) { return m_view && m_view->has(part); };
    // Succeeds too when the folder already exists. It has to come before WriteChangeLog() and the
    // downloads, which write into it.
    if (!QDir().mkpath(UpdateFolder()))
        throw EUpdateException(QStringLiteral("Папката не може да бъде създадена: ") + UpdateFolder());
    QFile::setPermissions(UpdateFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The amount of work is unknown until the service has answered.
    if (has(IUpdateView::Part::Bar))
        m_view->setBarMarquee(true);
    FindOutdatedFiles(m_downloadList);
    if (m_downloadList.Count() == 0) {
        if (has(IUpdateView::Part::StatusLabel))
            m_view->setStatusVisible(false);
        if (has(IUpdateView::Part::Bar))
            m_view->setBarVisible(false);
        if (!m_silent)
            ShowInfo(QStringLiteral("Няма нова версия на програмата."));
        return;
    }
    if (has(IUpdateView::Part::FileList)) {
        m_view->clearFiles();
        m_view->setFilesVisible(true);
        for (int i = 0; i < m_downloadList.Count(); ++i) {
            const TFileWithAttrs &entry = m_downloadList.Item(i);
            QString text = entry.Name();
            if (entry.HasKey(QStringLiteral("lastver")))
                text += QLatin1Char(' ') + entry.Value(QStringLiteral("lastver"));
            m_view->addFile(text);
        }
    }
    // Needs the change texts collected by FindOutdatedFiles(). Written before the downloads, the
    // log is there even if one of them fails.
    WriteChangeLog();
    if (has(IUpdateView::Part::Bar)) {
        m_view->setBarMarquee(false);
        m_view->setBarPosition(0);
    }
    // Rows were added in list order, so the same index serves the list and the view. An exception
    // from DownloadFile() skips the installation.
    for (int i = 0; i < m_downloadList.Count(); ++i) {
        if (has(IUpdateView::Part::FileList))
            m_view->selectFile(i);
        DownloadFile(m_downloadList.Item(i).Name());
        if (has(IUpdateView::Part::FileList))
            m_view->tickFile(i);
    }
    if (has(IUpdateView::Part::FileList))
        m_view->setFilesVisible(false);
    if (has(IUpdateView::Part::StatusLabel))
        m_view->setStatusText(QStringLiteral("Записване на новите файлове..."));
    const bool installed = InstallFiles();
    if (installed)
        ShowReadme();
    if (has(IUpdateView::Part::StatusLabel))
        m_view->setStatusVisible(false);
    if (has(IUpdateView::Part::Bar))
        m_view->setBarVisible(false);
    // A silent caller learns the outcome from UpdateSucceeded() and InstallError().
    if (m_silent)
        return;
    if (installed) {
        ShowInfo(QStringLiteral("Актуализацията приключи успешно!"));
    } else {
        // The reason is empty when the user answered "No"; then only the closing message appears.
        if (!m_installError.isEmpty())
            ShowError(m_installError);
        ShowInfo(QStringLiteral("Актуализацията приключи НЕУСПЕШНО! Пробвайте пак след 10 минути."));
    }
}

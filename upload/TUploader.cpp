/*
 * Reads an exchange file into m_values, posts the archive it names on a worker thread and turns
 * the worker's outcome into one dialog. Run drives LoadUploadIni and then PostArchive, which waits
 * in a local event loop so that the window keeps handling events. During that wait the main thread
 * and the worker share m_cancel.
 */
#include "TUploader.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include "EQdException.h"
#include "IUploadView.h"
#include "QdMessages.h"
#include "TIniFile.h"
#include "TUploadBody.h"
#include "TUploadSettings.h"
#include "TUploadThread.h"

TUploader::TUploader(const QString &settingsFolder, QObject *parent)
    : QObject(parent), m_settingsFolder(settingsFolder),
      m_transferTimeoutMs(TUploadSettings::DefaultTransferTimeoutMs)
{
}

TUploader::~TUploader() = default;

bool TUploader::LoadUploadIni(const QString &path)
{
    // Cleared before the path check, so a failed load leaves no values of an earlier file behind.
    m_values = TUploadValues{};
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    const TIniFile ini(path);
    const QString section = QStringLiteral("UPLOAD");
    const auto read = [&](const char *key) {
        return ini.ReadString(section, QString::fromLatin1(key), {});
    };
    m_values.FileName = read("filename");
    m_values.Description = read("description");
    m_values.Firma = read("firma");
    m_values.Podatel = read("podatel");
    m_values.Telefon = read("telefon");
    m_values.Email = read("email");
    return !m_values.FileName.isEmpty() && !m_values.Firma.isEmpty();
}

bool TUploader::Run(const QString &iniPath, IUploadView *view)
{
    if (!LoadUploadIni(iniPath))
        return false;
    m_view = view;
    if (m_view)
        m_view->setStatusText(QFileInfo(m_values.FileName).fileName());
    // PostArchive has already shown any failure, so Run still returns true after a failed upload.
    if (PostArchive())
        ShowInfo(QStringLiteral("Данните са качени успешно"));
    m_view = nullptr;
    return true;
}

bool TUploader::PostArchive()
{
    std::unique_ptr<TUploadThread> worker;
    try {
        TUploadBody body = TUploadBody::Build(m_values);
        TUploadSettings settings =
            TUploadSettings::Load(QDir(m_settingsFolder).filePath(QStringLiteral("qdUpdate.ini")));
        settings.TransferTimeoutMs = m_transferTimeoutMs;
        // Reset before the worker exists; a cancel left from an earlier upload would abort this
        // one.
        m_cancel = false;
        worker = std::make_unique<TUploadThread>(std::move(body), std::move(settings), m_cancel);
    } catch (const EQdException &e) {
        ShowError(QStringLiteral("Данните не могат да се качат на сървъра\n\r\n\r") + e.message());
        return false;
    }

    // The worker's signals arrive queued on this (the main) thread.
    connect(worker.get(), &TUploadThread::ProgressMaximum, this, [this](qint64 maximum) {
        if (m_view)
            m_view->setProgressMaximum(maximum);
    });
    connect(worker.get(), &TUploadThread::ProgressPosition, this, [this](qint64 position) {
        if (m_view)
            m_view->setProgressPosition(position);
    });
    connect(worker.get(), &TUploadThread::SpeedChanged, this, [this](const QString &text) {
        if (m_view)
            m_view->setSpeedText(text);
    });
    QEventLoop loop;
    // Connected before start(), so even a worker that ends at once has its quit queued for the
    // loop.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    m_running = true;
    worker->start();
    loop.exec();
    // finished() is emitted just before the thread ends; wait() lets it end before the outcome is
    // read and the worker destroyed.
    worker->wait();
    m_running = false;

    const TUploadOutcome outcome = worker->Outcome();
    if (outcome.HasMessage()) {
        ShowMessageDialog(outcome.Message, outcome.MessageType, {mbOK});
        return false;
    }
    // The comparison is exact, on text already trimmed: "true" plus a line break passes, "True"
    // goes to the warning.
    if (outcome.Result == QLatin1String("true"))
        return true;
    ShowServerError(outcome.Result);
    return false;
}

void TUploader::ShowServerError(const QString &answer)
{
    // A blank answer is trimmed to an empty result and would leave the warning without a reason.
    const QString reason =
        answer.isEmpty() ? QStringLiteral("Сървърът не върна отговор.") : answer;
    ShowWarning(QStringLiteral("Отдалеченият сървър връща грешка: \n\r\n\r") + reason);
}

void TUploader::Cancel()
{
    m_cancel = true;
}

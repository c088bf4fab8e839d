#pragma once

#include <atomic>

#include <QObject>
#include <QString>

#include "TUploadValues.h"

class IUploadView;

// Sends one archive of a firm's data, with the sender's details from "upload.ini",
// to the upload service and reports the outcome through the message interface.
// The post runs on a worker thread; the main thread waits in a local event loop
// and applies the worker's progress to the view (which may be absent).
class TUploader : public QObject
{
    Q_OBJECT
public:
    // settingsFolder: the folder of the "qdUpdate.ini" that gives the proxy and the
    // service address (the uploader's own folder in the program).
    explicit TUploader(const QString &settingsFolder, QObject *parent = nullptr);
    ~TUploader() override;

    // Loads the exchange file and sends the archive; false when the file was not
    // usable (nothing was sent and nothing shown).
    bool Run(const QString &iniPath, IUploadView *view);
    // True when the file exists and both filename and firma are set.
    bool LoadUploadIni(const QString &path);
    // Sends the loaded archive; true when the service accepted it.
    bool PostArchive();
    // The warning for an answer of the service other than "true".
    void ShowServerError(const QString &answer);
    // Asks a running upload to stop; it ends at its next progress step.
    void Cancel();

    bool IsRunning() const { return m_running; }
    const TUploadValues &Values() const { return m_values; }
    // Shortens the transfer timeout (tests).
    void setTransferTimeout(int milliseconds) { m_transferTimeoutMs = milliseconds; }

private:
    QString m_settingsFolder;
    TUploadValues m_values;
    IUploadView *m_view = nullptr;
    std::atomic<bool> m_cancel{false};
    bool m_running = false;
    int m_transferTimeoutMs;
};

#pragma once

#include <atomic>

#include <QString>
#include <QThread>

#include "TUploadBody.h"
#include "TUploadSettings.h"
#include "UploadOutcome.h"

// The worker that posts one upload. It makes its own HTTP client inside run(),
// hands the progress to the main thread through queued signals and never touches a
// window. The cancel flag belongs to the uploader and is only read here; it is
// looked at on every progress step and a few times a second while the service is
// silent. The outcome is read after the thread has finished (finished() is the
// "upload done" signal).
class TUploadThread : public QThread
{
    Q_OBJECT
public:
    // The speed is shown once more than this many bytes have moved.
    static constexpr qint64 SpeedShownAfterBytes = 50000;

    TUploadThread(TUploadBody body, TUploadSettings settings, const std::atomic<bool> &cancel,
                  QObject *parent = nullptr);
    ~TUploadThread() override;

    // Valid once the thread has finished.
    const TUploadOutcome &Outcome() const { return m_outcome; }

    // "(" + the speed as "###0.0" + "kb/s)" for the bytes moved in the milliseconds.
    static QString SpeedText(qint64 bytes, qint64 milliseconds);

signals:
    void ProgressMaximum(qint64 maximum);
    void ProgressPosition(qint64 position);
    void SpeedChanged(const QString &text);

protected:
    void run() override;

private:
    TUploadReplyState post();

    TUploadBody m_body;
    TUploadSettings m_settings;
    const std::atomic<bool> &m_cancel;
    TUploadOutcome m_outcome;
};

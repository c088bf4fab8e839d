/*
 * Runs one upload on a worker thread and leaves its result in m_outcome. run() calls post(), which
 * builds the form, sends it with a client made on this thread and copies the result into a reply
 * state; UploadOutcomeOf turns that into the outcome. Progress and speed leave the thread as
 * signals. The cancel flag belongs to the caller and must outlive the thread.
 */
#include "TUploadThread.h"

#include <memory>

#include <QElapsedTimer>
#include <QHttpMultiPart>

#include "EQdException.h"
#include "THttpClient.h"

TUploadThread::TUploadThread(TUploadBody body, TUploadSettings settings,
                             const std::atomic<bool> &cancel, QObject *parent)
    : QThread(parent), m_body(std::move(body)), m_settings(std::move(settings)), m_cancel(cancel)
{
}

TUploadThread::~TUploadThread()
{
    // run() uses the members, so they must not be destroyed before it ends. The wait sets no
    // cancel flag itself.
    wait();
}

QString TUploadThread::SpeedText(qint64 bytes, qint64 milliseconds)
{
    // Bytes per millisecond divided by 1.024 gives units of 1024 bytes per second: 204800 bytes in
    // 1000 ms show as "(200.0kb/s)". With no time elapsed, 0.1 avoids a division by zero.
    const double speed = milliseconds > 0 ? double(bytes) / double(milliseconds) / 1.024 : 0.1;
    return QLatin1Char('(') + QString::number(speed, 'f', 1) + QLatin1String("kb/s)");
}

void TUploadThread::run()
{
    // An exception leaving run() would terminate the program, so a failure becomes the text of a
    // fresh outcome.
    try {
        m_outcome = UploadOutcomeOf(post());
    } catch (const EQdException &e) {
        m_outcome = TUploadOutcome{};
        m_outcome.Result = e.message();
    } catch (const std::exception &e) {
        m_outcome = TUploadOutcome{};
        m_outcome.Result = QString::fromLocal8Bit(e.what());
    }
}

TUploadReplyState TUploadThread::post()
{
    // The body outlives the client, whose manager owns the reply that reads it.
    std::unique_ptr<QHttpMultiPart> multiPart = m_body.CreateMultiPart();
    THttpClient client;
    client.setProxy(m_settings.ProxyServer, m_settings.ProxyPort);
    client.setTransferTimeout(m_settings.TransferTimeoutMs);

    QElapsedTimer clock;
    clock.start();
    bool writing = false;
    bool reading = false;
    const auto showSpeed = [&](qint64 bytes) {
        if (bytes > SpeedShownAfterBytes)
            emit SpeedChanged(SpeedText(bytes, clock.elapsed()));
    };
    const THttpClient::Progress sent = [&](qint64 bytes, qint64 total) {
        if (!writing) {
            writing = true;
            // Restarted at the first upload step, so connecting does not lower the speed; the
            // first step of the answer restarts it again.
            clock.start();
            if (total > 0)
                emit ProgressMaximum(total);
            emit ProgressPosition(0);
        }
        // A later step of 0 of 0 does not throw the bar back to zero.
        if (bytes > 0 || total > 0)
            emit ProgressPosition(bytes);
        showSpeed(bytes);
        if (total > 0 && bytes >= total)
            emit SpeedChanged(QString());
    };
    const THttpClient::Progress received = [&](qint64 bytes, qint64) {
        if (!reading) {
            reading = true;
            clock.start();
        }
        showSpeed(bytes);
    };
    const THttpClient::CancelTest cancelled = [this] { return m_cancel.load(); };

    const THttpClient::Result result = client.post(m_settings.Address, multiPart.get(), sent, received, cancelled);
    emit SpeedChanged(QString());

    TUploadReplyState state;
    state.Error = result.error;
    state.HttpStatus = result.httpStatus;
    state.AnswerStarted = result.answerStarted || !result.body.isEmpty();
    state.Cancelled = result.cancelled;
    state.TimedOut = result.timedOut;
    state.RedirectRefused = !result.refusedRedirect.isEmpty();
    state.ErrorText = state.RedirectRefused
                          ? QStringLiteral("Пренасочването към адреса „%1“ не е разрешено.").arg(result.refusedRedirect)
                          : result.errorText;
    state.Answer = result.body;
    state.ContentType = result.contentType;
    return state;
}

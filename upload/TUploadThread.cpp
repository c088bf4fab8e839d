#include "TUploadThread.h"

#include <memory>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QTimer>

#include "EQdException.h"
#include "ServiceAddress.h"
#include "THttpClient.h"

TUploadThread::TUploadThread(TUploadBody body, TUploadSettings settings,
                             const std::atomic<bool> &cancel, QObject *parent)
    : QThread(parent), m_body(std::move(body)), m_settings(std::move(settings)), m_cancel(cancel)
{
}

TUploadThread::~TUploadThread()
{
    wait();
}

QString TUploadThread::SpeedText(qint64 bytes, qint64 milliseconds)
{
    const double speed = milliseconds > 0 ? double(bytes) / double(milliseconds) / 1.024 : 0.1;
    return QLatin1Char('(') + QString::number(speed, 'f', 1) + QLatin1String("kb/s)");
}

void TUploadThread::run()
{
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
    QNetworkAccessManager manager;
    if (m_settings.ProxyServer.isEmpty())
        manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    else
        manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, m_settings.ProxyServer,
                                       quint16(m_settings.ProxyPort)));

    std::unique_ptr<QHttpMultiPart> multiPart = m_body.CreateMultiPart();
    QNetworkRequest request(m_settings.Address);
    request.setHeader(QNetworkRequest::UserAgentHeader, THttpClient::UserAgent());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);

    TUploadReplyState state;
    std::unique_ptr<QNetworkReply> reply(manager.post(request, multiPart.get()));
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(m_settings.TransferTimeoutMs);
    QTimer cancelPoll;
    cancelPoll.setInterval(THttpClient::CancelPollMs);

    QElapsedTimer clock;
    bool writing = false;
    bool reading = false;
    const auto abortIfCancelled = [&] {
        if (m_cancel.load() && !state.Cancelled && reply->isRunning()) {
            state.Cancelled = true;
            reply->abort();
        }
    };
    const auto work = [&](qint64 bytes) {
        idle.start();
        const qint64 elapsed = clock.elapsed();
        if (bytes > SpeedShownAfterBytes)
            emit SpeedChanged(SpeedText(bytes, elapsed));
        abortIfCancelled();
    };

    QObject::connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(),
                     [&](qint64 sent, qint64 total) {
                         if (!writing) {
                             writing = true;
                             clock.start();
                             if (total > 0)
                                 emit ProgressMaximum(total);
                             emit ProgressPosition(0);
                         }
                         if (sent > 0 || total > 0)
                             emit ProgressPosition(sent);
                         work(sent);
                         if (total > 0 && sent >= total)
                             emit SpeedChanged(QString());
                     });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [&](qint64 received, qint64) {
                         if (!reading) {
                             reading = true;
                             clock.start();
                         }
                         work(received);
                     });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(),
                     [&] { state.AnswerStarted = true; });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(),
                     [&] { state.AnswerStarted = true; });
    QObject::connect(reply.get(), &QNetworkReply::redirected, reply.get(), [&](const QUrl &url) {
        if (ServiceAddress::IsAcceptedUrl(url)) {
            emit reply->redirectAllowed();
            return;
        }
        state.RedirectRefused = true;
        state.ErrorText = QStringLiteral("Пренасочването към адреса „%1“ не е разрешено.")
                              .arg(url.toString());
        reply->abort();
    });
    QObject::connect(&idle, &QTimer::timeout, reply.get(), [&] {
        if (reply->isRunning()) {
            state.TimedOut = true;
            reply->abort();
        }
    });
    QObject::connect(&cancelPoll, &QTimer::timeout, reply.get(), abortIfCancelled);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    clock.start();
    idle.start();
    cancelPoll.start();
    abortIfCancelled();
    if (reply->isRunning())
        loop.exec();
    idle.stop();
    cancelPoll.stop();
    emit SpeedChanged(QString());

    state.Error = reply->error();
    state.HttpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (state.ErrorText.isEmpty())
        state.ErrorText = reply->errorString();
    if (reply->isOpen())
        state.Answer = reply->readAll();
    state.ContentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (!state.Answer.isEmpty() || state.HttpStatus > 0)
        state.AnswerStarted = true;
    return state;
}

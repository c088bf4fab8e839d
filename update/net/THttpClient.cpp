/*
 * Sends a POST and waits for its end, so that a caller gets a complete Result from one call. Both
 * post() forms hand exchange() a small function that starts the request; the rest is common.
 * Signal handlers in exchange() share local flags that record why it was ended early, and each
 * early end goes through abort(), which finishes the reply and lets the loop quit. Afterwards the
 * flags, the HTTP status and Qt's error are combined into the failure. Proxy and timeout have to
 * be set before post().
 */
#include "THttpClient.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "ServiceAddress.h"

THttpClient::THttpClient() : m_manager(std::make_unique<QNetworkAccessManager>())
{
    m_manager->setCookieJar(new QNetworkCookieJar(m_manager.get()));
    m_manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // With this policy Qt holds a redirect until redirectAllowed is emitted, which gives
    // exchange() the chance to check the target first.
    m_manager->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

// Defined here because the header only forward-declares QNetworkAccessManager, and unique_ptr
// needs the complete type to delete it.
THttpClient::~THttpClient() = default;

QByteArray THttpClient::UserAgent()
{
    return QByteArrayLiteral("Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US; rv:1.9.0.6) "
                             "Gecko/2009011913 Firefox/3.0.6");
}

void THttpClient::setProxy(const QString &host, int port)
{
    if (host.trimmed().isEmpty())
        m_manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    else
        m_manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, host.trimmed(), quint16(port)));
}

QNetworkCookieJar *THttpClient::cookieJar() const
{
    return m_manager->cookieJar();
}

THttpClient::Result THttpClient::post(const QUrl &url, const QByteArray &body,
                                      const QByteArray &contentType, QIODevice *sink,
                                      const Progress &progress, const CancelTest &cancelled)
{
    return exchange(
        url, contentType,
        [&body](QNetworkAccessManager &manager, const QNetworkRequest &request) {
            // Capturing the body by reference is enough, since exchange() does not return before
            // the reply has ended.
            return manager.post(request, body);
        },
        sink, {}, progress, cancelled);
}

THttpClient::Result THttpClient::post(const QUrl &url, QHttpMultiPart *body, const Progress &sent,
                                      const Progress &progress, const CancelTest &cancelled)
{
    // The multipart body sets its own content type with the boundary.
    return exchange(
        url, QByteArray(),
        [body](QNetworkAccessManager &manager, const QNetworkRequest &request) {
            return manager.post(request, body);
        },
        nullptr, sent, progress, cancelled);
}

THttpClient::Result THttpClient::exchange(const QUrl &url, const QByteArray &contentType, const Send &send,
                                          QIODevice *sink, const Progress &sent, const Progress &progress,
                                          const CancelTest &cancelled)
{
    Result result;
    // A refused address returns before a request exists, so httpStatus stays 0 and no callback is
    // called.
    if (!ServiceAddress::IsAcceptedUrl(url)) {
        result.failure.kind = TNetFailureKind::Other;
        result.failure.text = QStringLiteral("Refused address: ") + url.toString();
        result.error = QNetworkReply::ProtocolUnknownError;
        result.errorText = result.failure.text;
        return result;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent());
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Automatic);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Automatic);

    QNetworkReply *reply = send(*m_manager, request);
    QEventLoop loop;
    // Each sign of activity restarts this single-shot timer, so it measures silence and not total
    // duration. With 30000 ms, a transfer of ten minutes passes as long as something moves every
    // 20 seconds.
    QTimer idle;
    idle.setSingleShot(true);
    bool timedOut = false;
    bool userCancel = false;
    bool answerStarted = false;
    bool writeFailed = false;
    QString refusedRedirect;

    QObject::connect(&idle, &QTimer::timeout, reply, [&] {
        // abort() leaves the same network error whatever the reason, so the flag is what lets
        // ClassifyReply tell a timeout from a cancel.
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl &target) {
        if (ServiceAddress::IsAcceptedUrl(target)) {
            emit reply->redirectAllowed();
        } else {
            refusedRedirect = target.toString();
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        answerStarted = true;
        idle.start(m_timeoutMs);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        answerStarted = true;
        idle.start(m_timeoutMs);
        const QByteArray chunk = reply->readAll();
        result.received += chunk.size();
        if (sink) {
            // A short write counts as a failure too; going on would leave a gap in the sink's
            // data.
            if (sink->write(chunk) != chunk.size()) {
                writeFailed = true;
                reply->abort();
            }
        } else {
            result.body += chunk;
        }
    });
    const auto onProgress = [&](qint64 received, qint64 total) {
        idle.start(m_timeoutMs);
        if (progress)
            progress(received, total);
        // The userCancel test keeps abort() from being called again if further progress steps
        // arrive after the cancel.
        if (cancelled && cancelled() && !userCancel) {
            userCancel = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [&](qint64 bytesSent, qint64 total) {
        // Without a sent callback, upload steps are reported as download progress with the bytes
        // received so far and an unknown total. They still restart the idle timer and ask the
        // cancel test.
        if (!sent) {
            onProgress(result.received, -1);
            return;
        }
        idle.start(m_timeoutMs);
        sent(bytesSent, total);
        if (cancelled && cancelled() && !userCancel) {
            userCancel = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, onProgress);
    // The cancel test is asked on every progress step, and also while nothing
    // arrives, so that a stalled service can be cancelled.
    QTimer cancelPoll;
    if (cancelled) {
        QObject::connect(&cancelPoll, &QTimer::timeout, reply, [&] {
            if (!userCancel && cancelled()) {
                userCancel = true;
                reply->abort();
            }
        });
        cancelPoll.start(CancelPollMs);
    }
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start(m_timeoutMs);
    // The cancel may have been requested before the call. Asking here ends the exchange without
    // waiting for the first poll.
    if (cancelled && cancelled()) {
        userCancel = true;
        reply->abort();
    }
    // An abort above may already have emitted finished, and quit() does nothing on a loop that is
    // not running. Entering the loop then would wait for a signal that has already passed.
    if (!reply->isFinished())
        loop.exec();
    idle.stop();
    cancelPoll.stop();

    // Bytes may still be buffered when the reply finishes. They are skipped after a failed write,
    // which would otherwise be followed by data out of place, and after a cancel.
    if (reply->bytesAvailable() > 0 && !writeFailed && !userCancel) {
        const QByteArray rest = reply->readAll();
        result.received += rest.size();
        if (sink)
            writeFailed = sink->write(rest) != rest.size();
        else
            result.body += rest;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    result.failure = ClassifyReply(reply->error(), status, answerStarted || status > 0, userCancel,
                                   timedOut, reply->errorString());
    result.error = reply->error();
    result.httpStatus = status;
    result.answerStarted = answerStarted || status > 0;
    result.cancelled = userCancel;
    result.timedOut = timedOut;
    result.refusedRedirect = refusedRedirect;
    result.errorText = reply->errorString();
    // Both cases ended in abort(), so Qt's text speaks only of a cancelled operation. The failure
    // gets the real cause instead, while error and errorText keep what the reply reported.
    if (!refusedRedirect.isEmpty()) {
        result.failure.kind = TNetFailureKind::Other;
        result.failure.text = QStringLiteral("Refused redirect to ") + refusedRedirect;
    } else if (writeFailed) {
        result.failure.kind = TNetFailureKind::Other;
        result.failure.text = sink->errorString();
    }
    // The manager owns the reply; deleteLater lets an event loop free it earlier, so that replies
    // do not pile up in a long-lived client.
    reply->deleteLater();
    return result;
}

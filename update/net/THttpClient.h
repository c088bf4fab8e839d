#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

#include "NetFailure.h"

class QHttpMultiPart;
class QIODevice;
class QNetworkAccessManager;
class QNetworkCookieJar;
class QNetworkReply;
class QNetworkRequest;

// One HTTP client of the update programs: its own connection manager and cookie
// jar, the fixed user agent, the proxy of the settings (or explicitly none), TLS
// checked against the system's certificates, redirects followed only to addresses
// that ServiceAddress accepts, and a transfer timeout without data.
//
// post() waits in a local event loop on the calling thread, which may be a worker
// thread when the client was made there. The callbacks only observe: the progress
// callback gets the bytes received so far and the announced length (-1 when
// unknown); the sent callback of the multipart post gets the bytes sent and the
// body's length; the cancel test is asked on every progress step and every
// CancelPollMs, and aborts the exchange when it says yes.
class THttpClient
{
public:
    static constexpr int DefaultTransferTimeoutMs = 30000;
    // How often the cancel test is asked while no data arrives.
    static constexpr int CancelPollMs = 100;

    struct Result {
        TNetFailure failure;
        QByteArray body;        // the answer, when no sink was given
        QByteArray contentType; // the Content-Type header of the answer
        qint64 received = 0;    // bytes of the answer body
        // The reply as it ended, for callers that map it themselves.
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int httpStatus = 0;         // 0 when no answer head arrived
        bool answerStarted = false; // any byte of an answer arrived
        bool cancelled = false;     // the cancel test aborted it
        bool timedOut = false;      // no data for the transfer timeout
        QString refusedRedirect;    // the address of a redirect that was not followed
        QString errorText;          // Qt's description of the failure
    };
    using Progress = std::function<void(qint64 received, qint64 total)>;
    using CancelTest = std::function<bool()>;

    THttpClient();
    ~THttpClient();
    THttpClient(const THttpClient &) = delete;
    THttpClient &operator=(const THttpClient &) = delete;

    static QByteArray UserAgent();

    // An empty host means no proxy (the environment's proxy never applies).
    void setProxy(const QString &host, int port);
    void setTransferTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    QNetworkCookieJar *cookieJar() const;

    // Posts the body. When a sink is given the answer is streamed into it; a
    // failed write ends the exchange as a failure of kind Other.
    Result post(const QUrl &url, const QByteArray &body, const QByteArray &contentType,
                QIODevice *sink = nullptr, const Progress &progress = {},
                const CancelTest &cancelled = {});
    // Posts a multipart body, read from its parts' devices as it is sent (the caller
    // keeps it alive until the call returns). The answer is collected in the result.
    Result post(const QUrl &url, QHttpMultiPart *body, const Progress &sent = {},
                const Progress &progress = {}, const CancelTest &cancelled = {});

private:
    using Send = std::function<QNetworkReply *(QNetworkAccessManager &, const QNetworkRequest &)>;
    Result exchange(const QUrl &url, const QByteArray &contentType, const Send &send, QIODevice *sink,
                    const Progress &sent, const Progress &progress, const CancelTest &cancelled);

    std::unique_ptr<QNetworkAccessManager> m_manager;
    int m_timeoutMs = DefaultTransferTimeoutMs;
};

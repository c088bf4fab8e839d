#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "NetFailure.h"

class QIODevice;
class QNetworkAccessManager;
class QNetworkCookieJar;

// One HTTP client of the update programs: its own connection manager and cookie
// jar, the fixed user agent, the proxy of the settings (or explicitly none), TLS
// checked against the system's certificates, redirects followed only to addresses
// that ServiceAddress accepts, and a transfer timeout without data.
//
// post() waits in a local event loop on the calling thread. The callbacks only
// observe: the progress callback gets the bytes received so far and the announced
// length (-1 when unknown); the cancel test is asked on every progress step and
// every CancelPollMs, and aborts the exchange when it says yes.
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

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
    int m_timeoutMs = DefaultTransferTimeoutMs;
};

#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

class QSslCertificate;
class QSslKey;
class QTcpServer;
class QTcpSocket;

// One part of a multipart body, in the order it came.
struct TRecordedPart {
    QString Name;
    QString FileName;
    QByteArray ContentType;
    QByteArray Data;
    // Whether the part's disposition carries a file name, empty or not.
    bool HasFileName = false;
};

// One request as it reached the service.
struct TRecordedRequest {
    QByteArray Method;
    // The request target as sent (a proxy gets the whole address).
    QByteArray Target;
    QString Path;
    QUrlQuery Query;
    // Header names in lower case, in the order they came.
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    // The parts of a multipart/form-data body; empty for any other body.
    std::vector<TRecordedPart> Parts;
    // A multipart/form-data body with a boundary that follows the format throughout.
    bool MultipartWellFormed = false;

    QByteArray Header(const QByteArray &name) const;
    const TRecordedPart *Part(const QString &name) const;
};

// How an answer departs from a plain one, for the fault tests.
enum class TLoopbackFault {
    None,
    CloseWithoutAnswer, // the request is read, then the connection closed
    Stall,              // the request is read and never answered
    HalfBody            // the head and half the body are sent, then nothing more
};

// What the service answers.
struct TScriptedResponse {
    TScriptedResponse(int status = 200, QByteArray contentType = "text/plain; charset=utf-8",
                      QByteArray body = QByteArray())
        : Status(status), ContentType(std::move(contentType)), Body(std::move(body))
    {
    }

    int Status = 200;
    QByteArray ContentType = "text/plain; charset=utf-8";
    QByteArray Body;
    // Further header lines, in order.
    QList<QPair<QByteArray, QByteArray>> Headers;
    TLoopbackFault Fault = TLoopbackFault::None;
};

// An HTTP/1.1 responder on 127.0.0.1, on a port the system picks, for the tests of
// the programs that talk to the update and upload services. It answers each path
// with its scripted response (404 for any other path), or every request through a
// handler when one is set, records every request and closes the connection after
// each answer. Bodies come with Content-Length or chunked. It runs in the thread
// that created it: the test keeps that thread's event loop turning (WaitForRequests)
// while a program talks to it.
class TLoopbackHttpService : public QObject
{
    Q_OBJECT
public:
    using THandler = std::function<TScriptedResponse(const TRecordedRequest &)>;

    explicit TLoopbackHttpService(QObject *parent = nullptr);
    ~TLoopbackHttpService() override;

    // Starts listening on the port (0: one the system picks); false when it could not be had.
    bool Listen(quint16 port = 0);
    // The same over TLS with the certificate and key; a connection that fails its
    // handshake never reaches the HTTP side.
    bool ListenTls(const QSslCertificate &certificate, const QSslKey &key);
    // Stops listening: the port then refuses connections.
    void Close();
    quint16 Port() const;
    // "http://127.0.0.1:port" ("https" after ListenTls).
    QUrl Address() const;

    void Respond(const QString &path, TScriptedResponse response);
    // Answers every request, whatever its path.
    void SetHandler(THandler handler) { m_handler = std::move(handler); }
    // Stops reading a request once that many bytes of its body have come (negative: never).
    // The socket's small read buffer then pushes back on the sender.
    void SetStallAfterBodyBytes(qint64 bytes) { m_stallAfter = bytes; }

    const std::vector<TRecordedRequest> &Requests() const { return m_requests; }
    // Turns the event loop until the count of requests is reached or the time is up.
    bool WaitForRequests(int count, int timeoutMs);
    // Connections accepted so far.
    int Connections() const { return m_connections; }
    // Bytes read so far over all connections (after decryption).
    qint64 BytesReceived() const { return m_bytesReceived; }
    // Body bytes seen by the connections that have not finished a request.
    qint64 BytesInFlight() const;

    // Splits a multipart/form-data body; false when it does not follow the format
    // (the parts up to the fault are kept).
    static bool ParseMultipart(const QByteArray &body, const QByteArray &boundary,
                               std::vector<TRecordedPart> &parts);

signals:
    // A request was read whole and recorded; it is answered right after.
    void RequestReceived();

private:
    struct TConnection {
        QByteArray Buffer;
        qint64 BodyBytes = 0;
        bool Stalled = false;
        bool Done = false;
    };
    void createServer(QTcpServer *server);
    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const TScriptedResponse &response);

    QTcpServer *m_server = nullptr;
    bool m_tls = false;
    THandler m_handler;
    qint64 m_stallAfter = -1;
    std::map<QString, TScriptedResponse> m_responses;
    std::vector<TRecordedRequest> m_requests;
    std::map<QTcpSocket *, TConnection> m_open;
    int m_connections = 0;
    qint64 m_bytesReceived = 0;
};

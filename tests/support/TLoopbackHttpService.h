#pragma once

#include <map>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

class QTcpServer;
class QTcpSocket;

// One part of a multipart body, in the order it came.
struct TRecordedPart {
    QString Name;
    QString FileName;
    QByteArray ContentType;
    QByteArray Data;
};

// One request as it reached the service.
struct TRecordedRequest {
    QByteArray Method;
    QString Path;
    QUrlQuery Query;
    // Header names in lower case, in the order they came.
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    // The parts of a multipart/form-data body; empty for any other body.
    std::vector<TRecordedPart> Parts;

    QByteArray Header(const QByteArray &name) const;
    const TRecordedPart *Part(const QString &name) const;
};

// What the service answers on a path.
struct TScriptedResponse {
    int Status = 200;
    QByteArray ContentType = "text/plain; charset=utf-8";
    QByteArray Body;
};

// An HTTP/1.1 responder on 127.0.0.1, on a port the system picks, for the tests of
// the programs that talk to the update service. It answers each path with its
// scripted response (404 for any other path), records every request and closes the
// connection after each answer. Bodies come with Content-Length or chunked. It
// runs in the thread that created it: the test keeps that thread's event loop
// turning (WaitForRequests) while a program talks to it.
class TLoopbackHttpService : public QObject
{
    Q_OBJECT
public:
    explicit TLoopbackHttpService(QObject *parent = nullptr);
    ~TLoopbackHttpService() override;

    // Starts listening; false when no port could be had.
    bool Listen();
    quint16 Port() const;
    // "http://127.0.0.1:port".
    QUrl Address() const;

    void Respond(const QString &path, TScriptedResponse response);
    const std::vector<TRecordedRequest> &Requests() const { return m_requests; }
    // Turns the event loop until the count of requests is reached or the time is up.
    bool WaitForRequests(int count, int timeoutMs);

private:
    void accept();
    void readFrom(QTcpSocket *socket);

    QTcpServer *m_server = nullptr;
    std::map<QString, TScriptedResponse> m_responses;
    std::vector<TRecordedRequest> m_requests;
    std::map<QTcpSocket *, QByteArray> m_buffers;
};

#pragma once

#include <map>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include "TLoopbackHttpService.h"

// One part of a multipart/form-data body, in the order it came.
struct TUploadedPart {
    QByteArray Name;
    QByteArray FileName;
    QByteArray ContentType;
    QByteArray Data;
    bool HasFileName = false;
};

// One request as it reached the service.
struct TUploadRequest {
    QByteArray Method;
    QByteArray Target; // the request target as sent (a proxy gets the whole address)
    // Header names in lower case, in the order they came.
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    std::vector<TUploadedPart> Parts;
    bool MultipartWellFormed = false;

    QByteArray Header(const QByteArray &name) const;
    const TUploadedPart *Part(const QByteArray &name) const;
};

// The upload service for the tests, on the shared loopback responder: HTTP/1.1 on
// 127.0.0.1, on a port the system picks, in the thread that creates it (the
// uploader's waiting loop keeps it served). It records each request with its
// multipart body split into parts and answers as scripted; then it closes the
// connection.
class TLoopbackUploadService : public QObject
{
    Q_OBJECT
public:
    enum class Mode {
        Answer,           // the scripted status, headers and body
        CloseWithoutAnswer,
        Stall,            // reads the request and never answers
        StallMidBody      // stops reading once StallAfterBytes of the body have come
    };

    explicit TLoopbackUploadService(QObject *parent = nullptr);
    ~TLoopbackUploadService() override;

    // Listens on the port (0: one the system picks).
    bool Listen(quint16 port = 0);
    // Stops listening: the port then refuses connections.
    void Close();
    quint16 Port() const { return m_port; }
    // "http://127.0.0.1:port/upload.php".
    QUrl Address() const;

    void SetMode(Mode mode);
    void SetStallAfterBytes(qint64 bytes);
    void SetAnswer(int status, const QByteArray &body,
                   const QByteArray &contentType = "text/html; charset=windows-1251");
    void SetExtraHeader(const QByteArray &name, const QByteArray &value);

    const std::vector<TUploadRequest> &Requests() const { return m_requests; }
    // Body bytes seen so far by the connections that have not finished a request.
    qint64 BytesInFlight() const { return m_http->BytesInFlight(); }
    int Connections() const { return m_http->Connections(); }

signals:
    void RequestReceived();

private:
    TScriptedResponse respond(const TRecordedRequest &recorded);
    void applyStall();

    TLoopbackHttpService *m_http = nullptr;
    quint16 m_port = 0;
    Mode m_mode = Mode::Answer;
    qint64 m_stallAfter = 0;
    TScriptedResponse m_answer{200, "text/html; charset=windows-1251", "true"};
    std::vector<TUploadRequest> m_requests;
};

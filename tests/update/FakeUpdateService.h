#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "TLoopbackHttpService.h"

// The update service for the tests, on the shared loopback responder (127.0.0.1, port
// chosen by the system): it answers the updater's four form posts from a script and records
// every request. Fault modes: close without answering, an HTTP status, a wrong file
// body, and a stall (the request is read and never answered, or a file body stops
// half way).
class FakeUpdateService : public QObject
{
    Q_OBJECT
public:
    struct Request {
        QString path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QList<std::pair<QString, QString>> fields;
        QString field(const QString &name) const;
        QStringList fieldNames() const;
        QByteArray body;
    };

    // Listens on the port (0: one the system picks).
    explicit FakeUpdateService(quint16 port = 0);
    ~FakeUpdateService() override;

    QUrl url() const;

    // The script.
    QByteArray fileList;
    QByteArray contentType = QByteArrayLiteral("text/plain; charset=utf-8");
    QHash<QString, QByteArray> changeTexts;
    QHash<QString, QByteArray> md5Answers;
    QHash<QString, QByteArray> files;
    QHash<QString, int> wrongBodies;    // file name -> times a wrong body is sent first
    int closeWithoutAnswer = 0;         // the next n requests are closed unanswered
    int status = 0;                     // answer every request with this status (0: none)
    bool stall = false;                 // read requests and never answer
    QString stallHalfWay;               // the file whose body stops half way
    QByteArray cookie = QByteArrayLiteral("sid=s1");
    QByteArray redirectTo;              // answer every request with a redirect there

    const QList<Request> &requests() const { return m_requests; }
    // The kind of each recorded request: "list", "change", "md5" or "file".
    static QString kindOf(const Request &request);

    static QByteArray Md5Hex(const QByteArray &bytes);

private:
    TScriptedResponse answer(const Request &request);
    TScriptedResponse reply(int code, const QByteArray &body, const QByteArray &location = QByteArray()) const;

    TLoopbackHttpService m_http;
    QList<Request> m_requests;
};

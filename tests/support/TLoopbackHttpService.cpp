#include "TLoopbackHttpService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// The value of a parameter ("name=value" or name="value") of a header line.
QByteArray parameter(const QByteArray &header, const QByteArray &name)
{
    for (QByteArray piece : header.split(';')) {
        piece = piece.trimmed();
        if (!piece.toLower().startsWith(name.toLower() + '='))
            continue;
        QByteArray value = piece.mid(name.size() + 1);
        if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

std::vector<TRecordedPart> splitMultipart(const QByteArray &body, const QByteArray &boundary)
{
    std::vector<TRecordedPart> parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        qsizetype start = at + delimiter.size();
        if (body.mid(start, 2) == "--")
            break;
        start += 2; // CRLF after the delimiter
        const qsizetype next = body.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            break;
        const QByteArray part = body.mid(start, next - start);
        const qsizetype headEnd = part.indexOf("\r\n\r\n");
        TRecordedPart recorded;
        const QByteArray head = headEnd < 0 ? QByteArray() : part.left(headEnd);
        recorded.Data = headEnd < 0 ? part : part.mid(headEnd + 4);
        for (const QByteArray &line : head.split('\n')) {
            const QByteArray trimmed = line.trimmed();
            const qsizetype colon = trimmed.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = trimmed.left(colon).trimmed().toLower();
            const QByteArray value = trimmed.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                recorded.Name = QString::fromUtf8(parameter(value, "name"));
                recorded.FileName = QString::fromUtf8(parameter(value, "filename"));
            } else if (name == "content-type") {
                recorded.ContentType = value;
            }
        }
        parts.push_back(recorded);
        at = next + 2;
    }
    return parts;
}

// Decodes a chunked body; false while it is incomplete.
bool dechunk(const QByteArray &raw, QByteArray &body)
{
    body.clear();
    qsizetype at = 0;
    for (;;) {
        const qsizetype lineEnd = raw.indexOf("\r\n", at);
        if (lineEnd < 0)
            return false;
        bool ok = false;
        const qsizetype size = raw.mid(at, lineEnd - at).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok)
            return false;
        at = lineEnd + 2;
        if (size == 0)
            return raw.indexOf("\r\n", at) >= 0;
        if (raw.size() < at + size + 2)
            return false;
        body += raw.mid(at, size);
        at += size + 2;
    }
}

} // namespace

QByteArray TRecordedRequest::Header(const QByteArray &name) const
{
    for (const auto &header : Headers) {
        if (header.first == name.toLower())
            return header.second;
    }
    return {};
}

const TRecordedPart *TRecordedRequest::Part(const QString &name) const
{
    for (const TRecordedPart &part : Parts) {
        if (part.Name == name)
            return &part;
    }
    return nullptr;
}

TLoopbackHttpService::TLoopbackHttpService(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &TLoopbackHttpService::accept);
}

TLoopbackHttpService::~TLoopbackHttpService() = default;

bool TLoopbackHttpService::Listen()
{
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 TLoopbackHttpService::Port() const
{
    return m_server->serverPort();
}

QUrl TLoopbackHttpService::Address() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(Port());
    return url;
}

void TLoopbackHttpService::Respond(const QString &path, TScriptedResponse response)
{
    m_responses[path] = std::move(response);
}

bool TLoopbackHttpService::WaitForRequests(int count, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (int(m_requests.size()) < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return int(m_requests.size()) >= count;
}

void TLoopbackHttpService::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        m_buffers[socket];
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.erase(socket);
            socket->deleteLater();
        });
    }
}

void TLoopbackHttpService::readFrom(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    TRecordedRequest request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.Method = first.value(0);
    const QUrl target(QString::fromUtf8(first.value(1)));
    request.Path = target.path();
    request.Query = QUrlQuery(target);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.Headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    const QByteArray raw = buffer.mid(headEnd + 4);
    if (request.Header("transfer-encoding").toLower() == "chunked") {
        if (!dechunk(raw, request.Body))
            return;
    } else {
        const qsizetype length = request.Header("content-length").toLongLong();
        if (raw.size() < length)
            return;
        request.Body = raw.left(length);
    }
    const QByteArray type = request.Header("content-type");
    if (type.toLower().startsWith("multipart/"))
        request.Parts = splitMultipart(request.Body, parameter(type, "boundary"));
    m_requests.push_back(request);
    buffer.clear();

    const auto found = m_responses.find(request.Path);
    const TScriptedResponse response =
        found != m_responses.end() ? found->second : TScriptedResponse{404, "text/plain", "not found"};
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.Status) + " Scripted\r\n";
    answer += "Content-Type: " + response.ContentType + "\r\n";
    answer += "Content-Length: " + QByteArray::number(response.Body.size()) + "\r\n";
    answer += "Connection: close\r\n\r\n";
    answer += response.Body;
    socket->write(answer);
    socket->disconnectFromHost();
}

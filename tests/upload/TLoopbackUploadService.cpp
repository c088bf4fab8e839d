#include "TLoopbackUploadService.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// A parameter of a header value: name="value" or name=value.
QByteArray parameterOf(const QByteArray &value, const QByteArray &name, bool *found = nullptr)
{
    if (found)
        *found = false;
    for (QByteArray item : value.split(';')) {
        item = item.trimmed();
        const int eq = item.indexOf('=');
        if (eq < 0 || item.left(eq).trimmed().toLower() != name)
            continue;
        QByteArray v = item.mid(eq + 1).trimmed();
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
            v = v.mid(1, v.size() - 2);
        if (found)
            *found = true;
        return v;
    }
    return {};
}

// The body of a chunked message when it is complete; nothing yet otherwise.
bool dechunk(const QByteArray &data, QByteArray &body)
{
    body.clear();
    qsizetype pos = 0;
    for (;;) {
        const qsizetype lineEnd = data.indexOf("\r\n", pos);
        if (lineEnd < 0)
            return false;
        bool ok = false;
        const qsizetype size = data.mid(pos, lineEnd - pos).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok)
            return false;
        pos = lineEnd + 2;
        if (size == 0)
            return data.indexOf("\r\n", pos) >= 0;
        if (data.size() < pos + size + 2)
            return false;
        body += data.mid(pos, size);
        pos += size + 2;
    }
}

} // namespace

QByteArray TUploadRequest::Header(const QByteArray &name) const
{
    for (const auto &header : Headers)
        if (header.first == name.toLower())
            return header.second;
    return {};
}

const TUploadedPart *TUploadRequest::Part(const QByteArray &name) const
{
    for (const TUploadedPart &part : Parts)
        if (part.Name == name)
            return &part;
    return nullptr;
}

TLoopbackUploadService::TLoopbackUploadService(QObject *parent)
    : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &TLoopbackUploadService::accept);
}

TLoopbackUploadService::~TLoopbackUploadService() = default;

bool TLoopbackUploadService::Listen(quint16 port)
{
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return false;
    m_port = m_server->serverPort();
    return true;
}

void TLoopbackUploadService::Close()
{
    m_server->close();
}

QUrl TLoopbackUploadService::Address() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/upload.php").arg(m_port));
}

void TLoopbackUploadService::SetAnswer(int status, const QByteArray &body,
                                       const QByteArray &contentType)
{
    m_mode = Mode::Answer;
    m_status = status;
    m_body = body;
    m_contentType = contentType;
}

void TLoopbackUploadService::SetExtraHeader(const QByteArray &name, const QByteArray &value)
{
    m_extraHeaders.append({name, value});
}

qint64 TLoopbackUploadService::BytesInFlight() const
{
    qint64 bytes = 0;
    for (const auto &[socket, connection] : m_open)
        bytes += connection.BodyBytes;
    return bytes;
}

void TLoopbackUploadService::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_connections;
        socket->setParent(this);
        // A small buffer lets a stall push back on the sender.
        socket->setReadBufferSize(64 * 1024);
        m_open[socket] = Connection{};
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_open.erase(socket);
            socket->deleteLater();
        });
        readFrom(socket);
    }
}

void TLoopbackUploadService::readFrom(QTcpSocket *socket)
{
    auto it = m_open.find(socket);
    if (it == m_open.end())
        return;
    Connection &connection = it->second;
    if (connection.Stalled)
        return;
    connection.Buffer += socket->readAll();

    const qsizetype headEnd = connection.Buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    TUploadRequest request;
    const QList<QByteArray> lines = connection.Buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.Method = requestLine.value(0);
    request.Target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.Headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    const QByteArray rest = connection.Buffer.mid(headEnd + 4);
    connection.BodyBytes = rest.size();
    if (m_mode == Mode::StallMidBody && connection.BodyBytes >= m_stallAfter) {
        connection.Stalled = true;
        return;
    }
    if (request.Header("transfer-encoding").toLower() == "chunked") {
        if (!dechunk(rest, request.Body))
            return;
    } else {
        const qint64 length = request.Header("content-length").toLongLong();
        if (rest.size() < length)
            return;
        request.Body = rest.left(length);
    }

    bool hasBoundary = false;
    const QByteArray contentType = request.Header("content-type");
    const QByteArray boundary = parameterOf(contentType, "boundary", &hasBoundary);
    if (contentType.toLower().startsWith("multipart/form-data") && hasBoundary)
        request.MultipartWellFormed = ParseMultipart(request.Body, boundary, request.Parts);
    m_requests.push_back(std::move(request));
    connection.Buffer.clear();
    connection.BodyBytes = 0;
    emit RequestReceived();
    answer(socket);
}

void TLoopbackUploadService::answer(QTcpSocket *socket)
{
    switch (m_mode) {
    case Mode::Stall:
    case Mode::StallMidBody:
        return;
    case Mode::CloseWithoutAnswer:
        socket->disconnectFromHost();
        return;
    case Mode::Answer:
        break;
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reasonOf(m_status)
                          + "\r\nContent-Type: " + m_contentType + "\r\nContent-Length: "
                          + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n";
    for (const auto &header : m_extraHeaders)
        response += header.first + ": " + header.second + "\r\n";
    response += "\r\n" + m_body;
    socket->write(response);
    socket->disconnectFromHost();
}

bool TLoopbackUploadService::ParseMultipart(const QByteArray &body, const QByteArray &boundary,
                                            std::vector<TUploadedPart> &parts)
{
    parts.clear();
    const QByteArray delimiter = "\r\n--" + boundary;
    // The first delimiter has no line break before it.
    const QByteArray data = "\r\n" + body;
    qsizetype pos = data.indexOf(delimiter);
    if (pos != 0)
        return false;
    for (;;) {
        pos += delimiter.size();
        if (data.mid(pos, 2) == "--")
            return data.mid(pos + 2).trimmed().isEmpty();
        if (data.mid(pos, 2) != "\r\n")
            return false;
        pos += 2;
        const qsizetype next = data.indexOf(delimiter, pos);
        if (next < 0)
            return false;
        const QByteArray segment = data.mid(pos, next - pos);
        const qsizetype headEnd = segment.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return false;
        TUploadedPart part;
        for (const QByteArray &rawLine : segment.left(headEnd).split('\n')) {
            const QByteArray line = rawLine.trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                return false;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                if (!value.toLower().startsWith("form-data"))
                    return false;
                part.Name = parameterOf(value, "name");
                part.FileName = parameterOf(value, "filename", &part.HasFileName);
            } else if (name == "content-type") {
                part.ContentType = value;
            }
        }
        part.Data = segment.mid(headEnd + 4);
        parts.push_back(std::move(part));
        pos = next;
    }
}

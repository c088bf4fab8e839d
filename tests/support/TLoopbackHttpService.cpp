/*
 * Incoming bytes are gathered per socket until a whole HTTP request is present; it is then parsed,
 * recorded, announced by the signal and answered. Control runs from accept through readFrom to
 * answer, with the state of each open socket kept in m_open until it disconnects. A server must be
 * listening before a client connects, and everything advances only while the owning thread's event
 * loop turns.
 */
#include "TLoopbackHttpService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Scripted";
    }
}

// A parameter of a header value: name="value" or name=value.
QByteArray parameterOf(const QByteArray &value, const QByteArray &name, bool *found = nullptr)
{
    // The flag tells an empty value from a missing one: filename="" returns empty bytes with found
    // true, while no filename at all returns the same bytes with found false.
    if (found)
        *found = false;
    for (QByteArray item : value.split(';')) {
        item = item.trimmed();
        const qsizetype eq = item.indexOf('=');
        // Skips bare items such as the leading form-data. Whole names are compared, so a search
        // for name does not stop at filename.
        if (eq < 0 || item.left(eq).trimmed().toLower() != name.toLower())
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

// Decodes a chunked body; false while it is incomplete.
bool dechunk(const QByteArray &raw, QByteArray &body)
{
    // Decodes from the start on each call, so the caller passes everything received so far. For
    // "4\r\nWiki\r\n0\r\n\r\n" the first size line ends at 1, the data at 3 to 6 is appended, and
    // the zero chunk is read at 9.
    body.clear();
    qsizetype at = 0;
    for (;;) {
        const qsizetype lineEnd = raw.indexOf("\r\n", at);
        if (lineEnd < 0)
            return false;
        bool ok = false;
        // The size is hexadecimal, so 1a means 26 bytes; a chunk extension after a semicolon is
        // dropped.
        const qsizetype size = raw.mid(at, lineEnd - at).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok)
            return false;
        at = lineEnd + 2;
        if (size == 0)
            return raw.indexOf("\r\n", at) >= 0;
        // The 2 covers the line break that closes the chunk; a chunk is taken only when that has
        // arrived too.
        if (raw.size() < at + size + 2)
            return false;
        body += raw.mid(at, size);
        at += size + 2;
    }
}

} // namespace

// Stored names are already in lower case, so only the argument is lowered. The first of repeated
// headers wins, and a missing one gives empty bytes.
QByteArray TRecordedRequest::Header(const QByteArray &name) const
{
    for (const auto &header : Headers) {
        if (header.first == name.toLower())
            return header.second;
    }
    return {};
}

// The pointer leads into Parts, so it holds only while the request and its parts stay unchanged.
// Names match case-sensitively, and the first match wins.
const TRecordedPart *TRecordedRequest::Part(const QString &name) const
{
    for (const TRecordedPart &part : Parts) {
        if (part.Name == name)
            return &part;
    }
    return nullptr;
}

TLoopbackHttpService::TLoopbackHttpService(QObject *parent) : QObject(parent)
{
    createServer(new QTcpServer(this));
}

TLoopbackHttpService::~TLoopbackHttpService() = default;

// Both signals may fire for one connection; accept drains the queue, so the second call simply
// finds nothing.
void TLoopbackHttpService::createServer(QTcpServer *server)
{
    delete m_server;
    m_server = server;
    connect(m_server, &QTcpServer::newConnection, this, &TLoopbackHttpService::accept);
    // A TLS connection becomes pending only once its handshake is done.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &TLoopbackHttpService::accept);
}

bool TLoopbackHttpService::Listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

bool TLoopbackHttpService::ListenTls(const QSslCertificate &certificate, const QSslKey &key)
{
    // Refused before the current server is touched, so a failed call here leaves an earlier Listen
    // working.
    if (certificate.isNull() || key.isNull())
        return false;
    auto *server = new QSslServer(this);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    // The client is not asked for a certificate of its own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    createServer(server);
    m_tls = true;
    return Listen();
}

void TLoopbackHttpService::Close()
{
    m_server->close();
}

quint16 TLoopbackHttpService::Port() const
{
    return m_server->serverPort();
}

QUrl TLoopbackHttpService::Address() const
{
    QUrl url;
    url.setScheme(m_tls ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(Port());
    return url;
}

void TLoopbackHttpService::Respond(const QString &path, TScriptedResponse response)
{
    // A second response for the same path replaces the first. The key is the path alone, without
    // the query.
    m_responses[path] = std::move(response);
}

bool TLoopbackHttpService::WaitForRequests(int count, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Each turn is limited to about 20 ms so that the deadline is checked regularly. The count is
    // tested again afterwards, so a request read in the last turn still counts.
    while (int(m_requests.size()) < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return int(m_requests.size()) >= count;
}

qint64 TLoopbackHttpService::BytesInFlight() const
{
    qint64 bytes = 0;
    for (const auto &[socket, connection] : m_open) {
        // Counts raw body bytes, chunk framing included, and includes stalled connections.
        if (!connection.Done)
            bytes += connection.BodyBytes;
    }
    return bytes;
}

void TLoopbackHttpService::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_connections;
        // A pending socket belongs to the server; taking it over keeps it alive if the server is
        // later replaced.
        socket->setParent(this);
        // A small buffer lets a stall push back on the sender.
        socket->setReadBufferSize(64 * 1024);
        m_open[socket] = TConnection{};
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // The socket is still emitting this signal, so it is deleted later rather than at once.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_open.erase(socket);
            socket->deleteLater();
        });
        // Bytes may have arrived before readyRead was connected, and no further signal would
        // announce them.
        readFrom(socket);
    }
}

void TLoopbackHttpService::readFrom(QTcpSocket *socket)
{
    const auto found = m_open.find(socket);
    if (found == m_open.end())
        return;
    TConnection &connection = found->second;
    // Leaves the bytes in the socket, so its buffer fills and the sender is held back.
    if (connection.Stalled)
        return;
    const QByteArray data = socket->readAll();
    m_bytesReceived += data.size();
    // Bytes after the first request are still drained and counted, but dropped: a connection
    // serves one request.
    if (connection.Done)
        return;
    connection.Buffer += data;

    const qsizetype headEnd = connection.Buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    // The request is rebuilt from the whole buffer on each arrival, and nothing is recorded until
    // it is complete.
    TRecordedRequest request;
    const QList<QByteArray> lines = connection.Buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.Method = first.value(0);
    request.Target = first.value(1);
    // A target of /a?x=1 gives the path /a and the query x=1; a whole address sent to a proxy
    // gives the same path.
    const QUrl target(QString::fromUtf8(request.Target));
    request.Path = target.path();
    request.Query = QUrlQuery(target);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.Headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    const QByteArray raw = connection.Buffer.mid(headEnd + 4);
    connection.BodyBytes = raw.size();
    // Tested before completeness: with a limit of 1000, a body of exactly 1000 bytes stalls and is
    // never recorded. A limit of 0 stalls as soon as the head is in.
    if (m_stallAfter >= 0 && connection.BodyBytes >= m_stallAfter) {
        connection.Stalled = true;
        return;
    }
    if (request.Header("transfer-encoding").toLower() == "chunked") {
        if (!dechunk(raw, request.Body))
            return;
    } else {
        // A missing length reads as 0, so such a request is complete with an empty body.
        const qsizetype length = request.Header("content-length").toLongLong();
        if (raw.size() < length)
            return;
        request.Body = raw.left(length);
    }
    bool hasBoundary = false;
    const QByteArray type = request.Header("content-type");
    const QByteArray boundary = parameterOf(type, "boundary", &hasBoundary);
    if (type.toLower().startsWith("multipart/") && hasBoundary) {
        const bool wellFormed = ParseMultipart(request.Body, boundary, request.Parts);
        // Any multipart type with a boundary is split into parts, but the flag is set only for
        // form-data.
        request.MultipartWellFormed = wellFormed && type.toLower().startsWith("multipart/form-data");
    }
    // The state is settled before the signal, because a slot that turns the event loop can bring
    // control back into readFrom for this socket.
    connection.Buffer.clear();
    connection.BodyBytes = 0;
    connection.Done = true;
    m_requests.push_back(request);
    emit RequestReceived();

    TScriptedResponse response{404, "text/plain", "not found"};
    // A handler takes precedence over the scripted paths, which are then not consulted.
    if (m_handler) {
        response = m_handler(request);
    } else if (const auto scripted = m_responses.find(request.Path); scripted != m_responses.end()) {
        response = scripted->second;
    }
    answer(socket, response);
}

void TLoopbackHttpService::answer(QTcpSocket *socket, const TScriptedResponse &response)
{
    switch (response.Fault) {
    case TLoopbackFault::Stall:
        return;
    case TLoopbackFault::CloseWithoutAnswer:
        socket->disconnectFromHost();
        return;
    case TLoopbackFault::None:
    case TLoopbackFault::HalfBody:
        break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.Status) + ' ' + reasonOf(response.Status) + "\r\n";
    head += "Content-Type: " + response.ContentType + "\r\n";
    // The length is that of the full body even for HalfBody: of 10 bytes 5 are sent, and the
    // client keeps waiting for the rest on an open connection.
    head += "Content-Length: " + QByteArray::number(response.Body.size()) + "\r\n";
    for (const auto &header : response.Headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (response.Fault == TLoopbackFault::HalfBody) {
        socket->write(response.Body.left(response.Body.size() / 2));
        socket->flush();
        return;
    }
    socket->write(response.Body);
    // Closes only after the pending bytes have been written.
    socket->disconnectFromHost();
}

bool TLoopbackHttpService::ParseMultipart(const QByteArray &body, const QByteArray &boundary,
                                          std::vector<TRecordedPart> &parts)
{
    parts.clear();
    // The line break before a boundary belongs to the delimiter, so a part whose data is "hi"
    // yields just those two bytes.
    const QByteArray delimiter = "\r\n--" + boundary;
    // The first delimiter has no line break before it.
    const QByteArray data = "\r\n" + body;
    // Text ahead of the first delimiter is refused.
    qsizetype pos = data.indexOf(delimiter);
    if (pos != 0)
        return false;
    for (;;) {
        pos += delimiter.size();
        // Two dashes mark the closing delimiter; only white space may follow it.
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
        TRecordedPart part;
        bool headWellFormed = true;
        for (const QByteArray &rawLine : segment.left(headEnd).split('\n')) {
            const QByteArray line = rawLine.trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) {
                // A bad head line is only noted here, so that the part is still stored before the
                // parse fails.
                headWellFormed = false;
                continue;
            }
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                if (!value.toLower().startsWith("form-data"))
                    headWellFormed = false;
                part.Name = QString::fromUtf8(parameterOf(value, "name"));
                part.FileName = QString::fromUtf8(parameterOf(value, "filename", &part.HasFileName));
            } else if (name == "content-type") {
                part.ContentType = value;
            }
        }
        part.Data = segment.mid(headEnd + 4);
        parts.push_back(std::move(part));
        if (!headWellFormed)
            return false;
        // Back to the delimiter that ended this part; the top of the loop steps over it.
        pos = next;
    }
}

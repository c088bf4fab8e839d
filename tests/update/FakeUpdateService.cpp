#include "FakeUpdateService.h"

#include <QCryptographicHash>
#include <QTcpSocket>

QString FakeUpdateService::Request::field(const QString &name) const
{
    for (const auto &[key, value] : fields)
        if (key == name)
            return value;
    return QString();
}

QStringList FakeUpdateService::Request::fieldNames() const
{
    QStringList names;
    for (const auto &pair : fields)
        names << pair.first;
    return names;
}

FakeUpdateService::FakeUpdateService()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &FakeUpdateService::onConnection);
}

FakeUpdateService::~FakeUpdateService() = default;

QUrl FakeUpdateService::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/upclients.php").arg(m_server.serverPort()));
}

QByteArray FakeUpdateService::Md5Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

QString FakeUpdateService::kindOf(const Request &request)
{
    const QStringList names = request.fieldNames();
    if (names.contains(QStringLiteral("version")))
        return QStringLiteral("list");
    if (names.contains(QStringLiteral("md5")))
        return QStringLiteral("md5");
    if (names.contains(QStringLiteral("text")))
        return QStringLiteral("change");
    return QStringLiteral("file");
}

void FakeUpdateService::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeUpdateService::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    Request request;
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    request.path = QString::fromLatin1(start.value(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length").toLongLong();
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.remove(0, headerEnd + 4 + length);
    for (const QByteArray &pair : request.body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        QByteArray key = eq < 0 ? pair : pair.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        key.replace('+', ' ');
        value.replace('+', ' ');
        request.fields.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                               QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    m_requests << request;
    answer(socket, request);
}

void FakeUpdateService::answer(QTcpSocket *socket, const Request &request)
{
    if (closeWithoutAnswer > 0) {
        --closeWithoutAnswer;
        socket->disconnectFromHost();
        return;
    }
    if (stall)
        return;
    if (!redirectTo.isEmpty()) {
        send(socket, 302, QByteArray(), false, redirectTo);
        return;
    }
    if (status != 0) {
        send(socket, status, QByteArrayLiteral("failure"));
        return;
    }
    const QString kind = kindOf(request);
    const QString name = request.field(QStringLiteral("exe"));
    if (kind == QLatin1String("list")) {
        send(socket, 200, fileList);
    } else if (kind == QLatin1String("md5")) {
        send(socket, 200, md5Answers.contains(name) ? md5Answers.value(name) : Md5Hex(files.value(name)));
    } else if (kind == QLatin1String("change")) {
        send(socket, 200, changeTexts.value(name));
    } else {
        QByteArray body = files.value(name);
        if (wrongBodies.value(name) > 0) {
            wrongBodies[name] -= 1;
            body += QByteArrayLiteral("garbage");
        }
        send(socket, files.contains(name) ? 200 : 404, body, name == stallHalfWay);
    }
}

void FakeUpdateService::send(QTcpSocket *socket, int code, const QByteArray &body, bool halfWay,
                             const QByteArray &location)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(code) + (code == 200 ? " OK" : " Error") + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Set-Cookie: " + cookie + "; Path=/\r\n";
    if (!location.isEmpty())
        head += "Location: " + location + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (halfWay) {
        socket->write(body.left(body.size() / 2));
        socket->flush();
        return;
    }
    socket->write(body);
    socket->disconnectFromHost();
}

/*
 * Plays the update service from a script that the test sets in public fields. The handler turns a
 * recorded HTTP request into a Request with decoded form fields, stores it and passes it to
 * answer(). That method applies the scripted faults first and then picks the content by the kind
 * of request and its "exe" field. Requests are stored before they are answered, so those that meet
 * a fault are counted too.
 */
#include "FakeUpdateService.h"

#include <QCryptographicHash>

// Returns the first value under that name, or a null string when there is none; fieldNames() tells
// a missing field from an empty one.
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

FakeUpdateService::FakeUpdateService(quint16 port)
{
    // The handler is set before Listen() so that the first connection already finds it.
    m_http.SetHandler([this](const TRecordedRequest &recorded) {
        Request request;
        request.path = QString::fromLatin1(recorded.Target);
        for (const auto &[name, value] : recorded.Headers)
            request.headers.insert(name, value);
        request.body = recorded.Body;
        for (const QByteArray &pair : recorded.Body.split('&')) {
            if (pair.isEmpty())
                continue;
            const qsizetype eq = pair.indexOf('=');
            QByteArray key = eq < 0 ? pair : pair.left(eq);
            QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
            // Plus signs are replaced before percent decoding, so an encoded plus survives:
            // "a+b%2Bc" becomes "a b+c".
            key.replace('+', ' ');
            value.replace('+', ' ');
            request.fields.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                                   QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
        }
        m_requests << request;
        return answer(request);
    });
    m_http.Listen(port);
}

FakeUpdateService::~FakeUpdateService() = default;

QUrl FakeUpdateService::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/upclients.php").arg(m_http.Port()));
}

QByteArray FakeUpdateService::Md5Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// The order matters: an MD5 request carries "text" as well as "md5", so testing "text" first would
// report it as "change".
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

// The first fault that is set wins: close, stall, redirect, then status. The close counter drops
// by one per request, so with 3 the fourth request gets through.
TScriptedResponse FakeUpdateService::answer(const Request &request)
{
    if (closeWithoutAnswer > 0) {
        --closeWithoutAnswer;
        TScriptedResponse response;
        response.Fault = TLoopbackFault::CloseWithoutAnswer;
        return response;
    }
    if (stall) {
        TScriptedResponse response;
        response.Fault = TLoopbackFault::Stall;
        return response;
    }
    if (!redirectTo.isEmpty())
        return reply(302, QByteArray(), redirectTo);
    if (status != 0)
        return reply(status, QByteArrayLiteral("failure"));
    const QString kind = kindOf(request);
    const QString name = request.field(QStringLiteral("exe"));
    if (kind == QLatin1String("list"))
        return reply(200, fileList);
    // A scripted MD5 answer overrides the hash of the file body. A name without either gets the
    // hash of empty bytes.
    if (kind == QLatin1String("md5"))
        return reply(200, md5Answers.contains(name) ? md5Answers.value(name) : Md5Hex(files.value(name)));
    if (kind == QLatin1String("change"))
        return reply(200, changeTexts.value(name));
    QByteArray body = files.value(name);
    // With a count of 2, two downloads carry the extra bytes and the third is right.
    if (wrongBodies.value(name) > 0) {
        wrongBodies[name] -= 1;
        body += QByteArrayLiteral("garbage");
    }
    TScriptedResponse response = reply(files.contains(name) ? 200 : 404, body);
    if (name == stallHalfWay)
        response.Fault = TLoopbackFault::HalfBody;
    return response;
}

TScriptedResponse FakeUpdateService::reply(int code, const QByteArray &body, const QByteArray &location) const
{
    TScriptedResponse response{code, contentType, body};
    response.Headers.append({QByteArrayLiteral("Set-Cookie"), cookie + "; Path=/"});
    if (!location.isEmpty())
        response.Headers.append({QByteArrayLiteral("Location"), location});
    return response;
}

/*
 * Runs a local HTTP service and sends real requests to it with Qt's network client, then compares
 * what the service answered and recorded. Each test starts its own service, so the recorded
 * requests begin empty and can be checked by index. The service has to listen before its address
 * is used to build a URL, and a scripted answer is set before the request that needs it. One test
 * covers paths, queries and headers, the other the splitting of a multipart upload.
 */
#include <QBuffer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include "TLoopbackHttpService.h"
#include "WaitUntil.h"

namespace {

// Sends the request and waits for the whole answer; the status and the body.
std::pair<int, QByteArray> fetch(QNetworkReply *reply)
{
    EXPECT_TRUE(WaitUntil([reply] { return reply->isFinished(); }));
    // Without an HTTP answer the attribute is empty and toInt gives 0, which matches no expected
    // status.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    // Status and body are copied out before this, as the reply goes once the event loop gets to
    // it.
    reply->deleteLater();
    return {status, body};
}

} // namespace

TEST(LoopbackHttpService, AnswersScriptedPathsAndRecordsEveryRequest)
{
    TLoopbackHttpService service;
    ASSERT_TRUE(service.Listen());
    EXPECT_EQ(service.Address().host(), QStringLiteral("127.0.0.1"));
    service.Respond(QStringLiteral("/check"), {200, "text/plain", "newer\n"});
    QNetworkAccessManager network;

    QUrl check = service.Address();
    check.setPath(QStringLiteral("/check"));
    check.setQuery(QStringLiteral("exe=dolm.exe&v=1.0.20"));
    QNetworkRequest request(check);
    request.setRawHeader("X-Probe", "one");
    EXPECT_EQ(fetch(network.get(request)), std::make_pair(200, QByteArray("newer\n")));

    QUrl other = service.Address();
    other.setPath(QStringLiteral("/missing"));
    // No answer was scripted for this path: the client gets 404, yet the request is still
    // recorded, as the count of two below shows.
    EXPECT_EQ(fetch(network.get(QNetworkRequest(other))).first, 404);

    ASSERT_EQ(service.Requests().size(), 2u);
    const TRecordedRequest &first = service.Requests()[0];
    EXPECT_EQ(first.Method, QByteArray("GET"));
    EXPECT_EQ(first.Path, QStringLiteral("/check"));
    EXPECT_EQ(first.Query.queryItemValue(QStringLiteral("exe")), QStringLiteral("dolm.exe"));
    EXPECT_EQ(first.Query.queryItemValue(QStringLiteral("v")), QStringLiteral("1.0.20"));
    // Sent as X-Probe and asked for as x-probe: header names are matched without regard to case.
    EXPECT_EQ(first.Header("x-probe"), QByteArray("one"));
    EXPECT_EQ(service.Requests()[1].Path, QStringLiteral("/missing"));
}

TEST(LoopbackHttpService, SplitsAMultipartBodyIntoItsPartsInOrder)
{
    TLoopbackHttpService service;
    ASSERT_TRUE(service.Listen());
    QNetworkAccessManager network;
    QByteArray binary;
    // The 300 bytes run through all 256 values and then 0 to 43 again, so the part holds zero
    // bytes and bare line breaks that text handling would damage.
    for (int i = 0; i < 300; ++i)
        binary.append(char(i));
    // This line starts like a multipart delimiter but is data. A splitter that cuts at any line
    // break followed by two dashes would lose the end of the part.
    binary.append("\r\n--not a boundary\r\n");

    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart text;
    text.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"podatel\""));
    text.setBody(QStringLiteral("Кантора").toUtf8());
    body->append(text);
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"F-110305.cab\""));
    file.setBody(binary);
    body->append(file);
    QUrl upload = service.Address();
    upload.setPath(QStringLiteral("/upload"));
    QNetworkReply *reply = network.post(QNetworkRequest(upload), body);
    // The body must live until the upload is over, so the reply owns it and both are deleted
    // together.
    body->setParent(reply);
    fetch(reply);

    ASSERT_EQ(service.Requests().size(), 1u);
    const TRecordedRequest &request = service.Requests()[0];
    EXPECT_EQ(request.Method, QByteArray("POST"));
    ASSERT_EQ(request.Parts.size(), 2u);
    EXPECT_EQ(request.Parts[0].Name, QStringLiteral("podatel"));
    EXPECT_EQ(QString::fromUtf8(request.Parts[0].Data), QStringLiteral("Кантора"));
    EXPECT_EQ(request.Parts[1].Name, QStringLiteral("file"));
    EXPECT_EQ(request.Parts[1].FileName, QStringLiteral("F-110305.cab"));
    EXPECT_EQ(request.Parts[1].ContentType, QByteArray("application/octet-stream"));
    EXPECT_TRUE(request.Parts[1].Data == binary);
}

/*
 * Checks which connections the update client accepts: a TLS service with an unknown certificate is
 * refused before it gets a byte of the request, and plain HTTP to a host other than the local one
 * is refused too. A control test reaches the same TLS service through a plain Qt client that is
 * given the certificate. Both TLS tests start the service through one helper, so they differ only
 * in what the client trusts.
 */
#include <memory>

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

#include <gtest/gtest.h>

#include "EUpdateConnectionError.h"
#include "THttpClient.h"
#include "TLoopbackHttpService.h"
#include "UpdateFixture.h"

namespace {

// Starts the loopback service over TLS with a self-signed certificate that no system trusts.
bool listenUntrusted(TLoopbackHttpService &service)
{
    // The folder comes from a macro that is joined to the file name at compile time, so it must be
    // a string literal.
    QFile cert(QStringLiteral(QD_TEST_DATA "/loopback.crt"));
    QFile key(QStringLiteral(QD_TEST_DATA "/loopback.key"));
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    return service.ListenTls(QSslCertificate(cert.readAll()), QSslKey(key.readAll(), QSsl::Rsa));
}

TEST(TransportSafety, TlsIsAvailable)
{
    EXPECT_TRUE(QSslSocket::supportsSsl());
}

TEST_F(UpdateFixture, UntrustedCertificateIsRefused)
{
    TLoopbackHttpService server;
    ASSERT_TRUE(listenUntrusted(server));
    auto updater = makeUpdater();
    // The address must be set before SelectServer, which is called ahead of the request here.
    updater->SetCustomUrl(QStringLiteral("https://127.0.0.1:%1/upclients.php").arg(server.Port()));
    updater->SelectServer();
    try {
        updater->RequestChangeText(QStringLiteral("x"));
        FAIL() << "no failure";
    } catch (const EUpdateConnectionError &e) {
        // The handshake failure, not a timeout.
        EXPECT_EQ(e.kind(), TNetFailureKind::Other) << e.message().toStdString();
    }
    // The refusal must come before the request is sent, so the service may not have received any
    // of it.
    EXPECT_EQ(server.BytesReceived(), 0);
}

// The same service answers a client that trusts its certificate, so the refusal above
// comes from the trust check and not from a service that cannot speak TLS.
TEST(TransportSafety, TheLoopbackTlsServiceAnswersAClientThatTrustsIt)
{
    TLoopbackHttpService server;
    ASSERT_TRUE(listenUntrusted(server));
    server.Respond(QStringLiteral("/upclients.php"), {200, "text/plain", "answer"});
    QFile cert(QStringLiteral(QD_TEST_DATA "/loopback.crt"));
    ASSERT_TRUE(cert.open(QIODevice::ReadOnly));
    QNetworkAccessManager manager;
    // A proxy set on the system could otherwise take the loopback request.
    manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    QUrl url = server.Address();
    url.setPath(QStringLiteral("/upclients.php"));
    QNetworkRequest request(url);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The list of trusted authorities is replaced, not extended, so the loopback certificate is
    // the only one this request accepts.
    configuration.setCaCertificates({QSslCertificate(cert.readAll())});
    request.setSslConfiguration(configuration);
    // The manager is the parent of the reply. Being declared later, the reply is deleted first and
    // leaves its parent, so it is not deleted twice.
    std::unique_ptr<QNetworkReply> reply(manager.post(request, QByteArray("exe=x")));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait after 10 seconds if the reply never finishes. A reply still running reports
    // NoError, so it is the body check that fails then.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    EXPECT_EQ(reply->readAll(), QByteArray("answer"));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Body, QByteArray("exe=x"));
}

TEST_F(UpdateFixture, PlainHttpToAnotherHostIsRefusedWithoutConnecting)
{
    THttpClient client;
    const THttpClient::Result result =
        client.post(QUrl(QStringLiteral("http://updates.example.invalid/upclients.php")), "exe=x",
                    "application/x-www-form-urlencoded");
    EXPECT_EQ(result.failure.kind, TNetFailureKind::Other);
    EXPECT_TRUE(result.failure.text.contains(QStringLiteral("updates.example.invalid")));
}

} // namespace

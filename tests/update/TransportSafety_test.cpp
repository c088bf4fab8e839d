#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

#include <gtest/gtest.h>

#include "EUpdateConnectionError.h"
#include "THttpClient.h"
#include "UpdateFixture.h"

namespace {

// A TLS service on 127.0.0.1 with a self-signed certificate that no system trusts.
class UntrustedTlsServer : public QTcpServer
{
public:
    UntrustedTlsServer()
    {
        QFile cert(QStringLiteral(QD_TEST_DATA "/loopback.crt"));
        QFile key(QStringLiteral(QD_TEST_DATA "/loopback.key"));
        if (cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
            m_certificate = QSslCertificate(cert.readAll());
            m_key = QSslKey(key.readAll(), QSsl::Rsa);
        }
        listen(QHostAddress::LocalHost, 0);
    }
    bool ready() const { return !m_certificate.isNull() && !m_key.isNull() && isListening(); }
    int handshakes = 0;
    int requestsRead = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        connect(socket, &QSslSocket::encrypted, this, [this] { ++handshakes; });
        connect(socket, &QSslSocket::readyRead, this, [this, socket] {
            socket->readAll();
            ++requestsRead;
        });
        socket->startServerEncryption();
    }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};

TEST(TransportSafety, TlsIsAvailable)
{
    EXPECT_TRUE(QSslSocket::supportsSsl());
}

TEST_F(UpdateFixture, UntrustedCertificateIsRefused)
{
    UntrustedTlsServer server;
    ASSERT_TRUE(server.ready());
    auto updater = makeUpdater();
    updater->SetCustomUrl(QStringLiteral("https://127.0.0.1:%1/upclients.php").arg(server.serverPort()));
    updater->SelectServer();
    try {
        updater->RequestChangeText(QStringLiteral("x"));
        FAIL() << "no failure";
    } catch (const EUpdateConnectionError &e) {
        // The handshake failure, not a timeout.
        EXPECT_EQ(e.kind(), TNetFailureKind::Other) << e.message().toStdString();
    }
    EXPECT_EQ(server.requestsRead, 0);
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

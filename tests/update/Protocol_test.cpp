/*
 * Checks the exchange between updater and service, from the form fields sent to the errors raised.
 * Most tests script the fake service, call SelectServer() and then load the list or ask for a text
 * or MD5, and compare the recorded requests, waits and exact messages. SelectServer() comes first
 * because it settles the address that the later calls use. The table tests at the end need no
 * service: they check how a finished reply is classified, which failures count as transport
 * failures, and which addresses are accepted.
 */
#include <QFile>
#include <QNetworkCookieJar>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "EUpdateConnectionError.h"
#include "EUpdateException.h"
#include "EUpdateHttpError.h"
#include "NetFailure.h"
#include "ServiceAddress.h"
#include "THttpClient.h"
#include "UpdateFixture.h"
#include "UpdateRoutines.h"

namespace {

// Precedes the message when loading the list fails on its content or on repeated closes. HTTP
// status and connection failures, and failed change texts, come without it.
const QString ListPrefix = QStringLiteral("Актуализацията е прекратена заради грешка с текст:\n\r\n\r");

class Protocol : public UpdateFixture
{
};

// Sends a list request and a change-text request through one updater, so that the second shows the
// cookie set by the first answer.
TEST_F(Protocol, RequestsCarryTheirFieldsInOrderWithAgentAndCookie)
{
    m_service.fileList = "dolm [lastver=1.0.20]\n";
    m_service.changeTexts.insert(QStringLiteral("a b&c.txt"), "текст");
    m_updater->SelectServer();
    m_updater->LoadFileList();
    EXPECT_EQ(m_updater->RequestChangeText(QStringLiteral("a b&c.txt")), QStringLiteral("текст"));

    const auto &requests = m_service.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].path, QStringLiteral("/upclients.php"));
    EXPECT_EQ(requests[0].fieldNames(), (QStringList{"exe", "version", "winname"}));
    EXPECT_EQ(requests[0].field(QStringLiteral("exe")), QStringLiteral("client-7"));
    EXPECT_EQ(requests[0].field(QStringLiteral("version")), TWebUpdaterByList::UpdaterVersion());
    EXPECT_EQ(requests[0].field(QStringLiteral("winname")), GetLocalHostName());
    EXPECT_EQ(requests[0].headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(requests[0].headers.value("user-agent"), THttpClient::UserAgent());
    // Nothing has set a cookie yet. The first answer sets one with a path attribute, and the next
    // request returns just the name and value.
    EXPECT_FALSE(requests[0].headers.contains("cookie"));

    EXPECT_EQ(requests[1].fieldNames(), (QStringList{"exe", "text", "MyVersion"}));
    // The raw body is compared because the decoded fields would hide the encoding: a space must go
    // out as "%20", not "+", and "&" as "%26". MyVersion is sent even when empty.
    EXPECT_EQ(requests[1].body, QByteArray("exe=a%20b%26c.txt&text=1&MyVersion="));
    EXPECT_EQ(requests[1].headers.value("cookie"), QByteArray("sid=s1"));
}

// Both updaters talk to the same service, so a shared cookie jar would show as a cookie on the
// second one's first request.
TEST_F(Protocol, EachUpdaterHasItsOwnCookies)
{
    m_service.fileList = "x\n";
    m_updater->SelectServer();
    m_updater->LoadFileList();
    auto other = makeUpdater();
    other->SelectServer();
    other->LoadFileList();
    ASSERT_EQ(m_service.requests().size(), 2);
    EXPECT_FALSE(m_service.requests()[1].headers.contains("cookie"));
}

// Qt's HTTP layer may itself send a request again once when the connection closes
// while it waits for the answer; the service then sees that request twice. The
// updater's own attempts show in its waits.
TEST_F(Protocol, GracefulClosesAreRetriedWithDoublingWaits)
{
    m_service.fileList = "dolm\n";
    m_service.closeWithoutAnswer = 3;
    m_updater->SelectServer();
    m_updater->LoadFileList();
    ASSERT_EQ(m_updater->ServerList().Count(), 1);
    // Three closed requests and one answered make four, whoever repeated them. If Qt repeats one
    // itself, the updater makes three attempts with two waits, which is why two or three waits are
    // accepted.
    EXPECT_EQ(m_service.requests().size(), 4);
    ASSERT_GE(m_waits.size(), 2);
    ASSERT_LE(m_waits.size(), 3);
    // The wait doubles from 10, giving 10, 20 and 40.
    for (qsizetype i = 0; i < m_waits.size(); ++i)
        EXPECT_EQ(m_waits[i], 10 << i);
}

// Six attempts have five waits between them, 10 to 160, and then the updater gives up. The close
// count of 1000 is far more than the run can use up.
TEST_F(Protocol, SixGracefulClosesFail)
{
    m_service.closeWithoutAnswer = 1000;
    m_updater->SelectServer();
    try {
        m_updater->LoadFileList();
        FAIL() << "no failure";
    } catch (const EUpdateException &e) {
        EXPECT_EQ(e.message(), ListPrefix + QStringLiteral("Не може да се установи връзка с отдалечения "
                                                           "сървър в момента.\n\r\n\rОпитайте пак по-късно."));
    }
    EXPECT_EQ(m_waits, (QList<int>{10, 20, 40, 80, 160}));
    // At least one request per attempt arrives; the upper limit leaves room for three repeats by
    // Qt.
    EXPECT_GE(m_service.requests().size(), 6);
    EXPECT_LE(m_service.requests().size(), 9);
}

// A status answer is not retried: two loads make two requests. The second load does send again, so
// a failed load is not remembered as done, and neither writes the error log.
TEST_F(Protocol, HttpStatusesAreTheirOwnFailuresWithoutThePrefix)
{
    m_service.status = 500;
    m_updater->SelectServer();
    try {
        m_updater->LoadFileList();
        FAIL() << "no failure";
    } catch (const EUpdateHttpError &e) {
        EXPECT_EQ(e.status(), 500);
        EXPECT_EQ(e.message(), QStringLiteral("Зададен е грешен сървър за актуализации. Свържете се с фирма "
                                              "Велмора за отстраняване на проблема."));
    }
    m_service.status = 403;
    EXPECT_THROW(m_updater->LoadFileList(), EUpdateHttpError);
    EXPECT_EQ(m_service.requests().size(), 2);
    EXPECT_FALSE(QFile::exists(m_logFolder + QStringLiteral("/qdUpdateError.log")));
}

// An answer that contains the error marker fails the load, and its text goes both into the
// exception and into the log.
TEST_F(Protocol, ErrorAnswerIsLoggedOnTheFixedClock)
{
    m_service.fileList = "ERROR: няма такъв клиент";
    m_updater->SelectServer();
    try {
        m_updater->LoadFileList();
        FAIL() << "no failure";
    } catch (const EUpdateException &e) {
        EXPECT_EQ(e.message(),
                  ListPrefix + QStringLiteral("Грешка на отдалечен сървър:\n\r\n\rERROR: няма такъв клиент"));
    }
    QFile log(m_logFolder + QStringLiteral("/qdUpdateError.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is in Windows-1251 with a blank line between the time and the text. Its line ends
    // are CR LF, while the messages use the reverse order, LF CR, so the two must not be swapped.
    EXPECT_EQ(Cp1251::toUnicode(log.readAll()),
              QStringLiteral("05.03.2026 09:07\r\n\r\nERROR: няма такъв клиент\r\n"));
}

// The marker is found in the middle of a text and in lower case, and the whole answer is quoted in
// the message.
TEST_F(Protocol, ErrorMarkerInAChangeTextFailsWithoutPrefix)
{
    m_service.changeTexts.insert(QStringLiteral("x"), "see error: here");
    m_updater->SelectServer();
    try {
        m_updater->RequestChangeText(QStringLiteral("x"));
        FAIL() << "no failure";
    } catch (const EUpdateException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Грешка на отдалечен сървър:\n\r\n\rsee error: here"));
    }
}

TEST_F(Protocol, EmptyListAndMissingListName)
{
    // A list of nothing but spaces and line breaks counts as empty and is reported as such.
    m_service.fileList = " \r\n \n";
    m_updater->SelectServer();
    try {
        m_updater->LoadFileList();
        FAIL() << "no failure";
    } catch (const EUpdateException &e) {
        EXPECT_EQ(e.message(), ListPrefix + QStringLiteral("Списъкът с файловете е празен"));
    }
    auto unnamed = makeUpdater();
    unnamed->SetListName(QString());
    unnamed->SelectServer();
    EXPECT_THROW(unnamed->LoadFileList(), EUpdateException);
    // The updater without a list name fails before it sends anything, so the count stays at the
    // one request of the first updater.
    EXPECT_EQ(m_service.requests().size(), 1);
}

// The second load keeps the list already held, so it neither asks again nor doubles the two
// entries.
TEST_F(Protocol, SecondLoadSendsNothingAndBlankLinesAreSkipped)
{
    m_service.fileList = "a.txt [lastmd5=00]\r\n\r\nb.txt\r\n";
    m_updater->SelectServer();
    m_updater->LoadFileList();
    m_updater->LoadFileList();
    EXPECT_EQ(m_service.requests().size(), 1);
    ASSERT_EQ(m_updater->ServerList().Count(), 2);
    EXPECT_EQ(m_updater->ServerList().Item(0).Value(QStringLiteral("lastmd5")), QStringLiteral("00"));
    EXPECT_EQ(m_updater->ServerList().Item(1).Name(), QStringLiteral("b.txt"));
}

TEST_F(Protocol, ExpectedMd5FromTheListOrByRequest)
{
    const QByteArray body = "content";
    const QByteArray hex = FakeUpdateService::Md5Hex(body);
    // The listed value has 34 characters, and the first 32 are used. The name is found though its
    // case differs from the one asked for.
    m_service.fileList = "Listed.TXT [lastmd5=" + hex + "ff]\nasked.txt\n";
    m_service.files.insert(QStringLiteral("asked.txt"), body);
    m_updater->SelectServer();
    m_updater->LoadFileList();
    EXPECT_EQ(m_updater->GetExpectedMd5(QStringLiteral("listed.txt")).toHex(), hex);
    // An MD5 that the list supplies costs no request; "asked.txt" has none there, so the service
    // is asked.
    EXPECT_EQ(countRequests(QStringLiteral("md5")), 0);
    EXPECT_EQ(m_updater->GetExpectedMd5(QStringLiteral("asked.txt")).toHex(), hex);
    ASSERT_EQ(countRequests(QStringLiteral("md5")), 1);
    EXPECT_EQ(m_service.requests().last().fieldNames(), (QStringList{"exe", "text", "md5"}));
}

// Lengths one below and one above the 32 hex digits must both fail. Unlike a value from the list,
// a longer answer is not cut.
TEST_F(Protocol, Md5AnswerOfWrongLengthFails)
{
    for (const QByteArray &answer : {QByteArray(31, 'a'), QByteArray(33, 'a')}) {
        m_service.md5Answers.insert(QStringLiteral("f"), " " + answer + "\r\n");
        m_updater->SelectServer();
        try {
            m_updater->GetExpectedMd5(QStringLiteral("f"));
            FAIL() << "no failure";
        } catch (const EUpdateException &e) {
            // The message quotes the answer without the space and line break around it, so
            // trimming comes before the length check.
            EXPECT_EQ(e.message(), QStringLiteral("Сървърът връща некоректно MD5 - ") + QString::fromLatin1(answer));
        }
    }
}

// The service reads the request but stays silent, so the 200 ms limit has to end the call. It is
// reported as a connection failure of kind Timeout.
TEST_F(Protocol, StalledServiceTimesOutAsConnectionFailure)
{
    m_service.stall = true;
    m_updater->SetTransferTimeout(200);
    m_updater->SelectServer();
    try {
        m_updater->RequestChangeText(QStringLiteral("x"));
        FAIL() << "no failure";
    } catch (const EUpdateConnectionError &e) {
        EXPECT_EQ(e.kind(), TNetFailureKind::Timeout);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Програмата не може да се свърже с Интернет.")));
    }
}

TEST_F(Protocol, TransportFailuresGiveTheBulgarianTextThenTheReason)
{
    struct Case {
        const char *name;
        bool refused; // a closed port, else a service that never answers
        TNetFailureKind kind;
        QString reason;
    };
    const Case cases[] = {
        {"connection_refused", true, TNetFailureKind::Other, QStringLiteral("Connection refused")},
        {"no_answer_in_time", false, TNetFailureKind::Timeout,
         QStringLiteral("Сървърът не отговори в отреденото време.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new updater per case keeps the address and time limit of one case out of the next.
        auto updater = makeUpdater();
        if (c.refused)
            updater->SetCustomUrl(ClosedPortUrl().toString());
        // The refused case goes to a closed port and does not reach the fake service, so stalling
        // is switched on for the other case alone.
        m_service.stall = !c.refused;
        updater->SetTransferTimeout(300);
        updater->SelectServer();
        try {
            updater->LoadFileList();
            // ADD_FAILURE lets the loop go on to the next case, where FAIL would leave the test.
            ADD_FAILURE() << "no failure";
        } catch (const EUpdateConnectionError &e) {
            EXPECT_EQ(e.kind(), c.kind);
            // Although the list was being loaded, the list prefix is absent: the general text
            // comes first and the reason follows.
            EXPECT_EQ(e.message(), NoInternetText() + QStringLiteral("\n\r\n\r") + c.reason);
        }
    }
}

TEST_F(Protocol, NoAddressEndsBeforeAnyConnection)
{
    auto updater = makeUpdater();
    updater->SetCustomUrl(QString());
    // The empty custom address fails only when there is no default to fall back on, so this check
    // depends on how the default is set.
    if (TCustomWebUpdater::DefaultServiceUrl().isEmpty()) {
        EXPECT_THROW(updater->SelectServer(), EUpdateException);
    }
    updater->SetCustomUrl(QStringLiteral("http://updates.example.com/upclients.php"));
    // Plain http to a host other than loopback is refused at selection, before a connection is
    // tried.
    EXPECT_THROW(updater->SelectServer(), EUpdateException);
    EXPECT_TRUE(m_service.requests().isEmpty());
}

// The updater must apply its address rule to redirect targets as well. The failure names the
// refused host, and the service sees just the first request.
TEST_F(Protocol, RedirectToARefusedAddressIsNotFollowed)
{
    // A plain-http address of another host: refused, so no connection is made to it.
    m_service.redirectTo = "http://updates.example.invalid/upclients.php";
    m_updater->SelectServer();
    try {
        m_updater->RequestChangeText(QStringLiteral("x"));
        FAIL() << "no failure";
    } catch (const EUpdateConnectionError &e) {
        EXPECT_EQ(e.kind(), TNetFailureKind::Other);
        EXPECT_TRUE(e.message().contains(QStringLiteral("updates.example.invalid")));
    }
    EXPECT_EQ(m_service.requests().size(), 1);
}

// The same four letters are sent once as eight UTF-8 bytes with the charset declared and once as
// four Windows-1251 bytes without it. Both must decode alike, so the declared charset decides and
// Windows-1251 is the fallback.
TEST_F(Protocol, AnswerDeclaredAsUtf8IsDecodedAsUtf8)
{
    m_service.contentType = "text/plain; charset=UTF-8";
    m_service.changeTexts.insert(QStringLiteral("x"), QStringLiteral("Ново").toUtf8());
    m_updater->SelectServer();
    EXPECT_EQ(m_updater->RequestChangeText(QStringLiteral("x")), QStringLiteral("Ново"));
    m_service.contentType = "text/plain";
    m_service.changeTexts.insert(QStringLiteral("x"), Cp1251::fromUnicode(QStringLiteral("Ново")));
    EXPECT_EQ(m_updater->RequestChangeText(QStringLiteral("x")), QStringLiteral("Ново"));
}

struct FailureCase {
    const char *name;
    QNetworkReply::NetworkError error;
    int status;
    bool answerStarted;
    bool cancelled;
    bool timedOut;
    TNetFailureKind kind;
};

class FailureMapping : public testing::TestWithParam<FailureCase>
{
};

// Feeds the outcome of a reply straight into ClassifyReply(), which needs no network. Qt's own
// text must come through unchanged, even for a success.
TEST_P(FailureMapping, MapsTheFinishedReply)
{
    const FailureCase &c = GetParam();
    const TNetFailure failure = ClassifyReply(c.error, c.status, c.answerStarted, c.cancelled, c.timedOut,
                                              QStringLiteral("qt text"));
    EXPECT_EQ(failure.kind, c.kind);
    EXPECT_EQ(failure.text, QStringLiteral("qt text"));
}

// The error code alone is not enough. A closed connection is GracefulClose when no answer had
// begun and Other once it had, so a half-received answer is kept apart. A cancelled operation is
// Timeout or Cancelled depending on which flag is set.
INSTANTIATE_TEST_SUITE_P(
    Table, FailureMapping,
    testing::Values(
        FailureCase{"success", QNetworkReply::NoError, 200, true, false, false, TNetFailureKind::None},
        FailureCase{"graceful_close", QNetworkReply::RemoteHostClosedError, 0, false, false, false,
                    TNetFailureKind::GracefulClose},
        FailureCase{"close_after_answer_began", QNetworkReply::RemoteHostClosedError, 0, true, false, false,
                    TNetFailureKind::Other},
        FailureCase{"host_not_found", QNetworkReply::HostNotFoundError, 0, false, false, false,
                    TNetFailureKind::HostNotFound},
        FailureCase{"qt_timeout", QNetworkReply::TimeoutError, 0, false, false, false, TNetFailureKind::Timeout},
        FailureCase{"own_timeout", QNetworkReply::OperationCanceledError, 0, true, false, true,
                    TNetFailureKind::Timeout},
        FailureCase{"cancelled", QNetworkReply::OperationCanceledError, 0, true, true, false,
                    TNetFailureKind::Cancelled},
        FailureCase{"status_500", QNetworkReply::InternalServerError, 500, true, false, false,
                    TNetFailureKind::HttpStatus},
        FailureCase{"status_404", QNetworkReply::ContentNotFoundError, 404, true, false, false,
                    TNetFailureKind::HttpStatus},
        FailureCase{"refused", QNetworkReply::ConnectionRefusedError, 0, false, false, false,
                    TNetFailureKind::Other}),
    [](const auto &info) { return std::string(info.param.name); });

struct TransportCase {
    const char *name;
    TNetFailureKind kind;
    QNetworkReply::NetworkError error;
    bool transport;
};

class TransportFailure : public testing::TestWithParam<TransportCase>
{
};

// Sets just the kind and the error code, the two values that the table varies.
TEST_P(TransportFailure, IsTheWayToTheServiceNotTheExchange)
{
    TNetFailure failure;
    failure.kind = GetParam().kind;
    failure.error = GetParam().error;
    EXPECT_EQ(IsTransportFailure(failure), GetParam().transport);
}

// Kind Other occurs with both results, so the error code has to decide: a refused connection or
// proxy counts, a failed TLS handshake or a close in mid-answer does not. Answers with an HTTP
// status and cancelled calls do not count either.
INSTANTIATE_TEST_SUITE_P(
    Table, TransportFailure,
    testing::Values(
        TransportCase{"host_not_found", TNetFailureKind::HostNotFound, QNetworkReply::HostNotFoundError, true},
        TransportCase{"timeout", TNetFailureKind::Timeout, QNetworkReply::OperationCanceledError, true},
        TransportCase{"refused", TNetFailureKind::Other, QNetworkReply::ConnectionRefusedError, true},
        TransportCase{"proxy_refused", TNetFailureKind::Other, QNetworkReply::ProxyConnectionRefusedError, true},
        TransportCase{"network_down", TNetFailureKind::Other, QNetworkReply::UnknownNetworkError, true},
        TransportCase{"tls_refused", TNetFailureKind::Other, QNetworkReply::SslHandshakeFailedError, false},
        TransportCase{"closed_mid_answer", TNetFailureKind::Other, QNetworkReply::RemoteHostClosedError, false},
        TransportCase{"graceful_close", TNetFailureKind::GracefulClose, QNetworkReply::RemoteHostClosedError, false},
        TransportCase{"http_status", TNetFailureKind::HttpStatus, QNetworkReply::ContentNotFoundError, false},
        TransportCase{"cancelled", TNetFailureKind::Cancelled, QNetworkReply::OperationCanceledError, false}),
    [](const auto &info) { return std::string(info.param.name); });

struct AddressCase {
    const char *name;
    const char *text;
    const char *accepted; // "" when refused
};

class AddressRule : public testing::TestWithParam<AddressCase>
{
};

TEST_P(AddressRule, AcceptsHttpsAndLoopbackHttpOnly)
{
    const AddressCase &c = GetParam();
    const auto url = ServiceAddress::Accepted(QString::fromUtf8(c.text));
    if (*c.accepted) {
        // value_or() turns a wrongly refused address into a failed comparison with an empty URL
        // instead of reading an empty optional.
        EXPECT_EQ(url.value_or(QUrl()).toString(), QString::fromUtf8(c.accepted));
    } else {
        // The streamed text is evaluated only if the expectation fails, and in that case url does
        // hold a value.
        EXPECT_FALSE(url.has_value()) << url->toString().toStdString();
    }
}

// An address without a scheme gets https. Plain http passes for loopback hosts, but a longer host
// name that merely begins with the loopback digits is refused, so comparing the start of the text
// would not do. Blank text is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Table, AddressRule,
    testing::Values(AddressCase{"https", "https://u.example.com/upclients.php", "https://u.example.com/upclients.php"},
                    AddressCase{"no_scheme", "u.example.com/upclients.php", "https://u.example.com/upclients.php"},
                    AddressCase{"http_loopback", "http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
                    AddressCase{"http_localhost", "http://localhost/x", "http://localhost/x"},
                    AddressCase{"http_remote", "http://u.example.com/upclients.php", ""},
                    AddressCase{"http_loopback_lookalike", "http://127.0.0.1.example.com/x", ""},
                    AddressCase{"ftp", "ftp://u.example.com/x", ""},
                    AddressCase{"file", "file:///etc/passwd", ""},
                    AddressCase{"empty", "  ", ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

/*
 * Checks how the state of a finished upload reply is turned into either a message for the user or
 * a result text, and how a transfer speed is written. Reply() builds a state by hand and Flagged()
 * adds the cancel and timeout marks, so no network is needed. Each row of the table goes through
 * UploadOutcomeOf() as a test of its own, and the texts are compared exactly.
 */
#include "UploadOutcome.h"

#include <gtest/gtest.h>

#include "TUploadThread.h"

namespace {

// Three rows expect this same text: the uploader's own timeout, an unknown host and a connection
// timeout. The unusual "\n\r" order is part of the comparison.
const QString NoInternet = QStringLiteral(
    "Програмата не може да се свърже с Интернет. Проверете дали имате Интернет връзка и "
    "опитайте пак.\n\r\n\rАко имате firewall проверете настройките му.");

// One row of the table. The name becomes the test's name, so it must be unique and hold only
// letters, digits and underscores. A row with an empty message expects its text in result, and its
// messageType is then a mere filler.
struct OutcomeCase {
    const char *name;
    TUploadReplyState state;
    QString message;
    TMsgDlgType messageType;
    QString result;
};

// ErrorText is the same "qt text" in each state, so an expected text shows by itself whether the
// network error's wording was carried into it. Status 0 stands in the rows where no HTTP answer
// came.
TUploadReplyState Reply(QNetworkReply::NetworkError error, int status, bool started,
                        QByteArray answer = {}, QByteArray contentType = {})
{
    TUploadReplyState state;
    state.Error = error;
    state.HttpStatus = status;
    state.AnswerStarted = started;
    state.ErrorText = QStringLiteral("qt text");
    state.Answer = answer;
    state.ContentType = contentType;
    return state;
}

// Works on its own copy and sets both marks, so it can be wrapped around a Reply() inside a table
// row.
TUploadReplyState Flagged(TUploadReplyState state, bool cancelled, bool timedOut)
{
    state.Cancelled = cancelled;
    state.TimedOut = timedOut;
    return state;
}

class UploadOutcomeTest : public ::testing::TestWithParam<OutcomeCase>
{
};

TEST_P(UploadOutcomeTest, MapsTheReply)
{
    const TUploadOutcome outcome = UploadOutcomeOf(GetParam().state);
    EXPECT_EQ(outcome.Message, GetParam().message);
    // The type counts only when there is a message, and such an outcome must leave the result
    // empty.
    if (outcome.HasMessage()) {
        EXPECT_EQ(outcome.MessageType, GetParam().messageType);
        EXPECT_TRUE(outcome.Result.isEmpty());
    }
    EXPECT_EQ(outcome.Result, GetParam().result);
}

using Err = QNetworkReply;
const auto Info = TMsgDlgType::mtInformation;
const auto Warn = TMsgDlgType::mtWarning;

// The rows fix the order of precedence as well as the texts. A cancelled reply with status 500
// still gives the cancel message, while 500 alone gives the wrong-server warning. A 404 is no
// message but a result that ends in "qt text". RemoteHostClosedError gives a connection error with
// status 0 and no answer started, but a communication error with status 200 and an answer begun. "
// true\r\n" is trimmed to "true", while "TRUE" keeps its capitals.
INSTANTIATE_TEST_SUITE_P(
    Cases, UploadOutcomeTest,
    ::testing::Values(
        OutcomeCase{"AcceptedWithBlanks", Reply(Err::NoError, 200, true, " true\r\n"), {}, Info,
                    QStringLiteral("true")},
        OutcomeCase{"CapitalsAreAnErrorText", Reply(Err::NoError, 200, true, "TRUE"), {}, Info,
                    QStringLiteral("TRUE")},
        OutcomeCase{"AnswerInCp1251", Reply(Err::NoError, 200, true, "\xc3\xf0\xe5\xf8\xea\xe0",
                                            "text/html; charset=windows-1251"),
                    {}, Info, QStringLiteral("Грешка")},
        OutcomeCase{"AnswerDeclaredUtf8", Reply(Err::NoError, 200, true, "Грешка",
                                                "text/plain; charset=UTF-8"),
                    {}, Info, QStringLiteral("Грешка")},
        OutcomeCase{"EmptyAnswer", Reply(Err::NoError, 200, true), {}, Info, {}},
        OutcomeCase{"Cancelled", Flagged(Reply(Err::OperationCanceledError, 0, false), true, false),
                    QStringLiteral("Операцията е отказана"), Info, {}},
        OutcomeCase{"CancelWinsOverStatus", Flagged(Reply(Err::OperationCanceledError, 500, true), true, false),
                    QStringLiteral("Операцията е отказана"), Info, {}},
        OutcomeCase{"OwnTimeout", Flagged(Reply(Err::OperationCanceledError, 0, false), false, true),
                    NoInternet, Warn, {}},
        OutcomeCase{"HostNotFound", Reply(Err::HostNotFoundError, 0, false), NoInternet, Warn, {}},
        OutcomeCase{"ConnectTimeout", Reply(Err::TimeoutError, 0, false), NoInternet, Warn, {}},
        OutcomeCase{"Status500", Reply(Err::InternalServerError, 500, true, "oops"),
                    QStringLiteral("Зададен е грешен сървър. Свържете се с фирма Велмора за "
                                   "отстраняване на проблема."),
                    Warn, {}},
        OutcomeCase{"Status404", Reply(Err::ContentNotFoundError, 404, true, "nope"), {}, Info,
                    QStringLiteral("Грешка в комуникацията:\n\r\n\rqt text")},
        OutcomeCase{"Refused", Reply(Err::ConnectionRefusedError, 0, false), {}, Info,
                    QStringLiteral("Грешка при свързване с отдалечен сървър:\n\r\n\rqt text")},
        OutcomeCase{"ClosedBeforeAnswer", Reply(Err::RemoteHostClosedError, 0, false), {}, Info,
                    QStringLiteral("Грешка при свързване с отдалечен сървър:\n\r\n\rqt text")},
        OutcomeCase{"ClosedDuringAnswer", Reply(Err::RemoteHostClosedError, 200, true, "tr"), {}, Info,
                    QStringLiteral("Грешка в комуникацията:\n\r\n\rqt text")},
        OutcomeCase{"OtherSocketError", Reply(Err::UnknownNetworkError, 0, false), {}, Info,
                    QStringLiteral("Грешка в комуникацията:\n\r\n\rqt text")}),
    [](const ::testing::TestParamInfo<OutcomeCase> &info) { return info.param.name; });

TEST(UploadSpeedText, FormatsKilobytesPerSecondWithOneDecimal)
{
    EXPECT_EQ(TUploadThread::SpeedText(1024000, 1000), QStringLiteral("(1000.0kb/s)"));
    // 51200 bytes are 50 kB; over 3 ms that is 16666.67 kB/s, rounded to one decimal.
    EXPECT_EQ(TUploadThread::SpeedText(51200, 3), QStringLiteral("(16666.7kb/s)"));
    // An elapsed time of zero must still give a finite figure.
    EXPECT_EQ(TUploadThread::SpeedText(60000, 0), QStringLiteral("(0.1kb/s)"));
}

} // namespace

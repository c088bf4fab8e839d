/*
 * Turns the raw state of a finished post into either a ready message or a result text.
 * ClassifyReply names the kind of failure, and the switch in UploadOutcomeOf returns at once for
 * kinds with a fixed wording. What breaks out of the switch gets a connection or communication
 * prefix before the failure's text.
 */
#include "UploadOutcome.h"

#include "Cp1251.h"
#include "NetFailure.h"

namespace {

const QString &noInternetText()
{
    static const QString text = QStringLiteral(
        "Програмата не може да се свърже с Интернет. Проверете дали имате Интернет връзка "
        "и опитайте пак.\n\r\n\rАко имате firewall проверете настройките му.");
    return text;
}

const QString &connectionErrorPrefix()
{
    static const QString text = QStringLiteral("Грешка при свързване с отдалечен сървър:\n\r\n\r");
    return text;
}

const QString &communicationErrorPrefix()
{
    static const QString text = QStringLiteral("Грешка в комуникацията:\n\r\n\r");
    return text;
}

// The failures in which no connection to the service was made.
bool isConnectFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
        return true;
    default:
        return false;
    }
}

} // namespace

QString DecodeServiceAnswer(const QByteArray &body, const QByteArray &contentType)
{
    // Lower case and no spaces let "text/html; Charset = UTF-8" match as well.
    if (contentType.toLower().replace(' ', "").contains("charset=utf-8"))
        return QString::fromUtf8(body);
    return Cp1251::toUnicode(body);
}

TUploadOutcome UploadOutcomeOf(const TUploadReplyState &state)
{
    TUploadOutcome outcome;
    const TNetFailure failure = ClassifyReply(state.Error, state.HttpStatus, state.AnswerStarted,
                                              state.Cancelled, state.TimedOut, state.ErrorText);
    switch (failure.kind) {
    case TNetFailureKind::Cancelled:
        outcome.Message = QStringLiteral("Операцията е отказана");
        outcome.MessageType = TMsgDlgType::mtInformation;
        return outcome;
    case TNetFailureKind::HostNotFound:
    case TNetFailureKind::Timeout:
        outcome.Message = noInternetText();
        outcome.MessageType = TMsgDlgType::mtWarning;
        return outcome;
    case TNetFailureKind::HttpStatus:
        // Leaves the switch, not the function: a refused redirect is reported below as a
        // connection error, whatever its status.
        if (state.RedirectRefused)
            break;
        // Status 500 gets its own message; another status, such as 404, becomes a result text,
        // which the uploader shows as a server error because it isn't "true".
        if (failure.httpStatus == 500) {
            outcome.Message = QStringLiteral("Зададен е грешен сървър. Свържете се с фирма "
                                             "Велмора за отстраняване на проблема.");
            outcome.MessageType = TMsgDlgType::mtWarning;
        } else {
            outcome.Result = communicationErrorPrefix() + failure.text;
        }
        return outcome;
    case TNetFailureKind::GracefulClose:
        outcome.Result = connectionErrorPrefix() + failure.text;
        return outcome;
    case TNetFailureKind::Other:
        break;
    case TNetFailureKind::None:
        // A refused redirect can come without a network error; without this check its body would
        // be taken for the service's answer.
        if (state.RedirectRefused)
            break;
        // Trimmed because the uploader compares the whole text with "true"; a blank body gives an
        // empty result and no message.
        outcome.Result = DecodeServiceAnswer(state.Answer, state.ContentType).trimmed();
        return outcome;
    }
    // Reached only through the breaks above. The redirect flag is tested first, so it decides the
    // prefix even when the error isn't a connect failure.
    if (state.RedirectRefused || isConnectFailure(state.Error))
        outcome.Result = connectionErrorPrefix() + failure.text;
    else
        outcome.Result = communicationErrorPrefix() + failure.text;
    return outcome;
}

#include "UploadOutcome.h"

#include "Cp1251.h"

namespace {

const QString &noInternetText()
{
    static const QString text = QStringLiteral(
        "Програмата не може да се свърже с Интернет. Проверете дали имате Интернет връзка "
        "и опитайте пак.\n\r\n\rАко имате firewall проверете настройките му.");
    return text;
}

bool isConnectionFailure(const TUploadReplyState &state)
{
    switch (state.Error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
        return true;
    case QNetworkReply::RemoteHostClosedError:
        // A close before any byte of an answer: the service never answered.
        return !state.AnswerStarted;
    default:
        return false;
    }
}

} // namespace

QString DecodeServiceAnswer(const QByteArray &body, const QByteArray &contentType)
{
    if (contentType.toLower().replace(' ', "").contains("charset=utf-8"))
        return QString::fromUtf8(body);
    return Cp1251::toUnicode(body);
}

TUploadOutcome UploadOutcomeOf(const TUploadReplyState &state)
{
    TUploadOutcome outcome;
    if (state.Cancelled) {
        outcome.Message = QStringLiteral("Операцията е отказана");
        outcome.MessageType = TMsgDlgType::mtInformation;
        return outcome;
    }
    if (state.TimedOut || state.Error == QNetworkReply::HostNotFoundError
        || state.Error == QNetworkReply::TimeoutError
        || state.Error == QNetworkReply::ProxyTimeoutError) {
        outcome.Message = noInternetText();
        outcome.MessageType = TMsgDlgType::mtWarning;
        return outcome;
    }
    if (state.RedirectRefused) {
        outcome.Result = QStringLiteral("Грешка при свързване с отдалечен сървър:\n\r\n\r")
                         + state.ErrorText;
        return outcome;
    }
    if (state.HttpStatus >= 400) {
        if (state.HttpStatus == 500) {
            outcome.Message = QStringLiteral("Зададен е грешен сървър. Свържете се с фирма "
                                             "Велмора за отстраняване на проблема.");
            outcome.MessageType = TMsgDlgType::mtWarning;
        } else {
            outcome.Result = QStringLiteral("Грешка в комуникацията:\n\r\n\r") + state.ErrorText;
        }
        return outcome;
    }
    if (state.Error != QNetworkReply::NoError) {
        if (isConnectionFailure(state))
            outcome.Result = QStringLiteral("Грешка при свързване с отдалечен сървър:\n\r\n\r")
                             + state.ErrorText;
        else
            outcome.Result = QStringLiteral("Грешка в комуникацията:\n\r\n\r") + state.ErrorText;
        return outcome;
    }
    outcome.Result = DecodeServiceAnswer(state.Answer, state.ContentType).trimmed();
    return outcome;
}

/*
 * Builds the form bodies of the updater's requests and turns a failed transfer into an exception
 * that carries a text for the user.
 */
#include "UpdateTransport.h"

#include <QUrl>

#include "EUpdateConnectionError.h"
#include "EUpdateHttpError.h"
#include "THttpClient.h"

QByteArray UpdateFormContentType()
{
    return QByteArrayLiteral("application/x-www-form-urlencoded");
}

QByteArray UpdateFormBody(const TCustomWebUpdater::Fields &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        // The separator goes before each pair but the first, and the pairs keep their order. The
        // fields a = "x y" and b = "1&2" give "a=x%20y&b=1%262".
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

QString UpdateNoInternetText()
{
    return QStringLiteral("Програмата не може да се свърже с Интернет. Проверете дали имате Интернет "
                          "връзка и опитайте пак.\n\r\n\rАко имате firewall проверете настройките му.");
}

[[noreturn]] void RaiseUpdateTransportFailure(const TNetFailure &failure)
{
    switch (failure.kind) {
    case TNetFailureKind::HttpStatus:
        // Status 500 gets a fixed text; any other status keeps the text of the failure.
        if (failure.httpStatus == 500)
            throw EUpdateHttpError(500, QStringLiteral("Зададен е грешен сървър за актуализации. Свържете "
                                                       "се с фирма Велмора за отстраняване на проблема."));
        throw EUpdateHttpError(failure.httpStatus, failure.text);
    default:
        // A failure that does not count as one of transport keeps its own text, without the advice
        // to check the connection and the firewall.
        if (!IsTransportFailure(failure))
            throw EUpdateConnectionError(failure.kind, failure.text);
        // Our own timeout aborts the exchange, so Qt's text would only tell of the abort.
        const QString reason = failure.kind == TNetFailureKind::Timeout && failure.error != QNetworkReply::TimeoutError
            ? QStringLiteral("Сървърът не отговори в отреденото време.")
            : failure.text;
        throw EUpdateConnectionError(failure.kind, UpdateNoInternetText() + QStringLiteral("\n\r\n\r") + reason);
    }
}

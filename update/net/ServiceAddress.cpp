/*
 * Turns configured text into a checked URL, and checks ready URLs such as redirect targets by the
 * same rule. Accepted completes the text and hands it to IsAcceptedUrl, which asks IsLoopbackHost
 * for plain http.
 */
#include "ServiceAddress.h"

#include <QHostAddress>

namespace ServiceAddress {

bool IsLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    // QHostAddress parses only literal addresses, so a host name gives a null address and no name
    // lookup is made.
    return !address.isNull() && address.isLoopback();
}

bool IsAcceptedUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && IsLoopbackHost(url.host());
}

std::optional<QUrl> Accepted(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QString full = trimmed;
    if (!trimmed.contains(QLatin1String("://")))
        full = QStringLiteral("https://") + trimmed;
    const QUrl url(full, QUrl::StrictMode);
    if (!IsAcceptedUrl(url))
        return std::nullopt;
    return url;
}

} // namespace ServiceAddress

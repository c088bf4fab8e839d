#pragma once

#include <optional>

#include <QString>
#include <QUrl>

// Which service addresses the programs may talk to: https to any host, plain http
// only to a loopback host (127.0.0.0/8, ::1, "localhost"). An address without a
// scheme gets https. Anything else is refused before a connection is made, and a
// redirect to a refused address is not followed.
namespace ServiceAddress {

bool IsLoopbackHost(const QString &host);
// The address to use, or nothing when it is refused.
std::optional<QUrl> Accepted(const QString &text);
bool IsAcceptedUrl(const QUrl &url);

} // namespace ServiceAddress

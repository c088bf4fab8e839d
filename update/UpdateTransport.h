#pragma once

#include <QByteArray>

#include "TCustomWebUpdater.h"

struct TNetFailure;

// What every request of the updater to the service shares.

// The content type of the requests' bodies.
QByteArray UpdateFormContentType();
// The fields as a form body, each name and value percent-encoded.
QByteArray UpdateFormBody(const TCustomWebUpdater::Fields &fields);
// The text shown when the service cannot be reached.
QString UpdateNoInternetText();
// Raises the error of a failed transfer: EUpdateHttpError for an HTTP status (500
// with the text of a wrong server), EUpdateConnectionError otherwise.
[[noreturn]] void RaiseUpdateTransportFailure(const TNetFailure &failure);

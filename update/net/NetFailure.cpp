/*
 * Sorts the end of an HTTP exchange into one failure kind, then tells whether that failure lay in
 * the connection itself. ClassifyReply keeps Qt's error code beside the kind, because
 * IsTransportFailure needs it to split the kind Other.
 */
#include "NetFailure.h"

TNetFailure ClassifyReply(QNetworkReply::NetworkError error, int httpStatus, bool answerStarted,
                          bool cancelled, bool timedOut, const QString &qtText)
{
    TNetFailure failure;
    failure.httpStatus = httpStatus;
    failure.text = qtText;
    failure.error = error;
    // The first match wins, so the order matters. A 404 also carries a network error, but its
    // status is tested first and gives HttpStatus. A connection closed after the answer began
    // falls through to Other.
    if (cancelled)
        failure.kind = TNetFailureKind::Cancelled;
    else if (timedOut || error == QNetworkReply::TimeoutError)
        failure.kind = TNetFailureKind::Timeout;
    else if (httpStatus >= 400)
        failure.kind = TNetFailureKind::HttpStatus;
    else if (error == QNetworkReply::NoError)
        failure.kind = TNetFailureKind::None;
    else if (error == QNetworkReply::HostNotFoundError)
        failure.kind = TNetFailureKind::HostNotFound;
    else if (error == QNetworkReply::RemoteHostClosedError && !answerStarted)
        failure.kind = TNetFailureKind::GracefulClose;
    else
        failure.kind = TNetFailureKind::Other;
    return failure;
}

bool IsTransportFailure(const TNetFailure &failure)
{
    switch (failure.kind) {
    case TNetFailureKind::HostNotFound:
    case TNetFailureKind::Timeout:
        return true;
    // Other is too broad to decide on: a refused connection arrives here as Other and is
    // recognised only by its error code below.
    case TNetFailureKind::Other:
        break;
    default:
        return false;
    }
    switch (failure.error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

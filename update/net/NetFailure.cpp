#include "NetFailure.h"

TNetFailure ClassifyReply(QNetworkReply::NetworkError error, int httpStatus, bool answerStarted,
                          bool cancelled, bool timedOut, const QString &qtText)
{
    TNetFailure failure;
    failure.httpStatus = httpStatus;
    failure.text = qtText;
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

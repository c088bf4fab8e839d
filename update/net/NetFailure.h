#pragma once

#include <QNetworkReply>
#include <QString>

// What went wrong with one finished HTTP exchange.
enum class TNetFailureKind {
    None,          // an answer arrived with a success status
    GracefulClose, // the server closed the connection before any byte of an answer
    HostNotFound,
    Timeout,       // connecting or the transfer took too long without data
    HttpStatus,    // an answer with an error status
    Cancelled,     // cancelled by the user
    Other          // any other failure, described by Qt's text
};

struct TNetFailure {
    TNetFailureKind kind = TNetFailureKind::None;
    int httpStatus = 0;
    QString text; // Qt's description of the failure
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// The failure happened on the way to the service, before any exchange with it: the
// connection was refused, the host or proxy was not found or did not answer in time,
// or the network itself failed.
bool IsTransportFailure(const TNetFailure &failure);

// Maps a finished reply to its failure kind. The cancel and the timeout of our own
// come first (both end the reply with an abort); then an error status of an answer;
// then the network error.
TNetFailure ClassifyReply(QNetworkReply::NetworkError error, int httpStatus, bool answerStarted,
                          bool cancelled, bool timedOut, const QString &qtText);

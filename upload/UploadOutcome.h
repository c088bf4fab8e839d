#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

#include "MessageSink.h"

// How one finished post ended, as the worker saw it.
struct TUploadReplyState {
    QNetworkReply::NetworkError Error = QNetworkReply::NoError;
    int HttpStatus = 0;          // 0 when no answer head arrived
    bool AnswerStarted = false;  // any byte of an answer arrived
    bool Cancelled = false;      // the user's cancel aborted it
    bool TimedOut = false;       // no data for the transfer timeout
    bool RedirectRefused = false;
    QString ErrorText;           // Qt's description of the failure
    QByteArray Answer;           // the answer body
    QByteArray ContentType;      // the answer's Content-Type
};

// What the uploader reports for it: either a message that the main thread shows
// (the result then stays empty) or the result, which is the trimmed answer of the
// service or an error text.
struct TUploadOutcome {
    QString Message;
    TMsgDlgType MessageType = TMsgDlgType::mtInformation;
    QString Result;

    bool HasMessage() const { return !Message.isEmpty(); }
};

TUploadOutcome UploadOutcomeOf(const TUploadReplyState &state);

// The answer's text: UTF-8 when the answer declares it, else code page 1251.
QString DecodeServiceAnswer(const QByteArray &body, const QByteArray &contentType);

/*
 * Turns each request taken by the shared HTTP responder into the tests' own record and picks the
 * scripted reply. The constructor hands respond() to the responder; respond() stores a copy of the
 * parsed request, announces it, and answers from m_answer as the current mode alters it. The
 * setters change that shared script or the responder's stall mark, so they affect requests
 * answered later.
 */
#include "TLoopbackUploadService.h"

QByteArray TUploadRequest::Header(const QByteArray &name) const
{
    for (const auto &header : Headers)
        if (header.first == name.toLower())
            return header.second;
    return {};
}

// The pointer leads into Parts, so it is good while that vector is unchanged.
const TUploadedPart *TUploadRequest::Part(const QByteArray &name) const
{
    for (const TUploadedPart &part : Parts)
        if (part.Name == name)
            return &part;
    return nullptr;
}

TLoopbackUploadService::TLoopbackUploadService(QObject *parent)
    : QObject(parent), m_http(new TLoopbackHttpService(this))
{
    m_http->SetHandler([this](const TRecordedRequest &recorded) { return respond(recorded); });
}

TLoopbackUploadService::~TLoopbackUploadService() = default;

bool TLoopbackUploadService::Listen(quint16 port)
{
    if (!m_http->Listen(port))
        return false;
    // With port 0 the number is known only now. Close() leaves it set, so Address() then names a
    // port that refuses.
    m_port = m_http->Port();
    return true;
}

void TLoopbackUploadService::Close()
{
    m_http->Close();
}

QUrl TLoopbackUploadService::Address() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/upload.php").arg(m_port));
}

void TLoopbackUploadService::SetMode(Mode mode)
{
    m_mode = mode;
    applyStall();
}

void TLoopbackUploadService::SetStallAfterBytes(qint64 bytes)
{
    m_stallAfter = bytes;
    applyStall();
}

// Both setters end here, so mode and byte count may be set in either order; -1 switches the mark
// off.
void TLoopbackUploadService::applyStall()
{
    m_http->SetStallAfterBodyBytes(m_mode == Mode::StallMidBody ? m_stallAfter : -1);
}

void TLoopbackUploadService::SetAnswer(int status, const QByteArray &body,
                                       const QByteArray &contentType)
{
    // Ends a stall or close mode set earlier, which would otherwise keep this answer back.
    SetMode(Mode::Answer);
    m_answer.Status = status;
    m_answer.Body = body;
    m_answer.ContentType = contentType;
}

void TLoopbackUploadService::SetExtraHeader(const QByteArray &name, const QByteArray &value)
{
    m_answer.Headers.append({name, value});
}

TScriptedResponse TLoopbackUploadService::respond(const TRecordedRequest &recorded)
{
    TUploadRequest request;
    request.Method = recorded.Method;
    request.Target = recorded.Target;
    request.Headers = recorded.Headers;
    request.Body = recorded.Body;
    request.MultipartWellFormed = recorded.MultipartWellFormed;
    for (const TRecordedPart &part : recorded.Parts)
        request.Parts.push_back({part.Name.toUtf8(), part.FileName.toUtf8(), part.ContentType, part.Data,
                                 part.HasFileName});
    m_requests.push_back(std::move(request));
    // The request is stored first, so a slot finds it in Requests(). The answer is copied
    // afterwards, so a slot can still change the reply to this very request.
    emit RequestReceived();

    TScriptedResponse response = m_answer;
    switch (m_mode) {
    case Mode::Answer:
        break;
    case Mode::CloseWithoutAnswer:
        response.Fault = TLoopbackFault::CloseWithoutAnswer;
        break;
    case Mode::Stall:
    case Mode::StallMidBody:
        response.Fault = TLoopbackFault::Stall;
        break;
    }
    return response;
}

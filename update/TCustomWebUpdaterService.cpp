/*
 * SelectServer fixes m_activeAddress, which the requests post to, so it has to run before them.
 * PostRequest is the common path for text answers: it sends the form, repeats after a graceful
 * close, decodes the body and turns a reported error into an exception. RequestChangeText and
 * GetExpectedMd5 build on it, the latter only when m_serverList holds no MD5 for the file. The
 * requests poll m_cancel, and abortCancelled clears it, also for DownloadFile.
 */
#include "TCustomWebUpdater.h"

#include <QSaveFile>

#include "Cp1251.h"
#include "EUpdateException.h"
#include "ProgramFolder.h"
#include "QdFiles.h"
#include "QdMessages.h"
#include "QdVersion.h"
#include "ServiceAddress.h"
#include "THttpClient.h"
#include "UpdateRoutines.h"
#include "UpdateTransport.h"

// Asking the update service: its address, the requests and their answers.

namespace {

QString decodeAnswer(const QByteArray &body, const QByteArray &contentType)
{
    // An answer with another charset, or with none stated, is read as Cp1251.
    if (contentType.toLower().contains("charset=utf-8"))
        return QString::fromUtf8(body);
    return Cp1251::toUnicode(body);
}

} // namespace

void TCustomWebUpdater::SelectServer()
{
    const QString address = m_customUrl.trimmed().isEmpty() ? DefaultServiceUrl() : m_customUrl.trimmed();
    if (address.isEmpty())
        throw EUpdateException(QStringLiteral("Не е зададен адрес на услугата за актуализации."));
    // The built-in address passes the same check as a custom one, and m_activeAddress keeps its
    // former value when the check fails.
    const std::optional<QUrl> url = ServiceAddress::Accepted(address);
    if (!url)
        throw EUpdateException(QStringLiteral("Адресът на услугата за актуализации не е разрешен: ") + address);
    m_activeAddress = *url;
}

void TCustomWebUpdater::applyProxy()
{
    m_http->setProxy(m_proxyServer, m_proxyPort);
}

void TCustomWebUpdater::LoadFileList()
{
}

// Returns the decoded answer, or leaves by an exception when the service reports an error or the
// attempts run out.
QString TCustomWebUpdater::PostRequest(const Fields &fields)
{
    const QByteArray body = UpdateFormBody(fields);
    int waitMs = m_retryBaseWaitMs;
    constexpr int Attempts = 6;
    for (int attempt = 1;; ++attempt) {
        const THttpClient::Result result = m_http->post(
            m_activeAddress, body, UpdateFormContentType(), nullptr,
            [this](qint64 received, qint64 total) { onWork(received, total); }, [this] { return m_cancel; });
        // Only a graceful close is repeated. The wait doubles each time: a base of 100 ms gives
        // 100, 200, 400, 800 and 1600 ms, 3100 ms in all, before the sixth close throws.
        if (result.failure.kind == TNetFailureKind::GracefulClose) {
            if (attempt >= Attempts)
                throw EUpdateException(QStringLiteral("Не може да се установи връзка с отдалечения сървър в "
                                                      "момента.\n\r\n\rОпитайте пак по-късно."));
            wait(waitMs);
            waitMs *= 2;
            continue;
        }
        if (result.failure.kind == TNetFailureKind::Cancelled)
            abortCancelled();
        if (result.failure.kind != TNetFailureKind::None)
            RaiseUpdateTransportFailure(result.failure);
        const QString answer = decodeAnswer(result.body, result.contentType);
        // The marker counts anywhere in the answer and in any letter case. The answer is logged
        // before the throw, so the log does not depend on who catches the exception.
        if (answer.toLower().contains(QLatin1String("error:"))) {
            WriteErrorLog(answer);
            throw EUpdateException(QStringLiteral("Грешка на отдалечен сървър:\n\r\n\r") + answer);
        }
        return answer;
    }
}

void TCustomWebUpdater::abortCancelled()
{
    // Cleared before leaving, otherwise the next request would find the flag still set and be
    // cancelled too.
    m_cancel = false;
    if (!m_silent)
        ShowInfo(QStringLiteral("Актуализацията е отказана. Старата версия е запазена и можете да "
                                "работите с нея."));
    Abort();
}

QString TCustomWebUpdater::RequestChangeText(const QString &name)
{
    return PostRequest({{QStringLiteral("exe"), name}, {QStringLiteral("text"), QStringLiteral("1")},
                        {QStringLiteral("MyVersion"), QString()}});
}

// Returns the digest as raw bytes made from 32 hex digits. The first list entry that matches in
// any letter case and has "lastmd5" wins, which saves a request.
QByteArray TCustomWebUpdater::GetExpectedMd5(const QString &name)
{
    for (int i = 0; i < m_serverList.Count(); ++i) {
        const TFileWithAttrs &entry = m_serverList.Item(i);
        if (entry.Name().compare(name, Qt::CaseInsensitive) == 0 && entry.HasKey(QStringLiteral("lastmd5")))
            return DigestFromHex(entry.Value(QStringLiteral("lastmd5")).left(32));
    }
    const QString answer = PostRequest({{QStringLiteral("exe"), name},
                                        {QStringLiteral("text"), QStringLiteral("1")},
                                        {QStringLiteral("md5"), QStringLiteral("1")}})
                               .trimmed();
    // An MD5 is 16 bytes, hence 32 hex digits; an answer of another length is rejected and quoted
    // in the message.
    if (answer.size() != 32)
        throw EUpdateException(QStringLiteral("Сървърът връща некоректно MD5 - ") + answer);
    return DigestFromHex(answer);
}

void TCustomWebUpdater::WriteErrorLog(const QString &answer)
{
    const QString folder = m_logFolder.isEmpty() ? ProgramDataFolder() : AddTrailingBackslash(m_logFolder);
    // The file is replaced on commit, so it holds the latest error alone. When it cannot be opened
    // the log is skipped, and PostRequest still throws the service's error.
    QSaveFile file(folder + QStringLiteral("qdUpdateError.log"));
    const QString text = DateTimeStampText(m_clock()) + QStringLiteral("\r\n\r\n") + answer + QStringLiteral("\r\n");
    if (file.open(QIODevice::WriteOnly)) {
        file.write(Cp1251::fromUnicode(text));
        file.commit();
    }
}

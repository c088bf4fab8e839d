#include "TCustomWebUpdater.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTimer>

#include <cstdio>

#include "Cp1251.h"
#include "EUpdateConnectionError.h"
#include "EUpdateException.h"
#include "EUpdateHttpError.h"
#include "IUpdateView.h"
#include "ProgramFolder.h"
#include "QdFiles.h"
#include "QdMessages.h"
#include "QdUpdateService.h"
#include "QdVersion.h"
#include "ServiceAddress.h"
#include "TChangeLogWriter.h"
#include "THttpClient.h"
#include "TIniFile.h"
#include "TProgramStopper.h"
#include "TUpdateInstaller.h"
#include "TVersionManifest.h"
#include "TWaitCursor.h"
#include "UpdateRoutines.h"

namespace {

const QByteArray FormContentType = QByteArrayLiteral("application/x-www-form-urlencoded");

QString noInternetText()
{
    return QStringLiteral("Програмата не може да се свърже с Интернет. Проверете дали имате Интернет "
                          "връзка и опитайте пак.\n\r\n\rАко имате firewall проверете настройките му.");
}

QString decodeAnswer(const QByteArray &body, const QByteArray &contentType)
{
    if (contentType.toLower().contains("charset=utf-8"))
        return QString::fromUtf8(body);
    return Cp1251::toUnicode(body);
}

QByteArray formBody(const TCustomWebUpdater::Fields &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

// The answer's lines: split at LF, a trailing CR removed, blank lines skipped.
QStringList answerLines(const QString &answer)
{
    QStringList lines;
    for (QString line : answer.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

[[noreturn]] void raiseTransportFailure(const TNetFailure &failure)
{
    switch (failure.kind) {
    case TNetFailureKind::HttpStatus:
        if (failure.httpStatus == 500)
            throw EUpdateHttpError(500, QStringLiteral("Зададен е грешен сървър за актуализации. Свържете "
                                                       "се с фирма Велмора за отстраняване на проблема."));
        throw EUpdateHttpError(failure.httpStatus, failure.text);
    default:
        if (!IsTransportFailure(failure))
            throw EUpdateConnectionError(failure.kind, failure.text);
        // Our own timeout aborts the exchange, so Qt's text would only tell of the abort.
        const QString reason = failure.kind == TNetFailureKind::Timeout && failure.error != QNetworkReply::TimeoutError
            ? QStringLiteral("Сървърът не отговори в отреденото време.")
            : failure.text;
        throw EUpdateConnectionError(failure.kind, noInternetText() + QStringLiteral("\n\r\n\r") + reason);
    }
}

// A version of up to four components as the manifest's four.
QString fourComponents(const QString &version)
{
    QStringList parts = version.split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    const QString text = parts.join(QLatin1Char('.'));
    return TVersionManifest::ParseVersion(text) ? text : QString();
}

} // namespace

TCustomWebUpdater::TCustomWebUpdater()
    : m_http(std::make_unique<THttpClient>()), m_clock([] { return QDateTime::currentDateTime(); })
{
}

TCustomWebUpdater::~TCustomWebUpdater() = default;

void TCustomWebUpdater::SetProgramDir(const QString &folder)
{
    m_programDir = AddTrailingBackslash(folder);
}

void TCustomWebUpdater::SetTransferTimeout(int milliseconds)
{
    m_http->setTransferTimeout(milliseconds);
}

void TCustomWebUpdater::SetFileOperations(IUpdateFileOperations *operations)
{
    m_operations = operations ? operations : &m_realOperations;
}

void TCustomWebUpdater::SetStopWaits(int askPeriodMs, int pollMs, int killWaitMs)
{
    m_askPeriodMs = askPeriodMs;
    m_pollMs = pollMs;
    m_killWaitMs = killWaitMs;
}

QString TCustomWebUpdater::DefaultServiceUrl()
{
    QString base = DefaultUpdateServiceAddress().trimmed();
    if (base.isEmpty())
        return QString();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/upclients.php");
}

QString TCustomWebUpdater::StagedSuffix()
{
    return QStringLiteral(".download");
}

void TCustomWebUpdater::SelectServer()
{
    const QString address = m_customUrl.trimmed().isEmpty() ? DefaultServiceUrl() : m_customUrl.trimmed();
    if (address.isEmpty())
        throw EUpdateException(QStringLiteral("Не е зададен адрес на услугата за актуализации."));
    const std::optional<QUrl> url = ServiceAddress::Accepted(address);
    if (!url)
        throw EUpdateException(QStringLiteral("Адресът на услугата за актуализации не е разрешен: ") + address);
    m_activeAddress = *url;
}

void TCustomWebUpdater::applyProxy()
{
    m_http->setProxy(m_proxyServer, m_proxyPort);
}

void TCustomWebUpdater::wait(int milliseconds)
{
    if (m_waiter) {
        m_waiter(milliseconds);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void TCustomWebUpdater::LoadFileList()
{
}

QString TCustomWebUpdater::PostRequest(const Fields &fields)
{
    const QByteArray body = formBody(fields);
    int waitMs = m_retryBaseWaitMs;
    constexpr int Attempts = 6;
    for (int attempt = 1;; ++attempt) {
        const THttpClient::Result result = m_http->post(
            m_activeAddress, body, FormContentType, nullptr,
            [this](qint64 received, qint64 total) { onWork(received, total); }, [this] { return m_cancel; });
        if (result.failure.kind == TNetFailureKind::GracefulClose) {
            if (attempt >= Attempts)
                throw EUpdateException(QStringLiteral("Не може да се установи връзка с отдалечения сървър в "
                                                      "момента.\n\r\n\rОпитайте пак по-късно."));
            wait(waitMs);
            waitMs *= 2;
            continue;
        }
        if (result.failure.kind == TNetFailureKind::Cancelled) {
            m_cancel = false;
            if (!m_silent)
                ShowInfo(QStringLiteral("Актуализацията е отказана. Старата версия е запазена и можете да "
                                        "работите с нея."));
            Abort();
        }
        if (result.failure.kind != TNetFailureKind::None)
            raiseTransportFailure(result.failure);
        const QString answer = decodeAnswer(result.body, result.contentType);
        if (answer.toLower().contains(QLatin1String("error:"))) {
            WriteErrorLog(answer);
            throw EUpdateException(QStringLiteral("Грешка на отдалечен сървър:\n\r\n\r") + answer);
        }
        return answer;
    }
}

QString TCustomWebUpdater::RequestChangeText(const QString &name)
{
    return PostRequest({{QStringLiteral("exe"), name}, {QStringLiteral("text"), QStringLiteral("1")},
                        {QStringLiteral("MyVersion"), QString()}});
}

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
    if (answer.size() != 32)
        throw EUpdateException(QStringLiteral("Сървърът връща некоректно MD5 - ") + answer);
    return DigestFromHex(answer);
}

void TCustomWebUpdater::WriteErrorLog(const QString &answer)
{
    const QString folder = m_logFolder.isEmpty() ? ProgramDataFolder() : AddTrailingBackslash(m_logFolder);
    QSaveFile file(folder + QStringLiteral("qdUpdateError.log"));
    const QString text = DateTimeStampText(m_clock()) + QStringLiteral("\r\n\r\n") + answer + QStringLiteral("\r\n");
    if (file.open(QIODevice::WriteOnly)) {
        file.write(Cp1251::fromUnicode(text));
        file.commit();
    }
}

const TFileList &TCustomWebUpdater::CheckForUpdates()
{
    SelectServer();
    applyProxy();
    FindOutdatedFiles(m_downloadList);
    return m_downloadList;
}

void TCustomWebUpdater::checkNames() const
{
    for (int i = 0; i < m_serverList.Count(); ++i) {
        const TFileWithAttrs &entry = m_serverList.Item(i);
        const QString reason = UnsafeNameReason(m_programDir, entry.Name());
        if (!reason.isEmpty())
            throw EUpdateException(QStringLiteral("Списъкът с файловете съдържа непозволено име \"")
                                   + entry.Name() + QStringLiteral("\" (") + reason + QStringLiteral(")."));
    }
}

void TCustomWebUpdater::addChangeText(const QString &name, const QString &text)
{
    m_changeList << QLatin1Char('<') + name + QLatin1Char('>');
    m_changeList << answerLines(text);
}

void TCustomWebUpdater::addIfNewerChangeText(const TFileWithAttrs &entry, const QString &localVersion,
                                             TFileList &target)
{
    const QString answer = PostRequest({{QStringLiteral("exe"), entry.Name()},
                                        {QStringLiteral("text"), QStringLiteral("1")},
                                        {QStringLiteral("MyVersion"), localVersion}});
    if (answer.trimmed().size() <= 5)
        return;
    addChangeText(entry.Name(), answer);
    const QString listed = LeadingVersion(answer);
    const bool newer = listed.isEmpty() || CompareVersions(listed, localVersion).value_or(0) > 0;
    if (newer)
        target.AddFromLine(entry.Line());
}

void TCustomWebUpdater::checkByExpectedMd5(const TFileWithAttrs &entry, TFileList &target)
{
    const QString local = m_programDir + entry.Name();
    if (QFileInfo(local).isFile() && SameDigest(FileMd5(local), GetExpectedMd5(entry.Name())))
        return;
    target.AddFromLine(entry.Line());
    try {
        addChangeText(entry.Name(), RequestChangeText(entry.Name()));
    } catch (const EAbort &) {
        throw;
    } catch (const EQdException &e) {
        m_changeList << QLatin1Char('<') + entry.Name() + QLatin1Char('>');
        if (!m_silent)
            ShowError(e.message());
    }
}

void TCustomWebUpdater::FindOutdatedFiles(TFileList &target)
{
    target.Clear();
    m_changeList.clear();
    TWaitCursor hourglass;
    LoadFileList();
    checkNames();
    for (int i = 0; i < m_serverList.Count(); ++i) {
        const TFileWithAttrs &entry = m_serverList.Item(i);
        if (entry.HasKey(QStringLiteral("upd2"))) {
            if (entry.Value(QStringLiteral("upd2")) == QLatin1String("1"))
                ResetServerUrl();
            break;
        }
    }
    const QString lastver = QStringLiteral("lastver");
    const QString lastmd5 = QStringLiteral("lastmd5");
    QList<int> second;
    for (int i = 0; i < m_serverList.Count(); ++i) {
        const TFileWithAttrs &entry = m_serverList.Item(i);
        const QString local = m_programDir + entry.Name();
        const QString localVersion = GetLocalVersion(local);
        if (!localVersion.isEmpty()) {
            const QString listed = entry.Value(lastver);
            if (CompareVersions(listed, localVersion).value_or(0) > 0)
                target.AddFromLine(entry.Line());
        }
        if (!entry.HasKey(lastver) && !entry.HasKey(lastmd5)) {
            second << i;
            continue;
        }
        if (!localVersion.isEmpty())
            continue;
        const bool changed = !QFileInfo(local).isFile() || !entry.HasKey(lastmd5)
                             || !SameDigest(FileMd5(local), DigestFromHex(entry.Value(lastmd5).left(32)));
        if (changed)
            target.AddFromLine(entry.Line());
    }
    for (int i : second) {
        const TFileWithAttrs &entry = m_serverList.Item(i);
        const QString localVersion = GetLocalVersion(m_programDir + entry.Name());
        if (!localVersion.isEmpty())
            addIfNewerChangeText(entry, localVersion, target);
        else
            checkByExpectedMd5(entry, target);
    }
}

void TCustomWebUpdater::onWork(qint64 received, qint64 total)
{
    if (m_view) {
        const qint64 ms = m_downloadStart.isValid() ? m_downloadStart.elapsed() : 0;
        const double speed = ms > 0 ? double(received) / double(ms) / 1.024 : 0.1;
        if (received > 50000 && m_view->has(IUpdateView::Part::SpeedLabel))
            m_view->setSpeedText(QStringLiteral("(") + QString::number(speed, 'f', 1) + QStringLiteral("kb/s)"));
        if (m_view->has(IUpdateView::Part::Bar)) {
            if (m_barMaximum == UnknownSizeMaximum && total > 0) {
                m_barMaximum = total;
                m_view->setBarMaximum(total);
            }
            m_view->setBarPosition(received);
        }
        m_view->processEvents();
    }
}

void TCustomWebUpdater::DownloadFile(const QString &name)
{
    m_barMaximum = UnknownSizeMaximum;
    if (m_view) {
        if (m_view->has(IUpdateView::Part::Bar))
            m_view->setBarMaximum(UnknownSizeMaximum);
        if (m_view->has(IUpdateView::Part::StatusLabel))
            m_view->setStatusText(QStringLiteral("Сваляне на ") + name);
    }
    const QString staged = UpdateFolder() + name;
    const QString partial = staged + StagedSuffix();
    QDir().mkpath(QFileInfo(staged).absolutePath());
    QString sha256;
    for (int i = 0; i < m_downloadList.Count(); ++i)
        if (m_downloadList.Item(i).Name() == name)
            sha256 = m_downloadList.Item(i).Value(QStringLiteral("sha256"));
    if (sha256.isEmpty())
        for (int i = 0; i < m_serverList.Count() && sha256.isEmpty(); ++i)
            if (m_serverList.Item(i).Name() == name)
                sha256 = m_serverList.Item(i).Value(QStringLiteral("sha256"));

    for (int attempt = 0; attempt < 2; ++attempt) {
        QFile output(partial);
        if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EUpdateException(output.errorString() + QStringLiteral(": ") + partial);
        m_downloadStart.start();
        if (m_view && m_view->has(IUpdateView::Part::Bar))
            m_view->setBarPosition(0);
        const THttpClient::Result result = m_http->post(
            m_activeAddress, formBody({{QStringLiteral("exe"), name}}), FormContentType, &output,
            [this](qint64 received, qint64 total) { onWork(received, total); }, [this] { return m_cancel; });
        output.close();
        if (m_view && m_view->has(IUpdateView::Part::SpeedLabel))
            m_view->setSpeedText(QString());
        if (result.failure.kind != TNetFailureKind::None) {
            QFile::remove(partial);
            if (result.failure.kind == TNetFailureKind::Cancelled) {
                m_cancel = false;
                if (!m_silent)
                    ShowInfo(QStringLiteral("Актуализацията е отказана. Старата версия е запазена и можете да "
                                            "работите с нея."));
                Abort();
            }
            raiseTransportFailure(result.failure);
        }
        bool verified = SameDigest(FileMd5(partial), GetExpectedMd5(name));
        const QByteArray actualSha = TVersionManifest::FileSha256Hex(partial);
        if (verified && !sha256.isEmpty())
            verified = sha256.size() == 64 && actualSha == sha256.toLatin1();
        if (verified) {
            QFile::remove(staged);
            if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(staged).constData()) != 0)
                throw EUpdateException(QStringLiteral("Файлът не може да бъде записан: ") + staged);
            m_stagedSha256.insert(name, actualSha);
            return;
        }
    }
    QFile::remove(partial);
    throw EUpdateException(QStringLiteral("Файлът не може да бъде свален коректно."));
}

QString TCustomWebUpdater::WriteChangeLog()
{
    const QString path = UpdateFolder() + QStringLiteral("ChangeLog.html");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(TChangeLogWriter::Build(m_changeList)) < 0 || !file.commit())
        throw EUpdateException(file.errorString() + QStringLiteral(": ") + path);
    return path;
}

QString TCustomWebUpdater::installedVersion(const TFileWithAttrs &entry) const
{
    const QString listed = fourComponents(entry.Value(QStringLiteral("lastver")));
    if (!listed.isEmpty())
        return listed;
    const QString header = QLatin1Char('<') + entry.Name() + QLatin1Char('>');
    const qsizetype at = m_changeList.indexOf(header);
    if (at >= 0 && at + 1 < m_changeList.size() && !m_changeList[at + 1].startsWith(QLatin1Char('<'))) {
        const QString fromText = fourComponents(LeadingVersion(m_changeList[at + 1]));
        if (!fromText.isEmpty())
            return fromText;
    }
    return QStringLiteral("-");
}

bool TCustomWebUpdater::InstallFiles()
{
    m_updateSucceeded = true;
    TUpdateInstaller installer(m_programDir, *m_operations, m_silent);
    const bool installed = installer.Install(
        m_downloadList, m_stagedSha256, [this](const TFileWithAttrs &entry) { StopRunningProgram(entry); },
        [this](const TFileWithAttrs &entry) { return installedVersion(entry); });
    m_installError = installer.Error();
    m_updateSucceeded = installed;
    return installed;
}

void TCustomWebUpdater::StopRunningProgram(const TFileWithAttrs &entry)
{
    if (!entry.HasKey(QStringLiteral("window")))
        return;
    const QString window = entry.Value(QStringLiteral("window"));
    QString program;
    for (const QString &name : SuiteProgramNames())
        if (name.compare(window, Qt::CaseInsensitive) == 0)
            program = name;
    if (program.isEmpty())
        return;
    const QString appName =
        entry.HasKey(QStringLiteral("app_name")) ? entry.Value(QStringLiteral("app_name")) : entry.Name();
    const QString path = m_programDir + program;
    QElapsedTimer started;
    started.start();
    for (;;) {
        const QList<qint64> running = TProgramStopper::ProcessesRunning(path);
        if (running.isEmpty())
            return;
        if (started.elapsed() < m_askPeriodMs) {
            if (!m_silent)
                ShowInfo(QStringLiteral("Моля спрете ") + appName + QStringLiteral(", за да подновите програмата"));
        } else {
            const bool confirmed =
                m_silent
                || ShowMessageDialog(QStringLiteral("Изпълнението на ") + appName
                                         + QStringLiteral(" ще бъде прекратено\n\r")
                                         + QStringLiteral("Запишете работата си и натиснете \"Добре\""),
                                     TMsgDlgType::mtInformation, {mbOK})
                       == mrOk;
            if (confirmed)
                TProgramStopper::EndProcesses(running, m_killWaitMs);
        }
        wait(m_pollMs);
    }
}

void TCustomWebUpdater::ShowReadme()
{
    if (!m_view || !m_view->has(IUpdateView::Part::Readme))
        return;
    for (int i = 0; i < m_serverList.Count(); ++i) {
        const TFileWithAttrs &entry = m_serverList.Item(i);
        if (!entry.HasKey(QStringLiteral("readme")))
            continue;
        QFile file(m_programDir + entry.Name());
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(bytes);
        if (utf8.hasError())
            text = Cp1251::toUnicode(bytes);
        m_view->setReadmeVisible(true);
        m_view->setReadmeText(text);
        return;
    }
}

void TCustomWebUpdater::ResetServerUrl()
{
    TIniFile(m_programDir + QStringLiteral("qdUpdate.ini"))
        .WriteString(QStringLiteral("server"), QStringLiteral("CustomURL"), DefaultServiceUrl());
}

void TCustomWebUpdater::RunUpdate(IUpdateView *view)
{
    m_view = view;
    m_updateSucceeded = false;
    m_cancel = false;
    SelectServer();
    if (m_programDir.isEmpty())
        throw EUpdateException(QStringLiteral("Задайте директорията на програмата"));
    applyProxy();
    const auto has = [this](IUpdateView::Part part) { return m_view && m_view->has(part); };
    if (!QDir().mkpath(UpdateFolder()))
        throw EUpdateException(QStringLiteral("Папката не може да бъде създадена: ") + UpdateFolder());
    QFile::setPermissions(UpdateFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (has(IUpdateView::Part::Bar))
        m_view->setBarMarquee(true);
    FindOutdatedFiles(m_downloadList);
    if (m_downloadList.Count() == 0) {
        if (has(IUpdateView::Part::StatusLabel))
            m_view->setStatusVisible(false);
        if (has(IUpdateView::Part::Bar))
            m_view->setBarVisible(false);
        if (!m_silent)
            ShowInfo(QStringLiteral("Няма нова версия на програмата."));
        return;
    }
    if (has(IUpdateView::Part::FileList)) {
        m_view->clearFiles();
        m_view->setFilesVisible(true);
        for (int i = 0; i < m_downloadList.Count(); ++i) {
            const TFileWithAttrs &entry = m_downloadList.Item(i);
            QString text = entry.Name();
            if (entry.HasKey(QStringLiteral("lastver")))
                text += QLatin1Char(' ') + entry.Value(QStringLiteral("lastver"));
            m_view->addFile(text);
        }
    }
    WriteChangeLog();
    if (has(IUpdateView::Part::Bar)) {
        m_view->setBarMarquee(false);
        m_view->setBarPosition(0);
    }
    for (int i = 0; i < m_downloadList.Count(); ++i) {
        if (has(IUpdateView::Part::FileList))
            m_view->selectFile(i);
        DownloadFile(m_downloadList.Item(i).Name());
        if (has(IUpdateView::Part::FileList))
            m_view->tickFile(i);
    }
    if (has(IUpdateView::Part::FileList))
        m_view->setFilesVisible(false);
    if (has(IUpdateView::Part::StatusLabel))
        m_view->setStatusText(QStringLiteral("Записване на новите файлове..."));
    const bool installed = InstallFiles();
    if (installed)
        ShowReadme();
    if (has(IUpdateView::Part::StatusLabel))
        m_view->setStatusVisible(false);
    if (has(IUpdateView::Part::Bar))
        m_view->setBarVisible(false);
    if (m_silent)
        return;
    if (installed) {
        ShowInfo(QStringLiteral("Актуализацията приключи успешно!"));
    } else {
        if (!m_installError.isEmpty())
            ShowError(m_installError);
        ShowInfo(QStringLiteral("Актуализацията приключи НЕУСПЕШНО! Пробвайте пак след 10 минути."));
    }
}

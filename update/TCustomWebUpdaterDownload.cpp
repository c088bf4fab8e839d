/*
 * Fetches one file with a form POST into a partial file, checks its digests and renames it to the
 * staged name when they match. DownloadFile records the computed SHA-256 in m_stagedSha256, from
 * which InstallFiles later passes it to the installer. onWork is the progress callback here and in
 * PostRequest, so both kinds of request drive the same view through m_downloadStart and
 * m_barMaximum. SelectServer has to set m_activeAddress beforehand.
 */
#include "TCustomWebUpdater.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "EUpdateException.h"
#include "IUpdateView.h"
#include "QdFiles.h"
#include "THttpClient.h"
#include "TVersionManifest.h"
#include "UpdateRoutines.h"
#include "UpdateTransport.h"

// Downloading a file into the folder "update" and verifying it against the MD5 the
// service gives and the SHA-256 of its list; the progress shown meanwhile.

void TCustomWebUpdater::onWork(qint64 received, qint64 total)
{
    if (m_view) {
        const qint64 ms = m_downloadStart.isValid() ? m_downloadStart.elapsed() : 0;
        // Bytes per millisecond divided by 1.024 give units of 1024 bytes per second: 102400 bytes
        // in 1000 ms are 102.4 / 1.024 = 100.0. The fixed 0.1 avoids a division by zero before a
        // millisecond has passed.
        const double speed = ms > 0 ? double(received) / double(ms) / 1.024 : 0.1;
        if (received > 50000 && m_view->has(IUpdateView::Part::SpeedLabel))
            m_view->setSpeedText(QStringLiteral("(") + QString::number(speed, 'f', 1) + QStringLiteral("kb/s)"));
        if (m_view->has(IUpdateView::Part::Bar)) {
            // The sentinel means that the size is still unknown; the first positive total replaces
            // it and later calls leave the maximum alone.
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
    // The name may contain a subfolder, so the folder of the file itself is created.
    QDir().mkpath(QFileInfo(staged).absolutePath());
    QString sha256;
    for (int i = 0; i < m_downloadList.Count(); ++i)
        if (m_downloadList.Item(i).Name() == name)
            sha256 = m_downloadList.Item(i).Value(QStringLiteral("sha256"));
    // The server list is consulted only when the download list gave no digest.
    if (sha256.isEmpty())
        for (int i = 0; i < m_serverList.Count() && sha256.isEmpty(); ++i)
            if (m_serverList.Item(i).Name() == name)
                sha256 = m_serverList.Item(i).Value(QStringLiteral("sha256"));

    // A digest mismatch leads to the second attempt; a partial file that cannot be opened ends the
    // download at once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QFile output(partial);
        if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EUpdateException(output.errorString() + QStringLiteral(": ") + partial);
        m_downloadStart.start();
        if (m_view && m_view->has(IUpdateView::Part::Bar))
            m_view->setBarPosition(0);
        const THttpClient::Result result = m_http->post(
            m_activeAddress, UpdateFormBody({{QStringLiteral("exe"), name}}), UpdateFormContentType(), &output,
            [this](qint64 received, qint64 total) { onWork(received, total); }, [this] { return m_cancel; });
        // Closing flushes the buffered bytes, which the digest functions below read back by path.
        output.close();
        if (m_view && m_view->has(IUpdateView::Part::SpeedLabel))
            m_view->setSpeedText(QString());
        if (result.failure.kind != TNetFailureKind::None) {
            QFile::remove(partial);
            if (result.failure.kind == TNetFailureKind::Cancelled)
                abortCancelled();
            RaiseUpdateTransportFailure(result.failure);
        }
        bool verified = SameDigest(FileMd5(partial), GetExpectedMd5(name));
        const QByteArray actualSha = TVersionManifest::FileSha256Hex(partial);
        // A listed SHA-256 is required in addition to the MD5. A value that is not 64 characters
        // long fails the file instead of skipping the check.
        if (verified && !sha256.isEmpty())
            verified = sha256.size() == 64 && actualSha == sha256.toLatin1();
        if (verified) {
            QFile::remove(staged);
            if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(staged).constData()) != 0)
                throw EUpdateException(QStringLiteral("Файлът не може да бъде записан: ") + staged);
            // Stored even when the list has no SHA-256, because installAll refuses a name without
            // a recorded digest.
            m_stagedSha256.insert(name, actualSha);
            return;
        }
    }
    QFile::remove(partial);
    throw EUpdateException(QStringLiteral("Файлът не може да бъде свален коректно."));
}

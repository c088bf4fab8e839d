/*
 * Decides which listed files need downloading and gathers their change texts. FindOutdatedFiles()
 * first settles the entries whose listed version or MD5 is enough, then asks the service about the
 * rest, one by one. Outdated entries are copied into the target list and the texts into
 * m_changeList, which WriteChangeLog() later writes out.
 */
#include "TCustomWebUpdater.h"

#include <QFileInfo>
#include <QSaveFile>

#include "EQdException.h"
#include "EUpdateException.h"
#include "QdMessages.h"
#include "QdVersion.h"
#include "TChangeLogWriter.h"
#include "TWaitCursor.h"
#include "UpdateRoutines.h"

// Finding the outdated files: the service's list against the program folder, by
// version where a file carries one, else by MD5; the change texts of the files found.

namespace {

// The answer's lines: split at LF, a trailing CR removed, blank lines skipped.
QStringList answerLines(const QString &answer)
{
    QStringList lines;
    for (QString line : answer.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Trimming serves only the test for blankness. The line keeps its leading tab, by which
        // TChangeLogWriter knows a continuation.
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace

// Looks without downloading. The returned list is the engine's own and is refilled by the next
// check or run.
const TFileList &TCustomWebUpdater::CheckForUpdates()
{
    SelectServer();
    applyProxy();
    FindOutdatedFiles(m_downloadList);
    return m_downloadList;
}

// A single refused name rejects the whole list. It must run before any name is joined to the
// program folder, since the files found there are read.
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

// The bracketed name becomes the header row of the file in the change log.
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
    // Five characters or fewer, blanks at the ends aside, mean there is nothing to report; the
    // file then counts as current.
    if (answer.trimmed().size() <= 5)
        return;
    addChangeText(entry.Name(), answer);
    const QString listed = LeadingVersion(answer);
    // An answer that does not begin with a version counts as newer, while one whose version cannot
    // be compared does not. With an equal version the text stays in the change list, but the file
    // is not downloaded.
    const bool newer = listed.isEmpty() || CompareVersions(listed, localVersion).value_or(0) > 0;
    if (newer)
        target.AddFromLine(entry.Line());
}

void TCustomWebUpdater::checkByExpectedMd5(const TFileWithAttrs &entry, TFileList &target)
{
    const QString local = m_programDir + entry.Name();
    // A missing file is settled by the first condition, without asking the service for its MD5.
    if (QFileInfo(local).isFile() && SameDigest(FileMd5(local), GetExpectedMd5(entry.Name())))
        return;
    // Added before the text is requested, so a failure to get the text does not lose the download.
    target.AddFromLine(entry.Line());
    try {
        addChangeText(entry.Name(), RequestChangeText(entry.Name()));
    } catch (const EAbort &) {
        // A cancel must end the run and not pass for a missing change text.
        throw;
    } catch (const EQdException &e) {
        // The file still gets its header row, only without a text.
        m_changeList << QLatin1Char('<') + entry.Name() + QLatin1Char('>');
        if (!m_silent)
            ShowError(e.message());
    }
}

// Both lists are emptied first, so repeated checks do not pile up. Entries settled in the second
// pass come after those of the first, whatever their order in the service's list.
void TCustomWebUpdater::FindOutdatedFiles(TFileList &target)
{
    target.Clear();
    m_changeList.clear();
    TWaitCursor hourglass;
    LoadFileList();
    checkNames();
    // Only the first entry carrying "upd2" is considered; with the value 1 it resets the stored
    // service address.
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
    // Indexes of the entries with neither a version nor an MD5, which take requests of their own.
    QList<int> second;
    for (int i = 0; i < m_serverList.Count(); ++i) {
        const TFileWithAttrs &entry = m_serverList.Item(i);
        const QString local = m_programDir + entry.Name();
        const QString localVersion = GetLocalVersion(local);
        if (!localVersion.isEmpty()) {
            const QString listed = entry.Value(lastver);
            // Versions that cannot be compared count as equal, so the file is kept.
            if (CompareVersions(listed, localVersion).value_or(0) > 0)
                target.AddFromLine(entry.Line());
        }
        if (!entry.HasKey(lastver) && !entry.HasKey(lastmd5)) {
            second << i;
            continue;
        }
        // Where the local file has a version, that alone decides; a differing MD5 is not looked
        // at.
        if (!localVersion.isEmpty())
            continue;
        // Without a local version, a missing file or an entry lacking an MD5 counts as changed at
        // once. Otherwise the digests are compared, using the first 32 characters, the length of
        // an MD5 in hex.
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

// QSaveFile writes to a temporary file and renames it on commit, so a failure leaves an earlier
// log as it was. The update folder must exist already.
QString TCustomWebUpdater::WriteChangeLog()
{
    const QString path = UpdateFolder() + QStringLiteral("ChangeLog.html");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(TChangeLogWriter::Build(m_changeList)) < 0 || !file.commit())
        throw EUpdateException(file.errorString() + QStringLiteral(": ") + path);
    return path;
}

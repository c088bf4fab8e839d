/*
 * Installs the staged files as one unit: Install runs installAll and undoes a failed run with
 * rollBack. For each entry installAll stops the program, checks the staged digest again, backs up
 * the old file under its name plus "~" and copies the new one in. It notes finished files in
 * replaced or created, which tells rollBack what to copy back and what to delete. The manifest is
 * written last, when all files are in place.
 */
#include "TUpdateInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "QdMessages.h"
#include "TVersionManifest.h"
#include "UpdateRoutines.h"

bool TUpdateInstaller::Install(const TFileList &list, const QHash<QString, QByteArray> &stagedSha256,
                               const Stop &stop, const VersionOf &versionOf)
{
    m_error.clear();
    // Changed in memory only until installAll writes it, so a run that fails earlier leaves the
    // manifest on disk as it was.
    TVersionManifest manifest = TVersionManifest::Read(m_programDir);
    // The backups that did not exist before the run go again after a rollback.
    QStringList newBackups;
    // Has to be done before installAll, which creates backups itself and would make new and old
    // ones look alike.
    for (int i = 0; i < list.Count(); ++i) {
        const QString backup = m_programDir + list.Item(i).Name() + QLatin1Char('~');
        if (!QFileInfo::exists(backup))
            newBackups << backup;
    }
    QStringList replaced;
    QStringList created;
    if (installAll(list, stagedSha256, stop, versionOf, manifest, replaced, created))
        return true;
    // Comes before the removal below, because it restores the files from those same backups.
    rollBack(replaced, created);
    for (const QString &backup : newBackups)
        QFile::remove(backup);
    return false;
}

bool TUpdateInstaller::installAll(const TFileList &list, const QHash<QString, QByteArray> &stagedSha256,
                                  const Stop &stop, const VersionOf &versionOf, TVersionManifest &manifest,
                                  QStringList &replaced, QStringList &created)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TFileWithAttrs &entry = list.Item(i);
        const QString name = entry.Name();
        if (stop)
            stop(entry);
        const QString target = m_programDir + name;
        const QString staged = m_programDir + QStringLiteral("update/") + name;
        const QByteArray sha = TVersionManifest::FileSha256Hex(staged);
        // The file is hashed again because it may have changed since the download. The test for
        // empty keeps a missing digest from equalling the empty value returned for an unrecorded
        // name.
        if (sha.isEmpty() || sha != stagedSha256.value(name)) {
            m_error = QStringLiteral("Сваленият файл е променен след проверката: ") + name;
            return false;
        }
        const QFileInfo info(target);
        const bool existed = info.exists();
        // Qt keeps owner, user, group and others in one hex digit each: 0x7755 lets the owner
        // write and everyone run the file, 0x6644 lets the owner write and the rest read. An
        // existing file keeps its own permissions instead.
        int permissions = SuiteProgramNames().contains(name) ? 0x7755 : 0x6644;
        if (existed)
            permissions = int(info.permissions());
        // Group and others lose the right to write, even if the old file had it: 0x7775 becomes
        // 0x7755.
        permissions &= ~int(QFileDevice::WriteGroup | QFileDevice::WriteOther);
        QString error;
        if (existed) {
            // A failed backup ends the run before this target is changed, since rollBack could not
            // restore it.
            if (m_operations.copyFile(target, target + QLatin1Char('~'), permissions, error)
                != IUpdateFileOperations::Outcome::Ok) {
                m_error = QStringLiteral("Програмата не може да направи резервно копие на файл ") + name
                                 + QStringLiteral("\n\r\n\r") + error;
                return false;
            }
        } else {
            QDir().mkpath(info.absolutePath());
        }
        for (;;) {
            const IUpdateFileOperations::Outcome outcome = m_operations.copyFile(staged, target, permissions, error);
            if (outcome == IUpdateFileOperations::Outcome::Ok)
                break;
            // The question is asked only about denied access and never in a silent run. Yes
            // repeats the same copy; No ends the run with an empty error, as the user has already
            // seen the reason.
            if (outcome == IUpdateFileOperations::Outcome::AccessDenied && !m_silent) {
                const QString upper = name.toUpper();
                const int answer = MessageDlg(
                    QStringLiteral("Програмана не можа да запише ") + upper + QStringLiteral("\n\r\n\rПроверете дали ")
                        + upper + QStringLiteral(", която обновявате не е стартирана и я спрете ако трябва")
                        + QStringLiteral("\n\r\n\rЖелаете ли да опитате да запишете файла пак?"),
                    TMsgDlgType::mtConfirmation, {mbYes, mbNo});
                if (answer == mrYes)
                    continue;
                m_error.clear();
                return false;
            }
            // This file is in neither list, and needs no undoing because a failed copy leaves its
            // target as it was.
            m_error = QStringLiteral("Програмата не може да запише файл ") + name
                             + QStringLiteral("\n\r\n\r") + error;
            return false;
        }
        (existed ? replaced : created) << name;
        manifest.set(name, versionOf ? versionOf(entry) : QStringLiteral("-"), sha);
    }
    QString error;
    // A failure here also rolls the files back, so that they and the manifest on disk keep
    // describing the same state.
    if (m_operations.writeManifest(manifest, m_programDir, error) != IUpdateFileOperations::Outcome::Ok) {
        m_error = QStringLiteral("Програмата не може да запише файл ") + TVersionManifest::FileName()
                         + QStringLiteral("\n\r\n\r") + error;
        return false;
    }
    return true;
}

void TUpdateInstaller::rollBack(const QStringList &replaced, const QStringList &created)
{
    QStringList left;
    QString error;
    for (const QString &name : replaced) {
        const QString target = m_programDir + name;
        const QString backup = target + QLatin1Char('~');
        // The backup was created with the permissions chosen in installAll, so the restored file
        // lacks write access for group and others.
        const int permissions = int(QFileInfo(backup).permissions());
        // A failure is noted and the loop goes on, so that the remaining files are still restored.
        if (m_operations.copyFile(backup, target, permissions, error) != IUpdateFileOperations::Outcome::Ok)
            left << name;
    }
    // These files did not exist before the run, so undoing them means deleting them.
    for (const QString &name : created)
        if (m_operations.removeFile(m_programDir + name, error) != IUpdateFileOperations::Outcome::Ok)
            left << name;
    // The leftovers are shown here and not added to m_error, which keeps the cause of the failed
    // installation; a silent run shows nothing.
    if (!left.isEmpty() && !m_silent)
        ShowError(QStringLiteral("Следните файлове не можаха да бъдат възстановени и останаха в новия си вид:\n")
                  + left.join(QLatin1Char('\n')));
}


/*
 * Two kinds of archive are made through TBackup: a dated one kept without an external copy, and a
 * numbered one that may also go to a destination. Both build a TBackup from the ini file and the
 * day, then run the archiving as a lambda inside withDataClosed. In that lambda the folder and
 * suffix are set before Execute, and a zero from Execute is what counts as success. AutoBackup
 * adds pruning on top of MakeUploadArchive.
 */
#include "BackupCommands.h"

#include <exception>

#include <QDir>
#include <QFileInfo>

#include "DataSet.h"
#include "DatedArchives.h"
#include "EQdException.h"
#include "IBackupFolderPrompt.h"
#include "IMainFormView.h"
#include "QdDates.h"
#include "QdMessages.h"
#include "TBackup.h"
#include "TDataMod.h"

namespace {

constexpr int kDatedArchivesKept = 20;

// Runs the body with the data closed and opens the data module's tables again
// afterwards, also when the body raises (that error wins over one of the reopening).
template <typename Body>
auto withDataClosed(Body body)
{
    CloseDataForBackup();
    try {
        auto result = body();
        // Standing inside the try, an error from this reopening also lands in the catch, where
        // opening is tried once more before the first error goes on.
        DataMod().OpenTables();
        return result;
    } catch (...) {
        try {
            DataMod().OpenTables();
        } catch (...) {
        }
        throw;
    }
}

// The data folder's own name: its last path component.
QString folderName(const QString &dataFolder)
{
    QString folder = QDir::fromNativeSeparators(dataFolder);
    // On Windows "D:\Firma\" is by now "D:/Firma/"; with the closing slash left on, the name cut
    // out below would be empty instead of "Firma". A path without a slash is kept whole, since
    // lastIndexOf gives -1 and mid starts at 0.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder.mid(folder.lastIndexOf(u'/') + 1);
}

// "Архивирането завърши неуспешно!", then the reason when one is known.
QString backupFailedText(const QString &reason)
{
    const QString failed = QStringLiteral("Архивирането завърши неуспешно!");
    return reason.isEmpty() ? failed : failed + QStringLiteral("\n\n") + reason;
}

// Where the folder prompt starts: the destination when it is a path, else the home folder.
QString suggestedFolder(const TBackup &backup)
{
    const QString folder = backup.DestinationFolder();
    return folder.isEmpty() ? QDir::homePath() : QDir::toNativeSeparators(folder);
}

} // namespace

void CloseDataForBackup()
{
    if (HasMainForm())
        MainForm().VedomDataset().close();
    DataMod().CloseTables();
}

QString MakeUploadArchive(QDate today)
{
    TBackup backup(TDataMod::IniFileName(), today);
    return withDataClosed([&] {
        backup.SetFolder(DataMod().DataFolder());
        // 5 March 2024 gives "-240305". DatedArchives looks for exactly six digits, so a suffix of
        // another form would never be pruned.
        backup.SetSuffix(u'-' + DateToYyMmDd(today));
        backup.SetExternalCopy(false);
        if (backup.Execute(DataMod().Db()) != 0) {
            // The "e" of "нe" is a Latin letter; the text is kept exactly.
            ShowWarning(QStringLiteral("Архивирането завърши неуспешно! Данните нe могат да бъдат изпратени"));
            return QString();
        }
        return backup.ArchiveFile();
    });
}

void AutoBackup(QDate today)
{
    if (!HasDataMod() || DataMod().DataFolder().isEmpty())
        return;
    const QString dataFolder = DataMod().DataFolder();
    const QString archiveFolder = QDir(QDir::fromNativeSeparators(dataFolder)).filePath(QStringLiteral("arhiv"));
    std::exception_ptr failure;
    try {
        MakeUploadArchive(today);
    } catch (...) {
        // The error is held so that pruning still runs, then raised again with its own type. A
        // failure that only gave an empty name raises nothing and is pruned after as well.
        failure = std::current_exception();
    }
    PruneDatedArchives(archiveFolder, folderName(dataFolder), kDatedArchivesKept);
    if (failure)
        std::rethrow_exception(failure);
}

bool BackupData(QDate today, IBackupFolderPrompt *folderPrompt)
{
    TBackup backup(TDataMod::IniFileName(), today);
    // The destination is settled before the data is closed, so a cancelled prompt or a refused
    // folder returns with the tables untouched.
    if (backup.ExternalCopy() && !backup.HasDestinationFolder()) {
        const QString folder = folderPrompt ? folderPrompt->AskBackupFolder(suggestedFolder(backup)) : QString();
        if (folder.isEmpty())
            return false;
        const QString problem = TBackup::FolderProblem(folder);
        if (!problem.isEmpty()) {
            ShowWarning(backupFailedText(problem));
            return false;
        }
        // Stored before the archive is made, so the chosen folder stays the destination even when
        // the archive then fails.
        backup.StoreDestination(folder.trimmed());
    }
    return withDataClosed([&] {
        backup.SetFolder(DataMod().DataFolder());
        // Read once, so the archive's name and the diskette prompt show the same number.
        const QString number = QString::number(backup.GetLastArchive());
        backup.SetSuffix(u'-' + number);
        if (backup.IsFloppyDestination())
            ShowInfo(QStringLiteral("Поставете дискета за копие номер ") + number);
        int result = 0;
        try {
            result = backup.Execute(DataMod().Db());
        } catch (const EAbort &) {
            // With this clause first, an EAbort goes to the caller without a warning and the
            // EQdException clause below never sees it.
            throw;
        } catch (const EQdException &e) {
            ShowWarning(backupFailedText(e.message()));
            // A plain return takes withDataClosed through its normal path, which reopens the
            // tables.
            return false;
        }
        if (result != 0) {
            ShowWarning(backupFailedText(backup.FailureReason()));
            return false;
        }
        // Reached only after a zero result. These two calls are outside the inner try, so their
        // errors go to the caller and not into the failure message.
        backup.AdvanceLastArchive();
        backup.StoreBackupDay(DataMod().Db());
        const QString written = backup.DestinationCopy().isEmpty() ? backup.ArchiveFile() : backup.DestinationCopy();
        ShowInfo(QStringLiteral("Архивирането завърши успешно.\n\nАрхивът е записан в \"")
                 + QDir::toNativeSeparators(written) + QStringLiteral("\" (")
                 + QString::number(QFileInfo(written).size()) + QStringLiteral(" байта)."));
        return true;
    });
}

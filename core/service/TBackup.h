#pragma once

#include <QDate>
#include <QString>

#include "TEasyCopy.h"

class FolderDb;

// Packs a firm's data folder into a cabinet archive in its folder "arhiv" and, when
// asked, copies the archive to a destination. Its settings come from the program's
// ini file: [BACKUP] Destination and ExternalCopy, [Serviz] LastArchive.
class TBackup
{
public:
    // Reads the settings from the ini file; today names an archive of a folder path
    // without any separator.
    explicit TBackup(const QString &iniFileName, QDate today = QDate::currentDate());

    void SetFolder(const QString &folder) { m_folder = folder; }
    void SetSuffix(const QString &suffix) { m_suffix = suffix; }
    // Sets the destination with a final separator added where it has none.
    void SetDestination(const QString &destination);
    void SetExternalCopy(bool externalCopy) { m_externalCopy = externalCopy; }

    QString Folder() const { return m_folder; }
    QString Suffix() const { return m_suffix; }
    QString Destination() const { return m_destination; }
    bool ExternalCopy() const { return m_externalCopy; }

    // The folder "arhiv" of the data folder.
    QString ArchiveFolder() const;
    // The archive's full name: the data folder's own name, the suffix and ".cab"
    // in the folder "arhiv".
    QString ArchivePath() const;

    // The destination names a diskette ("a:" or the Cyrillic "А:").
    bool IsFloppyDestination() const;
    // The folder that the destination names on this system; empty for a value in
    // drive form or a blank one, which name none.
    QString DestinationFolder() const;
    // The same rule for any configured value (the declaration folder uses it too).
    static QString FolderNamed(const QString &value);
    // The destination names a folder that exists on this system.
    bool HasDestinationFolder() const;
    // Makes the folder the destination and keeps it in the ini file ([BACKUP] Destination).
    void StoreDestination(const QString &folder);
    // Empty when the text names an existing folder; otherwise the clerk's message why
    // it cannot be one.
    static QString FolderProblem(const QString &text);

    // The number (1 to 3) of the next archive of the backup command.
    int GetLastArchive() const;
    // Writes the number of the archive after this one: 1 after 3.
    void AdvanceLastArchive();

    // Makes the archive of the folder from a consistent copy of the database (the
    // connection given) and the folder's other archived files and, with external
    // copy, copies it to the destination, then writes "lastsize". All or nothing:
    // 0 done; 1 the archiver is missing; 2 the destination had too little room; 3 the
    // archive could not be made or put in place. A failed copy raises
    // "Грешка при копиране". On every failure the earlier archive stays as it was.
    int Execute(const FolderDb &db);
    // The archive's full name after a successful Execute.
    QString ArchiveFile() const { return m_archiveFile; }
    // The full name of its copy at the destination after a successful Execute with
    // external copy; empty otherwise.
    QString DestinationCopy() const { return m_destinationCopy; }
    // Why the last Execute did not succeed (the system's error or the archiver's
    // message); empty after a success.
    QString FailureReason() const { return m_failureReason; }

    // The free-space query and block writer of the copies to the destination.
    void SetCopyServices(TEasyCopy::FreeSpaceQuery freeSpace, TEasyCopy::BlockWriter writer);

    // Copies the file to the destination under the name, in the copy window. While
    // the destination has too little room, the clerk is asked to make room, five
    // times at most; false when there is still too little. A copy that fails raises
    // "Грешка при копиране". An existing file there is replaced only by a complete copy.
    bool CopyToDestination(const QString &file, const QString &nameAtDestination) const;

    // Records today's day number (whole days since 30.12.1899) in Vuznagr of the
    // firm row of dolmVedom (nomer -1), adding the row when the folder has none.
    void StoreBackupDay(const FolderDb &db) const;

    // A destination with a final separator: "\" when it already uses "\" and no
    // "/", else "/"; one ending with ":" stays as it is.
    static QString WithFinalSeparator(const QString &destination);

private:
    QString m_iniFileName;
    QDate m_today;
    QString m_folder;
    QString m_suffix;
    QString m_destination;
    bool m_externalCopy = true;
    QString m_archiveFile;
    QString m_destinationCopy;
    QString m_failureReason;
    TEasyCopy::FreeSpaceQuery m_freeSpace = TEasyCopy::FreeSpaceOf;
    TEasyCopy::BlockWriter m_writer = TEasyCopy::WriteBlock;
};

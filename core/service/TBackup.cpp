/*
 * Builds a cabinet archive of a data folder in stages, so that a finished archive alone can take
 * the place of the earlier one. Execute gathers the database and the other files in a staging
 * folder under "arhiv", packs them into a hidden temporary file, sends that file to the external
 * destination when wanted, and then renames it to its final name. The data folder and suffix must
 * be set before Execute, because the paths are worked out from these fields at each call. Settings
 * and the archive counter are read from and written to the ini file.
 */
#include "TBackup.h"

#include <cerrno>
#include <cstdio>

#include <QDir>
#include <QDirIterator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "EQdException.h"
#include "ICabArchiver.h"
#include "FolderDb.h"
#include "ICopyWindow.h"
#include "IPleaseWaitWindow.h"
#include "IWaitingForm.h"
#include "QdDates.h"
#include "QdMessages.h"
#include "TIniFile.h"
#include "Transaction.h"

namespace {

const QString kBackup = QStringLiteral("BACKUP");
const QString kServiz = QStringLiteral("Serviz");
const QString kLastArchive = QStringLiteral("LastArchive");

// Copies the regular files of the folder that match the patterns into the same
// relative place in the staging folder; symbolic links are not followed.
void stageFiles(const QString &folder, const QString &relative, const QStringList &patterns,
                const QString &staging, QStringList &names)
{
    // A folder that does not exist, such as a missing "docs", adds nothing and is no error. The
    // listing does not descend into subfolders, so files deeper than this level stay out of the
    // archive.
    const QDir source(QDir(folder).filePath(relative));
    if (!source.exists())
        return;
    const QFileInfoList files =
        source.entryInfoList(patterns, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    if (!relative.isEmpty() && !files.isEmpty() && !QDir(staging).mkpath(relative))
        throw EQdException(QStringLiteral("Cannot create ") + QDir(staging).filePath(relative));
    for (const QFileInfo &file : files) {
        if (file.isSymLink() || !file.isFile())
            continue;
        const QString name = relative.isEmpty() ? file.fileName() : relative + u'/' + file.fileName();
        // Names already listed are skipped, which keeps the live "dolm.db" from being copied over
        // the staged one; QFile::copy would also fail on an existing target.
        if (names.contains(name, Qt::CaseSensitive))
            continue;
        if (!QFile::copy(file.absoluteFilePath(), QDir(staging).filePath(name)))
            throw EQdException(QStringLiteral("Cannot copy ") + file.absoluteFilePath());
        // The name is relative to the staging folder, for example "docs/a.txt", because the
        // archiver runs with that folder as its working directory.
        names << name;
    }
}

// The folder that a destination names on this system; empty for a value in drive
// form ("a:\", "D:\Copies") or a blank one, which name none.
QString folderNamed(const QString &destination)
{
    // The drive letter may be Latin or Cyrillic, since a clerk can type "а:" in either keyboard
    // layout.
    static const QRegularExpression driveForm(QStringLiteral("^[A-Za-zА-Яа-я]:"));
    const QString value = destination.trimmed();
    // A lone separator counts as blank: WithFinalSeparator turns an empty destination into "/",
    // which must not be taken for the root folder.
    if (value.isEmpty() || value == QStringLiteral("/") || value == QStringLiteral("\\")
        || driveForm.match(value).hasMatch())
        return QString();
    return QDir::fromNativeSeparators(destination);
}

} // namespace

TBackup::TBackup(const QString &iniFileName, QDate today)
    : m_iniFileName(iniFileName), m_today(today)
{
    // The ini file is read once here; a destination or copy flag set later through the setters
    // holds for this object and is not written back, except by StoreDestination.
    const TIniFile ini(m_iniFileName);
    SetDestination(ini.ReadString(kBackup, QStringLiteral("Destination"), QStringLiteral("a:\\")));
    m_externalCopy = ini.ReadBool(kBackup, QStringLiteral("ExternalCopy"), true);
}

QString TBackup::WithFinalSeparator(const QString &destination)
{
    if (destination.endsWith(u':') || destination.endsWith(u'\\') || destination.endsWith(u'/'))
        return destination;
    // "D:\Copies" becomes "D:\Copies\", while "/mnt/copies" and a name without any separator get
    // "/".
    const bool backslashes = destination.contains(u'\\') && !destination.contains(u'/');
    return destination + (backslashes ? u'\\' : u'/');
}

void TBackup::SetDestination(const QString &destination)
{
    m_destination = WithFinalSeparator(destination);
}

QString TBackup::ArchiveFolder() const
{
    return QDir(QDir::fromNativeSeparators(m_folder)).filePath(QStringLiteral("arhiv"));
}

QString TBackup::ArchivePath() const
{
    // With the folder "/data/firm7/" and the suffix "2", the final slash is dropped, the name is
    // "firm7", and the result is "/data/firm7/arhiv/firm72.cab". A folder without "/" has no
    // parent part to cut off, so the date names the archive instead.
    QString folder = QDir::fromNativeSeparators(m_folder);
    QString name;
    if (!folder.contains(u'/')) {
        name = DateToYyMmDd(m_today);
    } else {
        while (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        name = folder.mid(folder.lastIndexOf(u'/') + 1);
    }
    return ArchiveFolder() + u'/' + name + m_suffix + QStringLiteral(".cab");
}

bool TBackup::IsFloppyDestination() const
{
    // The answer selects the wording of the prompt in CopyToDestination; it does not change how
    // the copy is made.
    return m_destination.contains(QStringLiteral("a:"))
        || m_destination.contains(QStringLiteral("А:")); // Cyrillic capital А
}

QString TBackup::DestinationFolder() const
{
    return folderNamed(m_destination);
}

QString TBackup::FolderNamed(const QString &value)
{
    return folderNamed(value);
}

bool TBackup::HasDestinationFolder() const
{
    const QString folder = DestinationFolder();
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

void TBackup::StoreDestination(const QString &folder)
{
    // The ini file keeps the folder as given and the field gets the final separator; the
    // constructor adds it again on the next read, so both agree.
    TIniFile(m_iniFileName).WriteString(kBackup, QStringLiteral("Destination"), folder);
    SetDestination(folder);
}

QString TBackup::FolderProblem(const QString &text)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return QStringLiteral("Въведете папка.");
    // Execute also relies on this check, to tell a destination that does not exist from one that
    // is merely full.
    const QString folder = folderNamed(value);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return QString();
    return QStringLiteral("Папката \"") + value + QStringLiteral("\" не съществува.");
}

int TBackup::GetLastArchive() const
{
    return TIniFile(m_iniFileName).ReadInteger(kServiz, kLastArchive, 1);
}

void TBackup::AdvanceLastArchive()
{
    const int last = GetLastArchive();
    // The numbers run 1, 2, 3, 1; a stored value above 3 also returns to 1. Execute does not call
    // this, so the caller decides when an archive counts.
    TIniFile(m_iniFileName).WriteInteger(kServiz, kLastArchive, last >= 3 ? 1 : last + 1);
}

void TBackup::StoreBackupDay(const FolderDb &db) const
{
    // The day number counts from 30.12.1899, so 1.1.1900 is day 2; the cast drops any fraction.
    const qint64 day = static_cast<qint64>(DateToSerial(m_today));
    // The count and the write that depends on it share one transaction, so the choice between
    // update and insert still holds when the write happens.
    RunInTransaction(db, [&] {
        const int rows =
            db.scalar(QStringLiteral("select count(*) from dolmVedom where nomer=?"), {-1}).toInt();
        if (rows > 0)
            db.exec(QStringLiteral("update dolmVedom set Vuznagr=? where nomer=?"), {day, -1});
        else
            db.exec(QStringLiteral("insert into dolmVedom(godina_mesec,nomer,ime,Vid,EGN,IsSobst,"
                                   "Vuznagr) values(?,?,?,?,?,?,?)"),
                    {QStringLiteral("1899-12-30"), -1, QStringLiteral("1"), 0,
                     QStringLiteral("1"), 0, day});
    });
}

void TBackup::SetCopyServices(TEasyCopy::FreeSpaceQuery freeSpace, TEasyCopy::BlockWriter writer)
{
    // Both services are used twice over: the query in the room check of CopyToDestination, and the
    // pair again inside TEasyCopy.
    m_freeSpace = std::move(freeSpace);
    m_writer = std::move(writer);
}

bool TBackup::CopyToDestination(const QString &file, const QString &nameAtDestination) const
{
    constexpr int kRoomPrompts = 5;
    const std::unique_ptr<ICopyWindow> window = CreateCopyWindow(true);
    window->pb_all().SetMax(1);
    window->pb_all().SetPosition(0);
    window->Show();

    // A destination that names no folder has no room.
    const QString folder = DestinationFolder();
    const qint64 size = QFileInfo(file).size();
    // With too little room throughout, the clerk sees five warnings and the sixth check returns
    // false. The folder is tested first, so the query is not asked about an empty name. The query
    // runs anew on each pass, so a freshly inserted or emptied medium is noticed.
    for (int prompts = 0; !(!folder.isEmpty() && m_freeSpace(folder) >= size); ++prompts) {
        if (prompts == kRoomPrompts)
            return false;
        ShowWarning(IsFloppyDestination()
                        ? QStringLiteral("Поставете свободна дискета за архива.")
                        : QStringLiteral("Няма достатъчно свободно място за архивиране в \"")
                              + m_destination + QStringLiteral("\"."));
    }

    TEasyCopy copy(m_freeSpace, m_writer);
    copy.SetSource(file);
    copy.SetDestination(QDir(folder).filePath(nameAtDestination));
    // An archive of the same name from an earlier run is expected here; without this the copy
    // would refuse to start.
    copy.SetOverwrite(true);
    copy.SetProgressBar(&window->pb_file());
    // Lack of room found above gives false, which Execute turns into code 2, whereas a failure of
    // the copy itself raises an exception. As it passes through Execute, the temporary archive and
    // the staging folder are removed by their destructors.
    if (!copy.Execute())
        throw EQdException(QStringLiteral("Грешка при копиране"));
    window->pb_all().StepBy(1);
    return true;
}

int TBackup::Execute(const FolderDb &db)
{
    // The results of an earlier run are cleared first, so that the accessors cannot report them
    // after a failure.
    m_archiveFile.clear();
    m_destinationCopy.clear();
    m_failureReason.clear();
    if (!CabArchiver().IsAvailable()) {
        ShowInfo(QStringLiteral("Файл cabarc.exe липсва. За да архивирате успешно, файлът "
                                "cabarc.exe трябва да е в директорията на програмата"));
        m_failureReason = QStringLiteral("Програмата за архивиране gcab не е инсталирана.");
        return 1;
    }
    const QString archive = ArchivePath();
    const QString archiveFolder = ArchiveFolder();
    if (!QDir().mkpath(archiveFolder))
        throw EQdException(QStringLiteral("Cannot create ") + archiveFolder);

    // Everything archived is first copied into a private staging folder; the
    // database as a consistent copy of itself, never its journal files.
    const QTemporaryDir staging(archiveFolder + QStringLiteral("/.staging-XXXXXX"));
    if (!staging.isValid())
        throw EQdException(QStringLiteral("Cannot create ") + staging.path());
    const QString dataFolder = QDir::fromNativeSeparators(m_folder);
    // The database is listed before stageFiles runs, so the "*.db" pattern passes over the live
    // file.
    QStringList names{QStringLiteral("dolm.db")};
    // SQLite writes a snapshot of the committed data into a new file. It refuses VACUUM inside a
    // transaction, so the connection must have none open when Execute is called.
    db.exec(QStringLiteral("VACUUM INTO ?"), {staging.filePath(QStringLiteral("dolm.db"))});
    stageFiles(dataFolder, QString(),
               {QStringLiteral("*.db"), QStringLiteral("*.px"), QStringLiteral("*.val"),
                QStringLiteral("*.xg0"), QStringLiteral("*.yg0")},
               staging.path(), names);
    stageFiles(dataFolder, QStringLiteral("docs"), {QStringLiteral("*")}, staging.path(), names);

    // The temporary file lies in "arhiv" itself, so that the later rename stays on one file
    // system.
    QTemporaryFile temporary(archiveFolder + QStringLiteral("/.") + QFileInfo(archive).fileName()
                             + QStringLiteral(".XXXXXX"));
    if (!temporary.open()) {
        m_failureReason = temporary.errorString();
        return 3;
    }
    // Closing leaves the empty file in place under its unique name for the archiver to write; the
    // object still removes it on every early return.
    temporary.close();
    bool made = false;
    {
        // The inner scope takes the wait window away before the copy window or a prompt can
        // appear.
        const std::unique_ptr<IPleaseWaitWindow> window = CreatePleaseWaitWindow();
        window->Show();
        made = CabArchiver().CreateArchive(staging.path(), names, temporary.fileName());
    }
    // The file existed empty before the archiver ran, so its size, not its existence, shows
    // whether anything was written.
    if (!made || QFileInfo(temporary.fileName()).size() <= 0) {
        m_failureReason = made ? QString() : CabArchiver().LastError();
        if (m_failureReason.isEmpty())
            m_failureReason = QStringLiteral("Програмата за архивиране не записа архив.");
        return 3;
    }

    // The external copy is made from the temporary file but under the final name, and before the
    // rename, so too little room leaves the earlier archive untouched.
    if (m_externalCopy
        && !CopyToDestination(temporary.fileName(), QFileInfo(archive).fileName())) {
        m_failureReason = FolderProblem(m_destination);
        if (m_failureReason.isEmpty())
            m_failureReason = QStringLiteral("Няма достатъчно свободно място в \"") + m_destination
                + QStringLiteral("\".");
        return 2;
    }

    // std::rename replaces an existing archive in one step, where QFile::rename would refuse an
    // existing target.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(archive).constData())
        != 0) {
        m_failureReason = qt_error_string(errno) + QStringLiteral(": ") + archive;
        return 3;
    }
    temporary.setAutoRemove(false);

    if (m_externalCopy) {
        // The file holds one line with size and path, such as "52310 /data/firm7/arhiv/firm7.cab";
        // QSaveFile puts it in place only at commit.
        QSaveFile lastsize(QDir(archiveFolder).filePath(QStringLiteral("lastsize")));
        if (!lastsize.open(QIODevice::WriteOnly))
            throw EQdException(QStringLiteral("Cannot write ") + lastsize.fileName());
        lastsize.write(QString(QString::number(QFileInfo(archive).size()) + u' '
                               + QFileInfo(archive).absoluteFilePath() + u'\n')
                           .toUtf8());
        if (!lastsize.commit())
            throw EQdException(QStringLiteral("Cannot write ") + lastsize.fileName());
        m_destinationCopy = QDir(DestinationFolder()).filePath(QFileInfo(archive).fileName());
    }
    // Set last, so that a name here means that every earlier step succeeded.
    m_archiveFile = archive;
    return 0;
}

/*
 * Helpers for path texts, temporary and random file names, file facts, permissions, text resources
 * and debug output. The startup folder is captured while the program loads and the temporary
 * folder is made on first request; both then stay the same for the process. ExtractFilePathEx and
 * GetRandomFileName raise EQdException on bad input, and LoadTextResource shows an error box,
 * while the file operations report failure only through their result or do nothing. A file's
 * version is sought in the compiled constants, then in the file itself, then in its folder's
 * manifest.
 */
#include "QdFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "EQdException.h"
#include "ProgramFolder.h"
#include "QdMessages.h"
#include "QdVersion.h"
#include "TVersionManifest.h"

namespace {

const QChar Separator = QLatin1Char('/');

// Taken while the program loads, before anything can change the current directory.
const QString s_startupFolder = QDir::currentPath();

// Backslash and colon count as well, so "C:data.ini" is taken for a path and AddStartupFolder
// leaves it unchanged.
bool hasFolderPart(const QString &name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
           || name.contains(QLatin1Char(':'));
}

// exists() follows a link and is false when the target is missing. The second test makes the name
// of such a link count as taken.
bool existsOrIsLink(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

// An empty path stays empty; with a separator added it would mean the root folder.
QString AddTrailingBackslash(const QString &path)
{
    if (path.isEmpty() || path.endsWith(Separator))
        return path;
    return path + Separator;
}

// Takes off one separator at most, so "/" becomes empty.
QString RemoveTrailingBackslash(const QString &path)
{
    return path.endsWith(Separator) ? path.chopped(1) : path;
}

// Looks from the end for any of the three separators, so paths written with backslashes work too:
// "C:\data\a.txt" gives "a.txt". A path that ends in a separator gives an empty text.
QString FileNameOnly(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QChar c = path[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':'))
            return path.mid(i + 1);
    }
    return path;
}

// Cuts at the last dot: "a.tar.gz" gives "a.tar" and ".profile" an empty text. Pass a name without
// its folder, because a dot in a folder name counts as well.
QString StripFileExt(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString ExtractFilePathEx(const QString &name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        throw EQdException(QStringLiteral("Invalid path in ExtractFilePathEx"));
    // Relative names are resolved against the current directory, not the startup folder. cleanPath
    // drops a final separator, so it is put back: in "/work" the name "sub/" gives "/work/sub/",
    // but "sub" gives "/work/".
    QString full = QDir::cleanPath(QDir::current().absoluteFilePath(name));
    if (name.endsWith(Separator))
        full = AddTrailingBackslash(full);
    return full.left(full.lastIndexOf(Separator) + 1);
}

// No short form is computed: an existing path comes back unchanged, and a missing one gives an
// empty text.
QString ShortPathOf(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

QString ResolveExePath(const QString &path)
{
    QString result = path;
    // "./" means the program folder here, not the current directory. ProgramFolder() ends with a
    // separator, so the rest can be appended directly.
    if (result.startsWith(QLatin1String("./")) || result.startsWith(QLatin1String(".\\")))
        result = ProgramFolder() + result.mid(2);
    if (QFileInfo(result).isFile())
        return result;
    // Whatever is not an existing file is treated as a folder, even when nothing exists there.
    return AddTrailingBackslash(result);
}

QString StartupFolder()
{
    return s_startupFolder;
}

QString AddStartupFolder(const QString &fileName)
{
    if (hasFolderPart(fileName))
        return fileName;
    return AddTrailingBackslash(StartupFolder()) + fileName;
}

QString TempFolder()
{
    // Created with owner-only rights on first use and removed with its contents
    // when the process ends.
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/qd-XXXXXX"));
    // The first attempt decides for the whole process: if it failed, later calls return an empty
    // text too.
    if (!folder.isValid())
        return QString();
    return AddTrailingBackslash(folder.path());
}

QString MakeTempFileName(const QString &prefix, const QString &folder)
{
    const QString where = folder.isEmpty() ? TempFolder() : folder;
    if (where.isEmpty())
        return QString();
    // The unique part starts with "_" so that an "X" at the end of the prefix is
    // not taken into the placeholder.
    QTemporaryFile file(AddTrailingBackslash(where) + prefix.left(3) + QStringLiteral("_XXXXXX.tmp"));
    // The file must outlive this object, because it keeps the name taken until the caller deletes
    // it.
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    const QString name = file.fileName();
    file.close();
    return name;
}

// Four letters from "A" to "P", 16 choices each.
QString RandomLetters()
{
    QString letters;
    for (int i = 0; i < 4; ++i)
        letters += QChar(u'A' + QRandomGenerator::global()->bounded(16));
    return letters;
}

QString GetRandomFileName(const QString &prefix, const QString &extension, const QString &folder)
{
    const QString where = AddTrailingBackslash(folder);
    if (where.isEmpty() || !QFileInfo(where).isDir())
        throw EQdException(QStringLiteral("GetRandomFileName: Директорията не съществува"));
    // Four letters give 65,536 names; far more draws than that mean the folder is full.
    for (int attempt = 0; attempt < (1 << 20); ++attempt) {
        const QString name = prefix + RandomLetters() + QLatin1Char('.') + extension;
        // Nothing is created, unlike in MakeTempFileName; the name is taken only once the caller
        // makes the file.
        if (!existsOrIsLink(where + name))
            return name;
    }
    throw EQdException(QStringLiteral("GetRandomFileName: Няма свободно име на файл"));
}

// The name is trimmed first. 0 can mean an empty file, a folder, or a file that is missing or
// can't be opened.
qint64 FileSizeOf(const QString &fileName)
{
    const QString name = fileName.trimmed();
    if (name.isEmpty() || QFileInfo(name).isDir())
        return 0;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.size();
}

QDateTime FileDateTime(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || info.isDir())
        return QDateTime();
    const QDateTime modified = info.lastModified().toLocalTime();
    const QTime time = modified.time();
    // Seconds go down to an even number and milliseconds are dropped: 10:15:37.8 gives 10:15:36.
    // Round any time compared with this one the same way.
    return QDateTime(modified.date(), QTime(time.hour(), time.minute(), time.second() & ~1));
}

QString FileVersionText(const QString &fileName, bool withBuild)
{
    const QFileInfo info(fileName);
    // The canonical path resolves links, so the running program is recognised through a link as
    // well. It is empty for a missing file.
    const QString file = info.canonicalFilePath();
    if (file.isEmpty() || !info.isFile())
        return QString();
    if (QCoreApplication::instance()
        && file == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return FormatFileVersion(FileVersion{QD_VERSION_MAJOR, QD_VERSION_MINOR, QD_VERSION_RELEASE,
                                             QD_VERSION_BUILD},
                                 withBuild);
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    std::optional<FileVersion> version;
    if (source.size() > 0) {
        const uchar *mapped = source.map(0, source.size());
        if (mapped) {
            // fromRawData makes no copy: the bytes are valid only while the file is mapped, so the
            // search must finish before unmap.
            version = FindFileVersionMarker(
                QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), source.size()));
            source.unmap(const_cast<uchar *>(mapped));
        } else {
            // Where the file can't be mapped, it is read into memory instead.
            version = FindFileVersionMarker(source.readAll());
        }
    }
    // A file without the marker: the version manifest of its folder, while the
    // file's content is the one the manifest lists.
    if (!version)
        version = TVersionManifest::ManifestVersionOfFile(file);
    return version ? FormatFileVersion(*version, withBuild) : QString();
}

bool DeleteToRecycleBin(const QString &fileName)
{
    return !fileName.isEmpty() && QFile::moveToTrash(fileName);
}

void ClearFileAttributes(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    struct stat info;
    if (path.isEmpty() || ::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    // Only the owner's read and write bits are added and the others stay: 0444 becomes 0644. A
    // file that has both already is left untouched.
    const mode_t wanted = S_IRUSR | S_IWUSR;
    if ((info.st_mode & wanted) == wanted)
        return;
    // No symbolic link is followed: the name was no link above, and fchmodat refuses one
    // that takes its place in the meantime. A failure is ignored.
    (void)::fchmodat(AT_FDCWD, path.constData(), (info.st_mode & 07777) | wanted, AT_SYMLINK_NOFOLLOW);
}

void ClearFolderAttributes(const QString &folder, bool recursive)
{
    if (folder.isEmpty())
        return;
    QDirIterator entries(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System
                                     | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo info = entries.fileInfo();
        // Dot entries are skipped although the filter lists hidden ones. The iterator does not
        // descend by itself, so a skipped folder keeps its whole content unchanged.
        if (info.fileName().startsWith(QLatin1Char('.')) || info.isSymLink())
            continue;
        if (info.isDir()) {
            if (recursive)
                ClearFolderAttributes(info.filePath(), true);
        } else {
            ClearFileAttributes(info.filePath());
        }
    }
}

QString LoadTextResource(const QString &name)
{
    // Resource paths are case-sensitive, so a text must be registered under an upper-case name
    // directly below the root.
    const QString resource = name.toUpper();
    QFile file(QStringLiteral(":/") + resource);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Липсва ресурсът ") + resource);
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

bool IsDebugMode()
{
    if (!QCoreApplication::instance())
        return false;
    const QStringList arguments = QCoreApplication::arguments();
    // Argument 0 is the program itself. The word must stand alone, in any case: "DEBUG" counts,
    // "--debug" does not.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].compare(QLatin1String("debug"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Outside debug mode no file is touched. In debug mode an existing file is replaced, and a failure
// to open it is ignored.
void DebugSaveText(const QString &text, const QString &fileName)
{
    if (!IsDebugMode())
        return;
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

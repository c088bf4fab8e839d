/*
 * Reads digests and versions of local files and judges names from the service before they become
 * paths. A file that cannot be read shows as an empty result, and the helpers fit together on
 * that: an empty digest equals nothing in SameDigest, and an empty version means none was found.
 * UnsafeNameReason turns this round, its empty text meaning that the name may be used.
 */
#include "UpdateRoutines.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>

#include "QdFiles.h"
#include "QdVersion.h"
#include "TVersionManifest.h"

QByteArray FileMd5(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result();
}

bool SameDigest(const QByteArray &a, const QByteArray &b)
{
    // The sizes are tested too, so two empty digests of unreadable files do not count as equal.
    return a.size() == 16 && b.size() == 16 && a == b;
}

QByteArray DigestFromHex(const QString &hex)
{
    QByteArray digest;
    for (qsizetype i = 0; i + 1 < hex.size() && digest.size() < 16; i += 2) {
        bool ok = false;
        const uint value = hex.mid(i, 2).toUInt(&ok, 16);
        // toUInt accepts a sign or a leading space, so "+5" would pass as a pair without this
        // test. "0aff" gives the bytes 0a and ff, "0axx" only 0a, and a single digit left at the
        // end is ignored.
        if (!ok || hex[i] == QLatin1Char('+') || hex[i] == QLatin1Char('-') || hex[i].isSpace())
            break;
        digest.append(char(value));
    }
    return digest;
}

QString GetLocalVersion(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QString();
    // The file on disk, also for the running program: a self-update already installed
    // shows its new version.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    std::optional<FileVersion> version;
    // An empty file cannot be mapped, so it goes straight to the manifest, as does a file whose
    // mapping fails.
    if (file.size() > 0) {
        const uchar *mapped = file.map(0, file.size());
        if (mapped) {
            // fromRawData does not copy the bytes, so the search must end before the unmap.
            version = FindFileVersionMarker(
                QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), file.size()));
            file.unmap(const_cast<uchar *>(mapped));
        }
    }
    if (!version)
        version = TVersionManifest::ManifestVersionOfFile(path);
    return version ? FormatFileVersion(*version, false) : QString();
}

QString GetLocalHostName()
{
    return QHostInfo::localHostName();
}

QString DateTimeStampText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

QString LeadingVersion(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    qsizetype end = i;
    // isDigit also accepts the digits of other scripts, hence the limit to ASCII.
    while (end < text.size() && (text[end].isDigit() || text[end] == QLatin1Char('.'))
           && text[end].unicode() < 128)
        ++end;
    // From " 2.1.05. beta" the run is "2.1.05." and, without its final dot, "2.1.05".
    QString candidate = text.mid(i, end - i);
    while (candidate.endsWith(QLatin1Char('.')))
        candidate.chop(1);
    // Comparing the text with itself only tests whether it is a version at all.
    if (candidate.isEmpty() || !CompareVersions(candidate, candidate))
        return QString();
    return candidate;
}

QString UnsafeNameReason(const QString &programDir, const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("празно име");
    if (name.startsWith(QLatin1Char('/')))
        return QStringLiteral("абсолютен път");
    if (name.contains(QLatin1Char('\\')))
        return QStringLiteral("обратна наклонена черта");
    if (name.size() >= 2 && name[1] == QLatin1Char(':'))
        return QStringLiteral("име на устройство");
    for (const QChar ch : name)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f || ch.category() == QChar::Other_Control)
            return QStringLiteral("управляващ знак");
    const QStringList segments = name.split(QLatin1Char('/'));
    for (const QString &segment : segments)
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return QStringLiteral("непозволена част от пътя");
    const QString first = segments.first();
    if (segments.size() > 1 && first == QLatin1String("update"))
        return QStringLiteral("файл на програмата за актуализация");
    static const QStringList reserved = {QStringLiteral("update"), TVersionManifest::FileName(),
                                         QStringLiteral("qdUpdate.ini"), QStringLiteral("qdUpdate.status"),
                                         QStringLiteral("qdUpdateError.log")};
    // Only a name directly in the program folder is compared here: "docs/qdUpdate.ini" is a
    // different file.
    if (segments.size() == 1)
        for (const QString &own : reserved)
            if (name.compare(own, Qt::CaseInsensitive) == 0)
                return QStringLiteral("файл на програмата за актуализация");
    // The nearest existing parent folder must lie inside the program folder, so a
    // symbolic link cannot lead out of it.
    const QString root = QFileInfo(programDir).canonicalFilePath();
    if (root.isEmpty())
        return QStringLiteral("липсва папката на програмата");
    // The parent may not exist yet, and a missing path has no canonical form, so the loop climbs
    // to the nearest folder that exists. For "a/b/c.txt" with only "a" present it goes from "a/b"
    // to "a".
    QString parent = QFileInfo(QDir(programDir).filePath(name)).absolutePath();
    while (!QFileInfo::exists(parent) && parent.size() > root.size())
        parent = QFileInfo(parent).absolutePath();
    const QString canonical = QFileInfo(parent).canonicalFilePath();
    // The separator added to the root keeps "/opt/qd2" from counting as a folder inside "/opt/qd".
    if (canonical != root && !canonical.startsWith(AddTrailingBackslash(root)))
        return QStringLiteral("папка извън папката на програмата");
    // The parent test does not cover the last part of the path, which may itself be a link.
    const QFileInfo target(QDir(programDir).filePath(name));
    if (target.isSymLink())
        return QStringLiteral("символна връзка");
    return QString();
}

const QStringList &SuiteProgramNames()
{
    static const QStringList names = {QStringLiteral("dolm"), QStringLiteral("Dravimor"),
                                      QStringLiteral("qdUpdate"), QStringLiteral("qdUpload")};
    return names;
}

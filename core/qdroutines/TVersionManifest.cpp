/*
 * Keeps a table of file versions and content hashes for a program folder. Parse turns bytes into a
 * map keyed by name, and versionOf gives an entry's version only after hashing the file on disk.
 * ManifestVersionOfFile climbs from a file's folder to the nearest manifest and puts the question
 * to it. A manifest with no entries still counts as present, and that flag, not the number of
 * entries, ends the climb. toBytes and write put the map back into the form that Parse reads.
 */
#include "TVersionManifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

namespace {

// An empty text passes too, so Parse tests the length of 64 beside this check.
bool isLowerHex(const QByteArray &text)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// The deepest folder searched upwards for a manifest above a file.
constexpr int MaxFolderLevels = 8;

} // namespace

QString TVersionManifest::FileName()
{
    return QStringLiteral("qdVersions.txt");
}

QByteArray TVersionManifest::Header()
{
    return QByteArrayLiteral("qdVersions 1");
}

TVersionManifest TVersionManifest::Read(const QString &folder)
{
    QFile file(QDir(folder).filePath(FileName()));
    if (!file.open(QIODevice::ReadOnly))
        return TVersionManifest();
    return Parse(file.readAll());
}

TVersionManifest TVersionManifest::Parse(const QByteArray &bytes)
{
    TVersionManifest manifest;
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty())
        return manifest;
    QByteArray first = lines.first();
    if (first.endsWith('\r'))
        first.chop(1);
    // The match is exact: a byte order mark or a trailing space in the first line makes the whole
    // manifest count as absent.
    if (first != Header())
        return manifest;
    // Set before the entries are read, so a file that holds the header alone is present.
    manifest.m_present = true;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        // Only tabs separate the fields, so a name may contain spaces.
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 3)
            continue;
        const QString name = QString::fromUtf8(fields[0]);
        const QString version = QString::fromUtf8(fields[1]);
        const QByteArray sha = fields[2];
        if (name.isEmpty() || sha.size() != 64 || !isLowerHex(sha))
            continue;
        if (version != QLatin1String("-") && !ParseVersion(version))
            continue;
        // QMap::insert would replace the earlier entry, hence the test. A malformed line never
        // gets this far, so it does not block a later good line of the same name.
        if (manifest.m_entries.contains(name))
            continue;
        manifest.m_entries.insert(name, Entry{name, version, sha});
    }
    return manifest;
}

std::optional<TVersionManifest::Entry> TVersionManifest::find(const QString &name) const
{
    const auto it = m_entries.constFind(name);
    if (it == m_entries.constEnd())
        return std::nullopt;
    return *it;
}

// The values are not checked here. A version that ParseVersion refuses, or a hash that is not 64
// lower-case digits, is written out but skipped by the next Parse.
void TVersionManifest::set(const QString &name, const QString &version, const QByteArray &sha256Hex)
{
    m_entries.insert(name, Entry{name, version.isEmpty() ? QStringLiteral("-") : version, sha256Hex});
    m_present = true;
}

QByteArray TVersionManifest::toBytes() const
{
    QByteArray bytes = Header() + '\n';
    for (const Entry &entry : m_entries) // QMap keeps the names sorted
        bytes += entry.name.toUtf8() + '\t' + entry.version.toUtf8() + '\t' + entry.sha256 + '\n';
    return bytes;
}

bool TVersionManifest::write(const QString &folder, QString *error) const
{
    QSaveFile file(QDir(folder).filePath(FileName()));
    // Only commit replaces the target file, and it runs only when the open and the write have
    // succeeded.
    if (!file.open(QIODevice::WriteOnly) || file.write(toBytes()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<FileVersion> TVersionManifest::versionOf(const QString &folder, const QString &name) const
{
    const std::optional<Entry> entry = find(name);
    if (!entry || entry->version == QLatin1String("-"))
        return std::nullopt;
    const QString path = QDir(folder).filePath(name);
    // An unreadable file gives an empty hash, which differs from the 64 digits of a parsed entry,
    // so it ends without a version as well.
    if (!QFileInfo(path).isFile() || FileSha256Hex(path) != entry->sha256)
        return std::nullopt;
    return ParseVersion(entry->version);
}

QByteArray TVersionManifest::FileSha256Hex(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

std::optional<FileVersion> TVersionManifest::ParseVersion(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        const QString &part = parts[i];
        // Five digits at most keep toInt clear of overflow: "99999" passes, "100000" does not. The
        // digit test below refuses signs and blanks.
        if (part.isEmpty() || part.size() > 5)
            return std::nullopt;
        for (const QChar ch : part)
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return std::nullopt;
        values[i] = part.toInt();
    }
    return FileVersion{values[0], values[1], values[2], values[3]};
}

std::optional<FileVersion> TVersionManifest::ManifestVersionOfFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    QDir folder = info.absoluteDir();
    QString name = info.fileName();
    // For /app/bin/a.dll the first step looks for "a.dll" in /app/bin, the second for "bin/a.dll"
    // in /app. The file's own folder counts as one of the levels.
    for (int level = 0; level < MaxFolderLevels; ++level) {
        const TVersionManifest manifest = Read(folder.path());
        if (manifest.isPresent())
            return manifest.versionOf(folder.path(), name);
        // Taken before cdUp, which changes the folder in place; the name is empty at the root,
        // where the climb stops.
        const QString here = folder.dirName();
        if (here.isEmpty() || !folder.cdUp())
            break;
        name = here + QLatin1Char('/') + name;
    }
    return std::nullopt;
}

#pragma once

#include <optional>

#include <QByteArray>
#include <QMap>
#include <QString>

#include "QdVersion.h"

// The version manifest "qdVersions.txt" of a program folder: the versions of the
// files that carry no embedded version marker.
//
// The file is UTF-8 with LF (or CR LF) line ends. Its first line is "qdVersions 1";
// a file with any other first line counts as absent. Every further line holds the
// name (relative to the program folder, with "/"), a TAB, the version
// (major.minor.release.build in decimal, or "-" for none), a TAB and the SHA-256 of
// the file's content (64 lower-case hexadecimal digits). Blank lines, lines starting
// with "#" and lines that do not parse are skipped, fields after the third are
// ignored, and the first line of a name wins. The file is written sorted by name
// and replaced atomically.
//
// A file has the manifest's version only while it exists and its content's SHA-256
// equals the one of its line: a file changed behind the updater's back has none.
class TVersionManifest
{
public:
    struct Entry {
        QString name;
        QString version;   // "a.b.c.d", or "-" for a file without a version
        QByteArray sha256; // 64 lower-case hexadecimal digits
    };

    static QString FileName();
    static QByteArray Header();

    // The manifest of the folder; an absent or unusable file gives an empty one.
    static TVersionManifest Read(const QString &folder);
    static TVersionManifest Parse(const QByteArray &bytes);

    bool isPresent() const { return m_present; }
    std::optional<Entry> find(const QString &name) const;
    const QMap<QString, Entry> &entries() const { return m_entries; }
    // Adds or replaces the line of the name. The version "" is stored as "-".
    void set(const QString &name, const QString &version, const QByteArray &sha256Hex);
    void remove(const QString &name) { m_entries.remove(name); }

    QByteArray toBytes() const;
    // Replaces "qdVersions.txt" in the folder atomically; false (with the reason)
    // when it cannot be written, the old file then stays as it was.
    bool write(const QString &folder, QString *error = nullptr) const;

    // The version the manifest of the folder gives the file named (relative to the
    // folder), checked against the file's SHA-256.
    std::optional<FileVersion> versionOf(const QString &folder, const QString &name) const;

    // The SHA-256 of a file's content as lower-case hexadecimal digits, computed over
    // the stream; empty when the file cannot be read.
    static QByteArray FileSha256Hex(const QString &path);
    // The four decimal components of "a.b.c.d"; nothing for any other text.
    static std::optional<FileVersion> ParseVersion(const QString &text);

    // The manifest version of a file without a marker: the manifest of its folder,
    // or of the nearest folder above it that holds one, decides.
    static std::optional<FileVersion> ManifestVersionOfFile(const QString &path);

private:
    QMap<QString, Entry> m_entries;
    bool m_present = false;
};

/*
 * Embeds the build's version in the program as a searchable text, and finds, formats and compares
 * such versions. The search takes raw file bytes and yields four numbers, which the formatter
 * turns into display text. The comparison works on texts, so it splits them into numbers by
 * itself.
 */
#include "QdVersion.h"

#include <QStringList>

// Two macros are needed because # does not expand its argument. The outer one expands
// QD_VERSION_MAJOR first, so a value of 1 becomes "1" and not "QD_VERSION_MAJOR".
#define QD_VERSION_TEXT_(value) #value
#define QD_VERSION_TEXT(value) QD_VERSION_TEXT_(value)

namespace {

// Must stay the same characters as the literal in the marker below, or the search no longer finds
// it.
constexpr char s_prefix[] = "QDFILEVERSION=";

} // namespace

// The embedded marker; "used" keeps it even where nothing reads it at run time.
extern "C" {
[[gnu::used]] const char qd_file_version_marker[] =
    "QDFILEVERSION=" QD_VERSION_TEXT(QD_VERSION_MAJOR) "." QD_VERSION_TEXT(
        QD_VERSION_MINOR) "." QD_VERSION_TEXT(QD_VERSION_RELEASE) "." QD_VERSION_TEXT(QD_VERSION_BUILD);
}

QByteArray FileVersionMarkerPrefix()
{
    return QByteArray(s_prefix);
}

QByteArray FileVersionMarker()
{
    return QByteArray(qd_file_version_marker);
}

const char *KeepFileVersionMarker()
{
    // The volatile pointer forces a real store and load, so the optimizer cannot drop the
    // reference to the marker.
    const char *volatile marker = qd_file_version_marker;
    return marker;
}

std::optional<FileVersion> FindFileVersionMarker(const QByteArray &bytes)
{
    const QByteArray prefix = FileVersionMarkerPrefix();
    // A prefix without a proper version after it, such as a bare copy of the search text, is
    // passed over and the search resumes one byte further.
    for (qsizetype at = bytes.indexOf(prefix); at >= 0; at = bytes.indexOf(prefix, at + 1)) {
        qsizetype i = at + prefix.size();
        int components[4] = {0, 0, 0, 0};
        bool wellFormed = true;
        for (int c = 0; c < 4 && wellFormed; ++c) {
            int digits = 0;
            // Up to six digits are read so that a sixth one is noticed and rejects the component;
            // the value stays within 999999 and cannot overflow.
            while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9' && digits < 6) {
                components[c] = components[c] * 10 + (bytes[i] - '0');
                ++digits;
                ++i;
            }
            wellFormed = digits >= 1 && digits <= 5;
            if (wellFormed && c < 3) {
                wellFormed = i < bytes.size() && bytes[i] == '.';
                ++i;
            }
        }
        // The version ends the marker: the end of the bytes or another byte.
        if (wellFormed && i < bytes.size() && (bytes[i] == '.' || (bytes[i] >= '0' && bytes[i] <= '9')))
            wellFormed = false;
        if (wellFormed)
            return FileVersion{components[0], components[1], components[2], components[3]};
    }
    return std::nullopt;
}

QString FormatFileVersion(const FileVersion &version, bool withBuild)
{
    QString text = QString::asprintf("%d.%d.%.2d", version.major, version.minor, version.release);
    if (withBuild)
        text += QLatin1Char('.') + QString::number(version.build);
    return text;
}

namespace {

std::optional<QList<qint64>> VersionComponents(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() > 4)
        return std::nullopt;
    QList<qint64> components;
    for (const QString &part : parts) {
        // An empty part rejects "", "1..2" and "1." alike. The limit of nine digits counts leading
        // zeros too.
        if (part.isEmpty() || part.size() > 9)
            return std::nullopt;
        for (const QChar ch : part)
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return std::nullopt;
        components << part.toLongLong();
    }
    while (components.size() < 4)
        components << 0;
    return components;
}

} // namespace

std::optional<int> CompareVersions(const QString &a, const QString &b)
{
    const auto left = VersionComponents(a);
    const auto right = VersionComponents(b);
    if (!left || !right)
        return std::nullopt;
    for (int i = 0; i < 4; ++i)
        if ((*left)[i] != (*right)[i])
            return (*left)[i] < (*right)[i] ? -1 : 1;
    return 0;
}

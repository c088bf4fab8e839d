#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

// The suite's version carried inside each executable file.
//
// Every program of the suite embeds one marker text: "QDFILEVERSION=" followed by
// its version as major.minor.release.build in decimal digits and a terminating
// NUL byte ("QDFILEVERSION=1.0.16.0"), built from the QD_VERSION_* values of the
// build. Another program reads it from the file without running it
// (FileVersionText of QdFiles.h): the first occurrence of the prefix that is
// followed by a well-formed version counts. Each program's main calls
// KeepFileVersionMarker() so that the linker keeps the marker in the file.

// The prefix before the version digits.
QByteArray FileVersionMarkerPrefix();
// The marker of this build, as embedded (without the terminating NUL).
QByteArray FileVersionMarker();
// References the embedded marker from the program's start; returns it.
const char *KeepFileVersionMarker();

// The version of the first well-formed marker in the bytes: four decimal
// components of 1 to 5 digits each, separated by dots and followed by a byte that
// is neither a digit nor a dot. Nothing when there is none.
struct FileVersion {
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
};
std::optional<FileVersion> FindFileVersionMarker(const QByteArray &bytes);
// "%d.%d.%.2d" (the release with at least two digits), then "." and the build
// when asked.
QString FormatFileVersion(const FileVersion &version, bool withBuild);

// Compares two versions of up to four dot-separated decimal components (a missing
// component counts as 0) as numbers: negative when a is below b, 0 when equal,
// positive when above. Nothing when either text is not such a version.
std::optional<int> CompareVersions(const QString &a, const QString &b);

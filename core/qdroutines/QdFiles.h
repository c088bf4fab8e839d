#pragma once

#include <QDateTime>
#include <QString>

// Files, paths, resources and the debug switch. Paths use "/"; the names that
// speak of a backslash keep their names and work with the platform separator.

QString AddTrailingBackslash(const QString &path);
QString RemoveTrailingBackslash(const QString &path);
QString FileNameOnly(const QString &path);
QString StripFileExt(const QString &fileName);
QString ExtractFilePathEx(const QString &name);
QString ShortPathOf(const QString &path);
QString ResolveExePath(const QString &path);

// The current directory when the process started.
QString StartupFolder();
QString AddStartupFolder(const QString &fileName);

// A private folder of this process inside the system temporary folder (owner-only,
// removed when the process ends), with a final separator; empty on failure.
QString TempFolder();
// Creates a new empty file "<up to 3 letters of prefix><unique>.tmp" in the folder
// (TempFolder() when empty) with exclusive creation; returns its path, empty on failure.
QString MakeTempFileName(const QString &prefix, const QString &folder);
QString RandomLetters();
// A name (without the folder) of a file that does not exist in the folder now.
QString GetRandomFileName(const QString &prefix, const QString &extension, const QString &folder);

qint64 FileSizeOf(const QString &fileName);
QDateTime FileDateTime(const QString &fileName);
// The version of a program file as "%d.%d.%.2d" (major, minor, release with at
// least two digits), then "." and the build when asked. The running program gives
// its compiled version; any other file the version of the suite's marker embedded
// in it (QdVersion.h); a file without a marker the version that the version
// manifest of its folder lists for it, while its content matches the manifest
// (TVersionManifest.h). Empty text for a missing file or one without a version.
QString FileVersionText(const QString &fileName, bool withBuild);
bool DeleteToRecycleBin(const QString &fileName);
void ClearFileAttributes(const QString &fileName);
void ClearFolderAttributes(const QString &folder, bool recursive);
QString LoadTextResource(const QString &name);

bool IsDebugMode();
void DebugSaveText(const QString &text, const QString &fileName);

#pragma once

#include "ICabArchiver.h"

// The gcab tool found on the PATH: "gcab -c -z -- <archive> <names...>" run in the
// working folder, MSZIP compressed, the relative names stored with "\". It is always
// run with an argument list, never through a shell, and only its exit status 0 counts.
class TGcabArchiver final : public ICabArchiver
{
public:
    bool IsAvailable() const override;
    bool CreateArchive(const QString &workingFolder, const QStringList &relativeNames,
                       const QString &archiveFile) override;
    // The tool's messages on its error output, without GLib's prefixes, or how it ended.
    QString LastError() const override { return m_lastError; }
    // "gcab -t -- <archive>": one name a line.
    bool ListMembers(const QString &archiveFile, QStringList &names) override;
    // The archive is listed first and must hold the member; then "gcab -x -C <scratch>
    // -- <archive>" unpacks it into a new hidden folder inside the folder, from where
    // the member, a regular file, is renamed into place. The scratch folder goes in
    // every case.
    bool ExtractMember(const QString &archiveFile, const QString &member, const QString &folder) override;

    // How long listing or extracting may take before the tool is stopped.
    static constexpr int TimeLimitMs = 120'000;

    // The tool's full path; empty when it is not installed.
    static QString ProgramPath();
    // The tool's error output as lines of text, GLib's prefixes and blank lines removed.
    static QString ToolMessages(const QByteArray &errorOutput);

private:
    QString m_lastError;
};

#pragma once

#include "ICabArchiver.h"

// The gcab tool found on the PATH: "gcab -c -z -- <archive> <names...>" run in the
// working folder, MSZIP compressed, the relative names stored with "\".
class TGcabArchiver final : public ICabArchiver
{
public:
    bool IsAvailable() const override;
    bool CreateArchive(const QString &workingFolder, const QStringList &relativeNames,
                       const QString &archiveFile) override;

    // The tool's full path; empty when it is not installed.
    static QString ProgramPath();
};

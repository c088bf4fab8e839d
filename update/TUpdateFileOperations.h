/*
 * Carries out on the real disk what TUpdateInstaller requests through the interface.
 */
#pragma once

#include "IUpdateFileOperations.h"

// The real file operations of the installation.
class TUpdateFileOperations : public IUpdateFileOperations
{
public:
    // Only this operation can answer AccessDenied; the other two give Ok or Failed.
    Outcome copyFile(const QString &source, const QString &target, int permissions,
                     QString &error) override;
    Outcome removeFile(const QString &path, QString &error) override;
    Outcome writeManifest(const TVersionManifest &manifest, const QString &folder,
                          QString &error) override;
};

#pragma once

#include <QString>

class TVersionManifest;

// The file operations of the installation, replaceable so that failures can be
// injected. Each returns its outcome; the text explains a failure.
class IUpdateFileOperations
{
public:
    enum class Outcome { Ok, AccessDenied, Failed };

    virtual ~IUpdateFileOperations() = default;
    // Writes the content of source to target atomically (a temporary file beside the
    // target, flushed, renamed over it, the folder flushed), with the permission bits
    // given.
    virtual Outcome copyFile(const QString &source, const QString &target, int permissions,
                             QString &error) = 0;
    virtual Outcome removeFile(const QString &path, QString &error) = 0;
    virtual Outcome writeManifest(const TVersionManifest &manifest, const QString &folder,
                                  QString &error) = 0;
};

#pragma once

#include <functional>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "IUpdateFileOperations.h"
#include "TFileList.h"

class TVersionManifest;

// Installs the verified files of the folder "update" into the program folder: per
// entry the running program is stopped, the old file is backed up as "name~" and
// the new content replaces it atomically, keeping its permission bits (new files:
// rw-r--r--, the suite's programs rwxr-xr-x; nothing group- or world-writable).
// The version manifest is rewritten last. Any failure (also "No" to the retry
// question) restores every file replaced in the run from its backup and removes
// the files new in the run; the manifest then stays as it was.
class TUpdateInstaller
{
public:
    using Stop = std::function<void(const TFileWithAttrs &)>;
    using VersionOf = std::function<QString(const TFileWithAttrs &)>;

    TUpdateInstaller(const QString &programDir, IUpdateFileOperations &operations, bool silent)
        : m_programDir(programDir), m_operations(operations), m_silent(silent)
    {
    }

    // stagedSha256: the SHA-256 (hex) of each staged file when it was verified; a
    // staged file that differs now is not installed.
    bool Install(const TFileList &list, const QHash<QString, QByteArray> &stagedSha256, const Stop &stop,
                 const VersionOf &versionOf);
    // Why the installation failed; empty after a success or the user's "No".
    const QString &Error() const { return m_error; }

private:
    bool installAll(const TFileList &list, const QHash<QString, QByteArray> &stagedSha256, const Stop &stop,
                    const VersionOf &versionOf, TVersionManifest &manifest, QStringList &replaced,
                    QStringList &created);
    void rollBack(const QStringList &replaced, const QStringList &created);

    QString m_programDir;
    IUpdateFileOperations &m_operations;
    bool m_silent;
    QString m_error;
};

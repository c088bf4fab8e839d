/*
 * Copies, removes and records files for the installer, reporting through an Outcome and an error
 * text. copyFile writes to a temporary file that takes the target's name on commit, so a failed
 * copy leaves the old target whole. It singles out AccessDenied, for which the installer can offer
 * another attempt.
 */
#include "TUpdateFileOperations.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "TVersionManifest.h"

namespace {

bool isAccessDenied(int error)
{
    // ETXTBSY is what Linux reports for writing to a program that is running, so closing that
    // program can help here as well.
    return error == EACCES || error == EPERM || error == ETXTBSY;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

} // namespace

IUpdateFileOperations::Outcome TUpdateFileOperations::copyFile(const QString &source, const QString &target,
                                                               int permissions, QString &error)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        error = input.errorString();
        return Outcome::Failed;
    }
    QSaveFile output(target);
    // Cleared so that a value left by an earlier call is not taken for the reason of this failure.
    errno = 0;
    if (!output.open(QIODevice::WriteOnly)) {
        error = output.errorString();
        return isAccessDenied(errno) || output.error() == QFileDevice::PermissionsError
                   ? Outcome::AccessDenied
                   : Outcome::Failed;
    }
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = input.read(buffer, sizeof buffer);
        if (n < 0) {
            error = input.errorString();
            output.cancelWriting();
            return Outcome::Failed;
        }
        if (n == 0)
            break;
        if (output.write(buffer, n) != n) {
            error = output.errorString();
            output.cancelWriting();
            return Outcome::Failed;
        }
    }
    // Set before the commit, so the file never appears under its final name with other
    // permissions.
    output.setPermissions(QFileDevice::Permissions(permissions));
    errno = 0;
    if (!output.commit()) {
        error = output.errorString();
        return isAccessDenied(errno) ? Outcome::AccessDenied : Outcome::Failed;
    }
    // The commit renames a file, and syncing the folder makes that rename last through a power
    // failure. It is a best effort: its result does not change the outcome.
    syncFolder(QFileInfo(target).absolutePath());
    return Outcome::Ok;
}

IUpdateFileOperations::Outcome TUpdateFileOperations::removeFile(const QString &path, QString &error)
{
    QFile file(path);
    // A file that is already missing counts as removed.
    if (!file.exists() || file.remove())
        return Outcome::Ok;
    error = file.errorString();
    return Outcome::Failed;
}

IUpdateFileOperations::Outcome TUpdateFileOperations::writeManifest(const TVersionManifest &manifest,
                                                                    const QString &folder, QString &error)
{
    return manifest.write(folder, &error) ? Outcome::Ok : Outcome::Failed;
}

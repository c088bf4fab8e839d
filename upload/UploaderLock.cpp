/*
 * Places the uploader's lock file beside the default instance lock and shows a notice when the
 * lock can't be taken; the caller's SingleInstance does the locking.
 */
#include "UploaderLock.h"

#include <QDir>
#include <QFileInfo>

#include "QdMessages.h"
#include "SingleInstance.h"

QString UploaderLockFile()
{
    return QFileInfo(SingleInstance::DefaultLockFile()).dir().filePath(
        QStringLiteral("qdUpload.lock"));
}

bool AcquireUploaderLock(SingleInstance &instance)
{
    if (instance.tryAcquire())
        return true;
    ShowMessageDialog(
        QStringLiteral("В момента се изпращат данни. Моля изчакайте изпращането да приключи"),
        TMsgDlgType::mtInformation, {mbAbort});
    return false;
}

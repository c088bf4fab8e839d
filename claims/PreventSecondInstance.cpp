/*
 * Places the claims program's lock file beside the default one of SingleInstance, and tries the
 * lock once, telling the user when it is not obtained.
 */
#include "PreventSecondInstance.h"

#include <QDir>
#include <QFileInfo>

#include "MessageSink.h"
#include "SingleInstance.h"

QString DravimorLockFile()
{
    return QFileInfo(SingleInstance::DefaultLockFile()).dir().filePath(
        QStringLiteral("Dravimor.exe.lock"));
}

bool PreventSecondInstance(SingleInstance &instance)
{
    if (instance.tryAcquire())
        return true;
    MessageDlg(QStringLiteral("Неможе да стартирате втора инстанция на продукта!"),
               TMsgDlgType::mtCustom, {mbOK});
    return false;
}

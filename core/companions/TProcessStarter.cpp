#include "TProcessStarter.h"

#include <QProcess>

bool TProcessStarter::StartDetached(const QString &program, const QStringList &arguments,
                                    const QString &workingFolder, QString &reason)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    // The started program gets no window of ours: its standard channels stay those
    // of the running program.
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached())
        return true;
    reason = process.errorString();
    return false;
}

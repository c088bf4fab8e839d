#include "TGcabArchiver.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString TGcabArchiver::ProgramPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("gcab"));
}

bool TGcabArchiver::IsAvailable() const
{
    return !ProgramPath().isEmpty();
}

bool TGcabArchiver::CreateArchive(const QString &workingFolder, const QStringList &relativeNames,
                                  const QString &archiveFile)
{
    const QString program = ProgramPath();
    if (program.isEmpty())
        return false;
    // "--" ends the options, so that no name can be read as one.
    QStringList arguments{QStringLiteral("-c"), QStringLiteral("-z"), QStringLiteral("--"),
                          QFileInfo(archiveFile).absoluteFilePath()};
    arguments += relativeNames;

    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    // The windows stay painted while the archiver works.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError) {
        loop.quit();
    });
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    const QFileInfo archive(archiveFile);
    return archive.isFile() && archive.size() > 0;
}

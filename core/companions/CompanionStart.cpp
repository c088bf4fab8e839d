/*
 * Works out program, arguments and working folder for each companion and passes them to Start, the
 * one place that calls the starter and reports its failure. The result says only whether the start
 * succeeded, not how the program ended.
 */
#include "CompanionStart.h"

#include <QDir>
#include <QFileInfo>

#include "ClaimsProgramCopy.h"
#include "CompanionPrograms.h"
#include "EQdException.h"
#include "IProcessStarter.h"
#include "QdMessages.h"

namespace CompanionStart {

bool Start(IProcessStarter &starter, const QString &program, const QStringList &arguments,
           const QString &workingFolder)
{
    QString reason;
    if (starter.StartDetached(program, arguments, workingFolder, reason))
        return true;
    ShowError(QStringLiteral("Програмата \"%1\" не може да се стартира:\n%2")
                  .arg(QDir::toNativeSeparators(program), reason));
    return false;
}

bool StartClaimsProgram(IProcessStarter &starter, const QString &programFolder, const QString &dataFolder)
{
    QString copy;
    try {
        // Must finish before the start, since it returns the path to run. Only EQdException is
        // turned into a message; other exceptions pass to the caller.
        copy = ClaimsProgramCopy::Refresh(programFolder, dataFolder);
    } catch (const EQdException &error) {
        ShowError(error.message());
        return false;
    }
    return Start(starter, copy, {}, QString());
}

bool StartInteractiveUpdate(IProcessStarter &starter, const QString &programFolder)
{
    return Start(starter, CompanionPrograms::ProgramPath(programFolder, CompanionPrograms::UpdaterProgramName()), {},
                 QString());
}

bool StartUploader(IProcessStarter &starter, const QString &programFolder, const QString &uploadIniPath)
{
    // A relative path is resolved against this program's current folder, before the uploader gets
    // a different working folder.
    const QFileInfo ini(uploadIniPath);
    return Start(starter, CompanionPrograms::ProgramPath(programFolder, CompanionPrograms::UploaderProgramName()),
                 {ini.absoluteFilePath()}, ini.absolutePath());
}

} // namespace CompanionStart

/*
 * Gives the companion programs' file names and builds and tests their paths; the names carry no
 * folder, so ProgramPath must complete them.
 */
#include "CompanionPrograms.h"

#include <QDir>
#include <QFileInfo>

namespace CompanionPrograms {

QString ClaimsProgramName()
{
    return QStringLiteral("Dravimor");
}

QString UpdaterProgramName()
{
    return QStringLiteral("qdUpdate");
}

QString UploaderProgramName()
{
    return QStringLiteral("qdUpload");
}

QString ProgramPath(const QString &programFolder, const QString &programName)
{
    return QDir(programFolder).filePath(programName);
}

bool IsProgramPresent(const QString &programFolder, const QString &programName)
{
    // QDir takes an empty path as the current folder, where a program could be found by accident.
    if (programFolder.isEmpty())
        return false;
    const QFileInfo info(ProgramPath(programFolder, programName));
    return info.isFile() && info.isExecutable();
}

} // namespace CompanionPrograms

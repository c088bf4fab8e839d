#pragma once

#include <QString>

// The suite's companion programs, executable files beside "dolm" in the program
// folder: the benefit-claims program, the updater and the uploader.
namespace CompanionPrograms {

// "Dravimor": takes no arguments and works on the folder of its own executable.
QString ClaimsProgramName();
// "qdUpdate": "bg" (any letter case) checks silently and writes the status file;
// without arguments it updates its own folder interactively.
QString UpdaterProgramName();
// "qdUpload": one argument, the absolute path of "upload.ini".
QString UploaderProgramName();

// The program's path in the folder.
QString ProgramPath(const QString &programFolder, const QString &programName);
// True when the folder holds a regular file of that name that the user may execute.
bool IsProgramPresent(const QString &programFolder, const QString &programName);

} // namespace CompanionPrograms

#pragma once

#include <QString>

class IProcessStarter;

// Starting the companion programs. A start that fails shows an error naming the
// program and the system's reason; nothing else is reported and nothing is waited
// for.
namespace CompanionStart {

// Refreshes the claims program's copy in the data folder (ClaimsProgramCopy) and
// starts the copy without arguments. A copy that cannot be made or checked shows
// the reason and starts nothing.
bool StartClaimsProgram(IProcessStarter &starter, const QString &programFolder, const QString &dataFolder);

// Starts the updater of the program folder without arguments: the interactive
// update of that folder.
bool StartInteractiveUpdate(IProcessStarter &starter, const QString &programFolder);

// Starts the uploader of the program folder with the absolute path of its exchange
// file as the only argument, in the folder that holds the file.
bool StartUploader(IProcessStarter &starter, const QString &programFolder, const QString &uploadIniPath);

// Starts the program and shows the error when it fails.
bool Start(IProcessStarter &starter, const QString &program, const QStringList &arguments,
           const QString &workingFolder);

} // namespace CompanionStart

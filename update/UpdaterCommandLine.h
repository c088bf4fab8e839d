#pragma once

#include <QString>
#include <QStringList>

// The updater's command line: only the first parameter counts, compared in upper
// case. "BG" is the background check of the updater's own folder; "DEBUG" and no
// parameter the interactive update of that folder; any other text names the folder
// to update.
namespace UpdaterCommandLine {

// The arguments without the program's own name.
bool IsBgMode(const QStringList &arguments);
// The program folder of the run, with a final separator.
QString GetProgramDir(const QStringList &arguments, const QString &ownFolder);

} // namespace UpdaterCommandLine

/*
 * Derives the run mode and the program folder from the first argument. The keywords are compared
 * on an upper-cased copy, so "bg" works like "BG".
 */
#include "UpdaterCommandLine.h"

#include "QdFiles.h"

namespace UpdaterCommandLine {

bool IsBgMode(const QStringList &arguments)
{
    return !arguments.isEmpty() && arguments.first().toUpper() == QLatin1String("BG");
}

QString GetProgramDir(const QStringList &arguments, const QString &ownFolder)
{
    if (arguments.isEmpty())
        return AddTrailingBackslash(ownFolder);
    const QString first = arguments.first().toUpper();
    if (first == QLatin1String("DEBUG") || first == QLatin1String("BG"))
        return AddTrailingBackslash(ownFolder);
    // The argument is used as typed, since letter case can matter in a path.
    return AddTrailingBackslash(arguments.first());
}

} // namespace UpdaterCommandLine

#pragma once

#include <QString>
#include <QStringList>

class TWebUpdater;

// The background check ("qdUpdate bg"): asks the service whether any file of the
// program folder is outdated and writes the answer as the first line of
// "qdUpdate.status": "newer", "no_new", or "Error: " and the message of the failure.
// Shows nothing.
class TUpdateBgMode
{
public:
    static QString StatusFileName() { return QStringLiteral("qdUpdate.status"); }

    // Handles the run when the first argument is "bg" in any letter case; returns
    // whether it did. The status file goes into the status folder.
    static bool RunBgMode(const QStringList &arguments, const QString &programDir, const QString &statusFolder);
    // Runs the check with an updater already set up (the settings are applied here).
    static void Check(TWebUpdater &updater, const QString &programDir, const QString &statusFolder);
};

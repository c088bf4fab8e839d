#pragma once

#include <QString>
#include <QStringList>

// Starts a program as a separate process that outlives the caller; the caller
// neither waits for it nor reads anything back. Tests put a recording starter in
// its place.
class IProcessStarter
{
public:
    virtual ~IProcessStarter() = default;
    // Starts the program with the arguments in the working folder (empty: the
    // caller's current folder). False with the system's reason when it could not
    // be started.
    virtual bool StartDetached(const QString &program, const QStringList &arguments,
                               const QString &workingFolder, QString &reason) = 0;
};

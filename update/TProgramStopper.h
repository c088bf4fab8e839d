#pragma once

#include <functional>

#include <QList>
#include <QString>

// Finds and ends the processes of the current user that run a given program file,
// never the calling process itself. A process is recognised by its executable
// (/proc/<pid>/exe), never by its command text.
class TProgramStopper
{
public:
    // The processes of the current user whose executable is the file.
    static QList<qint64> ProcessesRunning(const QString &filePath);
    // SIGTERM to each, then SIGKILL to those still alive after the wait.
    static void EndProcesses(const QList<qint64> &pids, int killWaitMs);
};

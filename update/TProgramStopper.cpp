/*
 * Works on snapshots and keeps no state: ProcessesRunning scans /proc, and EndProcesses blocks
 * until the given processes are gone or the wait is over. It does not wait after SIGKILL, so a
 * caller has to look again, as StopRunningProgram does.
 */
#include "TProgramStopper.h"

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

QList<qint64> TProgramStopper::ProcessesRunning(const QString &filePath)
{
    QList<qint64> found;
    // The exe link holds a resolved path, so the wanted path is resolved too; it is empty for a
    // missing file.
    const QString wanted = QFileInfo(filePath).canonicalFilePath();
    if (wanted.isEmpty())
        return found;
    const qint64 own = qint64(::getpid());
    const uid_t user = ::getuid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok || pid == own)
            continue;
        const QString folder = QStringLiteral("/proc/") + entry;
        struct stat info;
        // The process may have ended since the folder was listed, in which case stat fails and it
        // is skipped.
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || info.st_uid != user)
            continue;
        const QString exe = QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget();
        if (exe == wanted)
            found << pid;
    }
    return found;
}

void TProgramStopper::EndProcesses(const QList<qint64> &pids, int killWaitMs)
{
    for (qint64 pid : pids)
        ::kill(pid_t(pid), SIGTERM);
    QElapsedTimer timer;
    timer.start();
    QList<qint64> alive = pids;
    while (!alive.isEmpty()) {
        // Signal 0 delivers nothing and only tests for existence. Going backwards keeps removeAt
        // from shifting items not yet visited.
        for (qsizetype i = alive.size() - 1; i >= 0; --i)
            if (::kill(pid_t(alive[i]), 0) != 0)
                alive.removeAt(i);
        if (alive.isEmpty() || timer.elapsed() >= killWaitMs)
            break;
        QThread::msleep(1);
    }
    for (qint64 pid : alive)
        ::kill(pid_t(pid), SIGKILL);
}

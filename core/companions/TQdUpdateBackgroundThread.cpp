/*
 * Runs a TUpdateCheckSchedule on its own thread, feeding it the real clock, status file and
 * updater, and emits each state it returns. m_stopping ends both kinds of waiting: Pause is woken
 * through m_wake, while the wait for the updater polls the flag.
 */
#include "TQdUpdateBackgroundThread.h"

#include <cerrno>
#include <csignal>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include "CompanionPrograms.h"
#include "EQdException.h"
#include "QdFiles.h"
#include "TUpdateCheckSchedule.h"
#include "UpdateStatus.h"

namespace {

constexpr int s_waitStepMs = 200;

bool ProcessExists(qint64 pid)
{
    // Signal 0 sends nothing and only tests the process; EPERM means that it exists but belongs to
    // another user. Zero and negative numbers would address process groups.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

bool RunUpdaterInBackground(const QString &programFolder, const std::atomic<bool> &stopping,
                            int timeoutMs)
{
    const QString program =
        CompanionPrograms::ProgramPath(programFolder, CompanionPrograms::UpdaterProgramName());
    qint64 pid = 0;
    if (!QProcess::startDetached(program, {QStringLiteral("bg")}, programFolder, &pid))
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    // A detached process cannot be waited for through QProcess, so its number is polled. Leaving
    // the loop by deadline or stop also returns true: the result tells only that the updater
    // started.
    while (ProcessExists(pid) && !deadline.hasExpired() && !stopping)
        QThread::msleep(s_waitStepMs);
    return true;
}

TQdUpdateBackgroundThread::TQdUpdateBackgroundThread(const QString &programFolder,
                                                     const QString &exchangeFolder, QObject *parent)
    : QThread(parent)
    , m_programFolder(programFolder)
    , m_exchangeFolder(exchangeFolder)
{
    // Needed for passing the state through a queued signal.
    qRegisterMetaType<TUpdateCheckState>();
}

TQdUpdateBackgroundThread::~TQdUpdateBackgroundThread()
{
    // run() uses the members, so it must have ended before they are destroyed.
    Stop();
}

void TQdUpdateBackgroundThread::Stop()
{
    {
        QMutexLocker lock(&m_mutex);
        // Set under the mutex so that the wake-up cannot fall between the test and the wait in
        // Pause.
        m_stopping = true;
        m_wake.wakeAll();
    }
    // Outside the lock, because Pause needs the mutex to return.
    wait();
}

bool TQdUpdateBackgroundThread::Pause(int milliseconds)
{
    QMutexLocker lock(&m_mutex);
    const QDeadlineTimer deadline(milliseconds);
    // A wait may end without a reason; the fixed deadline keeps repeated waits from adding up.
    while (!m_stopping && !deadline.hasExpired())
        m_wake.wait(&m_mutex, deadline);
    return !m_stopping;
}

void TQdUpdateBackgroundThread::NotifyMainForm(TUpdateCheckState state)
{
    emit StateChanged(state);
}

void TQdUpdateBackgroundThread::run()
{
    TUpdateCheckSchedule schedule({
        [] { return QDateTime::currentDateTime(); },
        [this] {
            const QString file = UpdateStatus::StatusFilePath(m_exchangeFolder);
            // The invalid time of a missing file makes the schedule run the updater.
            return QFileInfo::exists(file) ? FileDateTime(file) : QDateTime();
        },
        [this] { return UpdateStatus::ReadUpdateStatus(m_exchangeFolder); },
        // A failed start is ignored; the state is read again anyway.
        [this] { RunUpdaterInBackground(m_programFolder, m_stopping); },
    });
    // An exception that left run() would end the whole program.
    try {
        NotifyMainForm(schedule.Start());
        if (!Pause(TUpdateCheckSchedule::FirstPauseMs))
            return;
        while (!m_stopping) {
            if (const auto state = schedule.Check())
                NotifyMainForm(*state);
            if (!Pause(TUpdateCheckSchedule::CheckIntervalMs))
                return;
        }
    } catch (const EQdException &) {
        // The checks end; the window keeps the state last reported.
    }
}

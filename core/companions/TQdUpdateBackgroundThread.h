#pragma once

#include <atomic>

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include "TUpdateCheckState.h"

// Runs the updater's silent check now and then while the program runs and
// reports the state of its status file (TUpdateCheckSchedule). The report is the
// queued signal StateChanged, so the thread never waits for the receiver. Its own
// errors (an unreadable status file) end its checks; nothing escapes it. Stop()
// wakes it from any pause and waits for its end, which takes at most one short
// wait step; an updater still running is left to end by itself.
class TQdUpdateBackgroundThread : public QThread
{
    Q_OBJECT

public:
    // programFolder holds the updater, exchangeFolder its status file.
    TQdUpdateBackgroundThread(const QString &programFolder, const QString &exchangeFolder,
                              QObject *parent = nullptr);
    ~TQdUpdateBackgroundThread() override;

    void Stop();

signals:
    void StateChanged(TUpdateCheckState state);

protected:
    void run() override;

private:
    // Waits for the time or until stopped; false when stopped.
    bool Pause(int milliseconds);
    void NotifyMainForm(TUpdateCheckState state);

    QString m_programFolder;
    QString m_exchangeFolder;
    QMutex m_mutex;
    QWaitCondition m_wake;
    std::atomic<bool> m_stopping = false;
};

// Starts the updater from the program folder with the single argument "bg" and
// waits in steps of 200 ms for its end, up to 60000 ms or until the stop flag is
// set. The updater is never ended from here. False when it could not be started.
bool RunUpdaterInBackground(const QString &programFolder, const std::atomic<bool> &stopping,
                            int timeoutMs = 60000);

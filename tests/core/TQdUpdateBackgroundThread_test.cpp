/*
 * Checks the thread that watches for program updates, with a shell script in place of the real
 * updater and two temporary folders for program and exchange files. The thread reports the state
 * found in the status file, runs the updater, then reports the state the updater left there. It
 * then pauses until the next check or until Stop() wakes it. The function that runs the updater is
 * also tested directly, for an updater that takes too long and for one that is absent.
 */
#include <gtest/gtest.h>

#include <atomic>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "TQdUpdateBackgroundThread.h"
#include "TUpdateCheckSchedule.h"
#include "UpdateStatus.h"
#include "WaitUntil.h"

namespace {

// A program folder with an updater script and a separate exchange folder.
class UpdateThreadTest : public ::testing::Test
{
protected:
    // The body is written after a shell header, and the file gets the execute right only once it
    // is closed. A test that does not call this has no updater at all.
    void WriteUpdater(const QByteArray &body)
    {
        const QString file = QDir(m_programs.path()).filePath(QStringLiteral("qdUpdate"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("#!/bin/sh\n" + body);
        out.close();
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Exchange(const QString &name) const { return QDir(m_exchange.path()).filePath(name); }

    static TUpdateCheckState StateAt(const QSignalSpy &spy, int i)
    {
        return spy.at(i).at(0).value<TUpdateCheckState>();
    }

    QTemporaryDir m_programs;
    QTemporaryDir m_exchange;
};

TEST_F(UpdateThreadTest, ReportsTheFileThenRunsTheUpdaterWithBgAndReportsItsAnswer)
{
    // The script writes each argument followed by a bar, so "bg|" proves that there was exactly
    // one. It writes the status last, so the arguments are on disk by the time the second state
    // arrives.
    WriteUpdater("printf '%s|' \"$@\" > '" + Exchange(QStringLiteral("args")).toUtf8() + "'\n"
                 + "printf 'newer\\n' > '" + Exchange(QStringLiteral("qdUpdate.status")).toUtf8() + "'\n");
    TQdUpdateBackgroundThread thread(m_programs.path(), m_exchange.path());
    QSignalSpy spy(&thread, &TQdUpdateBackgroundThread::StateChanged);
    thread.start();
    ASSERT_TRUE(WaitUntil([&spy] { return spy.count() >= 1; }));
    // No status file exists before the updater has run, hence unknown first.
    EXPECT_EQ(StateAt(spy, 0), ucsUnknown);
    ASSERT_TRUE(WaitUntil([&spy] { return spy.count() >= 2; }));
    EXPECT_EQ(StateAt(spy, 1), ucsNewer);
    QFile args(Exchange(QStringLiteral("args")));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), QByteArray("bg|"));
    // The thread now pauses for the check interval, far longer than the bound.
    static_assert(TUpdateCheckSchedule::CheckIntervalMs > 2 * s_conditionWaitMs);
    EXPECT_TRUE(ReturnsWithin([&thread] { thread.Stop(); })) << "stopping wakes the thread from its pause";
    EXPECT_TRUE(thread.isFinished());
}

TEST_F(UpdateThreadTest, AnUnreadableStatusFileEndsTheChecks)
{
    // A folder with the status file's name exists but cannot be opened as a file. The thread must
    // end by itself, without Stop() and without reporting a state.
    ASSERT_TRUE(QDir(m_exchange.path()).mkdir(UpdateStatus::StatusFileName()));
    WriteUpdater("exit 0\n");
    TQdUpdateBackgroundThread thread(m_programs.path(), m_exchange.path());
    QSignalSpy spy(&thread, &TQdUpdateBackgroundThread::StateChanged);
    thread.start();
    EXPECT_TRUE(thread.wait(QDeadlineTimer(s_conditionWaitMs)));
    // Gives any signal still queued for this thread a chance to arrive before the count is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(UpdateThreadTest, AnUpdaterThatOutlivesTheWaitIsLeftRunning)
{
    // The updater runs until the test lets it go (a minute at most), then leaves its mark.
    const QByteArray release = Exchange(QStringLiteral("release")).toUtf8();
    const QByteArray done = Exchange(QStringLiteral("done")).toUtf8();
    WriteUpdater("i=0\nwhile [ ! -e '" + release + "' ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n"
                 + "touch '" + done + "'\n");
    std::atomic<bool> stopping = false;
    // The stop flag stays false, so only the limit of 400 ms can end the wait. The result is true
    // because the updater was started, even though it has not finished.
    EXPECT_TRUE(RunUpdaterInBackground(m_programs.path(), stopping, 400));
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(done))) << "the wait ended while the updater still ran";
    // The script loops until this file exists. Its mark appearing afterwards shows that the
    // process was not killed when the wait ran out.
    QFile releaseFile(QString::fromUtf8(release));
    ASSERT_TRUE(releaseFile.open(QIODevice::WriteOnly));
    releaseFile.close();
    EXPECT_TRUE(WaitUntil([&done] { return QFile::exists(QString::fromUtf8(done)); }))
        << "the updater was left running";
}

TEST_F(UpdateThreadTest, AMissingUpdaterIsNotStarted)
{
    std::atomic<bool> stopping = false;
    EXPECT_FALSE(RunUpdaterInBackground(m_programs.path(), stopping));
}

} // namespace

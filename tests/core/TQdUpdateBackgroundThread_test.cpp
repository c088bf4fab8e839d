#include <gtest/gtest.h>

#include <atomic>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "TQdUpdateBackgroundThread.h"
#include "UpdateStatus.h"

namespace {

// A program folder with an updater script and a separate exchange folder.
class UpdateThreadTest : public ::testing::Test
{
protected:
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
    WriteUpdater("printf '%s|' \"$@\" > '" + Exchange(QStringLiteral("args")).toUtf8() + "'\n"
                 + "printf 'newer\\n' > '" + Exchange(QStringLiteral("qdUpdate.status")).toUtf8() + "'\n");
    TQdUpdateBackgroundThread thread(m_programs.path(), m_exchange.path());
    QSignalSpy spy(&thread, &TQdUpdateBackgroundThread::StateChanged);
    thread.start();
    ASSERT_TRUE(spy.wait(2000));
    EXPECT_EQ(StateAt(spy, 0), ucsUnknown);
    ASSERT_TRUE(spy.wait(8000));
    EXPECT_EQ(StateAt(spy, 1), ucsNewer);
    QFile args(Exchange(QStringLiteral("args")));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), QByteArray("bg|"));
    QElapsedTimer timer;
    timer.start();
    thread.Stop();
    EXPECT_LT(timer.elapsed(), 1000) << "stopping while the thread sleeps ends promptly";
    EXPECT_TRUE(thread.isFinished());
}

TEST_F(UpdateThreadTest, AnUnreadableStatusFileEndsTheChecks)
{
    ASSERT_TRUE(QDir(m_exchange.path()).mkdir(UpdateStatus::StatusFileName()));
    WriteUpdater("exit 0\n");
    TQdUpdateBackgroundThread thread(m_programs.path(), m_exchange.path());
    QSignalSpy spy(&thread, &TQdUpdateBackgroundThread::StateChanged);
    thread.start();
    EXPECT_TRUE(thread.wait(2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(UpdateThreadTest, AnUpdaterThatOutlivesTheWaitIsLeftRunning)
{
    WriteUpdater("sleep 2\ntouch '" + Exchange(QStringLiteral("done")).toUtf8() + "'\n");
    std::atomic<bool> stopping = false;
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(RunUpdaterInBackground(m_programs.path(), stopping, 400));
    EXPECT_LT(timer.elapsed(), 1500);
    EXPECT_FALSE(QFile::exists(Exchange(QStringLiteral("done"))));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Exchange(QStringLiteral("done"))), 6000);
    EXPECT_TRUE(QFile::exists(Exchange(QStringLiteral("done"))));
}

TEST_F(UpdateThreadTest, AMissingUpdaterIsNotStarted)
{
    std::atomic<bool> stopping = false;
    EXPECT_FALSE(RunUpdaterInBackground(m_programs.path(), stopping));
}

} // namespace

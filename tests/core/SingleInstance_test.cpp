/*
 * Checks that one SingleInstance at a time holds a lock file, that a refused one tells the user,
 * and that a lock left by an ended process is taken over. The second test forges such a file from
 * a real one and the id of a finished child.
 */
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "SingleInstance.h"

TEST(SingleInstance, SecondLockFailsWhileTheFirstIsHeld)
{
    QTemporaryDir dir;
    // The folder "run" does not exist yet, so the first tryAcquire() succeeds only if it gets
    // made.
    const QString file = dir.filePath(QStringLiteral("run/dolm_bde.lock"));
    auto first = std::make_unique<SingleInstance>(file);
    ASSERT_TRUE(first->tryAcquire());

    SingleInstance second(file);
    EXPECT_FALSE(second.tryAcquire());
    QLockFile plain(file);
    EXPECT_FALSE(plain.tryLock(0));

    RecordingMessageSink sink;
    sink.answer(mrAbort);
    EXPECT_FALSE(second.acquireOrNotify());
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text, QStringLiteral("Вече има стартирано копие на програмата."));
    EXPECT_EQ(sink.messages()[0].kind, RecordingMessageSink::Kind::Box);
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtInformation);
    EXPECT_EQ(sink.messages()[0].buttons, TMsgDlgButtons{mbAbort});

    first.reset();
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstance, LockOfADeadProcessDoesNotBlock)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dolm_bde.lock"));
    // The lock file as this process writes it, with the id of a process that ended.
    QByteArray content;
    {
        // Read while the probe holds the lock, because QLockFile removes the file on release.
        QLockFile probe(file);
        ASSERT_TRUE(probe.tryLock(0));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        content = f.readAll();
    }
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("0")});
    ASSERT_TRUE(child.waitForStarted());
    const qint64 deadPid = child.processId();
    ASSERT_TRUE(child.waitForFinished());
    const int firstLineEnd = content.indexOf('\n');
    // Only the first line, the process id, is replaced. The host name further down must stay this
    // machine's, since QLockFile looks for the process only then.
    content = QByteArray::number(deadPid) + content.mid(firstLineEnd);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    SingleInstance instance(file);
    EXPECT_TRUE(instance.tryAcquire());
    EXPECT_TRUE(instance.isHeld());
}

TEST(SingleInstance, DefaultLockLivesInTheRuntimeFolder)
{
    EXPECT_TRUE(SingleInstance::DefaultLockFile().endsWith(QStringLiteral("/dolm_bde.lock")));
}

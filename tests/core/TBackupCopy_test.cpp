/*
 * Exercises the copy step of a backup: a finished archive goes into a destination folder that
 * already holds an earlier copy of the same name. SetUp builds that state in a temporary folder,
 * and each test then replaces the free-space query, the block writer or both through
 * SetCopyServices before calling copy(). The results are judged from the files left on disk and
 * from the prompts gathered by the message sink. Whatever goes wrong, the earlier copy must stay
 * readable and no partial file may remain beside it.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "RecordingMessageSink.h"
#include "TBackup.h"

namespace {

class BackupCopyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // 70000 bytes is the size the free-space figures in the tests are measured against.
        write(m_dir.filePath(QStringLiteral("arhiv.tmp")), QByteArray(70000, 'n'));
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("dest")));
        write(dest(QStringLiteral("Firm-1.cab")), "earlier copy");
        m_backup.SetDestination(dest(QString()));
    }

    static void write(const QString &name, const QByteArray &data)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    // A file that can't be opened reads as empty, so comparing with "earlier copy" also fails when
    // the file has gone.
    static QByteArray read(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString dest(const QString &name) const { return m_dir.filePath(QStringLiteral("dest/") + name); }
    QStringList destFiles() const
    {
        // Hidden files are listed too, so a leftover temporary with a leading dot would show up.
        return QDir(dest(QString())).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    bool copy() const
    {
        return m_backup.CopyToDestination(m_dir.filePath(QStringLiteral("arhiv.tmp")),
                                          QStringLiteral("Firm-1.cab"));
    }

    // Must stay declared before m_backup, whose initializer takes its ini path from this folder.
    QTemporaryDir m_dir;
    RecordingMessageSink m_messages;
    TBackup m_backup{m_dir.filePath(QStringLiteral("dolm.ini"))};
};

} // namespace

TEST_F(BackupCopyTest, ACompleteCopyReplacesTheEarlierOne)
{
    ASSERT_TRUE(copy());
    EXPECT_EQ(read(dest(QStringLiteral("Firm-1.cab"))), QByteArray(70000, 'n'));
    EXPECT_EQ(destFiles(), QStringList{QStringLiteral("Firm-1.cab")});
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(BackupCopyTest, TooLittleRoomGivesFivePromptsThenFails)
{
    struct Case {
        QString destination;
        QString prompt;
    };
    const Case cases[] = {
        {dest(QString()), QStringLiteral("Няма достатъчно свободно място за архивиране в \"")
                              + dest(QString()) + QStringLiteral("\".")},
        {QStringLiteral("a:\\"), QStringLiteral("Поставете свободна дискета за архива.")},
        {QStringLiteral("D:\\Copies"), QStringLiteral("Няма достатъчно свободно място за "
                                                      "архивиране в \"D:\\Copies\\\".")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.destination.toStdString());
        m_messages.clear();
        int queries = 0;
        m_backup.SetDestination(c.destination);
        m_backup.SetCopyServices(
            [&](const QString &) {
                ++queries;
                // One byte less than the 70000 of the archive, so the boundary itself is tested.
                return qint64(69999);
            },
            TEasyCopy::WriteBlock);
        const QString cwd = QDir::currentPath();
        // On a system without drive letters "a:\" is an ordinary relative name. Working inside
        // m_dir makes a file wrongly created under it visible to the listing below.
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        EXPECT_FALSE(copy());
        QDir::setCurrent(cwd);
        EXPECT_EQ(m_messages.texts(), QStringList(5, c.prompt));
        // Six queries are one check before the first prompt and one after each of the five
        // prompts.
        EXPECT_EQ(queries, c.destination == dest(QString()) ? 6 : 0)
            << "a folder is checked again after each prompt; a drive name is never asked about";
        EXPECT_EQ(read(dest(QStringLiteral("Firm-1.cab"))), "earlier copy");
        EXPECT_EQ(destFiles(), QStringList{QStringLiteral("Firm-1.cab")});
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("arhiv.tmp"), QStringLiteral("dest")}))
            << "nothing is created under a drive name";
    }
}

TEST_F(BackupCopyTest, RoomMadeAtThePromptLetsTheCopyGoOn)
{
    int queries = 0;
    // The first two queries report no room and the third reports 1 GiB, so exactly two prompts
    // come before the copy succeeds.
    m_backup.SetCopyServices([&](const QString &) { return ++queries < 3 ? 0 : qint64(1) << 30; },
                             TEasyCopy::WriteBlock);
    EXPECT_TRUE(copy());
    EXPECT_EQ(m_messages.texts().size(), 2);
}

TEST_F(BackupCopyTest, AFailedCopyRaisesAndKeepsTheEarlierCopy)
{
    // Room is plentiful here, so the refused block write is what makes the copy fail.
    m_backup.SetCopyServices([](const QString &) { return qint64(1) << 30; },
                             [](QFileDevice &, QByteArrayView) { return false; });
    try {
        copy();
        ADD_FAILURE() << "no error raised";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Грешка при копиране"));
    }
    EXPECT_EQ(read(dest(QStringLiteral("Firm-1.cab"))), "earlier copy");
    EXPECT_EQ(destFiles(), QStringList{QStringLiteral("Firm-1.cab")});
}

/*
 * Runs the whole backup on a prepared firm folder and checks the files, messages and result it
 * leaves. BackupExecuteTest lays down an earlier archive, copy and size file, so a failed run can
 * be compared with that state. Fakes are put in place by scoped installers before Execute is
 * called. Together the tests fix an order: the new archive is made away from its final name,
 * copied to the destination, renamed over the earlier one, and then its size is recorded. Execute
 * gives 0 on success, 1 without an archiver, 2 without room, 3 when archiving or renaming fails,
 * and raises when copying fails.
 */
#include <functional>
#include <ostream>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "FirmFolderFixture.h"
#include "ICabArchiver.h"
#include "IPleaseWaitWindow.h"
#include "RecordingMessageSink.h"
#include "TBackup.h"
#include "TGcabArchiver.h"

namespace {

// An archiver that records its arguments and writes the names as the archive, or
// fails, or "succeeds" without writing anything.
class FakeArchiver final : public ICabArchiver
{
public:
    // WritesNothing reports success but leaves no file, which shows whether the caller checks for
    // the archive itself and not just the return value.
    enum class Mode { Writes, Fails, WritesNothing, Missing };
    explicit FakeArchiver(Mode mode) : m_mode(mode) {}

    bool IsAvailable() const override { return m_mode != Mode::Missing; }
    bool CreateArchive(const QString &workingFolder, const QStringList &names,
                       const QString &archive) override
    {
        // The arguments are recorded before the mode is looked at, so they are there for a failing
        // run too.
        m_folder = workingFolder;
        m_names = names;
        // The size has to be taken during the call, because the working folder is gone once
        // Execute returns. QFileInfo gives 0 for a file that doesn't exist.
        m_stagedDb = QFileInfo(QDir(workingFolder).filePath(QStringLiteral("dolm.db"))).size();
        if (m_mode == Mode::Fails)
            return false;
        if (m_mode == Mode::Writes) {
            QFile file(archive);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            // The archive's content is the list of names, one per line, so a test can tell from
            // the bytes which run produced it.
            file.write(names.join(u'\n').toUtf8());
        }
        return true;
    }

    QStringList m_names;
    QString m_folder;
    qint64 m_stagedDb = 0;

private:
    Mode m_mode;
};

// Please-wait windows that record whether one is shown at a given moment.
class RecordingPleaseWait final : public IPleaseWaitWindowFactory
{
public:
    // Each window holds a reference to the factory's counter, so the factory must outlive the
    // windows it creates.
    struct Window final : IPleaseWaitWindow {
        explicit Window(int &shown) : m_shown(shown) {}
        // Takes back 1 for a window that was shown and 0 for one that was created but not shown,
        // which keeps the count right in both cases.
        ~Window() override { m_shown -= m_visible; }
        void Show() override { m_visible = 1; ++m_shown; }
        int &m_shown;
        int m_visible = 0;
    };
    std::unique_ptr<IPleaseWaitWindow> create() override { return std::make_unique<Window>(shown); }
    int shown = 0;
};

QByteArray read(const QString &name)
{
    QFile file(name);
    // The marker keeps a file that can't be opened distinct from one that is merely empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void write(const QString &name, const QByteArray &data)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// A firm folder with files that belong in the archive, files that don't, and the results of an
// earlier run to compare against.
class BackupExecuteTest : public FirmFolderFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first, as the lines below build on its folder.
        FirmFolderFixture::SetUp();
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("arhiv")));
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("docs/sub")));
        ASSERT_TRUE(QDir(m_dest.path()).exists());
        write(folder() + QStringLiteral("docs/Договор.rtf"), "rtf");
        write(folder() + QStringLiteral("docs/sub/deep.txt"), "not archived");
        write(folder() + QStringLiteral("notes.txt"), "not archived");
        write(folder() + QStringLiteral("extra.val"), "val");
        // One link leads to a folder and one to a file outside the firm folder. Following either
        // would pull outside data into the archive.
        QFile::link(m_outside.path(), folder() + QStringLiteral("docs/link"));
        write(m_outside.filePath(QStringLiteral("secret.txt")), "outside");
        QFile::link(m_outside.filePath(QStringLiteral("secret.txt")),
                    folder() + QStringLiteral("docs/secret.txt"));

        m_backup.SetFolder(folder());
        m_backup.SetSuffix(QStringLiteral("-1"));
        m_backup.SetDestination(m_dest.path());
        // The path depends on the folder and the suffix, so both are set before it is asked for.
        m_archive = m_backup.ArchivePath();
        m_name = QFileInfo(m_archive).fileName();
        write(m_archive, "earlier archive");
        write(QDir(m_dest.path()).filePath(m_name), "earlier copy");
        // Matches the earlier archive: "earlier archive" is 15 bytes long.
        write(folder() + QStringLiteral("arhiv/lastsize"), "15 earlier\n");
    }

    // Compares the contents and both folder listings with what SetUp wrote. The listings matter
    // because a leftover temporary file would not alter any of the contents.
    void expectNothingChanged() const
    {
        EXPECT_EQ(read(m_archive), "earlier archive");
        EXPECT_EQ(read(QDir(m_dest.path()).filePath(m_name)), "earlier copy");
        EXPECT_EQ(read(folder() + QStringLiteral("arhiv/lastsize")), "15 earlier\n");
        EXPECT_EQ(QDir(folder() + QStringLiteral("arhiv"))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  (QStringList{m_name, QStringLiteral("lastsize")}))
            << "no temporary or staging file is left";
        EXPECT_EQ(QDir(m_dest.path()).entryList(QDir::Files | QDir::Hidden), QStringList{m_name});
    }

    QTemporaryDir m_dest;
    QTemporaryDir m_outside;
    RecordingMessageSink m_messages;
    // The ini file is meant not to exist, so the settings start from their defaults, with the
    // external copy switched on.
    TBackup m_backup{QDir(QDir::tempPath()).filePath(QStringLiteral("no-such-dolm.ini"))};
    QString m_archive;
    QString m_name;
};

const QString kRoom = QStringLiteral("Няма достатъчно свободно място за архивиране в \"%1\".");

// One way for a run to fail, with the result and the number of messages it must give.
struct FaultCase {
    const char *name;
    FakeArchiver::Mode archiver;
    bool noRoom;
    bool writeFails;
    int result;             // -1: the copy's error is raised
    int warnings;
};

// Found by GoogleTest through the type's namespace, so failures print the case name instead of raw
// bytes.
void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.name; }

// The base fixture isn't a parameterized one, so the parameter interface is added here.
class BackupFaults : public BackupExecuteTest, public testing::WithParamInterface<FaultCase> {};

} // namespace

TEST_P(BackupFaults, LeaveTheEarlierArchiveCopyAndBookkeeping)
{
    const FaultCase &c = GetParam();
    FakeArchiver archiver(c.archiver);
    // Declared after the archiver it points to, so the installation ends before the archiver is
    // destroyed.
    const ScopedCabArchiver installed(&archiver);
    m_backup.SetCopyServices(
        [&](const QString &) { return c.noRoom ? qint64(0) : qint64(1) << 30; },
        [&](QFileDevice &file, QByteArrayView block) {
            // When writes are to fail the real writer isn't reached, because && stops at the first
            // false.
            return !c.writeFails && TEasyCopy::WriteBlock(file, block);
        });
    if (c.result < 0) {
        try {
            m_backup.Execute(db());
            ADD_FAILURE() << "no error raised";
        } catch (const EQdException &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Грешка при копиране"));
        }
    } else {
        EXPECT_EQ(m_backup.Execute(db()), c.result);
    }
    // ArchiveFile() stays empty after a failed run, so it can't be taken for the path of a new
    // archive.
    EXPECT_EQ(m_backup.ArchiveFile(), QString());
    expectNothingChanged();
    // A failing write brings three messages before the error is raised, on top of the count in the
    // table. That row lists 0 and so expects 3; the row without room lists 5 and expects 5.
    EXPECT_EQ(m_messages.texts().size(), c.warnings + (c.writeFails ? 3 : 0));
}

INSTANTIATE_TEST_SUITE_P(Table, BackupFaults, testing::Values(
    FaultCase{"ArchiverExitsNonZero", FakeArchiver::Mode::Fails, false, false, 3, 0},
    FaultCase{"ArchiverWritesNoFile", FakeArchiver::Mode::WritesNothing, false, false, 3, 0},
    FaultCase{"EveryWriteOfTheCopyFails", FakeArchiver::Mode::Writes, false, true, -1, 0},
    FaultCase{"RoomPromptsGoUnanswered", FakeArchiver::Mode::Writes, true, false, 2, 5}),
    [](const testing::TestParamInfo<FaultCase> &info) { return std::string(info.param.name); });

// The full good path: what is chosen for the archive, that the staging folder goes away, and that
// archive, copy and size file agree with one another.
TEST_F(BackupExecuteTest, ASuccessfulRunArchivesCopiesAndWritesTheSize)
{
    FakeArchiver archiver(FakeArchiver::Mode::Writes);
    const ScopedCabArchiver installed(&archiver);
    ASSERT_EQ(m_backup.Execute(db()), 0);
    EXPECT_EQ(m_backup.ArchiveFile(), m_archive);
    // The order counts as well: the database first, then the .val file, then the plain files
    // directly under docs.
    EXPECT_EQ(archiver.m_names, (QStringList{QStringLiteral("dolm.db"), QStringLiteral("extra.val"),
                                             QStringLiteral("docs/Договор.rtf")}))
        << "no link, no subfolder, no other file";
    EXPECT_GT(archiver.m_stagedDb, 0);
    EXPECT_FALSE(QDir(archiver.m_folder).exists()) << "the staging folder is removed";
    const QByteArray made = read(m_archive);
    EXPECT_EQ(made, archiver.m_names.join(u'\n').toUtf8());
    EXPECT_EQ(read(QDir(m_dest.path()).filePath(m_name)), made);
    // The size file holds the byte count, a space, the archive path and a newline. The three names
    // joined by newlines take 41 bytes in UTF-8, 14 of them for the seven Cyrillic letters, so the
    // line starts with "41 ".
    EXPECT_EQ(read(folder() + QStringLiteral("arhiv/lastsize")),
              QString(QString::number(made.size()) + u' ' + m_archive + u'\n').toUtf8());
}

TEST_F(BackupExecuteTest, ThePleaseWaitWindowIsShownWhileTheArchiverRuns)
{
    RecordingPleaseWait windows;
    const ScopedPleaseWaitWindowFactory installedWindows(&windows);
    // Stays -1 if the archiver isn't called at all, which tells that apart from a run without a
    // window.
    int shownDuringRun = -1;
    // Calls back while Execute is in progress, the one moment at which the window should be up.
    class Probe final : public ICabArchiver {
    public:
        explicit Probe(std::function<void()> onRun) : m_onRun(std::move(onRun)) {}
        bool IsAvailable() const override { return true; }
        bool CreateArchive(const QString &, const QStringList &, const QString &) override
        {
            m_onRun();
            // Failing on purpose gives result 3 and shows that the window is also closed on the
            // error path.
            return false;
        }
        std::function<void()> m_onRun;
    } archiver([&] { shownDuringRun = windows.shown; });
    const ScopedCabArchiver installed(&archiver);
    EXPECT_EQ(m_backup.Execute(db()), 3);
    EXPECT_EQ(shownDuringRun, 1);
    EXPECT_EQ(windows.shown, 0) << "closed after the run";
}

// Without the external copy the run still succeeds and replaces the local archive, while the
// destination and the size file keep their earlier content.
TEST_F(BackupExecuteTest, WithoutExternalCopyNothingIsCopiedAndNoSizeWritten)
{
    FakeArchiver archiver(FakeArchiver::Mode::Writes);
    const ScopedCabArchiver installed(&archiver);
    m_backup.SetExternalCopy(false);
    ASSERT_EQ(m_backup.Execute(db()), 0);
    EXPECT_NE(read(m_archive), "earlier archive");
    EXPECT_EQ(read(QDir(m_dest.path()).filePath(m_name)), "earlier copy");
    EXPECT_EQ(read(folder() + QStringLiteral("arhiv/lastsize")), "15 earlier\n");
}

// The run ends before anything is staged or replaced, with a single message and result 1.
TEST_F(BackupExecuteTest, AMissingArchiverGivesItsMessageAndOne)
{
    FakeArchiver archiver(FakeArchiver::Mode::Missing);
    const ScopedCabArchiver installed(&archiver);
    EXPECT_EQ(m_backup.Execute(db()), 1);
    EXPECT_EQ(m_messages.texts(),
              QStringList{QStringLiteral("Файл cabarc.exe липсва. За да архивирате успешно, "
                                         "файлът cabarc.exe трябва да е в директорията на програмата")});
    expectNothingChanged();
}

TEST_F(BackupExecuteTest, AFailedRenameKeepsTheEarlierArchiveAndNoTemporary)
{
    FakeArchiver archiver(FakeArchiver::Mode::Writes);
    const ScopedCabArchiver installed(&archiver);
    ASSERT_TRUE(QFile::remove(m_archive));
    // A folder with something in it takes the archive's place. A file can't be renamed over it, so
    // the last step fails after everything before it has succeeded.
    ASSERT_TRUE(QDir().mkpath(m_archive + QStringLiteral("/taken")));
    EXPECT_EQ(m_backup.Execute(db()), 3);
    EXPECT_TRUE(QFileInfo(m_archive).isDir());
    EXPECT_EQ(read(folder() + QStringLiteral("arhiv/lastsize")), "15 earlier\n");
    EXPECT_EQ(QDir(folder() + QStringLiteral("arhiv"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{m_name, QStringLiteral("lastsize")}));
    // Proof that the copy comes before the rename: the destination is already new although the
    // local archive couldn't be put in place.
    EXPECT_EQ(read(QDir(m_dest.path()).filePath(m_name)), archiver.m_names.join(u'\n').toUtf8())
        << "the destination keeps the new, complete copy";
}

// Uses the real gcab program from end to end: pack, list, extract, then open the extracted
// database.
TEST_F(BackupExecuteTest, TheRealArchiveHoldsTheDatabaseWithItsLatestRows)
{
    if (!TGcabArchiver().IsAvailable())
        GTEST_SKIP() << "gcab is not installed";
    db().exec(QStringLiteral("create table probe(v text)"));
    // Written through the connection that is still open and then handed to Execute, so the
    // archived database must include rows from a live session.
    db().exec(QStringLiteral("insert into probe values(?)"), {QStringLiteral("written just before")});
    m_backup.SetExternalCopy(false);
    ASSERT_EQ(m_backup.Execute(db()), 0);

    QProcess gcab;
    gcab.start(TGcabArchiver::ProgramPath(), {QStringLiteral("-t"), m_archive});
    gcab.waitForFinished();
    // The listing shows the folder separator as a backslash, although the name is given to the
    // archiver with a slash.
    EXPECT_EQ(QString::fromUtf8(gcab.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("dolm.db"), QStringLiteral("extra.val"),
                           QStringLiteral("docs\\Договор.rtf")}));
    const QTemporaryDir out;
    // gcab is given no target folder, so it extracts into its working directory.
    gcab.setWorkingDirectory(out.path());
    gcab.start(TGcabArchiver::ProgramPath(), {QStringLiteral("-x"), m_archive});
    gcab.waitForFinished();
    ASSERT_EQ(gcab.exitCode(), 0);
    {
        // The inner block ends this object before the folder's connection is closed below, and the
        // temporary folder is removed after that.
        FolderDb extracted(out.path());
        EXPECT_EQ(extracted.scalar(QStringLiteral("pragma integrity_check")).toString(),
                  QStringLiteral("ok"));
        EXPECT_EQ(extracted.scalar(QStringLiteral("select v from probe")).toString(),
                  QStringLiteral("written just before"));
    }
    FolderDb::close(out.path());
}

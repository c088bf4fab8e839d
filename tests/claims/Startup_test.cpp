/*
 * Checks program start: the lock that admits a single running copy, the handling of an escaped
 * exception and the version stored in the built program. The lock tests point the per-user runtime
 * folder at a temporary one, so they cannot collide with a copy the developer has open. One of
 * them starts the real executable as a child process and kills it to get a stale lock, while the
 * others stay inside the test process.
 */
#include <QFileInfo>
#include <QProcess>

#include "ClaimsFixtures.h"
#include "EQdException.h"
#include "ErrorLog.h"
#include "PreventSecondInstance.h"
#include "ProgramFolder.h"
#include "QdFiles.h"
#include "RecordingMessageSink.h"
#include "SingleInstance.h"
#include "WaitUntil.h"

namespace {

// A private per-user runtime folder for the lock, restored afterwards.
class StartupTest : public testing::Test
{
protected:
    // The lock path is worked out from this variable, so it has to be replaced before a test asks
    // for DravimorLockFile.
    void SetUp() override
    {
        m_previous = qgetenv("XDG_RUNTIME_DIR");
        // Kept apart from the value because a variable that is set but empty must be restored as
        // such, while an unset one must be removed again.
        m_hadPrevious = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }
    void TearDown() override
    {
        if (m_hadPrevious)
            qputenv("XDG_RUNTIME_DIR", m_previous);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    QTemporaryDir m_runtime;
    QByteArray m_previous;
    bool m_hadPrevious = false;
    RecordingMessageSink m_sink;
};

const QString s_second = QStringLiteral("Неможе да стартирате втора инстанция на продукта!");

TEST_F(StartupTest, LockLivesInThePerUserRuntimeFolder)
{
    EXPECT_EQ(DravimorLockFile(), m_runtime.filePath(QStringLiteral("Dravimor.exe.lock")));
}

TEST_F(StartupTest, SecondStartInProcessShowsThePlainBox)
{
    // Has to stay in scope to the end of the test, since it holds the lock that the second
    // instance runs into.
    SingleInstance first(DravimorLockFile());
    ASSERT_TRUE(PreventSecondInstance(first));
    EXPECT_TRUE(m_sink.texts().isEmpty());
    SingleInstance second(DravimorLockFile());
    EXPECT_FALSE(PreventSecondInstance(second));
    ASSERT_EQ(m_sink.messages().size(), 1u);
    EXPECT_EQ(m_sink.messages().front().text, s_second);
    EXPECT_EQ(m_sink.messages().front().type, TMsgDlgType::mtCustom);
    EXPECT_EQ(m_sink.messages().front().buttons, TMsgDlgButtons({mbOK}));
}

// The built program, started from a firm's folder, holds the lock for a copy in
// any other folder; once it is gone its lock is taken over.
TEST_F(StartupTest, RunningProgramRefusesACopyFromAnotherFolderAndItsStaleLockIsTakenOver)
{
    QTemporaryDir firm;
    ASSERT_TRUE(QDir(firm.path()).mkdir(QStringLiteral("Data")));
    const QString program = firm.filePath(QStringLiteral("Dravimor"));
    // The copy keeps the file permissions, so the result can be executed.
    ASSERT_TRUE(QFile::copy(QStringLiteral(DRAVIMOR_PATH), program));
    QFile ini(firm.filePath(QStringLiteral("Data/iniConfig.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // With an employer on file the program has no reason to stop at the company dialog.
    ini.write("[DataEmployer]\r\nBUL/EGN/PNF=121212121\r\n");
    ini.close();

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    // Lets the program run on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    // A current folder other than the firm's shows that the program does not depend on being
    // started from its own folder.
    process.setWorkingDirectory(QDir::tempPath());
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted(s_conditionWaitMs));
    // A started process has not necessarily taken the lock yet, so the test waits for the lock
    // file itself.
    ASSERT_TRUE(WaitUntil([] { return QFileInfo::exists(DravimorLockFile()); }));
    EXPECT_EQ(process.state(), QProcess::Running);

    SingleInstance other(DravimorLockFile());
    EXPECT_FALSE(PreventSecondInstance(other));
    EXPECT_EQ(m_sink.texts(), QStringList{s_second});

    // A kill leaves the program no chance to clean up, which is what produces the stale lock.
    process.kill();
    ASSERT_TRUE(process.waitForFinished(s_conditionWaitMs));
    EXPECT_TRUE(QFileInfo::exists(DravimorLockFile())); // left behind by the killed copy
    // The object that was refused before now succeeds, so the lock is tried afresh on each call.
    EXPECT_TRUE(PreventSecondInstance(other));
    // The program neither wrote an error log nor touched the current folder.
    EXPECT_FALSE(QFileInfo::exists(firm.filePath(QStringLiteral("error.log"))));
}

TEST(ClaimsErrorHandler, EscapedFailureIsShownWithoutAnErrorLog)
{
    QTemporaryDir folder;
    SetProgramFolder(folder.path());
    RecordingMessageSink sink;
    HandleApplicationException(std::make_exception_ptr(EQdException(QStringLiteral("Грешка"))),
                               QDateTime(QDate(2026, 3, 20), QTime(10, 0)), ErrorLogMode::None);
    // The program folder is global to the process. It is reset so that later tests do not inherit
    // a temporary folder that is about to be deleted.
    SetProgramFolder(QString());
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception), QStringList{QStringLiteral("Грешка")});
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("error.log"))));
}

} // namespace

namespace {

// The updater compares versions read from the installed programs' files, so
// the claims program must carry the suite's version like the payroll program.
TEST(ClaimsProgramFile, CarriesTheSuiteVersion)
{
    // The release part is padded to two digits: 5, 0, 3 and 7 would give 5.0.03.7.
    const QString expected = QString::asprintf("%d.%d.%.2d.%d", QD_VERSION_MAJOR, QD_VERSION_MINOR,
                                               QD_VERSION_RELEASE, QD_VERSION_BUILD);
    EXPECT_EQ(FileVersionText(QStringLiteral(DRAVIMOR_PATH), true), expected);
}

} // namespace

/*
 * Checks how an exception becomes a line in "error.log" and a message to the user.
 * HandleApplicationException gets an exception_ptr and a fixed time; the tests then read the file
 * back and ask the recording sink what was shown. The program folder is tried first, then the
 * per-user folder, and the message must appear even when neither can be written. The program
 * folder and the environment are process-wide, so the tests put them back.
 */
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "EDolmException.h"
#include "EQdException.h"
#include "ErrorLog.h"
#include "ProgramFolder.h"
#include "RecordingMessageSink.h"

namespace {

// The 59 seconds show that the log cuts the time to the minute: 14:07:59 is written as 14:07, not
// rounded to 14:08.
const QDateTime s_at(QDate(2011, 3, 5), QTime(14, 7, 59));

QByteArray readFile(const QString &name)
{
    // A file that cannot be opened reads as empty, so a missing log fails the comparison with the
    // expected line.
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The error is copied by its static type E, so pass the concrete class; a reference to a base
// class would lose the derived part.
template <typename E>
std::exception_ptr raised(const E &error)
{
    return std::make_exception_ptr(error);
}

// The program folder is a fresh temporary folder; the per-user data folder starts
// without "error.log".
class ErrorLogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetProgramFolder(m_dir.path());
        // This file lies outside the temporary folder, so one left by an earlier run would
        // otherwise be read as this test's output.
        QFile::remove(userLog());
    }
    void TearDown() override
    {
        // The setting outlives the fixture, while m_dir deletes its folder on destruction; a later
        // test must not be left pointing there.
        SetProgramFolder(QString());
        QFile::remove(userLog());
    }

    QString programLog() const { return m_dir.filePath(QStringLiteral("error.log")); }
    static QString userLog() { return UserDataFolder() + QStringLiteral("error.log"); }

    QTemporaryDir m_dir;
    // Never handed to the handler by a test; holding it in the fixture is enough for the messages
    // to reach it.
    RecordingMessageSink m_sink;
};

} // namespace

TEST_F(ErrorLogTest, LineNamesDateTimeClassAndMessage)
{
    // Day, month and hour are padded to two digits. With no message the line still ends in the
    // space after the bracket.
    EXPECT_EQ(ErrorLogLine(s_at, QStringLiteral("EDolmException"), QStringLiteral("Въведете име!")),
              QStringLiteral("05.03.2011 14:07: (EDolmException) Въведете име!"));
    EXPECT_EQ(ErrorLogLine(QDateTime(QDate(1999, 12, 31), QTime(0, 0)), QStringLiteral("Exception"),
                           QString()),
              QStringLiteral("31.12.1999 00:00: (Exception) "));
}

TEST_F(ErrorLogTest, HandlerWritesTheLineThenShowsTheMessage)
{
    // An EQdException is logged as "Exception", and so is a foreign std::exception, whose what()
    // gives the text. Line breaks inside a message are kept, so one entry may span several lines
    // of the file.
    const struct {
        const char *name;
        std::exception_ptr error;
        const char *line;
        const char *shown;
    } cases[] = {
        {"own_class", raised(EDolmException(QStringLiteral("Въведете име!"))),
         "05.03.2011 14:07: (EDolmException) Въведете име!", "Въведете име!"},
        {"base_class", raised(EQdException(QStringLiteral("Ред 1\n\rРед 2"))),
         "05.03.2011 14:07: (Exception) Ред 1\n\rРед 2", "Ред 1\n\rРед 2"},
        {"foreign", raised(std::runtime_error("disk full")),
         "05.03.2011 14:07: (Exception) disk full", "disk full"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The handler appends and the whole file is compared below, so the previous entry's line
        // has to go first.
        QFile::remove(programLog());
        m_sink.clear();
        HandleApplicationException(c.error, s_at);
        EXPECT_EQ(QString::fromUtf8(readFile(programLog())), QString::fromUtf8(c.line) + '\n');
        EXPECT_EQ(m_sink.texts(RecordingMessageSink::Kind::Exception),
                  QStringList{QString::fromUtf8(c.shown)});
        // Counts messages of every kind, so a second one shown under another kind would fail here.
        EXPECT_EQ(m_sink.messages().size(), 1u);
    }
}

TEST_F(ErrorLogTest, AppendsToAnExistingFile)
{
    {
        // The inner block closes the file, which writes its buffer out before the handler appends
        // to it.
        QFile file(programLog());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("04.03.2011 09:00: (Exception) стар ред\n");
    }
    HandleApplicationException(raised(EDolmException(QStringLiteral("Въведете име!"))), s_at);
    HandleApplicationException(raised(EQdException(QStringLiteral("Втора"))),
                               s_at.addSecs(3600));
    EXPECT_EQ(QString::fromUtf8(readFile(programLog())),
              QStringLiteral("04.03.2011 09:00: (Exception) стар ред\n"
                             "05.03.2011 14:07: (EDolmException) Въведете име!\n"
                             "05.03.2011 15:07: (Exception) Втора\n"));
    EXPECT_EQ(m_sink.texts(RecordingMessageSink::Kind::Exception),
              (QStringList{"Въведете име!", "Втора"}));
}

TEST_F(ErrorLogTest, UnwritableProgramFolderFallsBackToTheUserFolder)
{
    const QString missing = m_dir.filePath(QStringLiteral("no/such/folder"));
    // The missing folder must not be created on the way; the line goes to the per-user log
    // instead.
    SetProgramFolder(missing);
    HandleApplicationException(raised(EDolmException(QStringLiteral("Въведете име!"))), s_at);
    EXPECT_FALSE(QFile::exists(missing + QStringLiteral("/error.log")));
    EXPECT_FALSE(QDir(missing).exists());
    EXPECT_EQ(QString::fromUtf8(readFile(userLog())),
              QStringLiteral("05.03.2011 14:07: (EDolmException) Въведете име!\n"));
    EXPECT_EQ(m_sink.texts(RecordingMessageSink::Kind::Exception), QStringList{"Въведете име!"});
}

TEST_F(ErrorLogTest, WhenNoFolderIsWritableTheLineIsDroppedAndTheMessageStillShown)
{
    SetProgramFolder(m_dir.filePath(QStringLiteral("missing")));
    // /dev/null is not a folder, so nothing can be created below it and the per-user log fails as
    // well. The old value has to return before TearDown, which works out the per-user path again.
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/dev/null/data");
    // The failure comes back as false and not as an exception, which lets the handler go on to
    // show the message.
    EXPECT_FALSE(AppendErrorLog(s_at, QStringLiteral("Exception"), QStringLiteral("x")));
    HandleApplicationException(raised(EQdException(QStringLiteral("Няма място"))), s_at);
    qputenv("XDG_DATA_HOME", savedDataHome);
    EXPECT_EQ(m_sink.texts(RecordingMessageSink::Kind::Exception), QStringList{"Няма място"});
}

TEST_F(ErrorLogTest, SilentCancellationLeavesNoLineAndNoMessage)
{
    // An EAbort is silent whether it is wrapped directly or thrown by Abort() and caught; a null
    // pointer, meaning no exception, is accepted too.
    HandleApplicationException(raised(EAbort()), s_at);
    try {
        Abort();
    } catch (...) {
        HandleApplicationException(std::current_exception(), s_at);
    }
    HandleApplicationException(nullptr, s_at);
    EXPECT_FALSE(QFile::exists(programLog()));
    EXPECT_FALSE(QFile::exists(userLog()));
    EXPECT_TRUE(m_sink.messages().empty());
}

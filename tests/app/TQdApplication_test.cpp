/*
 * Checks what the application object does for the whole program: it catches exceptions from event
 * handlers, sets the names, translates Qt's own texts and supports the wait cursor. The handler
 * tests send an event to an object that throws, then compare the recorded messages with the
 * error.log in a temporary program folder. The other tests look at the application object that
 * already exists when the tests run.
 */
#include <stdexcept>

#include <QCoreApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "MessageSink.h"
#include "ProgramFolder.h"
#include "RecordingMessageSink.h"
#include "TQdApplication.h"
#include "TWaitCursor.h"

namespace {

// An object whose event handler fails the way a rejected row or a foreign library does.
class Thrower : public QObject
{
public:
    enum class What { Qd, Foreign, Abort };
    explicit Thrower(What what) : m_what(what) {}

    bool event(QEvent *e) override
    {
        // Only the event sent by the tests throws; others take the normal Qt path.
        if (e->type() != QEvent::User)
            return QObject::event(e);
        switch (m_what) {
        case What::Qd:
            throw EQdException(QStringLiteral("Въведете име!"));
        case What::Foreign:
            throw std::runtime_error("disk full");
        case What::Abort:
            throw EAbort();
        }
        return true;
    }

private:
    What m_what;
};

// Points the program folder at a temporary directory, so that each test starts without an
// error.log and reads only its own entries.
class ApplicationHandler : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetProgramFolder(m_dir.path());
    }
    // The temporary directory is deleted with the fixture, so the program folder must not go on
    // pointing to it.
    void TearDown() override { SetProgramFolder(QString()); }

    QString log() const
    {
        QFile f(m_dir.filePath(QStringLiteral("error.log")));
        // A log that was never created reads as an empty string, which is what the cancellation
        // test relies on.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void send(Thrower::What what)
    {
        Thrower target(what);
        QEvent e(QEvent::User);
        // Goes through sendEvent because that passes the application's notify; calling
        // target.event directly would bypass it and the exception would reach the test. The event
        // can live on the stack, as sendEvent does not take ownership.
        QCoreApplication::sendEvent(&target, &e);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ApplicationHandler, ExceptionInAnEventHandlerIsLoggedAndShownNotPropagated)
{
    RecordingMessageSink sink;
    EXPECT_NO_THROW(send(Thrower::What::Qd));
    EXPECT_NO_THROW(send(Thrower::What::Foreign));

    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception),
              QStringList({QStringLiteral("Въведете име!"), QStringLiteral("disk full")}));
    const QStringList lines = log().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Has to stop the test on failure, because the next lines index both entries.
    ASSERT_EQ(lines.size(), 2);
    // Only the end of the line is compared; what precedes it is left open.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(": (Exception) Въведете име!"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(": (Exception) disk full"))) << lines[1].toStdString();
}

// EAbort is swallowed like the others, but with neither a message nor a log entry.
TEST_F(ApplicationHandler, SilentCancellationLeavesNoTrace)
{
    RecordingMessageSink sink;
    EXPECT_NO_THROW(send(Thrower::What::Abort));
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_TRUE(log().isEmpty());
}

TEST(ApplicationObject, SetsTitleAndInstallsTheWidgetSink)
{
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("Тремина"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("dolm"));
    // The cast gives null if the running application is of a plain Qt class.
    EXPECT_NE(dynamic_cast<TQdApplication *>(QCoreApplication::instance()), nullptr);
}

// Looks the texts up by Qt's own context names, then checks real dialog buttons, whose captions
// come from Qt and not from the test.
TEST(ApplicationObject, QtsOwnDialogsButtonsAndMenusSpeakBulgarian)
{
    const struct {
        const char *context;
        const char *source;
        const char *bulgarian;
    } cases[] = {
        {"QFileDialog", "Find Directory", "Търсене на папка"},
        {"QFileDialog", "Create New Folder", "Създаване на нова папка"},
        {"QPlatformTheme", "Cancel", "Отказ"},
        {"QLineEdit", "Select All", "Избиране на всичко"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.bulgarian));
    }
    const QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("Добре"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отказ"));
}

TEST(ApplicationObject, InstallsTheOverrideCursorAsTheWaitCursor)
{
    // A cursor left over from an earlier test would make the later checks meaningless.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        // The inner block ends the object's life, so the last check sees the cursor after its
        // destructor.
        TWaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

/*
 * Drives the updater window and the built updater program against a fake update service that runs
 * inside the test process. The fixture lays out a program folder and its settings, then opens a
 * window over them; clicking the update button returns only when the run has ended, so a
 * zero-interval timer looks at or interrupts the window meanwhile. Modal dialogs need their driver
 * set up before the key press that opens them. The last two groups start a copy of the real
 * executable, once waiting in its window and once with "bg", and judge it by the files it leaves
 * and the requests it sends.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "QdFiles.h"
#include "TConfigForm.h"
#include "TIniFile.h"
#include "TMainForm.h"
#include "TMarqueeProgressBar.h"
#include "TQdUpdateConfig.h"
#include "UpdateFixture.h"
#include "WaitUntil.h"

namespace {

// These are compared with the complete list of recorded messages, so a changed wording, a missing
// message or an extra one fails the test.
const QString Success = QStringLiteral("Актуализацията приключи успешно!");
const QString Cancelled =
    QStringLiteral("Актуализацията е отказана. Старата версия е запазена и можете да работите с нея.");
const QString NothingNew = QStringLiteral("Няма нова версия на програмата.");

// A program folder with its settings pointed at the fake service, and the window
// over it; the status file goes into the data folder.
class UpdaterWindow : public UpdateFixture
{
protected:
    void SetUp() override
    {
        // The base part comes first because the folders and the service used below belong to it.
        // Settings and files are then written before the window is built; a test that edits the
        // settings later calls LoadUpdaterConfig to bring them into the window.
        UpdateFixture::SetUp();
        TIniFile ini(iniPath());
        ini.WriteString(QStringLiteral("config"), QStringLiteral("KlientID"), QStringLiteral("firm-12"));
        ini.WriteString(QStringLiteral("server"), QStringLiteral("CustomURL"), m_service.url().toString());
        writeFile(QStringLiteral("data.txt"), "old data");
        writeFile(QStringLiteral("keep.txt"), "unchanged");
        // The three entries cover three cases: data.txt has another MD5 than the local copy and is
        // outdated, keep.txt matches and must not be offered, and readme.txt does not exist
        // locally and carries the readme mark. A full run therefore lists data.txt and readme.txt.
        m_service.fileList = "data.txt [lastmd5=" + FakeUpdateService::Md5Hex("new data") + "]\nkeep.txt [lastmd5="
            + FakeUpdateService::Md5Hex("unchanged") + "]\nreadme.txt [readme=1;lastmd5="
            + FakeUpdateService::Md5Hex("Прочети ме") + "]\n";
        m_service.changeTexts.insert(QStringLiteral("data.txt"), "нови данни");
        m_service.files.insert(QStringLiteral("data.txt"), "new data");
        m_service.files.insert(QStringLiteral("readme.txt"), "Прочети ме");
        // The window hands its updater to this callback, which replaces the waiter with one that
        // returns at once, so retries do not slow the tests down. The callback uses the fixture's
        // members, which live as long as the window does.
        m_window = std::make_unique<QdUpdate::TMainForm>(m_folder, m_logFolder, [this](TWebUpdater &updater) {
            updater.SetLogFolder(m_logFolder);
            updater.SetRetryBaseWait(10);
            updater.SetWaiter([](int) {});
            updater.SetTransferTimeout(s_conditionWaitMs);
        });
        m_window->show();
    }

    QString iniPath() const { return m_folder + TQdUpdateConfig::IniFileName(); }
    QString statusPath() const { return m_logFolder + QStringLiteral("/qdUpdate.status"); }
    // The "<missing>" text keeps an absent file apart from an empty one, since a run that fails or
    // is cancelled must leave no status file at all.
    QByteArray status() const
    {
        QFile file(statusPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Looks a control up by object name and type. A wrong name is reported with that name, but the
    // test goes on and the caller receives nullptr.
    template <typename T>
    T *control(const char *name) const
    {
        T *found = m_window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Runs the action on every event pass while a run goes on.
    void whileRunning(std::function<void()> action)
    {
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this, action] {
            // The check matters for actions that press the exit button: during a run it cancels,
            // but when idle the same button closes the window.
            if (m_window->IsRunning())
                action();
        });
        m_poll.start();
    }

    // The event is delivered synchronously, so a dialog opened by the key runs inside this call.
    // Any ModalDriver must exist beforehand, or nothing would close the dialog and the call would
    // not return.
    void pressKey(int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(control<QPushButton>("btn_Update"), &press);
    }

    std::unique_ptr<QdUpdate::TMainForm> m_window;
    // Declared after the window, so it is destroyed first and cannot fire into a window that is
    // already gone.
    QTimer m_poll;
};

TEST_F(UpdaterWindow, RunShowsTheFilesThenReturnsToIdle)
{
    auto *update = control<QPushButton>("btn_Update");
    auto *exit = control<QPushButton>("btn_Exit");
    auto *list = control<QListWidget>("UpdateList");
    auto *statusLabel = control<QLabel>("lbl_Status");
    auto *bar = control<TMarqueeProgressBar>("ProgressBar");
    auto *readme = control<QPlainTextEdit>("memo_readme");

    // The title is the caption, two spaces and the version in brackets. The version is the short
    // form, taken from the running executable, which here is the test program itself.
    EXPECT_TRUE(m_window->windowTitle().startsWith(QdUpdate::TMainForm::Caption() + QStringLiteral("  (вер. ")));
    EXPECT_TRUE(m_window->windowTitle().endsWith(
        FileVersionText(QCoreApplication::applicationFilePath(), false) + QLatin1Char(')')));
    EXPECT_FALSE(statusLabel->isVisible());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(readme->isVisible());

    bool sawMarquee = false;
    QStringList listed;
    QString exitDuringRun;
    bool updateEnabledDuringRun = true;
    whileRunning([&] {
        // All three conditions must hold in the same pass; one such pass is enough, and later
        // passes cannot undo it.
        sawMarquee = sawMarquee || (bar->isVisible() && bar->Active() && statusLabel->isVisible());
        // The names are copied only once, from the first pass that finds the list visible and
        // filled. An empty visible list is simply tried again on the next pass.
        if (list->isVisible() && listed.isEmpty())
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
        exitDuringRun = exit->text();
        // Once a pass finds the button disabled the value stays false, so the check after the run
        // needs only one such pass.
        updateEnabledDuringRun = updateEnabledDuringRun && update->isEnabled();
    });
    update->click();

    EXPECT_TRUE(sawMarquee);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("data.txt"), QStringLiteral("readme.txt")}));
    EXPECT_EQ(exitDuringRun, QStringLiteral("Отказ"));
    EXPECT_FALSE(updateEnabledDuringRun);

    EXPECT_EQ(m_sink.texts(), QStringList{Success});
    EXPECT_EQ(readFile(QStringLiteral("data.txt")), QByteArray("new data"));
    // After a successful update the status says that nothing newer is left, not that something was
    // installed.
    EXPECT_EQ(status(), QByteArray("no_new\n"));
    EXPECT_FALSE(m_window->IsRunning());
    EXPECT_EQ(exit->text(), QStringLiteral("Изход"));
    EXPECT_TRUE(update->isEnabled());
    EXPECT_FALSE(statusLabel->isVisible());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(readme->isVisible());
    EXPECT_EQ(readme->toPlainText(), QStringLiteral("Прочети ме"));
    EXPECT_TRUE(m_window->isVisible());

    // A second run in the same window finds nothing and hides the readme.
    m_sink.clear();
    update->click();
    EXPECT_EQ(m_sink.texts(), QStringList{NothingNew});
    EXPECT_FALSE(readme->isVisible());
}

TEST_F(UpdaterWindow, FailedRunShowsItsMessageAndLeavesTheStatusFile)
{
    // The error hits the file list, so the run stops before any download: data.txt keeps its old
    // content and no status is written. Only the start of the message is compared, as more text
    // may follow it.
    m_service.status = 500;
    control<QPushButton>("btn_Update")->click();
    const QStringList shown = m_sink.texts(RecordingMessageSink::Kind::Exception);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Зададен е грешен сървър за актуализации."))) << shown[0].toStdString();
    EXPECT_EQ(status(), QByteArray("<missing>"));
    EXPECT_EQ(readFile(QStringLiteral("data.txt")), QByteArray("old data"));
    EXPECT_TRUE(control<QPushButton>("btn_Update")->isEnabled());
}

TEST_F(UpdaterWindow, AnUnreachableServiceIsToldInBulgarianWithItsReasonAndLogged)
{
    // The window was built in SetUp with the address of the fake service, so the new one must be
    // loaded explicitly. Nothing listens on that port, which makes the connection fail at once
    // with a system reason.
    TIniFile(iniPath()).WriteString(QStringLiteral("server"), QStringLiteral("CustomURL"), ClosedPortUrl().toString());
    m_window->LoadUpdaterConfig();
    auto *log = control<QPlainTextEdit>("memo_readme");
    // Two runs show that the message sink and the log behave differently. The sink is cleared and
    // must hold one message per run, while the log keeps growing: after run 2 both the message and
    // its reason appear in it twice.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        m_sink.clear();
        control<QPushButton>("btn_Update")->click();
        // The message box text separates the reason with "\n\r\n\r". In the log the same reason
        // follows a plain line feed, and no carriage return may remain.
        EXPECT_EQ(m_sink.texts(RecordingMessageSink::Kind::Exception),
                  QStringList{NoInternetText() + QStringLiteral("\n\r\n\rConnection refused")});
        EXPECT_TRUE(log->isVisible());
        const QString logged = log->toPlainText();
        EXPECT_EQ(logged.count(QStringLiteral("Програмата не може да се свърже с Интернет.")), run);
        EXPECT_EQ(logged.count(QStringLiteral("\nConnection refused")), run);
        EXPECT_FALSE(logged.contains(QLatin1Char('\r')));
    }
    EXPECT_EQ(status(), QByteArray("<missing>"));
    EXPECT_TRUE(control<QPushButton>("btn_Update")->isEnabled());
}

TEST_F(UpdaterWindow, ExitCancelsDuringARunAndClosesWhenIdle)
{
    // The stalled download keeps the run at data.txt. Without it the file could arrive between two
    // timer passes and the cancel would never be pressed.
    m_service.stallHalfWay = QStringLiteral("data.txt");
    auto *exit = control<QPushButton>("btn_Exit");
    whileRunning([&] {
        if (control<QLabel>("lbl_Status")->text() == QStringLiteral("Сваляне на data.txt"))
            exit->click();
    });
    control<QPushButton>("btn_Update")->click();
    m_poll.stop();

    EXPECT_EQ(m_sink.texts(), QStringList{Cancelled});
    EXPECT_TRUE(m_sink.texts(RecordingMessageSink::Kind::Exception).isEmpty());
    // The download had already begun when it was cancelled, so this shows that a partial file
    // never replaces the existing one.
    EXPECT_EQ(readFile(QStringLiteral("data.txt")), QByteArray("old data"));
    EXPECT_EQ(status(), QByteArray("<missing>"));
    EXPECT_TRUE(m_window->isVisible());

    // The same button now finds no run to cancel and closes the window, which the cancelled run
    // had left open.
    exit->click();
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(UpdaterWindow, ClosingDuringARunCancelsAndClosesAfterIt)
{
    m_service.stallHalfWay = QStringLiteral("data.txt");
    bool closedDuringRun = false;
    whileRunning([&] {
        if (control<QLabel>("lbl_Status")->text() == QStringLiteral("Сваляне на data.txt")) {
            // Closing during a run only asks for a cancel. Visibility is read right after each
            // attempt, so a window that vanished before the run ended would be noticed.
            m_window->close();
            closedDuringRun = closedDuringRun || !m_window->isVisible();
        }
    });
    control<QPushButton>("btn_Update")->click();
    m_poll.stop();

    EXPECT_FALSE(closedDuringRun);
    EXPECT_EQ(m_sink.texts(), QStringList{Cancelled});
    // Unlike a cancel by the exit button, the close request is remembered and carried out once the
    // run is over.
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(readFile(QStringLiteral("data.txt")), QByteArray("old data"));
}

TEST_F(UpdaterWindow, UserTicksAreRevertedProgramTicksStay)
{
    m_window->addFile(QStringLiteral("a.txt"));
    m_window->addFile(QStringLiteral("b.txt"));
    auto *list = control<QListWidget>("UpdateList");
    // Setting the state on the item directly stands for a click by the user. It is undone at once,
    // in both directions: item 0 cannot be ticked, and item 1, ticked through tickFile, cannot be
    // unticked.
    list->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    m_window->tickFile(1);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
}

TEST_F(UpdaterWindow, SettingsDialogSavesAsTypedAndTheNextRunUsesTheNewAddress)
{
    // A second service shows which address a run really uses. Its list names only keep.txt with a
    // matching MD5, so the run ends after one request with nothing to download.
    FakeUpdateService other;
    other.fileList = "keep.txt [lastmd5=" + FakeUpdateService::Md5Hex("unchanged") + "]\n";
    TIniFile(iniPath()).WriteString(QStringLiteral("proxy"), QStringLiteral("port"), QStringLiteral("3128"));
    m_window->LoadUpdaterConfig();
    EXPECT_EQ(m_window->ProxyPort(), 3128);

    QString loadedAddress, loadedClient, loadedPort;
    // The driver acts once the dialog is open. It first records what the dialog loaded, then types
    // new values and saves, which also ends the dialog and lets pressKey return.
    ModalDriver<TConfigForm> driver([&](TConfigForm &dialog) {
        auto *address = dialog.findChild<QComboBox *>(QStringLiteral("cb_Address"));
        auto *client = dialog.findChild<QLineEdit *>(QStringLiteral("edt_KlientID"));
        auto *port = dialog.findChild<QLineEdit *>(QStringLiteral("edt_ProxyPort"));
        loadedAddress = address->currentText();
        loadedClient = client->text();
        loadedPort = port->text();
        address->setEditText(other.url().toString());
        client->setText(QStringLiteral("firm-9"));
        port->clear();
        dialog.findChild<QPushButton *>(QStringLiteral("btn_Save"))->click();
    });
    pressKey(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(driver.ran());

    EXPECT_EQ(loadedAddress, m_service.url().toString());
    EXPECT_EQ(loadedClient, QStringLiteral("firm-12"));
    EXPECT_EQ(loadedPort, QStringLiteral("3128"));
    const TIniFile ini(iniPath());
    EXPECT_EQ(ini.ReadString(QStringLiteral("proxy"), QStringLiteral("port"), QStringLiteral("<none>")), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("config"), QStringLiteral("KlientID"), QString()), QStringLiteral("firm-9"));
    // The file keeps the empty port, but the window falls back to 8080 when it reads it, so the
    // saved text and the value in use differ on purpose.
    EXPECT_EQ(m_window->ProxyPort(), 8080);
    EXPECT_EQ(m_window->CustomUrl(), other.url().toString());

    control<QPushButton>("btn_Update")->click();
    EXPECT_TRUE(m_service.requests().isEmpty());
    ASSERT_EQ(other.requests().size(), 1);
    // The client ID typed in the dialog travels in the "exe" field of the request, so this proves
    // that the new ID is used and not only saved.
    EXPECT_EQ(other.requests()[0].field(QStringLiteral("exe")), QStringLiteral("firm-9"));
    EXPECT_EQ(m_sink.texts(), QStringList{NothingNew});
    EXPECT_EQ(status(), QByteArray("no_new\n"));
}

TEST_F(UpdaterWindow, CancelInTheSettingsDialogKeepsTheFile)
{
    // The bytes of the whole file are compared, so even a rewrite with the same values in another
    // layout would count as a change.
    const QByteArray before = readFile(TQdUpdateConfig::IniFileName());
    ModalDriver<TConfigForm> driver([&](TConfigForm &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("edt_KlientID"))->setText(QStringLiteral("other"));
        dialog.findChild<QPushButton *>(QStringLiteral("btn_Cancel"))->click();
    });
    pressKey(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    ASSERT_TRUE(driver.ran());
    EXPECT_EQ(readFile(TQdUpdateConfig::IniFileName()), before);
    EXPECT_EQ(m_window->ListName(), QStringLiteral("firm-12"));
}

struct KeyCase {
    const char *name;
    // Qt reports a letter key by the code of its capital letter, so the same physical key gives
    // another value under a Cyrillic layout. Hence a plain int that can hold Qt names and
    // character codes alike.
    int key;
    Qt::KeyboardModifiers modifiers;
    bool opens;
};

class SettingsKey : public UpdaterWindow, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(SettingsKey, OpensTheDialogOnlyForCtrlWithK)
{
    bool opened = false;
    ModalDriver<TConfigForm> driver([&](TConfigForm &dialog) {
        opened = true;
        // Closing the dialog at once lets pressKey return, so a case that opens it wrongly fails
        // at the check below and does not hang.
        dialog.reject();
    });
    pressKey(GetParam().key, GetParam().modifiers);
    // The key is handled as it is sent; whatever it left queued runs here.
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsKey,
    testing::Values(KeyCase{"LatinK", Qt::Key_K, Qt::ControlModifier, true},
                    KeyCase{"PhoneticK", 0x041A, Qt::ControlModifier, true},
                    KeyCase{"StandardLayoutK", 0x041D, Qt::ControlModifier, true},
                    KeyCase{"KeypadPlus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, true},
                    KeyCase{"PlainK", Qt::Key_K, Qt::NoModifier, false},
                    KeyCase{"CtrlShiftK", Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, false},
                    KeyCase{"MainRowPlus", Qt::Key_Plus, Qt::ControlModifier, false}),
    [](const testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST_F(UpdaterWindow, SettingsKeyDoesNothingDuringARun)
{
    m_service.stallHalfWay = QStringLiteral("data.txt");
    bool opened = false;
    ModalDriver<TConfigForm> driver([&](TConfigForm &dialog) {
        opened = true;
        dialog.reject();
    });
    bool pressed = false;
    whileRunning([&] {
        // The key is pressed once, while the download is stalled and the run is surely going on.
        // The cancel comes after it, as otherwise the run would never get past the stalled file.
        if (!pressed && control<QLabel>("lbl_Status")->text() == QStringLiteral("Сваляне на data.txt")) {
            pressed = true;
            pressKey(Qt::Key_K, Qt::ControlModifier);
            control<QPushButton>("btn_Exit")->click();
        }
    });
    control<QPushButton>("btn_Update")->click();
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(opened);
}

// The built program, copied into a program folder, started without "bg": it updates
// its own folder without a parameter or with "DEBUG" in any case, and the folder that
// a parameter names otherwise. It holds that folder's lock and waits in the window
// without asking the service anything before the user does.
struct InteractiveCase {
    const char *name;
    const char *argument;  // nullptr: no parameter
    bool otherFolder;      // the parameter names the other folder
};

class InteractiveProgram : public UpdateFixture, public testing::WithParamInterface<InteractiveCase>
{
};

TEST_P(InteractiveProgram, HoldsTheLockOfTheFolderItUpdatesAndWaits)
{
    const InteractiveCase &c = GetParam();
    // The closing slash is needed because file names are appended to the folder by plain
    // concatenation.
    const QString other = QDir(m_dir.path()).filePath(QStringLiteral("other")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(other));
    // Both folders get the same working settings, so nothing but the parameter can decide which
    // one the program takes.
    for (const QString &folder : {m_folder, other}) {
        TIniFile ini(folder + TQdUpdateConfig::IniFileName());
        ini.WriteString(QStringLiteral("config"), QStringLiteral("KlientID"), QStringLiteral("firm-12"));
        ini.WriteString(QStringLiteral("server"), QStringLiteral("CustomURL"), m_service.url().toString());
    }
    const QString program = m_folder + QStringLiteral("qdUpdate");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QD_UPDATE_PROGRAM), program));
    const QString expected = c.otherFolder ? other : m_folder;
    const QString notExpected = c.otherFolder ? m_folder : other;

    QStringList arguments;
    if (c.otherFolder)
        arguments << other;
    else if (c.argument)
        arguments << QString::fromLatin1(c.argument);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForStarted(10000));

    const QString lock = expected + QStringLiteral("update/qdUpdate.lock");
    // The wait also ends when the program exits early, so a crash at start shows up in the next
    // check without using up the whole waiting time.
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(lock) || process.state() != QProcess::Running; }));
    EXPECT_TRUE(QFileInfo::exists(lock));
    // Still running a while later: it waits for the user, and the service hears nothing.
    // Nothing is awaited here: the quiet time only gives a wrong step the chance to show,
    // so a slow machine can make the check weaker but never make it fail.
    QTest::qWait(300);
    EXPECT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().constData();
    EXPECT_TRUE(m_service.requests().isEmpty());
    // The lock lies in the "update" subfolder, so a missing subfolder proves that the program left
    // the other folder alone.
    EXPECT_FALSE(QFileInfo::exists(notExpected + QStringLiteral("update")));
    EXPECT_FALSE(QFileInfo::exists(expected + QStringLiteral("qdUpdate.status")));

    // The program would wait for its user forever, so it is killed, and its end is awaited before
    // the process object goes away.
    process.kill();
    process.waitForFinished(10000);
}

INSTANTIATE_TEST_SUITE_P(Starts, InteractiveProgram,
                         testing::Values(InteractiveCase{"NoParameter", nullptr, false},
                                         InteractiveCase{"Debug", "DEBUG", false},
                                         InteractiveCase{"DebugInLowerCase", "debug", false},
                                         InteractiveCase{"FolderParameter", nullptr, true}),
                         [](const testing::TestParamInfo<InteractiveCase> &info) {
                             return std::string(info.param.name);
                         });

// The built program, copied into a program folder, run with "bg" on a platform that
// does not exist: it must need no display and write the status beside itself.
struct BgCase {
    const char *name;
    const char *argument;
    const char *serverBody; // the body that the service sends for data.txt's MD5 in the list
    int status;
    const char *expected;   // the start of the status file
};

// Builds on the window fixture for its settings file and for the local data.txt with "old data",
// against which the cases are measured.
class BgProgram : public UpdaterWindow, public testing::WithParamInterface<BgCase>
{
};

TEST_P(BgProgram, WritesTheStatusBesideItself)
{
    const BgCase &c = GetParam();
    const QString program = m_folder + QStringLiteral("qdUpdate");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QD_UPDATE_PROGRAM), program));
    // The list replaces the fixture's one and names data.txt alone. With "old data" the MD5 equals
    // that of the local file and the status is no_new; with "new data" it differs and the status
    // is newer.
    m_service.fileList = "data.txt [lastmd5=" + FakeUpdateService::Md5Hex(c.serverBody) + "]\n";
    m_service.status = c.status;

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A graphical Qt application aborts when its platform plugin cannot be found, so an exit code
    // of 0 shows that "bg" never creates one.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    QEventLoop loop;
    // Connected before the start, so that even a very quick exit is seen. If the program hangs,
    // the timer ends the loop after 20 seconds and the state check fails.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    process.start(program, {QString::fromLatin1(c.argument)});
    loop.exec(); // the service answers from this loop
    ASSERT_EQ(process.state(), QProcess::NotRunning);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();

    QFile file(m_folder + QStringLiteral("qdUpdate.status"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray line = file.readAll();
    EXPECT_TRUE(line.startsWith(c.expected)) << line.constData();
    EXPECT_EQ(line.count('\n'), 1);
    // One request in all three cases: an outdated file is only reported and not fetched, and a
    // failed list is not asked for again. The checks below confirm that the folder stays as it
    // was.
    EXPECT_EQ(m_service.requests().size(), 1);
    EXPECT_EQ(readFile(QStringLiteral("data.txt")), QByteArray("old data"));
    EXPECT_FALSE(QFileInfo::exists(m_folder + QStringLiteral("update")));
}

INSTANTIATE_TEST_SUITE_P(Runs, BgProgram,
                         testing::Values(BgCase{"UpToDate", "bg", "old data", 0, "no_new\n"},
                                         BgCase{"Outdated", "Bg", "new data", 0, "newer\n"},
                                         BgCase{"ListFails", "BG", "old data", 500, "Error: "}),
                         [](const testing::TestParamInfo<BgCase> &info) { return std::string(info.param.name); });

} // namespace

/*
 * Runs whole updates against the fake service and checks the files on disk, the messages, the view
 * calls and the requests. UpdateRun prepares an old installation and a newer offer, then takes a
 * snapshot that the failure tests compare with afterwards. Failures while downloading leave
 * RunUpdate as exceptions, while failures while installing are reported as messages and undone.
 * The StopProgram tests instead start a real process from the program folder and check when it is
 * ended.
 */
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "EUpdateConnectionError.h"
#include "EUpdateException.h"
#include "QdFiles.h"
#include "RecordingUpdateView.h"
#include "TProgramStopper.h"
#include "TVersionManifest.h"
#include "UpdateFixture.h"

namespace {

const QString Success = QStringLiteral("Актуализацията приключи успешно!");
const QString Failure = QStringLiteral("Актуализацията приключи НЕУСПЕШНО! Пробвайте пак след 10 минути.");
const QString Cancelled =
    QStringLiteral("Актуализацията е отказана. Старата версия е запазена и можете да работите с нея.");

QByteArray programBytes(const char *version)
{
    // The literal is split after \x7f because the E of "ELF" is a hex digit and would be read as
    // part of the escape. The zero byte ends the version, so "tail" does not belong to it.
    return QByteArray("\x7f" "ELF....QDFILEVERSION=") + version + QByteArray(1, '\0') + "tail";
}

QByteArray sha(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// File operations that fail at a chosen call and otherwise do the real work.
class FailingOperations : public IUpdateFileOperations
{
public:
    // Only the call with this exact index fails, so copies made later, for instance while undoing,
    // do the real work again. The default -1 matches no call.
    int failCopyAt = -1; // the index of the copy call that fails (counting from 0)
    Outcome copyOutcome = Outcome::Failed;
    int deniedTimes = 0; // replacing a program file is denied this many times
    bool failManifest = false;
    QStringList copies;

    Outcome copyFile(const QString &source, const QString &target, int permissions, QString &error) override
    {
        // The count before appending is the index of this call. Failed and denied calls are
        // recorded as well, so a repeated copy takes up a new index.
        const int index = int(copies.size());
        copies << QFileInfo(target).fileName();
        if (index == failCopyAt) {
            error = QStringLiteral("injected");
            return copyOutcome;
        }
        // Names ending in "~" are backups and pass through, so a denial hits only the replacing of
        // the program file itself.
        if (deniedTimes > 0 && !target.endsWith(QLatin1Char('~'))) {
            --deniedTimes;
            error = QStringLiteral("denied");
            return Outcome::AccessDenied;
        }
        return m_real.copyFile(source, target, permissions, error);
    }
    Outcome removeFile(const QString &path, QString &error) override { return m_real.removeFile(path, error); }
    Outcome writeManifest(const TVersionManifest &manifest, const QString &folder, QString &error) override
    {
        if (failManifest) {
            error = QStringLiteral("injected");
            return Outcome::Failed;
        }
        return m_real.writeManifest(manifest, folder, error);
    }

private:
    // Does the real copying, removing and writing, so the tests see true results on disk.
    TUpdateFileOperations m_real;
};

// An installation with an old dolm and data.txt, an unchanged keep.txt, and no sub/extra.txt or
// readme.txt.
class UpdateRun : public UpdateFixture
{
protected:
    void SetUp() override
    {
        // Must come first, because it sets the folder that writeFile uses and makes the updater.
        UpdateFixture::SetUp();
        writeFile(QStringLiteral("dolm"), programBytes("1.0.24.0"));
        // Qt permission bits: owner may read, write and run, group may read and run, others
        // nothing. The 0x6040 below is read and write for the owner and read for the group.
        // Neither is a usual default, so losing them in an update shows.
        QFile::setPermissions(m_folder + QStringLiteral("dolm"), QFileDevice::Permissions(0x7050));
        writeFile(QStringLiteral("data.txt"), "old data");
        QFile::setPermissions(m_folder + QStringLiteral("data.txt"), QFileDevice::Permissions(0x6040));
        writeFile(QStringLiteral("keep.txt"), "unchanged");
        // The manifest has a heading line, then name, version and SHA-256 separated by tabs.
        // keep.txt is not in the service's list, so its entry shows whether an update keeps what
        // it does not touch.
        writeFile(TVersionManifest::FileName(), "qdVersions 1\nkeep.txt\t1.0.0.0\t" + sha("unchanged") + "\n");

        m_newDolm = programBytes("1.0.25.0");
        m_service.files.insert(QStringLiteral("dolm"), m_newDolm);
        m_service.files.insert(QStringLiteral("data.txt"), "new data");
        m_service.files.insert(QStringLiteral("sub/extra.txt"), "extra");
        m_service.files.insert(QStringLiteral("readme.txt"), "Прочети ме");
        m_service.fileList = "dolm [lastver=1.0.25]\n"
                             "data.txt [lastmd5=" + FakeUpdateService::Md5Hex("new data") + "]\n"
                             "sub/extra.txt\n"
                             "readme.txt [readme=1;lastmd5=" + FakeUpdateService::Md5Hex("Прочети ме") + "]\n";
        // Holds a leading version, markup characters, a line break, a tab and a euro sign, so that
        // one text tests version reading, escaping and encoding in the change log.
        m_service.changeTexts.insert(QStringLiteral("sub/extra.txt"), "2.0.1 <b>Нова</b> & \"функция\"\r\n\tред €");
        m_updater->SetFileOperations(&m_operations);
        // Taken last, so it holds the finished old state, including the permissions' files and the
        // manifest.
        m_before = snapshot();
    }

    // Comparing whole maps also catches leftover backups and new files at the top level. The file
    // in the subfolder is checked apart because the snapshot does not reach it.
    void expectUnchanged()
    {
        EXPECT_EQ(snapshot(), m_before);
        EXPECT_FALSE(QFileInfo::exists(m_folder + QStringLiteral("sub/extra.txt")));
    }

    QByteArray m_newDolm;
    FailingOperations m_operations;
    RecordingUpdateView m_view;
    QMap<QString, QByteArray> m_before;
};

TEST_F(UpdateRun, InstallsEveryOutdatedFileWithBackupsAndManifest)
{
    m_updater->RunUpdate(&m_view);

    EXPECT_EQ(m_sink.texts(), QStringList{Success});
    EXPECT_TRUE(m_updater->UpdateSucceeded());
    EXPECT_EQ(readFile(QStringLiteral("dolm")), m_newDolm);
    EXPECT_EQ(readFile(QStringLiteral("dolm~")), programBytes("1.0.24.0"));
    EXPECT_EQ(readFile(QStringLiteral("data.txt")), QByteArray("new data"));
    EXPECT_EQ(readFile(QStringLiteral("data.txt~")), QByteArray("old data"));
    EXPECT_EQ(readFile(QStringLiteral("sub/extra.txt")), QByteArray("extra"));
    EXPECT_EQ(readFile(QStringLiteral("update/dolm")), m_newDolm);
    EXPECT_EQ(readFile(QStringLiteral("update/sub/extra.txt")), QByteArray("extra"));
    EXPECT_EQ(readFile(QStringLiteral("keep.txt")), QByteArray("unchanged"));
    // A file that was not replaced gets no backup.
    EXPECT_FALSE(QFileInfo::exists(m_folder + QStringLiteral("keep.txt~")));

    // Owner, group and other bits (the "user" bits depend on who runs the tests).
    const auto bits = [this](const QString &name) { return int(QFileInfo(m_folder + name).permissions()) & 0x7077; };
    EXPECT_EQ(bits(QStringLiteral("dolm")), 0x7050);
    // The backup carries the permissions of the file it was made from. A new file, which has
    // nothing to take them from, gets read and write for the owner and read for the rest (0x6044).
    EXPECT_EQ(bits(QStringLiteral("dolm~")), 0x7050);
    EXPECT_EQ(bits(QStringLiteral("data.txt")), 0x6040);
    EXPECT_EQ(bits(QStringLiteral("sub/extra.txt")), 0x6044);
    EXPECT_EQ(bits(QStringLiteral("update")), 0x7000);

    EXPECT_EQ(FileVersionText(m_folder + QStringLiteral("dolm"), false), QStringLiteral("1.0.25"));
    EXPECT_EQ(FileVersionText(m_folder + QStringLiteral("sub/extra.txt"), true), QStringLiteral("2.0.01.0"));
    const TVersionManifest manifest = TVersionManifest::Read(m_folder);
    // The four installed files are added and the older entry of keep.txt stays.
    EXPECT_EQ(manifest.entries().keys(),
              (QStringList{"data.txt", "dolm", "keep.txt", "readme.txt", "sub/extra.txt"}));
    EXPECT_EQ(manifest.find(QStringLiteral("dolm"))->version, QStringLiteral("1.0.25.0"));
    // A file with no known version is recorded with "-" and can be told apart only by its hash.
    EXPECT_EQ(manifest.find(QStringLiteral("data.txt"))->version, QStringLiteral("-"));
    EXPECT_EQ(manifest.find(QStringLiteral("data.txt"))->sha256, sha("new data"));

    EXPECT_EQ(m_view.readme, QStringLiteral("Прочети ме"));
    EXPECT_TRUE(m_view.calls.contains(QStringLiteral("file+:dolm 1.0.25")));
    EXPECT_TRUE(m_view.calls.contains(QStringLiteral("file+:data.txt")));
    EXPECT_TRUE(m_view.calls.contains(QStringLiteral("status:Сваляне на sub/extra.txt")));
    // Rows are counted from 0, so this is the tick of the fourth and last file.
    EXPECT_TRUE(m_view.calls.contains(QStringLiteral("tick:3")));
    // The bar: marquee while deciding, then each download from the unknown-size mark
    // to the announced length.
    EXPECT_LT(m_view.calls.indexOf(QStringLiteral("marquee:1")), m_view.calls.indexOf(QStringLiteral("marquee:0")));
    const qsizetype unknown = m_view.calls.indexOf(QStringLiteral("max:10000000"));
    ASSERT_GE(unknown, 0);
    EXPECT_LT(unknown, m_view.calls.indexOf(QStringLiteral("max:%1").arg(m_newDolm.size())));
    // The last file must be ticked before the install status appears, so no program file is
    // replaced while downloads are still open.
    EXPECT_LT(m_view.calls.indexOf(QStringLiteral("tick:3")),
              m_view.calls.indexOf(QStringLiteral("status:Записване на новите файлове...")));

    QFile log(m_updater->UpdateFolder() + QStringLiteral("ChangeLog.html"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is stored in code page 1251 and has to be decoded before it is compared with Unicode
    // text.
    const QString html = Cp1251::toUnicode(log.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Списък с промени</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">SUB/EXTRA.TXT</font></td></tr>")));
    // The markup from the change text must appear escaped, so it is shown as text and does not act
    // as HTML. The check for a raw "<b>" below is the other half of this.
    EXPECT_TRUE(html.contains(QStringLiteral("2.0.1 &lt;b&gt;Нова&lt;/b&gt; &amp; &quot;функция&quot;")));
    EXPECT_TRUE(html.contains(QStringLiteral("\tред €<br>\r\n</font></td></tr>\r\n</table></body>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Нова")));
}

TEST_F(UpdateRun, NothingNewSaysSo)
{
    // The listed MD5 equals that of the installed file, so nothing is outdated and no file may be
    // requested.
    m_service.fileList = "keep.txt [lastmd5=" + FakeUpdateService::Md5Hex("unchanged") + "]\n";
    m_updater->RunUpdate(&m_view);
    EXPECT_EQ(m_sink.texts(), QStringList{QStringLiteral("Няма нова версия на програмата.")});
    EXPECT_EQ(countRequests(QStringLiteral("file")), 0);
    EXPECT_EQ(snapshot(), m_before);
}

TEST_F(UpdateRun, OneWrongBodyIsFetchedAgain)
{
    // The number is how many wrong answers the service gives. With 1 the second request brings the
    // right bytes and the run goes on as usual.
    m_service.wrongBodies.insert(QStringLiteral("data.txt"), 1);
    m_updater->RunUpdate(&m_view);
    EXPECT_EQ(m_sink.texts(), QStringList{Success});
    EXPECT_EQ(readFile(QStringLiteral("data.txt")), QByteArray("new data"));
}

// The second wrong body uses up the attempts. Since installing starts only after all downloads,
// the files that did arrive are not installed either.
TEST_F(UpdateRun, TwoWrongBodiesEndTheRunBeforeAnyInstall)
{
    m_service.wrongBodies.insert(QStringLiteral("sub/extra.txt"), 2);
    try {
        m_updater->RunUpdate(&m_view);
        FAIL() << "no failure";
    } catch (const EUpdateException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Файлът не може да бъде свален коректно."));
    }
    expectUnchanged();
    EXPECT_TRUE(m_sink.texts().isEmpty());
    // The rejected download must not stay in the update folder.
    EXPECT_FALSE(QFileInfo::exists(m_updater->UpdateFolder() + QStringLiteral("sub/extra.txt")));
}

TEST_F(UpdateRun, Sha256FromTheListMustMatch)
{
    // The MD5 is right and only the SHA-256 is wrong, so a refusal shows that a matching MD5 is
    // not enough when both are given.
    m_service.fileList += "other.txt [lastmd5=" + FakeUpdateService::Md5Hex("o") + ";sha256=" + QByteArray(64, 'a')
                          + "]\n";
    m_service.files.insert(QStringLiteral("other.txt"), "o");
    EXPECT_THROW(m_updater->RunUpdate(&m_view), EUpdateException);
    expectUnchanged();
    QStringList asked;
    for (const auto &request : m_service.requests())
        if (FakeUpdateService::kindOf(request) == QLatin1String("file"))
            asked << request.field(QStringLiteral("exe"));
    // The second pass (sub/extra.txt) comes after the first; the run ends at other.txt.
    EXPECT_EQ(asked, (QStringList{"dolm", "data.txt", "readme.txt", "other.txt", "other.txt"}));
}

TEST_F(UpdateRun, MatchingSha256IsAccepted)
{
    m_service.fileList += "other.txt [lastmd5=" + FakeUpdateService::Md5Hex("o") + ";sha256=" + sha("o") + "]\n";
    m_service.files.insert(QStringLiteral("other.txt"), "o");
    m_updater->RunUpdate(&m_view);
    EXPECT_EQ(readFile(QStringLiteral("other.txt")), QByteArray("o"));
}

TEST_F(UpdateRun, TransferBreakingOffEndsTheRunAtOnce)
{
    m_service.stallHalfWay = QStringLiteral("data.txt");
    // The service stops half way through the file, so a short limit keeps the test quick.
    m_updater->SetTransferTimeout(300);
    try {
        m_updater->RunUpdate(&m_view);
        FAIL() << "no failure";
    } catch (const EUpdateConnectionError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Програмата не може да се свърже с Интернет.")));
    }
    expectUnchanged();
    // One request for dolm and one for data.txt: a broken transfer is not tried again, unlike a
    // wrong body.
    EXPECT_EQ(countRequests(QStringLiteral("file")), 2);
    EXPECT_TRUE(m_sink.texts().isEmpty());
}

TEST_F(UpdateRun, CancelDuringADownloadShowsOnlyTheCancelNotice)
{
    m_service.stallHalfWay = QStringLiteral("data.txt");
    // Cancel once the second file is on its way.
    m_view.onEvents = [&] {
        if (m_view.calls.contains(QStringLiteral("status:Сваляне на data.txt")))
            m_updater->Cancel();
    };
    EXPECT_THROW(m_updater->RunUpdate(&m_view), EAbort);
    EXPECT_EQ(m_sink.texts(), QStringList{Cancelled});
    expectUnchanged();
}

TEST_F(UpdateRun, FailedBackupRollsBack)
{
    // Counting from 0, copy 2 is the backup of data.txt. dolm has already been replaced by then,
    // so the unchanged snapshot proves that it was restored and its backup removed.
    m_operations.failCopyAt = 2; // dolm~, dolm, data.txt~
    m_updater->RunUpdate(&m_view);
    EXPECT_FALSE(m_updater->UpdateSucceeded());
    ASSERT_EQ(m_sink.texts().size(), 2);
    EXPECT_TRUE(m_sink.texts()[0].startsWith(QStringLiteral("Програмата не може да направи резервно копие на файл data.txt")));
    EXPECT_EQ(m_sink.texts()[1], Failure);
    expectUnchanged();
}

TEST_F(UpdateRun, FailedReplaceAfterEarlierFilesRollsBack)
{
    // Copy 4 is sub/extra.txt, which has no backup step because it did not exist. Undoing must
    // therefore restore two replaced files.
    m_operations.failCopyAt = 4; // dolm~, dolm, data.txt~, data.txt, sub/extra.txt
    m_updater->RunUpdate(&m_view);
    EXPECT_FALSE(m_updater->UpdateSucceeded());
    EXPECT_EQ(m_sink.texts().last(), Failure);
    EXPECT_TRUE(m_sink.texts().first().contains(QStringLiteral("injected")));
    expectUnchanged();
}

// An installation without its manifest counts as failed, even though no file copy went wrong.
TEST_F(UpdateRun, FailedManifestWriteRollsBack)
{
    m_operations.failManifest = true;
    m_updater->RunUpdate(&m_view);
    EXPECT_FALSE(m_updater->UpdateSucceeded());
    EXPECT_EQ(m_sink.texts().last(), Failure);
    expectUnchanged();
}

TEST_F(UpdateRun, NoToTheRetryQuestionRollsBackWithoutAnErrorBox)
{
    m_operations.deniedTimes = 1;
    // Only the question and the closing failure text are expected. The user already knows about
    // the denied file, so no separate error message comes between them, unlike after a plain copy
    // failure.
    m_sink.answer(mrNo);
    m_updater->RunUpdate(&m_view);
    ASSERT_EQ(m_sink.texts().size(), 2);
    EXPECT_EQ(m_sink.texts()[0],
              QStringLiteral("Програмана не можа да запише DOLM\n\r\n\rПроверете дали DOLM, която обновявате не е "
                             "стартирана и я спрете ако трябва\n\r\n\rЖелаете ли да опитате да запишете файла пак?"));
    EXPECT_EQ(m_sink.texts()[1], Failure);
    expectUnchanged();
}

TEST_F(UpdateRun, YesToTheRetryQuestionRepeatsTheReplace)
{
    // The replace is denied twice and works on the third try, which takes two answers. The
    // messages are then two questions and the success text.
    m_operations.deniedTimes = 2;
    m_sink.answer(mrYes);
    m_sink.answer(mrYes);
    m_updater->RunUpdate(&m_view);
    EXPECT_EQ(m_sink.texts().size(), 3);
    EXPECT_EQ(m_sink.texts().last(), Success);
    EXPECT_EQ(readFile(QStringLiteral("dolm")), m_newDolm);
}

// Runs a copy of the system's sleep program as the program to be stopped.
class StopProgram : public UpdateFixture
{
protected:
    // Some tests leave the process running on purpose, so it is ended here while its folder still
    // exists.
    void TearDown() override
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool startCopyOfSleep(const QString &name)
    {
        // Running processes are looked up by file path, so a copy in the test folder cannot be
        // confused with another sleep on the machine.
        if (!QFile::copy(QStringLiteral("/bin/sleep"), m_folder + name))
            return false;
        QFile::setPermissions(m_folder + name, QFileDevice::Permissions(0x7500));
        m_process.start(m_folder + name, {QStringLiteral("30")});
        return m_process.waitForStarted();
    }
    QProcess m_process;
};

TEST_F(StopProgram, AsksThenEndsTheSuiteProgramAfterConfirmation)
{
    ASSERT_TRUE(startCopyOfSleep(QStringLiteral("dolm")));
    m_updater->SetStopWaits(150, 40, 50);
    TFileList list;
    // Attribute values are stored in lower case, so "Заплати" appears as "заплати" in both
    // messages.
    list.AddFromLine(QStringLiteral("dolm [window=DOLM; app_name=Заплати]"));
    m_updater->StopRunningProgram(list.Item(0));
    EXPECT_TRUE(m_process.waitForFinished(s_conditionWaitMs));
    const QStringList texts = m_sink.texts();
    // The number of messages is not fixed, so only the first, which asks the user to close the
    // program, and the last, which announces that it will be ended, are compared.
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts.first(), QStringLiteral("Моля спрете заплати, за да подновите програмата"));
    EXPECT_EQ(texts.last(), QStringLiteral("Изпълнението на заплати ще бъде прекратено\n\rЗапишете работата си и "
                                           "натиснете \"Добре\""));
}

TEST_F(StopProgram, OtherWindowValuesStopNothing)
{
    ASSERT_TRUE(startCopyOfSleep(QStringLiteral("sleep")));
    m_updater->SetStopWaits(0, 10, 10);
    TFileList list;
    list.AddFromLine(QStringLiteral("sleep [window=sleep]"));
    m_updater->StopRunningProgram(list.Item(0));
    // The process must still be running after 100 ms, since "sleep" is not a window value that
    // leads to stopping.
    EXPECT_FALSE(m_process.waitForFinished(100));
    EXPECT_TRUE(m_sink.texts().isEmpty());
    // Shows that the process can be found by its path, so it was spared because of the window
    // value and not because the search missed it.
    EXPECT_EQ(TProgramStopper::ProcessesRunning(m_folder + QStringLiteral("sleep")),
              QList<qint64>{m_process.processId()});
}

TEST_F(StopProgram, OwnProcessIsNeverFound)
{
    // The path is that of the running test itself and would match, so its own process id has to be
    // left out of the result.
    EXPECT_FALSE(TProgramStopper::ProcessesRunning(QCoreApplication::applicationFilePath()).contains(qint64(::getpid())));
}

} // namespace

namespace {

TEST_F(UpdateRun, ReadmeInCodePage1251IsShown)
{
    // SetUp offers the same text as UTF-8, so together with the install test this covers both
    // encodings. The MD5 is taken over the encoded bytes, as the service sends them.
    const QByteArray readme = Cp1251::fromUnicode(QStringLiteral("Прочети ме"));
    m_service.files.insert(QStringLiteral("readme.txt"), readme);
    m_service.fileList = "readme.txt [readme=1;lastmd5=" + FakeUpdateService::Md5Hex(readme) + "]\n";
    m_updater->RunUpdate(&m_view);
    EXPECT_EQ(m_view.readme, QStringLiteral("Прочети ме"));
    EXPECT_EQ(m_sink.texts(), QStringList{Success});
}

TEST_F(UpdateRun, ReadmeThatCannotBeReadShowsNothing)
{
    // Both entries are marked as readme, but the first file does not exist. The second one does,
    // and it must not be shown in its place.
    m_service.fileList = "absent.txt [readme=1]\nreadme.txt [readme=1]\n";
    writeFile(QStringLiteral("readme.txt"), "second entry");
    // Calls the steps one by one, without RunUpdate, so nothing is downloaded that could supply
    // the absent file.
    m_updater->SelectServer();
    m_updater->LoadFileList();
    m_updater->SetView(&m_view);
    m_updater->ShowReadme();
    EXPECT_EQ(m_view.readme, QString());
    EXPECT_FALSE(m_view.calls.contains(QStringLiteral("readmeVisible:1")));
    EXPECT_TRUE(m_sink.messages().empty());
}

TEST_F(UpdateFixture, CancelWhileTheListIsAskedForEndsSilentlyAfterTheNotice)
{
    m_service.stall = true;
    m_updater->SelectServer();
    // As the window's cancel button would, once the service holds the request and says nothing.
    QTimer poll;
    // The timer fires only while LoadFileList lets events run. It waits until the service has
    // received the request, so the cancel hits an open request and not one still to be sent.
    QObject::connect(&poll, &QTimer::timeout, [this] {
        if (!m_service.requests().isEmpty())
            m_updater->Cancel();
    });
    poll.start(20);
    EXPECT_THROW(m_updater->LoadFileList(), EAbort);
    // A cancelled request must not be repeated as a failed one might be.
    EXPECT_EQ(m_service.requests().size(), 1);
    EXPECT_EQ(m_sink.texts(), QStringList{QStringLiteral(
                                  "Актуализацията е отказана. Старата версия е запазена и можете да работите с нея.")});
}

} // namespace

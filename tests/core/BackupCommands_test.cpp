// The backups of the open data folder: the dated archive of the upload and of the
// closing, its clean-up, and the backup command with its rotating copies.

#include <ostream>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "BackupCommands.h"
#include "DataModFixture.h"
#include "FakeCabArchiver.h"
#include "IBackupFolderPrompt.h"
#include "QdDates.h"
#include "TIniFile.h"

namespace {

// Archive names carry the date as yyMMdd, so this day gives "Фирма-110715.cab" throughout the
// tests.
const QDate s_today(2011, 7, 15);
const QString s_uploadFailed = QStringLiteral("Архивирането завърши неуспешно! Данните нe могат да бъдат изпратени");
const QString s_backupFailed = QStringLiteral("Архивирането завърши неуспешно!");
// Shown ahead of the upload failure text when cabarc.exe is absent. The tests compare whole texts,
// so a change of one character in the program's message has to be made here too.
const QString s_missing = QStringLiteral("Файл cabarc.exe липсва. За да архивирате успешно, файлът cabarc.exe "
                                         "трябва да е в директорията на програмата");

// Truncates a file that is already there. The helper returns void because ASSERT_TRUE needs that.
// A failed assertion leaves just this helper, and the calling test runs on.
void touch(const QString &name, const QByteArray &data = "x")
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The "<missing>" marker keeps an unreadable file apart from an empty one. Two unreadable files
// still compare equal, which is why the rotation test first checks that the archive exists.
QByteArray read(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What a successful backup command tells: where its copy went and how big it is.
QString backupDone(const QString &copy)
{
    // The size is read from the disk at the moment of the call, so the expected text has to be
    // built after the backup and before a later run replaces the same copy.
    return QStringLiteral("Архивирането завърши успешно.\n\nАрхивът е записан в \"") + copy + QStringLiteral("\" (")
        + QString::number(QFileInfo(copy).size()) + QStringLiteral(" байта).");
}

// A folder prompt with a scripted answer that records what it was asked.
class ScriptedFolderPrompt final : public IBackupFolderPrompt
{
public:
    // A null answer stands for a cancelled prompt.
    explicit ScriptedFolderPrompt(QString answer) : m_answer(std::move(answer)) {}
    QString AskBackupFolder(const QString &suggestion) override
    {
        // One entry per question, so the list shows both how often the user was asked and where
        // the prompt started.
        suggestions << suggestion;
        return m_answer;
    }
    QStringList suggestions;

private:
    QString m_answer;
};

class BackupCommandsTest : public DataModFixture
{
protected:
    // The base set-up has to run first because it provides path(), dataMod and sink. The folder's
    // own name becomes the prefix of its archives.
    void SetUp() override
    {
        DataModFixture::SetUp();
        firm = path(QStringLiteral("Фирма"));
        ASSERT_TRUE(QDir().mkpath(firm));
        ASSERT_TRUE(dataMod->OpenDataFolder(firm));
        dataMod->OpenTables();
        ASSERT_TRUE(dataMod->tblExt.active());
        // Just the path is set here. Tests that need earlier archives in place create the folder
        // themselves.
        arhiv = firm + QStringLiteral("/arhiv/");
        // Drops whatever the opening reported, so that the tests can compare the whole message
        // list.
        sink.clear();
    }

    // Hidden files are listed as well, so a dot-named temporary file left by a failed run would
    // show up. A folder that does not exist gives an empty list.
    QStringList archiveFiles() const
    {
        return QDir(arhiv).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Makes a new object on every call, so a check does not read through the object that did the
    // writing.
    TIniFile ini() const { return TIniFile(TDataMod::IniFileName()); }

    // The day of the last backup is kept as a serial number in the row with nomer -1. Without that
    // row the result is an invalid QVariant, which the failure test relies on.
    QVariant backupDay() const
    {
        return dataMod->Db().scalar(QStringLiteral("select Vuznagr from dolmVedom where nomer=?"), {-1});
    }

    // The tests script its outcome through the mode and the error text, and read back the calls it
    // received.
    FakeCabArchiver archiver;
    QString firm;
    QString arhiv;
};

} // namespace

TEST_F(BackupCommandsTest, TheUploadArchiveIsTheDatedArchiveOfTheFolderWithTheTablesOpenAgain)
{
    // Starts as false, so the test also fails if the archiver is not reached at all.
    bool closedWhileArchiving = false;
    // The state has to be sampled from inside the archiver's call: once MakeUploadArchive returns,
    // the tables are open again and nothing shows that they were closed.
    archiver.onCreate([&](const FakeCabArchiver::Call &) { closedWhileArchiving = !dataMod->tblExt.active(); });
    const QString archive = MakeUploadArchive(s_today);
    EXPECT_EQ(archive, arhiv + QStringLiteral("Фирма-110715.cab"));
    EXPECT_TRUE(QFile::exists(archive));
    // Stops the test here unless there was exactly one call, because the next line indexes the
    // first one.
    ASSERT_EQ(archiver.calls().size(), 1u);
    EXPECT_TRUE(archiver.calls()[0].names.contains(QStringLiteral("dolm.db")));
    EXPECT_TRUE(closedWhileArchiving);
    EXPECT_TRUE(dataMod->tblExt.active());
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(arhiv + QStringLiteral("lastsize"))) << "the dated archive is copied nowhere";
}

// One way for the archiver to fail, with the messages it must produce in their order.
struct UploadFault {
    const char *name;
    FakeCabArchiver::Mode mode;
    QStringList messages;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const UploadFault &c, std::ostream *os) { *os << c.name; }

class UploadArchiveFaults : public BackupCommandsTest, public testing::WithParamInterface<UploadFault>
{
};

TEST_P(UploadArchiveFaults, GiveAnEmptyNameAfterTheWarningAndReopenTheTables)
{
    archiver.setMode(GetParam().mode);
    ASSERT_TRUE(QDir().mkpath(arhiv));
    // An archive of the same day is already there under the very name the new one would take. Its
    // content "earlier" lets the test tell whether the failed run touched it.
    touch(arhiv + QStringLiteral("Фирма-110715.cab"), "earlier");

    EXPECT_EQ(MakeUploadArchive(s_today), QString());
    EXPECT_EQ(sink.texts(), GetParam().messages);
    EXPECT_TRUE(dataMod->tblExt.active());
    EXPECT_EQ(read(arhiv + QStringLiteral("Фирма-110715.cab")), "earlier");
    // Comparing the full list also proves that no partial or temporary file stays behind.
    EXPECT_EQ(archiveFiles(), QStringList{QStringLiteral("Фирма-110715.cab")});
}

// A missing archiver gives two messages, the specific one first and then the general failure. The
// case names become part of the test names, so they must be unique and use just ASCII letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, UploadArchiveFaults,
    testing::Values(UploadFault{"archiver_fails", FakeCabArchiver::Mode::Fails, {s_uploadFailed}},
                    UploadFault{"no_archive_written", FakeCabArchiver::Mode::WritesNothing, {s_uploadFailed}},
                    UploadFault{"archiver_missing", FakeCabArchiver::Mode::Missing, {s_missing, s_uploadFailed}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackupCommandsTest, AutoBackupMakesTheDatedArchiveAndKeepsTheTwentyNewest)
{
    ASSERT_TRUE(QDir().mkpath(arhiv));
    QStringList older;
    for (int day = 1; day <= 20; ++day) {
        // Padding to two digits gives 110601 to 110620. Without it day 1 would become "11061",
        // which has five digits and is not a dated name.
        older << QStringLiteral("Фирма-1106%1.cab").arg(day, 2, 10, QLatin1Char('0'));
        touch(arhiv + older.constLast());
    }
    // Names the clean-up must leave alone: rotating copies, the size note, a date one digit short,
    // another folder's archive and a hidden temporary file. Each differs from "Фирма-" plus six
    // digits plus ".cab" in some way.
    const QStringList others{QStringLiteral("Фирма-1.cab"), QStringLiteral("Фирма-3.cab"), QStringLiteral("lastsize"),
                             QStringLiteral("Фирма-11071.cab"), QStringLiteral("Друга-110601.cab"),
                             QStringLiteral(".Фирма-110715.cab.aB12cd")};
    for (const QString &name : others)
        touch(arhiv + name);

    AutoBackup(s_today);

    // Twenty June archives and the new one make 21, one above the limit, so mid(1) drops 110601
    // from the expectation.
    QStringList expected = others + older.mid(1);
    expected << QStringLiteral("Фирма-110715.cab");
    // archiveFiles() lists by name, so the expected list has to be in the same order.
    expected.sort();
    EXPECT_EQ(archiveFiles(), expected) << "the oldest dated archive goes, nothing else";
    EXPECT_TRUE(sink.texts().isEmpty());
    EXPECT_TRUE(dataMod->tblExt.active());
}

TEST_F(BackupCommandsTest, AutoBackupCleansUpAfterAFailedArchiveToo)
{
    archiver.setMode(FakeCabArchiver::Mode::Fails);
    ASSERT_TRUE(QDir().mkpath(arhiv));
    // With 22 archives and no new one, the clean-up has to remove 110601 and 110602, which leaves
    // 110603 to 110622.
    for (int day = 1; day <= 22; ++day)
        touch(arhiv + QStringLiteral("Фирма-1106%1.cab").arg(day, 2, 10, QLatin1Char('0')));

    AutoBackup(s_today);

    EXPECT_EQ(sink.texts(), QStringList{s_uploadFailed});
    const QStringList kept = archiveFiles();
    ASSERT_EQ(kept.size(), 20);
    EXPECT_EQ(kept.constFirst(), QStringLiteral("Фирма-110603.cab"));
    EXPECT_EQ(kept.constLast(), QStringLiteral("Фирма-110622.cab"));
}

// A data module that has opened no folder takes the place of the fixture's one for the call.
TEST_F(BackupCommandsTest, AutoBackupWithoutADataFolderDoesNothing)
{
    TDataMod empty;
    SetDataMod(&empty);
    AutoBackup(s_today);
    // Must come before the local module goes out of scope, or the global pointer would outlive it.
    // No fatal assertion stands between the two calls, so the restore is not skipped by one.
    SetDataMod(dataMod.get());
    EXPECT_TRUE(archiver.calls().empty());
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(BackupCommandsTest, TheBackupCommandRotatesItsCopiesAtTheDestination)
{
    QTemporaryDir destination;
    ASSERT_TRUE(destination.isValid());
    ini().WriteString(QStringLiteral("BACKUP"), QStringLiteral("Destination"), destination.path());

    // Three numbers are in use, so the fourth backup comes round to "Фирма-1.cab" and replaces the
    // first copy.
    for (const char *name : {"Фирма-1.cab", "Фирма-2.cab", "Фирма-3.cab", "Фирма-1.cab"}) {
        SCOPED_TRACE(name);
        sink.clear();
        ASSERT_TRUE(BackupData(s_today));
        const QString archive = arhiv + QString::fromUtf8(name);
        const QString copy = QDir(destination.path()).filePath(QString::fromUtf8(name));
        EXPECT_TRUE(QFile::exists(archive));
        EXPECT_EQ(read(copy), read(archive));
        // The note holds one line: the archive's size in bytes, a space, the full path in UTF-8
        // and a line feed. It describes the archive in the data folder, not the copy.
        EXPECT_EQ(read(arhiv + QStringLiteral("lastsize")),
                  QByteArray::number(QFileInfo(archive).size()) + ' ' + archive.toUtf8() + '\n');
        EXPECT_EQ(sink.texts(), QStringList{backupDone(copy)});
    }
    // The fourth backup wrote number 1 and left 2 here, so the key holds the number of the next
    // copy and not of the last one made.
    EXPECT_EQ(ini().ReadInteger(QStringLiteral("Serviz"), QStringLiteral("LastArchive"), 0), 2);
    EXPECT_EQ(backupDay().toLongLong(), qint64(DateToSerial(s_today)));
    EXPECT_TRUE(dataMod->tblExt.active());
}

TEST_F(BackupCommandsTest, AFailedBackupWarnsAndAdvancesNothing)
{
    QTemporaryDir destination;
    ini().WriteString(QStringLiteral("BACKUP"), QStringLiteral("Destination"), destination.path());
    // A value other than the default shows that a failed run neither advances the number nor
    // resets it.
    ini().WriteInteger(QStringLiteral("Serviz"), QStringLiteral("LastArchive"), 2);
    archiver.setMode(FakeCabArchiver::Mode::Fails);
    archiver.setErrorText(QStringLiteral("Cannot create cab file: No space left on device"));

    EXPECT_FALSE(BackupData(s_today));
    // The archiver's own words follow the general text after an empty line.
    EXPECT_EQ(sink.texts(),
              QStringList{s_backupFailed + QStringLiteral("\n\nCannot create cab file: No space left on device")});
    EXPECT_EQ(ini().ReadInteger(QStringLiteral("Serviz"), QStringLiteral("LastArchive"), 0), 2);
    EXPECT_FALSE(backupDay().isValid()) << "no firm row";
    // Neither a partial archive nor the "lastsize" note may remain.
    EXPECT_TRUE(archiveFiles().isEmpty());
    EXPECT_TRUE(QDir(destination.path()).isEmpty());
    EXPECT_TRUE(dataMod->tblExt.active());
}

// Pairs what the archiver reports with what the user must read. The two differ when the archiver
// says nothing and a substitute reason is shown.
struct FailureCase {
    const char *name;
    FakeCabArchiver::Mode mode;
    const char *said;   // what the archiver says about its failure
    const char *reason; // the reason shown after the failure text
};

void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }

class BackupFailureReasons : public BackupCommandsTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(BackupFailureReasons, FollowTheFailureText)
{
    QTemporaryDir destination;
    ini().WriteString(QStringLiteral("BACKUP"), QStringLiteral("Destination"), destination.path());
    archiver.setMode(GetParam().mode);
    archiver.setErrorText(QString::fromUtf8(GetParam().said));

    EXPECT_FALSE(BackupData(s_today));
    ASSERT_FALSE(sink.texts().isEmpty());
    // Just the last message is compared, so other messages may come before it. The assertion above
    // guards constLast(), which must not be called on an empty list.
    EXPECT_EQ(sink.texts().constLast(), s_backupFailed + QStringLiteral("\n\n") + QString::fromUtf8(GetParam().reason));
    EXPECT_TRUE(QDir(destination.path()).isEmpty());
    EXPECT_TRUE(dataMod->tblExt.active());
}

// A silent failure and a run that writes nothing share one reason, while a missing archiver has a
// reason of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, BackupFailureReasons,
    testing::Values(
        FailureCase{"archiver_message", FakeCabArchiver::Mode::Fails, "Cannot add file dolm.db: Permission denied",
                    "Cannot add file dolm.db: Permission denied"},
        FailureCase{"archiver_silent", FakeCabArchiver::Mode::Fails, "", "Програмата за архивиране не записа архив."},
        FailureCase{"no_archive_written", FakeCabArchiver::Mode::WritesNothing, "",
                    "Програмата за архивиране не записа архив."},
        FailureCase{"archiver_missing", FakeCabArchiver::Mode::Missing, "",
                    "Програмата за архивиране gcab не е инсталирана."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackupCommandsTest, AFailedCopyIsShownAsTheReasonAfterTheFailureText)
{
    QTemporaryDir destination;
    ini().WriteString(QStringLiteral("BACKUP"), QStringLiteral("Destination"), destination.path());
    // A folder where the copy's file should go makes the copy fail.
    ASSERT_TRUE(QDir(destination.path()).mkdir(QStringLiteral("Фирма-1.cab")));

    // The archiver succeeds here and the copying fails afterwards. The command must still report
    // failure and leave the number of the next copy alone.
    EXPECT_FALSE(BackupData(s_today));
    EXPECT_EQ(sink.texts().constLast(), s_backupFailed + QStringLiteral("\n\nГрешка при копиране"));
    EXPECT_EQ(ini().ReadInteger(QStringLiteral("Serviz"), QStringLiteral("LastArchive"), 0), 0);
    EXPECT_TRUE(dataMod->tblExt.active());
}

// Destinations that name no folder on this system: the first backup asks for a
// folder once, keeps it, and no diskette is ever asked for.
struct NoFolderCase {
    const char *name;
    const char *destination; // nullptr: no key, so the default "a:\"
    bool suggestsItself;     // the prompt starts at the destination, else at home
};

void PrintTo(const NoFolderCase &c, std::ostream *os) { *os << c.name; }

class DestinationWithoutFolder : public BackupCommandsTest, public testing::WithParamInterface<NoFolderCase>
{
};

TEST_P(DestinationWithoutFolder, AsksForAFolderOnceAndKeepsIt)
{
    const NoFolderCase &c = GetParam();
    const QString missing = path(QStringLiteral("няма такава"));
    // The folder's path is known only at run time, so the table holds the placeholder "<missing>".
    // The other destinations do not contain it and pass through unchanged.
    const QString destination = c.destination ? QString::fromUtf8(c.destination).replace(QStringLiteral("<missing>"), missing)
                                              : QString();
    if (c.destination)
        ini().WriteString(QStringLiteral("BACKUP"), QStringLiteral("Destination"), destination);
    QTemporaryDir chosen;
    ASSERT_TRUE(chosen.isValid());
    ScriptedFolderPrompt prompt(chosen.path());

    // The same prompt serves both runs. The second has to find the folder kept by the first, or a
    // second suggestion would be recorded.
    ASSERT_TRUE(BackupData(s_today, &prompt));
    ASSERT_TRUE(BackupData(s_today, &prompt));

    // Comparing with a list of one entry checks the number of questions and the starting folder
    // together. The missing folder is suggested with a slash added, the drive destinations give
    // the home folder.
    EXPECT_EQ(prompt.suggestions,
              QStringList{c.suggestsItself ? destination + u'/' : QDir::homePath()});
    EXPECT_EQ(ini().ReadString(QStringLiteral("BACKUP"), QStringLiteral("Destination"), QString()), chosen.path());
    const QString first = QDir(chosen.path()).filePath(QStringLiteral("Фирма-1.cab"));
    // The second run goes on to number 2, so choosing a folder does not restart the rotation.
    const QString second = QDir(chosen.path()).filePath(QStringLiteral("Фирма-2.cab"));
    EXPECT_EQ(read(first), read(arhiv + QStringLiteral("Фирма-1.cab")));
    EXPECT_EQ(read(second), read(arhiv + QStringLiteral("Фирма-2.cab")));
    EXPECT_EQ(sink.texts(), (QStringList{backupDone(first), backupDone(second)}));
    EXPECT_FALSE(QFile::exists(missing)) << "nothing is made where the old destination pointed";
}

// The drive letter of cyrillic_diskette is the Cyrillic А, which looks like the Latin one but is a
// different character.
INSTANTIATE_TEST_SUITE_P(
    Table, DestinationWithoutFolder,
    testing::Values(NoFolderCase{"default_diskette", nullptr, false},
                    NoFolderCase{"diskette_a", "a:\\", false},
                    NoFolderCase{"cyrillic_diskette", "А:\\", false},
                    NoFolderCase{"drive_b", "b:\\", false},
                    NoFolderCase{"drive_with_folder", "D:\\Copies", false},
                    NoFolderCase{"missing_folder", "<missing>", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackupCommandsTest, ADisketteDestinationWithoutAnAnswerMakesNoBackupAndAsksForNoDiskette)
{
    // No prompt at all, a cancelled one, and an answer that is no folder.
    ScriptedFolderPrompt cancelled{QString()};
    ScriptedFolderPrompt noFolder{path(QStringLiteral("няма такава"))};
    // Having no prompt and cancelling it are both silent. An answer that names no folder gives the
    // failure text with that folder in the reason.
    const std::pair<IBackupFolderPrompt *, QStringList> cases[] = {
        {nullptr, {}},
        {&cancelled, {}},
        {&noFolder,
         {s_backupFailed + QStringLiteral("\n\nПапката \"") + path(QStringLiteral("няма такава"))
          + QStringLiteral("\" не съществува.")}},
    };
    for (const auto &[prompt, texts] : cases) {
        sink.clear();
        EXPECT_FALSE(BackupData(s_today, prompt));
        EXPECT_EQ(sink.texts(), texts);
        EXPECT_TRUE(archiver.calls().empty());
        // The rejected answer must not be stored. This also lets every pass of the loop start
        // without a destination.
        EXPECT_FALSE(ini().ValueExists(QStringLiteral("BACKUP"), QStringLiteral("Destination")));
        EXPECT_FALSE(ini().ValueExists(QStringLiteral("Serviz"), QStringLiteral("LastArchive")));
        EXPECT_TRUE(archiveFiles().isEmpty());
        EXPECT_TRUE(dataMod->tblExt.active());
    }
    // The prompt took part in one pass, so one question is expected.
    EXPECT_EQ(cancelled.suggestions.size(), 1);
}

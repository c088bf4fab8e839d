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
#include "QdDates.h"
#include "TIniFile.h"

namespace {

const QDate s_today(2011, 7, 15);
const QString s_uploadFailed = QStringLiteral("Архивирането завърши неуспешно! Данните нe могат да бъдат изпратени");
const QString s_backupFailed = QStringLiteral("Архивирането завърши неуспешно!");
const QString s_missing = QStringLiteral("Файл cabarc.exe липсва. За да архивирате успешно, файлът cabarc.exe "
                                         "трябва да е в директорията на програмата");

void touch(const QString &name, const QByteArray &data = "x")
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QByteArray read(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class BackupCommandsTest : public DataModFixture
{
protected:
    void SetUp() override
    {
        DataModFixture::SetUp();
        firm = path(QStringLiteral("Фирма"));
        ASSERT_TRUE(QDir().mkpath(firm));
        ASSERT_TRUE(dataMod->OpenDataFolder(firm));
        dataMod->OpenTables();
        ASSERT_TRUE(dataMod->tblExt.active());
        arhiv = firm + QStringLiteral("/arhiv/");
        sink.clear();
    }

    QStringList archiveFiles() const
    {
        return QDir(arhiv).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    TIniFile ini() const { return TIniFile(TDataMod::IniFileName()); }

    QVariant backupDay() const
    {
        return dataMod->Db().scalar(QStringLiteral("select Vuznagr from dolmVedom where nomer=?"), {-1});
    }

    FakeCabArchiver archiver;
    QString firm;
    QString arhiv;
};

} // namespace

TEST_F(BackupCommandsTest, TheUploadArchiveIsTheDatedArchiveOfTheFolderWithTheTablesOpenAgain)
{
    bool closedWhileArchiving = false;
    archiver.onCreate([&](const FakeCabArchiver::Call &) { closedWhileArchiving = !dataMod->tblExt.active(); });
    const QString archive = MakeUploadArchive(s_today);
    EXPECT_EQ(archive, arhiv + QStringLiteral("Фирма-110715.cab"));
    EXPECT_TRUE(QFile::exists(archive));
    ASSERT_EQ(archiver.calls().size(), 1u);
    EXPECT_TRUE(archiver.calls()[0].names.contains(QStringLiteral("dolm.db")));
    EXPECT_TRUE(closedWhileArchiving);
    EXPECT_TRUE(dataMod->tblExt.active());
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(arhiv + QStringLiteral("lastsize"))) << "the dated archive is copied nowhere";
}

struct UploadFault {
    const char *name;
    FakeCabArchiver::Mode mode;
    QStringList messages;
};

void PrintTo(const UploadFault &c, std::ostream *os) { *os << c.name; }

class UploadArchiveFaults : public BackupCommandsTest, public testing::WithParamInterface<UploadFault>
{
};

TEST_P(UploadArchiveFaults, GiveAnEmptyNameAfterTheWarningAndReopenTheTables)
{
    archiver.setMode(GetParam().mode);
    ASSERT_TRUE(QDir().mkpath(arhiv));
    touch(arhiv + QStringLiteral("Фирма-110715.cab"), "earlier");

    EXPECT_EQ(MakeUploadArchive(s_today), QString());
    EXPECT_EQ(sink.texts(), GetParam().messages);
    EXPECT_TRUE(dataMod->tblExt.active());
    EXPECT_EQ(read(arhiv + QStringLiteral("Фирма-110715.cab")), "earlier");
    EXPECT_EQ(archiveFiles(), QStringList{QStringLiteral("Фирма-110715.cab")});
}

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
        older << QStringLiteral("Фирма-1106%1.cab").arg(day, 2, 10, QLatin1Char('0'));
        touch(arhiv + older.constLast());
    }
    const QStringList others{QStringLiteral("Фирма-1.cab"), QStringLiteral("Фирма-3.cab"), QStringLiteral("lastsize"),
                             QStringLiteral("Фирма-11071.cab"), QStringLiteral("Друга-110601.cab"),
                             QStringLiteral(".Фирма-110715.cab.aB12cd")};
    for (const QString &name : others)
        touch(arhiv + name);

    AutoBackup(s_today);

    QStringList expected = others + older.mid(1);
    expected << QStringLiteral("Фирма-110715.cab");
    expected.sort();
    EXPECT_EQ(archiveFiles(), expected) << "the oldest dated archive goes, nothing else";
    EXPECT_TRUE(sink.texts().isEmpty());
    EXPECT_TRUE(dataMod->tblExt.active());
}

TEST_F(BackupCommandsTest, AutoBackupCleansUpAfterAFailedArchiveToo)
{
    archiver.setMode(FakeCabArchiver::Mode::Fails);
    ASSERT_TRUE(QDir().mkpath(arhiv));
    for (int day = 1; day <= 22; ++day)
        touch(arhiv + QStringLiteral("Фирма-1106%1.cab").arg(day, 2, 10, QLatin1Char('0')));

    AutoBackup(s_today);

    EXPECT_EQ(sink.texts(), QStringList{s_uploadFailed});
    const QStringList kept = archiveFiles();
    ASSERT_EQ(kept.size(), 20);
    EXPECT_EQ(kept.constFirst(), QStringLiteral("Фирма-110603.cab"));
    EXPECT_EQ(kept.constLast(), QStringLiteral("Фирма-110622.cab"));
}

TEST_F(BackupCommandsTest, AutoBackupWithoutADataFolderDoesNothing)
{
    TDataMod empty;
    SetDataMod(&empty);
    AutoBackup(s_today);
    SetDataMod(dataMod.get());
    EXPECT_TRUE(archiver.calls().empty());
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(BackupCommandsTest, TheBackupCommandRotatesItsCopiesAtTheDestination)
{
    QTemporaryDir destination;
    ASSERT_TRUE(destination.isValid());
    ini().WriteString(QStringLiteral("BACKUP"), QStringLiteral("Destination"), destination.path());

    for (const char *name : {"Фирма-1.cab", "Фирма-2.cab", "Фирма-3.cab", "Фирма-1.cab"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(BackupData(s_today));
        const QString archive = arhiv + QString::fromUtf8(name);
        EXPECT_TRUE(QFile::exists(archive));
        EXPECT_EQ(read(QDir(destination.path()).filePath(QString::fromUtf8(name))), read(archive));
        EXPECT_EQ(read(arhiv + QStringLiteral("lastsize")),
                  QByteArray::number(QFileInfo(archive).size()) + ' ' + archive.toUtf8() + '\n');
    }
    EXPECT_EQ(ini().ReadInteger(QStringLiteral("Serviz"), QStringLiteral("LastArchive"), 0), 2);
    EXPECT_EQ(backupDay().toLongLong(), qint64(DateToSerial(s_today)));
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(u'|').toStdString();
    EXPECT_TRUE(dataMod->tblExt.active());
}

TEST_F(BackupCommandsTest, AFailedBackupWarnsAndAdvancesNothing)
{
    QTemporaryDir destination;
    ini().WriteString(QStringLiteral("BACKUP"), QStringLiteral("Destination"), destination.path());
    ini().WriteInteger(QStringLiteral("Serviz"), QStringLiteral("LastArchive"), 2);
    archiver.setMode(FakeCabArchiver::Mode::Fails);

    EXPECT_FALSE(BackupData(s_today));
    EXPECT_EQ(sink.texts(), QStringList{s_backupFailed});
    EXPECT_EQ(ini().ReadInteger(QStringLiteral("Serviz"), QStringLiteral("LastArchive"), 0), 2);
    EXPECT_FALSE(backupDay().isValid()) << "no firm row";
    EXPECT_TRUE(archiveFiles().isEmpty());
    EXPECT_TRUE(QDir(destination.path()).isEmpty());
    EXPECT_TRUE(dataMod->tblExt.active());
}

TEST_F(BackupCommandsTest, ADisketteDestinationAsksForTheDisketteAndEndsWithoutRoom)
{
    // The default destination "a:\" names no folder here: five room prompts, then failure.
    EXPECT_FALSE(BackupData(s_today));
    QStringList expected{QStringLiteral("Поставете дискета за копие номер 1")};
    for (int i = 0; i < 5; ++i)
        expected << QStringLiteral("Поставете свободна дискета за архива.");
    expected << s_backupFailed;
    EXPECT_EQ(sink.texts(), expected);
    EXPECT_FALSE(ini().ValueExists(QStringLiteral("Serviz"), QStringLiteral("LastArchive")));
    EXPECT_TRUE(archiveFiles().isEmpty());
}

/*
 * Checks how backup settings are read, completed and stored: the destination folder, the number of
 * the last archive, the archive's path and the day of the last backup. The first groups work on
 * temporary ini files, and a new TBackup on the same file shows what was really saved. The last
 * group uses a firm database, where the backup day is kept in a single row that is inserted once
 * and updated afterwards. Dates are passed to the constructor where a result depends on them, so
 * the expected values don't change from day to day.
 */
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FirmFolderFixture.h"
#include "TBackup.h"
#include "TIniFile.h"

namespace {

class BackupSettingsTest : public testing::Test
{
protected:
    // Names the file without creating it, so a test that writes nothing runs on the defaults.
    QString ini() const { return m_dir.filePath(QStringLiteral("dolm.ini")); }
    QTemporaryDir m_dir;
};

struct TextCase {
    const char *name;
    QString in;
    QString out;
};

void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

class FinalSeparator : public testing::TestWithParam<TextCase> {};

TEST_P(FinalSeparator, IsAddedOnlyWhereMissing)
{
    EXPECT_EQ(TBackup::WithFinalSeparator(GetParam().in), GetParam().out);
}

// Text ending in a colon, slash or backslash is left as it is. Otherwise a path with backslashes
// alone gets a backslash, and one with a slash in it, or with no separator, gets a slash:
// "D:\Copies" becomes "D:\Copies\", while "/media\x" becomes "/media\x/".
INSTANTIATE_TEST_SUITE_P(Table, FinalSeparator, testing::Values(
    TextCase{"DriveStays", QStringLiteral("b:"), QStringLiteral("b:")},
    TextCase{"DriveRootStays", QStringLiteral("a:\\"), QStringLiteral("a:\\")},
    TextCase{"BackslashPathGetsBackslash", QStringLiteral("D:\\Copies"), QStringLiteral("D:\\Copies\\")},
    TextCase{"SlashPathGetsSlash", QStringLiteral("/media/usb"), QStringLiteral("/media/usb/")},
    TextCase{"MixedGetsSlash", QStringLiteral("/media\\x"), QStringLiteral("/media\\x/")},
    TextCase{"SlashPathStays", QStringLiteral("/media/usb/"), QStringLiteral("/media/usb/")},
    TextCase{"PlainNameGetsSlash", QStringLiteral("copies"), QStringLiteral("copies/")}),
    [](const testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

// An empty folder here means that the destination can't be used as a folder on this system.
struct DestinationCase {
    const char *name;
    QString destination;
    bool floppy;
    QString folder;
};

void PrintTo(const DestinationCase &c, std::ostream *os) { *os << c.name; }

class BackupDestination : public testing::TestWithParam<DestinationCase> {};

TEST_P(BackupDestination, DiskettesAndFoldersAreTold)
{
    const QTemporaryDir dir;
    TBackup backup(dir.filePath(QStringLiteral("dolm.ini")));
    backup.SetDestination(GetParam().destination);
    EXPECT_EQ(backup.IsFloppyDestination(), GetParam().floppy);
    EXPECT_EQ(backup.DestinationFolder(), GetParam().folder);
}

// The diskette test looks for a small Latin "a:" or a capital Cyrillic "А:", and "/mnt/data:x"
// matches because "a:" occurs inside it. That row is a diskette and a folder at once, so neither
// answer rules out the other. Empty and blank text must not gain a separator, or the destination
// would become the root folder.
INSTANTIATE_TEST_SUITE_P(Table, BackupDestination, testing::Values(
    DestinationCase{"LatinSmallA", QStringLiteral("a:\\"), true, QString()},
    DestinationCase{"CyrillicCapitalA", QStringLiteral("А:\\"), true, QString()},
    DestinationCase{"LatinCapitalAIsNoDiskette", QStringLiteral("A:\\"), false, QString()},
    DestinationCase{"OtherDrive", QStringLiteral("D:\\Copies"), false, QString()},
    DestinationCase{"Folder", QStringLiteral("/media/usb"), false, QStringLiteral("/media/usb/")},
    DestinationCase{"FolderWithADiskettesName", QStringLiteral("/mnt/data:x"), true,
                    QStringLiteral("/mnt/data:x/")},
    DestinationCase{"EmptyIsNoRoot", QString(), false, QString()},
    DestinationCase{"BlankIsNoRoot", QStringLiteral("   "), false, QString()}),
    [](const testing::TestParamInfo<DestinationCase> &info) { return std::string(info.param.name); });

} // namespace

TEST_F(BackupSettingsTest, DefaultsWithoutAnIniFile)
{
    const TBackup backup(ini());
    EXPECT_EQ(backup.Destination(), QStringLiteral("a:\\"));
    EXPECT_TRUE(backup.ExternalCopy());
    EXPECT_EQ(backup.GetLastArchive(), 1);
    EXPECT_FALSE(QFile::exists(ini())) << "reading writes nothing";
}

TEST_F(BackupSettingsTest, ReadsTheSectionWhateverItsCase)
{
    TIniFile file(ini());
    file.WriteString(QStringLiteral("Backup"), QStringLiteral("Destination"), QStringLiteral("/media/usb"));
    file.WriteBool(QStringLiteral("Backup"), QStringLiteral("ExternalCopy"), false);
    const TBackup backup(ini());
    // The stored value has no separator at the end; it is added when the setting is read.
    EXPECT_EQ(backup.Destination(), QStringLiteral("/media/usb/"));
    EXPECT_FALSE(backup.ExternalCopy());
}

TEST_F(BackupSettingsTest, LastArchiveRunsOneTwoThreeOne)
{
    TBackup backup(ini());
    // A file without a number counts as 1, so that is the first value.
    std::vector<int> numbers{backup.GetLastArchive()};
    for (int i = 0; i < 4; ++i) {
        backup.AdvanceLastArchive();
        // Read through a new object, so the number must have reached the file and not just the
        // memory of the first object. The four steps go 1 to 2, 2 to 3, 3 back to 1, and 1 to 2.
        numbers.push_back(TBackup(ini()).GetLastArchive());
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 1, 2}));
}

TEST_F(BackupSettingsTest, ArchiveNamedAfterTheDataFolder)
{
    struct Case {
        QString folder;
        QString suffix;
        QString archive;
    };
    // The archive is named after the last part of the folder path, with or without a separator at
    // the end. "Firm" alone has no separator to cut at, so the date is used instead: 17.12.2026
    // gives 261217.
    const Case cases[] = {
        {QStringLiteral("/data/Firm"), QStringLiteral("-2"), QStringLiteral("/data/Firm/arhiv/Firm-2.cab")},
        {QStringLiteral("/data/Фирма/"), QString(), QStringLiteral("/data/Фирма/arhiv/Фирма.cab")},
        {QStringLiteral("Firm"), QStringLiteral("-1"), QStringLiteral("Firm/arhiv/261217-1.cab")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        TBackup backup(ini(), QDate(2026, 12, 17));
        backup.SetFolder(c.folder);
        backup.SetSuffix(c.suffix);
        EXPECT_EQ(backup.ArchivePath(), c.archive);
    }
}

namespace {

// Adds a reader for the firm's row in dolmVedom, the one with nomer -1, where the backup day is
// stored.
class BackupDayTest : public FirmFolderFixture
{
protected:
    // The firm rows, each as "godina_mesec|ime|Vid|EGN|IsSobst|Vuznagr".
    QStringList firmRows() const
    {
        // Collects all matches instead of the first, so a second firm row would make the
        // comparison fail.
        QStringList rows;
        QSqlQuery q = db().exec(QStringLiteral(
            "select godina_mesec, ime, Vid, EGN, IsSobst, Vuznagr from dolmVedom where nomer=-1"));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < 6; ++i)
                values << q.value(i).toString();
            rows << values.join(u'|');
        }
        return rows;
    }
};

} // namespace

TEST_F(BackupDayTest, InsertsTheFirmRowThenUpdatesIt)
{
    const QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("dolm.ini"));
    TBackup(ini, QDate(2026, 12, 17)).StoreBackupDay(db());
    // 17.12.2026 is day 46373 since 30.12.1899.
    EXPECT_EQ(firmRows(), QStringList{QStringLiteral("1899-12-30|1|0|1|0|46373")});
    // firmRows() sees only nomer -1. Counting the whole table also catches a row added under
    // another number.
    const int before = rowCount(QStringLiteral("dolmVedom"));
    // One day later the stored number goes from 46373 to 46374 and the other fields stay as they
    // were.
    TBackup(ini, QDate(2026, 12, 18)).StoreBackupDay(db());
    EXPECT_EQ(rowCount(QStringLiteral("dolmVedom")), before);
    EXPECT_EQ(firmRows(), QStringList{QStringLiteral("1899-12-30|1|0|1|0|46374")});
}

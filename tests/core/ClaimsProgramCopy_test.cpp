#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ClaimsProgramCopy.h"
#include "CompanionStart.h"
#include "CompanionTestSupport.h"
#include "EQdException.h"
#include "RecordingMessageSink.h"
#include "TProcessStarter.h"

namespace {

// A file that cannot be opened reads as an empty array, so a comparison with known contents also
// fails when the file is missing.
QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder with the claims program and two firm folders; the stand-ins
// record into a log file of their own.
class ClaimsProgramTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works with folders
        // that do not exist.
        ASSERT_TRUE(m_root.isValid());
        programs = m_root.filePath(QStringLiteral("prog"));
        firmA = m_root.filePath(QStringLiteral("FirmA"));
        firmB = m_root.filePath(QStringLiteral("FirmB"));
        for (const QString &folder : {programs, firmA, firmB})
            ASSERT_TRUE(QDir().mkpath(folder));
        log = m_root.filePath(QStringLiteral("standin.log"));
        qputenv("QD_STANDIN_LOG", log.toLocal8Bit());
    }
    void TearDown() override { qunsetenv("QD_STANDIN_LOG"); }

    // Files in the data folder other than the copy.
    QStringList leftovers(const QString &folder) const
    {
        // Hidden files are listed too, so a temporary file with a leading dot left behind by the
        // copying would be noticed.
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("Dravimor"));
        return names;
    }

    QTemporaryDir m_root;
    QString programs;
    QString firmA;
    QString firmB;
    QString log;
    RecordingMessageSink sink;
};

} // namespace

TEST_F(ClaimsProgramTest, EachFirmRunsItsOwnCheckedCopyWithoutArguments)
{
    InstallStandIn(programs, QStringLiteral("Dravimor"));
    TProcessStarter starter;
    ASSERT_TRUE(CompanionStart::StartClaimsProgram(starter, programs, firmA));
    ASSERT_TRUE(CompanionStart::StartClaimsProgram(starter, programs, firmB));
    const auto records = StandInRecords(log, 2);
    ASSERT_EQ(records.size(), 2u);
    QStringList ranFrom;
    for (const QJsonObject &record : records) {
        ranFrom << record.value(QStringLiteral("self")).toString();
        EXPECT_EQ(RecordArguments(record), QStringList());
        EXPECT_EQ(record.value(QStringLiteral("name")).toString(), QStringLiteral("Dravimor"));
    }
    // The two processes run side by side and may log in either order. Sorting makes the comparison
    // independent of that, as the FirmA path sorts before the FirmB path.
    ranFrom.sort();
    EXPECT_EQ(ranFrom, (QStringList{QDir(firmA).filePath(QStringLiteral("Dravimor")),
                                    QDir(firmB).filePath(QStringLiteral("Dravimor"))}));
    for (const QString &firm : {firmA, firmB}) {
        const QString copy = ClaimsProgramCopy::CopyPath(firm);
        EXPECT_EQ(readFile(copy), readFile(StandInProgram()));
        // Only the owner's bits are compared; the rights of group and others are left open.
        EXPECT_EQ(QFileInfo(copy).permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(leftovers(firm), QStringList());
    }
    EXPECT_EQ(sink.texts(), QStringList());
}

TEST_F(ClaimsProgramTest, ANewerProgramFileReplacesTheCopy)
{
    // The first refresh leaves a copy with the old contents, so the second one has to replace an
    // existing file and not just create one.
    WritePlainFile(programs, QStringLiteral("Dravimor"), "old version");
    ClaimsProgramCopy::Refresh(programs, firmA);
    WritePlainFile(programs, QStringLiteral("Dravimor"), "new version, longer");
    EXPECT_EQ(ClaimsProgramCopy::Refresh(programs, firmA), QDir(firmA).filePath(QStringLiteral("Dravimor")));
    EXPECT_EQ(readFile(ClaimsProgramCopy::CopyPath(firmA)), QByteArray("new version, longer"));
    EXPECT_EQ(leftovers(firmA), QStringList());
}

TEST_F(ClaimsProgramTest, TheProgramFolderAsDataFolderKeepsTheProgramAsItIs)
{
    // The right to execute for others serves as a marker: it would be lost if the program were
    // written anew with the owner's rights only.
    const QString original = WritePlainFile(programs, QStringLiteral("Dravimor"), "program");
    QFile::setPermissions(original, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                        | QFile::ExeOther);
    // The trailing slash makes the two folder strings differ although they name the same folder,
    // so a plain comparison of the strings would take them for two. The returned path carries no
    // doubled slash.
    EXPECT_EQ(ClaimsProgramCopy::Refresh(programs, programs + QStringLiteral("/")),
              QDir(programs).filePath(QStringLiteral("Dravimor")));
    EXPECT_TRUE(QFileInfo(original).permissions() & QFile::ExeOther);
    EXPECT_EQ(QDir(programs).entryList(QDir::Files), QStringList{QStringLiteral("Dravimor")});
}

TEST_F(ClaimsProgramTest, ACopyThatCannotBeWrittenShowsTheReasonAndStartsNothing)
{
    WritePlainFile(programs, QStringLiteral("Dravimor"), "program");
    RecordingProcessStarter starter;

    // The data folder is gone.
    const QString missing = m_root.filePath(QStringLiteral("Gone"));
    EXPECT_FALSE(CompanionStart::StartClaimsProgram(starter, programs, missing));
    ASSERT_EQ(sink.texts().size(), 1);
    EXPECT_TRUE(sink.texts().first().startsWith(
        QStringLiteral("Програмата \"Dravimor\" не може да се копира в папката на фирмата \"%1\":\n").arg(missing)))
        << sink.texts().first().toStdString();

    // An old copy is there, but no new file fits beside it: the path of the
    // temporary file is longer than the system allows, the copy's own is not.
    QString deep = m_root.path();
    // Each pass adds 101 characters, so the loop ends with a length between 3901 and 4001, given a
    // shorter root. The last folder name then takes 78 to 178 letters, which keeps it below the
    // usual limit of 255 for one name.
    while (deep.size() <= 3900)
        deep += QLatin1Char('/') + QString(100, QLatin1Char('d'));
    // The slash and 4079 - size letters bring the path to exactly 4080 characters. With
    // "/Dravimor" the copy's path has 4089, just under the 4096 of Linux, and a somewhat longer
    // temporary name goes over it.
    deep += QLatin1Char('/') + QString(4079 - deep.size(), QLatin1Char('e'));
    ASSERT_EQ(deep.size(), 4080);
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString old = WritePlainFile(deep, QStringLiteral("Dravimor"), "old copy");
    // The message about the missing folder is dropped, so the count below belongs to the second
    // attempt alone.
    sink.clear();
    EXPECT_FALSE(CompanionStart::StartClaimsProgram(starter, programs, deep));
    EXPECT_EQ(sink.texts().size(), 1);
    // A failed refresh must leave the previous copy whole, so the old file may not be removed or
    // truncated before the new one is complete.
    EXPECT_EQ(readFile(old), QByteArray("old copy"));
    EXPECT_TRUE(starter.starts.empty()) << "never starts a copy that was not just checked";
}

TEST_F(ClaimsProgramTest, AFailedStartNamesTheProgramAndTheReason)
{
    // Marked executable, but no program the system can run.
    WritePlainFile(programs, QStringLiteral("Dravimor"), "plain text, no program\n");
    TProcessStarter starter;
    // The copying itself succeeds here and only the start fails, which is why the message names
    // the copy in the firm's folder and not the original.
    EXPECT_FALSE(CompanionStart::StartClaimsProgram(starter, programs, firmA));
    ASSERT_EQ(sink.texts().size(), 1);
    EXPECT_TRUE(sink.texts().first().startsWith(
        QStringLiteral("Програмата \"%1\" не може да се стартира:\n").arg(ClaimsProgramCopy::CopyPath(firmA))))
        << sink.texts().first().toStdString();
    // A text longer than its fixed beginning shows that a reason follows; its wording comes from
    // the system and is not compared.
    EXPECT_GT(sink.texts().first().size(), QStringLiteral("Програмата \"%1\" не може да се стартира:\n")
                                               .arg(ClaimsProgramCopy::CopyPath(firmA))
                                               .size());
}

TEST_F(ClaimsProgramTest, TheUploaderGetsTheAbsolutePathInTheFolderOfTheFile)
{
    RecordingProcessStarter starter;
    const QString ini = QDir(firmA).filePath(QStringLiteral("upload.ini"));
    ASSERT_TRUE(CompanionStart::StartUploader(starter, programs, ini));
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, QDir(programs).filePath(QStringLiteral("qdUpload")));
    EXPECT_EQ(starter.starts[0].arguments, QStringList{ini});
    // The working folder is taken from the location of the ini file, not from the program folder
    // where the uploader lies.
    EXPECT_EQ(starter.starts[0].workingFolder, firmA);
}

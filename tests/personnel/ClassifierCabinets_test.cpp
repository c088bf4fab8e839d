// The classifier files unpacked from real cabinets through the program's archiver:
// the cabinets of the build, and cabinets that must be refused.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ClassifierFiles.h"
#include "RecordingMessageSink.h"
#include "TClassifierLoader.h"
#include "TGcabArchiver.h"
#include "TIniFile.h"

namespace {

// Both refusal tests compare the sink's whole list with this one text, so a second message fails
// them as much as a missing one.
const QString s_failed = QStringLiteral("Разархивирането неуспешно!");

// A file that cannot be opened reads as empty, just like an empty one; the first test also checks
// with entries() that the unpacked files exist.
QByteArray read(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files and subfolders count too, so leftovers of either kind make the result non-empty;
// sorting by name fixes the order for comparisons.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

class ClassifierCabinetsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip or a failed ASSERT in SetUp also keeps the test body from running, so the tests
        // can rely on the archiver and the folders.
        if (!TGcabArchiver().IsAvailable())
            GTEST_SKIP() << "gcab is not installed";
        ASSERT_TRUE(m_root.isValid());
        for (const char *name : {"program", "data", "temp", "pack"})
            ASSERT_TRUE(QDir(m_root.path()).mkdir(QLatin1String(name)));
        // Only the path of dolm.ini is set; nothing here creates the file.
        m_folders = {m_root.filePath("program"), m_root.filePath("data"), m_root.filePath("temp"),
                     m_root.filePath("dolm.ini")};
    }

    QString built(const char *name) const
    {
        return QDir(QStringLiteral(QD_CLASSIFIER_BUILT)).filePath(QString::fromLatin1(name));
    }

    // Packs the built activity file under the relative name into the program's cabinet.
    void packActivities(const QString &relativeName)
    {
        const QString pack = m_root.filePath("pack");
        // QFile::copy makes no folders, so the parent must exist first: for sub/nkid2008.dat this
        // creates pack/sub.
        ASSERT_TRUE(QDir(pack).mkpath(QFileInfo(QDir(pack).filePath(relativeName)).path()));
        ASSERT_TRUE(QFile::copy(built("nkid2008.dat"), QDir(pack).filePath(relativeName)));
        ASSERT_TRUE(TGcabArchiver().CreateArchive(pack, {relativeName},
                                                  QDir(m_folders.program).filePath(QStringLiteral("nkid2008.cab"))));
    }

    TClassifierLoader loader() const { return TClassifierLoader(ArchiverCabinetAccess(), m_folders); }

    QTemporaryDir m_root;
    TClassifierLoader::TFolders m_folders;
    RecordingMessageSink m_sink;
};

} // namespace

TEST_F(ClassifierCabinetsTest, TheBuiltCabinetsAreUnpackedAndRead)
{
    for (const char *cabinet : {"nkp2006.cab", "nkid2008.cab"})
        ASSERT_TRUE(QFile::copy(built(cabinet), QDir(m_folders.program).filePath(QString::fromLatin1(cabinet))));

    EXPECT_FALSE(loader().loadOccupations().isEmpty());
    EXPECT_FALSE(loader().loadActivities(true).isEmpty());
    EXPECT_TRUE(m_sink.texts().isEmpty()) << m_sink.texts().join(u'|').toStdString();
    EXPECT_EQ(entries(m_folders.data), (QStringList{QStringLiteral("nkid2008.dat"), QStringLiteral("nkp2006.dat")}));
    EXPECT_EQ(read(QDir(m_folders.data).filePath(QStringLiteral("nkp2006.dat"))), read(built("nkp2006.dat")));
    EXPECT_EQ(read(QDir(m_folders.data).filePath(QStringLiteral("nkid2008.dat"))), read(built("nkid2008.dat")));
    // The ini file records the byte size of the cabinet, not of the unpacked nkp2006.dat; a result
    // of 0 would mean the key was not written.
    EXPECT_EQ(TIniFile(m_folders.iniFile).ReadInteger(QStringLiteral("Serviz"), QStringLiteral("NKP_size"), 0),
              int(QFileInfo(built("nkp2006.cab")).size()));
    EXPECT_TRUE(entries(m_folders.temp).isEmpty());
}

TEST_F(ClassifierCabinetsTest, AFileInsideAFolderOfTheCabinetIsRefused)
{
    // Name and content are those of the good file; only the sub/ prefix inside the cabinet
    // differs, and neither data nor temp may keep anything of it.
    packActivities(QStringLiteral("sub/nkid2008.dat"));
    EXPECT_TRUE(loader().loadActivities(true).isEmpty());
    EXPECT_EQ(m_sink.texts(), QStringList{s_failed});
    EXPECT_TRUE(entries(m_folders.data).isEmpty());
    EXPECT_TRUE(entries(m_folders.temp).isEmpty());
}

TEST_F(ClassifierCabinetsTest, AnUnreadableCabinetFailsWithItsMessage)
{
    QFile cabinet(QDir(m_folders.program).filePath(QStringLiteral("nkid2008.cab")));
    ASSERT_TRUE(cabinet.open(QIODevice::WriteOnly));
    // The bytes start with the MSCF signature of a cabinet but no valid header follows, so
    // matching the first four bytes is not enough to be accepted.
    cabinet.write("MSCF, but cut short");
    cabinet.close();
    EXPECT_TRUE(loader().loadActivities(true).isEmpty());
    EXPECT_EQ(m_sink.texts(), QStringList{s_failed});
    EXPECT_TRUE(entries(m_folders.data).isEmpty());
    EXPECT_TRUE(entries(m_folders.temp).isEmpty());
}

/*
 * Exercises cabinet creation, listing and extraction against the real gcab program, and the switch
 * that puts another ICabArchiver in place of the default one. The fixture tests work in a
 * temporary folder: inputs go into its work subfolder, cabinets and extracted files go elsewhere
 * in it, and results are checked through a separate gcab run or by looking at the disk. The
 * derived fixture builds on the base one, so the base SetUp has to run first. Fixture tests are
 * skipped when gcab is unavailable; the plain tests for messages and for the archiver switch run
 * without that check.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ICabArchiver.h"
#include "TGcabArchiver.h"

namespace {

class GcabArchiverTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip raised in SetUp also keeps the test body from running, so the tests themselves
        // need no check for gcab.
        if (!TGcabArchiver().IsAvailable())
            GTEST_SKIP() << "gcab is not installed";
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("work/docs")));
    }

    // The parent folder must already exist, since QFile does not create folders; SetUp makes
    // work/docs for this reason. A failed assertion only leaves this helper, and the calling test
    // goes on with the failure recorded. The data reaches the disk when the local QFile closes on
    // return.
    void write(const QString &relative, const QByteArray &data) const
    {
        QFile file(m_dir.filePath(QStringLiteral("work/") + relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    // The names the archive holds, as gcab lists them.
    QStringList listing(const QString &archive) const
    {
        QProcess gcab;
        // Runs gcab directly instead of calling ListMembers, so the check on CreateArchive does
        // not depend on the class being tested.
        gcab.start(TGcabArchiver::ProgramPath(), {QStringLiteral("-t"), archive});
        gcab.waitForFinished();
        // Skipping empty parts drops the piece after the final newline, which would otherwise
        // count as one more name.
        return QString::fromUtf8(gcab.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    QString work() const { return m_dir.filePath(QStringLiteral("work")); }

    // Removed with its contents when the fixture is destroyed, so no test sees the files of
    // another.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(GcabArchiverTest, StoresTheRelativeNamesWithBackslashes)
{
    write(QStringLiteral("dolm.db"), "db");
    write(QStringLiteral("docs/Договор 1.rtf"), "rtf");
    write(QStringLiteral("-z"), "a name that looks like an option");
    write(QStringLiteral("a b'c;$(x).txt"), "shell characters");
    // The space and the Cyrillic letters check that the archive path, too, reaches gcab as one
    // unaltered argument.
    const QString archive = m_dir.filePath(QStringLiteral("out dir/архив.cab"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(archive).absolutePath()));

    const QStringList names{QStringLiteral("dolm.db"), QStringLiteral("docs/Договор 1.rtf"),
                            QStringLiteral("-z"), QStringLiteral("a b'c;$(x).txt")};
    ASSERT_TRUE(TGcabArchiver().CreateArchive(work(), names, archive));
    EXPECT_EQ(listing(archive),
              (QStringList{QStringLiteral("dolm.db"), QStringLiteral("docs\\Договор 1.rtf"),
                           QStringLiteral("-z"), QStringLiteral("a b'c;$(x).txt")}));
}

TEST_F(GcabArchiverTest, AFailedRunOrNoArchiveIsNoSuccess)
{
    const QString archive = m_dir.filePath(QStringLiteral("x.cab"));
    // Nothing writes missing.db in this test, so gcab has no file to add.
    EXPECT_FALSE(TGcabArchiver().CreateArchive(work(), {QStringLiteral("missing.db")}, archive))
        << "gcab exits non-zero when nothing could be added";
    EXPECT_FALSE(TGcabArchiver().CreateArchive(
        work(), {QStringLiteral("dolm.db")}, m_dir.filePath(QStringLiteral("no/such/x.cab"))));
}

TEST_F(GcabArchiverTest, AFailedRunKeepsWhatTheToolSaid)
{
    // The names stand in the tool's messages whatever language it speaks.
    const QString unwritable = m_dir.filePath(QStringLiteral("no/such/x.cab"));
    // Each case has one cause of failure: the first names a file that does not exist, the second a
    // target folder that does not exist.
    const struct {
        QString name;
        QString archive;
    } cases[] = {{QStringLiteral("missing.db"), m_dir.filePath(QStringLiteral("x.cab"))},
                 {QStringLiteral("dolm.db"), unwritable}};
    write(QStringLiteral("dolm.db"), "db");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A new object for each case keeps the message of the previous run out of LastError.
        TGcabArchiver gcab;
        EXPECT_FALSE(gcab.CreateArchive(work(), {c.name}, c.archive));
        // For dolm.db the message must hold the full archive path, because the target is at fault;
        // for missing.db it must hold the member name.
        EXPECT_TRUE(gcab.LastError().contains(c.name == QStringLiteral("dolm.db") ? unwritable : c.name))
            << gcab.LastError().toStdString();
        EXPECT_FALSE(gcab.LastError().contains(QStringLiteral("**"))) << "GLib's prefix is removed";
    }
}

TEST(GcabToolMessages, DropGLibPrefixesAndBlankLines)
{
    // The process part, the severity and the time are cut from the first message, the second has
    // no prefix and passes unchanged, and the blank lines at both ends vanish without leaving a
    // trailing newline.
    EXPECT_EQ(TGcabArchiver::ToolMessages("\n(gcab:16793): gcab-WARNING **: 01:15:51.342: Cannot add file a.db: "
                                          "No such file or directory\nNo files to be archived\n\n"),
              QStringLiteral("Cannot add file a.db: No such file or directory\nNo files to be archived"));
    EXPECT_EQ(TGcabArchiver::ToolMessages(QByteArray()), QString());
}

namespace {

// Overrides only the availability check and creation, so calls to ListMembers and ExtractMember
// land in the ICabArchiver versions, which the last test relies on.
class FailingArchiver final : public ICabArchiver
{
public:
    bool IsAvailable() const override { return true; }
    bool CreateArchive(const QString &, const QStringList &, const QString &) override
    {
        return false;
    }
};

} // namespace

TEST(CabArchiverSeam, AScopedArchiverIsUsedAndThePreviousOneRestored)
{
    ICabArchiver *real = &CabArchiver();
    EXPECT_NE(dynamic_cast<TGcabArchiver *>(real), nullptr);
    {
        FailingArchiver fake;
        // Declared after the fake and therefore destroyed before it, so the previous archiver is
        // back in place before the fake goes away.
        const ScopedCabArchiver installed(&fake);
        EXPECT_EQ(&CabArchiver(), &fake);
    }
    EXPECT_EQ(&CabArchiver(), real);
}

namespace {

// A real cabinet holding "a.dat" and "sub\b.txt", and an empty folder to extract into.
class GcabMemberTest : public GcabArchiverTest
{
protected:
    void SetUp() override
    {
        GcabArchiverTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the code
        // below would still run and try to call gcab.
        if (IsSkipped())
            return;
        write(QStringLiteral("a.dat"), "alpha");
        ASSERT_TRUE(QDir(work()).mkpath(QStringLiteral("sub")));
        write(QStringLiteral("sub/b.txt"), "beta");
        m_cabinet = m_dir.filePath(QStringLiteral("два архива.cab"));
        ASSERT_TRUE(
            TGcabArchiver().CreateArchive(work(), {QStringLiteral("a.dat"), QStringLiteral("sub/b.txt")}, m_cabinet));
        // Kept apart from the work folder, so whatever appears here can only come from an
        // extraction.
        m_out = m_dir.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(m_out));
    }

    QStringList outEntries() const
    {
        // Hidden entries and folders are included so that a stray file or a created subfolder is
        // noticed as well.
        return QDir(m_out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QString m_cabinet;
    QString m_out;
};

} // namespace

TEST_F(GcabMemberTest, ListsTheMembersAndExtractsOneIntoTheFolder)
{
    QStringList names;
    ASSERT_TRUE(TGcabArchiver().ListMembers(m_cabinet, names));
    EXPECT_EQ(names, (QStringList{QStringLiteral("a.dat"), QStringLiteral("sub\\b.txt")}));

    ASSERT_TRUE(TGcabArchiver().ExtractMember(m_cabinet, QStringLiteral("a.dat"), m_out));
    EXPECT_EQ(outEntries(), QStringList{QStringLiteral("a.dat")}) << "nothing else reaches the folder";
    QFile extracted(QDir(m_out).filePath(QStringLiteral("a.dat")));
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
    EXPECT_EQ(extracted.readAll(), "alpha");
}

TEST_F(GcabMemberTest, RefusesNamesWithAFolderPartAndMembersTheCabinetLacks)
{
    // The first name is a real member in its stored spelling and is still refused for its folder
    // part. A.DAT fails because member names are matched with letter case, and the null string
    // stands for an empty name.
    for (const QString &member :
         {QStringLiteral("sub\\b.txt"), QStringLiteral("sub/b.txt"), QStringLiteral("../a.dat"), QStringLiteral(".."),
          QStringLiteral("."), QString(), QStringLiteral("missing.dat"), QStringLiteral("A.DAT")}) {
        SCOPED_TRACE(member.toStdString());
        EXPECT_FALSE(TGcabArchiver().ExtractMember(m_cabinet, member, m_out));
        EXPECT_TRUE(outEntries().isEmpty()) << outEntries().join(u' ').toStdString();
    }
}

TEST_F(GcabMemberTest, AnUnreadableCabinetIsNeitherListedNorExtracted)
{
    const QString broken = m_dir.filePath(QStringLiteral("broken.cab"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("MSCF but not a cabinet");
    // Closing flushes the buffered bytes, so gcab finds the broken content and not an empty file.
    file.close();
    for (const QString &cabinet : {broken, m_dir.filePath(QStringLiteral("missing.cab"))}) {
        SCOPED_TRACE(cabinet.toStdString());
        // The old entry shows that a failed listing clears the caller's list instead of leaving
        // earlier names in it.
        QStringList names{QStringLiteral("stale")};
        EXPECT_FALSE(TGcabArchiver().ListMembers(cabinet, names));
        EXPECT_TRUE(names.isEmpty());
        EXPECT_FALSE(TGcabArchiver().ExtractMember(cabinet, QStringLiteral("a.dat"), m_out));
        EXPECT_TRUE(outEntries().isEmpty());
    }
}

TEST(CabArchiverSeam, AnArchiverWithoutCabinetReadingListsAndExtractsNothing)
{
    FailingArchiver archiver;
    QStringList names{QStringLiteral("stale")};
    EXPECT_FALSE(archiver.ListMembers(QStringLiteral("x.cab"), names));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_FALSE(archiver.ExtractMember(QStringLiteral("x.cab"), QStringLiteral("a.dat"), QDir::tempPath()));
}

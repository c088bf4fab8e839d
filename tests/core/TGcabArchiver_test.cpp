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
        if (!TGcabArchiver().IsAvailable())
            GTEST_SKIP() << "gcab is not installed";
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("work/docs")));
    }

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
        gcab.start(TGcabArchiver::ProgramPath(), {QStringLiteral("-t"), archive});
        gcab.waitForFinished();
        return QString::fromUtf8(gcab.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    QString work() const { return m_dir.filePath(QStringLiteral("work")); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(GcabArchiverTest, StoresTheRelativeNamesWithBackslashes)
{
    write(QStringLiteral("dolm.db"), "db");
    write(QStringLiteral("docs/Договор 1.rtf"), "rtf");
    write(QStringLiteral("-z"), "a name that looks like an option");
    write(QStringLiteral("a b'c;$(x).txt"), "shell characters");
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
    EXPECT_FALSE(TGcabArchiver().CreateArchive(work(), {QStringLiteral("missing.db")}, archive))
        << "gcab exits non-zero when nothing could be added";
    EXPECT_FALSE(TGcabArchiver().CreateArchive(
        work(), {QStringLiteral("dolm.db")}, m_dir.filePath(QStringLiteral("no/such/x.cab"))));
}

namespace {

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
        const ScopedCabArchiver installed(&fake);
        EXPECT_EQ(&CabArchiver(), &fake);
    }
    EXPECT_EQ(&CabArchiver(), real);
}

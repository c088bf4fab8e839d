/*
 * Checks what the update functions and the companion program functions conclude from the files in
 * a folder. The fixture owns a temporary folder, new for each test, into which the helpers put
 * files with chosen bytes and permissions; the tests then pass the folder's path to the functions
 * under test. Steps within one test share that folder, so a later case overwrites the file of the
 * case before it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CompanionPrograms.h"
#include "EQdException.h"
#include "QdVersion.h"
#include "UpdateStatus.h"

namespace {

class UpdateStatusTest : public ::testing::Test
{
protected:
    // Permissions are set after the close because creating the file gives it default rights. Every
    // caller keeps the owner's write right, which lets the next case open the same file again. The
    // checks use EXPECT since ASSERT needs a function returning void.
    QString Write(const QString &name, const QByteArray &bytes,
                  QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
    {
        const QString file = m_dir.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        EXPECT_TRUE(QFile::setPermissions(file, permissions));
        return file;
    }

    // An updater file carrying the version (none for an empty text).
    void WriteUpdater(const QByteArray &version,
                      QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner
                                                       | QFile::ExeOwner)
    {
        // The literal is split because a hex escape takes every hex digit after it: "\x7fELF"
        // would read the E as part of the number.
        QByteArray bytes("\x7f" "ELF padding ");
        // An empty version leaves out the marker as well, giving a file without version
        // information, not one with an empty version.
        if (!version.isEmpty())
            bytes += FileVersionMarkerPrefix() + version + '\0';
        Write(QStringLiteral("qdUpdate"), bytes, permissions);
    }

    QTemporaryDir m_dir;
};

TEST_F(UpdateStatusTest, TheFirstLineGivesTheState)
{
    struct Case {
        const char *name;
        QByteArray content;
        TUpdateCheckState expected;
    };
    // The first line must match exactly once its line end is gone: "no_new\r\n" counts, but "newer
    // " and "Newer" do not. Any other first line gives the unknown state, not an exception.
    const Case cases[] = {
        {"newer", "newer\n", ucsNewer},
        {"no newer", "no_new\n", ucsNoNew},
        {"without a line end", "newer", ucsNewer},
        {"Windows line end", "no_new\r\nmore\n", ucsNoNew},
        {"only the first line counts", "Error: no answer\nnewer\n", ucsUnknown},
        {"an error line", "Error: the server did not answer\n", ucsUnknown},
        {"trailing blanks", "newer \n", ucsUnknown},
        {"letter case", "Newer\n", ucsUnknown},
        {"empty file", "", ucsUnknown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Write(UpdateStatus::StatusFileName(), c.content);
        EXPECT_EQ(UpdateStatus::ReadUpdateStatus(m_dir.path()), c.expected);
    }
}

TEST_F(UpdateStatusTest, AMissingFileIsUnknownAndAnUnreadableOneAnError)
{
    EXPECT_EQ(UpdateStatus::ReadUpdateStatus(m_dir.path()), ucsUnknown);
    // A folder under the status file's name exists but cannot be read as a file. Unlike removed
    // read rights, this also fails for a root user.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(UpdateStatus::StatusFileName()));
    EXPECT_THROW(UpdateStatus::ReadUpdateStatus(m_dir.path()), EQdException);
}

TEST_F(UpdateStatusTest, TheUpdaterIsUsableFromItsMinimumVersion)
{
    struct Case {
        const char *version;
        bool usable;
    };
    const Case cases[] = {
        {"1.0.15.9", false}, {"1.0.16.0", true}, {"1.0.17.2", true}, {"1.0.100.0", true},
        {"1.0.9.0", false},  {"1.1.0.0", true},  {"0.9.99.0", false}, {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        WriteUpdater(c.version);
        EXPECT_EQ(UpdateStatus::IsUpdaterUsable(m_dir.path()), c.usable);
    }
    // Present only as a file the user may execute.
    WriteUpdater("1.0.20.0", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(UpdateStatus::IsUpdaterUsable(m_dir.path()));
    QFile::remove(m_dir.filePath(QStringLiteral("qdUpdate")));
    EXPECT_FALSE(UpdateStatus::IsUpdaterUsable(m_dir.path()));
}

TEST_F(UpdateStatusTest, ProgramsArePresentAsExecutableRegularFiles)
{
    const QString name = CompanionPrograms::ClaimsProgramName();
    EXPECT_FALSE(CompanionPrograms::IsProgramPresent(m_dir.path(), name));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(name));
    // With the execute right set, only being a folder can rule the entry out.
    QFile::setPermissions(m_dir.filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(CompanionPrograms::IsProgramPresent(m_dir.path(), name)) << "a folder";
    ASSERT_TRUE(QDir(m_dir.path()).rmdir(name));
    Write(name, "x", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(CompanionPrograms::IsProgramPresent(m_dir.path(), name)) << "not executable";
    Write(name, "x", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(CompanionPrograms::IsProgramPresent(m_dir.path(), name));
    // The program still exists in the temporary folder here; an empty folder path alone gives
    // false.
    EXPECT_FALSE(CompanionPrograms::IsProgramPresent(QString(), name));
    EXPECT_EQ(CompanionPrograms::ProgramPath(m_dir.path(), CompanionPrograms::UploaderProgramName()),
              m_dir.filePath(QStringLiteral("qdUpload")));
    EXPECT_EQ(CompanionPrograms::UpdaterProgramName(), QStringLiteral("qdUpdate"));
}

} // namespace

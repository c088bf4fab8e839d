/*
 * Runs path and file helpers against the real file system, mostly inside a temporary folder that
 * the fixture creates for each test and deletes afterwards. Pure path functions are compared in
 * tables, while the others are judged by what they leave on disk: names, sizes, times and
 * permission bits. Some tests change state of the whole process, namely the current folder, the
 * program folder and the registered resources, and put it back at their end so that later tests do
 * not depend on it. Permission checks rely on POSIX modes and symbolic links.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QResource>
#include <QTemporaryDir>

#include "EQdException.h"
#include "ProgramFolder.h"
#include "QdFiles.h"
#include "RecordingMessageSink.h"

namespace {

// Turns names into UTF-8 for gtest, which then prints them readably when a check fails.
std::string str(const QString &text)
{
    return text.toStdString();
}

// ASSERT_TRUE needs a void function and leaves only this helper, so the calling test goes on after
// a failure. The file is closed, and so flushed, when the helper returns; an existing file is
// truncated.
void writeFile(const QString &path, const QByteArray &bytes = QByteArray("data"))
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << str(path);
    file.write(bytes);
}

mode_t modeOf(const QString &path)
{
    struct stat info;
    // lstat describes a symbolic link itself and not its target. The failure value cannot be
    // mistaken for a mode, because real results are masked to the permission, setuid, setgid and
    // sticky bits.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return mode_t(-1);
    return info.st_mode & 07777;
}

void setMode(const QString &path, mode_t mode)
{
    // chmod sets exactly these bits, whereas the mode of a newly created file also depends on the
    // umask.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << str(path);
}

// Turns the exception into its message so that a test can compare it in one line. Only
// EQdException is caught; another type escapes and fails the test.
std::string raisedBy(const std::function<void()> &call)
{
    try {
        call();
    } catch (const EQdException &e) {
        return e.message().toStdString();
    }
    return "<no exception>";
}

class QdFilesTest : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // gtest builds a new fixture object for each test, so no files carry over; the destructor
    // removes the folder with its contents.
    QTemporaryDir m_dir;
};

// Changes the current directory for one scope.
class ScopedCurrentDir
{
public:
    explicit ScopedCurrentDir(const QString &folder) : m_previous(QDir::currentPath())
    {
        // The old folder is already saved by the initialiser at this point; in the opposite order
        // the new one would be stored.
        QDir::setCurrent(folder);
    }
    // Also runs when an ASSERT leaves the test early. As a local it is destroyed before the
    // fixture, so the process has left the temporary folder when that is deleted.
    ~ScopedCurrentDir() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

} // namespace

TEST(PathHelpers, NamesAndSeparators)
{
    // The helpers are called while the table is built; the loop only compares. An empty path stays
    // empty, since adding a separator would turn it into the root. Removing takes one separator at
    // most. Slash, backslash and the drive colon all end the folder part, and the last one wins,
    // so "a\b/c:d" gives "d". Only a name without any of them gets the startup folder.
    const struct { const char *name; QString result; QString expected; } cases[] = {
        {"add to folder", AddTrailingBackslash(QStringLiteral("/a/b")), QStringLiteral("/a/b/")},
        {"add keeps final", AddTrailingBackslash(QStringLiteral("/a/b/")), QStringLiteral("/a/b/")},
        {"add keeps empty", AddTrailingBackslash(QString()), QString()},
        {"remove one", RemoveTrailingBackslash(QStringLiteral("/a/b//")), QStringLiteral("/a/b/")},
        {"remove none", RemoveTrailingBackslash(QStringLiteral("/a/b")), QStringLiteral("/a/b")},
        {"remove empty", RemoveTrailingBackslash(QString()), QString()},
        {"name after slash", FileNameOnly(QStringLiteral("/a/b.txt")), QStringLiteral("b.txt")},
        {"name after backslash", FileNameOnly(QStringLiteral("C:\\a\\b.txt")), QStringLiteral("b.txt")},
        {"name after drive", FileNameOnly(QStringLiteral("A:b.txt")), QStringLiteral("b.txt")},
        {"last separator wins", FileNameOnly(QStringLiteral("a\\b/c:d")), QStringLiteral("d")},
        {"bare name", FileNameOnly(QStringLiteral("b.txt")), QStringLiteral("b.txt")},
        {"folder only", FileNameOnly(QStringLiteral("/a/")), QString()},
        {"strip extension", StripFileExt(QStringLiteral("report.2024.txt")), QStringLiteral("report.2024")},
        {"strip short", StripFileExt(QStringLiteral("a.b")), QStringLiteral("a")},
        {"strip without dot", StripFileExt(QStringLiteral("abc")), QStringLiteral("abc")},
        {"startup name", AddStartupFolder(QStringLiteral("x.ini")),
         AddTrailingBackslash(StartupFolder()) + QStringLiteral("x.ini")},
        {"startup keeps folder", AddStartupFolder(QStringLiteral("d/x.ini")), QStringLiteral("d/x.ini")},
        {"startup keeps drive", AddStartupFolder(QStringLiteral("C:x.ini")), QStringLiteral("C:x.ini")},
        {"startup keeps backslash", AddStartupFolder(QStringLiteral("d\\x.ini")), QStringLiteral("d\\x.ini")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str(c.result), str(c.expected));
    }
}

TEST_F(QdFilesTest, StartupFolderStaysTheFolderOfTheStart)
{
    const QString before = StartupFolder();
    EXPECT_FALSE(before.isEmpty());
    // The root is the one folder whose path consists of its separator and may therefore end with
    // it.
    EXPECT_TRUE(before == QStringLiteral("/") || !before.endsWith(QLatin1Char('/')));
    ScopedCurrentDir moved(m_dir.path());
    // The answer must not follow the current folder, which has just changed.
    EXPECT_EQ(str(StartupFolder()), str(before));
}

TEST_F(QdFilesTest, ExtractFilePathExCompletesAgainstTheCurrentFolder)
{
    QDir().mkpath(path(QStringLiteral("sub/deeper")));
    // The temporary folder may be reached through a symbolic link, while the current folder is
    // reported with links resolved; without this step the two spellings could differ.
    const QString root = QFileInfo(m_dir.path()).canonicalFilePath();
    ScopedCurrentDir moved(root);
    // The text after the last separator is dropped, and "." and ".." are resolved:
    // "sub/deeper/../x" gives the folder "sub". The files named here need not exist.
    const struct { const char *name; QString expected; } cases[] = {
        {"x.txt", root + QStringLiteral("/")},
        {"sub/x.txt", root + QStringLiteral("/sub/")},
        {"sub/deeper/", root + QStringLiteral("/sub/deeper/")},
        {"sub/deeper/../x", root + QStringLiteral("/sub/")},
        {"./sub/x", root + QStringLiteral("/sub/")},
        {"/etc/passwd", QStringLiteral("/etc/")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str(ExtractFilePathEx(QString::fromUtf8(c.name))), str(c.expected));
    }
    EXPECT_EQ(raisedBy([] { ExtractFilePathEx(QString()); }), "Invalid path in ExtractFilePathEx");
}

TEST_F(QdFilesTest, ShortPathOfIsThePathWhenItExists)
{
    writeFile(path(QStringLiteral("a.txt")));
    EXPECT_EQ(str(ShortPathOf(path(QStringLiteral("a.txt")))), str(path(QStringLiteral("a.txt"))));
    EXPECT_EQ(str(ShortPathOf(m_dir.path())), str(m_dir.path()));
    // Empty text is the sign for a path that does not exist.
    EXPECT_EQ(ShortPathOf(path(QStringLiteral("missing.txt"))), QString());
}

TEST_F(QdFilesTest, ResolveExePathReplacesOnlyALeadingDotSlash)
{
    const QString program = AddTrailingBackslash(path(QStringLiteral("prog")));
    QDir().mkpath(program);
    // Of the paths in the table, this is the one created as a file, and it comes back without a
    // final separator, while the non-empty others end with exactly one.
    writeFile(program + QStringLiteral("dolm.ini"));
    SetProgramFolder(program);
    // Only "./" or ".\" at the very start stands for the program folder. "../x" begins with a
    // point too but is left alone, and so is a "./" further inside.
    const struct { const char *path; QString expected; } cases[] = {
        {"./DATA", program + QStringLiteral("DATA/")},
        {".\\DATA/", program + QStringLiteral("DATA/")},
        {"./", program},
        {"./dolm.ini", program + QStringLiteral("dolm.ini")},
        {"../x", QStringLiteral("../x/")},
        {"data/./x", QStringLiteral("data/./x/")},
        {"/srv/firm/", QStringLiteral("/srv/firm/")},
        {"", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(str(ResolveExePath(QString::fromUtf8(c.path))), str(c.expected));
    }
    // The setting is shared by the process and would otherwise still name a folder that is deleted
    // after this test.
    SetProgramFolder(QString());
}

TEST(TempFolder, IsAPrivateFolderInsideTheSystemTemporaryFolder)
{
    const QString folder = TempFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(folder.startsWith(AddTrailingBackslash(QDir::tempPath()))) << str(folder);
    // It has to be a folder of its own below the system one, not the shared folder itself.
    EXPECT_NE(RemoveTrailingBackslash(folder), QDir::tempPath());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The final slash is cut off because lstat would follow a symbolic link in a path that ends
    // with one. Mode 0700 admits the owner alone.
    EXPECT_EQ(modeOf(RemoveTrailingBackslash(folder)), mode_t(0700));
    // Repeated calls give the same folder, so callers may build paths from separate calls.
    EXPECT_EQ(TempFolder(), folder);
}

TEST_F(QdFilesTest, MakeTempFileNameCreatesNewFilesExclusively)
{
    // An existing file that has to survive all the calls below with its content unchanged.
    writeFile(path(QStringLiteral("old.tmp")), "keep");
    std::set<QString> made;
    for (int i = 0; i < 50; ++i) {
        const QString name = MakeTempFileName(QStringLiteral("qdXYZ"), m_dir.path());
        SCOPED_TRACE(str(name));
        ASSERT_FALSE(name.isEmpty());
        // insert reports false for a name that was already handed out.
        EXPECT_TRUE(made.insert(name).second);
        EXPECT_EQ(str(QFileInfo(name).absolutePath()), str(QFileInfo(m_dir.path()).absoluteFilePath()));
        // Only the first three characters of the prefix are used.
        EXPECT_TRUE(FileNameOnly(name).startsWith(QStringLiteral("qdX")));
        EXPECT_FALSE(FileNameOnly(name).startsWith(QStringLiteral("qdXY")));
        EXPECT_TRUE(name.endsWith(QStringLiteral(".tmp")));
        EXPECT_TRUE(QFileInfo(name).isFile());
        // The name is reserved by creating the file, so it exists, empty, when the call returns.
        EXPECT_EQ(QFileInfo(name).size(), 0);
        // No bit for group or others may be set.
        EXPECT_EQ(modeOf(name) & 077, mode_t(0));
    }
    QFile old(path(QStringLiteral("old.tmp")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("keep"));

    // An empty folder argument stands for TempFolder.
    const QString inTemp = MakeTempFileName(QStringLiteral("ab"), QString());
    EXPECT_TRUE(inTemp.startsWith(TempFolder() + QStringLiteral("ab"))) << str(inTemp);
    EXPECT_TRUE(QFileInfo(inTemp).isFile());
    // A missing folder gives an empty name here, where GetRandomFileName raises an exception.
    EXPECT_EQ(MakeTempFileName(QStringLiteral("ab"), path(QStringLiteral("missing"))), QString());
}

TEST(RandomLetters, FourLettersFromAToPThatVaryBetweenCalls)
{
    std::set<QString> drawn;
    std::set<QChar> letters;
    // Four letters out of 16 give 65536 texts, so 2000 draws should repeat only about 30 times;
    // the limit of 1900 distinct texts leaves ample room for chance.
    for (int i = 0; i < 2000; ++i) {
        const QString text = RandomLetters();
        ASSERT_EQ(text.size(), 4);
        for (QChar c : text) {
            ASSERT_TRUE(c >= QLatin1Char('A') && c <= QLatin1Char('P')) << str(text);
            letters.insert(c);
        }
        drawn.insert(text);
    }
    // With 8000 letters drawn, it is practically impossible for one of the 16 to be absent by
    // chance.
    EXPECT_EQ(letters.size(), 16u);
    // Calls within the same clock tick still give different letters.
    EXPECT_GT(drawn.size(), 1900u);
}

TEST_F(QdFilesTest, GetRandomFileNameNeverReturnsAnExistingName)
{
    // A sixteenth of all names exists: every "PA???.dat". A draw that ignored them
    // would hit one in 300 draws with a probability of 1 - (15/16)^300.
    std::set<QString> existing;
    // 16 * 16 * 16 = 4096 covers each combination of the last three letters.
    for (int n = 0; n < 4096; ++n) {
        QString name = QStringLiteral("PA");
        // Takes four bits at a time from the highest down, so n = 31 has the digits 0, 1 and 15
        // and gives "PAABP.dat".
        for (int k = 2; k >= 0; --k)
            name += QChar(u'A' + ((n >> (4 * k)) & 15));
        name += QStringLiteral(".dat");
        writeFile(path(name));
        existing.insert(name);
    }
    std::set<QString> returned;
    for (int i = 0; i < 300; ++i) {
        const QString name = GetRandomFileName(QStringLiteral("P"), QStringLiteral("dat"), m_dir.path());
        ASSERT_EQ(existing.count(name), 0u) << str(name);
        // The name comes without its folder, so the path is put together again before looking on
        // disk.
        ASSERT_FALSE(QFileInfo::exists(path(name))) << str(name);
        returned.insert(name);
    }
    // The call creates no file, so a free name may come up twice. Among 61440 free names, 300
    // draws seldom repeat, and 250 is a generous lower limit.
    EXPECT_GT(returned.size(), 250u);
}

TEST_F(QdFilesTest, GetRandomFileNameGivesAFreeNameWithoutTheFolder)
{
    // The folder is accepted with a final slash as well as without one.
    const QString name = GetRandomFileName(QStringLiteral("ob"), QStringLiteral("txt"), m_dir.path() + '/');
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ob[A-P]{4}\\.txt$")).match(name).hasMatch()) << str(name);
    EXPECT_FALSE(QFileInfo::exists(path(name)));
    const std::string missing = "GetRandomFileName: Директорията не съществува";
    EXPECT_EQ(raisedBy([&] { GetRandomFileName(QStringLiteral("a"), QStringLiteral("b"), path(QStringLiteral("no"))); }),
              missing);
    // A regular file in place of the folder is answered like a missing folder.
    writeFile(path(QStringLiteral("plain")));
    EXPECT_EQ(raisedBy([&] { GetRandomFileName(QStringLiteral("a"), QStringLiteral("b"), path(QStringLiteral("plain"))); }),
              missing);
}

TEST_F(QdFilesTest, FileSizeOfGivesTheFullSize)
{
    writeFile(path(QStringLiteral("five")), "12345");
    // Blanks around the name are ignored.
    EXPECT_EQ(FileSizeOf(QStringLiteral("  ") + path(QStringLiteral("five")) + QStringLiteral(" ")), 5);
    EXPECT_EQ(FileSizeOf(path(QStringLiteral("missing"))), 0);
    // A folder counts as size 0, the same as a missing file, so 0 does not prove that a file
    // exists.
    EXPECT_EQ(FileSizeOf(m_dir.path()), 0);
    // Beyond 32 bits (a sparse file).
    QFile big(path(QStringLiteral("big")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 4294967303 bytes: a size cut to 32 bits would come out as 7.
    const qint64 size = (qint64(1) << 32) + 7;
    // resize extends the file without writing data, so little disk space is needed where sparse
    // files are supported. Where it fails, the test is skipped, not failed.
    if (!big.resize(size))
        GTEST_SKIP() << "no sparse files here";
    big.close();
    EXPECT_EQ(FileSizeOf(path(QStringLiteral("big"))), size);
}

TEST_F(QdFilesTest, FileDateTimeIsTruncatedToEvenSeconds)
{
    const QString name = path(QStringLiteral("dated"));
    writeFile(name);
    // Seconds go down to the even number and milliseconds are dropped: 31.999 becomes 30 and
    // 59.001 becomes 58. Nothing is rounded up, so the time never moves into the next minute.
    const struct { QTime set; QTime expected; } cases[] = {
        {QTime(10, 20, 31, 999), QTime(10, 20, 30)},
        {QTime(10, 20, 30, 500), QTime(10, 20, 30)},
        {QTime(23, 59, 59, 1), QTime(23, 59, 58)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(str(c.set.toString(QStringLiteral("hh:mm:ss.zzz"))));
        QFile file(name);
        // setFileTime works only on an open file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2023, 6, 15), c.set), QFileDevice::FileModificationTime));
        file.close();
        const QDateTime result = FileDateTime(name);
        EXPECT_EQ(result, QDateTime(QDate(2023, 6, 15), c.expected));
        EXPECT_EQ(result.time().msec(), 0);
    }
    // Folders and missing files give an invalid date, which callers have to test for.
    EXPECT_FALSE(FileDateTime(m_dir.path()).isValid());
    EXPECT_FALSE(FileDateTime(path(QStringLiteral("missing"))).isValid());
}

TEST_F(QdFilesTest, FileVersionTextOnlyForTheProgramItself)
{
    const QString own = QCoreApplication::applicationFilePath();
    // The release number has at least two digits, so 3 is written as "03"; the build number, added
    // only on request, is not padded.
    const QString version = QString::asprintf("%d.%d.%.2d", QD_VERSION_MAJOR, QD_VERSION_MINOR, QD_VERSION_RELEASE);
    EXPECT_EQ(str(FileVersionText(own, false)), str(version));
    EXPECT_EQ(str(FileVersionText(own, true)), str(version + QStringLiteral(".%1").arg(QD_VERSION_BUILD)));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d\\d+$")).match(version).hasMatch());
    // This file exists but is not the running program, so it gets the same empty answer as a
    // missing one.
    writeFile(path(QStringLiteral("other.exe")));
    EXPECT_EQ(FileVersionText(path(QStringLiteral("other.exe")), true), QString());
    EXPECT_EQ(FileVersionText(path(QStringLiteral("missing.exe")), true), QString());
}

TEST_F(QdFilesTest, DeleteToRecycleBinMovesTheFileAway)
{
    const QString name = path(QStringLiteral("gone.txt"));
    writeFile(name);
    EXPECT_TRUE(DeleteToRecycleBin(name));
    EXPECT_FALSE(QFileInfo::exists(name));
    // The file is gone by now, and a missing file is reported as false.
    EXPECT_FALSE(DeleteToRecycleBin(name));
}

TEST_F(QdFilesTest, ClearFolderAttributesAddsOwnerReadWriteToRegularFilesOnly)
{
    QDir().mkpath(path(QStringLiteral("sub")));
    QDir().mkpath(path(QStringLiteral(".git")));
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("target"));
    // The columns are the mode before the call, after a flat run and after a recursive run. Owner
    // read and write are added and nothing is taken away: 0444 | 0600 = 0644, and 04555 | 0600 =
    // 04755 keeps the setuid bit. Hidden files and the contents of hidden folders stay as they
    // were in both runs, and "sub" is entered only in the recursive one.
    const struct { const char *name; mode_t before; mode_t flat; mode_t recursive; } files[] = {
        {"readonly.txt", 0444, 0644, 0644},
        {"others.txt", 0405, 0605, 0605},
        {"program", 04555, 04755, 04755},
        {"writable.txt", 0664, 0664, 0664},
        {".hidden", 0444, 0444, 0444},
        {".git/config", 0444, 0444, 0444},
        {"sub/inner.txt", 0400, 0400, 0600},
    };
    for (bool recursive : {false, true}) {
        SCOPED_TRACE(recursive ? "recursive" : "flat");
        for (const auto &f : files) {
            // The files may be read-only from the previous round and could then not be opened for
            // writing. Removing them needs write permission on the folder only.
            QFile::remove(path(QString::fromUtf8(f.name)));
            writeFile(path(QString::fromUtf8(f.name)));
            setMode(path(QString::fromUtf8(f.name)), f.before);
        }
        QFile::remove(target);
        writeFile(target);
        // The target lies outside the cleared folder and is reached only through the link, so any
        // change to its mode shows that the link was followed.
        setMode(target, 0444);
        QFile::remove(path(QStringLiteral("link")));
        ASSERT_TRUE(QFile::link(target, path(QStringLiteral("link"))));

        ClearFolderAttributes(m_dir.path(), recursive);
        for (const auto &f : files) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(modeOf(path(QString::fromUtf8(f.name))), recursive ? f.recursive : f.flat);
        }
        EXPECT_EQ(modeOf(target), mode_t(0444)) << "a symbolic link was followed";
    }
    ClearFileAttributes(path(QStringLiteral("link")));
    EXPECT_EQ(modeOf(target), mode_t(0444));
    // A folder and a missing file only have to be tolerated without an exception; no result is
    // checked.
    ClearFileAttributes(path(QStringLiteral("sub")));
    ClearFileAttributes(path(QStringLiteral("missing")));
}

TEST_F(QdFilesTest, LoadTextResourceReadsTheUpperCasedResource)
{
    // The resource is compiled at run time with Qt's own rcc tool, so the test is skipped where
    // that tool is not installed.
    const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc");
    if (!QFileInfo(rcc).isExecutable())
        GTEST_SKIP() << "rcc not found";
    writeFile(path(QStringLiteral("NOTE.TXT")), QStringLiteral("Ред 1\nРед 2").toUtf8());
    writeFile(path(QStringLiteral("r.qrc")),
              "<RCC><qresource prefix=\"/\"><file>NOTE.TXT</file></qresource></RCC>");
    const QString data = path(QStringLiteral("r.rcc"));
    QProcess process;
    // The .qrc file names NOTE.TXT by a relative path, and rcc itself is given "r.qrc" without a
    // folder.
    process.setWorkingDirectory(m_dir.path());
    process.start(rcc, {QStringLiteral("--binary"), QStringLiteral("-o"), data, QStringLiteral("r.qrc")});
    ASSERT_TRUE(process.waitForFinished());
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // From here on the compiled file is part of the ":/" tree of the whole process.
    ASSERT_TRUE(QResource::registerResource(data));

    RecordingMessageSink sink;
    // Resource names are case-sensitive, so "note.txt" is found only because the name is converted
    // to upper case first.
    EXPECT_EQ(str(LoadTextResource(QStringLiteral("note.txt"))), "Ред 1\nРед 2");
    EXPECT_TRUE(sink.messages().empty());
    // A missing resource gives empty text and exactly one error message, which shows the converted
    // name.
    EXPECT_EQ(LoadTextResource(QStringLiteral("nothing.txt")), QString());
    // Fatal, because the next lines read the first element.
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(str(sink.messages()[0].text), "Липсва ресурсът NOTHING.TXT");
    // Done before the fixture deletes the folder that holds the registered file.
    QResource::unregisterResource(data);
}

TEST_F(QdFilesTest, DebugSaveTextWritesNothingOutsideDebugMode)
{
    // A "debug" argument given to the test program itself, in any case, would defeat the purpose
    // of this test, so it stops here.
    ASSERT_FALSE(QCoreApplication::arguments().contains(QStringLiteral("debug"), Qt::CaseInsensitive));
    EXPECT_FALSE(IsDebugMode());
    DebugSaveText(QStringLiteral("x"), path(QStringLiteral("debug.txt")));
    // The folder exists and is writable, so the file is absent because of the mode and not because
    // of a failed write.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("debug.txt"))));
}

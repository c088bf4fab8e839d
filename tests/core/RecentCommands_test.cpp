/*
 * Checks the use counts of commands kept in the [Recent] section of dolm.ini: how they are loaded
 * and ordered, and how counting a use rewrites the file. LoadRecentCommands is given the path,
 * while CountRecentUse takes only a name and finds the file through the program folder, so the
 * fixture points that folder at a temporary one.
 */
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ProgramFolder.h"
#include "RecentCommands.h"
#include "TIniFile.h"

namespace {

QByteArray readFile(const QString &name)
{
    QFile file(name);
    // A file that cannot be opened reads as empty here, so a missing one and an empty one look the
    // same.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    // ASSERT_TRUE leaves only this helper; the calling test goes on after a failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The program folder is a fresh temporary folder; no notifier is installed.
class RecentCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetProgramFolder(m_dir.path());
        SetRecentUseNotifier({});
    }
    void TearDown() override
    {
        // The notifier and the program folder outlive the fixture. A notifier left installed could
        // refer to a local variable of a finished test.
        SetRecentUseNotifier({});
        SetProgramFolder(QString());
    }

    QString ini() const { return m_dir.filePath(QStringLiteral("dolm.ini")); }

    static std::vector<std::pair<QString, int>> names(const std::vector<TDolmFunc> &commands)
    {
        std::vector<std::pair<QString, int>> result;
        for (const TDolmFunc &f : commands)
            result.emplace_back(f.Name, f.Count);
        return result;
    }

    QTemporaryDir m_dir;
};

struct LoadCase {
    const char *name;
    const char *ini; // nullptr: no file
    std::vector<std::pair<QString, int>> expected;
};

class RecentCommandsLoad : public RecentCommandsTest, public testing::WithParamInterface<LoadCase>
{
};

TEST_P(RecentCommandsLoad, ReadsTheFirstKeysOrderedByCount)
{
    const LoadCase &c = GetParam();
    // With no text the file is not created, so the load meets a missing one.
    if (c.ini)
        writeFile(ini(), QByteArray(c.ini));
    EXPECT_EQ(names(LoadRecentCommands(ini())), c.expected);
}

// Sixteen keys: the last one, the most used, lies past the fifteen read.
const char s_sixteenKeys[] = "[Recent]\nK1=1\nK2=1\nK3=1\nK4=1\nK5=1\nK6=1\nK7=1\nK8=1\nK9=1\n"
                             "K10=1\nK11=1\nK12=1\nK13=1\nK14=2\nK15=1\nK16=99\n";

// Case names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. In the first case N2 and N5 tie at 5 and keep their file order, and the N2=9
// under [Hints] is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentCommandsLoad,
    testing::Values(
        LoadCase{"ties_keep_file_order",
                 "[Hints]\nN2=9\n[Recent]\nN1=3\nN2=5\nAHMMenuItem4=3\nN5=5\nN7=4\n",
                 {{"N2", 5}, {"N5", 5}, {"N7", 4}, {"N1", 3}, {"AHMMenuItem4", 3}}},
        LoadCase{"no_number_counts_zero", "[recent]\nN1=много\nN2=1\nN3=\nN4=0\n",
                 {{"N2", 1}, {"N1", 0}, {"N3", 0}, {"N4", 0}}},
        LoadCase{"first_fifteen_keys_only", s_sixteenKeys,
                 {{"K14", 2}, {"K1", 1}, {"K2", 1}, {"K3", 1}, {"K4", 1}, {"K5", 1}, {"K6", 1},
                  {"K7", 1}, {"K8", 1}, {"K9", 1}, {"K10", 1}, {"K11", 1}, {"K12", 1},
                  {"K13", 1}, {"K15", 1}}},
        LoadCase{"empty_section", "[Recent]\n[NotRemind]\nGVRS=1\n", {}},
        LoadCase{"no_section", "[Hints]\nN2=1\n", {}},
        LoadCase{"no_file", nullptr, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RecentCommandsTest, IniIsThatOfTheProgramFolder)
{
    EXPECT_EQ(QDir(RecentIniFileName()).absolutePath(), QDir(ini()).absolutePath());
}

TEST_F(RecentCommandsTest, CountingAddsOneKeepsFirstUseOrderAndOtherKeys)
{
    // N2 also stands under [hints], where it must stay 0; the comment line and the CRLF line ends
    // must survive too.
    const QByteArray before = "; бележка\r\n[hints]\r\nN2=0\r\n[Recent]\r\nN1=7\r\n";
    writeFile(ini(), before);
    int notified = 0;
    SetRecentUseNotifier([&notified] { ++notified; });

    CountRecentUse(QStringLiteral("N2"));
    CountRecentUse(QStringLiteral("N1"));
    CountRecentUse(QStringLiteral("N2"));
    CountRecentUse(QStringLiteral("AHMMenuItem4"));

    // N1 goes from 7 to 8 in its place; the new keys are appended in the order of their first use.
    EXPECT_EQ(readFile(ini()), QByteArray("; бележка\r\n[hints]\r\nN2=0\r\n[Recent]\r\nN1=8\r\n"
                                          "N2=2\r\nAHMMenuItem4=1\r\n"));
    EXPECT_EQ(notified, 4);
    EXPECT_EQ(names(LoadRecentCommands(ini())),
              (std::vector<std::pair<QString, int>>{{"N1", 8}, {"N2", 2}, {"AHMMenuItem4", 1}}));

    // Without a notifier the count is still kept.
    SetRecentUseNotifier({});
    CountRecentUse(QStringLiteral("N2"));
    EXPECT_EQ(TIniFile(ini()).ReadInteger(QStringLiteral("Recent"), QStringLiteral("N2"), 0), 3);
    // Still 4: the removed notifier was not called for the fifth use.
    EXPECT_EQ(notified, 4);
}

} // namespace

/*
 * Checks how the version manifest is read and written, how a file's version text is taken from it,
 * and how versions are compared. The manifest is a tab-separated text with a fixed first line,
 * then name, version and SHA-256 per line. A recorded version counts only while the file's content
 * still has the recorded hash, so the tests write real files and a manifest into a temporary
 * folder and then change one of them.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "QdFiles.h"
#include "QdVersion.h"
#include "TVersionManifest.h"

namespace {

// Gives 64 lower-case hex digits, the only form of the hash that the manifest reader accepts.
QByteArray sha(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

class VersionManifest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    void write(const QString &name, const QByteArray &bytes)
    {
        // Creates the parent folder first, as names such as sub/table.dat would otherwise fail to
        // open.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir m_dir;
};

TEST_F(VersionManifest, ReadingRules)
{
    const QByteArray a(64, 'a');
    const QByteArray b(64, 'b');
    const QByteArray text = "qdVersions 1\r\n"
                            "# comment\tx\t" + a + "\n"
                            "\n"
                            "one.txt\t1.2.3.4\t" + a + "\textra\tfields\r\n"
                            "one.txt\t9.9.9.9\t" + b + "\n"
                            "none.bin\t-\t" + b + "\n"
                            "bad-version\t1.2.3\t" + a + "\n"
                            "bad-sha\t1.2.3.4\t" + a.toUpper() + "\n"
                            "short-sha\t1.2.3.4\tabc\n"
                            "two-fields\t1.2.3.4\n"
                            "sub/dir.txt\t0.0.1.0\t" + b + "\n";
    const TVersionManifest manifest = TVersionManifest::Parse(text);
    EXPECT_TRUE(manifest.isPresent());
    EXPECT_EQ(manifest.entries().keys(), (QStringList{"none.bin", "one.txt", "sub/dir.txt"}));
    EXPECT_EQ(manifest.find(QStringLiteral("one.txt"))->version, QStringLiteral("1.2.3.4"));
    EXPECT_EQ(manifest.find(QStringLiteral("one.txt"))->sha256, a);
    EXPECT_EQ(manifest.find(QStringLiteral("none.bin"))->version, QStringLiteral("-"));
}

TEST_F(VersionManifest, AnotherFirstLineCountsAsAbsent)
{
    // The first line must match exactly, including its case and the lack of a leading space. A
    // valid entry follows each header, so the empty result can only come from the header.
    for (const QByteArray header : {QByteArray("qdVersions 2"), QByteArray("QDVERSIONS 1"), QByteArray(""),
                                    QByteArray(" qdVersions 1")}) {
        const TVersionManifest manifest =
            TVersionManifest::Parse(header + "\none.txt\t1.2.3.4\t" + QByteArray(64, 'a') + "\n");
        EXPECT_FALSE(manifest.isPresent()) << header.constData();
        EXPECT_TRUE(manifest.entries().isEmpty());
    }
}

TEST_F(VersionManifest, WrittenSortedAndReadBack)
{
    TVersionManifest manifest;
    // Added in the reverse of the expected order, to show that the output is sorted by name. The
    // empty version of a.txt is written as "-", which keeps the line at three fields.
    manifest.set(QStringLiteral("z.txt"), QStringLiteral("1.0.0.0"), QByteArray(64, '1'));
    manifest.set(QStringLiteral("a.txt"), QString(), QByteArray(64, '2'));
    ASSERT_TRUE(manifest.write(m_dir.path()));
    QFile file(path(TVersionManifest::FileName()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "qdVersions 1\na.txt\t-\t" + QByteArray(64, '2') + "\nz.txt\t1.0.0.0\t"
                                  + QByteArray(64, '1') + "\n");
    EXPECT_EQ(TVersionManifest::Read(m_dir.path()).entries().size(), 2);
}

TEST_F(VersionManifest, FileVersionTextFollowsTheManifestWhileTheContentMatches)
{
    write(QStringLiteral("data.cab"), "cabinet");
    write(QStringLiteral("sub/table.dat"), "table");
    // This file has both an embedded marker and a manifest entry with the right hash, so only the
    // order of precedence decides which version is shown.
    write(QStringLiteral("tool"), "x" + FileVersionMarker() + '\0');
    write(QStringLiteral("empty"), "");
    write(TVersionManifest::FileName(),
          "qdVersions 1\n"
          "data.cab\t2.1.5.7\t" + sha("cabinet") + "\n"
          "sub/table.dat\t3.0.12.0\t" + sha("table") + "\n"
          "tool\t9.9.9.9\t" + sha("x" + FileVersionMarker() + '\0') + "\n"
          "empty\t1.0.0.1\t" + sha("") + "\n"
          "unversioned\t-\t" + sha("u") + "\n");
    write(QStringLiteral("unversioned"), "u");
    EXPECT_EQ(FileVersionText(path(QStringLiteral("data.cab")), false), QStringLiteral("2.1.05"));
    EXPECT_EQ(FileVersionText(path(QStringLiteral("data.cab")), true), QStringLiteral("2.1.05.7"));
    EXPECT_EQ(FileVersionText(path(QStringLiteral("sub/table.dat")), true), QStringLiteral("3.0.12.0"));
    EXPECT_EQ(FileVersionText(path(QStringLiteral("empty")), true), QStringLiteral("1.0.00.1"));
    // The hash matches here, but "-" means that no version is known, so the text is empty.
    EXPECT_EQ(FileVersionText(path(QStringLiteral("unversioned")), true), QString());
    // The embedded marker wins over the manifest.
    const auto marker = FindFileVersionMarker(FileVersionMarker() + '\0');
    ASSERT_TRUE(marker.has_value());
    EXPECT_EQ(FileVersionText(path(QStringLiteral("tool")), true), FormatFileVersion(*marker, true));
    // Changed behind the updater's back: no version any more.
    write(QStringLiteral("data.cab"), "cabinet!");
    EXPECT_EQ(FileVersionText(path(QStringLiteral("data.cab")), true), QString());
    EXPECT_EQ(FileVersionText(path(QStringLiteral("missing")), true), QString());
}

struct CompareCase {
    const char *name;
    const char *a;
    const char *b;
    // No value means that the two texts cannot be compared, which is different from 0 for equal
    // versions.
    std::optional<int> sign;
};

class VersionOrder : public testing::TestWithParam<CompareCase>
{
};

TEST_P(VersionOrder, ComparesNumerically)
{
    const CompareCase &c = GetParam();
    const std::optional<int> result = CompareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
    ASSERT_EQ(result.has_value(), c.sign.has_value());
    // Only the sign is compared, so the function may return any positive or negative number. The
    // check above guarantees that the expected sign is present too.
    if (result)
        EXPECT_EQ((*result > 0) - (*result < 0), *c.sign);
}

INSTANTIATE_TEST_SUITE_P(Table, VersionOrder,
                         testing::Values(CompareCase{"multi_digit", "1.0.100", "1.0.25", 1},
                                         CompareCase{"equal_padded", "1.0.25", "1.0.25.0", 0},
                                         CompareCase{"missing_component", "2", "1.9.9.9", 1},
                                         CompareCase{"lower", "1.0.09", "1.0.10", -1},
                                         CompareCase{"letter", "1.0a", "1.0", std::nullopt},
                                         CompareCase{"empty", "", "1.0", std::nullopt},
                                         CompareCase{"five_components", "1.2.3.4.5", "1", std::nullopt}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

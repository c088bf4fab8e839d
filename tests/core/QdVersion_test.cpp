/*
 * Checks how a version is read from the bytes of a program file, how the marker that carries it is
 * spelled, and how two version texts compare. The file tests put a program into a temporary
 * folder, by copying the running one or writing chosen bytes, and pass its path to
 * FileVersionText. Where no well-formed marker is found they expect an empty text. What concerns
 * the suite's own version is computed from the QD_VERSION_ macros, not written out.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "QdFiles.h"
#include "QdVersion.h"

namespace {

// The literal's bytes, NULs included.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N])
{
    // N counts the NUL that ends the literal, so N - 1 drops that one only; a "\0" spelled at the
    // end of the text stays in the array.
    return QByteArray(text, N - 1);
}

QString CompiledVersion(bool withBuild)
{
    // The release is padded to two digits, so 9 gives "1.0.09" and 123 stays "123"; the build is
    // added unpadded.
    QString text = QString::asprintf("%d.%d.%.2d", QD_VERSION_MAJOR, QD_VERSION_MINOR, QD_VERSION_RELEASE);
    if (withBuild)
        text += QStringLiteral(".%1").arg(QD_VERSION_BUILD);
    return text;
}

class FileVersionTest : public ::testing::Test
{
protected:
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString file = m_dir.filePath(name);
        // WriteOnly truncates, so the cases can reuse one name without bytes of a longer earlier
        // one; the destructor closes the file on return.
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }

    QTemporaryDir m_dir;
};

TEST_F(FileVersionTest, ACopyOfAProgramOfTheSuiteGivesTheSuiteVersion)
{
    // This test program links the helper library and so carries the marker; its
    // copy is another file, read from its bytes.
    const QString copy = m_dir.filePath(QStringLiteral("qdUpdate"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    EXPECT_EQ(FileVersionText(copy, false), CompiledVersion(false));
    EXPECT_EQ(FileVersionText(copy, true), CompiledVersion(true));
    // The running program keeps its compiled version.
    EXPECT_EQ(FileVersionText(QCoreApplication::applicationFilePath(), true), CompiledVersion(true));
}

TEST_F(FileVersionTest, ReadsTheFirstWellFormedMarker)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *withBuild;
        const char *withoutBuild;
    };
    const Case cases[] = {
        {"another version", Bytes("\x7f" "ELF....@M1.0.9.3\0tail"), "1.0.09.3", "1.0.09"},
        {"a release of 100 or more", Bytes("@M2.11.123.45\0"), "2.11.123.45", "2.11.123"},
        {"malformed ones are skipped", Bytes("@M\0@M1.2\0@M1.2.3.x\0"
                                                  "@M1.2.3.4.5\0@M3.4.5.6"),
         "3.4.05.6", "3.4.05"},
        {"component too long", Bytes("@M123456.0.0.0\0"), "", ""},
        {"no marker", QByteArray("just some bytes 1.0.16.0"), "", ""},
        {"empty file", QByteArray(), "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Markers are spelled "@M" here, so that this program's own file holds
        // no version but its own.
        QByteArray bytes = c.bytes;
        bytes.replace("@M", FileVersionMarkerPrefix());
        const QString file = Write(QStringLiteral("program"), bytes);
        EXPECT_EQ(FileVersionText(file, true), QString::fromLatin1(c.withBuild));
        EXPECT_EQ(FileVersionText(file, false), QString::fromLatin1(c.withoutBuild));
    }
    // A missing file and a folder give an empty text, not an error.
    EXPECT_EQ(FileVersionText(m_dir.filePath(QStringLiteral("missing")), true), QString());
    EXPECT_EQ(FileVersionText(m_dir.path(), true), QString());
}

TEST(FileVersionMarker, IsTheSuiteVersionAfterThePrefix)
{
    // The marker holds plain numbers: release 9 is stored as "9" and padded only in the text
    // shown.
    EXPECT_EQ(FileVersionMarker(),
              FileVersionMarkerPrefix()
                  + QByteArray::number(QD_VERSION_MAJOR) + '.' + QByteArray::number(QD_VERSION_MINOR) + '.'
                  + QByteArray::number(QD_VERSION_RELEASE) + '.' + QByteArray::number(QD_VERSION_BUILD));
    EXPECT_EQ(QByteArray(KeepFileVersionMarker()), FileVersionMarker());
}

TEST(CompareVersions, ComparesComponentsAsNumbers)
{
    struct Case {
        const char *a;
        const char *b;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"1.0.16", "1.0.16", 0},
        {"1.0.15", "1.0.16", -1},
        {"1.0.17", "1.0.16", 1},
        {"1.0.100", "1.0.16", 1},
        {"1.0.09", "1.0.16", -1},
        {"1.1.00", "1.0.16", 1},
        {"2", "1.9.99.99", 1},
        {"1.0", "1.0.0.0", 0},
        {"1.0.16.1", "1.0.16", 1},
        {"", "1.0.16", std::nullopt},
        {"1.0.x", "1.0.16", std::nullopt},
        {"1.0.16", "1..16", std::nullopt},
        {"1.0.16.0.1", "1.0.16", std::nullopt},
        {"-1.0", "1.0", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CompareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected);
    }
}

} // namespace


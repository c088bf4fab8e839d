/*
 * Runs the writer from collected lines to saved bytes and compares the file on disk, where
 * encoding and line ends show. One test overwrites a longer file, the other aims at a missing
 * folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "EQdException.h"
#include "QStringPrinter.h"
#include "TVedomostWriter.h"

namespace {

// A file that cannot be opened yields a marker text, so it does not pass for one saved empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The report file holds the lines in code page 1251 with CR LF, and nothing of a
// longer text the file held before.
TEST(TVedomostWriter, SaveReplacesTheFileWithTheEncodedLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.tmp"));
    {
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write(QByteArray(500, 'x'));
    }
    TVedomostWriter writer;
    writer.WriteLine(QStringLiteral("Ведомост 1"));
    // An empty line leaves a bare CR LF; the euro sign is byte 88 in the code page, while ≈ has no
    // code there and becomes a question mark.
    writer.WriteLines({QString(), QStringLiteral("€ ≈")});
    writer.Save(path);
    EXPECT_EQ(readAll(path), QByteArray("\xC2\xE5\xE4\xEE\xEC\xEE\xF1\xF2 1\r\n\r\n\x88 ?\r\n"));
}

TEST(TVedomostWriter, AFileThatCannotBeWrittenRaisesItsName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/report.tmp"));
    TVedomostWriter writer;
    writer.WriteLine(QStringLiteral("ред"));
    try {
        writer.Save(path);
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Грешка при запис на файла ") + path);
    }
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace

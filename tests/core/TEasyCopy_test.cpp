/*
 * Runs TEasyCopy on real files in a temporary folder, with the free-space query and the block
 * writer replaced by lambdas, so that a full disk or a failed write can be staged. Each table case
 * becomes one run of CopiesOrLeavesTheOldDestination: files are written and answers queued, the
 * copy is set up and executed, then the messages, the destination's bytes and the folder's
 * contents are compared. The rule behind the checks is all or nothing: a failed copy leaves the
 * old destination as it was, or none, and no temporary file. The later tests cover the progress
 * bar, a shrinking source, a folder in the way and the real free-space query.
 */
#include <deque>
#include <functional>
#include <ostream>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "IWaitingForm.h"
#include "MessageSink.h"
#include "RecordingMessageSink.h"
#include "RecordingWaitingForm.h"
#include "TEasyCopy.h"

namespace {

// The question expected for each free-space query that returns less than the source size. The
// answer mrYes leads to another query, mrNo ends the copy.
const QString kRoom = QStringLiteral("Не достига място на диска! Да опитам ли пак?");

// Gives the same bytes for the same arguments. The pattern repeats every 251 bytes, which does not
// divide the 64000-byte step of the copy, so a lost, repeated or swapped full block shows up when
// the contents are compared. With seed 3 the bytes begin 3, 10, 17, and index 36 gives 3 + 252 %
// 251 = 4.
QByteArray bytes(qint64 size, char seed)
{
    // The loop below sets each byte, so nothing uninitialized is read; size 0 gives an empty
    // array.
    QByteArray data(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        data[i] = static_cast<char>(seed + i * 7 % 251);
    return data;
}

// One copy: a source of some size, perhaps an older destination, the free space the
// volume reports on each query, the writer's behaviour and the answers to questions.
struct CopyCase {
    // Becomes part of the test's name, so GoogleTest needs it unique and made of letters, digits
    // or underscores.
    std::string name;
    qint64 sourceSize = 0;
    bool destinationExists = false;
    // With false and an existing destination, the copy is expected to fail without a message or a
    // question.
    bool overwrite = true;
    // Must hold at least one value, because the query lambda calls front(). Exactly enough room is
    // enough: 5000 bytes fit in 5000 but not in 4999, and an empty source fits in 0.
    std::deque<qint64> freeSpace;          // the last value repeats
    // The count of blocks starts at 0, so -1 matches none and each write goes through.
    int failingBlock = -1;                 // 0-based block whose writes fail
    int failuresOfThatBlock = 0;           // how many of its attempts fail
    // The folder is never made, so creating the file fails again after mrYes and the same question
    // returns until mrNo.
    bool destinationInMissingFolder = false;
    // One answer for each question, in the order asked.
    std::vector<int> answers;
    bool result = true;
    QStringList messages;                  // filled with the destination's path by %1
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const CopyCase &c, std::ostream *os) { *os << c.name; }

// GoogleTest builds a new fixture for each case, so the folder and the recorded messages start
// empty every time.
class EasyCopyTest : public testing::TestWithParam<CopyCase>
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    static void write(const QString &name, const QByteArray &data)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(data), data.size());
    }

    // A file that cannot be opened reads as empty, just like a file of 0 bytes. That is why the
    // tests also check existence or the folder's listing.
    static QByteArray read(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Hidden files are included so that a temporary file with a leading dot is seen too. Folders
    // are left out, and the order is by name.
    QStringList leftovers() const
    {
        return QDir(m_dir.path())
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_dir;
    RecordingMessageSink m_messages;
    RecordingWaitingFormFactory m_bars;
};

TEST_P(EasyCopyTest, CopiesOrLeavesTheOldDestination)
{
    const CopyCase &c = GetParam();
    const QByteArray source = bytes(c.sourceSize, 3);
    // Length and seed differ from those of the source, so old and new contents cannot be mistaken
    // for each other.
    const QByteArray old = bytes(1000, 90);
    write(path(QStringLiteral("src.bin")), source);
    const QString destination = c.destinationInMissingFolder
        ? path(QStringLiteral("missing/dst.bin"))
        : path(QStringLiteral("dst.bin"));
    if (c.destinationExists)
        write(destination, old);
    for (int answer : c.answers)
        m_messages.answer(answer);

    // The parameter is const and shared, so the lambda uses up a copy.
    std::deque<qint64> freeSpace = c.freeSpace;
    int block = -1;
    int failures = 0;
    TEasyCopy copy(
        [&](const QString &folder) {
            EXPECT_EQ(folder, QFileInfo(destination).absolutePath());
            const qint64 value = freeSpace.front();
            // The last value stays for further queries. With {10, 4999, 5000} and a source of 5000
            // bytes, the first two queries each raise a question and the third lets the copy go
            // on.
            if (freeSpace.size() > 1)
                freeSpace.pop_front();
            return value;
        },
        [&](QFileDevice &file, QByteArrayView data) {
            // A call after a success starts the next block; a call after a failure is another
            // attempt at the same one. With failingBlock 1 and 2 failures, the calls count as
            // block 0, then 1, 1, 1, then 2.
            if (failures == 0)
                ++block;
            if (block == c.failingBlock && failures < c.failuresOfThatBlock) {
                ++failures;
                // Half of the block is already in the file when the failure is reported, so the
                // final comparison holds only if the next attempt starts from the block's
                // beginning.
                file.write(data.data(), data.size() / 2); // a torn write
                return false;
            }
            failures = 0;
            return TEasyCopy::WriteBlock(file, data);
        });
    auto bar = CreateWaitingForm(QString(), false, true, 0);
    copy.SetSource(path(QStringLiteral("src.bin")));
    copy.SetDestination(destination);
    copy.SetOverwrite(c.overwrite);
    copy.SetProgressBar(bar.get());

    EXPECT_EQ(copy.Execute(), c.result);

    QStringList expected;
    // replace() changes the string in place, hence the copy of the const message.
    for (const QString &m : c.messages)
        expected << QString(m).replace(QStringLiteral("%1"), destination);
    EXPECT_EQ(m_messages.texts(), expected);
    EXPECT_EQ(m_messages.unansweredQuestions(), 0);
    if (c.result) {
        EXPECT_EQ(read(destination), source);
    } else if (c.destinationExists) {
        EXPECT_EQ(read(destination), old) << "the old destination is untouched";
    } else {
        EXPECT_FALSE(QFile::exists(destination)) << "no partial file";
    }
    // Built in name order, dst.bin before src.bin, to match the sorted listing.
    QStringList files;
    if (c.result || c.destinationExists)
        files << QStringLiteral("dst.bin");
    files << QStringLiteral("src.bin");
    if (!c.destinationInMissingFolder) {
        EXPECT_EQ(leftovers(), files) << "no temporary file is left";
    }
}

// Expected once per failed attempt: two failures give two messages and a good copy, while a block
// that keeps failing is given up after the third.
const QString kWriteError = QStringLiteral("Грешка при запис в %1");

// The cases name only the fields they set.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
INSTANTIATE_TEST_SUITE_P(Table, EasyCopyTest, testing::Values(
    CopyCase{.name = "OverwriteOffWithAnExistingDestination", .sourceSize = 500,
             .destinationExists = true, .overwrite = false, .freeSpace = {1 << 30},
             .result = false},
    CopyCase{.name = "OverwriteOnReplacesTheDestination", .sourceSize = 70000,
             .destinationExists = true, .freeSpace = {1 << 30}},
    CopyCase{.name = "ZeroByteSourceGivesAnEmptyFile", .sourceSize = 0, .freeSpace = {0}},
    CopyCase{.name = "TooLittleRoomAnsweredNo", .sourceSize = 5000,
             .freeSpace = {4999}, .answers = {mrNo}, .result = false, .messages = {kRoom}},
    CopyCase{.name = "TooLittleRoomAnsweredNoKeepsTheOldFile", .sourceSize = 5000,
             .destinationExists = true, .freeSpace = {4999}, .answers = {mrNo},
             .result = false, .messages = {kRoom}},
    CopyCase{.name = "RoomFreedAfterTwoPrompts", .sourceSize = 5000,
             .freeSpace = {10, 4999, 5000}, .answers = {mrYes, mrYes},
             .messages = {kRoom, kRoom}},
    CopyCase{.name = "CreatePromptRefused", .sourceSize = 5000, .freeSpace = {1 << 30},
             .destinationInMissingFolder = true, .answers = {mrYes, mrNo}, .result = false,
             .messages = {QStringLiteral("Не мога да създам %1! Да опитам ли пак?"),
                          QStringLiteral("Не мога да създам %1! Да опитам ли пак?")}},
    CopyCase{.name = "OneFailedWriteIsRetried", .sourceSize = 150000,
             .destinationExists = true, .freeSpace = {1 << 30}, .failingBlock = 1,
             .failuresOfThatBlock = 2, .messages = {kWriteError, kWriteError}},
    CopyCase{.name = "WriteFailingOnEveryAttemptGivesUp", .sourceSize = 150000,
             .destinationExists = true, .freeSpace = {1 << 30}, .failingBlock = 1,
             .failuresOfThatBlock = 99, .result = false,
             .messages = {kWriteError, kWriteError, kWriteError}}),
    [](const testing::TestParamInfo<CopyCase> &info) { return info.param.name; });
#pragma GCC diagnostic pop

using EasyCopyBarTest = EasyCopyTest;

// 150000 bytes make blocks of 64000, 64000 and 22000, so the bar moves to 64000, 128000 and
// 150000.
TEST_F(EasyCopyBarTest, SeveralBlocksSetTheMaximumAndAdvanceBeforeEachWrite)
{
    write(path(QStringLiteral("src.bin")), bytes(150000, 1));
    std::vector<int> positionsAtWrite;
    auto bar = CreateWaitingForm(QString(), false, true, 7);
    // The shift is done in qint64, because 1 << 40 does not fit in an int.
    TEasyCopy copy([](const QString &) { return qint64(1) << 40; },
                   [&](QFileDevice &file, QByteArrayView data) {
                       // Read before the block is written, so these values show that the bar has
                       // already counted the block in hand.
                       positionsAtWrite.push_back(bar->Position());
                       return TEasyCopy::WriteBlock(file, data);
                   });
    copy.SetSource(path(QStringLiteral("src.bin")));
    copy.SetDestination(path(QStringLiteral("dst.bin")));
    copy.SetProgressBar(bar.get());

    ASSERT_TRUE(copy.Execute());
    const auto &record = *m_bars.windows().front();
    EXPECT_EQ(record.maxima, std::vector<int>{150000});
    EXPECT_EQ(record.positions, (std::vector<int>{0, 64000, 128000, 150000}));
    EXPECT_EQ(positionsAtWrite, (std::vector<int>{64000, 128000, 150000}));
}

TEST_F(EasyCopyBarTest, ShortReadReportsTheSourceAndKeepsTheOldDestination)
{
    const QString source = path(QStringLiteral("src.bin"));
    write(source, bytes(200000, 1));
    write(path(QStringLiteral("dst.bin")), "old");
    // The source shrinks while the first block is written.
    TEasyCopy copy([](const QString &) { return qint64(1) << 40; },
                   [&](QFileDevice &file, QByteArrayView data) {
                       // Cuts the source to the one block already read, so the next read finds
                       // less than the expected 200000 bytes.
                       QFile::resize(source, TEasyCopy::BlockSize);
                       return TEasyCopy::WriteBlock(file, data);
                   });
    copy.SetSource(source);
    copy.SetDestination(path(QStringLiteral("dst.bin")));
    copy.SetOverwrite(true);

    EXPECT_FALSE(copy.Execute());
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("Грешка в ") + source + "!"});
    EXPECT_EQ(read(path(QStringLiteral("dst.bin"))), "old");
    EXPECT_EQ(leftovers(), (QStringList{QStringLiteral("dst.bin"), QStringLiteral("src.bin")}));
}

// No writer is passed, so the class uses its own. The folder standing at the destination must
// survive, and it is missing from leftovers() because only files are listed there.
TEST_F(EasyCopyBarTest, DestinationTakenByAFolderCannotBeReplaced)
{
    write(path(QStringLiteral("src.bin")), bytes(10, 1));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("dst.bin")));
    TEasyCopy copy([](const QString &) { return qint64(1) << 40; });
    copy.SetSource(path(QStringLiteral("src.bin")));
    copy.SetDestination(path(QStringLiteral("dst.bin")));
    copy.SetOverwrite(true);

    EXPECT_FALSE(copy.Execute());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("dst.bin"))).isDir());
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("src.bin")});
}

// FreeSpaceOf is static and needs no fixture. A missing folder and an empty path both count as 0
// bytes, which a copy treats as too little room for a source that is not empty.
TEST(EasyCopyFreeSpace, AFolderThatDoesNotExistHasNoRoom)
{
    const QTemporaryDir dir;
    EXPECT_EQ(TEasyCopy::FreeSpaceOf(dir.filePath(QStringLiteral("missing"))), 0);
    EXPECT_EQ(TEasyCopy::FreeSpaceOf(QString()), 0);
    EXPECT_GT(TEasyCopy::FreeSpaceOf(dir.path()), 0);
}

} // namespace

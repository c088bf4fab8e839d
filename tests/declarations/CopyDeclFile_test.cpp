/*
 * Checks how a declaration file is copied to a folder the user picks: the target's name, the
 * finished copy and the ways it can fail. The fixture makes a temporary folder current and puts
 * the source file, the target folder and dolm.ini there, while fakes replace the progress window
 * and the folder choice. Free space and the block writer are passed in as functions, so a full
 * disk or a failed write can be staged. The tests then compare the files on disk, the last copy
 * path in the run state, the messages and the number of open windows.
 */
#include "CopyDeclFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "DeclCopyFakes.h"
#include "ICopyWindow.h"
#include "IDeclFolderChooser.h"
#include "IWaitingForm.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"
#include "TDeclRunState.h"
#include "TIniFile.h"

namespace {

// The base name and the extension both depend on the file type, including the letter case of the
// extension, while the suffix goes in unchanged, with its own leading underscore.
TEST(DeclTargetName, PutsTheSuffixBeforeTheExtension)
{
    EXPECT_EQ(DeclTargetName(DeclFileType::Dekl1, QStringLiteral("_121212120_200904")),
              QStringLiteral("EMPL2000_121212120_200904.TXT"));
    EXPECT_EQ(DeclTargetName(DeclFileType::Dekl6, QStringLiteral("_1_2010")),
              QStringLiteral("NRA62007_1_2010.TXT"));
    EXPECT_EQ(DeclTargetName(DeclFileType::Notifications, QStringLiteral("_7")),
              QStringLiteral("UTD2003_7.txt"));
    // A number without a file type raises an error instead of giving a name.
    EXPECT_THROW(DeclTargetName(2, QString()), EAssertionFailed);
}

// The factory records what it made and what is open.
class FakeCopyWindowFactory final : public ICopyWindowFactory
{
public:
    // Counts itself in on construction and out on destruction, so open returns to 0 only when the
    // code under test has released the window, also when an exception unwinds it. It refers to its
    // factory, which must outlive it.
    class Window final : public ICopyWindow
    {
    public:
        explicit Window(FakeCopyWindowFactory &owner) : m_owner(owner) { ++m_owner.open; }
        ~Window() override { --m_owner.open; }
        void Show() override { m_owner.shown = true; }
        IWaitingForm &pb_all() override { return m_all; }
        IWaitingForm &pb_file() override { return m_file; }

    private:
        FakeCopyWindowFactory &m_owner;
        FakeCopyBar m_all;
        FakeCopyBar m_file;
    };
    std::unique_ptr<ICopyWindow> create(bool disableOthers) override
    {
        disabledOthers = disableOthers;
        return std::make_unique<Window>(*this);
    }
    int open = 0;
    bool shown = false;
    bool disabledOthers = false;
};

class ScriptedChooser final : public IDeclFolderChooser
{
public:
    // Answers with the prepared path and notes the folder and proposed name as "root|name". An
    // empty answer stands for a cancelled choice.
    QString ChooseSubdir(const QString &Root, const QString &FileName) override
    {
        calls << Root + QLatin1Char('|') + FileName;
        return answer;
    }
    QString answer;
    QStringList calls;
};

class CopyDeclFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // Saved before the change, because TearDown needs it to return to the former folder.
        m_saved = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_root.path()));
        // This path ends in a slash and dekl does not, so the tests add a separator only after
        // dekl.
        data = m_root.filePath(QStringLiteral("data")) + QLatin1Char('/');
        dekl = m_root.filePath(QStringLiteral("dekl"));
        ASSERT_TRUE(QDir().mkpath(data));
        ASSERT_TRUE(QDir().mkpath(dekl + QStringLiteral("/sub")));
        // The source's 13 bytes are what a finished copy must hold, and a failed copy must leave
        // them as they are.
        writeFile(data + QStringLiteral("EMPL2000.TXT"), "declaration\r\n");
        setDir(dekl + QLatin1Char('/'));
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time QTemporaryDir removes it.
    void TearDown() override { QDir::setCurrent(m_saved); }

    // ASSERT_TRUE needs a function returning void. A failure leaves only this helper; the calling
    // test goes on.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void setDir(const QString &dir)
    {
        TIniFile(m_root.filePath(QStringLiteral("dolm.ini")))
            .WriteString(QStringLiteral("Dekl"), QStringLiteral("Dir"), dir);
    }
    // By default there is 1 GiB free and the real block writer is used. A failure test replaces
    // these two and leaves the rest of the call alone.
    bool copy(TEasyCopy::FreeSpaceQuery freeSpace = [](const QString &) { return qint64(1) << 30; },
              TEasyCopy::BlockWriter writer = TEasyCopy::WriteBlock)
    {
        return CopyDeclFile(DeclFileType::Dekl1, QStringLiteral("_121212120_200904"), data, chooser,
                            state, std::move(freeSpace), std::move(writer));
    }

    QString data;
    QString dekl;
    ScriptedChooser chooser;
    TDeclRunState state;
    FakeCopyWindowFactory windows;
    // Declared after windows on purpose: members are destroyed in reverse order, so the
    // installation ends while the factory still exists.
    ScopedCopyWindowFactory installed{&windows};
    RecordingMessageSink sink;

private:
    QTemporaryDir m_root;
    QString m_saved;
};

TEST_F(CopyDeclFileTest, CopiesIntoTheChosenFolderOverwritingAnOldCopy)
{
    const QString target = dekl + QStringLiteral("/sub/EMPL2000_121212120_200904.TXT");
    // The old copy has 35 bytes against 13 in the new one, so writing over it without cutting it
    // short would leave a visible tail.
    writeFile(target, "old copy, longer than the new one\r\n");
    chooser.answer = target;

    EXPECT_TRUE(copy());

    // The chooser is asked once, starting from the folder set in dolm.ini and offering the name
    // with the suffix.
    EXPECT_EQ(chooser.calls, QStringList{dekl + QStringLiteral("/|EMPL2000_121212120_200904.TXT")});
    EXPECT_EQ(readFile(target), QByteArray("declaration\r\n"));
    EXPECT_EQ(state.LastCopyPath, target);
    EXPECT_TRUE(windows.shown);
    EXPECT_TRUE(windows.disabledOthers);
    EXPECT_EQ(windows.open, 0);
    EXPECT_TRUE(sink.messages().empty());
    // Hidden files are listed too, so a leftover temporary file would show up beside the copy.
    EXPECT_EQ(QDir(dekl + QStringLiteral("/sub")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("EMPL2000_121212120_200904.TXT")});
}

// Whatever the cause, the source, the target folder and the last copy path must be as before and
// the window must be gone. The cases differ in how far the copy gets, which askedChooser records.
TEST_F(CopyDeclFileTest, FailuresCopyNothingAndCloseTheWindow)
{
    struct Case {
        const char *name;
        QString dir;
        qint64 freeSpace;
        bool chooserCancels;
        bool writerFails;
        // Empty for the cancelled choice, which ends in EAbort with a message in the sink instead
        // of an EQdException text.
        QString error;
        bool askedChooser;
    };
    const QString noDiskette = QStringLiteral("Поставете дискета с достатъчно свободно място");
    // The first three stop at the folder although 1 MiB is reported free: an empty one, a bare
    // drive and a drive with a folder all get the diskette message. The fourth has a usable folder
    // but no space. None of these four reaches the chooser.
    const std::vector<Case> cases{
        {"dir_empty", QString(), 1 << 20, false, false, noDiskette, false},
        {"drive_form", QStringLiteral("a:\\"), 1 << 20, false, false, noDiskette, false},
        {"drive_with_folder", QStringLiteral("D:\\dekl\\"), 1 << 20, false, false, noDiskette, false},
        {"no_free_space", dekl, 0, false, false, QStringLiteral("Няма достатъчно свободно място"), false},
        {"chooser_cancelled", dekl, 1 << 20, true, false, QString(), true},
        {"write_fails", dekl, 1 << 20, false, true, QStringLiteral("Грешка при копиране"), true},
    };
    const QString target = dekl + QStringLiteral("/EMPL2000_121212120_200904.TXT");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setDir(c.dir);
        chooser.calls.clear();
        chooser.answer = c.chooserCancels ? QString() : target;
        sink.clear();
        state.LastCopyPath = QStringLiteral("/before");
        const qint64 space = c.freeSpace;
        const bool fails = c.writerFails;
        try {
            // With fails set the writer returns false without touching the file, which the copy
            // must turn into its error.
            copy([space](const QString &) { return space; },
                 [fails](QFileDevice &file, QByteArrayView block) {
                     return !fails && TEasyCopy::WriteBlock(file, block);
                 });
            ADD_FAILURE() << "no error";
        } catch (const EAbort &) {
            EXPECT_TRUE(c.error.isEmpty());
            EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Не сте избрали изходен файл!")});
        } catch (const EQdException &e) {
            EXPECT_EQ(e.message(), c.error);
            // Only the failed write may come as EAssertionFailed; the folder and space errors must
            // be another kind of EQdException.
            EXPECT_EQ(c.writerFails, dynamic_cast<const EAssertionFailed *>(&e) != nullptr);
        }
        EXPECT_EQ(chooser.calls.size(), c.askedChooser ? 1 : 0);
        EXPECT_FALSE(QFileInfo::exists(target));
        // The subfolder sub made by SetUp is not listed, as QDir::Files leaves folders out, so the
        // expected list is empty.
        EXPECT_EQ(QDir(dekl).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(readFile(data + QStringLiteral("EMPL2000.TXT")), QByteArray("declaration\r\n"));
        // The path is replaced only by a finished copy, so the value set before the call must
        // still be there.
        EXPECT_EQ(state.LastCopyPath, QStringLiteral("/before"));
        EXPECT_EQ(windows.open, 0);
    }
}

} // namespace

// The folder prompt of the backup command: a typed or picked path, accepted only
// when it names an existing folder.

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "RecordingMessageSink.h"
#include "TBackupFolderForm.h"

namespace {

// Gives each test a temporary folder for paths that exist and a sink that collects the form's
// messages.
class BackupFolderFormTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Builds a path without creating anything, so a test that needs the folder to exist has to
    // make it itself.
    QString folder(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    RecordingMessageSink m_sink;
};

} // namespace

// Covers the form before it is confirmed: its texts, an editable path box and the Browse button.
TEST_F(BackupFolderFormTest, StartsAtTheSuggestionAndTakesAPickedFolder)
{
    TBackupFolderForm form(QStringLiteral("/home/счетоводител"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Папка за архивиране"));
    EXPECT_EQ(form.FolderEdit()->text(), QStringLiteral("/home/счетоводител"));
    EXPECT_FALSE(form.FolderEdit()->isReadOnly());
    EXPECT_EQ(form.OkButton()->text(), QStringLiteral("Добре"));
    EXPECT_EQ(form.CancelButton()->text(), QStringLiteral("Отказ"));

    QStringList starts;
    // The first call returns a folder and the second an empty string, which stands for a cancelled
    // picker. The picked folder doesn't exist on disk, and its path is still put into the box.
    form.SetFolderPicker([&](QWidget *parent, const QString &start) {
        EXPECT_EQ(parent, &form);
        starts << start;
        return starts.size() == 1 ? folder(QStringLiteral("избрана")) : QString();
    });
    form.BrowseButton()->click();
    form.BrowseButton()->click();
    // The second start is the folder picked first, so the picker opens at the current text of the
    // box and not at the original suggestion.
    EXPECT_EQ(starts, (QStringList{QStringLiteral("/home/счетоводител"), folder(QStringLiteral("избрана"))}));
    EXPECT_EQ(form.FolderEdit()->text(), folder(QStringLiteral("избрана"))) << "a cancelled picker keeps the text";
}

// OK closes the form for a folder that exists. Otherwise it gives one message and leaves the form
// open for another try.
TEST_F(BackupFolderFormTest, ClosesOnlyOnAnExistingFolder)
{
    ASSERT_TRUE(QDir().mkpath(folder(QStringLiteral("копия"))));
    struct Case {
        QString typed;
        QStringList messages; // empty: accepted
    };
    // The last path has a space on each side. It is accepted, and Folder() returns it trimmed. The
    // empty text gets a message of its own, since there is no path to name.
    const Case cases[] = {
        {QStringLiteral("a:\\"), {QStringLiteral("Папката \"a:\\\" не съществува.")}},
        {folder(QStringLiteral("няма")), {QStringLiteral("Папката \"") + folder(QStringLiteral("няма"))
                                          + QStringLiteral("\" не съществува.")}},
        {QString(), {QStringLiteral("Въведете папка.")}},
        {QStringLiteral(" ") + folder(QStringLiteral("копия")) + QStringLiteral(" "), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        m_sink.clear();
        // A new form for each case, so neither the result nor the visibility carries over from the
        // one before.
        TBackupFolderForm form{QString()};
        // The form must be visible first, or isVisible() couldn't tell a closed form from one that
        // stayed open.
        form.show();
        form.FolderEdit()->setText(c.typed);
        form.OkButton()->click();
        EXPECT_EQ(m_sink.texts(), c.messages);
        EXPECT_EQ(form.isVisible(), !c.messages.isEmpty());
        EXPECT_EQ(form.result() == QDialog::Accepted, c.messages.isEmpty());
        if (c.messages.isEmpty())
            EXPECT_EQ(form.Folder(), folder(QStringLiteral("копия")));
    }
}

TEST_F(BackupFolderFormTest, ThePromptGivesTheFolderOrNothingAfterCancel)
{
    ASSERT_TRUE(QDir().mkpath(folder(QStringLiteral("копия"))));
    TBackupFolderPrompt prompt(nullptr);
    {
        // AskBackupFolder blocks while its dialog is open, so the steps to perform in the dialog
        // are set up before the call.
        ModalDriver<TBackupFolderForm> driver([&](TBackupFolderForm &form) {
            EXPECT_EQ(form.FolderEdit()->text(), QStringLiteral("/начало"));
            form.FolderEdit()->setText(folder(QStringLiteral("копия")));
            form.OkButton()->click();
        });
        EXPECT_EQ(prompt.AskBackupFolder(QStringLiteral("/начало")), folder(QStringLiteral("копия")));
        // Without this check a dialog that never appeared would leave the expectations inside the
        // driver unrun and unnoticed.
        EXPECT_TRUE(driver.ran());
    }
    {
        ModalDriver<TBackupFolderForm> driver([](TBackupFolderForm &form) { form.CancelButton()->click(); });
        // The suggested folder exists, so the empty result comes from Cancel and not from a failed
        // folder check.
        EXPECT_EQ(prompt.AskBackupFolder(folder(QStringLiteral("копия"))), QString());
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_TRUE(m_sink.texts().isEmpty());
}

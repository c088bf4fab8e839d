/*
 * Checks a dialog that offers a root folder and its direct subfolders and builds a full file path
 * from the chosen folder and a file name. The fixture makes a small folder tree in a temporary
 * directory, and the tests then click rows, edit the path or accept, and read the path back. The
 * last test goes through the chooser, which runs the dialog modally, so a driver must be armed
 * before each call.
 */
#include "TChooseSubdirForm.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"

namespace {

class TChooseSubdirFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.path() + QLatin1Char('/');
        // "A" and "a" need a file system that tells case apart. Only the first level is to be
        // listed, so "deeper" and ".hidden" must not appear, which leaves row 0 for the root and
        // rows 1 to 4 for A, a, b and c.
        for (const char *folder : {"b", "A", "a/deeper", ".hidden", "c"})
            ASSERT_TRUE(QDir().mkpath(root + QLatin1String(folder)));
    }
    static QStringList items(const TChooseSubdirForm &form)
    {
        QStringList result;
        for (int i = 0; i < form.Folders()->count(); ++i)
            result << form.Folders()->item(i)->text();
        return result;
    }
    // Emits the signal directly, so it works on a dialog that is not shown; row must be an
    // existing row.
    static void click(TChooseSubdirForm &form, int row)
    {
        emit form.Folders()->itemClicked(form.Folders()->item(row));
    }

    QString root;
    RecordingMessageSink sink;

private:
    QTemporaryDir m_dir;
};

TEST_F(TChooseSubdirFormTest, ListsTheRootFirstAndItsVisibleSubfolders)
{
    // The root given without its final "/".
    TChooseSubdirForm form(root.chopped(1), QStringLiteral("EMPL2000_1_200904.TXT"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Изберете папка или натиснете Enter"));
    EXPECT_EQ(items(form), (QStringList{root, root + QStringLiteral("A/"), root + QStringLiteral("a/"),
                                        root + QStringLiteral("b/"), root + QStringLiteral("c/")}));
    EXPECT_EQ(form.Folders()->currentRow(), 0);
    EXPECT_EQ(form.Path(), root + QStringLiteral("EMPL2000_1_200904.TXT"));
}

TEST_F(TChooseSubdirFormTest, AChosenFolderKeepsTheTypedName)
{
    TChooseSubdirForm form(root, QStringLiteral("EMPL2000.TXT"));
    form.PathEdit()->setText(root + QStringLiteral("мое.txt"));
    click(form, 3);
    EXPECT_EQ(form.Path(), root + QStringLiteral("b/мое.txt"));
    // A path without a name gets the given one back.
    form.PathEdit()->setText(root + QStringLiteral("c/"));
    click(form, 1);
    EXPECT_EQ(form.Path(), root + QStringLiteral("A/EMPL2000.TXT"));
}

TEST_F(TChooseSubdirFormTest, AMissingFolderIsRefusedAndTheWindowStays)
{
    TChooseSubdirForm form(root, QStringLiteral("EMPL2000.TXT"));
    form.show();
    form.PathEdit()->setText(root + QStringLiteral("няма/EMPL2000.TXT"));
    form.accept();
    EXPECT_TRUE(form.isVisible());
    // 0 is the result of a dialog that has not been accepted.
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Папка ") + root + QStringLiteral("няма/ не съществува!")});
    EXPECT_EQ(form.Path(), root + QStringLiteral("няма/EMPL2000.TXT"));
}

TEST_F(TChooseSubdirFormTest, TheChooserGivesThePathOnChoiceAndNothingOnCancel)
{
    TChooseSubdir chooser;
    {
        ModalDriver<TChooseSubdirForm> driver([](TChooseSubdirForm &form) {
            // Row 2 is "a/", after the root and "A/".
            emit form.Folders()->itemClicked(form.Folders()->item(2));
            for (QPushButton *button : form.findChildren<QPushButton *>())
                if (button->text() == QStringLiteral("Избор"))
                    button->click();
        });
        EXPECT_EQ(chooser.ChooseSubdir(root, QStringLiteral("EMPL2000.TXT")),
                  root + QStringLiteral("a/EMPL2000.TXT"));
        EXPECT_TRUE(driver.ran());
    }
    {
        ModalDriver<TChooseSubdirForm> driver([](TChooseSubdirForm &form) {
            for (QPushButton *button : form.findChildren<QPushButton *>())
                if (button->text() == QStringLiteral("Отказ"))
                    button->click();
        });
        // QString compares a null and an empty string as equal, so either would pass. The same
        // chooser is used again, and the first call's choice must not come back.
        EXPECT_EQ(chooser.ChooseSubdir(root, QStringLiteral("EMPL2000.TXT")), QString());
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_TRUE(sink.messages().empty());
}

} // namespace

/*
 * Checks that the please-wait window, created through the installed factory, disables the main
 * window while it is up and refuses to close, and that destroying it enables the main window
 * again.
 */
#include <QLabel>

#include <gtest/gtest.h>

#include "IPleaseWaitWindow.h"
#include "TBackupForm.h"

TEST(BackupFormTest, ShowsItsTextDisablesTheOthersAndCannotBeClosedByTheClerk)
{
    QWidget mainWindow;
    mainWindow.show();
    TBackupFormFactory factory;
    const ScopedPleaseWaitWindowFactory installed(&factory);
    {
        // The inner block sets the window's lifetime: leaving it is what ends the wait.
        std::unique_ptr<IPleaseWaitWindow> window = CreatePleaseWaitWindow();
        auto *form = dynamic_cast<TBackupForm *>(window.get());
        ASSERT_NE(form, nullptr);
        window->Show();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Моля почакайте..."));
        EXPECT_EQ(form->TextLabel()->text(), QStringLiteral("Данните се архивират..."));
        EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(mainWindow.isEnabled());
        form->close();
        EXPECT_TRUE(form->isVisible()) << "only the end of the archiver closes it";
    }
    EXPECT_TRUE(mainWindow.isEnabled());
}

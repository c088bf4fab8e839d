#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ICopyWindow.h"
#include "IWaitingForm.h"
#include "TCopyForm.h"
#include "TEasyCopy.h"

TEST(CopyFormTest, ShowsBothBarsAndTheCopyMovesTheFileBar)
{
    QWidget mainWindow;
    mainWindow.show();
    const QTemporaryDir dir;
    {
        // The block closes the file, so that its 130000 bytes are on disk before the copy reads
        // them.
        QFile source(dir.filePath(QStringLiteral("a.bin")));
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write(QByteArray(130000, 'x'));
    }
    TCopyFormFactory factory;
    // Declared after the factory it points to, so it is destroyed first and never refers to a dead
    // factory.
    const ScopedCopyWindowFactory installed(&factory);
    {
        std::unique_ptr<ICopyWindow> window = CreateCopyWindow(true);
        auto *form = dynamic_cast<TCopyForm *>(window.get());
        ASSERT_NE(form, nullptr);
        window->Show();
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(mainWindow.isEnabled()) << "the other windows wait";
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Копиране..."));
        QStringList labels;
        for (const QLabel *label : form->findChildren<QLabel *>())
            labels << label->text();
        EXPECT_EQ(labels, (QStringList{QStringLiteral("Общо копирани:"),
                                       QStringLiteral("Текущ файл:")}));
        EXPECT_EQ(form->AllBar()->objectName(), QStringLiteral("pb_all"));
        EXPECT_EQ(form->FileBar()->objectName(), QStringLiteral("pb_file"));

        // The two bars count differently: this one files, a single step of 1, the other bytes, up
        // to 130000.
        window->pb_all().SetMax(1);
        TEasyCopy copy;
        copy.SetSource(dir.filePath(QStringLiteral("a.bin")));
        copy.SetDestination(dir.filePath(QStringLiteral("b.bin")));
        copy.SetProgressBar(&window->pb_file());
        ASSERT_TRUE(copy.Execute());
        window->pb_all().StepBy(1);

        EXPECT_EQ(form->FileBar()->maximum(), 130000);
        EXPECT_EQ(form->FileBar()->value(), 130000);
        EXPECT_EQ(form->AllBar()->maximum(), 1);
        EXPECT_EQ(form->AllBar()->value(), 1);
        form->reject();
        EXPECT_TRUE(form->isVisible()) << "Esc does not close it";
    }
    // The block above destroyed the window, and that must release the main window again.
    EXPECT_TRUE(mainWindow.isEnabled());
}

// Callers use the bars without testing for null, so an object must come back even when nothing is
// installed.
TEST(CopyFormTest, WithoutAnInstalledWindowTheCopyWindowIsSilent)
{
    std::unique_ptr<ICopyWindow> window = CreateCopyWindow(true);
    window->Show();
    window->pb_file().SetPosition(5);
    EXPECT_EQ(window->pb_file().Position(), 5);
    EXPECT_EQ(dynamic_cast<TCopyForm *>(window.get()), nullptr);
}

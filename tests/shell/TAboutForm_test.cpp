/*
 * Checks the about window's version line, colour and captions, and that F7 or a click on the
 * picture toggles the credits while OK closes it as accepted.
 */
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "QdFiles.h"
#include "TAboutForm.h"

// The about window: its version line, its credits and its OK button.

TEST(TAboutFormTest, TheVersionLineJoinsTheProgramAndTheDataVersions)
{
    TAboutForm about(117);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("За"));
    EXPECT_EQ(about.VersionLabel()->text(),
              QStringLiteral("вер. ") + FileVersionText(QCoreApplication::applicationFilePath(), true)
                  + QStringLiteral(" {данни 117}"));
    // The comparison above would also hold with an empty version on both sides, so the text is
    // checked on its own.
    EXPECT_FALSE(FileVersionText(QCoreApplication::applicationFilePath(), true).isEmpty());
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(0x28, 0x94, 0xFF));
    EXPECT_EQ(about.OkButton()->text(), QStringLiteral("Добре"));
}

TEST(TAboutFormTest, F7AndThePictureToggleTheCreditsAndOkCloses)
{
    TAboutForm about(122);
    about.show();
    // isVisible() is false for a child of an unshown window, so the hidden credits prove something
    // only once the window is up.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_FALSE(about.CreditsPanel()->isVisible());
    QTest::keyClick(&about, Qt::Key_F7);
    EXPECT_TRUE(about.CreditsPanel()->isVisible());
    QTest::keyClick(&about, Qt::Key_F7);
    EXPECT_FALSE(about.CreditsPanel()->isVisible());
    QTest::mouseClick(about.Picture(), Qt::LeftButton);
    EXPECT_TRUE(about.CreditsPanel()->isVisible());
    // A double click must amount to one change: the single click before it showed the credits, and
    // they end up hidden.
    QTest::mouseDClick(about.Picture(), Qt::LeftButton);
    EXPECT_FALSE(about.CreditsPanel()->isVisible());
    about.OkButton()->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

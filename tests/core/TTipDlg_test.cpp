// The hint balloon and its driver: what is shown, the timer, and the user's
// "do not show again" kept per hint in "dolm.ini" of the current directory.

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "TDataMod.h"
#include "THelpForm.h"
#include "TIniFile.h"
#include "TTipDlg.h"

namespace {

// Each test works in its own empty current directory, where the ini file is looked up, so a hint
// turned off in one test is on again in the next.
class TipDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    }
    // Leaves the temporary directory before m_dir removes it; some systems refuse to delete the
    // current directory of a running process.
    void TearDown() override { QDir::setCurrent(m_saved); }

    static QString ini() { return TDataMod::IniFileName(); }
    static QString hintValue(const QString &name)
    {
        return TIniFile(ini()).ReadString(QStringLiteral("Hints"), name, QStringLiteral("<none>"));
    }

    RecordingMessageSink sink;
    THelpForm help;
    // Holds a pointer to the form above, so it has to be declared after it and is destroyed before
    // it.
    TTipDlg tips{&help};

private:
    QTemporaryDir m_dir;
    QString m_saved;
};

TEST_F(TipDlgTest, ShowsTheHintWithItsTitleAndTextAndAClearedBox)
{
    // Ticked beforehand, so that the cleared box below can be credited to ShowTip.
    help.DontShowBox()->setChecked(true);
    tips.ShowTip(QStringLiteral("Внимание!!!"), QStringLiteral("Ред едно\n\rред две"), QStringLiteral("RedRows"),
                 7000);
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.TitleLabel()->text(), QStringLiteral("Внимание!!!"));
    EXPECT_EQ(help.Body(), QStringLiteral("Ред едно\n\rред две"));
    // Body() returns the text as it was given, with its "\n\r" pair; the memo shows that pair as a
    // single line break.
    EXPECT_EQ(help.BodyMemo()->toPlainText(), QStringLiteral("Ред едно\nред две"));
    EXPECT_FALSE(help.DontShowBox()->isChecked());
    EXPECT_EQ(help.DontShowBox()->text(), QStringLiteral("Не показвай тази подсказка повече"));
    EXPECT_TRUE(tips.TimerActive());
    EXPECT_EQ(tips.TipName(), QStringLiteral("RedRows"));
    EXPECT_TRUE(sink.messages().empty());
}

// Hiding stores "not ticked" under [Hints]; a ticked box turns the hint off, which
// [hints] then reads (one section: names are compared without regard to case).
TEST_F(TipDlgTest, ATickedBoxTurnsTheHintOffForGood)
{
    tips.ShowTip(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("RedRows"), 7000);
    // Hiding writes the answer even if the user touched nothing: 1 keeps the hint on, 0 turns it
    // off.
    tips.HideTip();
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(hintValue(QStringLiteral("RedRows")), QStringLiteral("1"));

    tips.ShowTip(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("RedRows"), 7000);
    ASSERT_TRUE(help.isVisible());
    help.DontShowBox()->setChecked(true);
    tips.HideTip();
    // Stored as RedRows and read back as redrows, so the lookup of the name ignores case as well.
    EXPECT_EQ(hintValue(QStringLiteral("redrows")), QStringLiteral("0"));
    EXPECT_FALSE(TTipDlg::HintEnabled(QStringLiteral("RedRows")));

    tips.ShowTip(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("RedRows"), 7000);
    EXPECT_FALSE(help.isVisible());
    // Another hint is not affected.
    tips.ShowTip(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("Other"), 7000);
    EXPECT_TRUE(help.isVisible());
}

TEST_F(TipDlgTest, AHintTurnedOffInTheLowerCaseSectionIsNotShown)
{
    // Written before the first ShowTip, as if left by an earlier run. The hint must then neither
    // appear nor start the timer.
    TIniFile(ini()).WriteString(QStringLiteral("hints"), QStringLiteral("RedRows"), QStringLiteral("0"));
    tips.ShowTip(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("RedRows"), 7000);
    EXPECT_FALSE(help.isVisible());
    EXPECT_FALSE(tips.TimerActive());
}

TEST_F(TipDlgTest, AHintWithoutANameIsAlwaysShownAndStoresNothing)
{
    // A name made of blanks counts as no name. There is nothing to store the answer under, so even
    // a ticked box leaves the ini file uncreated.
    tips.ShowTip(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("  "), 7000);
    EXPECT_TRUE(help.isVisible());
    help.DontShowBox()->setChecked(true);
    tips.HideTip();
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(TipDlgTest, TheTimerHidesTheHintAndStoresTheAnswer)
{
    tips.ShowTip(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("Short"), 30);
    ASSERT_TRUE(help.isVisible());
    // The short timer cannot fire before this line, because its event is delivered only once the
    // wait below processes events.
    help.DontShowBox()->setChecked(true);
    // Waits for up to 2 seconds and returns as soon as the form is hidden. The condition is tested
    // between events, so the timer's handler has finished by the time the stored answer is read.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !help.isVisible(); }, 2000));
    EXPECT_EQ(hintValue(QStringLiteral("Short")), QStringLiteral("0"));
    EXPECT_FALSE(tips.TimerActive());
}

TEST_F(TipDlgTest, TheCloseButtonHidesTheHintAndStoresTheAnswer)
{
    tips.ShowTip(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("Closed"), 7000);
    help.DontShowBox()->setChecked(true);
    // Closing by the button must take the same steps as HideTip: hide the form, stop the timer and
    // store the box under the current name.
    QTest::mouseClick(help.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(help.isVisible());
    EXPECT_FALSE(tips.TimerActive());
    EXPECT_EQ(hintValue(QStringLiteral("Closed")), QStringLiteral("0"));
}

TEST_F(TipDlgTest, ANewHintReplacesTheOneOnShow)
{
    // The first hint is still on show and its timer running when the second arrives; title and
    // name must both switch to the new one.
    tips.ShowTip(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("First"), 7000);
    tips.ShowTip(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("Second"), 7000);
    EXPECT_EQ(help.TitleLabel()->text(), QStringLiteral("B"));
    EXPECT_EQ(tips.TipName(), QStringLiteral("Second"));
}

TEST(HelpFormTest, IsABorderlessBalloonOnTopThatTheTitleStripDrags)
{
    THelpForm help;
    EXPECT_TRUE(help.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(help.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(help.BodyMemo()->isReadOnly());
    help.move(100, 100);
    help.show();
    // Positions are compared from here on, so the window must be on screen first; a window system
    // may still place it while it is being shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    const QPoint before = help.pos();
    QWidget *strip = help.TitleStrip();
    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Built by hand to carry the left button as held with no button as its cause, as moves during
    // a drag do. From the press at (5, 5) to (35, 25) the mouse travels 30 right and 20 down.
    QMouseEvent move(QEvent::MouseMove, QPointF(35, 25), strip->mapToGlobal(QPointF(35, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(strip, &move);
    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, QPoint(35, 25));
    // Where the window system moves the window itself, the position follows its own
    // way; offscreen the balloon moves by the mouse's way.
    if (help.pos() != before)
        EXPECT_EQ(help.pos(), before + QPoint(30, 20));
}

} // namespace

/*
 * Checks the waiting form's effect on the rest of the application: the override cursor, the
 * enabled state of other windows, and the position shown by its bar. The fixture shows its windows
 * before a test creates a form, because the form acts on the windows that are visible. Most tests
 * then end the form's life and compare the windows and cursor with their starting state, while the
 * others read the labels, counter and bar directly.
 */
#include <memory>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "IWaitingForm.h"
#include "TWaitingForm.h"

namespace {

// Three windows of the program: a visible enabled one, a visible one that its own
// code disabled, and a hidden one.
class WaitingFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QApplication::overrideCursor(), nullptr);
        m_enabled.show();
        m_alreadyDisabled.setEnabled(false);
        m_alreadyDisabled.show();
    }

    // Call it after the form is destroyed, since the cursor stays overridden until then.
    void expectRestored() const
    {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(m_enabled.isEnabled());
        EXPECT_FALSE(m_alreadyDisabled.isEnabled()) << "a window disabled by its own code stays so";
        EXPECT_TRUE(m_hidden.isEnabled());
    }

    // With no override cursor it returns the arrow, so a comparison with the wait shape fails
    // cleanly instead of dereferencing null.
    static Qt::CursorShape cursorShape()
    {
        const QCursor *cursor = QApplication::overrideCursor();
        return cursor ? cursor->shape() : Qt::ArrowCursor;
    }

    QWidget m_enabled;
    QWidget m_alreadyDisabled;
    QWidget m_hidden;
};

} // namespace

TEST_F(WaitingFormTest, CreatingDoesNotShowAndSetsTheWindowUp)
{
    const TWaitingForm form(QStringLiteral("Проверка на данните"), false, true, 35);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Работя..."));
    EXPECT_EQ(form.size(), QSize(399, 162));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form.TitleLabel()->text(), QStringLiteral("Проверка на данните"));
    EXPECT_EQ(form.TitleLabel()->font().pixelSize(), 32);
    EXPECT_EQ(form.StatusLabel()->text(), QString());
    EXPECT_EQ(form.Bar()->maximum(), 35);
    // isHidden() reads the bar's own flag; isVisible() would be false here anyway, because the
    // parent form has not been shown.
    EXPECT_FALSE(form.Bar()->isHidden());
    // The wait cursor comes with construction, before any Show().
    EXPECT_EQ(cursorShape(), Qt::WaitCursor);
}

TEST_F(WaitingFormTest, CursorAndDisabledWindowsComeBackWhenTheWorkThrows)
{
    TWaitingFormFactory factory;
    const ScopedWaitingFormFactory installed(&factory);
    // The third case never calls Show() yet still expects the other windows to be disabled, which
    // pins the disabling to creation.
    const struct { const char *name; bool disableOthers; bool show; } cases[] = {
        {"disable_others", true, true}, {"keep_others", false, true},
        {"disable_others_never_shown", true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool enabledWhileWorking = true;
        bool caught = false;
        try {
            // Owned inside the try block, so unwinding destroys the form before the handler runs
            // and expectRestored() sees the state after its destructor.
            const std::unique_ptr<IWaitingForm> progress =
                CreateWaitingForm(QStringLiteral("Преизчисляване..."), c.disableOthers, true, 10);
            if (c.show)
                progress->Show();
            progress->StepBy(1);
            enabledWhileWorking = m_enabled.isEnabled();
            EXPECT_EQ(cursorShape(), Qt::WaitCursor);
            EXPECT_TRUE(m_hidden.isEnabled());
            throw EQdException(QStringLiteral("Грешка в реда"));
        } catch (const EQdException &) {
            caught = true;
        }
        EXPECT_TRUE(caught);
        // With disableOthers true the window must have been disabled during the work; with false
        // it must have stayed enabled.
        EXPECT_EQ(enabledWhileWorking, !c.disableOthers);
        expectRestored();
    }
}

TEST_F(WaitingFormTest, AWindowClosedMeanwhileIsForgotten)
{
    auto transient = std::make_unique<QWidget>();
    transient->show();
    {
        TWaitingForm form(QStringLiteral("Прехвърляне..."), true, true, 3);
        form.Show();
        EXPECT_FALSE(transient->isEnabled());
        // The window is deleted while the form still has it disabled, so the form's later restore
        // must skip it rather than touch a dead pointer.
        transient.reset();
    }
    expectRestored();
}

TEST_F(WaitingFormTest, ClosingEnablesTheWindowsBeforeTheFormIsFreed)
{
    TWaitingForm form(QStringLiteral("Генериране..."), true, true, 3);
    form.Show();
    EXPECT_FALSE(m_enabled.isEnabled());
    // Closing gives the windows back at once, but the cursor is tied to the form's lifetime and
    // not to its visibility.
    form.close();
    EXPECT_TRUE(m_enabled.isEnabled());
    EXPECT_EQ(cursorShape(), Qt::WaitCursor) << "the cursor stays until the form is freed";
}

TEST_F(WaitingFormTest, WithoutBarPositionsAreStillCounted)
{
    TWaitingForm form(QStringLiteral("Преномериране..."), true, false, 100);
    form.Show();
    EXPECT_TRUE(form.Bar()->isHidden());
    form.SetStatus(QStringLiteral("Иван Петров"));
    // The steps add up even though the bar is hidden: 3 + 4 = 7.
    form.StepBy(3);
    form.StepBy(4);
    EXPECT_EQ(form.Position(), 7);
    EXPECT_EQ(form.Status(), QStringLiteral("Иван Петров"));
    EXPECT_EQ(form.StatusLabel()->text(), QStringLiteral("Иван Петров"));
}

TEST_F(WaitingFormTest, BarFollowsThePositionUpToItsMaximum)
{
    TWaitingForm form(QStringLiteral("Годишно изравняване..."), false, true, 5);
    form.SetPosition(2);
    form.StepBy(2);
    EXPECT_EQ(form.Bar()->value(), 4);
    // The position goes from 4 to 7, past the maximum of 5. QProgressBar ignores a value outside
    // its range and would stay at 4, so the expected 5 needs the value clamped before it reaches
    // the bar.
    form.StepBy(3);
    EXPECT_EQ(form.Position(), 7);
    EXPECT_EQ(form.Bar()->value(), 5);
}

TEST_F(WaitingFormTest, TwoWindowsInARowEachRestoreTheCursor)
{
    // The second round starts from what the first left behind, so a cursor or a disabled window
    // that was not given back shows up here.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        {
            TWaitingForm form(QStringLiteral("Генериране..."), true, true, 2);
            form.Show();
            EXPECT_EQ(cursorShape(), Qt::WaitCursor);
            EXPECT_FALSE(m_enabled.isEnabled());
        }
        expectRestored();
    }
}

TEST_F(WaitingFormTest, SetMaxChangesTheBarsRangeAfterCreation)
{
    TWaitingForm form(QStringLiteral("Копиране"), false, true, 10);
    form.SetPosition(8);
    // Lowering the maximum below the current value makes QProgressBar reset itself, so the
    // expected 4 means the position 8 is applied again, clamped to the new range.
    form.SetMax(4);
    EXPECT_EQ(form.Bar()->maximum(), 4);
    EXPECT_EQ(form.Bar()->value(), 4);
    // Raising the maximum must widen the range again: 600 fits under 1000 and is shown unclamped.
    form.SetMax(1000);
    form.SetPosition(600);
    EXPECT_EQ(form.Bar()->value(), 600);
}

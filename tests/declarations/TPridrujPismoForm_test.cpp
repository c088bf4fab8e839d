// The month of the delivery papers: its captions and the checks it shares with the
// period chooser.

#include "TPridrujPismoForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "RetypeBox.h"

namespace {

// Presets 11/2005 in the dialog for each test. The warnings the dialog raises are read back from
// the sink instead of being answered on screen.
class PridrujPismoTest : public testing::Test
{
protected:
    // The dialog shown and active, preset with November 2005.
    void show(TPridrujPismoForm &form)
    {
        // The values go in before the dialog is shown. They are also the "last valid value" that
        // the refusal tests expect to see again.
        form.SetGodina(2005);
        form.SetMesec(11);
        form.show();
        form.activateWindow();
        // Without an active window QApplication::focusWidget() gives null and the focus checks
        // mean nothing. An ASSERT in this helper leaves only the helper, so the calling test still
        // runs on after a failure.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    RecordingMessageSink sink;
};

TEST_F(PridrujPismoTest, ShowsTheMonthItWasGivenUnderItsCaptions)
{
    TPridrujPismoForm form;
    show(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Придружително писмо"));
    EXPECT_EQ(form.MonthEdit()->text(), QStringLiteral("11"));
    EXPECT_EQ(form.YearEdit()->text(), QStringLiteral("2005"));
    EXPECT_EQ(form.Mesec(), 11);
    EXPECT_EQ(form.Godina(), 2005);
    EXPECT_EQ(form.OkButton()->text(), QStringLiteral("Добре"));
    EXPECT_TRUE(form.OkButton()->isDefault());
    EXPECT_EQ(form.CancelButton()->text(), QStringLiteral("Отказ"));
    QStringList labels;
    // The caption has no accessor here, so all child labels are searched and the label's place in
    // the layout does not matter.
    for (const QLabel *label : form.findChildren<QLabel *>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Месец/Година:")));
    EXPECT_EQ(QApplication::focusWidget(), form.MonthEdit());
}

// Leaving a box with a bad value warns, brings the last valid value back and keeps
// the focus in the box: the checks and texts of the period chooser.
TEST_F(PridrujPismoTest, ABadBoxWarnsAndGetsTheLastValidValueBack)
{
    struct Case {
        bool month;
        const char *typed;
        const char *warning;
    };
    // The pairs sit just outside the ranges: 0 and 13 around 1..12, 1979 and 2051 around
    // 1980..2050. "x" and the empty text stand for input that is no number.
    const Case cases[] = {
        {true, "13", "Не сте въвели валиден месец."},   {true, "0", "Не сте въвели валиден месец."},
        {true, "x", "Не сте въвели валиден месец."},    {false, "1979", "Не сте въвели валидна година."},
        {false, "2051", "Не сте въвели валидна година."}, {false, "", "Не сте въвели валидна година."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The sink outlives the passes of the loop; without clearing, the second case would
        // already count two messages.
        sink.clear();
        TPridrujPismoForm form;
        show(form);
        QLineEdit *box = c.month ? form.MonthEdit() : form.YearEdit();
        RetypeBox(box, QString::fromUtf8(c.typed));
        // Tab takes the focus out of the box, and leaving it is what starts the check.
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.warning)});
        // Guards the index below: with no message recorded, messages()[0] would read past the end.
        ASSERT_EQ(sink.messages().size(), 1u);
        EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtWarning);
        // Both boxes are compared, so a refused month must not disturb the year, nor the reverse.
        EXPECT_EQ(form.MonthEdit()->text(), QStringLiteral("11"));
        EXPECT_EQ(form.YearEdit()->text(), QStringLiteral("2005"));
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(form.Mesec(), 11);
        EXPECT_EQ(form.Godina(), 2005);
    }
}

TEST_F(PridrujPismoTest, TheLimitsAreTakenAndOkChecksTheBoxBeingTyped)
{
    {
        TPridrujPismoForm form;
        show(form);
        // 12, 1980 and, further down, 2050 are the outermost values still accepted.
        RetypeBox(form.MonthEdit(), QStringLiteral("12"));
        QTest::keyClick(form.MonthEdit(), Qt::Key_Tab);
        RetypeBox(form.YearEdit(), QStringLiteral("1980"));
        QTest::keyClick(form.YearEdit(), Qt::Key_Tab);
        EXPECT_TRUE(sink.messages().empty());
        EXPECT_EQ(form.Mesec(), 12);
        EXPECT_EQ(form.Godina(), 1980);
        // The year typed and OK pressed at once: the year box is checked first.
        RetypeBox(form.YearEdit(), QStringLiteral("2050"));
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.Godina(), 2050);
        EXPECT_TRUE(sink.messages().empty());
    }
    TPridrujPismoForm form;
    show(form);
    RetypeBox(form.MonthEdit(), QStringLiteral("13"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    // One text and no more: leaving the box and pressing OK must not both warn about the same 13.
    // The dialog stays open with 11 restored.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Не сте въвели валиден месец.")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.MonthEdit()->text(), QStringLiteral("11"));
}

TEST_F(PridrujPismoTest, CancelChecksNothing)
{
    TPridrujPismoForm form;
    show(form);
    // 99 would be refused by Tab or OK. The click on Cancel must close the dialog without that
    // check.
    RetypeBox(form.MonthEdit(), QStringLiteral("99"));
    QTest::mouseClick(form.CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
}

} // namespace

/*
 * Tests the dialog that asks for three record counts, first alone and then as opened from the
 * notification list. The table cases build the form directly, press OK and look at the message,
 * the focus and the result. Where a dialog runs modally, its ModalDriver has to exist before the
 * call that opens it, because that call does not return until the dialog is closed. The list tests
 * store their rows first and then read the file handed to the browser.
 */
#include "TUv62_PridPismOptsForm.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "BrowserRecorder.h"
#include "Cp1251.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"
#include "TChooseUved62Form.h"
#include "TProtokConfigForm.h"
#include "TUv62PridPismInfo.h"
#include "Uv62Fixture.h"

namespace {

struct CountCase {
    // Becomes the suffix of the test's name, so it has to be unique in the table and free of
    // spaces and punctuation.
    const char *name;
    const char16_t *redovni;
    const char16_t *korekcii;
    const char16_t *zalichav;
    const char16_t *message;
    int focused; // 0, 1, 2: the box with the focus
};

class PridPismCountsTest : public testing::TestWithParam<CountCase>
{
protected:
    RecordingMessageSink sink;
};

TEST_P(PridPismCountsTest, RefusesTheFirstBadCountWithItsMessage)
{
    const CountCase &c = GetParam();
    TUv62_PridPismOptsForm form(TUv62PridPismInfo{});
    form.RedovniEdit()->setText(QString::fromUtf16(c.redovni));
    form.KorekciiEdit()->setText(QString::fromUtf16(c.korekcii));
    form.ZalichavEdit()->setText(QString::fromUtf16(c.zalichav));
    form.OkButton()->click();
    // Comparing the whole list shows that checking stops at the first bad box: with "два", "x",
    // "x" all three are wrong, yet one message is expected.
    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf16(c.message)});
    EXPECT_NE(form.result(), QDialog::Accepted);
    // The order has to match the numbers in CountCase::focused.
    QLineEdit *edits[] = {form.RedovniEdit(), form.KorekciiEdit(), form.ZalichavEdit()};
    EXPECT_EQ(form.focusWidget(), edits[c.focused]);
}

// Text that is no whole number and a negative number get different messages, so "1.5" and "-2"
// differ in the third box. "-243" is answered like text, unlike "-1". Zero passes, or the last
// case would not reach its third box.
INSTANTIATE_TEST_SUITE_P(
    Counts, PridPismCountsTest,
    testing::Values(CountCase{"textRegular", u"два", u"x", u"x", u"Задайте брой редовни записи", 0},
                    CountCase{"theNoNumberText", u"-243", u"0", u"0", u"Задайте брой редовни записи", 0},
                    CountCase{"negativeRegular", u"-1", u"x", u"x", u"Задайте положителен брой редовни записи", 0},
                    CountCase{"emptyCorrective", u"1", u"", u"0", u"Задайте брой коригиращи записи", 1},
                    CountCase{"negativeCorrective", u"1", u"-5", u"x",
                              u"Задайте положителен брой коригиращи записи", 1},
                    CountCase{"textDeleting", u"1", u"0", u"1.5", u"Задайте брой заличаващи записи", 2},
                    CountCase{"negativeDeleting", u"0", u"0", u"-2", u"Задайте положителен брой заличаващи записи",
                              2}),
    [](const testing::TestParamInfo<CountCase> &info) { return std::string(info.param.name); });

TEST(PridPismCountsDialog, PrefillsAndGivesTheEnteredCounts)
{
    RecordingMessageSink sink;
    TUv62PridPismInfo counts{2, 1, 0};
    ModalDriver<TUv62_PridPismOptsForm> driver([](TUv62_PridPismOptsForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Придружително писмо"));
        EXPECT_EQ(form.RedovniEdit()->text(), QStringLiteral("2"));
        EXPECT_EQ(form.KorekciiEdit()->text(), QStringLiteral("1"));
        EXPECT_EQ(form.ZalichavEdit()->text(), QStringLiteral("0"));
        // The blanks around the number must be accepted; the other two boxes keep their prefilled
        // values, which gives 7, 1, 0.
        form.RedovniEdit()->setText(QStringLiteral(" 7 "));
        form.OkButton()->click();
    });
    ASSERT_TRUE(TUv62_PridPismOptsForm::Execute(counts));
    EXPECT_EQ(counts, (TUv62PridPismInfo{7, 1, 0}));

    ModalDriver<TUv62_PridPismOptsForm> cancel([](TUv62_PridPismOptsForm &form) {
        form.RedovniEdit()->setText(QStringLiteral("9"));
        form.CancelButton()->click();
    });
    // Cancel has to leave the caller's counts alone: the 9 typed above must not replace the 7.
    EXPECT_FALSE(TUv62_PridPismOptsForm::Execute(counts));
    EXPECT_EQ(counts, (TUv62PridPismInfo{7, 1, 0}));
}

class PridPismFromTheListTest : public Uv62Fixture
{
protected:
    RecordingMessageSink sink;
};

TEST_F(PridPismFromTheListTest, TheAuthorisedPersonButtonOpensTheProtocolDataAndTheLetterOpensInTheBrowser)
{
    BrowserRecorder browser;
    addNotification();
    addRow(QDate(2009, 3, 1), QStringLiteral("Иван Петров Иванов"), QStringLiteral("7501011234"));
    TChooseUved62Form list(row, 0);
    ASSERT_FALSE(list.PridPismButton()->isHidden());
    bool protocolShown = false;
    ModalDriver<TProtokConfigForm> protocol([&protocolShown](TProtokConfigForm &form) {
        protocolShown = true;
        form.LiceEdits()[0]->setText(QStringLiteral("Мария Стоянова"));
        form.accept();
    });
    // This dialog opens first, and its UplnButton opens the protocol dialog on top of it, so both
    // drivers are in place before the list's button is clicked.
    ModalDriver<TUv62_PridPismOptsForm> counts([](TUv62_PridPismOptsForm &form) {
        EXPECT_EQ(form.RedovniEdit()->text(), QStringLiteral("0"));
        form.UplnButton()->click();
        form.OkButton()->click();
    });
    list.PridPismButton()->click();
    ASSERT_TRUE(counts.ran());
    EXPECT_TRUE(protocolShown);
    const QByteArray bytes = BrowserRecorder::bytesOf(browser.openedFile());
    // The name is looked up as Windows-1251 bytes, the encoding expected in the file. The BULSTAT
    // from the fixture is plain digits, which have the same bytes in ASCII.
    EXPECT_TRUE(bytes.contains(Cp1251::fromUnicode(u"Мария Стоянова")));
    EXPECT_TRUE(bytes.contains("121212121"));
}

TEST_F(PridPismFromTheListTest, PrintButtonOpensTheCurrentNotification)
{
    BrowserRecorder browser;
    // The default columns hold no DogNomer, so this text in the output can only come from the row
    // stored here.
    addNotification({{QStringLiteral("DogNomer"), QStringLiteral("77/2009")}});
    addRow(QDate(2009, 3, 1), QStringLiteral("Иван Петров Иванов"), QStringLiteral("7501011234"));
    TChooseUved62Form list(row, 0);
    list.PrintButton()->click();
    const QByteArray bytes = BrowserRecorder::bytesOf(browser.openedFile());
    EXPECT_TRUE(bytes.contains("77/2009"));
    EXPECT_TRUE(bytes.contains("121212121"));
}

} // namespace

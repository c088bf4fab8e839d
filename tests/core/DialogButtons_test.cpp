// The OK/Cancel row of the dialogs: captions, names, the default button and the wiring.

#include <gtest/gtest.h>

#include <string>

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>

#include "DialogButtons.h"

namespace {

// One table entry: the options given to NewDialogButtons, followed by what the finished row must
// show and do.
struct RowCase {
    const char *name;
    DialogButtonsOptions options;
    const char *okCaption;
    const char *okName;
    const char *cancelCaption; // nullptr: no cancelling button
    // Compared just when cancelCaption is set, so it may be nullptr together with it.
    const char *cancelName;
    bool okDefault;
    // Whether a click on the button must make the dialog emit accepted; false for dialogs that
    // handle the click themselves.
    bool okAccepts;
    bool cancelRejects;
};

class DialogButtonRow : public testing::TestWithParam<RowCase>
{
};

TEST_P(DialogButtonRow, HasTheCaptionsNamesDefaultAndWiringOfItsSpec)
{
    const RowCase &c = GetParam();
    QDialog dialog;
    const DialogButtons buttons = NewDialogButtons(&dialog, c.options);
    // The spies must exist before the clicks below, because a QSignalSpy records nothing emitted
    // before it was made.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);

    ASSERT_NE(buttons.row, nullptr);
    ASSERT_NE(buttons.ok, nullptr);
    // As a child of the dialog the button is deleted with it, so the test frees nothing.
    EXPECT_EQ(buttons.ok->parent(), &dialog);
    EXPECT_EQ(buttons.ok->text(), QString::fromUtf8(c.okCaption));
    EXPECT_EQ(buttons.ok->objectName(), QString::fromLatin1(c.okName));
    EXPECT_EQ(buttons.ok->isDefault(), c.okDefault);
    // Right-aligned: the stretch first, then the confirming button.
    ASSERT_EQ(buttons.row->count(), c.cancelCaption ? 3 : 2);
    // spacerItem() is null for an item that holds a widget, so this tells the stretch from a
    // button.
    EXPECT_NE(buttons.row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(buttons.row->itemAt(1)->widget(), buttons.ok);

    // click() emits clicked without the dialog being shown or an event loop running, so the counts
    // can be read at once.
    buttons.ok->click();
    EXPECT_EQ(accepted.count(), c.okAccepts ? 1 : 0);
    EXPECT_EQ(rejected.count(), 0);

    // Without a cancelling button the pointer must be null, and the checks below would dereference
    // it.
    if (!c.cancelCaption) {
        EXPECT_EQ(buttons.cancel, nullptr);
        return;
    }
    ASSERT_NE(buttons.cancel, nullptr);
    EXPECT_EQ(buttons.row->itemAt(2)->widget(), buttons.cancel);
    EXPECT_EQ(buttons.cancel->text(), QString::fromUtf8(c.cancelCaption));
    EXPECT_EQ(buttons.cancel->objectName(), QString::fromLatin1(c.cancelName));
    EXPECT_FALSE(buttons.cancel->isDefault());
    // The Tab key goes from the confirming button to the cancelling one.
    EXPECT_EQ(buttons.ok->nextInFocusChain(), buttons.cancel);
    buttons.cancel->click();
    // The confirming click above left this count at 0, so the 1 comes from the cancelling button
    // alone.
    EXPECT_EQ(rejected.count(), c.cancelRejects ? 1 : 0);
}

// "plain" passes no options and so pins the defaults: both captions, both names, the default
// button and both connections. The other entries change some of them and expect the rest to stay
// as in "plain". A nullptr name must leave objectName empty, and a null cancelCaption leaves the
// button out. The entry's name becomes part of the test's name, so it must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogButtonRow,
    testing::Values(
        RowCase{"plain", {}, "Добре", "btn_OK", "Отказ", "btn_Cancel", true, true, true},
        RowCase{"own_caption_and_names",
                {.okCaption = QStringLiteral("Създай"), .okName = "BitBtn1", .cancelName = "BitBtn2"},
                "Създай", "BitBtn1", "Отказ", "BitBtn2", true, true, true},
        RowCase{"own_ok_handler", {.okCaption = QStringLiteral("Запис"), .okName = "btn_Save", .okAccepts = false},
                "Запис", "btn_Save", "Отказ", "btn_Cancel", true, false, true},
        RowCase{"no_default",
                {.okCaption = QStringLiteral("Изпращане"), .okName = "btn_Send", .okDefault = false},
                "Изпращане", "btn_Send", "Отказ", "btn_Cancel", false, true, true},
        RowCase{"unnamed", {.okCaption = QStringLiteral("Търси"), .okName = nullptr, .cancelName = nullptr},
                "Търси", "", "Отказ", "", true, true, true},
        RowCase{"own_cancel_handler", {.okAccepts = false, .cancelRejects = false}, "Добре", "btn_OK", "Отказ",
                "btn_Cancel", true, false, false},
        RowCase{"other_cancel_caption",
                {.okCaption = QStringLiteral("OK"), .okName = "ok", .cancelCaption = QStringLiteral("Изход"),
                 .cancelName = "exit"},
                "OK", "ok", "Изход", "exit", true, true, true},
        RowCase{"no_cancel", {.cancelCaption = QString()}, "Добре", "btn_OK", nullptr, nullptr, true, true, false}),
    [](const testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });

} // namespace

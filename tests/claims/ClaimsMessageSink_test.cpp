/*
 * Checks the real message boxes of ClaimsMessageSink for their captions, buttons and answers. The
 * table test inspects a box that is built but not shown; the other two open it modally and rely on
 * a ModalDriver, created beforehand, to click a button, since the call blocks until the box
 * closes.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include "ClaimsMessageSink.h"
#include "ModalDriver.h"
#include "QdMessages.h"

namespace {

QStringList buttonTexts(const QMessageBox &box)
{
    QStringList texts;
    for (QAbstractButton *button : box.buttons())
        texts << button->text();
    return texts;
}

struct BoxCase {
    const char *name;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    const char *caption;
    QStringList texts;
};

class ClaimsMessageBoxes : public testing::TestWithParam<BoxCase> {};

TEST_P(ClaimsMessageBoxes, EnglishCaptionsAndButtons)
{
    const BoxCase &c = GetParam();
    // The "plain" case has no caption of its own type and falls back to this title, so it must be
    // set before the box is created.
    SetApplicationTitle(QStringLiteral("Dravimor"));
    const auto box = ClaimsMessageSink::createBox(QStringLiteral("Текст"), c.type, c.buttons);
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(box->text(), QStringLiteral("Текст"));
    QStringList texts = buttonTexts(*box);
    // Both lists are sorted because Qt orders a box's buttons by platform; only the set of texts
    // matters.
    texts.sort();
    QStringList expected = c.texts;
    expected.sort();
    EXPECT_EQ(texts, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ClaimsMessageBoxes, testing::Values(
    BoxCase{"error", TMsgDlgType::mtError, {mbOK}, "Error", {"OK"}},
    BoxCase{"information", TMsgDlgType::mtInformation, {mbOK}, "Information", {"OK"}},
    BoxCase{"warning", TMsgDlgType::mtWarning, {mbOK}, "Warning", {"OK"}},
    BoxCase{"confirm", TMsgDlgType::mtConfirmation, {mbYes, mbNo, mbCancel}, "Confirm",
            {"&Yes", "&No", "Cancel"}},
    BoxCase{"plain", TMsgDlgType::mtCustom, {mbOK}, "Dravimor", {"OK"}}),
    [](const testing::TestParamInfo<BoxCase> &info) { return std::string(info.param.name); });

TEST(ClaimsMessageSink, AnswerIsTheModalResultOfTheClickedButton)
{
    ClaimsMessageSink sink;
    // MessageDlg takes no sink argument, so the sink is installed for the length of this scope to
    // receive the question.
    ScopedMessageSink installed(&sink);
    ModalDriver<QMessageBox> driver([](QMessageBox &box) {
        for (QAbstractButton *button : box.buttons()) {
            if (button->text() == QStringLiteral("&No"))
                button->click();
        }
    });
    EXPECT_EQ(MessageDlg(QStringLiteral("Въпрос?"), TMsgDlgType::mtConfirmation, {mbYes, mbNo}),
              int(mrNo));
    EXPECT_TRUE(driver.ran());
}

TEST(ClaimsMessageSink, ExceptionBoxIsTheErrorBox)
{
    ClaimsMessageSink sink;
    QString caption;
    ModalDriver<QMessageBox> driver([&](QMessageBox &box) {
        // The caption is copied while the box is open, because the test gets no access to it after
        // exceptionBox returns.
        caption = box.windowTitle();
        box.buttons().front()->click();
    });
    sink.exceptionBox(QStringLiteral("Грешка при запис"));
    EXPECT_EQ(caption, QStringLiteral("Error"));
}

} // namespace

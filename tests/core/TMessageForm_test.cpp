/*
 * Checks the program's message boxes at two levels: the form itself, with its captions, button
 * order, geometry, default button and Esc handling, and the global functions that reach it through
 * an installed widget sink. The layout tests inspect a form right after construction or show it
 * without blocking. The modal tests first create a driver whose callback receives the shown form,
 * records what it needs in locals and closes the box; the blocking call then returns and the
 * locals are compared. Guards restore the application title and the message sink, which are shared
 * by the whole process.
 */
#include <algorithm>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "ErrorLog.h"
#include "MessageSink.h"
#include "ModalDriver.h"
#include "QdMessages.h"
#include "TMessageForm.h"
#include "WidgetMessageSink.h"

namespace {

// The buttons of a box from left to right.
std::vector<QPushButton *> buttonsInOrder(const TMessageForm &form)
{
    std::vector<QPushButton *> buttons;
    for (QPushButton *b : form.findChildren<QPushButton *>())
        buttons.push_back(b);
    // findChildren follows the object tree, not the screen, so the buttons are sorted by x. This
    // relies on the form having placed them in its constructor, as some callers pass a form that
    // has not been shown.
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    return buttons;
}

// sendEvent delivers the key straight to the widget and returns after it is handled. The test
// therefore needs no keyboard focus and can check the result on the next line.
void pressEscape(QWidget &widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
}

// Sets the application title for a scope and puts the old one back. The old title is read in the
// initializer list, before the body overwrites it.
class TitleGuard
{
public:
    explicit TitleGuard(const QString &title) : m_previous(ApplicationTitle())
    {
        SetApplicationTitle(title);
    }
    ~TitleGuard() { SetApplicationTitle(m_previous); }

private:
    QString m_previous;
};

// One row of the layout table: the first fields are the input of the form, the rest what it must
// show. names and captions run from left to right and match by index.
struct BoxCase {
    const char *name;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    TMessageStyle style;
    QString caption;
    QStringList names;
    QStringList captions;
    const char *defaultName; // nullptr: no default button
    int escapeResult;        // -1: Esc does nothing
};

// Also the expected caption of mtCustom boxes, which have no caption of their own and show the
// application title.
const QString s_title = QStringLiteral("Тестова програма");

// The rows follow a few rules. Buttons stand in a fixed order whatever the order given: {mbNo,
// mbYes} shows Yes, No. The default is OK if present, else Yes, else Retry. Esc answers Cancel if
// present, else No, else OK; with none of these, as in Abort, Retry, Ignore, it does nothing. The
// style selects the wording: a confirmation is "Въпрос" with "Да" in the own box, but
// "Потвърждение" with "&Да" in the standard dialog.
std::vector<BoxCase> boxCases()
{
    return {
        {"error_ok", TMsgDlgType::mtError, {mbOK}, TMessageStyle::OwnBox, "Грешка", {"OK"},
         {"Добре"}, "OK", mrOk},
        {"own_question", TMsgDlgType::mtConfirmation, {mbYes, mbNo}, TMessageStyle::OwnBox,
         "Въпрос", {"Yes", "No"}, {"Да", "Не"}, "Yes", mrNo},
        {"standard_question", TMsgDlgType::mtConfirmation, {mbNo, mbYes},
         TMessageStyle::StandardDialog, "Потвърждение", {"Yes", "No"}, {"&Да", "&Не"}, "Yes",
         mrNo},
        {"standard_yes_no_cancel", TMsgDlgType::mtWarning, {mbCancel, mbYes, mbNo},
         TMessageStyle::StandardDialog, "Внимание", {"Yes", "No", "Cancel"},
         {"&Да", "&Не", "&Отказ"}, "Yes", mrCancel},
        {"standard_ok_cancel_help", TMsgDlgType::mtInformation, {mbHelp, mbCancel, mbOK},
         TMessageStyle::StandardDialog, "Информация", {"OK", "Cancel", "Help"},
         {"&Добре", "&Отказ", "Помощ"}, "OK", mrCancel},
        {"abort_retry_ignore", TMsgDlgType::mtError, {mbAbort, mbRetry, mbIgnore},
         TMessageStyle::OwnBox, "Грешка", {"Abort", "Retry", "Ignore"},
         {"Отказ напълно", "Опитай пак", "Игнорирай"}, "Retry", -1},
        {"all_buttons_custom", TMsgDlgType::mtCustom,
         {mbHelp, mbYesToAll, mbNoToAll, mbAll, mbIgnore, mbRetry, mbAbort, mbCancel, mbOK, mbNo,
          mbYes},
         TMessageStyle::OwnBox, s_title,
         {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll", "YesToAll",
          "Help"},
         {"Да", "Не", "Добре", "Отказ", "Отказ напълно", "Опитай пак", "Игнорирай", "Всички",
          "Не на всички", "Да на всички", "Помощ"},
         "OK", mrCancel},
        {"no_buttons_custom", TMsgDlgType::mtCustom, {}, TMessageStyle::StandardDialog, s_title,
         {}, {}, nullptr, -1},
    };
}

} // namespace

TEST(MessageFormMulDiv, RoundsHalfAwayFromZero)
{
    // Halves go away from zero: 50*7/4 = 87.5 gives 88 and -3*1/2 = -1.5 gives -2, while 14*15/8 =
    // 26.25 gives 26. Division by zero returns -1. In the last case the product is 10000000000,
    // too big for 32 bits, so it has to be held in a wider type before the division.
    const struct { int a, b, c, expected; } cases[] = {
        {8, 7, 4, 14}, {50, 7, 4, 88}, {14, 15, 8, 26}, {10, 13, 8, 16}, {-3, 1, 2, -2},
        {3, -1, 2, -2}, {3, 1, -2, -2}, {1, 1, 3, 0}, {2, 1, 3, 1}, {1, 1, 0, -1},
        {100000, 100000, 100000, 100000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "*" << c.b << "/" << c.c);
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
    }
}

TEST(MessageFormLayout, CaptionsButtonsDefaultAndEscapeForEachSet)
{
    // Must be in place before the forms are built, since the custom boxes take their caption from
    // it.
    const TitleGuard title(s_title);
    for (const BoxCase &c : boxCases()) {
        SCOPED_TRACE(c.name);
        TMessageForm form(QStringLiteral("Съобщение"), c.type, c.buttons, c.style);
        EXPECT_EQ(form.windowTitle(), c.caption);
        EXPECT_EQ(form.ImageLabel() != nullptr, c.type != TMsgDlgType::mtCustom);
        if (form.ImageLabel()) {
            EXPECT_EQ(form.ImageLabel()->objectName(), "Image");
            EXPECT_EQ(form.ImageLabel()->size(), QSize(32, 32));
            EXPECT_FALSE(form.ImageLabel()->pixmap().isNull());
        }
        EXPECT_EQ(form.MessageLabel()->objectName(), "Message");

        const std::vector<QPushButton *> buttons = buttonsInOrder(form);
        QStringList names, captions;
        for (QPushButton *b : buttons) {
            names << b->objectName();
            captions << b->text();
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(captions, c.captions);

        if (!buttons.empty()) {
            // One row of equal buttons, centred in the window, below the message.
            const int leftGap = buttons.front()->x();
            const int rightGap = form.width() - (buttons.back()->x() + buttons.back()->width());
            // An odd remainder cannot be halved evenly: 25 spare pixels split into 12 and 13,
            // hence the tolerance of one.
            EXPECT_LE(std::abs(leftGap - rightGap), 1);
            for (QPushButton *b : buttons) {
                EXPECT_EQ(b->y(), buttons.front()->y());
                EXPECT_EQ(b->size(), buttons.front()->size());
                EXPECT_GE(b->y(), form.MessageLabel()->geometry().bottom());
                // The null test comes first so that a missing default name is not compared as a
                // string.
                EXPECT_EQ(b->isDefault(), c.defaultName && b->objectName() == c.defaultName)
                    << b->objectName().toStdString();
            }
        }

        // show() does not block, unlike exec(), so the key can be sent from here. The form has to
        // be visible first, or the visibility checks below would prove nothing.
        form.show();
        pressEscape(form);
        if (c.escapeResult >= 0) {
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(form.result(), c.escapeResult);
        } else {
            EXPECT_TRUE(form.isVisible()) << "Esc must do nothing without an Esc button";
            // The close box behaves like Esc.
            EXPECT_FALSE(form.close());
            EXPECT_TRUE(form.isVisible());
        }
    }
}

TEST(MessageFormLayout, EachButtonClosesWithItsModalResultButHelpStaysOpen)
{
    const TMsgDlgButtons all{mbYes,   mbNo,  mbOK,    mbCancel,  mbAbort,   mbRetry,
                             mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};
    // Indexed by TMsgDlgBtn, so the entries must keep the order of that enum. The last entry
    // belongs to mbHelp and is not compared, because Help takes the other branch below.
    const int expected[MsgDlgBtnCount] = {6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 0};
    for (int b = 0; b < MsgDlgBtnCount; ++b) {
        SCOPED_TRACE(TMessageForm::ButtonName(TMsgDlgBtn(b)).toStdString());
        TMessageForm form(QStringLiteral("Избор"), TMsgDlgType::mtConfirmation, all);
        // No button returns -1, so finding it again after a click on Help proves that the result
        // was left alone.
        form.setResult(-1);
        form.show();
        form.Button(TMsgDlgBtn(b))->click();
        if (b == mbHelp) {
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.result(), -1);
        } else {
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(form.result(), expected[b]);
        }
    }
}

TEST(MessageFormLayout, ShortMessageGivesTheButtonRowOrTheIconAndTextPlusMargins)
{
    // The form is never shown here; its sizes and positions must already be final after
    // construction.
    const TMessageForm form(QStringLiteral("Да"), TMsgDlgType::mtInformation, {mbOK});
    const QLabel *message = form.MessageLabel();
    const QLabel *image = form.ImageLabel();
    const QPushButton *ok = form.Button(mbOK);
    ASSERT_TRUE(image && ok);
    const QFontMetrics metrics(form.font());

    // One line as wide as the text.
    EXPECT_EQ(message->height(), std::max(metrics.height(), message->heightForWidth(message->width())));
    EXPECT_LE(message->width(), metrics.horizontalAdvance(QStringLiteral("Да")) + 1);
    // The icon sits at the margins; the text to its right.
    const int margin = image->x();
    EXPECT_GT(margin, 0);
    EXPECT_GT(message->x(), image->x() + image->width());
    const int iconAndText = message->x() + message->width() - margin;
    // The wider of the two rows decides the width. With a margin of 10, icon and text of 60 and a
    // button of 75, the form is 75 + 20 = 95 wide; with icon and text of 90 it is 110.
    EXPECT_EQ(form.width(), std::max(iconAndText, ok->width()) + 2 * margin);
    EXPECT_GE(form.width(), ok->width() + 2 * margin);
    EXPECT_GE(form.width(), iconAndText + 2 * margin);
    EXPECT_GE(ok->y(), image->y() + image->height());
    // The default font's caption "Добре" fits the button.
    EXPECT_GE(ok->width(), metrics.horizontalAdvance(QStringLiteral("Добре")) + 8);
}

TEST(MessageFormLayout, LongMessageWrapsWithinHalfTheScreen)
{
    // 120 repeats of 12 characters make 1440, far too long for one line at half the screen, with
    // blanks at which to wrap.
    QString text;
    for (int i = 0; i < 120; ++i)
        text += QStringLiteral("дълъг текст ");
    const TMessageForm form(text, TMsgDlgType::mtWarning, {mbOK});
    const QLabel *message = form.MessageLabel();
    const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
    const QFontMetrics metrics(form.font());

    EXPECT_LE(message->width(), halfScreen);
    // The lower bound catches a label that wraps much too early: the text must use more than a
    // quarter of the screen.
    EXPECT_GT(message->width(), halfScreen / 2);
    EXPECT_GE(message->height(), 3 * metrics.height());
    // Every wrapped line fits, and the box ends just below the buttons.
    EXPECT_GE(message->height(), message->heightForWidth(message->width()));
    const QPushButton *ok = form.Button(mbOK);
    EXPECT_GE(ok->y(), message->y() + message->height());
    // The space left under the button must be smaller than the button's height, so the box is not
    // left with an empty area at the bottom.
    EXPECT_LT(form.height() - (ok->y() + ok->height()), ok->height());
}

TEST(MessageFormLayout, LineBreakPairsAreShownAsOneBreak)
{
    // Both orders of the pair count as one break. Treating each character as a break of its own
    // would put a blank line between the rows.
    const TMessageForm form(QStringLiteral("Ред 1\n\rРед 2\r\nРед 3"), TMsgDlgType::mtError, {mbOK});
    EXPECT_EQ(form.MessageLabel()->text(), QStringLiteral("Ред 1\nРед 2\nРед 3"));
}

TEST(MessageFormModal, ShowAtPlacesOrCentresTheWindow)
{
    // A pair of -1 asks for the centre of the screen; other values are the window's top left
    // corner.
    struct { const char *name; int left, top; } cases[] = {
        {"placed", 10, 20}, {"centred", -1, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = CreateMessageDialog(QStringLiteral("Къде?"), TMsgDlgType::mtConfirmation,
                                        {mbYes, mbNo});
        ASSERT_FALSE(form->isVisible());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QPoint seen;
        ModalDriver<TMessageForm> driver([&](TMessageForm &shown) {
            // The position is taken while the box is open, because the click on the next line ends
            // the modal call.
            seen = shown.pos();
            shown.Button(mbYes)->click();
        });
        EXPECT_EQ(ShowMessageDialogAt(*form, 7, c.left, c.top), mrYes);
        EXPECT_TRUE(driver.ran());
        EXPECT_EQ(form->HelpContext(), 7);
        // Both halves are rounded down separately, and the expectation must do the same. On a
        // screen 800 wide a form of 201 stands at 400 - 100 = 300, while (800 - 201) / 2 would
        // give 299.
        if (c.left >= 0)
            EXPECT_EQ(seen, QPoint(c.left, c.top));
        else
            EXPECT_EQ(seen, QPoint(screen.width() / 2 - form->width() / 2,
                                   screen.height() / 2 - form->height() / 2));
    }
}

// Routes the global message functions to widgets for the length of a test. The order of the
// members matters: m_installed holds a pointer to m_widgets, so it is declared after it and
// destroyed before it.
class WidgetSinkTest : public testing::Test
{
protected:
    WidgetMessageSink m_widgets;
    ScopedMessageSink m_installed{&m_widgets};
    TitleGuard m_title{s_title};
};

TEST_F(WidgetSinkTest, NoticesShowTheirCaptionAndOneDefaultEscOkButton)
{
    // All three functions take just the text, so one loop can run them; the type of the notice
    // shows in the caption.
    const struct { const char *name; void (*show)(const QString &); const char *caption; } cases[] = {
        {"error", &ShowError, "Грешка"}, {"warning", &ShowWarning, "Внимание"},
        {"info", &ShowInfo, "Информация"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString caption, text;
        QStringList buttons;
        bool isDefault = false, hasIcon = false;
        ModalDriver<TMessageForm> driver([&](TMessageForm &form) {
            caption = form.windowTitle();
            text = form.MessageLabel()->text();
            for (QPushButton *b : buttonsInOrder(form))
                buttons << b->objectName() + QLatin1Char('=') + b->text();
            isDefault = form.Button(mbOK) && form.Button(mbOK)->isDefault();
            hasIcon = form.ImageLabel() && !form.ImageLabel()->pixmap().isNull();
            // With OK as the only button Esc counts as OK and closes the box, so the blocked show
            // call returns.
            pressEscape(form);
        });
        c.show(QStringLiteral("Нещо се случи.\n\rОпитайте пак."));
        EXPECT_TRUE(driver.ran());
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(text, QStringLiteral("Нещо се случи.\nОпитайте пак."));
        EXPECT_EQ(buttons, QStringList{"OK=Добре"});
        EXPECT_TRUE(isDefault);
        EXPECT_TRUE(hasIcon);
    }
}

TEST_F(WidgetSinkTest, OwnBoxAndStandardDialogReturnTheClickedButton)
{
    struct Case {
        const char *name;
        bool standard;
        TMsgDlgBtn click;
        const char *caption;
        int expected;
    };
    const Case cases[] = {{"own_no", false, mbNo, "Въпрос", mrNo},
                          {"own_cancel", false, mbCancel, "Въпрос", mrCancel},
                          {"standard_yes", true, mbYes, "Потвърждение", mrYes},
                          {"standard_no", true, mbNo, "Потвърждение", mrNo}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString caption;
        ModalDriver<TMessageForm> driver([&](TMessageForm &form) {
            caption = form.windowTitle();
            form.Button(c.click)->click();
        });
        // Both calls get the same question and buttons. The caption tells which style was used:
        // MessageDlg opens the standard dialog, ShowMessageDialog the own box.
        const TMsgDlgButtons buttons{mbYes, mbNo, mbCancel};
        const int result =
            c.standard ? MessageDlg(QStringLiteral("Запис?"), TMsgDlgType::mtConfirmation, buttons)
                       : ShowMessageDialog(QStringLiteral("Запис?"), TMsgDlgType::mtConfirmation,
                                           buttons);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(caption, c.caption);
    }
}

TEST_F(WidgetSinkTest, HelpButtonOpensNothingAndKeepsTheBoxOpen)
{
    bool openAfterHelp = false;
    ModalDriver<TMessageForm> driver([&](TMessageForm &form) {
        // Help must leave the box open, so OK is clicked afterwards; without that second click the
        // modal call would not return.
        form.Button(mbHelp)->click();
        openAfterHelp = form.isVisible();
        form.Button(mbOK)->click();
    });
    EXPECT_EQ(ShowMessageDialog(QStringLiteral("Помощ?"), TMsgDlgType::mtInformation,
                                {mbOK, mbHelp}, 12),
              mrOk);
    EXPECT_TRUE(openAfterHelp);
}

TEST_F(WidgetSinkTest, ExceptionBoxHasTheApplicationTitleAndOneButton)
{
    QString caption, text;
    QStringList buttons;
    ModalDriver<TMessageForm> driver([&](TMessageForm &form) {
        caption = form.windowTitle();
        text = form.MessageLabel()->text();
        for (QPushButton *b : buttonsInOrder(form))
            buttons << b->text();
        // Closing the window works here because the single OK button also answers Esc. A box
        // without such a button refuses to close this way.
        form.close();
    });
    MessageSink().exceptionBox(QStringLiteral("Липсва файл"));
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(caption, s_title);
    EXPECT_EQ(text, QStringLiteral("Липсва файл"));
    EXPECT_EQ(buttons, QStringList{"Добре"});
}

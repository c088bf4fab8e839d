/*
 * Builds a message box in code from a text, a type and a set of buttons, and runs it. build
 * measures the font first, derives margins, spacings and button sizes from it, creates the labels
 * and buttons, and centres the window once its size is final. Each button except Help ends the
 * dialog with its modal result, while Esc and the close box go through reject to the button that
 * EscapeButtonOf chose. ShowMessageDialogAt then places the finished form and runs it.
 */
#include "TMessageForm.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int IconSize = 32;

// One row of the table below. ButtonCaption and ButtonName index that table with a TMsgDlgBtn
// value, so its rows must stand in the order of that enumeration. The captions are UTF-8.
struct ButtonKind {
    const char *name;
    const char *caption;
};

// The buttons in the order in which a box shows them.
const ButtonKind s_buttonKinds[MsgDlgBtnCount] = {
    {"Yes", "Да"},
    {"No", "Не"},
    {"OK", "Добре"},
    {"Cancel", "Отказ"},
    {"Abort", "Отказ напълно"},
    {"Retry", "Опитай пак"},
    {"Ignore", "Игнорирай"},
    {"All", "Всички"},
    {"NoToAll", "Не на всички"},
    {"YesToAll", "Да на всички"},
    {"Help", "Помощ"},
};

// The width each button caption needs, measured once per process for each style
// (0 = not measured yet).
int s_captionWidths[2][MsgDlgBtnCount] = {};

// SP_CustomBase serves as the mark for "no icon"; build tests for it and then creates no image
// label.
QStyle::StandardPixmap iconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QStyle::SP_MessageBoxWarning;
    case TMsgDlgType::mtError:
        return QStyle::SP_MessageBoxCritical;
    case TMsgDlgType::mtInformation:
        return QStyle::SP_MessageBoxInformation;
    case TMsgDlgType::mtConfirmation:
        return QStyle::SP_MessageBoxQuestion;
    case TMsgDlgType::mtCustom:
        break;
    }
    return QStyle::SP_CustomBase;
}

// The caption as drawn: a single "&" marks the mnemonic and takes no room.
QString drawnCaption(const QString &caption)
{
    // "&Да" gives "Да" and "A && B" gives "A & B"; a lone "&" at the very end is kept.
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption.at(i);
    }
    return out;
}

QRect screenRect()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->geometry();
    // Gives the wrapping and the centring a size to work with when there is no screen.
    return QRect(0, 0, 800, 600);
}

} // namespace

// Computes a * b / c over a 64-bit product, rounded to the nearest integer with halves away from
// zero: MulDiv(10, 7, 4) is (70 + 2) / 4 = 18, and -10 in place of 10 gives -18. Rounding is done
// on magnitudes and the sign is put back last. A zero divisor gives -1; the result itself must fit
// an int.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = std::llabs(product);
    const long long divisor = std::llabs(static_cast<long long>(c));
    const long long quotient = (magnitude + divisor / 2) / divisor;
    return static_cast<int>(negative ? -quotient : quotient);
}

// The pairs are replaced before the single carriage return, or each CR LF would turn into two line
// breaks. "a\r\nb\rc" becomes three lines.
QString DisplayText(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

// The style matters only for a confirmation; a custom box falls through to the application's
// title.
QString TMessageForm::TypeCaption(TMsgDlgType type, TMessageStyle style)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QStringLiteral("Внимание");
    case TMsgDlgType::mtError:
        return QStringLiteral("Грешка");
    case TMsgDlgType::mtInformation:
        return QStringLiteral("Информация");
    case TMsgDlgType::mtConfirmation:
        return style == TMessageStyle::OwnBox ? QStringLiteral("Въпрос")
                                              : QStringLiteral("Потвърждение");
    case TMsgDlgType::mtCustom:
        break;
    }
    return ApplicationTitle();
}

QString TMessageForm::ButtonCaption(TMsgDlgBtn button, TMessageStyle style)
{
    // Only Yes, No, OK and Cancel have a mnemonic form in this style; the other buttons take the
    // plain caption from the table.
    if (style == TMessageStyle::StandardDialog) {
        switch (button) {
        case mbYes:
            return QStringLiteral("&Да");
        case mbNo:
            return QStringLiteral("&Не");
        case mbOK:
            return QStringLiteral("&Добре");
        case mbCancel:
            return QStringLiteral("&Отказ");
        default:
            break;
        }
    }
    return QString::fromUtf8(s_buttonKinds[button].caption);
}

QString TMessageForm::ButtonName(TMsgDlgBtn button)
{
    return QString::fromLatin1(s_buttonKinds[button].name);
}

TMessageForm::TMessageForm(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                           TMessageStyle style)
{
    build(text, type, buttons, style);
}

TMessageForm::~TMessageForm() = default;

void TMessageForm::build(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                         TMessageStyle style)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setLayoutDirection(QGuiApplication::layoutDirection());
    // The system's message font when the platform gives one, else the default font.
    setFont(QApplication::font("QMessageBoxLabel"));
    // Must follow setFont, since the sizes below are derived from these metrics.
    const QFontMetrics metrics(font());
    QStyle *const widgetStyle = QWidget::style();

    // The average character of the font.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The sum over the 52 letters divided by their number.
    const int cx = metrics.horizontalAdvance(letters) / 52;
    const int cy = metrics.height();

    // Sizes are in dialog units, a quarter of the average character's width across and an eighth
    // of its height down, so the box grows with the font. With cx = 7 the side margin is 8 * 7 / 4
    // = 14 and the least button width 50 * 7 / 4 = 87.5, rounded to 88.
    const int horzMargin = MulDiv(8, cx, 4);
    const int vertMargin = MulDiv(8, cy, 8);
    const int horzSpacing = MulDiv(10, cx, 4);
    const int vertSpacing = MulDiv(10, cy, 8);
    const int buttonHeight = MulDiv(14, cy, 8);
    const int buttonSpacing = MulDiv(4, cx, 4);
    int buttonWidth = MulDiv(50, cx, 4);

    // The captions need their own width plus 8, and never less than the style's
    // button margins so that a caption is not clipped.
    const int captionPadding =
        std::max(8, 2 * (widgetStyle->pixelMetric(QStyle::PM_ButtonMargin)
                         + widgetStyle->pixelMetric(QStyle::PM_DefaultFrameWidth)));
    // Each style has its own row because its captions can differ.
    int *widths = s_captionWidths[style == TMessageStyle::OwnBox ? 0 : 1];
    for (int b = 0; b < MsgDlgBtnCount; ++b) {
        if (!buttons.contains(TMsgDlgBtn(b)))
            continue;
        if (widths[b] == 0)
            widths[b] = metrics.horizontalAdvance(
                            drawnCaption(ButtonCaption(TMsgDlgBtn(b), style)))
                + captionPadding;
        // Ends as the widest of the buttons shown, because they all get one size.
        buttonWidth = std::max(buttonWidth, widths[b]);
    }

    // The message, wrapped within half the screen: its measured width is the least
    // width of the text in the layout.
    const QString shown = DisplayText(text);
    const QRect screen = screenRect();
    const int wrapWidth = screen.width() / 2;
    // The rectangle only sets the wrap width; its height of 0 cuts nothing, as boundingRect
    // returns the room that the text needs.
    const QRect measured = metrics.boundingRect(
        QRect(0, 0, wrapWidth, 0),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, shown);
    const int textWidth = measured.width();

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("Message"));
    // Keeps QLabel from taking a message with tags in it for rich text.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setText(shown);
    m_message->setMinimumWidth(textWidth);
    // A single word wider than half the screen can make textWidth exceed wrapWidth; the larger
    // value keeps the maximum from falling below the minimum.
    m_message->setMaximumWidth(std::max(textWidth, wrapWidth));
    // The label wraps a little differently from the measure at times; never cut a line.
    m_message->setMinimumHeight(
        std::max(measured.height(), m_message->heightForWidth(textWidth)));

    setWindowTitle(TypeCaption(type, style));

    // The icon (none for a custom box) and the text at its side, both at the top.
    auto *iconAndText = new QHBoxLayout;
    iconAndText->setSpacing(horzSpacing);
    const QStyle::StandardPixmap icon = iconOf(type);
    if (icon != QStyle::SP_CustomBase) {
        m_image = new QLabel(this);
        m_image->setObjectName(QStringLiteral("Image"));
        m_image->setPixmap(widgetStyle->standardIcon(icon, nullptr, this).pixmap(IconSize, IconSize));
        m_image->setFixedSize(IconSize, IconSize);
        iconAndText->addWidget(m_image, 0, Qt::AlignTop);
    }
    iconAndText->addWidget(m_message, 0, Qt::AlignTop);
    iconAndText->addStretch();

    const int defaultButton = DefaultButtonOf(buttons);
    // Kept in a member because reject needs it while the dialog runs; a negative value means that
    // no button answers Esc.
    m_escapeButton = EscapeButtonOf(buttons);

    // One row of buttons of equal size, centred under the text.
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(buttonSpacing);
    buttonRow->addStretch();
    std::vector<QPushButton *> shownButtons;
    for (int b = 0; b < MsgDlgBtnCount; ++b) {
        if (!buttons.contains(TMsgDlgBtn(b)))
            continue;
        auto *button = new QPushButton(ButtonCaption(TMsgDlgBtn(b), style), this);
        button->setObjectName(ButtonName(TMsgDlgBtn(b)));
        buttonRow->addWidget(button);
        shownButtons.push_back(button);
        m_buttons[b] = button;
        if (b == mbHelp) {
            // No help file exists: the button is there when asked for and opens nothing.
            continue;
        }
        const int result = ModalResultOf(TMsgDlgBtn(b));
        // The result is captured by value, since the variable ends with this turn of the loop.
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    }
    buttonRow->addStretch();
    // The style may want more room than the average character gives.
    QSize buttonSize(buttonWidth, buttonHeight);
    for (const QPushButton *button : shownButtons)
        buttonSize = buttonSize.expandedTo(button->sizeHint());
    for (QPushButton *button : shownButtons)
        button->setFixedSize(buttonSize);
    // The index must be that of a button in the set, as the loop above fills m_buttons only for
    // those.
    if (defaultButton >= 0) {
        m_buttons[defaultButton]->setDefault(true);
        m_buttons[defaultButton]->setFocus();
    }

    // The window takes the size its contents ask for.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(horzMargin, vertMargin, horzMargin, vertMargin);
    layout->setSpacing(vertSpacing);
    layout->addLayout(iconAndText);
    // A box without buttons gets an empty strip of one button's height in place of the row.
    if (shownButtons.empty())
        layout->addSpacing(buttonHeight);
    else
        layout->addLayout(buttonRow);
    // Ties the window to the layout's size hint. activate applies it at once, so that
    // CentreOnScreen works with the final width and height.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->activate();

    CentreOnScreen();
}

QPushButton *TMessageForm::Button(TMsgDlgBtn button) const
{
    return m_buttons[button];
}

void TMessageForm::CentreOnScreen()
{
    const QRect screen = screenRect();
    // The screen's own origin counts: on a screen 1920 wide that starts at 100, a form 400 wide
    // goes to 100 + 960 - 200 = 860. The whole screen is used, task bars included.
    move(screen.left() + screen.width() / 2 - width() / 2,
         screen.top() + screen.height() / 2 - height() / 2);
}

// QDialog calls this for Esc and for the close box. Ending with the result of a real button means
// the caller never has to handle a separate "closed" result; when there is no such button nothing
// happens and the box stays open.
void TMessageForm::reject()
{
    if (m_escapeButton >= 0)
        done(ModalResultOf(TMsgDlgBtn(m_escapeButton)));
}

// The form comes back built and centred but not shown, and the caller owns it.
std::unique_ptr<TMessageForm> CreateMessageDialog(const QString &text, TMsgDlgType type,
                                                  TMsgDlgButtons buttons, TMessageStyle style)
{
    return std::make_unique<TMessageForm>(text, type, buttons, style);
}

// A negative coordinate means "not given". With both negative the form is centred again; with one,
// that axis keeps its present position, which is the centred one unless the form was moved after
// it was built. For left = 100 and top = -1, x becomes 100 and y stays. The call blocks until the
// box is closed and returns its modal result.
int ShowMessageDialogAt(TMessageForm &form, int helpContext, int left, int top)
{
    form.SetHelpContext(helpContext);
    if (left < 0 && top < 0) {
        form.CentreOnScreen();
    } else {
        QPoint at = form.pos();
        if (left >= 0)
            at.setX(left);
        if (top >= 0)
            at.setY(top);
        form.move(at);
    }
    return form.exec();
}

/*
 * Builds a frameless hint window and lets the user drag it by its title strip. The constructor
 * lays out the strip, picture, text and check box, and gives them colours taken from the tooltip
 * palette. With no system title bar to move the window, the strip's mouse events are routed
 * through eventFilter(), which hands the drag to the window system or, failing that, moves the
 * window itself. The text is kept twice: tidied for display in the memo and as given in m_body.
 */
#include "THelpForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

THelpForm::THelpForm(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("HelpForm"));
    // Showing the balloon leaves the focus where the user works.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette tip = palette();
    // The tooltip colours are put into the ordinary window roles, which the children inherit; the
    // same palette colours the memo below.
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    setPalette(tip);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);

    pan_Title = new QWidget(frame);
    pan_Title->setObjectName(QStringLiteral("pan_Title"));
    pan_Title->setAutoFillBackground(true);
    QPalette strip = pan_Title->palette();
    strip.setColor(QPalette::Window, Qt::black);
    strip.setColor(QPalette::WindowText, Qt::white);
    strip.setColor(QPalette::ButtonText, Qt::white);
    pan_Title->setPalette(strip);
    pan_Title->setCursor(Qt::SizeAllCursor);
    pan_Title->installEventFilter(this);

    lbl_Title = new QLabel(pan_Title);
    lbl_Title->setObjectName(QStringLiteral("lbl_Title"));
    QFont bold = lbl_Title->font();
    bold.setBold(true);
    lbl_Title->setFont(bold);
    // Presses over the title text land on the strip itself, the one object eventFilter() handles.
    lbl_Title->setAttribute(Qt::WA_TransparentForMouseEvents);
    btn_Close = new QToolButton(pan_Title);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    btn_Close->setAutoRaise(true);
    btn_Close->setText(QStringLiteral("×"));
    // Without a cursor of its own the button would inherit the strip's move cursor.
    btn_Close->setCursor(Qt::ArrowCursor);
    // Like the memo and the check box, the button refuses focus, so a click on it leaves the
    // keyboard focus where it was.
    btn_Close->setFocusPolicy(Qt::NoFocus);
    auto *titleLayout = new QHBoxLayout(pan_Title);
    titleLayout->setContentsMargins(6, 2, 2, 2);
    titleLayout->addWidget(lbl_Title, 1);
    titleLayout->addWidget(btn_Close);

    auto *picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("img_Picture"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    memo_Body = new QPlainTextEdit(frame);
    memo_Body->setObjectName(QStringLiteral("memo_Body"));
    memo_Body->setReadOnly(true);
    memo_Body->setFrameShape(QFrame::NoFrame);
    memo_Body->setFocusPolicy(Qt::NoFocus);
    QPalette memoColours = memo_Body->palette();
    memoColours.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    memoColours.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    memo_Body->setPalette(memoColours);

    cb_DontShow = new QCheckBox(QStringLiteral("Не показвай тази подсказка повече"), frame);
    cb_DontShow->setObjectName(QStringLiteral("cb_DontShow"));
    cb_DontShow->setFocusPolicy(Qt::NoFocus);

    auto *body = new QHBoxLayout;
    body->addWidget(picture);
    body->addWidget(memo_Body, 1);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 4);
    frameLayout->setSpacing(4);
    frameLayout->addWidget(pan_Title);
    frameLayout->addLayout(body, 1);
    cb_DontShow->setContentsMargins(8, 0, 0, 0);
    frameLayout->addWidget(cb_DontShow, 0, Qt::AlignLeft);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    const int em = fontMetrics().averageCharWidth();
    resize(QSize(em * 58, fontMetrics().height() * 11).expandedTo(minimumSizeHint()));

    // Only this button emits closedByUser(); a close() called by code does not. The window is
    // already closed when the signal goes out.
    connect(btn_Close, &QToolButton::clicked, this, [this] {
        close();
        emit closedByUser();
    });
}

THelpForm::~THelpForm() = default;

void THelpForm::SetTitle(const QString &title)
{
    lbl_Title->setText(title);
}

void THelpForm::SetBody(const QString &text)
{
    // The texts keep their own line breaks ("\n\r", "\r\n"); each shows as one.
    QString shown = text;
    // Pairs are replaced before the lone "\r", otherwise each pair would show as two breaks. For
    // "a\n\r\n\rb" the first step gives "a\n\n\rb" and the second "a\n\nb": two breaks stay two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    memo_Body->setPlainText(shown);
    // Body() returns this untouched text, so a caller can compare it with what it passed in.
    m_body = text;
}

QString THelpForm::Title() const
{
    return lbl_Title->text();
}

QString THelpForm::Body() const
{
    return m_body;
}

bool THelpForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != pan_Title)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // Once the window system takes over the move, m_dragging stays false and the later mouse
        // events are not handled here.
        if (windowHandle() && windowHandle()->startSystemMove())
            return true;
        m_dragging = true;
        // The offset keeps the grabbed point under the pointer. With the window at (100, 100) and
        // a press at (130, 110) it is (30, 10); a pointer at (150, 125) then moves the window to
        // (120, 115).
        m_dragOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_dragOffset);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

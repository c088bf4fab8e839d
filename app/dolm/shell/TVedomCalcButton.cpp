/*
 * Draws a small framed picture button and builds its click from a left press and a left release,
 * since QFrame has no click of its own. A press is remembered in m_pressed, and the release that
 * follows decides whether clicked() is sent. The lowered look is separate from this: it changes
 * just through SetDown.
 */
#include "TVedomCalcButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "VedomGridPictures.h"

TVedomCalcButton::TVedomCalcButton(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("CalcButton"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x80));
    setPalette(palette);
    setAutoFillBackground(true);
    setToolTip(QStringLiteral("Изчисляване на болничните"));
    setCursor(Qt::ArrowCursor);
    // A click must not take the focus from the grid or from an editor open in it.
    setFocusPolicy(Qt::NoFocus);
}

void TVedomCalcButton::SetDown(bool down)
{
    m_down = down;
    setFrameShadow(down ? QFrame::Sunken : QFrame::Raised);
    update();
}

void TVedomCalcButton::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Lowered, the picture moves one pixel right and down, from (2, 1) to (3, 2), along with the
    // sunken frame.
    const QPoint offset = m_down ? QPoint(3, 2) : QPoint(2, 1);
    painter.drawImage(offset, VedomCalcPicture());
}

void TVedomCalcButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isEnabled()) {
        m_pressed = true;
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void TVedomCalcButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        // Cleared before clicked() is sent, because the slot may run for long. Releasing outside
        // the button drops the click.
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()) && isEnabled())
            emit clicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

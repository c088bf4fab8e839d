/*
 * Paints a centimetre ruler and lets the user drag three paragraph indent markers along it.
 * MarkerX turns indents into widget positions for both painting and hit testing, so a marker is
 * caught where it is drawn. A press chooses the marker, moves write the new indent through
 * moveMarker, and the release reports it. m_dragging ties these steps together and shuts out
 * indents from outside meanwhile.
 */
#include "TDocRuler.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal PixelsPerCm = 96.0 / 2.54;
constexpr int MarkerHalf = 5;

} // namespace

TDocRuler::TDocRuler(QWidget *Parent)
    : QWidget(Parent)
{
    setMouseTracking(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TDocRuler::sizeHint() const
{
    return QSize(m_origin + m_textWidth + 20, fontMetrics().height() + 14);
}

void TDocRuler::SetGeometryOfText(int Origin, int TextWidth)
{
    m_origin = Origin;
    // A width of at least 1 keeps the bounds of the clamp in moveMarker in order.
    m_textWidth = std::max(1, TextWidth);
    update();
}

void TDocRuler::SetIndents(qreal FirstLine, qreal Left, qreal Right)
{
    // A drag in progress wins over the caller: these values are dropped, not kept for later.
    if (m_dragging != Marker::None)
        return;
    m_first = FirstLine;
    m_left = Left;
    m_right = Right;
    update();
}

int TDocRuler::MarkerX(Marker Which) const
{
    switch (Which) {
    case Marker::FirstLine:
        // The first line counts from the left indent: origin 20, left 40 and first -10 give 50.
        return m_origin + qRound(m_left + m_first);
    case Marker::Left:
        return m_origin + qRound(m_left);
    case Marker::Right:
        return m_origin + m_textWidth - qRound(m_right);
    case Marker::None:
        break;
    }
    return -1;
}

void TDocRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRect strip(m_origin, 3, m_textWidth, height() - 6);
    painter.fillRect(strip, Qt::white);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(strip.adjusted(0, 0, -1, -1));

    painter.setPen(palette().color(QPalette::WindowText));
    QFont small = font();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.75));
    painter.setFont(small);
    const int cms = int(m_textWidth / PixelsPerCm);
    // The extra half reaches a mark past the last whole centimetre: 600 px hold 15 cm, and half 31
    // falls at 586, still inside.
    for (int half = 1; half <= 2 * cms + 1; ++half) {
        const int x = m_origin + qRound(half * PixelsPerCm / 2);
        if (x >= m_origin + m_textWidth)
            break;
        if (half % 2 == 0) {
            painter.drawText(QRect(x - 15, strip.top(), 30, strip.height()), Qt::AlignCenter,
                             QString::number(half / 2));
        } else {
            const int middle = strip.center().y();
            painter.drawLine(x, middle - 2, x, middle + 2);
        }
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::ButtonText));
    const auto triangle = [&](int x, bool down) {
        QPainterPath path;
        const int y = down ? strip.top() : strip.bottom() + 1;
        const int tip = down ? y + MarkerHalf + 1 : y - MarkerHalf - 1;
        path.moveTo(x - MarkerHalf, y);
        path.lineTo(x + MarkerHalf, y);
        path.lineTo(x, tip);
        path.closeSubpath();
        painter.drawPath(path);
    };
    triangle(MarkerX(Marker::FirstLine), true);
    triangle(MarkerX(Marker::Left), false);
    triangle(MarkerX(Marker::Right), false);
}

void TDocRuler::mousePressEvent(QMouseEvent *Event)
{
    const int x = qRound(Event->position().x());
    const bool top = Event->position().y() < height() / 2.0;
    m_dragging = Marker::None;
    // The first-line and left markers can share one x, so the clicked half of the ruler decides
    // between them; the right marker is tried in both halves. The first one within 6 px wins.
    const Marker candidates[] = {top ? Marker::FirstLine : Marker::Left, Marker::Right};
    for (Marker candidate : candidates)
        if (std::abs(x - MarkerX(candidate)) <= MarkerHalf + 1) {
            m_dragging = candidate;
            break;
        }
}

void TDocRuler::mouseMoveEvent(QMouseEvent *Event)
{
    if (m_dragging != Marker::None)
        moveMarker(qRound(Event->position().x()));
}

void TDocRuler::mouseReleaseEvent(QMouseEvent *Event)
{
    if (m_dragging == Marker::None)
        return;
    // Must run before m_dragging is cleared, since moveMarker picks the indent by it; clearing it
    // before the signal lets a slot call SetIndents.
    moveMarker(qRound(Event->position().x()));
    const Marker dropped = m_dragging;
    m_dragging = Marker::None;
    const qreal value = dropped == Marker::FirstLine ? m_first : dropped == Marker::Left ? m_left : m_right;
    emit IndentDropped(dropped, value);
}

void TDocRuler::moveMarker(int X)
{
    const qreal position = std::clamp<qreal>(X - m_origin, 0, m_textWidth);
    switch (m_dragging) {
    case Marker::FirstLine:
        // Negative for a hanging first line: position 20 with left 50 gives -30.
        m_first = position - m_left;
        break;
    case Marker::Left:
        // m_first stays, so the first-line marker travels along. With width 600 and right 30 the
        // left indent stops at 560.
        m_left = std::min(position, m_textWidth - m_right - 10);
        break;
    case Marker::Right:
        m_right = std::max<qreal>(0, std::min<qreal>(m_textWidth - position, m_textWidth - m_left - 10));
        break;
    case Marker::None:
        break;
    }
    update();
}

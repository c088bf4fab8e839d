/*
 * Replaces the header's own painting, so no section numbers appear. For each section the view asks
 * to paint, paintSection draws the background and border, asks the callback given to SetMarkOf for
 * the row's mark and draws it around the centre.
 */
#include "TVedomRowIndicator.h"

#include <QPainter>
#include <QPainterPath>

TVedomRowIndicator::TVedomRowIndicator(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    setObjectName(QStringLiteral("RowIndicator"));
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
}

QSize TVedomRowIndicator::sizeHint() const
{
    // Only the width is fixed; the height stays the one the base class works out.
    QSize size = QHeaderView::sizeHint();
    size.setWidth(12);
    return size;
}

void TVedomRowIndicator::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, palette().color(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    // The border lines are drawn before antialiasing is switched on, which keeps them sharp.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    // Until a callback is set, rows have no mark.
    const TMark mark = m_markOf ? m_markOf(logicalIndex) : TMark::None;
    const QPointF centre = QRectF(rect).center();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(palette().color(QPalette::ButtonText), 1.2));
    switch (mark) {
    case TMark::None:
        break;
    case TMark::Current: {
        QPainterPath triangle;
        triangle.moveTo(centre + QPointF(-2.5, -4));
        triangle.lineTo(centre + QPointF(2.5, 0));
        triangle.lineTo(centre + QPointF(-2.5, 4));
        triangle.closeSubpath();
        painter->fillPath(triangle, palette().color(QPalette::ButtonText));
        break;
    }
    case TMark::Edited:
        painter->drawLine(centre + QPointF(0, -4), centre + QPointF(0, 4));
        painter->drawLine(centre + QPointF(-2, -4), centre + QPointF(2, -4));
        painter->drawLine(centre + QPointF(-2, 4), centre + QPointF(2, 4));
        break;
    case TMark::New:
        for (int i = 0; i < 3; ++i) {
            // Three strokes turned by 0, 60 and 120 degrees make a star of six rays. The inner
            // save and restore undo each turn; otherwise the shifts to the centre would add up.
            painter->save();
            painter->translate(centre);
            painter->rotate(60.0 * i);
            painter->drawLine(QPointF(0, -3.5), QPointF(0, 3.5));
            painter->restore();
        }
        break;
    }
    painter->restore();
}

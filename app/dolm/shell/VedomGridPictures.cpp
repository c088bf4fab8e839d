/*
 * Draws two small pictures in memory with QPainter. Each accessor keeps its picture in a static,
 * so drawing happens once and later calls return a reference to the same image.
 */
#include "VedomGridPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

QImage drawTick()
{
    QImage picture(14, 14, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The round pen reaches 1.2 pixels beyond the path, so the mark spans about 1.3 to 12.7 across
    // and stays inside the 14 pixels.
    QPen pen(QColor(0, 110, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath mark;
    mark.moveTo(2.5, 7.5);
    mark.lineTo(5.5, 11.0);
    mark.lineTo(11.5, 2.5);
    painter.drawPath(mark);
    return picture;
}

QImage drawCalculator()
{
    QImage picture(12, 13, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The body.
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(QColor(160, 160, 160));
    // An outlined rectangle covers one pixel more each way, so 11 x 12 fills the 12 x 13 picture.
    painter.drawRect(0, 0, 11, 12);
    // The display.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 240, 200));
    painter.drawRect(2, 2, 8, 3);
    // Three rows of three keys.
    painter.setBrush(Qt::white);
    for (int row = 0; row < 3; ++row) {
        // Without a pen the sizes are exact: keys of 2 x 1 start at x 2, 5, 8 and y 6, 8, 10,
        // leaving one-pixel gaps.
        for (int key = 0; key < 3; ++key)
            painter.drawRect(2 + key * 3, 6 + row * 2, 2, 1);
    }
    return picture;
}

} // namespace

const QImage &VedomTickPicture()
{
    static const QImage picture = drawTick();
    return picture;
}

const QImage &VedomCalcPicture()
{
    static const QImage picture = drawCalculator();
    return picture;
}

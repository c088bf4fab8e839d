/*
 * Draws a report by setting the page layout first, opening one painter for the whole job and
 * handing each page to paintPage with a dots-per-millimetre factor. Coordinates and the pen width
 * are multiplied by that factor, while font sizes stay in points, which Qt resolves for the
 * device.
 */
#include "ReportPainter.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include "ReportPage.h"

namespace {

QRectF scaled(const QRectF &r, double k)
{
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

} // namespace

bool ReportPainter::paint(const Report &report, QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // An inch is 25.4 mm: at 1200 dpi the factor is about 47.24, so a 10 mm line spans about 472
    // dots.
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    bool first = true;
    for (const ReportPage &page : report.pages) {
        // The painter begins on a page of its own, so a new one is requested only between pages;
        // asking before the first would leave a blank sheet.
        if (!first)
            device.newPage();
        first = false;
        paintPage(painter, page, dotsPerMm);
    }
    return painter.end();
}

void ReportPainter::paintPage(QPainter &painter, const ReportPage &page, double k)
{
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.3 * k);
    painter.setPen(pen);
    for (const QLineF &line : page.lines)
        painter.drawLine(QLineF(line.p1() * k, line.p2() * k));
    for (const QRectF &frame : page.frames)
        painter.drawRect(scaled(frame, k));
    for (const ReportPage::Text &t : page.texts) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(t.pointSize);
        font.setBold(t.bold);
        painter.setFont(font);
        painter.drawText(scaled(t.box, k), t.alignment | Qt::TextWordWrap, t.text);
    }
    painter.restore();
}

#include "TMvkPageImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "ReportFontMetrics.h"
#include "TMvkPrinter.h"

namespace {

// Draws the picture of a page of `size` pixels stretched over the target.
void stretch(QPainter &painter, const QPicture &picture, const QSize &size, const QRectF &target)
{
    if (size.isEmpty() || target.isEmpty())
        return;
    painter.save();
    // A page starts with the painter's defaults, as it was recorded.
    painter.setPen(QPen(Qt::black));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(QFont());
    painter.translate(target.topLeft());
    // Playing a picture scales it from its recording resolution to the device's.
    const double playX = double(painter.device()->logicalDpiX()) / picture.logicalDpiX();
    const double playY = double(painter.device()->logicalDpiY()) / picture.logicalDpiY();
    painter.scale(target.width() / size.width() / playX, target.height() / size.height() / playY);
    painter.setClipRect(QRect(QPoint(0, 0), size));
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

} // namespace

QPixmap PreviewLogo()
{
    QPixmap logo(48, 48);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(30, 80, 150));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRect(2, 2, 44, 44), 8, 8);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(2, 2, 44, 44), Qt::AlignCenter, QStringLiteral("В"));
    return logo;
}

TMvkPageImage::TMvkPageImage(QWidget *parent) : QWidget(parent), m_logo(PreviewLogo())
{
    resize(100, 100);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TMvkPageImage::SetPrinter(TMvkPrinter *printer)
{
    m_printer = printer;
    update();
}

QRect TMvkPageImage::PageRect() const
{
    return m_printer ? m_printer->PageRect(size()) : QRect();
}

void TMvkPageImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawPixmap(width() - m_logo.width(), height() - m_logo.height(), m_logo);
    if (!m_printer)
        return;
    const QRect page = PageRect();
    painter.fillRect(page.adjusted(1, 1, 3, 3), Qt::black);
    painter.fillRect(page, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(page.adjusted(-2, -2, 1, 1));
    painter.setPen(QColor(192, 192, 192));
    painter.drawRect(page.adjusted(-1, -1, 0, 0));
    drawContent(painter, page);
}

void TMvkPageImage::drawContent(QPainter &painter, const QRect &page) const
{
    TMvkPrinter &printer = *m_printer;
    switch (printer.SprVid()) {
    case TSprVid::svHtml:
        return;
    case TSprVid::svOwnerDraw: {
        const int number = printer.PageNumber() < 1 ? 1 : printer.PageNumber();
        const TMetafile *source = printer.Pages().Pages(number - 1);
        if (!source)
            return;
        const double zoom = printer.Zoom() / 100.0;
        const QRectF target(page.left() + ReportPage::mmToPixels(printer.Margins().Left()) * zoom,
                            page.top() + ReportPage::mmToPixels(printer.Margins().Top()) * zoom,
                            printer.OwnerDrawSizePixels().width() * zoom,
                            printer.OwnerDrawSizePixels().height() * zoom);
        stretch(painter, source->Picture(), source->Size().isEmpty() ? printer.OwnerDrawSizePixels() : source->Size(),
                target);
        return;
    }
    default:
        stretch(painter, printer.RenderedPage().Picture(), printer.RenderedPage().Size(), page);
    }
}

void TMvkPageImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_leftDown = true;
        m_dragging = false;
        m_dragFrom = event->globalPosition().toPoint();
    } else if (event->button() == Qt::RightButton) {
        emit rightClicked();
    }
}

void TMvkPageImage::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_leftDown || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint now = event->globalPosition().toPoint();
    const QPoint distance = now - m_dragFrom;
    if (distance.isNull())
        return;
    m_dragging = true;
    m_dragFrom = now;
    emit dragged(distance);
}

void TMvkPageImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_leftDown)
        return;
    m_leftDown = false;
    if (!m_dragging)
        emit leftClicked();
    m_dragging = false;
}

void TMvkPageImage::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        emit wheelTurned(steps);
    event->accept();
}

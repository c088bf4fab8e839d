/*
 * Sets up a printer or PDF file from the job, then replays each recorded page picture, stretched
 * to fill the area inside that page's own margins. Setup comes first because resolution and
 * printable area, from which the positions are computed, depend on the paper, orientation and
 * margins chosen there. A setup that fails, a painter that does not begin and a page that cannot
 * be opened all raise the same exception.
 */
#include "QtPrinterPageOutput.h"

#include <cmath>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "EQdException.h"

namespace {

// Rounds to the nearest dot, with 25.4 mm to the inch: 10 mm at 600 dpi is 236.2, so 236.
int dots(int dpi, double millimetres)
{
    return int(std::lround(dpi * millimetres / 25.4));
}

QPageSize pageSizeOf(const TPrintJob &job, bool pdf)
{
    // Takes tenths of a millimetre, so 2100 by 2970 becomes 210 by 297 mm; ExactMatch keeps the
    // size from snapping to a similar standard one.
    const auto exact = [](int width, int length) {
        return QPageSize(QSizeF(width / 10.0, length / 10.0), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    };
    // The default paper can yield an invalid size, which tells the caller to leave the printer's
    // paper as it is.
    switch (job.paperSize) {
    case TPaperSize::Custom:
        return exact(job.paperWidth, job.paperLength);
    case TPaperSize::Default:
        // The printer keeps its own paper; a file has none of its own.
        return pdf && job.paperWidth > 0 && job.paperLength > 0 ? exact(job.paperWidth, job.paperLength)
                                                                 : QPageSize();
    default:
        return QPageSize(QPageSize::id(PaperSizes::windowsCodeOf(job.paperSize)));
    }
}

// Sets up the printer for the job; false when the printer cannot be reached.
bool setUp(QPrinter &printer, const TPrintJob &job)
{
    const bool pdf = !job.printer.pdfOutputFile.isEmpty();
    if (pdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(job.printer.pdfOutputFile);
    } else {
        // An unknown name gives a null info, so the name is checked before the printer is given
        // it.
        if (QPrinterInfo::printerInfo(job.printer.name).isNull())
            return false;
        printer.setPrinterName(job.printer.name);
    }
    printer.setDocName(job.title);
    printer.setCopyCount(1);
    const QPageSize size = pageSizeOf(job, pdf);
    if (size.isValid())
        printer.setPageSize(size);
    printer.setPageOrientation(job.orientation == TOrientation::poLandscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
    // With full page off, the painter's origin is the corner inside the margins, which the target
    // rectangles in Print count on.
    printer.setFullPage(false);
    // The printable page starts at the printer's least margins (a file takes the
    // unprintable offsets of its catalogue entry).
    QPageLayout layout = printer.pageLayout();
    // The layout is a copy, so the unit change leaves the printer alone and only makes the minimum
    // margins come out in millimetres.
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    const QMarginsF offsets(job.printer.offsetX / 10.0, job.printer.offsetY / 10.0, job.printer.offsetX / 10.0,
                            job.printer.offsetY / 10.0);
    // Each side takes the larger value: a least margin of 4.2 mm and an offset of 50 tenths give 5
    // mm.
    const QMarginsF margins(std::max(least.left(), offsets.left()), std::max(least.top(), offsets.top()),
                            std::max(least.right(), offsets.right()), std::max(least.bottom(), offsets.bottom()));
    // Margins that the printer refuses are replaced by its own minimum.
    if (!printer.setPageMargins(margins, QPageLayout::Millimeter))
        printer.setPageMargins(least, QPageLayout::Millimeter);
    return true;
}

} // namespace

void QtPrinterPageOutput::Print(const TPrintJob &job)
{
    // A job without pages ends before any printer is looked up, so it cannot raise the failure.
    if (job.pages.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    const QString failure = QStringLiteral("Печатът на \"%1\" не може да започне на принтер %2.")
                                .arg(job.title, job.printer.name);
    if (!setUp(printer, job))
        throw EQdException(failure);
    QPainter painter;
    if (!painter.begin(&printer))
        throw EQdException(failure);
    const int dpiX = printer.logicalDpiX();
    const int dpiY = printer.logicalDpiY();
    const QRect printable(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    bool first = true;
    for (const TPrintedPage &page : job.pages) {
        // Beginning the painter has already opened the first page, so a new one is asked for only
        // from the second on.
        if (!first && !printer.newPage()) {
            painter.end();
            throw EQdException(failure);
        }
        first = false;
        // Skipped after the page was opened, so an empty page still takes up a blank sheet, and
        // the divisions by its size below never meet a zero.
        if (page.size.isEmpty())
            continue;
        // Whole distances converted once, so that no dot is lost to rounding.
        const QRect target(dots(dpiX, page.leftMm), dots(dpiY, page.topMm),
                           printable.width() - dots(dpiX, page.leftMm + page.rightMm),
                           printable.height() - dots(dpiY, page.topMm + page.bottomMm));
        // Saving and restoring keeps one page's shift and scale from adding to the next page's.
        painter.save();
        painter.setPen(QPen(Qt::black));
        painter.setBrush(Qt::NoBrush);
        painter.translate(target.topLeft());
        // Playing a picture scales it from the resolution it was recorded at to
        // the device's; the stretch comes on top of that.
        const double playX = double(dpiX) / page.picture.logicalDpiX();
        const double playY = double(dpiY) / page.picture.logicalDpiY();
        // Dividing by the playing factor cancels it in advance: a width of 800 on a target of 4800
        // dots, recorded at 96 dpi and played at 600, gives 4800 / 800 / 6.25 = 0.96, and 0.96
        // times 6.25 is the wanted 6.
        painter.scale(double(target.width()) / page.size.width() / playX,
                      double(target.height()) / page.size.height() / playY);
        painter.drawPicture(0, 0, page.picture);
        painter.restore();
    }
    painter.end();
}

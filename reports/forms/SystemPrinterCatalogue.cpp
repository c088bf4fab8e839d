/*
 * Answers questions about the system's printers from Qt's print support. The class keeps no state,
 * so each call asks Qt again. A printer is described by its resolution in dots per inch and its
 * lengths in tenths of a millimetre.
 */
#include "SystemPrinterCatalogue.h"

#include <cmath>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

int tenths(double millimetres)
{
    // Rounds to the nearest tenth, since a cast alone would cut: 209.97 mm gives 2100, not 2099.
    return int(std::lround(millimetres * 10));
}

} // namespace

QStringList SystemPrinterCatalogue::PrinterNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinterCatalogue::DefaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

TPrinterInfo SystemPrinterCatalogue::Printer(const QString &name) const
{
    const QPrinterInfo system = QPrinterInfo::printerInfo(name);
    // A name the system does not know gives a default-built record.
    if (system.isNull())
        return {};
    TPrinterInfo info;
    info.name = system.printerName();
    QPrinter printer(system, QPrinter::HighResolution);
    info.dpiX = info.dpiY = printer.resolution();
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    info.offsetX = tenths(least.left());
    info.offsetY = tenths(least.top());

    const QPageSize paper = system.defaultPageSize();
    if (paper.isValid()) {
        const QSizeF mm = paper.size(QPageSize::Millimeter);
        info.physWidth = tenths(mm.width());
        info.physLength = tenths(mm.height());
        info.paperCode = paper.windowsId();
    }
    const QList<QPageSize> offered = system.supportedPageSizes();
    // Relies on the fixed sizes being numbered without gaps from Letter up to Custom. Custom has
    // no page size to compare and gets its bit below.
    for (int s = int(TPaperSize::Letter); s < int(TPaperSize::Custom); ++s) {
        const QPageSize::PageSizeId id = QPageSize::id(PaperSizes::windowsCodeOf(TPaperSize(s)));
        for (const QPageSize &size : offered)
            if (size.id() == id) {
                info.supported |= PaperSizes::bitOf(TPaperSize(s));
                break;
            }
    }
    info.acceptsCustomSize = system.supportsCustomPageSizes();
    if (info.acceptsCustomSize)
        info.supported |= PaperSizes::bitOf(TPaperSize::Custom);
    info.keepsOrientation = true;
    return info;
}

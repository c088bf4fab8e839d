#pragma once

class QPagedPaintDevice;
class QPainter;
struct Report;
struct ReportPage;

// Draws report pages on a paged device (a printer, a PDF writer): A4 portrait, the
// page models' millimetres mapped to the device's resolution, Liberation Sans.
class ReportPainter
{
public:
    // Sets A4 portrait without margins on the device and paints every page.
    static bool paint(const Report &report, QPagedPaintDevice &device);
    // Paints one page with an active painter on the device.
    static void paintPage(QPainter &painter, const ReportPage &page, double dotsPerMm);
};

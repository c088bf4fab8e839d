#pragma once

#include <QFont>

// Report pages are laid out at a fixed 96 dpi, whatever the screen says.
namespace ReportPage {

constexpr int Dpi = 96;

// Millimetres to page pixels: round(dpi × mm / 25.4).
int mmToPixels(double mm, int dpi = Dpi);
// Tenths of a millimetre to page pixels.
int tenthsToPixels(int tenths, int dpi = Dpi);

} // namespace ReportPage

// The cell of a report font at 96 dpi, from the font's design metrics (so neither
// the screen's resolution nor hinting changes it): the average character width and
// the row height (character height plus external leading), in whole pixels, and
// the ascent that puts a row's text on its baseline.
struct ReportFontMetrics
{
    int charWidth = 1;
    int rowHeight = 1;
    int ascent = 0;

    static ReportFontMetrics of(const QFont &font);
};

// The report font of a family and size in points, set by pixel size at 96 dpi.
QFont MakeReportFont(const QString &family, int points, bool bold = false, bool italic = false);
// The pixel size of a point size at 96 dpi: round(points × 96 / 72).
int ReportPixelSize(int points);

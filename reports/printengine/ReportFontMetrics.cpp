/*
 * Turns millimetres and points into whole pixels and measures the row and character of a font.
 * Points count at 96 dpi both when a font is made and when it is measured, so the two agree.
 */
#include "ReportFontMetrics.h"

#include <algorithm>
#include <cmath>

#include <QRawFont>

namespace ReportPage {

int mmToPixels(double mm, int dpi)
{
    // At 96 dpi, 10 mm is 37.8 and gives 38 pixels.
    return int(std::lround(dpi * mm / 25.4));
}

int tenthsToPixels(int tenths, int dpi)
{
    return mmToPixels(tenths / 10.0, dpi);
}

} // namespace ReportPage

int ReportPixelSize(int points)
{
    // 10 points are 13.33 and give 13 pixels; the lower bound of 1 is there because Qt refuses a
    // pixel size of 0.
    return std::max(1, int(std::lround(points * 96.0 / 72.0)));
}

QFont MakeReportFont(const QString &family, int points, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(ReportPixelSize(points));
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleHint(QFont::TypeWriter);
    // Without kerning and shaping a character's width does not depend on its neighbours, which
    // keeps text columns in line.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

ReportFontMetrics ReportFontMetrics::of(const QFont &font)
{
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    // pixelSize() is -1 for a font sized in points, which is then converted without rounding.
    const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    const QRawFont raw = QRawFont::fromFont(unhinted);
    ReportFontMetrics metrics;
    if (!raw.isValid() || raw.unitsPerEm() <= 0)
        return metrics;
    // Design units scaled to the pixel size: no device and no hinting involved.
    QRawFont scaled = raw;
    scaled.setPixelSize(pixels);
    const qreal ascent = scaled.ascent();
    const qreal descent = scaled.descent();
    metrics.ascent = int(std::lround(ascent));
    // The line gap is rounded apart from the letters: 12.4 and 0.4 give 12 + 0 = 12, where their
    // sum would give 13.
    metrics.rowHeight = std::max(1, int(std::lround(ascent + descent)) + int(std::lround(scaled.leading())));
    metrics.charWidth = std::max(1, int(std::lround(scaled.averageCharWidth())));
    return metrics;
}

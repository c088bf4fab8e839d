/*
 * Checks the font used for reports and the character cell measured from it. The tests follow the
 * path from a face name and point size to a pixel size, then to whole-pixel width, height and
 * ascent, which must not change with the device's resolution. The last one compares drawn pixels
 * with and without shaping. The expected numbers hold only where the Liberation fonts are
 * installed.
 */
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include "ReportFontMetrics.h"

TEST(ReportFontMetrics, CourierNewIsServedByAFixedPitchLiberationFace)
{
    // QFontInfo tells which face was really matched, while the QFont itself would only repeat the
    // name asked for.
    const QFontInfo info(MakeReportFont(QStringLiteral("Courier New"), 8));
    EXPECT_TRUE(info.family().startsWith(QStringLiteral("Liberation Mono"))) << info.family().toStdString();
    EXPECT_TRUE(info.fixedPitch());
    const QFontInfo arial(MakeReportFont(QStringLiteral("Arial"), 8));
    EXPECT_TRUE(arial.family().startsWith(QStringLiteral("Liberation Sans"))) << arial.family().toStdString();
}

TEST(ReportFontMetrics, FontsAreSetByPixelSizeAt96Dpi)
{
    // Pixels are points times 96/72, rounded: 8 gives 10.67 and so 11, 10 gives 13.33 and so 13,
    // and 12 gives exactly 16.
    EXPECT_EQ(ReportPixelSize(8), 11);
    EXPECT_EQ(ReportPixelSize(10), 13);
    EXPECT_EQ(ReportPixelSize(12), 16);
    EXPECT_EQ(MakeReportFont(QStringLiteral("Courier New"), 8).pixelSize(), 11);
}

TEST(ReportFontMetrics, TheCellComesFromTheDesignMetrics)
{
    // Liberation Mono: average width 1229/2048 em, ascent 0.833 em, descent 0.300 em.
    const ReportFontMetrics m = ReportFontMetrics::of(MakeReportFont(QStringLiteral("Courier New"), 8));
    // At 11 pixels the width is 11 * 1229/2048 = 6.6, rounded to 7; the height is 11 * 1.133 =
    // 12.46, giving 12, and the ascent 9.16, giving 9.
    EXPECT_EQ(m.charWidth, 7);
    EXPECT_EQ(m.rowHeight, 12);
    EXPECT_EQ(m.ascent, 9);
    const ReportFontMetrics big = ReportFontMetrics::of(MakeReportFont(QStringLiteral("Courier New"), 24));
    // 24 points are 32 pixels, and 32 * 1229/2048 = 19.2 gives 19.
    EXPECT_EQ(big.charWidth, 19);
}

TEST(ReportFontMetrics, TheCellDoesNotDependOnTheDevicesResolution)
{
    const QFont font = MakeReportFont(QStringLiteral("Courier New"), 8);
    const ReportFontMetrics before = ReportFontMetrics::of(font);
    // Devices of other resolutions measure the pixel-sized font alike.
    for (const int dpi : {72, 96, 144, 300}) {
        SCOPED_TRACE(dpi);
        QImage device(10, 10, QImage::Format_RGB32);
        // QImage takes dots per metre, and an inch is 0.0254 m: 96 dpi becomes 3779 after the cut
        // to int.
        device.setDotsPerMeterX(int(dpi / 0.0254));
        device.setDotsPerMeterY(int(dpi / 0.0254));
        const QFontMetricsF metrics(font, &device);
        // The unrounded width of about 6.6 is compared with the whole cell of 7, so half a pixel
        // of difference is allowed.
        EXPECT_NEAR(metrics.averageCharWidth(), before.charWidth, 0.5);
        EXPECT_EQ(ReportFontMetrics::of(QFont(font, &device)).charWidth, before.charWidth);
        EXPECT_EQ(ReportFontMetrics::of(QFont(font, &device)).rowHeight, before.rowHeight);
    }
}

// The report font draws its text without the font's shaping rules (which only cost
// time for these scripts): a page recorded with it shows the very pixels of the same
// text shaped, in every style the reports use.
TEST(ReportFontMetrics, TextDrawsAsTheShapedText)
{
    // Includes pairs that shaping could join into ligatures, such as fi, ffi, -> and !=, next to
    // Cyrillic letters and digits.
    const QString text = QStringLiteral("  1 Иван Петров 7501011232   500.00 fi ffi -> != Ёё Ъъ № ** стр. 1 **");
    const auto render = [&](const QFont &font) {
        QPicture page;
        {
            // The inner block ends this painter before the picture is played; a recording is
            // complete only once its painter has finished.
            QPainter painter(&page);
            painter.setFont(font);
            painter.drawText(QPoint(4, 20), text);
        }
        QImage image(800, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        page.play(&painter);
        return image;
    };
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            const QFont font = MakeReportFont(QStringLiteral("Courier New"), 8, bold, italic);
            QFont shaped = font;
            // PreferDefault replaces the style strategy set by MakeReportFont, so the copy differs
            // from the report font only in being shaped.
            shaped.setStyleStrategy(QFont::PreferDefault);
            EXPECT_EQ(render(font), render(shaped)) << bold << italic;
        }
    }
}

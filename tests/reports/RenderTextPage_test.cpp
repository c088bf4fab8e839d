/*
 * Draws report pages with TMvkPrinter and checks the pixels. Each test writes a report, calls
 * Render and replays the recorded page onto an image, then looks for ink, the strip divider or the
 * highlight colour at places worked out from the paper size and the character cell. Render must be
 * called again after a search before the hit can be seen.
 */
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "ReportFixture.h"
#include "TMvkPrinter.h"

namespace {

class RenderTextPage : public ReportFixture
{
protected:
    QImage image()
    {
        const TMetafile &page = printer.RenderedPage();
        QImage out(page.Size(), QImage::Format_RGB32);
        // Grey marks what the page leaves unpainted, so white in the image can only come from the
        // page's own drawing.
        out.fill(Qt::gray);
        QPainter painter(&out);
        painter.drawPicture(0, 0, page.Picture());
        return out;
    }

    // The extent of the pixels that are neither white nor grey.
    static QRect inked(const QImage &img, const QRect &area)
    {
        // A null rectangle united with another gives the other, so the box starts at the first
        // inked pixel. It stays empty when there is no ink, which callers check before using its
        // edges.
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c != Qt::white && c != Qt::gray)
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    }

    // Compares exact colours, so blended pixels at the edges of a shape do not count.
    static bool holds(const QImage &img, const QColor &colour)
    {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == colour)
                    return true;
        return false;
    }

    TMvkPrinter printer;
};

} // namespace

TEST_F(RenderTextPage, DrawsInsideTheMarginsOnAWhitePaper)
{
    printer.Margins().SetLeft(20);
    printer.Margins().SetTop(30);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), {QStringLiteral("ШШШШ"), QStringLiteral("ШШШШ")}));
    printer.Render();
    const QImage img = image();
    ASSERT_EQ(img.size(), printer.PaperPixels());
    // The far corner holds no text; white there shows that the paper is painted to its edge.
    EXPECT_EQ(img.pixelColor(img.width() - 1, img.height() - 1), QColor(Qt::white));
    const QRect ink = inked(img, img.rect());
    ASSERT_FALSE(ink.isEmpty());
    const int left = ReportPage::mmToPixels(20);
    const int top = ReportPage::mmToPixels(30);
    const ReportFontMetrics m = printer.Metrics();
    EXPECT_GE(ink.left(), left);
    // Two pixels are allowed for the blank space before the glyph in its cell; the right and lower
    // limits are four cells and two rows from the margins.
    EXPECT_LE(ink.left(), left + 2);
    EXPECT_GE(ink.top(), top);
    EXPECT_LE(ink.bottom(), top + 2 * m.rowHeight);
    EXPECT_LE(ink.right(), left + 4 * m.charWidth);
}

TEST_F(RenderTextPage, StripsLieSideBySideWithADottedLineBetween)
{
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), {QString(150, QChar(u'Ш'))}));
    printer.Render();
    const int chars = printer.CharsPerRow();
    // Division rounded up: with 80 characters to a row, for example, (150 + 79) / 80 gives 2
    // strips.
    ASSERT_EQ(printer.Strips(), (150 + chars - 1) / chars);
    const QImage img = image();
    const int paper = printer.PaperPixels().width();
    EXPECT_EQ(img.width(), paper * printer.Strips());
    // The divider is dotted, so the whole one-pixel column at the strip's edge is searched instead
    // of a single point.
    EXPECT_TRUE(holds(img.copy(paper, 0, 1, img.height()), QColor(Qt::blue)));
    // The second strip starts with the characters the first could not hold.
    const QRect second = inked(img, QRect(paper + 1, 0, paper - 1, 40));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_LE(second.left(), paper + 3);
}

TEST_F(RenderTextPage, TheSearchHitIsHighlighted)
{
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), {QStringLiteral("няма"), QStringLiteral("сума 12")}));
    printer.Render();
    // Makes sure the highlight colour is absent before the search; otherwise finding it later
    // would prove nothing.
    EXPECT_FALSE(holds(image(), QGuiApplication::palette().color(QPalette::Highlight)));
    // The text is typed in capitals while the report has small letters, so the search must ignore
    // case.
    ASSERT_TRUE(printer.Find(QStringLiteral("СУМА")));
    printer.Render();
    const QImage img = image();
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    const ReportFontMetrics m = printer.Metrics();
    // On the second row, over four characters.
    const int y = m.rowHeight + 1;
    EXPECT_EQ(img.pixelColor(1, y), highlight);
    EXPECT_EQ(img.pixelColor(4 * m.charWidth - 1, y), highlight);
    EXPECT_NE(img.pixelColor(4 * m.charWidth + 1, y), highlight);
    EXPECT_NE(img.pixelColor(1, 1), highlight);
}

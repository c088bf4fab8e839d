/*
 * Checks a form's drawing in two ways: as the lists of texts, boxes and lines that TFormDrawing
 * gives back, and as pixels. For the pixels the form draws into a QPicture, which is then played
 * onto a white image. Font and word wrap are settings that a text takes over when it is added, so
 * the order of the calls is part of each case.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include "TFormDrawing.h"

TEST(TFormDrawing, KeepsItemsWithTheFontSetBeforeThemAndMovesAppendedForms)
{
    TFormDrawing form;
    form.SetFont(7);
    form.Text(10, 20, 100, "label");
    form.SetFont(12, true);
    form.Text(10, 40, 100, "1.00", TDrawAlign::Right);
    form.Frame(0, 0, 200, 100);
    form.Line(0, 50, 200, 50);

    TFormDrawing page;
    page.Append(form, 0, 0);
    page.Append(form, 5, 500);
    ASSERT_EQ(page.Texts().size(), 4u);
    // Text takes left before top while TDrawText starts with top, so Text(10, 20, ...) reads back
    // as {20, 10, ...}.
    EXPECT_EQ(page.Texts()[0], (TDrawText{20, 10, 100, "label", "Arial", 7, false, TDrawAlign::Left}));
    // Index 3 is the second text of the second copy. Its shift is 5 across and 500 down, so left
    // 10 and top 40 become 15 and 540.
    EXPECT_EQ(page.Texts()[3], (TDrawText{540, 15, 100, "1.00", "Arial", 12, true, TDrawAlign::Right}));
    EXPECT_EQ(page.Boxes()[1], (TDrawBox{5, 500, 205, 600, true, false}));
    EXPECT_EQ(page.Lines()[1], (TDrawLine{5, 550, 205, 550, 1}));
    EXPECT_EQ(page.TextsEqualTo("1.00").size(), 2u);
}

TEST(TFormDrawing, DrawsShadingFramesAndTextOnThePage)
{
    TFormDrawing form;
    form.Shade(10, 10, 60, 30);
    form.Frame(100, 10, 150, 30);
    form.SetFont(12, true);
    form.Text(100, 50, 80, "ABC");

    QPicture page;
    form.Draw(page);
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in this block alone, so painting has ended before the pixels are read.
        QPainter painter(&image);
        page.play(&painter);
    }
    EXPECT_NE(image.pixel(30, 20), QColor(Qt::white).rgb());  // shaded
    EXPECT_EQ(image.pixel(125, 20), QColor(Qt::white).rgb()); // frame's inside
    EXPECT_EQ(image.pixel(100, 20), QColor(Qt::black).rgb()); // frame's edge
    // Glyph shapes depend on the installed fonts, so one dark pixel anywhere in the text's 80
    // columns is enough.
    bool inked = false;
    for (int x = 100; x < 180 && !inked; ++x)
        for (int y = 50; y < 70 && !inked; ++y)
            inked = QColor(image.pixel(x, y)).lightness() < 128;
    EXPECT_TRUE(inked);
}

// A thick frame, a dotted cut line, a shading of its own grey and a wrapped text.
TEST(TFormDrawing, DrawsPenWidthsCutLinesGreysAndWrappedTexts)
{
    TFormDrawing form;
    form.Frame(10, 10, 90, 40, 2);
    form.CutFrame(120, 10, 190, 40);
    form.Shade(10, 60, 90, 90, false, 0xBB);
    form.SetWordWrap(true);
    form.SetFont(12);
    form.Text(110, 60, 60, "ABC DEF GHI");
    form.SetWordWrap(false);
    form.Text(10, 100, 30, "ABC DEF GHI");
    EXPECT_TRUE(form.Texts()[0].WordWrap);
    EXPECT_FALSE(form.Texts()[1].WordWrap);
    EXPECT_EQ(form.Boxes()[0], (TDrawBox{10, 10, 90, 40, true, false, 2}));
    EXPECT_TRUE(form.Boxes()[1].Dotted);

    QPicture page;
    form.Draw(page);
    QImage image(200, 140, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        page.play(&painter);
    }
    // The pen of 2 inks two pixels across the edge.
    const int inkedAcross = int(QColor(image.pixel(50, 9)).lightness() < 128) +
                            int(QColor(image.pixel(50, 10)).lightness() < 128) +
                            int(QColor(image.pixel(50, 11)).lightness() < 128);
    // Which two rows the pen covers is left open; the sum over rows 9 to 11 fixes just its
    // thickness.
    EXPECT_EQ(inkedAcross, 2);
    EXPECT_EQ(QColor(image.pixel(50, 75)), QColor(0xBB, 0xBB, 0xBB));
    // The cut line is grey and broken: along its top edge some pixels stay white.
    int white = 0;
    int grey = 0;
    for (int x = 125; x < 185; ++x) {
        const QColor c(image.pixel(x, 10));
        white += c == QColor(Qt::white);
        grey += c != QColor(Qt::white) && c.lightness() > 100 && c.lightness() < 240;
    }
    EXPECT_GT(white, 10);
    EXPECT_GT(grey, 10);
    // The wrapped text goes on under its first line; the cut one stays on one.
    const auto inkedRows = [&image](int left, int right, int top, int bottom) {
        int rows = 0;
        for (int y = top; y < bottom; ++y) {
            bool ink = false;
            for (int x = left; x < right && !ink; ++x)
                ink = QColor(image.pixel(x, y)).lightness() < 128;
            rows += ink;
        }
        return rows;
    };
    // Row 78 is 18 below the text's top at 60, so ink from there on belongs to a further line. The
    // cut text starts at 100 and is checked from 118, the same distance down.
    EXPECT_GT(inkedRows(110, 170, 78, 130), 5);
    EXPECT_EQ(inkedRows(10, 40, 118, 140), 0);
}

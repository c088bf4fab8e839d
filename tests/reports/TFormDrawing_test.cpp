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
    EXPECT_EQ(page.Texts()[0], (TDrawText{20, 10, 100, "label", "Arial", 7, false, TDrawAlign::Left}));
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
        QPainter painter(&image);
        page.play(&painter);
    }
    EXPECT_NE(image.pixel(30, 20), QColor(Qt::white).rgb());  // shaded
    EXPECT_EQ(image.pixel(125, 20), QColor(Qt::white).rgb()); // frame's inside
    EXPECT_EQ(image.pixel(100, 20), QColor(Qt::black).rgb()); // frame's edge
    bool inked = false;
    for (int x = 100; x < 180 && !inked; ++x)
        for (int y = 50; y < 70 && !inked; ++y)
            inked = QColor(image.pixel(x, y)).lightness() < 128;
    EXPECT_TRUE(inked);
}

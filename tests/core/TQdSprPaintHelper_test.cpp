/*
 * Checks where the print helper puts text: alignment in a cell, shortening, word wrap, line
 * breaks, the movement down the page and rotated text. The helper writes to a QPicture, which is
 * then replayed onto a recording paint device that notes each text with its position. A measurer
 * with fixed sizes replaces real font metrics in all but the rotated test, so expected positions
 * can be worked out by hand. The helper must be destroyed before the picture is replayed. The
 * rotated text is drawn into an image instead and judged by its dark pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QSize>
#include <QString>
#include <QTextItem>

#include "TQdSprPaintHelper.h"

namespace {

// Every character is 10 units wide, every text 20 units high.
class FixedWidthMeasurer : public ITextMeasurer
{
public:
    QSize Measure(const QFont &, const QString &text) const override
    {
        return QSize(10 * int(text.size()), 20);
    }
};

// One text as it reached the paint engine. Qt passes the baseline, which Drawn() later turns into
// the top of the text.
struct DrawnText {
    QString text;
    double x;
    double baseline;
};

// Keeps texts and ignores pixmaps and state changes. begin() and end() must return true, or the
// painter would not become active on the device.
class RecordingEngine : public QPaintEngine
{
public:
    std::vector<DrawnText> texts;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        texts.push_back({item.text(), p.x(), p.y()});
    }
    Type type() const override { return QPaintEngine::User; }
};

class RecordingDevice : public QPaintDevice
{
public:
    RecordingEngine engine;

    // The base class declares this const but wants a pointer that can be written to, hence the
    // cast.
    QPaintEngine *paintEngine() const override { return const_cast<RecordingEngine *>(&engine); }

protected:
    // The painter asks the device for its size and resolution, so these need plausible fixed
    // values, independent of any screen.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        // Qt divides this value by the same scale, so returning the scale itself gives a pixel
        // ratio of 1.
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 1;
        }
    }
};

// A page written through the helper, then replayed to see what it drew where.
class PaintHelperTest : public ::testing::Test
{
protected:
    QPicture page;
    // Declared after the page because the helper writes into it: members are destroyed in reverse
    // order, so the page is still there when the helper ends.
    std::unique_ptr<TQdSprPaintHelper> helper =
        std::make_unique<TQdSprPaintHelper>(&page, std::make_unique<FixedWidthMeasurer>());

    // Ends the helper (which completes the page) and replays the page.
    std::vector<DrawnText> Drawn()
    {
        // Read while the canvas still exists. This one font serves for all the texts, so a test
        // must not change it between them.
        const QFont font = helper->Canvas()->font();
        helper.reset();
        RecordingDevice device;
        QPainter painter(&device);
        page.play(&painter);
        painter.end();
        const double ascent = QFontMetricsF(font).ascent();
        std::vector<DrawnText> texts = device.engine.texts;
        for (DrawnText &t : texts)
            t.baseline -= ascent; // the top of the text
        return texts;
    }
};

// The expected y is the top of the text. It may be off by 1, since it comes from a real font's
// ascent, while x follows from the fixed widths and must match closely.
void ExpectAt(const DrawnText &drawn, const char *text, double x, double top)
{
    EXPECT_EQ(drawn.text, QString::fromUtf8(text));
    EXPECT_NEAR(drawn.x, x, 0.01) << text;
    EXPECT_NEAR(drawn.baseline, top, 1.0) << text;
}

TEST_F(PaintHelperTest, AlignsInTheCellAndCentresATieToTheEvenSide)
{
    helper->SetY(100);
    helper->TextLeft(50, 100, QStringLiteral("abc"));
    helper->TextRight(50, 100, QStringLiteral("abc"));
    // 100 - 30 = 70: 35 either way. 100 - 40 = 60: 30.
    helper->TextCenter(50, 100, QStringLiteral("abcd"));
    // 105 - 40 = 65: 32.5 goes to 32; 107 - 40 = 67: 33.5 goes to 34.
    helper->TextCenter(0, 105, QStringLiteral("wxyz"));
    helper->TextCenter(0, 107, QStringLiteral("wxyz"));
    EXPECT_EQ(helper->LineHeight(), 20);
    // Drawing leaves Y where it was; texts of several cells share one line until NewLine(),
    // SkipDown() or SetY().
    EXPECT_EQ(helper->Y(), 100);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 5u);
    ExpectAt(drawn[0], "abc", 50, 100);
    ExpectAt(drawn[1], "abc", 120, 100);
    ExpectAt(drawn[2], "abcd", 80, 100);
    ExpectAt(drawn[3], "wxyz", 32, 100);
    ExpectAt(drawn[4], "wxyz", 34, 100);
}

TEST_F(PaintHelperTest, AnEmptyTextDrawsNothingButSetsTheLineHeight)
{
    helper->TextCenter(0, 100, QString());
    EXPECT_EQ(helper->LineHeight(), 20);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(PaintHelperTest, ATooWideTextIsShortenedWithEllipsis)
{
    // 60 units hold six characters, and the dots count among them: three letters and three dots
    // fill the cell exactly.
    helper->TextLeft(0, 60, QStringLiteral("abcdefgh"));
    helper->TextRight(0, 20, QStringLiteral("abcdefgh"));
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    ExpectAt(drawn[0], "abc...", 0, 0);
    // Nothing of the text fits: "..." alone, wider than the cell.
    ExpectAt(drawn[1], "...", -10, 0);
}

TEST_F(PaintHelperTest, WrapBreaksAtBlanksAndPutsATooLongWordOnItsOwnLine)
{
    helper->SetWordWrap(true);
    helper->SetLineGap(5);
    helper->SetY(10);
    // Width 80: "aa bb " is 60 wide, "aa bb cc " 90 is not narrower than 80.
    helper->TextLeft(0, 80, QStringLiteral("aa bb cc abcdefghijk dd"));
    // Three lines of 20 with two gaps of 5.
    EXPECT_EQ(helper->LineHeight(), 3 * 25 - 5 + 25);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 4u);
    ExpectAt(drawn[0], "aa bb ", 0, 10);
    ExpectAt(drawn[1], "cc ", 0, 35);
    // The word is 110 wide and cannot be broken at a blank, so it is shortened to the cell: five
    // letters and the dots make 80.
    ExpectAt(drawn[2], "abcde...", 0, 60);
    ExpectAt(drawn[3], "dd", 0, 85);
}

TEST_F(PaintHelperTest, ANarrowTextWithWrapOnStaysOneLine)
{
    helper->SetWordWrap(true);
    // 50 units fit into 80, so no break is made even though the text has a blank.
    helper->TextLeft(0, 80, QStringLiteral("aa bb"));
    EXPECT_EQ(helper->LineHeight(), 20);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    ExpectAt(drawn[0], "aa bb", 0, 0);
}

TEST_F(PaintHelperTest, BothLineBreakPairsAlwaysSplitWhateverTheWidthAndWrap)
{
    helper->TextRight(0, 500, QStringLiteral("one\r\ntwo"));
    helper->TextLeft(0, 20, QStringLiteral("three\n\rfour\n\rx"));
    // The line takes the height of its tallest cell: three lines of 20 beat the two of the first
    // text. Each line is aligned by itself, so "one" and "two" both end at 500.
    EXPECT_EQ(helper->LineHeight(), 60);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 5u);
    ExpectAt(drawn[0], "one", 470, 0);
    ExpectAt(drawn[1], "two", 470, 20);
    // A line ended by a break is kept whole, even when wider than the cell.
    ExpectAt(drawn[2], "three", 0, 0);
    ExpectAt(drawn[3], "four", 0, 20);
    ExpectAt(drawn[4], "x", 0, 40);
}

TEST_F(PaintHelperTest, LinesMoveDownByHeightAndGap)
{
    helper->SetLineGap(4);
    helper->TextLeft(0, 100, QStringLiteral("a"));
    // Moves down by the line's height plus the gap, 20 + 4 = 24, and resets the height to 0.
    helper->NewLine();
    EXPECT_EQ(helper->Y(), 24);
    EXPECT_EQ(helper->LineHeight(), 0);
    // Right after a new line only the distance counts.
    helper->SkipDown(7);
    EXPECT_EQ(helper->Y(), 31);
    helper->TextLeft(0, 100, QStringLiteral("b\r\nc"));
    // Two lines with one gap: 20 + 4 + 20 = 44. The second starts 24 below the first, at 55.
    EXPECT_EQ(helper->LineHeight(), 44);
    // A line with a height is ended first.
    helper->SkipDown(6);
    EXPECT_EQ(helper->Y(), 31 + 44 + 4 + 6);
    helper->TextLeft(0, 100, QStringLiteral("d"));
    // An absolute position drops the height of the current line without adding it.
    helper->SetY(500);
    EXPECT_EQ(helper->Y(), 500);
    EXPECT_EQ(helper->LineHeight(), 0);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 4u);
    ExpectAt(drawn[0], "a", 0, 0);
    ExpectAt(drawn[1], "b", 0, 31);
    ExpectAt(drawn[2], "c", 0, 55);
    ExpectAt(drawn[3], "d", 0, 85);
}

TEST(PaintHelper, WithoutAPageNothingIsWritten)
{
    // With no page there is no canvas, and a drawn text leaves the line height at 0. SkipDown()
    // then has no line to end and moves by its 5 alone.
    TQdSprPaintHelper helper(nullptr, std::make_unique<FixedWidthMeasurer>());
    EXPECT_EQ(helper.Canvas(), nullptr);
    helper.TextLeft(0, 10, QStringLiteral("abc"));
    helper.TextCenter(0, 10, QStringLiteral("a\r\nb"));
    EXPECT_EQ(helper.LineHeight(), 0);
    helper.SkipDown(5);
    EXPECT_EQ(helper.Y(), 5);
}

TEST(PaintHelper, ARotatedTextRunsUpwardForAPositiveAngle)
{
    QPicture page;
    {
        TQdSprPaintHelper helper(&page);
        QFont font = helper.Canvas()->font();
        // The limits checked at the end assume this text height of 20 pixels.
        font.setPixelSize(20);
        helper.Canvas()->setFont(font);
        TQdSprPaintHelper::TextOutRotated(helper.Canvas(), QStringLiteral("HHHHHHHH"), 100, 300, 90);
        // Turning the text must not leave changes behind on the caller's painter.
        EXPECT_EQ(helper.Canvas()->font().pixelSize(), 20);
        EXPECT_EQ(helper.Canvas()->backgroundMode(), Qt::TransparentMode);
    }
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    page.play(&painter);
    painter.end();
    // Starts as an inside-out box, so the first dark pixel sets all four sides. If none is found,
    // bottom stays -1.
    int top = 400, bottom = -1, left = 400, right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "nothing drawn";
    // Upward from (100, 300), the glyphs' tops on the left: a tall narrow run.
    EXPECT_LE(bottom, 301);
    EXPECT_LT(top, 300 - 60);
    EXPECT_GE(left, 99);
    EXPECT_LE(right, 100 + 22);
    // Text running across the page, or drawn at no angle, would be wider than tall and fail here.
    EXPECT_GT(bottom - top, 3 * (right - left));
}

} // namespace

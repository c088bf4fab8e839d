/*
 * Checks how LayoutDocPages turns a QTextDocument into one QPicture per page. The pages are
 * examined in three ways: drawn on a 96 dpi image to measure where the ink falls, written to a PDF
 * to read back each page's text, and replayed onto a recording paint device to see the separate
 * text runs. The helpers only consume finished pictures, so each test lays out its document first
 * and then picks the view it needs.
 */
#include "DocPageLayout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QPaintEngine>
#include <QPicture>
#include <QTextBlock>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include "PdfText.h"

namespace {

// Numbered paragraphs "Абзац N" of a few lines each.
void fillParagraphs(QTextDocument &doc, int count)
{
    // A fixed family and size keep the wrapping, and with it the number of pages, from depending
    // on the default font of the machine.
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(12);
    doc.setDefaultFont(font);
    QTextCursor cursor(&doc);
    for (int i = 1; i <= count; ++i) {
        // A new document already has one empty block, so only the second and later paragraphs
        // insert one; otherwise the text would start with a blank paragraph.
        if (i > 1)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("Абзац %1 ").arg(i)
                          + QStringLiteral("текст на договора, който се пренася на няколко реда. ").repeated(6));
    }
}

QImage render(const QPicture &page, const TDocPaper &paper)
{
    QImage image(DocPaperPixels(paper), QImage::Format_RGB32);
    // A new QImage has undefined content, and leftover dark pixels would be measured as ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, page);
    return image;
}

// The rectangle of the ink on a part of the image; empty when it is white.
QRect inkIn(const QImage &image, const QRect &area)
{
    QRect ink;
    // Clipping to the image keeps pixel() within range. When nothing is left, bottom is less than
    // top and the loops do not run.
    const QRect part = area & image.rect();
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
    // QRect edges are inclusive, so right() and bottom() are the last inked pixels themselves.
    // Pixels with a grey value of 160 or more, such as the pale rim of smoothed letters, are not
    // counted.
    return ink;
}

// Prints the pictures to a PDF file and returns the text found on each of its pages, in page
// order.
QStringList pdfOfPages(const std::vector<QPicture> &pages, const TDocPaper &paper, const QString &file)
{
    QPdfWriter writer(file);
    // 96 dpi matches the pixels of DocPaperPixels, and with no margins the picture's origin is the
    // corner of the sheet.
    writer.setResolution(96);
    writer.setPageSize(QPageSize(QSizeF(paper.WidthTenths / 10.0, paper.HeightTenths / 10.0), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The writer starts with a page already open, so asking for a new one before the first
        // picture would add a blank sheet at the front.
        if (i > 0)
            writer.newPage();
        painter.drawPicture(0, 0, pages[i]);
    }
    // Ending the painter completes the PDF, which has to happen before the file is read back.
    painter.end();
    return PdfPageTexts(file);
}

TEST(DocPageLayout, PagesCarryTheirTextInTheFrameAndTheirNumbersBelowIt)
{
    QTextDocument doc;
    fillParagraphs(doc, 40);
    const TDocPaper a4;
    std::vector<int> progress;
    // The callback is expected once per page with the running count, so three pages give 1, 2, 3.
    const std::vector<QPicture> pages = LayoutDocPages(doc, a4, [&](int made) { progress.push_back(made); });
    ASSERT_GE(pages.size(), 3u);
    std::vector<int> expected;
    for (int i = 1; i <= int(pages.size()); ++i)
        expected.push_back(i);
    EXPECT_EQ(progress, expected);

    QTemporaryDir dir;
    const QStringList texts = pdfOfPages(pages, a4, dir.filePath(QStringLiteral("pages.pdf")));
    ASSERT_EQ(texts.size(), qsizetype(pages.size()));
    // The blank after the number matters: without it "Абзац 1" would also match "Абзац 10".
    EXPECT_TRUE(texts.first().contains(QStringLiteral("Абзац 1 "))) << qPrintable(texts.first());
    EXPECT_TRUE(texts.last().contains(QStringLiteral("Абзац 40 "))) << qPrintable(texts.last());
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_TRUE(texts[i].contains(QStringLiteral("Стр. %1").arg(i + 1))) << qPrintable(texts[i]);

    // 96 dpi: the frame from 11 mm (41.6 px) to 10.5 mm (39.7 px) before the edges, the number from 10 mm
    // (37.8 px) at the left and from 10 mm above the bottom.
    const QSize paper = DocPaperPixels(a4);
    // A default TDocPaper is A4: 210 mm at 96 dpi is 793.7 px and 297 mm is 1122.5 px, rounded to
    // 794 and 1123.
    EXPECT_EQ(paper, QSize(794, 1123));
    const QImage first = render(pages.front(), a4);
    // The lowest 40 rows are left out, so the page number cannot widen the rectangle of the text.
    const QRect text = inkIn(first, QRect(0, 0, paper.width(), paper.height() - 40));
    EXPECT_GE(text.left(), 41);
    EXPECT_GE(text.top(), 41);
    EXPECT_LE(text.right(), paper.width() - 40);
    // The right edge must fall between 655 and 754 px. This catches text laid out for a narrower
    // sheet, which the upper limit alone would let through.
    EXPECT_GT(text.right(), paper.width() - 140) << "the text fills the frame's width";
    const QRect number = inkIn(first, QRect(0, paper.height() - 40, paper.width(), 40));
    // An empty rectangle has a right edge of -1 and would pass the last check below, so the test
    // stops here when no number was drawn.
    ASSERT_FALSE(number.isEmpty());
    EXPECT_GE(number.left(), 37);
    EXPECT_LE(number.left(), 40);
    EXPECT_GE(number.top(), paper.height() - 38);
    EXPECT_LT(number.right(), 120);
}

TEST(DocPageLayout, PaperSizeDecidesThePages)
{
    QTextDocument doc;
    fillParagraphs(doc, 20);
    // Filling the document marks it as modified; clearing the flag lets the last check notice a
    // change made by the layout.
    doc.setModified(false);
    const TDocPaper a4;
    // Sizes are in tenths of a millimetre, so this is 148 by 210 mm.
    const TDocPaper a5{1480, 2100};
    const std::vector<QPicture> onA4 = LayoutDocPages(doc, a4);
    const std::vector<QPicture> onA5 = LayoutDocPages(doc, a5);
    EXPECT_GT(onA5.size(), onA4.size());
    // The picture reports the whole sheet as its bounds, not just the area with text.
    EXPECT_EQ(onA5.front().boundingRect(), QRect(QPoint(0, 0), DocPaperPixels(a5)));
    const QRect ink = inkIn(render(onA5.front(), a5), QRect(QPoint(0, 0), DocPaperPixels(a5)));
    EXPECT_LE(ink.right(), DocPaperPixels(a5).width() - 40);

    // The document itself is not changed by laying it out.
    EXPECT_EQ(doc.documentMargin(), 4);
    EXPECT_FALSE(doc.isModified());
}

TEST(DocPageLayout, EmptyDocumentIsOneNumberedPage)
{
    QTextDocument doc;
    const TDocPaper a4;
    const std::vector<QPicture> pages = LayoutDocPages(doc, a4);
    ASSERT_EQ(pages.size(), 1u);
    QTemporaryDir dir;
    const QStringList texts = pdfOfPages(pages, a4, dir.filePath(QStringLiteral("empty.pdf")));
    ASSERT_EQ(texts.size(), 1);
    // The comparison is exact, so the number must be the only text on the page.
    EXPECT_EQ(texts.first().trimmed(), QStringLiteral("Стр. 1"));
}

} // namespace

namespace {

// A page device that records the runs of text a picture replays onto it.
class TextRunRecorder : public QPaintDevice
{
public:
    QStringList runs;

    // This method is const but has to hand out a writable engine, which is why m_engine is
    // mutable.
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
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
            // Reports the same 96 dpi as the pages, so the replay happens at their own scale.
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1000;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming all features keeps QPainter from emulating some of them by other drawing calls,
        // so text arrives in drawTextItem.
        explicit Engine(QStringList &Runs) : QPaintEngine(AllFeatures), m_runs(Runs) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        // Notes one entry per text item, in drawing order; shapes and pixmaps leave no trace in
        // the list.
        void drawTextItem(const QPointF &, const QTextItem &Item) override { m_runs << Item.text(); }
        Type type() const override { return User; }

    private:
        QStringList &m_runs;
    };

    // Declared after runs because the engine keeps a reference to that list.
    mutable Engine m_engine{runs};
};

} // namespace

// A justified line whose plain run ends in a blank before a bold run: the blank
// travels with the bold run, so a replayed page does not stretch it inside "1. ".
TEST(DocPageLayout, ARunsClosingBlankGoesWithTheNextRun)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    cursor.setBlockFormat(justified);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("1. "), plain);
    cursor.insertText(QStringLiteral("Пример"), bold);
    // Qt does not stretch the last line of a justified paragraph, so the text has to go on past
    // the first line for that line to be justified.
    cursor.insertText(QStringLiteral(", със седалище и адрес на управление: гр. Пловдив, ул. Главна 1, "
                                     "представлявано от управителя, наричано по-долу работодател"),
                      plain);

    const std::vector<QPicture> pages = LayoutDocPages(doc, TDocPaper());
    ASSERT_EQ(pages.size(), 1u);
    TextRunRecorder recorder;
    {
        // The inner block ends the painter before the recorded runs are read.
        QPainter painter(&recorder);
        painter.drawPicture(0, 0, pages[0]);
    }
    ASSERT_FALSE(recorder.runs.isEmpty());
    EXPECT_EQ(recorder.runs.first(), QStringLiteral("1."));
    // value(1) gives an empty string when there is no second run, so the check fails with a
    // message instead of reading past the list.
    EXPECT_TRUE(recorder.runs.value(1).startsWith(QStringLiteral(" Пример"))) << recorder.runs.value(1).toStdString();
    // The document itself keeps its runs as they were.
    EXPECT_EQ(doc.begin().begin().fragment().text(), QStringLiteral("1. "));
}

#include "DocPageLayout.h"

#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr qreal PixelsPerMm = 96.0 / 25.4;
constexpr int DotsPerMeter = 3780;   // 96 dpi
// The frame and the page number in hundredths of a millimetre.
constexpr qreal FrameLeftTop = 1100;
constexpr qreal FrameRightBottom = 1050;
constexpr qreal NumberLeft = 1000;
constexpr qreal NumberAboveBottom = 1000;

qreal hundredthsToPixels(qreal hundredths)
{
    return hundredths / 100.0 * PixelsPerMm;
}

// A picture replays each run of text as a whole; a justified run that ends in a
// blank comes back with its stretched blank inside it ("1 ." before a bold name).
// The blanks at the end of a run are given to the run after it, which puts them at
// its start, where they replay in place.
void KeepTrailingBlanksWithNextRun(QTextDocument &Doc)
{
    for (QTextBlock block = Doc.begin(); block.isValid(); block = block.next()) {
        QTextBlock::iterator it = block.begin();
        while (!it.atEnd()) {
            const QTextFragment fragment = it.fragment();
            ++it;
            if (it.atEnd())
                break;
            const QString text = fragment.text();
            qsizetype blanks = 0;
            while (blanks < text.size() && text[text.size() - 1 - blanks] == QLatin1Char(' '))
                ++blanks;
            if (blanks == 0 || blanks == text.size())
                continue;
            QTextCursor cursor(&Doc);
            cursor.setPosition(fragment.position() + fragment.length() - int(blanks));
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(it.fragment().charFormat());
            // The block's runs changed: walk them again from the run after this one.
            it = block.begin();
            while (!it.atEnd() && it.fragment().position() < fragment.position() + fragment.length() - int(blanks))
                ++it;
        }
    }
}

} // namespace

QSize DocPaperPixels(const TDocPaper &Paper)
{
    return QSize(qRound(hundredthsToPixels(Paper.WidthTenths * 10.0)),
                 qRound(hundredthsToPixels(Paper.HeightTenths * 10.0)));
}

QRectF DocTextFrame(const TDocPaper &Paper)
{
    const qreal left = hundredthsToPixels(FrameLeftTop);
    const qreal right = hundredthsToPixels(Paper.WidthTenths * 10.0 - FrameRightBottom);
    const qreal bottom = hundredthsToPixels(Paper.HeightTenths * 10.0 - FrameRightBottom);
    return QRectF(QPointF(left, left), QPointF(std::max(right, left + 1), std::max(bottom, left + 1)));
}

std::vector<QPicture> LayoutDocPages(const QTextDocument &Doc, const TDocPaper &Paper,
                                     const std::function<void(int)> &Progress)
{
    const QRectF frame = DocTextFrame(Paper);
    const QSize paper = DocPaperPixels(Paper);

    // The editor's own layout follows its window and screen; the pages are laid out on a copy at 96 dpi
    // whatever the screen, with the fonts' design metrics, so that a printer's resolution places every
    // character where the page shows it.
    std::unique_ptr<QTextDocument> copy(Doc.clone());
    KeepTrailingBlanksWithNextRun(*copy);
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(DotsPerMeter);
    device.setDotsPerMeterY(DotsPerMeter);
    QAbstractTextDocumentLayout *layout = copy->documentLayout();
    layout->setPaintDevice(&device);
    copy->setUseDesignMetrics(true);
    copy->setDocumentMargin(0);
    copy->setPageSize(frame.size());
    const int count = std::max(1, copy->pageCount());

    QFont numberFont = Doc.defaultFont();
    numberFont.setBold(false);
    numberFont.setItalic(false);
    numberFont.setUnderline(false);
    const QPointF numberAt(hundredthsToPixels(NumberLeft),
                           hundredthsToPixels(Paper.HeightTenths * 10.0 - NumberAboveBottom));

    std::vector<QPicture> pages;
    pages.reserve(std::size_t(count));
    for (int page = 0; page < count; ++page) {
        QPicture picture;
        // 8 points at 96 dpi, whatever resolution the picture records at.
        numberFont.setPointSizeF(8.0 * 96.0 / picture.logicalDpiY());
        {
            QPainter painter(&picture);
            painter.save();
            painter.setClipRect(frame);
            painter.translate(frame.left(), frame.top() - page * frame.height());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0, page * frame.height(), frame.width(), frame.height());
            context.palette.setColor(QPalette::Text, Qt::black);
            layout->draw(&painter, context);
            painter.restore();

            painter.setFont(numberFont);
            painter.setPen(Qt::black);
            const QFontMetricsF metrics(numberFont, &picture);
            painter.drawText(QPointF(numberAt.x(), numberAt.y() + metrics.ascent()),
                             QStringLiteral("Стр. %1").arg(page + 1));
        }
        picture.setBoundingRect(QRect(QPoint(0, 0), paper));
        pages.push_back(std::move(picture));
        if (Progress)
            Progress(page + 1);
    }
    return pages;
}

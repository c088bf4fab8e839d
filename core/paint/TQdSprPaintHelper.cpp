/*
 * Writes texts at m_y, the top of a current line whose height grows with the tallest text on it.
 * TextLeft, TextCenter and TextRight go through WriteText, which measures the text and draws it
 * whole, split into lines or shortened; DrawPiece aligns each piece. Writing leaves m_y alone, so
 * several cells can share a line until NewLine, SkipDown or SetY moves on.
 */
#include "TQdSprPaintHelper.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPicture>
#include <QPointF>
#include <QSize>

#include "TFontTextMeasurer.h"

namespace {

const QString s_ellipsis = QStringLiteral("...");

// The first line break, "\n\r" before "\r\n"; -1 without one.
qsizetype FindLineBreak(const QString &text)
{
    const qsizetype position = text.indexOf(QStringLiteral("\n\r"));
    return position >= 0 ? position : text.indexOf(QStringLiteral("\r\n"));
}

// Half of the difference rounded to the nearest integer, a half to the even one.
int HalfToEven(int difference)
{
    // Halves downwards for negative values too: 5 gives 2 and -5 gives -3.
    const int lower = difference >= 0 ? difference / 2 : -((-difference + 1) / 2);
    if (difference % 2 == 0)
        return lower;
    // An odd difference lies midway between lower and lower + 1, and the even one is taken: 5
    // gives 2, 7 gives 4, -5 gives -2.
    return lower % 2 == 0 ? lower : lower + 1;
}

} // namespace

TQdSprPaintHelper::TQdSprPaintHelper(QPicture *metafile, std::unique_ptr<ITextMeasurer> measurer)
    : m_measurer(measurer ? std::move(measurer) : std::make_unique<TFontTextMeasurer>())
{
    if (metafile)
        m_canvas = std::make_unique<QPainter>(metafile);
}

TQdSprPaintHelper::~TQdSprPaintHelper()
{
    if (m_canvas)
        m_canvas->end();
}

void TQdSprPaintHelper::TextLeft(int x, int width, const QString &text)
{
    WriteText(x, width, text, Alignment::Left);
}

void TQdSprPaintHelper::TextCenter(int x, int width, const QString &text)
{
    WriteText(x, width, text, Alignment::Center);
}

void TQdSprPaintHelper::TextRight(int x, int width, const QString &text)
{
    WriteText(x, width, text, Alignment::Right);
}

void TQdSprPaintHelper::NewLine()
{
    // With a height of 12 and a gap of 2 the line moves down 14; a line without text moves by the
    // gap alone.
    m_y += m_lineHeight + m_lineGap;
    m_lineHeight = 0;
}

void TQdSprPaintHelper::SkipDown(int distance)
{
    // A line with no height is not ended, so no line gap is added to the distance.
    if (m_lineHeight != 0)
        NewLine();
    m_y += distance;
}

void TQdSprPaintHelper::SetY(int y)
{
    m_y = y;
    m_lineHeight = 0;
}

void TQdSprPaintHelper::TextOutRotated(QPainter *canvas, const QString &text, int x, int y,
                                       double angle)
{
    // Set before save(), so restore() does not bring the old mode back.
    canvas->setBackgroundMode(Qt::TransparentMode);
    canvas->save();
    canvas->translate(x, y);
    // QPainter turns clockwise for a positive angle, hence the minus.
    canvas->rotate(-angle);
    canvas->drawText(QPointF(0, QFontMetricsF(canvas->font()).ascent()), text);
    canvas->restore();
}

void TQdSprPaintHelper::WriteText(int x, int width, const QString &text, Alignment alignment)
{
    if (!m_canvas)
        return;
    const QSize size = Measure(text);
    const bool multiLine = FindLineBreak(text) >= 0 || (m_wordWrap && size.width() > width);
    UpdateLineHeight(size.height());
    if (multiLine) {
        const QStringList lines = SplitToLines(text, width);
        for (int e = 0; e < lines.size(); ++e) {
            const QSize lineSize = Measure(lines[e]);
            const int pitch = lineSize.height() + m_lineGap;
            DrawPiece(x, width, lines[e].isEmpty() ? 0 : lineSize.width(), m_y + e * pitch,
                      lines[e], alignment);
            // The gap counts between the lines but not after the last: two lines of height 10 with
            // a gap of 2 start at 0 and 12 and give a height of 22.
            UpdateLineHeight((e + 1) * pitch - m_lineGap);
        }
    } else if (size.width() <= width || text.isEmpty()) {
        // An empty text must come this way even in a very narrow cell, because its measured width
        // is that of the "W" used in its place.
        DrawPiece(x, width, text.isEmpty() ? 0 : size.width(), m_y, text, alignment);
    } else {
        const QString shortened = FitWithEllipsis(text, width);
        DrawPiece(x, width, Measure(shortened).width(), m_y, shortened, alignment);
    }
}

void TQdSprPaintHelper::DrawPiece(int x, int width, int pieceWidth, int y, const QString &piece,
                                  Alignment alignment)
{
    if (piece.isEmpty())
        return;
    int left = x;
    // In a cell of width 100 at x = 10, a piece 95 wide starts at 12. A piece wider than the cell
    // gets a negative offset and overhangs on both sides.
    if (alignment == Alignment::Center)
        left = x + HalfToEven(width - pieceWidth);
    else if (alignment == Alignment::Right)
        left = x + width - pieceWidth;
    // drawText expects the baseline, so the ascent is added to put the top of the piece at y.
    m_canvas->drawText(QPointF(left, y + QFontMetricsF(m_canvas->font()).ascent()), piece);
}

QSize TQdSprPaintHelper::Measure(const QString &text) const
{
    // An empty text still gives the line the font's height.
    const QFont font = m_canvas ? m_canvas->font() : QFont();
    return m_measurer->Measure(font, text.isEmpty() ? QStringLiteral("W") : text);
}

QString TQdSprPaintHelper::FitWithEllipsis(const QString &text, int width) const
{
    QString rest = text;
    QString result = text;
    // The first test is on the uncut text, so one that fits comes back without dots. The loop also
    // ends when nothing is left to cut, even if the dots alone are wider than the cell.
    while (Measure(result).width() > width && !rest.isEmpty()) {
        rest.chop(1);
        result = rest + s_ellipsis;
    }
    return result;
}

QStringList TQdSprPaintHelper::SplitToLines(const QString &text, int width) const
{
    // Starting with one empty line lets the loop add to lines.last() without a check.
    QStringList lines{QString()};
    QString rest = text.trimmed();
    while (!rest.isEmpty()) {
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        const qsizetype lineBreak = FindLineBreak(rest);
        QString word;
        bool endedByBreak = false;
        // A blank ends the word and stays with it, which keeps words apart on a line. When a break
        // follows the blank directly, the break branch takes both, so the blank does not hide the
        // break.
        if (blank >= 0 && (lineBreak < 0 || (lineBreak > blank && lineBreak != blank + 1))) {
            word = rest.left(blank + 1);
            rest = rest.mid(blank + 1);
        } else if (lineBreak >= 0) {
            word = rest.left(lineBreak);
            // Both kinds of break are two characters long.
            rest = rest.mid(lineBreak + 2);
            endedByBreak = true;
        } else {
            word = rest;
            rest.clear();
        }
        // Trimming removes further blanks and also break characters, so two breaks in a row start
        // one new line, not two.
        rest = rest.trimmed();
        if (endedByBreak) {
            lines.last() += word;
            lines.append(QString());
        } else if (Measure(lines.last() + word).width() < width) {
            // The line must stay narrower than the cell, with the word's trailing blank counted:
            // in a cell of 100, a width of 99 is accepted and 100 starts a new line.
            lines.last() += word;
        } else {
            // A single word has no place to wrap, so one wider than the cell is shortened.
            lines.append(Measure(word).width() > width ? FitWithEllipsis(word, width) : word);
        }
    }
    return lines;
}

void TQdSprPaintHelper::UpdateLineHeight(int height)
{
    if (height > m_lineHeight)
        m_lineHeight = height;
}

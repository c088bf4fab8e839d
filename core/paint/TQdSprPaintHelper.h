#pragma once

#include <memory>

#include <QPainter>
#include <QString>
#include <QStringList>

#include "ITextMeasurer.h"

class QPicture;

// Writes texts into the cells of a form drawn on a page: each value left-aligned,
// centred or right-aligned in a cell given by its left edge and width, on a
// current line that the caller moves down the page. A text wider than its cell is
// wrapped at blanks (word wrap on) or shortened with "..."; a text holding a line
// break ("\n\r" or "\r\n") is always written as several lines.
//
// The helper opens a painter on the page for its whole life; Canvas() is that
// painter, on which the caller sets the font and draws the form's lines.
// Destroying the helper ends the painter, which completes the page. A helper made
// without a page has no canvas and writes nothing.
class TQdSprPaintHelper
{
public:
    // Without a measurer the current font's own metrics are used.
    explicit TQdSprPaintHelper(QPicture *metafile,
                               std::unique_ptr<ITextMeasurer> measurer = nullptr);
    ~TQdSprPaintHelper();
    TQdSprPaintHelper(const TQdSprPaintHelper &) = delete;
    TQdSprPaintHelper &operator=(const TQdSprPaintHelper &) = delete;

    QPainter *Canvas() { return m_canvas.get(); }

    void TextLeft(int x, int width, const QString &text);
    void TextCenter(int x, int width, const QString &text);
    void TextRight(int x, int width, const QString &text);

    void SetWordWrap(bool wordWrap) { m_wordWrap = wordWrap; }
    // y := y + line height + line gap; the line height starts again at 0.
    void NewLine();
    // Ends a line that has a height, then moves down by the distance.
    void SkipDown(int distance);
    void SetY(int y);
    void SetLineGap(int gap) { m_lineGap = gap; }

    bool WordWrap() const { return m_wordWrap; }
    int Y() const { return m_y; }
    int LineHeight() const { return m_lineHeight; }
    int LineGap() const { return m_lineGap; }

    // The text with its top left corner at (x, y) before turning, turned by the
    // angle in degrees counter-clockwise. The canvas's font is kept; its
    // background mode stays transparent after the call.
    static void TextOutRotated(QPainter *canvas, const QString &text, int x, int y, double angle);

private:
    enum class Alignment { Left, Center, Right };

    void WriteText(int x, int width, const QString &text, Alignment alignment);
    void DrawPiece(int x, int width, int pieceWidth, int y, const QString &piece,
                   Alignment alignment);
    QSize Measure(const QString &text) const;
    // The text shortened until, followed by "...", it fits the width ("..." alone
    // when nothing of it fits).
    QString FitWithEllipsis(const QString &text, int width) const;
    // The text broken at blanks and line breaks into lines narrower than the width.
    QStringList SplitToLines(const QString &text, int width) const;
    void UpdateLineHeight(int height);

    std::unique_ptr<ITextMeasurer> m_measurer;
    std::unique_ptr<QPainter> m_canvas;
    int m_lineHeight = 0;
    bool m_wordWrap = false;
    int m_y = 0;
    int m_lineGap = 0;
};

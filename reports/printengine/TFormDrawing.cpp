/*
 * Collects texts, lines and boxes in three lists and replays them onto a picture when drawing is
 * asked for. Font and wrapping are a running state that is copied into a text as it is added, so a
 * later change leaves earlier texts alone. The replay goes by kind, and within a kind the order of
 * adding decides what lies on top.
 */
#include "TFormDrawing.h"

#include <QPainter>
#include <QPicture>

#include "ReportFontMetrics.h"
#include "TQdSprPaintHelper.h"

void TFormDrawing::SetFont(int Points, bool Bold, const QString &Family)
{
    m_points = Points;
    m_bold = Bold;
    m_family = Family;
}

void TFormDrawing::Text(int X, int Y, int Width, const QString &Text, TDrawAlign Align)
{
    // The values follow the member order of TDrawText, so Y comes before X, the reverse of the
    // parameters.
    m_texts.push_back(TDrawText{Y, X, Width, Text, m_family, m_points, m_bold, Align, m_wordWrap});
}

void TFormDrawing::Line(int X1, int Y1, int X2, int Y2, int PenWidth)
{
    m_lines.push_back(TDrawLine{X1, Y1, X2, Y2, PenWidth});
}

void TFormDrawing::Frame(int Left, int Top, int Right, int Bottom, int PenWidth)
{
    m_boxes.push_back(TDrawBox{Left, Top, Right, Bottom, true, false, PenWidth});
}

void TFormDrawing::CutFrame(int Left, int Top, int Right, int Bottom)
{
    TDrawBox box{Left, Top, Right, Bottom, true, false};
    box.Dotted = true;
    m_boxes.push_back(box);
}

void TFormDrawing::Shade(int Left, int Top, int Right, int Bottom, bool Framed, int Grey)
{
    TDrawBox box{Left, Top, Right, Bottom, Framed, true};
    box.Grey = Grey;
    m_boxes.push_back(box);
}

void TFormDrawing::Append(const TFormDrawing &Other, int Dx, int Dy)
{
    // Each item is moved as a copy, so Other stays as it was and can be appended again at another
    // offset.
    for (TDrawText text : Other.m_texts) {
        text.X += Dx;
        text.Y += Dy;
        m_texts.push_back(std::move(text));
    }
    for (TDrawLine line : Other.m_lines) {
        line.X1 += Dx;
        line.X2 += Dx;
        line.Y1 += Dy;
        line.Y2 += Dy;
        m_lines.push_back(line);
    }
    for (TDrawBox box : Other.m_boxes) {
        box.Left += Dx;
        box.Right += Dx;
        box.Top += Dy;
        box.Bottom += Dy;
        m_boxes.push_back(box);
    }
}

std::vector<TDrawText> TFormDrawing::TextsEqualTo(const QString &Text) const
{
    std::vector<TDrawText> found;
    for (const TDrawText &text : m_texts) {
        if (text.Text == Text)
            found.push_back(text);
    }
    return found;
}

void TFormDrawing::Draw(QPicture &Page) const
{
    TQdSprPaintHelper helper(&Page);
    QPainter *canvas = helper.Canvas();
    if (!canvas)
        return;
    for (const TDrawBox &box : m_boxes) {
        if (!box.Shaded)
            continue;
        // A QRect made of two corner points includes both, so a shade from 10 to 20 fills 11
        // pixels across.
        canvas->fillRect(QRect(QPoint(box.Left, box.Top), QPoint(box.Right, box.Bottom)),
                         QColor(box.Grey, box.Grey, box.Grey));
    }
    // A second pass over the same boxes, so that a shade added late cannot cover a frame added
    // early.
    for (const TDrawBox &box : m_boxes) {
        if (!box.Framed)
            continue;
        if (box.Dotted)
            canvas->setPen(QPen(Qt::gray, 1, Qt::DotLine));
        else
            canvas->setPen(QPen(Qt::black, box.PenWidth));
        // Without a brush the frame leaves the shading of the first pass visible inside it.
        canvas->setBrush(Qt::NoBrush);
        canvas->drawRect(QRect(QPoint(box.Left, box.Top), QPoint(box.Right, box.Bottom)));
    }
    for (const TDrawLine &line : m_lines) {
        canvas->setPen(QPen(Qt::black, line.PenWidth));
        canvas->drawLine(line.X1, line.Y1, line.X2, line.Y2);
    }
    canvas->setPen(Qt::black);
    for (const TDrawText &text : m_texts) {
        canvas->setFont(MakeReportFont(text.Family, text.Points, text.Bold));
        helper.SetY(text.Y);
        helper.SetWordWrap(text.WordWrap);
        switch (text.Align) {
        case TDrawAlign::Left:
            helper.TextLeft(text.X, text.Width, text.Text);
            break;
        case TDrawAlign::Center:
            helper.TextCenter(text.X, text.Width, text.Text);
            break;
        case TDrawAlign::Right:
            helper.TextRight(text.X, text.Width, text.Text);
            break;
        }
    }
}

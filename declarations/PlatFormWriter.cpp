/*
 * Turns row numbers and cell positions into drawing calls, so that the forms need not work out the
 * heights of ordinary rows. Each text method sets its own font before drawing, which lets the
 * forms call them in any sequence. Rows and header lines are counted from 1.
 */
#include "PlatFormWriter.h"

#include "PlatOrderForms.h"
#include "TPlatOrder.h"

using namespace PlatForm;

void TPlatFormWriter::Header(int Line, const QString &Left, const QString &Right)
{
    const int y = HeaderTop + HeaderLine * (Line - 1);
    m_drawing.SetFont(10);
    m_drawing.Text(10, y, 255, Left);
    m_drawing.Text(265, y, 255, Right);
}

void TPlatFormWriter::Label(int Row, int X, int Width, const QString &Text)
{
    m_drawing.SetFont(7);
    m_drawing.Text(X, LabelY(Row), Width, Text);
}

void TPlatFormWriter::Value(int Row, int X, int Width, const QString &Text, TDrawAlign Align)
{
    // Leaves before the font is touched, so an empty value adds nothing to the drawing.
    if (Text.isEmpty())
        return;
    m_drawing.SetFont(12, m_boldValues);
    m_drawing.Text(X, ValueY(Row), Width, Text, Align);
}

void TPlatFormWriter::DocumentAndPeriod(const TPlatOrder &Order, const QString &PeriodLabel)
{
    Label(8, 10, 40, QStringLiteral("Вид*"));
    Label(8, 50, 320, QStringLiteral("Номер на документа, по който се плаща"));
    Label(8, 370, 160, QStringLiteral("Дата на документа"));
    // A Vid of 0 means no document kind and prints a blank cell instead of "0".
    Value(8, 10, 40, Order.Vid ? QString::number(Order.Vid) : QString());
    Value(8, 50, 320, Order.NDoc);

    Label(9, 10, 520, PeriodLabel);
    Note(ValueY(9), 10, 100, QStringLiteral("От дата"), 9, false);
    Value(9, 110, 160, PlatDateText(Order.Per_BegDate));
    Note(ValueY(9), 270, 100, QStringLiteral("До дата"), 9, false);
    Value(9, 370, 160, PlatDateText(Order.Per_EndDate));
}

void TPlatFormWriter::Note(int Y, int X, int Width, const QString &Text, int Points, bool Bold, TDrawAlign Align,
                           bool WordWrap)
{
    m_drawing.SetFont(Points, Bold);
    m_drawing.SetWordWrap(WordWrap);
    m_drawing.Text(X, Y, Width, Text, Align);
    // Switched off again because the other text methods do not set wrapping and would inherit it.
    m_drawing.SetWordWrap(false);
}

void TPlatFormWriter::Frame(int Rows, std::initializer_list<Separator> Separators, int CutBottom)
{
    m_drawing.Frame(6, FrameTop, 534, FrameTop + RowHeight * Rows, 2);
    // Draws the inner lines only: 14 rows give 13 lines. They run from 9 to 531, 3 short of the
    // frame on either side.
    for (int j = 1; j < Rows; ++j)
        m_drawing.Line(9, FrameTop + RowHeight * j, 531, FrameTop + RowHeight * j);
    for (const Separator &s : Separators)
        m_drawing.Line(s.X, FrameTop + s.From, s.X, FrameTop + s.To);
    m_drawing.CutFrame(0, 0, SlotWidth, CutBottom);
}

#pragma once

#include <initializer_list>

#include <QString>

#include "TFormDrawing.h"

struct TPlatOrder;

// Writes the parts both payment-order forms share: the header, the labels and
// values of the rows and the frame with its row lines and separators.
class TPlatFormWriter
{
public:
    // A vertical separator at X from F + From to F + To (F the frame's top).
    struct Separator {
        int X;
        int From;
        int To;
    };

    TPlatFormWriter(TFormDrawing &Drawing, bool BoldValues) : m_drawing(Drawing), m_boldValues(BoldValues) {}

    // Line (1 to 3) of the header, left and right cell, size 10.
    void Header(int Line, const QString &Left, const QString &Right);
    // A label of a row (size 7) and a value (size 12) in their cells.
    void Label(int Row, int X, int Width, const QString &Text);
    void Value(int Row, int X, int Width, const QString &Text, TDrawAlign Align = TDrawAlign::Left);
    // Rows 8 and 9, alike in both forms: the kind and number of the document paid
    // under, and the period paid for under its label.
    void DocumentAndPeriod(const TPlatOrder &Order, const QString &PeriodLabel);
    // A text in its own font at Y.
    void Note(int Y, int X, int Width, const QString &Text, int Points, bool Bold,
              TDrawAlign Align = TDrawAlign::Left, bool WordWrap = false);
    // The frame of Rows rows (pen 2), the lines between the rows and the separators,
    // and the dotted cut frame down to CutBottom.
    void Frame(int Rows, std::initializer_list<Separator> Separators, int CutBottom);

private:
    TFormDrawing &m_drawing;
    bool m_boldValues;
};

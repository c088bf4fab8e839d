#pragma once

#include "TFormDrawing.h"

struct TPlatOrder;
struct TPlatFirmaInfo;

// The two printed forms of a payment order, each drawn in a slot 540 pixels wide
// whose top left corner is (0, 0) of the drawing: the budget payment order (used
// before 3 June 2006) and the IBAN payment order with its deposit slip.
namespace PlatForm {

// Bits of the printing flags.
constexpr int NoShading = 1;  // the budget order's fields are not shaded
constexpr int BudgetFirm = 2; // the firm is a budget organisation: no fees code

constexpr int SlotWidth = 540;
constexpr int HeaderTop = 15;
constexpr int HeaderLine = 16;
// The top of the form's frame, 20 below the three header lines.
constexpr int FrameTop = HeaderTop + 3 * HeaderLine + 20;
constexpr int RowHeight = 35;
constexpr int BudgetCutBottom = FrameTop + 530;
constexpr int IbanCutBottom = FrameTop + 590;
// The notes under the frame start this far below it.
constexpr int NotesGap = 5;
// The grey of the budget order's shaded fields.
constexpr int ShadeGrey = 0xBB;

// The top of a row (from 1) of the frame, its label line and its value line.
constexpr int RowTop(int Row) { return FrameTop + RowHeight * (Row - 1); }
constexpr int LabelY(int Row) { return RowTop(Row) + 2; }
constexpr int ValueY(int Row) { return RowTop(Row) + 15; }

} // namespace PlatForm

TFormDrawing BudgetOrderDrawing(const TPlatOrder &Order, const TPlatFirmaInfo &Payer, int Flags);
TFormDrawing IbanOrderDrawing(const TPlatOrder &Order, const TPlatFirmaInfo &Payer, int Flags);

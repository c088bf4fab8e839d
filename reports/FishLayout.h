#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "Currency.h"

// The width of a payslip, and of a payslip block with the employer's part.
constexpr int FishWidth = 40;
constexpr int FishWidthWithSobst = 73;

// The width of the blocks laid side by side on the page.
int FishBlockWidth(bool WithSobst);

// One obligation line of an employee's own build: its text, its obligation code and
// the employer's part.
struct TFishSobstLine {
    QString Text;
    QString Paragraph;
    Currency SumaSobst;
};

// Widens the payslip by the employer's part: every line padded to FishWidth, the
// heading on lines 1 to 5, two lines per obligation line with an employer's part
// (its text, then the payment kind and the amount), the rule, the total and the rule.
// A payslip shorter than these lines grows by blank lines.
void AddEmployerPart(QStringList &Fish, const QList<TFishSobstLine> &Lines);

// Orders the payslips by their number of lines, fewest first; payslips of one length
// keep their order.
void OrderFishove(QList<QStringList> &Fishove);

// The report's lines for a page of so many characters per row and rows per page: the
// payslips side by side in blocks of BlockWidth and 2 blanks, row after row, a block
// row that does not fit in the rest of the page starting a new page with "%break",
// other block rows after one blank line; an empty line at the end. Without payslips,
// or when not one block fits in a row, the box that says so.
QStringList FishPageLines(const QList<QStringList> &Fishove, int BlockWidth, int CharsPerRow, int RowsPerPage);

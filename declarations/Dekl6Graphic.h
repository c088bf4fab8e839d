#pragma once

#include <QString>
#include <QVariantMap>

#include "TFormDrawing.h"

class TMvkPrintPrw;
struct TPrwConstraints;

// A payment date of a declaration 6 block ("dd.mm.yyyy", or with "/"): split at
// "." else at "/", each part read as a number (0 when it is none). Valid is false
// when neither split gives three parts.
struct TDekl6Date
{
    int Day = 0;
    int Month = 0;
    int Year = 0;
    bool Valid = false;
};
TDekl6Date SplitDekl6Date(const QString &Text);

// Whether block j (1 to 4) of the record is printed: its month and its year are
// both 1 or more.
bool Dekl6BlockPrinted(const QVariantMap &Record, int J);

// The program's own drawing of the declaration 6 form: 656 x 472 page pixels at
// (5, 5) with the frame, the insurer's fields 1 to 6, the four block columns and
// the rows of items 7 to 18 with their numbers and labels.
TFormDrawing Dekl6FormDrawing();

// The record's texts (the dolmDisk6 fields by name, "F1" ... "F59") at their
// places on the form; a block is filled only when its month and its year are both
// 1 or more.
TFormDrawing Dekl6RecordDrawing(const QVariantMap &Record);

// The page's layout: portrait A4 only, margins 1, 1, 5 and 1 mm.
TPrwConstraints Dekl6GraphicConstraints();

// Shows the form with the record's texts in the preview as one page ("Декларация 6").
bool PrintDekl6Graphic(TMvkPrintPrw &Prw, const QVariantMap &Record);

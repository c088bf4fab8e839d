#pragma once

#include <QStringList>

#include "Dekl6Record.h"

class IPrintPreview;

// The text printout of declaration 6: lines of 103 characters with the insurer, then
// a row per item with a column per block (blank for a block that is not printed).
QStringList Dekl6TextLines(const TDekl6Record &Record);

// Writes the lines into a new temporary file and shows it in the preview with the
// title "Декларация 6" and an empty header and footer.
void PrintDekl6Text(IPrintPreview &Preview, const TDekl6Record &Record);

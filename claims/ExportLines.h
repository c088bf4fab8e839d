#pragma once

#include <vector>

#include <QString>

#include "TInfoRecord.h"

// The export file's lines and batches.
namespace ExportLines {

// The export line of a record (without its line end): Field1 to Field22 with the
// attachment marker inserted as column 10; the columns 1, 3, 4, 6-8, 10, 11, 19
// and 21-23 in double quotes, the others bare. Field23 is left out.
QString lineOf(const TInfoRecord &record, RecordFileKind kind);
// False when a value holds a double quote, a line break or, in a bare column, a
// ",": its line would not read back.
bool isWritable(const TInfoRecord &record);
// The number of lines in each batch: one batch up to 55 lines; else batches of
// 50, the last one carrying a rest of 1 to 5 lines, a rest of 6 or more forming
// an extra batch.
std::vector<int> batchSizes(int lineCount);

} // namespace ExportLines

#pragma once

#include <QString>

#include "TInfoRecord.h"

// The two ways in which record file lines are written (without the line end). A
// value holding ",", a double quote, CR or LF is always enclosed in double quotes
// with each inner double quote doubled, so every line reads back to its values.
class DelimitedTextWriter
{
public:
    // A new record: Field1 to Field22 as they are, bare, except Field10 of the
    // applications, declarations and attachments, always quoted; then `""`.
    static QString newRecordLine(const TInfoRecord &record, RecordFileKind kind);
    // A changed or stamped record: every value trimmed, bare; Field23 as `""` or
    // as the quoted stamp.
    static QString rewrittenLine(const TInfoRecord &record);
    // The value enclosed in double quotes, inner quotes doubled.
    static QString quoted(const QString &value);
    // The value bare, or quoted when it holds ",", a double quote, CR or LF.
    static QString bareOrQuoted(const QString &value);
};

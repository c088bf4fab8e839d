/*
 * Formats records as export lines and divides a number of lines into batches. lineOf puts quotes
 * around values without escaping what is inside, so isWritable has to accept a record before its
 * line is used. Both rely on isBare for the choice between bare and quoted fields.
 */
#include "ExportLines.h"

namespace {

// Record fields written bare (the others are quoted).
bool isBare(int field)
{
    // Numbers are record fields, not export columns: from field 10 on the column is one higher, so
    // bare field 19 is column 20.
    return field == 2 || field == 5 || field == 9 || (field >= 11 && field <= 17) || field == 19;
}

} // namespace

namespace ExportLines {

QString lineOf(const TInfoRecord &record, RecordFileKind kind)
{
    QString line;
    for (int n = 1; n <= 22; ++n) {
        if (n > 1)
            line += u',';
        if (n == 10) {
            line += kind == RecordFileKind::Attachments ? QStringLiteral("\"A\",")
                                                        : QStringLiteral("\"\",");
        }
        const QString &value = record.field(n);
        line += isBare(n) ? value : u'"' + value + u'"';
    }
    return line;
}

bool isWritable(const TInfoRecord &record)
{
    for (int n = 1; n <= 22; ++n) {
        const QString &value = record.field(n);
        if (value.contains(u'"') || value.contains(u'\r') || value.contains(u'\n'))
            return false;
        if (isBare(n) && value.contains(u','))
            return false;
    }
    return true;
}

std::vector<int> batchSizes(int lineCount)
{
    // Up to 55 lines stay together, so 0 gives one batch of 0. Above that, 103 lines give 50 and
    // 53, while 106 give 50, 50 and 6.
    if (lineCount <= 55)
        return {lineCount};
    const int batches = lineCount / 50;
    const int rest = lineCount % 50;
    std::vector<int> sizes(size_t(batches), 50);
    if (rest >= 1 && rest <= 5)
        sizes.back() += rest;
    else if (rest >= 6)
        sizes.push_back(rest);
    return sizes;
}

} // namespace ExportLines

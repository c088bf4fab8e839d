/*
 * Builds comma-separated record lines from the fields of a TInfoRecord, in one form for new
 * records and another for rewritten ones. Both pass their values through bareOrQuoted, which falls
 * back on quoted when a value would break the line's structure. The 23rd column is added after the
 * loop, so it is quoted even when empty.
 */
#include "DelimitedTextWriter.h"

namespace {

bool needsQuotes(const QString &value)
{
    return value.contains(u',') || value.contains(u'"') || value.contains(u'\r')
        || value.contains(u'\n');
}

} // namespace

QString DelimitedTextWriter::quoted(const QString &value)
{
    QString inner = value;
    // Doubling must come before the outer quotes are added: a"b becomes "a""b".
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString DelimitedTextWriter::bareOrQuoted(const QString &value)
{
    return needsQuotes(value) ? quoted(value) : value;
}

QString DelimitedTextWriter::newRecordLine(const TInfoRecord &record, RecordFileKind kind)
{
    QString line;
    for (int n = 1; n <= 22; ++n) {
        const QString &value = record.field(n);
        if (n > 1)
            line += u',';
        // Quotes are forced here even around an empty value, which then appears as "" instead of
        // nothing between two commas.
        if (n == int(RecordField::CertificateKey) && kind != RecordFileKind::Certificates)
            line += quoted(value);
        else
            line += bareOrQuoted(value);
    }
    return line + QStringLiteral(",\"\"");
}

QString DelimitedTextWriter::rewrittenLine(const TInfoRecord &record)
{
    QString line;
    for (int n = 1; n <= 22; ++n) {
        if (n > 1)
            line += u',';
        line += bareOrQuoted(record.field(n).trimmed());
    }
    return line + u',' + quoted(record[RecordField::ExportStamp].trimmed());
}

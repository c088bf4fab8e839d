/*
 * Splits a whole text into records in one forward pass, with a single position shared by the
 * nested loops. The outer loop takes one record per turn, the middle one a field per turn, and the
 * inner ones walk through quoted or bare characters. A record may span several physical lines when
 * a quoted field holds line breaks, so line numbers are counted separately from records.
 */
#include "DelimitedTextReader.h"

namespace {

bool isLineEnd(QChar ch)
{
    return ch == u'\r' || ch == u'\n';
}

bool isBlankCode(QChar ch)
{
    return ch.unicode() >= 1 && ch.unicode() <= 32;
}

} // namespace

std::vector<DelimitedTextReader::Line> DelimitedTextReader::read(const QString &text,
                                                                 int fieldCount)
{
    std::vector<Line> lines;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    int physicalLine = 1;
    while (pos < n) {
        const qsizetype start = pos;
        const int startLine = physicalLine;
        QStringList fields;
        bool lineDone = false;
        while (!lineDone) {
            // Line ends have codes below 32 too, so they are excluded here; otherwise an empty
            // last field would swallow the line end and join the next line to this one.
            while (pos < n && isBlankCode(text[pos]) && !isLineEnd(text[pos]))
                ++pos;
            QString value;
            if (pos < n && text[pos] == u'"') {
                ++pos;
                while (pos < n) {
                    const QChar ch = text[pos];
                    if (ch == u'"') {
                        const QChar next = pos + 1 < n ? text[pos + 1] : QChar();
                        // The closing test comes before the pair test. In "a""b" the second quote
                        // is followed by another quote, so it is no end and the value becomes a"b;
                        // a quote before an ordinary character falls through and is kept as it is.
                        if (pos + 1 >= n || next == u',' || isLineEnd(next)) {
                            ++pos;
                            break;
                        }
                        if (next == u'"') {
                            value += u'"';
                            pos += 2;
                            continue;
                        }
                    }
                    // Counts CR LF once, at the LF, and a lone CR or LF once each.
                    if (ch == u'\n' || (ch == u'\r' && !(pos + 1 < n && text[pos + 1] == u'\n')))
                        ++physicalLine;
                    value += ch;
                    ++pos;
                }
                while (pos < n && text[pos] != u',' && !isLineEnd(text[pos]))
                    ++pos;
            } else {
                const qsizetype begin = pos;
                while (pos < n && text[pos] != u',' && !isLineEnd(text[pos]))
                    ++pos;
                value = text.mid(begin, pos - begin);
                qsizetype end = value.size();
                while (end > 0 && value[end - 1].unicode() <= 32)
                    --end;
                value.truncate(end);
            }
            fields << value;
            // A comma promises one more field, so "a," gives two fields, the second empty.
            if (pos < n && text[pos] == u',')
                ++pos;
            else
                lineDone = true;
        }
        const QString lineText = text.mid(start, pos - start);
        if (pos < n && text[pos] == u'\r') {
            ++pos;
            if (pos < n && text[pos] == u'\n')
                ++pos;
        } else if (pos < n && text[pos] == u'\n') {
            ++pos;
        }
        ++physicalLine;
        // Judged on the raw text, not on the fields: a line holding only commas is kept as a
        // record of empty fields. Skipped lines have already been counted, so later numbers stay
        // right.
        bool blank = true;
        for (const QChar ch : lineText) {
            if (!isBlankCode(ch)) {
                blank = false;
                break;
            }
        }
        if (blank)
            continue;
        while (fields.size() < fieldCount)
            fields << QString();
        while (fields.size() > fieldCount)
            fields.removeLast();
        lines.push_back({fields, lineText, startLine});
    }
    return lines;
}

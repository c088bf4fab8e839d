/*
 * Scans a text report once for line starts and page-break marks, then reads and searches single
 * lines through that index. Line n spans m_offsets[n - 1] to m_offsets[n], so the last entry is an
 * end, not a start. FindText gets its lines from ReadLine, which seeks on each call and so does
 * not depend on where the file was left.
 */
#include "TMvkTextStream.h"

#include <algorithm>

#include <QCoreApplication>

#include "EQdException.h"
#include "IWaitingForm.h"
#include "TWaitCursor.h"

namespace {

constexpr qint64 BlockSize = 65000;
constexpr qint64 ReadPiece = 300;
constexpr int CarriedLookAhead = 20;

// Scales a file position into the progress bar's integer range.
int barValue(qint64 position, qint64 size)
{
    constexpr qint64 limit = 0x7fffffff;
    if (size <= limit)
        return int(position);
    return int(position * limit / size);
}

} // namespace

TMvkTextStream::TMvkTextStream(const QString &fileName) : m_file(fileName)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw EQdException(QStringLiteral("Не мога да отворя файл %1").arg(fileName));
    BuildIndex();
}

void TMvkTextStream::BuildIndex()
{
    m_breaks.clear();
    m_offsets.assign(1, 0);
    m_longest = 0;
    const qint64 size = m_file.size();
    auto progress = CreateWaitingForm(QStringLiteral("Прогрес"), true, true, barValue(size, size));
    progress->Show();
    progress->SetStatus(QStringLiteral("Моля изчакайте..."));

    static const QByteArray mark("%break");
    // The match state and afterCr live outside the block loop, so a mark or a CR LF split between
    // two blocks is still recognised.
    int matched = 0;
    bool afterCr = false;
    qint64 position = 0;
    m_file.seek(0);
    while (position < size) {
        const QByteArray block = m_file.read(BlockSize);
        // A read that gives nothing would leave position unchanged and the loop endless.
        if (block.isEmpty())
            throw EQdException(QStringLiteral("Не мога да отворя файл %1").arg(m_file.fileName()));
        for (qint64 i = 0; i < block.size(); ++i) {
            const char c = block[i];
            if (c == '\n' && afterCr) {
                const qint64 end = position + i + 1;
                // With "ab" CR LF at the start of the file, end is 4 and the length 4 - 0 - 2 = 2.
                // Control bytes that ReadLine drops are counted.
                m_longest = std::max<qint64>(m_longest, end - m_offsets.back() - 2);
                m_offsets.push_back(end);
            }
            afterCr = c == '\r';
            if (c == mark[matched]) {
                if (++matched == mark.size()) {
                    // The start of the current line is already in m_offsets, so its size is that
                    // line's number: 1 before the first CR LF.
                    m_breaks.push_back(int(m_offsets.size()));
                    matched = 0;
                }
            } else {
                // '%' stands only at the head of the mark, so falling back to 1 is enough:
                // "%%break" still matches.
                matched = c == mark[0] ? 1 : 0;
            }
        }
        position += block.size();
        progress->SetPosition(barValue(position, size));
    }
    // A last line without CR LF gets its end here; an empty file keeps the single 0 and has no
    // lines.
    if (m_offsets.back() < size) {
        m_longest = std::max<qint64>(m_longest, size - m_offsets.back());
        m_offsets.push_back(size);
    }
}

QByteArray TMvkTextStream::ReadLine(int n)
{
    QByteArray line;
    if (n < 1 || n > LineCount())
        return line;
    qint64 position = m_offsets[std::size_t(n - 1)];
    const qint64 end = m_offsets[std::size_t(n)];
    m_file.seek(position);
    while (position < end) {
        const QByteArray piece = m_file.read(std::min(ReadPiece, end - position));
        if (piece.isEmpty())
            break;
        // Compared as unsigned, because Cyrillic bytes are negative where char is signed and would
        // be dropped.
        for (const char c : piece)
            if (static_cast<unsigned char>(c) > 13)
                line.append(c);
        position += piece.size();
    }
    return line;
}

QByteArray TMvkTextStream::UpperCase(const QByteArray &bytes)
{
    QByteArray upper = bytes;
    for (char &c : upper) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || b >= 224)
            c = char(b - 32);
    }
    return upper;
}

TTextHit TMvkTextStream::FindText(const TTextHit &from, const QByteArray &text)
{
    const QByteArray wanted = UpperCase(text);
    const int start = from.IsEmpty() ? 1 : from.line;
    if (wanted.isEmpty() || start > LineCount())
        return {};
    TWaitCursor hourglass;
    for (int n = start; n <= LineCount(); ++n) {
        const QByteArray own = ReadLine(n);
        QByteArray line = own;
        if (n < LineCount())
            line += ReadLine(n + 1).left(CarriedLookAhead);
        line = UpperCase(line);
        int skipped = 0;
        // Goes on behind the whole previous hit: "aa" in "aaaa" is found at column 0, then at 2.
        if (n == start && !from.IsEmpty())
            skipped = std::min<int>(int(line.size()), from.column + int(wanted.size()));
        const int found = int(line.indexOf(wanted, skipped));
        // A hit that starts in the look-ahead belongs to the next line and is left for the next
        // pass.
        if (found >= 0 && found < own.size()) {
            TTextHit hit;
            hit.line = n;
            hit.column = found;
            // For the line "abc" followed by "def", the text "cde" gives column 2, length 1 and
            // carried 2.
            hit.length = std::min<int>(int(wanted.size()), int(own.size()) - found);
            hit.carried = int(wanted.size()) - hit.length;
            return hit;
        }
        QCoreApplication::processEvents();
    }
    return {};
}

// The pages of a text report: pagination, macros, drawing and search.
#include "TMvkPrinter.h"

#include <algorithm>

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "Cp1251.h"
#include "IWaitingForm.h"
#include "PrinterCodeTables.h"
#include "QdDates.h"
#include "QdFiles.h"
#include "QdNumbers.h"

namespace {

// Turns the indexed text file into pages and finds text in it. Rendering, printing and PageText
// take the same path: measure, then Paginate to fill m_pageTable with line ranges, then pageLines
// to put header, body, filler and footer together; the order matters because pageLines reads that
// table. Lines stay single-byte text until they are drawn, when drawLines cuts them into strips
// and converts them to Unicode. A search stores its match in m_hit, moves to its page and asks for
// a new layout, and drawHit then paints the match over the finished page.
void replaceFirst(QByteArray &line, const QByteArray &mark, const QByteArray &value)
{
    const qsizetype at = line.indexOf(mark);
    if (at >= 0)
        line.replace(at, mark.size(), value);
}

// Upper limit of the strips that drawHit checks; a match further to the right is found but not
// highlighted.
constexpr int HitStrips = 20;

} // namespace

// --- text pages -----------------------------------------------------------------

std::vector<TOtDo> TMvkPrinter::PaginateLines(int lines, const std::vector<int> &marks, int rowsPerPage)
{
    // The pages are first cut evenly and then corrected mark by mark. A page covers the lines Ot +
    // 1 to Do, so the Do of one page can serve as the Ot of the next.
    const int n = std::max(1, rowsPerPage);
    std::vector<TOtDo> pages;
    // The division is done in floating point so that a remainder gets a page: 130 lines at 60 rows
    // give 1 to 60, 61 to 120 and 121 to 130.
    const int count = int(CeilToInt(lines / (long double)n));
    for (int k = 0; k < count; ++k)
        pages.push_back({k * n, std::min((k + 1) * n, lines)});
    // With a single row per page the marks are ignored.
    if (marks.empty() || n <= 1 || pages.empty())
        return pages;

    // Pages behind `from` follow each other with n lines each; the first one that
    // reaches the end of the file ends there and the rest are dropped.
    auto reflow = [&](std::size_t from) {
        if (pages[from].Do >= lines) {
            pages[from].Do = lines;
            pages.resize(from + 1);
            return;
        }
        std::size_t q = from + 1;
        for (;; ++q) {
            if (q == pages.size())
                pages.push_back({});
            pages[q].Ot = pages[q - 1].Do;
            pages[q].Do = pages[q].Ot + n;
            if (pages[q].Do >= lines) {
                pages[q].Do = lines;
                break;
            }
        }
        pages.resize(q + 1);
    };

    // The page index only moves forward, so the marks must come in ascending order.
    std::size_t p = 0;
    for (const int m : marks) {
        while (!(pages[p].Ot <= m && m <= pages[p].Do) && p + 1 < pages.size())
            ++p;
        TOtDo &page = pages[p];
        if (page.Ot < m && m < page.Do) {
            if (m == page.Ot + 1) {
                // A mark on the first line of a page: the page starts behind it.
                page = {m, m + n};
                reflow(p);
            } else {
                page.Do = m - 1;
                pages.insert(pages.begin() + std::ptrdiff_t(p) + 1, TOtDo{m, m + n});
                reflow(p + 1);
            }
        } else if (m == page.Ot) {
            page.Ot = m + 1;
        } else if (m == page.Do) {
            // The mark is the last line of its page: it is dropped there, and the next page
            // already starts behind it.
            page.Do = m - 1;
        }
    }
    // A mark never leaves a page without lines.
    pages.erase(std::remove_if(pages.begin(), pages.end(), [](const TOtDo &pg) { return pg.Do <= pg.Ot; }),
                pages.end());
    return pages;
}

void TMvkPrinter::Paginate(int rowsPerPage)
{
    if (!m_stream) {
        m_pageTable.clear();
        return;
    }
    m_pageTable = PaginateLines(m_stream->LineCount(), m_stream->BreakLines(), rowsPerPage);
}

QByteArray TMvkPrinter::ExpandMacros(const QByteArray &line, int pageNumber) const
{
    // Most lines hold no macro: nothing to format for them.
    if (!line.contains('%'))
        return line;
    QByteArray result = line;
    // Each call replaces only the first occurrence of a macro in the line.
    replaceFirst(result, QByteArrayLiteral("%pn"), QByteArray::number(pageNumber));
    replaceFirst(result, QByteArrayLiteral("%date"), DateToTextSep(QLatin1Char('.'), m_fileStamp.date()).toLatin1());
    replaceFirst(result, QByteArrayLiteral("%time"), m_fileStamp.time().toString(QStringLiteral("hh:mm:ss")).toLatin1());
    // Six blanks are as long as the mark, so the text behind it keeps its columns.
    replaceFirst(result, QByteArrayLiteral("%break"), QByteArray(6, ' '));
    return result;
}

QByteArray TMvkPrinter::ToDisplayText(const QByteArray &line) const
{
    return PrinterCodeTables::toDisplay(line, m_inputCodePage);
}

// Expects display text, not bytes as read from the file; printRawPage passes body lines through
// ToDisplayText first.
QByteArray TMvkPrinter::ToOutputText(const QByteArray &line) const
{
    return PrinterCodeTables::toOutput(line, m_outputCodePage);
}

std::vector<QByteArray> TMvkPrinter::pageLines(int page, int rows) const
{
    std::vector<QByteArray> lines;
    for (const QByteArray &h : m_headerBytes)
        lines.push_back(ExpandMacros(h, page));
    // A page outside the table gets no body lines and comes out as header, filler and footer.
    if (page >= 1 && page <= int(m_pageTable.size()) && m_stream) {
        const TOtDo &range = m_pageTable[std::size_t(page - 1)];
        for (int n = range.Ot + 1; n <= range.Do; ++n)
            lines.push_back(m_stream->ReadLine(n));
    }
    // Pushes the footer to the bottom rows: with 60 rows, 2 header lines, 20 body lines and 1
    // footer line, blanks are added up to 59 lines.
    while (int(lines.size()) < rows - int(m_footerBytes.size()))
        lines.push_back(QByteArrayLiteral(" "));
    for (const QByteArray &f : m_footerBytes)
        lines.push_back(f);
    for (QByteArray &line : lines)
        line = ExpandMacros(line, page);
    return lines;
}

void TMvkPrinter::drawLines(QPainter &painter, const std::vector<QByteArray> &lines, int xOrigin, int strip,
                            bool withMargins) const
{
    const int left = withMargins ? ReportPage::mmToPixels(m_margins.Left()) : 0;
    const int top = withMargins ? ReportPage::mmToPixels(m_margins.Top()) : 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Cuts out the strip's own characters: at 80 per row, strip 1 takes the columns 80 to 159,
        // counted from 0. A line that ends earlier gives an empty part and is skipped.
        const QByteArray part = lines[i].mid(qsizetype(strip) * m_charsPerRow, m_charsPerRow);
        if (part.isEmpty())
            continue;
        // drawText places the baseline, not the top of the text, hence the added ascent.
        painter.drawText(QPoint(xOrigin + left, top + int(i) * m_metrics.rowHeight + m_metrics.ascent),
                         Cp1251::toUnicode(ToDisplayText(part)));
    }
}

void TMvkPrinter::drawHit(QPainter &painter, int firstBodyRow, const TOtDo &page, bool withMargins) const
{
    if (m_hit.IsEmpty() || m_hit.line <= page.Ot || m_hit.line > page.Do || !m_stream)
        return;
    const int left = withMargins ? ReportPage::mmToPixels(m_margins.Left()) : 0;
    const int top = withMargins ? ReportPage::mmToPixels(m_margins.Top()) : 0;
    const QPalette palette = QGuiApplication::palette();
    const int paperWidth = PaperPixels().width();
    auto mark = [&](int row, const QByteArray &line, int from, int length, int strip) {
        const QByteArray part = line.mid(from, length);
        // The strips lie side by side, one paper width apart. At 80 characters per row, column 85
        // sits on strip 1, five characters to the right of its left margin.
        const int x = strip * paperWidth + left + (from - strip * m_charsPerRow) * m_metrics.charWidth;
        const int y = top + row * m_metrics.rowHeight;
        painter.fillRect(QRect(x, y, int(part.size()) * m_metrics.charWidth, m_metrics.rowHeight),
                         palette.color(QPalette::Highlight));
        painter.setPen(palette.color(QPalette::HighlightedText));
        painter.drawText(QPoint(x, y + m_metrics.ascent), Cp1251::toUnicode(ToDisplayText(part)));
        painter.setPen(Qt::black);
    };
    // Rows count from 0 at the top of the page: with 2 header lines, the first body line is on row
    // 2.
    const int row = firstBodyRow + (m_hit.line - page.Ot - 1);
    const QByteArray line = ExpandMacros(m_stream->ReadLine(m_hit.line), m_pageNumber);
    const int hitEnd = m_hit.column + m_hit.length;
    for (int s = 0; s < std::min(m_strips, HitStrips); ++s) {
        // A match across a strip border is painted in pieces: columns 78 to 82 at 80 per row give
        // 78 and 79 on strip 0 and 80 to 82 on strip 1.
        const int from = std::max(m_hit.column, s * m_charsPerRow);
        const int to = std::min(hitEnd, (s + 1) * m_charsPerRow);
        if (from < to)
            mark(row, line, from, to - from, s);
    }
    // The part of a match that continues on the next line is marked from its first column, within
    // the first strip only, and left out when that line is on another page.
    if (m_hit.carried > 0 && m_hit.line < page.Do) {
        const QByteArray next = ExpandMacros(m_stream->ReadLine(m_hit.line + 1), m_pageNumber);
        mark(row + 1, next, 0, std::min(m_hit.carried, m_charsPerRow), 0);
    }
}

void TMvkPrinter::RenderTextPage()
{
    const QSize paper = PaperPixels();
    // Without a text file the preview is one blank white sheet, and the page counters go back to
    // 1.
    if (!m_stream) {
        m_pageTable.clear();
        m_pageCount = 1;
        m_pageNumber = 1;
        m_renderedPage = TMetafile();
        m_renderedPage.SetSize(paper);
        QPainter painter(&m_renderedPage.Picture());
        painter.fillRect(QRect(QPoint(0, 0), paper), Qt::white);
        return;
    }
    measure();
    const int rows = pageRows();
    m_rowsPerPage = std::max(1, rows - int(m_headerBytes.size() + m_footerBytes.size()));
    Paginate(m_rowsPerPage);
    m_pageCount = std::max(1, int(m_pageTable.size()));
    // A new layout may have fewer pages than before; a current page that no longer exists falls
    // back to the first.
    if (m_pageNumber < 1 || m_pageNumber > m_pageCount)
        m_pageNumber = 1;

    const std::vector<QByteArray> lines = pageLines(m_pageNumber, rows);
    // The preview of raw output is drawn without margins.
    const bool withMargins = m_output != TOutput::dosprn;
    m_renderedPage = TMetafile();
    m_renderedPage.SetSize(QSize(paper.width() * m_strips, paper.height()));
    QPainter painter(&m_renderedPage.Picture());
    painter.fillRect(QRect(QPoint(0, 0), m_renderedPage.Size()), Qt::white);
    painter.setFont(Font());
    painter.setPen(Qt::black);
    for (int s = 0; s < m_strips; ++s) {
        const int x = s * paper.width();
        drawLines(painter, lines, x, s, withMargins);
        // The dotted line shows where one strip ends and the next sheet begins; it belongs to the
        // preview and is not printed.
        if (s > 0) {
            painter.setPen(QPen(Qt::blue, 1, Qt::DotLine));
            painter.drawLine(x, 0, x, paper.height());
            painter.setPen(Qt::black);
        }
    }
    // An empty file still has page 1 but no entry in the table, so the index must be checked
    // first.
    if (m_pageNumber <= int(m_pageTable.size()))
        drawHit(painter, int(m_headerBytes.size()), m_pageTable[std::size_t(m_pageNumber - 1)], withMargins);
}

QStringList TMvkPrinter::PageText(int page)
{
    QStringList text;
    if (!m_stream)
        return text;
    measure();
    const int rows = pageRows();
    // Refills m_pageTable as a side effect but leaves the current page alone.
    Paginate(std::max(1, rows - int(m_headerBytes.size() + m_footerBytes.size())));
    for (const QByteArray &line : pageLines(page, rows))
        text.append(Cp1251::toUnicode(ToDisplayText(line)));
    return text;
}

// --- search ---------------------------------------------------------------------

std::pair<int, int> TMvkPrinter::LocateLine(int line) const
{
    // Searches the table of the last pagination. A line dropped at a page break belongs to no page
    // and gives (0, 0).
    for (std::size_t p = 0; p < m_pageTable.size(); ++p) {
        const TOtDo &page = m_pageTable[p];
        if (page.Ot < line && line <= page.Do)
            return {int(p) + 1, line - page.Ot + 1};
    }
    return {0, 0};
}

bool TMvkPrinter::Find(const QString &text)
{
    // Starts from an empty hit, whereas FindNext continues from the last one.
    m_hit = TTextHit();
    m_searchText = text;
    return FindText(text);
}

bool TMvkPrinter::FindText(const QString &text)
{
    if (!m_stream)
        return false;
    TTextHit hit;
    {
        // The waiting form lives only in this block, so it is gone before the layout update runs.
        auto wait = CreateWaitingForm(QStringLiteral("Мирвек-ЖТ"), true, false, 0);
        wait->Show();
        wait->SetStatus(QStringLiteral("Моля, изчакайте..."));
        hit = m_stream->FindText(m_hit, Cp1251::fromUnicode(text));
    }
    // A failed search leaves m_hit and the current page unchanged.
    if (hit.IsEmpty())
        return false;
    m_hit = hit;
    const auto [page, row] = LocateLine(hit.line);
    Q_UNUSED(row);
    // The page is set before the layout update, whose handler renders the current page. If the
    // line is on no page, the current one stays.
    if (page > 0)
        m_pageNumber = page;
    UpdateLayout(false, true, false);
    return true;
}

bool TMvkPrinter::FindNext()
{
    if (m_searchText.trimmed().isEmpty())
        return false;
    return FindText(m_searchText);
}

void TMvkPrinter::ClearSearch()
{
    m_hit = TTextHit();
    m_searchText.clear();
    UpdateLayout(false, true, false);
}

QString TMvkPrinter::WriteTextCopy()
{
    if (!m_stream)
        return QString();
    const QString temporary = MakeTempFileName(QStringLiteral("dlm"), TempFolder());
    if (temporary.isEmpty())
        return QString();
    // The last four characters of the temporary name are taken as its extension and exchanged for
    // ".txt".
    const QString fileName = temporary.left(temporary.size() - 4) + QStringLiteral(".txt");
    // Renaming keeps a single file in the folder; QFile::rename does not overwrite an existing
    // file, and in that case the temporary one is removed.
    if (!QFile::rename(temporary, fileName)) {
        QFile::remove(temporary);
        return QString();
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // Copies the lines of the file alone, without header or footer and with macros left
    // unexpanded.
    for (int n = 1; n <= m_stream->LineCount(); ++n)
        file.write(Cp1251::toUnicode(ToDisplayText(m_stream->ReadLine(n))).toUtf8() + '\n');
    return file.error() == QFileDevice::NoError ? fileName : QString();
}

// Print jobs of the renderer: through the printer page output, or as raw text.
#include "TMvkPrinter.h"

#include <QPainter>

#include "EQdException.h"
#include "QdMessages.h"

namespace {

// Runs a print job in three steps: BeginPrint opens it, PrintPage adds one page or strip, and
// EndPrint finishes it; Print drives them once per copy. A text report with raw output is written
// to m_raw page by page. Other jobs are recorded as pictures in m_job and handed to the printer
// page output only in EndPrint. m_jobOpen and m_jobFailed tie the steps together: a page asked for
// outside an open job or after a failure is ignored.
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

} // namespace

bool TMvkPrinter::BeginPrint()
{
    m_jobOpen = true;
    m_jobFailed = false;
    m_job = TPrintJob();
    if (m_output == TOutput::dosprn
        && (m_sprVid == TSprVid::svTextFile || m_sprVid == TSprVid::svActiveText)) {
        int error = 0;
        if (!m_raw.open(DosPrintFile(), m_title, error)) {
            m_jobFailed = true;
            ShowError(QStringLiteral("Входно-изходна грешка №%1 при опит да се инициализира печат под ДОС\n\r\n\r"
                                     "Файл: %2")
                          .arg(error)
                          .arg(DosPrintFile()));
            return false;
        }
        measure();
        // The control sequence chosen by m_narrowPrint goes out once, on a line of its own, ahead
        // of the first page.
        m_raw.write(QByteArray(m_narrowPrint ? "\x1b\x0f" : "\x1b\x12") + LineEnd);
        return true;
    }
    // Brings the page list of an owner-drawn report up to date before its pages are copied into
    // the job; printTextPage lays out text pages again itself.
    Render();
    measure();
    m_job.printer = m_settings.Info();
    m_job.paperSize = m_settings.PaperSize();
    m_job.paperWidth = m_settings.PaperWidth();
    m_job.paperLength = m_settings.PaperLength();
    m_job.orientation = m_orientation;
    m_job.title = m_title;
    return true;
}

void TMvkPrinter::PrintPage(int page, int strip)
{
    if (!m_jobOpen || m_jobFailed)
        return;
    if (m_raw.isOpen()) {
        printRawPage(page, strip);
        return;
    }
    try {
        if (m_sprVid == TSprVid::svOwnerDraw)
            printOwnerDrawPage(page);
        else
            printTextPage(page, strip);
    } catch (const EQdException &e) {
        // One failed page drops the whole job: the pages gathered so far are cleared, later pages
        // are skipped and EndPrint sends nothing.
        m_jobFailed = true;
        m_job.pages.clear();
        ShowError(e.message());
    }
}

void TMvkPrinter::EndPrint()
{
    if (!m_jobOpen)
        return;
    m_jobOpen = false;
    if (m_raw.isOpen()) {
        m_raw.close();
        return;
    }
    if (m_jobFailed || m_job.pages.empty())
        return;
    try {
        PrinterPageOutput().Print(m_job);
    } catch (const EQdException &e) {
        ShowError(e.message());
    }
    m_job.pages.clear();
}

bool TMvkPrinter::Print(const TPrintRequest &request)
{
    const bool text = m_sprVid == TSprVid::svTextFile || m_sprVid == TSprVid::svActiveText;
    // Zero or fewer copies still give one job. BeginPrint resets the failure flag, so a page that
    // failed in one copy does not keep the next from starting.
    for (int copy = 0; copy < std::max(1, request.copies); ++copy) {
        if (!BeginPrint())
            return false;
        // Armed while pages are printed: an exception that leaves PrintPage cancels the raw output
        // and closes the job. It is disarmed before EndPrint, which does the regular closing.
        struct EndJob {
            TMvkPrinter *printer;
            ~EndJob()
            {
                if (printer) {
                    printer->m_raw.cancel();
                    printer->m_jobOpen = false;
                }
            }
        } guard{this};
        if (request.range) {
            const int strips = text ? m_strips : 1;
            for (int p = request.from; p <= request.to; ++p)
                for (int s = 0; s < strips; ++s)
                    PrintPage(p, s);
        } else {
            PrintPage(request.page, text ? request.strip : 0);
        }
        guard.printer = nullptr;
        EndPrint();
    }
    return true;
}

void TMvkPrinter::printRawPage(int page, int strip)
{
    // Header and footer take their rows from the raw page: 64 rows with 2 header lines and 1
    // footer line leave 61 for the body. The page table is built locally, so m_pageTable stays as
    // it was.
    const int rows = std::max(1, DosRowCount() - int(m_headerBytes.size() + m_footerBytes.size()));
    const std::vector<TOtDo> table =
        m_stream ? PaginateLines(m_stream->LineCount(), m_stream->BreakLines(), rows) : std::vector<TOtDo>();
    std::vector<QByteArray> lines = m_headerBytes;
    if (page >= 1 && page <= int(table.size())) {
        const TOtDo &range = table[std::size_t(page - 1)];
        for (int n = range.Ot + 1; n <= range.Do; ++n)
            lines.push_back(ToDisplayText(m_stream->ReadLine(n)));
    }
    // Fills a short page with blank lines so that the footer lands on the same rows of each page.
    while (int(lines.size()) < int(m_headerBytes.size()) + rows)
        lines.push_back(QByteArrayLiteral(" "));
    lines.insert(lines.end(), m_footerBytes.begin(), m_footerBytes.end());

    const int length = DosRowLength();
    QByteArray out;
    for (const QByteArray &line : lines) {
        // Macros are expanded before the line is cut, so the cut counts the characters that are
        // really printed.
        QByteArray expanded = ExpandMacros(line, page);
        if (expanded.isEmpty())
            expanded = QByteArrayLiteral(" ");
        out += ToOutputText(expanded.mid(qsizetype(strip) * m_charsPerRow, length)) + LineEnd;
    }
    out += QByteArrayLiteral("\x0c") + LineEnd;
    m_raw.write(out);
}

void TMvkPrinter::printTextPage(int page, int strip)
{
    const QSize paper = PaperPixels();
    measure();
    const int rows = pageRows();
    Paginate(std::max(1, rows - int(m_headerBytes.size() + m_footerBytes.size())));
    const int count = std::max(1, int(m_pageTable.size()));
    // An empty report still counts as one page, made of header, filler and footer. The exception
    // is caught in PrintPage, which drops the job.
    if (page < 1 || page > count)
        throw EQdException(QStringLiteral("Невалидна страница!"));
    std::vector<QByteArray> lines = pageLines(page, rows);
    for (QByteArray &line : lines)
        if (line.isEmpty())
            line = QByteArrayLiteral(" ");

    TPrintedPage printed;
    printed.size = paper;
    QPainter painter(&printed.picture);
    painter.setFont(Font());
    painter.setPen(Qt::black);
    drawLines(painter, lines, 0, strip, true);
    // The recording has to be finished before the picture is moved into the job.
    painter.end();
    m_job.pages.push_back(std::move(printed));
}

void TMvkPrinter::printOwnerDrawPage(int page)
{
    // Unlike a bad text page, a bad page number here only skips that page; the rest of the job
    // goes on.
    if (page < 1 || page > m_pages.Count()) {
        ShowWarning(QStringLiteral("Вътрешна грешка 0103311."));
        return;
    }
    const TMetafile *source = m_pages.Pages(page - 1);
    TPrintedPage printed;
    printed.picture = source->Picture();
    printed.size = source->Size();
    if (printed.size.isEmpty())
        printed.size = OwnerDrawSizePixels();
    // The margins travel beside the picture here, whereas printTextPage draws them into it.
    printed.leftMm = m_margins.Left();
    printed.topMm = m_margins.Top();
    printed.rightMm = m_margins.Right();
    printed.bottomMm = m_margins.Bottom();
    m_job.pages.push_back(std::move(printed));
}

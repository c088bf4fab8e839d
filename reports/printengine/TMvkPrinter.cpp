/*
 * Turns the source, font, paper and margins into page measures and a rendered page. Setters store
 * a value and call UpdateLayout, which marks the affected results as stale and tells the listener;
 * Render later rebuilds them. Two flags carry that state: m_activeWritten for the file of a
 * self-rendering report and m_pageRendered for the page. Under the update lock UpdateLayout
 * returns at once and remembers nothing, so a batch of changes has to end with EndUpdate to take
 * effect.
 */
#include "TMvkPrinter.h"

#include <algorithm>

#include <QFileInfo>

#include "Cp1251.h"
#include "EQdException.h"
#include "QdFiles.h"
#include "QdMessages.h"
#include "QdNumbers.h"
#include "TActiveText.h"
#include "TPrwConstraints.h"

namespace {

std::vector<QByteArray> toBytes(const QStringList &lines)
{
    std::vector<QByteArray> bytes;
    bytes.reserve(std::size_t(lines.size()));
    for (const QString &line : lines)
        bytes.push_back(Cp1251::fromUnicode(line));
    return bytes;
}

// The file holds at least one CR LF pair.
bool holdsLineEnd(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return true; // let the index report that it cannot be opened
    // Lives outside the block loop, so a CR at the end of one block and an LF at the start of the
    // next still count as a pair.
    bool afterCr = false;
    while (!file.atEnd()) {
        const QByteArray block = file.read(65000);
        for (const char c : block) {
            if (c == '\n' && afterCr)
                return true;
            afterCr = c == '\r';
        }
    }
    return false;
}


} // namespace

TMvkPrinter::TMvkPrinter()
{
    m_renderedPage.SetSize(QSize(100, 100));
    measure();
}

TMvkPrinter::~TMvkPrinter() = default;

// --- properties -------------------------------------------------------------

QString TMvkPrinter::TextFile()
{
    if (m_textFile.isEmpty())
        return m_textFile;
    // A file that has vanished takes its name and stream with it. A name without a stream gets one
    // here, so reading the name can change state and can throw.
    if (!QFileInfo::exists(m_textFile)) {
        m_stream.reset();
        m_textFile.clear();
    } else if (!m_stream) {
        m_stream = std::make_unique<TMvkTextStream>(m_textFile);
    }
    return m_textFile;
}

void TMvkPrinter::SetTextFile(const QString &fileName)
{
    // For a self-rendering report Render calls this with the file just written; a layout request
    // here would reach the listener in the middle of that render.
    const bool selfRendering = m_sprVid == TSprVid::svActiveText;
    // An existing file without a CR LF pair is treated like a missing one: name and stream are
    // emptied and no exception is raised.
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile() && holdsLineEnd(fileName)) {
        m_stream.reset();
        m_textFile = fileName;
        try {
            m_stream = std::make_unique<TMvkTextStream>(fileName);
        } catch (const EQdException &) {
            m_textFile.clear();
            throw EQdException(QStringLiteral("Не мога да отворя файл %1").arg(fileName));
        }
        m_fileStamp = FileDateTime(fileName);
        if (!selfRendering) {
            measure();
            UpdateLayout(true, true, true);
        }
        return;
    }
    m_textFile.clear();
    m_stream.reset();
    if (!selfRendering)
        UpdateLayout(true, true, true);
}

void TMvkPrinter::SetPaperSize(TPaperSize size)
{
    m_settings.SetPaperSize(size);
    UpdateLayout(true, true, true);
}

void TMvkPrinter::SetPaperWidth(int tenths)
{
    m_settings.SetCustomWidth(tenths);
    UpdateLayout(true, true, true);
}

void TMvkPrinter::SetPaperLength(int tenths)
{
    m_settings.SetCustomLength(tenths);
    UpdateLayout(true, true, true);
}

void TMvkPrinter::SetHeader(const QStringList &lines)
{
    m_header = lines;
    m_headerBytes = toBytes(lines);
    UpdateLayout(true, true, true);
}

void TMvkPrinter::SetFooter(const QStringList &lines)
{
    m_footer = lines;
    m_footerBytes = toBytes(lines);
    UpdateLayout(true, true, true);
}

void TMvkPrinter::SetZoom(int percent)
{
    m_zoom = std::max(1, percent);
    // Zoom scales only the control and the page rectangle, so the measures and the rendered page
    // stay valid and just the listener is told.
    UpdateLayout(false, false, false);
}

void TMvkPrinter::SetOrientation(TOrientation orientation)
{
    if (orientation == TOrientation::poNone || orientation == m_orientation)
        return;
    m_orientation = orientation;
    m_settings.SetOrientation(orientation);
    UpdateLayout(true, true, true);
}

void TMvkPrinter::SetPageNumber(int page)
{
    // A page out of range goes to the first, not the nearest: with 5 pages, both 0 and 6 give 1.
    m_pageNumber = page < 1 || page > m_pageCount ? 1 : page;
    UpdateLayout(false, true, false);
}

QFont TMvkPrinter::Font() const
{
    return MakeReportFont(m_fontName, m_fontSize, m_fontBold, m_fontItalic);
}

void TMvkPrinter::SetFontName(const QString &name)
{
    SetFont(name, m_fontSize, m_fontBold, m_fontItalic);
}

void TMvkPrinter::SetFont(const QString &name, int points, bool bold, bool italic)
{
    m_fontName = name;
    m_fontSize = std::max(1, points);
    m_fontBold = bold;
    m_fontItalic = italic;
    measure();
    UpdateLayout(true, true, true);
}

void TMvkPrinter::SetIniFileName(const QString &fileName)
{
    m_iniFileName = fileName;
    m_settings.SetIniFileName(fileName);
    // PaperTenths goes by this member and not by the settings, so it has to follow them whenever
    // they change file.
    m_orientation = m_settings.Orientation();
    UpdateLayout(true, true, true);
}

void TMvkPrinter::SetOutput(TOutput output)
{
    m_output = output;
    applyRawPaper();
    UpdateLayout(true, true, true);
}

void TMvkPrinter::SetWidePrinter(bool wide)
{
    m_widePrinter = wide;
    applyRawPaper();
    UpdateLayout(true, true, true);
}

void TMvkPrinter::SetNarrowPrint(bool narrow)
{
    m_narrowPrint = narrow;
    applyRawPaper();
    UpdateLayout(true, true, true);
}

int TMvkPrinter::DosRowCount()
{
    if (m_dosRowCount == 0)
        m_dosRowCount = 64;
    return m_dosRowCount;
}

int TMvkPrinter::DefaultRowLength() const
{
    if (m_widePrinter)
        return m_narrowPrint ? 240 : 130;
    return m_narrowPrint ? 130 : 85;
}

int TMvkPrinter::DosRowLength()
{
    // Zero stands for not chosen: the first reading stores the default for the current wide and
    // narrow settings, later ones return what is stored.
    if (m_dosRowLength == 0)
        m_dosRowLength = DefaultRowLength();
    return m_dosRowLength;
}

QString TMvkPrinter::DosPrintFile()
{
    if (m_dosPrintFile.isEmpty())
        m_dosPrintFile = QStringLiteral("PRN");
    return m_dosPrintFile;
}

void TMvkPrinter::SetActiveText(TActiveText *report)
{
    // A null report leaves constraints and title as they are, so whoever detaches one resets those
    // too. The constraints are a member of the report and last only as long as it does.
    m_activeText = report;
    if (report) {
        m_constraints = &report->Constraints;
        m_title = report->GetTitle();
    }
    m_activeWritten = false;
}

int TMvkPrinter::LeastMargin(TMargins::Side side) const
{
    if (side == TMargins::Side::Left || side == TMargins::Side::Right)
        return m_settings.LeastMarginX();
    return m_settings.LeastMarginY();
}

// --- layout -------------------------------------------------------------------

void TMvkPrinter::EndUpdate()
{
    if (m_updateLock > 0)
        --m_updateLock;
    // With nested locks this does nothing until the outermost one is released: from a depth of 2,
    // the first call leaves 1 and UpdateLayout returns at once.
    UpdateLayout(true, true, true);
}

void TMvkPrinter::CancelUpdate()
{
    if (m_updateLock > 0)
        --m_updateLock;
}

void TMvkPrinter::UpdateLayout(bool recompute, bool repaginate, bool rerender)
{
    if (m_updateLock > 0)
        return;
    // A self-rendering report that has no file yet is measured by MeasurePage, when Render is
    // about to write it.
    if (recompute && m_stream)
        measure();
    if (repaginate)
        m_pageRendered = false;
    // Writing the report again needs both flags, so a page turn, which sets only repaginate, keeps
    // the file.
    if (repaginate && rerender)
        m_activeWritten = false;
    if (m_onLayoutChanged)
        m_onLayoutChanged();
}

QSize TMvkPrinter::PaperTenths() const
{
    const QSize paper(m_settings.PaperWidth(), m_settings.PaperLength());
    return m_orientation == TOrientation::poLandscape ? paper.transposed() : paper;
}

QSize TMvkPrinter::PaperPixels() const
{
    const QSize tenths = PaperTenths();
    return QSize(ReportPage::tenthsToPixels(tenths.width()), ReportPage::tenthsToPixels(tenths.height()));
}

QSize TMvkPrinter::OwnerDrawSizePixels() const
{
    // The paper less both margins, converted once, so that no pixel is lost to
    // rounding each side on its own.
    const QSize paper = PaperTenths();
    // On paper 210 mm wide with side margins of 7 mm, 196 mm give 741 pixels; rounded apart, 794 -
    // 26 - 26 would give 742.
    return QSize(ReportPage::mmToPixels(paper.width() / 10.0 - m_margins.Left() - m_margins.Right()),
                 ReportPage::mmToPixels(paper.height() / 10.0 - m_margins.Top() - m_margins.Bottom()));
}

QSize TMvkPrinter::PageSizePixels() const
{
    const QSize paper = PaperPixels();
    const bool text = m_sprVid == TSprVid::svTextFile || m_sprVid == TSprVid::svActiveText;
    // Text too wide for the paper lies in strips side by side: 3 strips on paper of 794 pixels
    // make a page 2382 wide.
    return QSize(paper.width() * (text ? std::max(1, m_strips) : 1), paper.height());
}

QSize TMvkPrinter::ControlSize(const QSize &logo) const
{
    const QSize page = PageSizePixels();
    const QSize paper = PaperPixels();
    const int surroundX = paper.width() / 10;
    const int surroundY = paper.height() / 10;
    int height = page.height() + surroundY;
    // PageRect centres the page, so half the surround lies above it. With a surround of 112 and a
    // logo 80 high, 24 are lacking on each side; adding 48 makes both gaps 80.
    if (logo.height() > surroundY / 2)
        height += 2 * (logo.height() - surroundY / 2);
    return QSize((page.width() + surroundX) * m_zoom / 100, height * m_zoom / 100);
}

QRect TMvkPrinter::PageRect(const QSize &control) const
{
    const QSize page = PageSizePixels() * (m_zoom / 100.0);
    return QRect(QPoint((control.width() - page.width()) / 2, (control.height() - page.height()) / 2), page);
}

int TMvkPrinter::printableWidthPixels() const
{
    const int paper = PaperPixels().width();
    // Margins count only for printing through the driver; raw text has the whole paper, which
    // applyRawPaper sizes from the row length.
    if (m_output == TOutput::dosprn)
        return paper;
    return paper - ReportPage::mmToPixels(m_margins.Left()) - ReportPage::mmToPixels(m_margins.Right());
}

int TMvkPrinter::printableHeightPixels() const
{
    const int paper = PaperPixels().height();
    if (m_output == TOutput::dosprn)
        return paper;
    return paper - ReportPage::mmToPixels(m_margins.Top()) - ReportPage::mmToPixels(m_margins.Bottom());
}

// Characters are rounded down so that a row stays inside the margins, strips up so that no line
// end is lost: 718 pixels at 8 a character give 89, and a longest line of 200 then needs 3 strips.
// Without a stream there is one strip.
void TMvkPrinter::measure()
{
    m_metrics = ReportFontMetrics::of(Font());
    if (m_output == TOutput::dosprn)
        m_charsPerRow = std::max(1, DosRowLength());
    else
        m_charsPerRow = std::max<int>(1, int(RoundDown(printableWidthPixels() / (long double)m_metrics.charWidth)));
    const int longest = m_stream ? m_stream->LongestLine() : 0;
    m_strips = std::max<int>(1, int(CeilToInt(longest / (long double)m_charsPerRow)));
}

// Repeats the 64 of DosRowCount, which this const method cannot call because it stores its
// default. The two must agree, or the rows of a page would no longer match the paper length.
int TMvkPrinter::pageRows() const
{
    // Raw text pages hold the rows of the matrix printer's page, so that the
    // preview's pages are the printed ones.
    if (m_output == TOutput::dosprn)
        return m_dosRowCount > 0 ? m_dosRowCount : 64;
    return std::max<int>(1, int(RoundDown(printableHeightPixels() / (long double)m_metrics.rowHeight)));
}

void TMvkPrinter::applyRawPaper()
{
    if (m_output != TOutput::dosprn)
        return;
    // Taken afresh because the callers run UpdateLayout, and with it measure, only afterwards, and
    // under the lock not at all.
    m_metrics = ReportFontMetrics::of(Font());
    m_settings.SetPaperSize(TPaperSize::Custom);
    // An inch has 254 tenths of a millimetre: 85 characters of 8 pixels are 680 pixels, which give
    // 1799 tenths.
    m_settings.SetCustomWidth(
        int(RoundDown(DosRowLength() * (long double)m_metrics.charWidth / ReportPage::Dpi * 254)));
    m_settings.SetCustomLength(
        int(RoundDown(DosRowCount() * (long double)m_metrics.rowHeight / ReportPage::Dpi * 254)));
}

std::pair<int, int> TMvkPrinter::MeasurePage()
{
    measure();
    // Header and footer take their rows from the page: of 64 rows, 3 header and 2 footer lines
    // leave 59. At least one row remains, however long they are.
    const int rows = pageRows() - int(m_headerBytes.size() + m_footerBytes.size());
    return {m_charsPerRow, std::max(1, rows)};
}

void TMvkPrinter::Render()
{
    QString renderError;
    // The report is written before the page is made, because the page is drawn from its file.
    if (!m_activeWritten && m_sprVid == TSprVid::svActiveText && m_activeText) {
        const auto [chars, rows] = MeasurePage();
        const QString file = m_activeText->RenderTempFile(chars, rows);
        renderError = m_activeText->LastRenderError();
        SetTextFile(file);
        // Also set when the writing failed, so a failing report is not run again at each Render,
        // only after a layout change that clears the flag.
        m_activeWritten = true;
        m_pageRendered = false;
    }
    if (!m_pageRendered) {
        switch (m_sprVid) {
        case TSprVid::svTextFile:
        case TSprVid::svActiveText:
            RenderTextPage();
            // With neither a report nor a file the page is not marked as done, and the next Render
            // tries again.
            m_pageRendered = m_sprVid == TSprVid::svTextFile || !m_textFile.isEmpty() || m_activeWritten;
            break;
        case TSprVid::svOwnerDraw:
            renderOwnerDraw();
            m_pageRendered = true;
            break;
        case TSprVid::svGraphic:
        case TSprVid::svHtml:
            m_renderedPage = TMetafile();
            m_renderedPage.SetSize(PaperPixels());
            m_pageCount = 1;
            m_pageRendered = true;
            break;
        }
        if (m_onUpdate)
            m_onUpdate();
    }
    // Shown last, when the page and the flags are already up to date behind the box.
    if (!renderError.isEmpty())
        ShowError(renderError);
}

void TMvkPrinter::renderOwnerDraw()
{
    // The callback draws all pages in one go, and a page turn runs it again, so the list is
    // emptied first or the pages would pile up.
    m_pages.Clear();
    if (m_onPaintPage) {
        const QSize printable = OwnerDrawSizePixels();
        m_onPaintPage(printable.width(), printable.height(), m_pages);
    }
    // A report without pages still counts as one, which keeps page number 1 in range although the
    // list has no page to give.
    m_pageCount = std::max(1, m_pages.Count());
    if (m_pageNumber < 1 || m_pageNumber > m_pageCount)
        m_pageNumber = 1;
}

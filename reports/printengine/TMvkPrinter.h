#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "IPrinterPageOutput.h"
#include "RawTextTarget.h"
#include "ReportFontMetrics.h"
#include "TCodePage.h"
#include "TMargins.h"
#include "TMetafile.h"
#include "TMetafilePageList.h"
#include "TMvkTextStream.h"
#include "TOrientation.h"
#include "TPaintPageEvent.h"
#include "TPaperSize.h"
#include "TPrinterSettings.h"
#include "TSprVid.h"

class TActiveText;
struct TPrwConstraints;

// One page of a text report: it shows the lines Ot + 1 to Do (from 1).
struct TOtDo
{
    int Ot = 0;
    int Do = 0;
    bool operator==(const TOtDo &) const = default;
};

// What the print dialog asks for: copies (one job each), and either a range of
// pages (every strip of each page in turn) or one page and one strip (from 0).
struct TPrintRequest
{
    int copies = 1;
    bool range = true;
    int from = 1;
    int to = 1;
    int page = 1;
    int strip = 0;
};

// The renderer of the preview: lays out and draws the pages of any report kind at
// 96 dpi, prints them through the printer page output or as raw text, searches a
// text report and keeps the print settings in the ini file.
//
// A text report is a file in the input code page with CR LF line ends. Its lines
// are paginated by the rows that fit under the header and over the footer and by
// "%break" marks, and cut into strips of the characters that fit a row. Header and
// footer carry the macros "%pn", "%date", "%time" (the file's modification time).
//
// Every setter that changes the layout calls UpdateLayout; the window repaints in
// the layout-change handler, after calling Render() (never from a paint event).
class TMvkPrinter
{
public:
    TMvkPrinter();
    ~TMvkPrinter();
    TMvkPrinter(const TMvkPrinter &) = delete;
    TMvkPrinter &operator=(const TMvkPrinter &) = delete;

    // --- properties -----------------------------------------------------------
    TSprVid SprVid() const { return m_sprVid; }
    void SetSprVid(TSprVid kind) { m_sprVid = kind; }
    TCodePage OutputCodePage() const { return m_outputCodePage; }
    void SetOutputCodePage(TCodePage codePage) { m_outputCodePage = codePage; }
    TCodePage InputCodePage() const { return m_inputCodePage; }
    void SetInputCodePage(TCodePage codePage) { m_inputCodePage = codePage; }

    // The indexed text file; empty when none (a vanished file is dropped).
    QString TextFile();
    // Indexes the file when it exists and holds a CR LF; else clears the file.
    void SetTextFile(const QString &fileName);
    bool HasText() const { return m_stream != nullptr; }
    TMvkTextStream *Stream() const { return m_stream.get(); }

    TMargins &Margins() { return m_margins; }
    TPaperSize PaperSize() const { return m_settings.PaperSize(); }
    void SetPaperSize(TPaperSize size);
    int PaperWidth() const { return m_settings.PaperWidth(); }
    int PaperLength() const { return m_settings.PaperLength(); }
    void SetPaperWidth(int tenths);
    void SetPaperLength(int tenths);

    QStringList Header() const { return m_header; }
    QStringList Footer() const { return m_footer; }
    void SetHeader(const QStringList &lines);
    void SetFooter(const QStringList &lines);

    int Zoom() const { return m_zoom; }
    void SetZoom(int percent);
    TOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TOrientation orientation);
    // The current page, from 1; set to 0 or past the last page it becomes 1.
    int PageNumber() const { return m_pageNumber; }
    void SetPageNumber(int page);
    int PageCount() const { return m_pageCount; }

    QFont Font() const;
    QString FontName() const { return m_fontName; }
    int FontSize() const { return m_fontSize; }
    bool FontBold() const { return m_fontBold; }
    bool FontItalic() const { return m_fontItalic; }
    void SetFontName(const QString &name);
    void SetFont(const QString &name, int points, bool bold, bool italic);

    QString IniFileName() const { return m_iniFileName; }
    void SetIniFileName(const QString &fileName);

    TOutput Output() const { return m_output; }
    void SetOutput(TOutput output);
    bool WidePrinter() const { return m_widePrinter; }
    void SetWidePrinter(bool wide);
    bool NarrowPrint() const { return m_narrowPrint; }
    void SetNarrowPrint(bool narrow);
    // 0 reads as 64 (and is stored).
    int DosRowCount();
    void SetDosRowCount(int rows) { m_dosRowCount = rows; }
    // 0 reads as the default row length of the printer and print (and is stored).
    int DosRowLength();
    void SetDosRowLength(int length) { m_dosRowLength = length; }
    // Empty reads as "PRN" (and is stored); blanks are trimmed.
    QString DosPrintFile();
    void SetDosPrintFile(const QString &fileName) { m_dosPrintFile = fileName.trimmed(); }
    // The raw-text row length when none is set.
    int DefaultRowLength() const;

    TActiveText *ActiveText() const { return m_activeText; }
    // Attaches a self-rendering report (its constraints and title with it); nullptr
    // detaches it.
    void SetActiveText(TActiveText *report);
    void SetOnPaintPage(TPaintPageEvent handler) { m_onPaintPage = std::move(handler); }
    bool HasPaintHandler() const { return bool(m_onPaintPage); }
    const TPrwConstraints *Constraints() const { return m_constraints; }
    void SetConstraints(const TPrwConstraints *constraints) { m_constraints = constraints; }
    QString Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }

    TPrinterSettings &PrinterSettings() { return m_settings; }
    int LeastMargin(TMargins::Side side) const;

    // --- layout ---------------------------------------------------------------
    void BeginUpdate() { ++m_updateLock; }
    // Unlocks and lays out with every request.
    void EndUpdate();
    // Unlocks without laying out (for a showing that ended with an exception).
    void CancelUpdate();
    void UpdateLayout(bool recompute, bool repaginate, bool rerender);
    // Called at the end of every layout update: the window renders and repaints.
    void SetOnLayoutChanged(std::function<void()> handler) { m_onLayoutChanged = std::move(handler); }
    // Called after a page was rendered, so the window refreshes counter and status.
    void SetOnUpdate(std::function<void()> handler) { m_onUpdate = std::move(handler); }

    // Does what the last layout update asked for: writes a self-rendering report
    // again, renders the current text page or rebuilds the owner-drawn pages.
    void Render();
    // The paper in tenths of a millimetre, swapped for landscape.
    QSize PaperTenths() const;
    // The paper in pixels at 96 dpi, swapped for landscape.
    QSize PaperPixels() const;
    // The page as the window shows it: a paper (text reports: every strip side by
    // side), in pixels at 96 dpi before the zoom.
    QSize PageSizePixels() const;
    // The size of the page control at the zoom: the page plus a surround of a tenth
    // of the paper on each axis, taller when the corner logo does not fit into the
    // lower half of the surround.
    QSize ControlSize(const QSize &logo) const;
    // The page at the zoom, centred in a control of the given size.
    QRect PageRect(const QSize &control) const;
    // The printable size that an owner-drawn report draws its pages in.
    QSize OwnerDrawSizePixels() const;
    const TMetafile &RenderedPage() const { return m_renderedPage; }
    const TMetafilePageList &Pages() const { return m_pages; }
    const std::vector<TOtDo> &PageTable() const { return m_pageTable; }
    ReportFontMetrics Metrics() const { return m_metrics; }
    int CharsPerRow() const { return m_charsPerRow; }
    int Strips() const { return m_strips; }
    int RowsPerPage() const { return m_rowsPerPage; }

    // --- text pages -----------------------------------------------------------
    // The page table of a file of `lines` lines with marks on the given lines.
    static std::vector<TOtDo> PaginateLines(int lines, const std::vector<int> &marks, int rowsPerPage);
    void Paginate(int rowsPerPage);
    QByteArray ExpandMacros(const QByteArray &line, int pageNumber) const;
    QByteArray ToDisplayText(const QByteArray &line) const;
    QByteArray ToOutputText(const QByteArray &line) const;
    void RenderTextPage();
    // The lines of a page as the preview shows them (header, body, filler, footer,
    // macros expanded, not cut into strips).
    QStringList PageText(int page);

    // --- search ---------------------------------------------------------------
    bool Find(const QString &text);
    bool FindText(const QString &text);
    bool FindNext();
    TTextHit Hit() const { return m_hit; }
    QString SearchText() const { return m_searchText; }
    // Forgets the search text and the hit (when the window closes).
    void ClearSearch();
    // Writes the whole text report as UTF-8 into a new ".txt" file of the private
    // temporary folder, for a text viewer; its path, or empty without a report.
    QString WriteTextCopy();
    // The page holding the line and the row of the line on it; (0, 0) when none.
    std::pair<int, int> LocateLine(int line) const;

    // --- measuring and settings -----------------------------------------------
    // Characters per row and rows per page (less header and footer) for a
    // self-rendering report.
    std::pair<int, int> MeasurePage();
    void LoadSettings();
    void SaveSettings();

    // --- printing -------------------------------------------------------------
    // BeginPrint gives false when the job cannot start (after the error box).
    bool BeginPrint();
    void PrintPage(int page, int strip);
    void EndPrint();
    // Runs the print dialog's request: one job per copy. False when a job could
    // not start.
    bool Print(const TPrintRequest &request);

private:
    void measure();
    int printableWidthPixels() const;
    int printableHeightPixels() const;
    int pageRows() const;
    void applyRawPaper();
    std::vector<QByteArray> pageLines(int page, int rows) const;
    void drawLines(QPainter &painter, const std::vector<QByteArray> &lines, int xOrigin, int strip,
                   bool withMargins) const;
    void drawHit(QPainter &painter, int firstBodyRow, const TOtDo &page, bool withMargins) const;
    void renderOwnerDraw();
    void printRawPage(int page, int strip);
    void printTextPage(int page, int strip);
    void printOwnerDrawPage(int page);
    bool fixedMargin(TMargins::Side side) const;

    TSprVid m_sprVid = TSprVid::svTextFile;
    TCodePage m_outputCodePage = TCodePage::koi8;
    TCodePage m_inputCodePage = TCodePage::wind;
    QString m_textFile;
    std::unique_ptr<TMvkTextStream> m_stream;
    QDateTime m_fileStamp;
    TMargins m_margins{this};
    TPrinterSettings m_settings;
    QStringList m_header;
    QStringList m_footer;
    std::vector<QByteArray> m_headerBytes;
    std::vector<QByteArray> m_footerBytes;
    int m_zoom = 100;
    TOrientation m_orientation = TOrientation::poPortrait;
    int m_pageNumber = 1;
    int m_pageCount = 1;
    QString m_fontName = QStringLiteral("Courier New");
    int m_fontSize = 8;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    QString m_iniFileName;
    TOutput m_output = TOutput::windprn;
    bool m_widePrinter = false;
    bool m_narrowPrint = false;
    int m_dosRowCount = 0;
    int m_dosRowLength = 0;
    QString m_dosPrintFile;
    TActiveText *m_activeText = nullptr;
    TPaintPageEvent m_onPaintPage;
    const TPrwConstraints *m_constraints = nullptr;
    QString m_title;

    TMetafile m_renderedPage;
    TMetafilePageList m_pages;
    std::vector<TOtDo> m_pageTable;
    ReportFontMetrics m_metrics;
    int m_charsPerRow = 1;
    int m_strips = 1;
    int m_rowsPerPage = 1;
    QString m_searchText;
    TTextHit m_hit;

    int m_updateLock = 0;
    bool m_pageRendered = false;
    bool m_activeWritten = false;
    std::function<void()> m_onLayoutChanged;
    std::function<void()> m_onUpdate;

    // The print job between BeginPrint and EndPrint.
    bool m_jobOpen = false;
    bool m_jobFailed = false;
    TPrintJob m_job;
    RawTextTarget m_raw;
};

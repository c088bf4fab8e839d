/*
 * Lays a certificate out on pages by counting in lines of fixed height. PageCount and PaintPage
 * share the same two capacities, rows on the first page and rows on any other, so each page can be
 * drawn on its own, without drawing those before it. PaintPages records the pages one by one as
 * pictures, and ShowCertificateSheet gives that routine to the preview together with the paper
 * settings. A change to what PaintPage draws must be matched in the line counts, or rows and
 * closing lines no longer fit.
 */
#include "CertificateSheet.h"

#include <QPicture>
#include <QSize>

#include "PrisFormGraphics.h"
#include "TMetafilePageList.h"
#include "TMvkPrintPrw.h"
#include "TPrwConstraints.h"

namespace {

constexpr int s_lineHeight = 16;  // a line of the 12-pixel font with its gap
constexpr int s_margin = 10;
constexpr int s_closingLines = 7; // totals, notes gap and the signature lines

} // namespace

// Mirrors the steps of page 0 in PaintPage: two lines each for title and subtitle, a caption for
// each block, the blocks' lines and one gap. With 3 employer and 2 person lines that is 16 * 12 =
// 192 units.
int TCertificateSheetDrawing::headerHeight() const
{
    // Title, subtitle, a gap, the two blocks with their captions and a gap.
    return s_lineHeight * (4 + 2 + int(m_sheet.Employer.size() + m_sheet.Person.size()) + 1);
}

int TCertificateSheetDrawing::rowsOnFirstPage(int Height) const
{
    // One line is kept for the table headings: at height 1000 with a header of 192, 808 / 16 gives
    // 50, less one is 49 rows. The minimum of 1 keeps the paging moving forward on a very low
    // page.
    return std::max(1, (Height - headerHeight()) / s_lineHeight - 1);
}

int TCertificateSheetDrawing::rowsOnOtherPages(int Height) const
{
    // Two lines are held back, one of them for the repeated headings, so height 1000 gives 62 - 2
    // = 60 rows. The minimum of 1 also keeps PageCount from dividing by zero.
    return std::max(1, Height / s_lineHeight - 2);
}

int TCertificateSheetDrawing::PageCount(int Height) const
{
    // The rows, then the closing lines, which must fit with the last rows.
    const int lines = int(m_sheet.Rows.size()) + s_closingLines + int(m_sheet.Notes.size());
    const int first = rowsOnFirstPage(Height);
    if (lines <= first)
        return 1;
    const int other = rowsOnOtherPages(Height);
    // Rounds up. With capacities of 49 and 60, 50 rows and no notes make 57 lines: 8 are left
    // after the first page, and (8 + 59) / 60 adds one page, two in all.
    return 1 + (lines - first + other - 1) / other;
}

QList<int> TCertificateSheetDrawing::columnEdges(int Width) const
{
    int shares = 0;
    for (int w : m_sheet.Widths)
        shares += w;
    const int usable = Width - 2 * s_margin;
    QList<int> edges{s_margin};
    // Each edge is the previous one plus the column's share. Width 420 leaves 400 usable, so
    // shares 1, 2, 2 give the edges 10, 90, 250 and 410. Integer division may leave the last edge
    // a few units short of the margin. The divisor is at least 1, so widths that are empty or all
    // zero do not divide by zero.
    for (int w : m_sheet.Widths)
        edges << edges.back() + usable * w / std::max(1, shares);
    return edges;
}

void TCertificateSheetDrawing::tableLine(int Width, const QStringList &Cells, bool Bold, IPrisCanvas &Canvas) const
{
    Canvas.SetFont(11, Bold);
    const QList<int> edges = columnEdges(Width);
    const int top = Canvas.Y();
    // Stops at the shorter of cells and columns: surplus cells are not drawn, and missing ones
    // stay blank while their borders are still drawn below.
    for (int i = 0; i < Cells.size() && i + 1 < edges.size(); ++i) {
        const int x = edges.at(i);
        const int w = edges.at(i + 1) - x;
        if (i < m_sheet.LeftColumns)
            Canvas.TextLeft(x + 2, w - 4, Cells.at(i));
        else
            Canvas.TextRight(x + 2, w - 4, Cells.at(i));
    }
    for (int x : edges)
        Canvas.Line(x, top, x, top + s_lineHeight);
    Canvas.Line(edges.front(), top + s_lineHeight, edges.back(), top + s_lineHeight);
    // Set from the saved top, so a row takes exactly one line height whatever the text calls did
    // to Y.
    Canvas.SetY(top + s_lineHeight);
}

void TCertificateSheetDrawing::PaintPage(int Page, int Width, int Height, IPrisCanvas &Canvas) const
{
    Canvas.SetY(0);
    const int first = rowsOnFirstPage(Height);
    const int other = rowsOnOtherPages(Height);
    int from = 0;
    int count = first;
    if (Page == 0) {
        Canvas.SetFont(16, true);
        Canvas.TextCenter(0, Width, m_sheet.Title);
        Canvas.SetY(Canvas.Y() + 2 * s_lineHeight);
        Canvas.SetFont(12, true);
        Canvas.TextCenter(0, Width, m_sheet.Subtitle);
        Canvas.SetY(Canvas.Y() + 2 * s_lineHeight);
        const auto block = [&](const QString &caption, const QStringList &lines) {
            Canvas.SetFont(12, true);
            Canvas.TextLeft(s_margin, Width - 2 * s_margin, caption);
            Canvas.SetY(Canvas.Y() + s_lineHeight);
            Canvas.SetFont(12, false);
            for (const QString &line : lines) {
                Canvas.TextLeft(s_margin + 20, Width - 2 * s_margin - 20, line);
                Canvas.SetY(Canvas.Y() + s_lineHeight);
            }
        };
        block(QStringLiteral("Осигурител:"), m_sheet.Employer);
        block(QStringLiteral("Осигурено лице:"), m_sheet.Person);
        Canvas.SetY(Canvas.Y() + s_lineHeight);
    } else {
        // With capacities of 49 and 60, page 2 starts at row 49 + 60 = 109.
        from = first + (Page - 1) * other;
        count = other;
    }
    const int rows = int(m_sheet.Rows.size());
    const int to = std::min(rows, from + count);
    // The closing lines can spill onto a page that has no rows left; the headings are then left
    // out as well.
    if (from < rows) {
        Canvas.Line(s_margin, Canvas.Y(), columnEdges(Width).back(), Canvas.Y());
        tableLine(Width, m_sheet.Columns, true, Canvas);
        for (int r = from; r < to; ++r)
            tableLine(Width, m_sheet.Rows.at(r), false, Canvas);
    }
    // The totals, notes and signatures belong to the last page only, right after its last row.
    if (Page != PageCount(Height) - 1)
        return;
    if (!m_sheet.Totals.isEmpty())
        tableLine(Width, m_sheet.Totals, true, Canvas);
    Canvas.SetFont(12, false);
    Canvas.SetY(Canvas.Y() + s_lineHeight);
    for (const QString &note : m_sheet.Notes) {
        Canvas.TextLeft(s_margin, Width - 2 * s_margin, note);
        Canvas.SetY(Canvas.Y() + s_lineHeight);
    }
    Canvas.SetY(Canvas.Y() + s_lineHeight);
    Canvas.TextLeft(s_margin, Width / 2, QStringLiteral("Дата: ....................."));
    Canvas.TextLeft(Width / 2, Width / 2 - s_margin, QStringLiteral("Ръководител: ....................."));
    Canvas.SetY(Canvas.Y() + 2 * s_lineHeight);
    Canvas.TextLeft(Width / 2, Width / 2 - s_margin, QStringLiteral("Гл. счетоводител: ....................."));
    Canvas.SetY(Canvas.Y() + s_lineHeight);
}

void TCertificateSheetDrawing::PaintPages(int Width, int Height, TMetafilePageList &Pages) const
{
    // Makes a repeated call replace the earlier pages instead of adding to them.
    Pages.Clear();
    for (int page = 0; page < PageCount(Height); ++page) {
        TMetafile &sheet = Pages.AddPage();
        sheet.SetSize(QSize(Width, Height));
        // The canvas lives for one turn of the loop, so it is gone before the next page is added.
        const std::unique_ptr<IPrisCanvas> canvas = NewPictureCanvas(&sheet.Picture());
        PaintPage(page, Width, Height, *canvas);
    }
}

void ShowCertificateSheet(TMvkPrintPrw &Preview, const QString &Title, const TCertificateSheet &Sheet)
{
    const TCertificateSheetDrawing drawing(Sheet);
    TPrwConstraints constraints;
    constraints.Margins.SetTop(10);
    constraints.Margins.SetBottom(10);
    constraints.Margins.SetLeft(15);
    constraints.Margins.SetRight(10);
    constraints.Orientation = TOrientation::poPortrait;
    constraints.PaperSizes = PaperSizes::bitOf(TPaperSize::A4);
    constraints.PaperSize = TPaperSize::A4;
    // The routine refers to the local drawing, so it may be called only until this function
    // returns.
    Preview.ShowGraphicSpr(Title, constraints, [&drawing](int Width, int Height, TMetafilePageList &Pages) {
        drawing.PaintPages(Width, Height, Pages);
    });
}

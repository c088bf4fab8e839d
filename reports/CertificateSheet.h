#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class IPrisCanvas;
class TMetafilePageList;

// A certificate drawn after a public form: the title, the employer's and the
// person's blocks, a table with a row per month and a totals row, notes and the
// signature lines. Our own drawing, no scanned form.
struct TCertificateSheet {
    QString Title;          // "УДОСТОВЕРЕНИЕ"
    QString Subtitle;       // the form's name, under the title
    QStringList Employer;   // the employer's block, a line each
    QStringList Person;     // the person's block
    QStringList Columns;    // the table's headings
    QList<int> Widths;      // the columns' shares of the width (same count as Columns)
    int LeftColumns = 1;    // the first columns are aligned left, the others right
    QList<QStringList> Rows;
    QStringList Totals;     // the totals row; empty: none
    QStringList Notes;      // below the table
};

// Draws the sheet on pages of Width x Height drawing units: the blocks on the first
// page, the table's rows over as many pages as they need (the headings repeated),
// then the totals, the notes and the signature lines ("Ръководител:", "Гл.
// счетоводител:" and "Дата:").
class TCertificateSheetDrawing
{
public:
    explicit TCertificateSheetDrawing(TCertificateSheet Sheet) : m_sheet(std::move(Sheet)) {}

    // The pages the sheet takes on a page of that height.
    int PageCount(int Height) const;
    // Draws one page (from 0).
    void PaintPage(int Page, int Width, int Height, IPrisCanvas &Canvas) const;
    // The preview's drawing routine: clears the pages and appends every page.
    void PaintPages(int Width, int Height, TMetafilePageList &Pages) const;

private:
    // The rows that fit on the page after the blocks (first page) or the headings.
    int rowsOnFirstPage(int Height) const;
    int rowsOnOtherPages(int Height) const;
    int headerHeight() const;
    void tableLine(int Width, const QStringList &Cells, bool Bold, IPrisCanvas &Canvas) const;
    // The table's column edges, from the left margin to the right edge.
    QList<int> columnEdges(int Width) const;

    TCertificateSheet m_sheet;
};

class TMvkPrintPrw;

// Shows the sheet in the preview, titled, on A4 portrait.
void ShowCertificateSheet(TMvkPrintPrw &Preview, const QString &Title, const TCertificateSheet &Sheet);

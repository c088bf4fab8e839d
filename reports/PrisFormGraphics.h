#pragma once

#include <memory>
#include <vector>

#include <QDate>
#include <QString>

#include "PrisDays.h"

class TMetafilePageList;
class QPicture;

// One person's row of the attendance table as printed.
struct TPrisPrintRow {
    int SpisN = 0;
    QString Ime;
    QString Dlujnost;
    TPrisDayValues Days;
    double ChovDni = 0;
    double ChovChasa = 0;
    double ChovChasaIzvunr = 0;
    double ChovChasaNo6t = 0;
};

// What a page side of the printed form is drawn on: texts in cells at the current
// line, lines, the frame and turned texts, in drawing units (pixels of the page at
// 96 dots per inch). The program draws through the report painter; tests record.
class IPrisCanvas
{
public:
    virtual ~IPrisCanvas() = default;
    // "arial" at the pixel size.
    virtual void SetFont(int PixelSize, bool Bold) = 0;
    virtual void TextLeft(int X, int Width, const QString &Text) = 0;
    virtual void TextCenter(int X, int Width, const QString &Text) = 0;
    virtual void TextRight(int X, int Width, const QString &Text) = 0;
    // Ends the current line (if it has a height) and moves down.
    virtual void SkipDown(int Distance) = 0;
    virtual void SetY(int Y) = 0;
    virtual int Y() const = 0;
    virtual void Line(int X1, int Y1, int X2, int Y2) = 0;
    virtual void DashedLine(int X1, int Y1, int X2, int Y2) = 0;
    virtual void Frame(int Left, int Top, int Right, int Bottom) = 0;
    // The text turned by 90 degrees counter-clockwise, its top left corner (before
    // turning) at the point.
    virtual void TextTurned(int X, int Y, const QString &Text) = 0;
};

// The official two-sided attendance table: a front page (persons, days 1 to 20)
// and a back page (days 21 to 31 and the month's totals) for every 23 persons.
class TPrisFormGraphics
{
public:
    static constexpr int RowsPerSheet = 23;

    TPrisFormGraphics(std::vector<TPrisPrintRow> Rows, const QDate &Month, QString FirmName, QString FirmTown,
                      QString Department);

    // The sheets the rows take, each a front and a back page.
    int SheetCount() const;
    // Draws both sides of a sheet (from 0) on a printable page Width x Height.
    void PaintSheet(int Sheet, int Width, int Height, IPrisCanvas &Front, IPrisCanvas &Back) const;
    // The preview's drawing routine: clears the pages and appends every side.
    void PaintPages(int Width, int Height, TMetafilePageList &Pages) const;

private:
    int frontHeading(int Width, int Height, IPrisCanvas &Canvas) const;
    void backHeading(int Width, int Height, int Top, IPrisCanvas &Canvas) const;
    void frontRow(int Number, const TPrisPrintRow &Row, IPrisCanvas &Canvas) const;
    void backRow(const TPrisPrintRow &Row, IPrisCanvas &Canvas) const;

    std::vector<TPrisPrintRow> m_rows;
    QDate m_month;
    QString m_firmName;
    QString m_firmTown;
    QString m_department;
};

// Draws on a page through the report painter.
std::unique_ptr<IPrisCanvas> NewPictureCanvas(QPicture *Page);

// The counts of the month's days by the letters of the back's absence columns:
// "О", "Н", "М", "Б", "Д", "А", "С", "П".
std::vector<int> PrisLetterCounts(const TPrisDayValues &Days);

class FolderDb;

// The month's attendance rows of a department (-1: all), by name or by EGN.
std::vector<TPrisPrintRow> ReadPrisPrintRows(const FolderDb &Db, const QDate &Month, int Department, bool ByName);

// Shows the month's attendance table of the department in a preview of its own
// ("Присъствена форма", A4 landscape, the settings of "dolm.ini" in the current
// folder); the firm's and the department's names head the form (empty: all).
void PrintPrisForm(const FolderDb &Db, const QDate &Month, int Department, const QString &DepartmentName,
                   bool ByName, const QString &FirmName, const QString &FirmTown);

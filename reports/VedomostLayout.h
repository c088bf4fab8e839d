#pragma once

#include <QString>
#include <QStringList>

#include "TVedomostData.h"

// The choices of one payroll sheet. Variant 1 is the full sheet, 2 the sheet for
// signatures, 3 the sheet for advances. ShowNulls, NoEGN, RowSpace and the category
// totals of SumRows act in the full sheet only.
struct TVedomostOptions
{
    int Variant = 1;
    bool SumRows = false;
    bool ShowNulls = false;
    bool NoEGN = false;
    bool RowSpace = false;
};

// The laid-out sheet: the body up to and including the totals, and the page-header
// lines that depend on the columns.
struct TVedomostLayout
{
    int LineWidth = 0;
    QString TitleLine;
    QString PageLine;
    QStringList Legend;     // wrapped to the line width
    QString NumberLine;
    QStringList Body;
};

// Lays out the sheet of the month from the rows, kinds and records read.
TVedomostLayout LayoutVedomost(const TVedomostData &Data, const TVedomostOptions &Options, int Godina,
                               int Mesec);

// The page header: an empty line, the firm's name and town, the department line when
// a department name is given, the title, the page line, the legend, a line of "-",
// the number line and a line of "-".
QStringList VedomostHeader(const TVedomostLayout &Layout, const QString &FirmName,
                           const QString &FirmTown, const QString &OtdelName);

// The closing lines: the signature lines right-aligned in the line width and the
// report footer line.
QStringList VedomostClosing(int LineWidth, const QString &Footer);

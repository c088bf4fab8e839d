#pragma once

#include <QString>
#include <QStringList>

#include "GodVedomostReader.h"

// The laid-out annual payroll sheet: the page header, the body (a line per month
// with rows, the year total between lines of "=") and the page footer.
struct TGodVedomostLayout
{
    int LineWidth = 0;
    QStringList Header;
    QStringList Body;
    QStringList Footer;
};

// Lays out the sheet of the year from the rows read. A summed column shows when a
// row holds a value other than 0 in it; the legend and the number line give the
// columns' numbers in VedomColumns. With a person's name the header names the person.
TGodVedomostLayout LayoutGodVedomost(const TGodVedomostData &Data, int Godina, const QString &FirmName,
                                     const QString &FirmTown, const QString &ReportFooter);

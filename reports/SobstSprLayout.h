#pragma once

#include <QString>
#include <QStringList>

#include "SobstSprReader.h"

// The report of sums by payment type, 121 characters wide. The body: each section's
// lines and totals (with Split under their titles, and the report's totals after the
// employees), the insurable income of a section with a positive gross remuneration,
// and the benefit lines when there are any.
QStringList SobstSprBody(const TSobstSprData &Data, bool Split);
// The page header: the page number, the firm's name and town, the title, the month,
// the department when one is named, and the column heading between lines of "-".
// A positive Otdel names its department.
QStringList SobstSprHeader(const QString &FirmName, const QString &FirmTown, int Godina, int Mesec, int Otdel,
                           const QString &OtdelName);
// The page footer: a line of "-" and the report footer line.
QStringList SobstSprFooter(const QString &ReportFooter);

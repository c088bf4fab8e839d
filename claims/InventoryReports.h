#pragma once

#include <QStringList>

#include "ReportPage.h"

class InventoryLists;

// The twelve inventory reports (TformB ... Tffrm0_MD6A) as configurations of one
// band report: a kind's title with its totals, one detail band per line of its
// file, and the summary band (the nomenclature of attachment codes or the
// signature) where the report has one.
class InventoryReports
{
public:
    static Report build(int kind, bool later, const QStringList &fileLines, const InventoryLists &totals);
    // The section title of a report (without its totals).
    static QString SectionTitle(int kind, bool later);
    // The codes of a report's nomenclature band, empty when it has none.
    static QStringList NomenclatureCodes(int kind, bool later);
    // The meaning of a code in a report's nomenclature band, on one line.
    static QString CodeMeaning(int kind, bool later, const QString &code);
};

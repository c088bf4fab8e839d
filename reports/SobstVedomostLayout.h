#pragma once

#include <QList>
#include <QStringList>

#include "SobstVedomostReader.h"

// The lines of the self-insured part of the payroll sheet: an empty line, the title
// centred in the line's width, the column header between lines of "-", one line per
// owner, and the totals between lines of "=". A benefit column shows only when its
// total is not 0, in the larger of its caption's length + 2 and 8; the line is 102
// characters wide plus each shown column's width and a blank. The tax cells show
// OblZaDOD and DOD only for a row flagged Nov (else 0.00, adding nothing).
QStringList LayoutSobstVedomost(const QList<TSobstVedomRow> &Rows);

#pragma once

#include <QList>
#include <QString>

#include "InfoPageTexts.h"

// One line of a payslip: its caption, the payroll field it shows and its kind.
struct TFishRow {
    QString Caption;
    QString Field;
    int Kind; // FishRowKind
};

namespace FishRowKind {
constexpr int Deduction = 0;
constexpr int Accrual = 1;
constexpr int Days = 2;
} // namespace FishRowKind

// The 46 payslip lines in the payslip's order: the day counts, the accruals (the
// advance among them) and the deductions.
const QList<TFishRow> &FishRows();

// The day counts of the payslip lines other than the insured service days
// (BrDniStaz), in their order, for the general page of the information bar.
QList<TDayCountLine> FishDayCountLines();

#pragma once

#include <QList>
#include <QString>

#include "TVedomColumn.h"

// The 64 columns of the monthly payroll sheet in their order; the annual sheet and the
// payslips use the same table.
const QList<TVedomColumn> &VedomColumns();
// The columns of the sheet for signatures and of the sheet for advances.
const QList<TVedomColumnRef> &PodpisColumns();
const QList<TVedomColumnRef> &AvansColumns();

// The index (from 0) in VedomColumns of the column showing the field, compared
// without regard to case; -1 when no column shows it.
int VedomColumnIndex(const QString &FieldName);

// The five places where the full sheet inserts the cells of benefit and deduction
// kinds: each is the index (from 0) of the last column before the inserted cells,
// found by field name.
struct TVedomSplitPoints
{
    int DayCells = 0;        // after the night-work hours: the days of the kinds
    int FundSumCells = 0;    // after the other amounts paid by the fund: the fund sums
    int EmployerSumCells = 0; // after the employer's sickness pay: the employer sums
    int Deductions = 0;      // before the other deductions: deductions outside the tax base
    int TaxDeductions = 0;   // before the advance: deductions inside the tax base
};
TVedomSplitPoints VedomSplitPoints();

// The declared size of a text field of dolmVedom (Ime 50, EGN 10, Dlujnost 20).
int VedomTextSize(const QString &FieldName);

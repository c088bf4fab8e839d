#pragma once

class TDolmOperator;
struct TVedomRowState;

// The unpaid leave of a payroll row as the rest of its working days: S.WorkDays less
// every day column of the row and the days of the benefits without own columns and
// of the employer-paid labour-accident and occupational-disease days; never below 0.
// Reads the engine's current row.
int UnpaidLeaveRest(const TDolmOperator &Op, const TVedomRowState &S);

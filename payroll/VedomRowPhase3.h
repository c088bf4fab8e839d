#pragma once

class TDolmOperator;
struct TVedomRowState;

// The last part of the computation of a payroll row: from the gross amounts and the
// benefit totals it writes the insurable incomes within the year's limits, the
// employee's contributions, the taxable income and the income tax with the annual
// equalisation, all deductions, the net pay and its bank/cash split; then the
// month's threshold of a row with periods and, once more, the unpaid-leave rest.
// Acts on the engine's current row (S.Row, in edit or insert state); posts nothing.
void CalcVedomRowPhase3(TDolmOperator &Op, TVedomRowState &S);

#pragma once

class TDolmOperator;
struct TVedomRowState;

// The taxable income, the income tax with the annual equalisation, all deductions,
// the net pay and its bank/cash split of the engine's current payroll row, from its
// gross amounts and contributions.
void CalcVedomRowTaxAndNet(TDolmOperator &Op, TVedomRowState &S);

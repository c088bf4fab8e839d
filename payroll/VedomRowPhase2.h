#pragma once

class TDolmOperator;
struct TVedomRowState;

// The wage part of the computation of a payroll row: from the days the first part
// settled, the basic wage (with or without pay periods), the seniority supplement,
// the supplements under the Labour Code, the small-child leave before 2008, the
// paid-leave pay, the employer's sick pay, the split of the deductions, the gross
// earnings (Vsitschko), the recognised expenses, the voluntary contributions, the
// benefits paid (Obschto) and the gross with benefits (Vsitschko2).
//
// Works on S.Row, which must be the engine's current row (Op.CurRow()) in edit or
// insert state. Every input is read at four decimals (RowValue), every expression is
// evaluated in extended precision and a result is stored rounded to cents
// (RoundRowField), except OsnZap of a month with periods, MinOblDohod, Klas_Proc and
// BolnRL, which are stored unrounded. No division by a zero count of days or hours
// takes place: such a value is 0. Fills the working values S.DobrVnoski and
// S.MinOblDohod for the rest of the computation. Does not post; database errors pass.
void CalcVedomRowPhase2(TDolmOperator &Op, TVedomRowState &S);

#pragma once

class TDolmOperator;
struct TVedomRowState;

// The first phase of the computation of a payroll row: the corrections and checks of
// the row's inputs, the category, the rate code and the five rates, the benefit
// totals, the sick days from the certificates, the day balance, unpaid leave and the
// insured service. S.Row is the engine's current row, S.Silent set and S.Departments() the
// open department list; the phase fills the rest of the first section of S.
//
// Raises EQdException when the row's days exceed its working days and the excess
// is not covered by small-child leave; the row then stays in edit with the changes
// made so far. An EGN that encodes no birth date raises EgnBirthDate's error.
void CalcVedomRowPhase1(TDolmOperator &Op, TVedomRowState &S);

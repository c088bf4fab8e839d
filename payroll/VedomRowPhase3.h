/*
 * Declares one calculation over an engine and a payroll row state.
 */
#pragma once

class TDolmOperator;
struct TVedomRowState;

void CalcVedomRowPhase3(TDolmOperator &Op, TVedomRowState &S);

/*
 * Turns the first phase's days and benefit totals into gross earnings.
 */
#pragma once

class TDolmOperator;
struct TVedomRowState;

void CalcVedomRowPhase2(TDolmOperator &Op, TVedomRowState &S);

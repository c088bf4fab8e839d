#include "VedomRowPhase2.h"

void CalcVedomRowPhase2(TDolmOperator &Op, TVedomRowState &S)
{
    (void)Op;
    (void)S;
}

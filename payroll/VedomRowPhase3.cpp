#include "VedomRowPhase3.h"

void CalcVedomRowPhase3(TDolmOperator &Op, TVedomRowState &S)
{
    (void)Op;
    (void)S;
}

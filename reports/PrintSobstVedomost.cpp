#include "PrintSobstVedomost.h"

namespace {
TPrintSobstVedomost s_hook;
}

const TPrintSobstVedomost &PrintSobstVedomost()
{
    return s_hook;
}

void SetPrintSobstVedomost(TPrintSobstVedomost Hook)
{
    s_hook = std::move(Hook);
}

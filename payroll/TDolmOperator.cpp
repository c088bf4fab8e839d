#include "TDolmOperator.h"

#include "EQdException.h"
#include "TDataMod.h"

TDolmOperator &Operator()
{
    auto *op = dynamic_cast<TDolmOperator *>(&DataMod().Operator());
    if (!op)
        throw EAssertionFailed(QStringLiteral("Operator: модулът с данни няма TDolmOperator"));
    return *op;
}

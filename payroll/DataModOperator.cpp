// The engine of the data module, for the callers that reach it through the data
// module rather than being given it.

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

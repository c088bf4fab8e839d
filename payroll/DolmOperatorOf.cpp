// The payroll engine behind the engine interface of the data module.

#include "TDolmOperator.h"

#include "EQdException.h"

TDolmOperator &DolmOperatorOf(IDolmOperator &Engine)
{
    auto *op = dynamic_cast<TDolmOperator *>(&Engine);
    if (!op)
        throw EAssertionFailed(QStringLiteral("Operator: модулът с данни няма TDolmOperator"));
    return *op;
}

#include "TDolmOperator.h"

#include "EQdException.h"
#include "StatutoryConstants.h"
#include "TDataMod.h"

double TDolmOperator::StatutoryMRZ(int Year, int Month)
{
    return ::StatutoryMRZ(Year, Month);
}

int TDolmOperator::WorkDaysOfRow(int Year, int Month, const DataSet &Row)
{
    (void)Row;
    throw EQdException(QStringLiteral("Работните дни на реда за %1.%2 още не могат да се изчислят.")
                           .arg(Month, 2, 10, QLatin1Char('0'))
                           .arg(Year));
}

TDolmOperator &Operator()
{
    auto *op = dynamic_cast<TDolmOperator *>(&DataMod().Operator());
    if (!op)
        throw EAssertionFailed(QStringLiteral("Operator: модулът с данни няма TDolmOperator"));
    return *op;
}

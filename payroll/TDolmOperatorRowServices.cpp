// The services of TDolmOperator on a payroll row: the amounts the benefits read.

#include "TDolmOperator.h"

#include "EQdException.h"

namespace {

[[noreturn]] void notBuilt(const char *name)
{
    throw EQdException(QStringLiteral("%1: услугата още не е налична.").arg(QLatin1String(name)));
}

} // namespace

double TDolmOperator::AvgDailyWage(const DataSet &)
{
    notBuilt("AvgDailyWage");
}

double TDolmOperator::ObezBaseOfRow(const DataSet &)
{
    notBuilt("ObezBaseOfRow");
}

double TDolmOperator::NetForPayment(const DataSet &)
{
    notBuilt("NetForPayment");
}

bool TDolmOperator::IsReducedSickPayPeriod(const QDate &Date)
{
    return Date >= QDate(2010, 7, 1) && Date <= QDate(2011, 12, 31);
}

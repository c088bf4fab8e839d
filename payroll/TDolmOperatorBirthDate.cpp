// The birth date of the person of a payroll row.

#include "TDolmOperator.h"

#include "DataSet.h"
#include "PayrollRowFields.h"
#include "QdDates.h"

QDate TDolmOperator::GetBirthDate(const DataSet &Row)
{
    if (RowFlag(Row, QStringLiteral("LN4_IsLN4")))
        return RowDate(Row, QStringLiteral("LN4_DataRazdane"));
    return EgnBirthDate(RowText(Row, QStringLiteral("EGN")));
}

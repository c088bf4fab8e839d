/*
 * Looks up the payroll engine through the data module at each call.
 */
#include "DataModOperator.h"

#include "TDataMod.h"
#include "TDolmOperator.h"

TDolmOperator &Operator()
{
    return DolmOperatorOf(DataMod().Operator());
}

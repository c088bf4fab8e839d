/*
 * Finds the unpaid leave by subtraction, rounding each day column to whole days before it is taken
 * from S.WorkDays, followed by the day totals held in the state. With 21 working days and 23
 * accounted for, the result is 0.
 */
#include "VedomUnpaidLeave.h"

#include <cmath>

#include <QString>

#include "TDolmOperator.h"
#include "TVedomRowState.h"

int UnpaidLeaveRest(const TDolmOperator &Op, const TVedomRowState &S)
{
    static const char *const dayColumns[] = {
        "OtrDni",      "BolnDni",       "BolnDniRL",     "PlatOtp_DniV",     "BrDniDete",
        "Mai4_DniV",   "Mai4_DniVRL",   "Dni_Ba6t",      "DniObez_ch222",    "Nepl_Ch167a",
        "BrDniNeplSluz", "BrDniNeplBezStaj", "BrDniNeplBezZov"};
    long long rest = S.WorkDays;
    for (const char *column : dayColumns)
        rest -= std::llround(Op.RowValue(QString::fromLatin1(column)));
    rest -= S.Benefits.Total.BrDni;
    rest -= S.Accident.Total.BrDniRL;
    rest -= S.OccDisease.Total.BrDniRL;
    return rest < 0 ? 0 : static_cast<int>(rest);
}

#pragma once

#include <memory>

#include <QDate>
#include <QtGlobal>

#include "DataSet.h"
#include "TCatInfo.h"
#include "TDobrVnoski.h"
#include "TMesecInfo.h"
#include "TObezTotals.h"
#include "TRateCode.h"

// The working state of one computation of a payroll row (TDolmOperator::CalcVedomRow),
// held for the duration of the call. The first phase (inputs, checks and days) fills
// the part below; the second (wage, supplements and gross) and the third (insurable
// incomes, contributions, tax and net) read it and keep their own working values in
// the sections that follow.
struct TVedomRowState
{
    // ---- Set by the first phase ----
    DataSet *Row = nullptr; // not owned; also the engine's current row
    bool Silent = false;    // true suppresses the notices the computation may show
    quint16 Year = 0;
    quint16 Month = 0;
    QDate BirthDate;
    TMesecInfo M;   // the month record
    TCatInfo Cat;   // the category of the row (column vid)
    TRateCode Code = 0;
    // The five rates as fractions, held in single precision.
    float RateDOO = 0;
    float RateZOV = 0;
    float RatePKB = 0;
    float RateDZPO = 0;
    float RateSocRazh = 0;
    // The five benefit totals of the person's records of the month.
    TObezTotals Benefits;           // group 7: benefits without own payroll columns
    TObezTotals Deductions;         // group 9
    TObezTotals PersonalDeductions; // group 14
    TObezTotals Accident;           // group 12: labour accident
    TObezTotals OccDisease;         // group 13: occupational disease
    int WorkDays = 0;               // working days of the row (lowered under art. 114)
    // The department list ("select * from dolmOtdeli"), open for the call: the one
    // of the engine's run when it is in one (RunOtdeli), else Otdeli.
    std::unique_ptr<DataSet> Otdeli;
    DataSet *RunOtdeli = nullptr;
    DataSet &Departments() const { return RunOtdeli ? *RunOtdeli : *Otdeli; }

    // ---- Working values the second phase hands to the third ----
    // The voluntary insurances of the row (its four kinds with their percentages), as
    // read before their withheld amounts were computed from the gross earnings.
    TDobrVnoski DobrVnoski{};
    // The person's minimum insurable income that the insurable-income limits use: the
    // row's MinOblDohod as the wage phase leaves it (read at four decimals). In a month
    // with pay periods that is the threshold of the periods weighted by their days and
    // hours and brought to the row's hours, 0 when the month has no working days or the
    // row no worked or paid-leave hours; the end of the computation stores the last
    // period's threshold in the column instead.
    long double MinOblDohod = 0;

    // ---- Working values of the third phase ----
};

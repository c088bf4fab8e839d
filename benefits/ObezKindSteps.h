#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "FolderDb.h"
#include "TAutoGenInfo.h"
#include "TObezVidArg.h"

class IDolmOperator;
class IObez;
class TObezVid;

// The steps the computed benefit kinds share: the arguments of the sick-leave
// group, the evaluation of the daily base over past months, the cap by the maximum
// insurable income, the employer's daily amount and the yearly count of employer
// days of the benefits of the sick-leave group.

// The description of an argument of a built-in kind.
TObezVidArg MakeObezVidArg(const char *Name, const char *Caption, int FieldType, int Width,
                           const char *AutoKey, unsigned char Flags);

// The three arguments of the sick-leave group (sick leave, its group, labour
// accident, occupational disease): Baza, Procent, CialaBaza.
const TObezVidArgs &SickGroupArgDefs();

// The results of an evaluation of the daily base.
struct TObezEvaluation
{
    bool Ran = false;              // an evaluation ran in this computation
    long double EmployerDaily = 0; // its employer's daily amount; 0 when none ran
};

// The cap of a base: when the base is not 0 and BrDni x base exceeds the maximum
// insurable income of the year, that maximum / BrDni rounded to cents; with
// ZeroWithoutDays a base over the maximum with no days becomes 0.
long double CapObezBase(long double Base, int BrDni, int Year, IDolmOperator &Engine,
                        bool ZeroWithoutDays);

// The employer's daily amount of the person's first payroll row of the month (in
// the order of the primary index) by its stored value; 0 when the person has none.
long double EmployerDailyOfMonth(const FolderDb &Db, IDolmOperator &Engine, const QString &EGN,
                                 const QDate &Month);

// The employer days already counted this year for the person's records of the kind
// before the month: a record adds c when its BrDni exceeds c, else its BrDni when
// that is above 0; a record whose arg3 is empty adds nothing.
int EmployerDaysThisYear(const FolderDb &Db, const QString &EGN, int VidID, const QDate &Month,
                         int EmployerSickDays);

// The days of a benefit of the sick-leave group split into the employer's and the
// fund's, against the days the employer pays per case (c) and per year (d) and the
// days already counted this year (U). The days above the yearly limit pass to the
// fund.
struct TEmployerDaysSplit
{
    int Employer = 0;
    int Fund = 0;
};
TEmployerDaysSplit SplitEmployerDays(int BrDni, int EmployerSickDays, int MaxPerYear, int CountedThisYear);

// The start of a computation of the sick-leave group: the copy of the record's
// values, then, when the record continues last month's, SumaRL 0 and Suma = Baza x
// BrDni. WarnOfEmployerSum (sick leave) first warns when last month's record had an
// employer sum. True when the record continues last month's: the computation is
// then complete.
bool ContinueSickGroupRecord(const TObezVid &Kind, const IObez &Obez, TAutoGenInfo &Info,
                             bool WarnOfEmployerSum);
// When Baza is 0 or the record asks for a recalculation: the evaluation over 6
// months with Procent as a whole number; a base that is not 0 is capped and becomes
// Baza, the average daily gross CialaBaza.
TObezEvaluation EvaluateSickGroupBase(const TObezVid &Kind, const IObez &Obez, TAutoGenInfo &Info,
                                      IDolmOperator &Engine, bool NoNetCompare, bool ZeroCapWithoutDays);

// A date argument as a date: the empty date for Null and for a date or date serial
// of 0 or below.
QDate DateArgument(const QVariant &Value);
// A real argument; 0 for Null and for a value that is no number.
long double RealArgument(const QVariant &Value);

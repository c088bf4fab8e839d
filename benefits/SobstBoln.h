#pragma once

#include <QString>
#include <QtGlobal>

class FolderDb;
class IDolmOperator;

// The sick pay and the maternity pay of an owner (a self-insured person), written
// straight into the owner's payroll row (Vid 1) rather than kept as benefit records:
// the part the fund pays and the part at the owner's own cost for the days of a
// month, from a daily base evaluated over the past months or carried on from last
// month's owner row.

// The kind of leave.
enum class TSobstBolnKind : quint8 {
    Sick = 0,      // sick leave: Boln, BolnRL over BolnDni
    Maternity = 1, // pregnancy and childbirth: Mai4_Boln, Mai4_BolnRL over Mai4_DniV
};

// The two sums of a month and the days at the owner's own cost behind the second.
struct TSobstBolnSums
{
    double Fund = 0;      // paid by the fund (Boln, Mai4_Boln)
    double OwnCost = 0;   // at the owner's own cost (BolnRL, Mai4_BolnRL)
    int OwnCostDays = 0;  // the days of OwnCost; 0 for sums carried on from last month
};

// The sums of Days days of leave of the person EGN in the month. With FromLastMonth
// they are last month's daily amount carried on (CalcSobstBolnFromLastMonth).
// Otherwise the daily base is evaluated over the six months before (80 % of the
// average gross for sick leave, 90 % for maternity, compared with the average net);
// a maternity base below the minimum wage per working day is raised to it (plus half
// a cent, to cents), and a base whose Days days exceed the year's maximum insurable
// income is cut to that maximum per day, to cents. The owner bears the first day of
// sick leave himself (the first three in the reduced-sick-pay period) while his
// own-cost days of the year before the month stay below 15. Each sum is rounded to
// cents. Days 0 gives 0. Without working days in the month the base is not raised.
// Errors of the evaluation and of the database pass to the caller.
TSobstBolnSums CalcSobstBoln(const FolderDb &Db, IDolmOperator &Engine, int Year, int Month,
                             const QString &EGN, TSobstBolnKind Kind, int Days, bool FromLastMonth);

// Last month's daily amount of the kind, from the person's owner row of the month
// before, carried on for Days days: the row's sum of both amounts over its days,
// for maternity raised to the month's minimum wage per working day (plus half a
// cent), rounded to cents; all of it is the fund's (Days x the daily amount). No row
// last month or no days in it gives 0. An unknown kind raises EQdException
// "CalcSobstBolnFromLastMonth: Неподдържан тип болнични".
TSobstBolnSums CalcSobstBolnFromLastMonth(const FolderDb &Db, IDolmOperator &Engine, int Year, int Month,
                                          const QString &EGN, int Days, TSobstBolnKind Kind);

// The person's sick days at his own cost (Dni_BolnRL) over his payroll rows from
// January of the year up to the month before Month; 0 when there are none.
int SumBolnRLDaysOfYear(const FolderDb &Db, int Year, int Month, const QString &EGN);

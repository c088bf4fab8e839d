/*
 * Provides the steps for computing a record of the sick-leave group: its arguments, its base and
 * the days the employer pays. ContinueSickGroupRecord copies the record's values into Info, from
 * which EvaluateSickGroupBase then reads and to which it writes the base, so the copy has to come
 * first. EmployerDaysThisYear yields the count that SplitEmployerDays weighs against the yearly
 * limit. Null or unreadable arguments become 0 or the empty date on the way.
 */
#include "ObezKindSteps.h"

#include <algorithm>

#include <QSqlQuery>

#include "DataSet.h"
#include "IDolmOperator.h"
#include "IObez.h"
#include "MonthKey.h"
#include "ObezSql.h"
#include "QdDates.h"
#include "QdMessages.h"
#include "QdNumbers.h"
#include "QdValues.h"
#include "TObezPastEvaluator.h"
#include "TObezVid.h"

namespace {

constexpr int s_pastMonths = 6;

} // namespace

// Captions are read as UTF-8 because they hold Cyrillic; names and keys must stay within Latin-1.
TObezVidArg MakeObezVidArg(const char *Name, const char *Caption, int FieldType, int Width,
                           const char *AutoKey, unsigned char Flags)
{
    TObezVidArg arg;
    arg.Name = QString::fromLatin1(Name);
    arg.Caption = QString::fromUtf8(Caption);
    arg.FieldType = FieldType;
    arg.Width = Width;
    arg.AutoKey = QString::fromLatin1(AutoKey);
    arg.Flags = Flags;
    return arg;
}

// The functions below look up these arguments by name, so renaming one here means changing those
// lookups too.
const TObezVidArgs &SickGroupArgDefs()
{
    static const TObezVidArgs defs{
        MakeObezVidArg("Baza", "База", ftFloat, 60, "", TObezVidArg::Continues | TObezVidArg::ManualOnly),
        MakeObezVidArg("Procent", "Процент", ftFloat, 50, "",
            TObezVidArg::HasDefault | TObezVidArg::Continues | TObezVidArg::ManualOnly),
        MakeObezVidArg("CialaBaza", "Средноднев.брут.ос.дох.", ftFloat, 130, "Boln_CialaBaza",
            TObezVidArg::Continues | TObezVidArg::ManualOnly)};
    return defs;
}

// Limits the daily base so that base times days stays near the year's maximum: with a base of 100,
// 20 days and a maximum of 1500, 2000 is too much and the result is 1500 / 20 = 75.
long double CapObezBase(long double Base, int BrDni, int Year, IDolmOperator &Engine, bool ZeroWithoutDays)
{
    if (Base == 0)
        return Base;
    const long double maximum = Engine.MaxInsurableIncome(Year).toReal();
    if (static_cast<long double>(BrDni) * Base <= maximum)
        return Base;
    // Keeps a zero day count out of the division below.
    if (BrDni == 0)
        return ZeroWithoutDays ? 0 : Base;
    return RoundToDecimals(maximum / BrDni, 2);
}

long double EmployerDailyOfMonth(const FolderDb &Db, IDolmOperator &Engine, const QString &EGN,
                                 const QDate &Month)
{
    DataSet row(Db);
    // The order decides which row is used if the person has several in the month; without a row
    // the result is 0.
    row.setSql(QStringLiteral("select * from dolmVedom where EGN=? and Godina_Mesec=? order by ")
                   + PrimaryIndexOrder(QStringLiteral("dolmVedom")),
               {EGN, MonthKey(Month)});
    row.open();
    if (row.isEmpty())
        return 0;
    return static_cast<long double>(Engine.AvgDailyWage(row).toStorage());
}

// Adds up the days of the same kind from January up to, but not including, the given month, each
// record counting for at most EmployerSickDays. With a limit of 3, records of 2 and 10 days give 2
// + 3 = 5. For January the range is empty and the result 0.
int EmployerDaysThisYear(const FolderDb &Db, const QString &EGN, int VidID, const QDate &Month,
                         int EmployerSickDays)
{
    QSqlQuery query = Db.exec(QStringLiteral("select BrDni, arg3 from dolmObez where EGN=? and Vid=? "
                                             "and Godina_Mesec>=? and Godina_Mesec<?"),
                              {EGN, VidID, MonthKey(QDate(Month.year(), 1, 1)), MonthKey(Month)});
    int counted = 0;
    while (query.next()) {
        // Records with a null or empty arg3 are left out of the count.
        if (query.value(1).toString().isEmpty())
            continue;
        const int days = query.value(0).toInt();
        if (days > EmployerSickDays)
            counted += EmployerSickDays;
        else if (days > 0)
            counted += days;
    }
    return counted;
}

// With 10 days, 3 per record, a yearly limit of 9 and 8 already counted, f starts at 3 and e at 7;
// only 1 day is left under the limit, so 2 move over, giving employer 1 and fund 9.
TEmployerDaysSplit SplitEmployerDays(int BrDni, int EmployerSickDays, int MaxPerYear, int CountedThisYear)
{
    TEmployerDaysSplit split;
    // Without employer days per record the fund takes everything, whatever the yearly count.
    if (EmployerSickDays < 1) {
        split.Fund = BrDni;
        return split;
    }
    if (BrDni == 0)
        return split;
    int f = std::min(BrDni, EmployerSickDays);
    // Negative when the record is shorter than the employer's share; the max below turns that into
    // 0 fund days.
    int e = BrDni - EmployerSickDays;
    if (CountedThisYear > MaxPerYear) {
        e += f;
        f = 0;
    } else if (CountedThisYear + f > MaxPerYear) {
        e += f - (MaxPerYear - CountedThisYear);
        f = MaxPerYear - CountedThisYear;
    }
    split.Employer = f;
    split.Fund = std::max(e, 0);
    return split;
}

// Accepts a date or a serial day number; null, text that is no number, and serials of 0 or less
// all give the empty date.
QDate DateArgument(const QVariant &Value)
{
    if (VarIsNull(Value) || VarIsEmpty(Value))
        return EmptyDate();
    if (Value.metaType().id() == QMetaType::QDate || Value.metaType().id() == QMetaType::QDateTime) {
        const QDate date = Value.toDate();
        return date.isValid() && DateToSerial(date) > 0 ? date : EmptyDate();
    }
    bool ok = false;
    const double serial = Value.toDouble(&ok);
    return ok && serial > 0 ? SerialToDate(serial) : EmptyDate();
}

long double RealArgument(const QVariant &Value)
{
    if (VarIsNull(Value) || VarIsEmpty(Value))
        return 0;
    bool ok = false;
    const double number = Value.toDouble(&ok);
    return ok ? number : 0;
}

// True means the record continues last month's and its sum is settled here: a base of 40 over 5
// days gives 200. False leaves only the copied values, and the sum is still to be computed.
bool ContinueSickGroupRecord(const TObezVid &Kind, const IObez &Obez, TAutoGenInfo &Info,
                             bool WarnOfEmployerSum)
{
    Kind.CopyValuesFromObez(Obez, Info);
    if (!Obez.GetUseLastMonth())
        return false;
    if (WarnOfEmployerSum && Info.SumaRL > 0)
        ShowWarning(QStringLiteral("Зададен е болничен, който е продължение от минал месец, който не може да "
                                   "има дни за сметка работодателя"));
    // Cleared after the warning, which tests the copied value.
    Info.SumaRL = 0;
    Info.Suma = RealArgument(Kind.GetValueByName(Info, QStringLiteral("Baza"))) * Info.BrDni;
    return true;
}

// Computes the base from the past months unless one is already present and no recalculation is
// forced; in that case the untouched default result is returned.
TObezEvaluation EvaluateSickGroupBase(const TObezVid &Kind, const IObez &Obez, TAutoGenInfo &Info,
                                      IDolmOperator &Engine, bool NoNetCompare, bool ZeroCapWithoutDays)
{
    TObezEvaluation result;
    if (RealArgument(Kind.GetValueByName(Info, QStringLiteral("Baza"))) != 0 && !Obez.GetForceRecalc())
        return result;
    TObezPastEvaluator evaluator(Kind.Db(), Engine);
    // Month, person, month count and percent must be set before Evaluate(), and the results read
    // after it.
    evaluator.SetMesec(Obez.GetGodinaMesec());
    evaluator.SetEGN(Obez.GetEGN());
    evaluator.SetPastMonthsCount(s_pastMonths);
    evaluator.SetProcent(VarToIntDef(Kind.GetValueByName(Info, QStringLiteral("Procent"))));
    evaluator.SetNoNetCompare(NoNetCompare);
    evaluator.Evaluate();
    // A base of 0 is not stored, so the arguments in Info keep what they held.
    if (evaluator.GetBaza() != 0) {
        // The capped value goes back into the evaluator, so the base stored next is the limited
        // one.
        evaluator.SetBaza(CapObezBase(evaluator.GetBaza(), Info.BrDni, Obez.GetGodina(), Engine,
                                      ZeroCapWithoutDays));
        Kind.SetValueByName(Info, QStringLiteral("Baza"), double(evaluator.GetBaza()));
        Kind.SetValueByName(Info, QStringLiteral("CialaBaza"), double(evaluator.GetCialaBaza()));
    }
    result.Ran = true;
    result.EmployerDaily = evaluator.GetEmployerDaily();
    return result;
}

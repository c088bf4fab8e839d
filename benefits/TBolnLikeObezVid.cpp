/*
 * Computes a benefit whose days are entered as one total and divided here between employer and
 * fund. Compute stops early for a record continued from last month; otherwise it settles the base,
 * splits the days and prices each part. Info carries the values from step to step.
 */
#include "TBolnLikeObezVid.h"

#include "IDolmOperator.h"
#include "IObez.h"
#include "InternalObezTable.h"
#include "ObezKindSteps.h"

int TBolnLikeObezVid::GetInternalVid() const
{
    return ObezInternal::BolnLike;
}

const TObezVidArgs &TBolnLikeObezVid::GetArgDefs() const
{
    return SickGroupArgDefs();
}

TObezOptionsWindow TBolnLikeObezVid::GetOptionsFormClass() const
{
    return TObezOptionsWindow::PastMonths;
}

QString TBolnLikeObezVid::GetOptionsCaption() const
{
    return QStringLiteral("Месеци");
}

void TBolnLikeObezVid::Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const
{
    if (ContinueSickGroupRecord(*this, Obez, Info, false))
        return;
    const TObezEvaluation evaluation = EvaluateSickGroupBase(*this, Obez, Info, Engine, false, false);
    const int year = Obez.GetGodina();
    // Without an evaluation the employer's daily amount is that of the payroll row of
    // the month, the amount the evaluation would give.
    const long double employerDaily = evaluation.Ran || year <= 2006
        ? evaluation.EmployerDaily
        : EmployerDailyOfMonth(Db(), Engine, Obez.GetEGN(), Obez.GetGodinaMesec());

    const int perCase = Engine.EmployerSickDays(year);
    // When the employer pays no days per case the yearly count cannot matter, so its query is
    // skipped.
    const int counted = perCase < 1 ? 0
                                    : EmployerDaysThisYear(Db(), Obez.GetEGN(), ID(), Obez.GetGodinaMesec(),
                                                           perCase);
    const TEmployerDaysSplit split =
        SplitEmployerDays(Info.BrDni, perCase, Engine.MaxEmployerSickDaysPerYear(year), counted);

    // Read only now, because the evaluation above may have replaced Baza in Info.
    const long double baza = RealArgument(GetValueByName(Info, QStringLiteral("Baza")));
    // After 2006 the two parts have different rates: a split of 3 and 2 days, with a daily amount
    // of 50 and a base of 40, gives SumaRL 150 and Suma 80.
    Info.SumaRL = year <= 2006 ? baza * split.Employer
                               : static_cast<long double>(split.Employer) * employerDaily;
    Info.Suma = baza * split.Fund;
}

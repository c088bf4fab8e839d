/*
 * Computes sick pay from two day counts that the record already holds separately, one for the fund
 * and one for the employer. Compute ends early for a continued record; otherwise the shared
 * evaluation settles the base in Info before the sums are taken. The field methods name the
 * payroll columns that receive the results.
 */
#include "TBolnObezVid.h"

#include "IDolmOperator.h"
#include "IObez.h"
#include "InternalObezTable.h"
#include "ObezKindSteps.h"

int TBolnObezVid::GetInternalVid() const
{
    return ObezInternal::Boln;
}

const TObezVidArgs &TBolnObezVid::GetArgDefs() const
{
    return SickGroupArgDefs();
}

TObezOptionsWindow TBolnObezVid::GetOptionsFormClass() const
{
    return TObezOptionsWindow::PastMonths;
}

QString TBolnObezVid::GetOptionsCaption() const
{
    return QStringLiteral("Месеци");
}

void TBolnObezVid::Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const
{
    if (ContinueSickGroupRecord(*this, Obez, Info, true))
        return;
    // Up to 2006 the employer pays its days at the base; later at the employer's daily
    // amount, which only an evaluation gives.
    const TObezEvaluation evaluation = EvaluateSickGroupBase(*this, Obez, Info, Engine, false, true);
    const int year = Obez.GetGodina();
    // This has to come before SumaRL is computed, so that a year without employer days yields no
    // employer sum.
    if (Engine.EmployerSickDays(year) < 1)
        Info.BrDniRL = 0;
    // Taken after the evaluation, which may have written a new Baza.
    const long double baza = RealArgument(GetValueByName(Info, QStringLiteral("Baza")));
    Info.SumaRL = year <= 2006 ? baza * Info.BrDniRL
                               : static_cast<long double>(Info.BrDniRL) * evaluation.EmployerDaily;
    Info.Suma = baza * Info.BrDni;
}

QString TBolnObezVid::GetFieldBrDni() const
{
    return QStringLiteral("BolnDni");
}

QString TBolnObezVid::GetFieldBrDniRL() const
{
    return QStringLiteral("BolnDniRL");
}

QString TBolnObezVid::GetFieldSuma() const
{
    return QStringLiteral("Boln");
}

QString TBolnObezVid::GetFieldSumaRL() const
{
    return QStringLiteral("BolnRL");
}

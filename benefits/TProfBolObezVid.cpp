#include "TProfBolObezVid.h"

#include "IDolmOperator.h"
#include "IObez.h"
#include "InternalObezTable.h"
#include "ObezKindSteps.h"

int TProfBolObezVid::GetInternalVid() const
{
    return ObezInternal::ProfBol;
}

const TObezVidArgs &TProfBolObezVid::GetArgDefs() const
{
    return SickGroupArgDefs();
}

TObezOptionsWindow TProfBolObezVid::GetOptionsFormClass() const
{
    return TObezOptionsWindow::PastMonths;
}

QString TProfBolObezVid::GetOptionsCaption() const
{
    return QStringLiteral("Месеци");
}

void TProfBolObezVid::Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const
{
    if (ContinueSickGroupRecord(*this, Obez, Info, false))
        return;
    const TObezEvaluation evaluation = EvaluateSickGroupBase(*this, Obez, Info, Engine, true, false);
    const int year = Obez.GetGodina();
    // Without an evaluation the employer's daily amount is that of the payroll row of
    // the month, the amount the evaluation would give.
    const long double employerDaily = evaluation.Ran || year <= 2006
        ? evaluation.EmployerDaily
        : EmployerDailyOfMonth(Db(), Engine, Obez.GetEGN(), Obez.GetGodinaMesec());
    const long double baza = RealArgument(GetValueByName(Info, QStringLiteral("Baza")));
    Info.SumaRL = year <= 2006 ? baza * Info.BrDniRL : static_cast<long double>(Info.BrDniRL) * employerDaily;
    Info.Suma = 0;
}

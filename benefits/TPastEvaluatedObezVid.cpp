#include "TPastEvaluatedObezVid.h"

#include "IObez.h"
#include "InternalObezTable.h"
#include "ObezKindSteps.h"
#include "QdValues.h"
#include "TObezPastEvaluator.h"

namespace {

TObezVidArg arg(const char *name, const char *caption, int fieldType, int width, unsigned char flags)
{
    TObezVidArg a;
    a.Name = QString::fromLatin1(name);
    a.Caption = QString::fromUtf8(caption);
    a.FieldType = fieldType;
    a.Width = width;
    a.Flags = flags;
    return a;
}

constexpr int s_defaultPastMonths = 6;
constexpr int s_pastMonthsCountSlot = 2; // argument 3

} // namespace

int TPastEvaluatedObezVid::GetInternalVid() const
{
    return ObezInternal::PastEvaluated;
}

const TObezVidArgs &TPastEvaluatedObezVid::GetArgDefs() const
{
    constexpr unsigned char continues = TObezVidArg::Continues | TObezVidArg::ManualOnly;
    constexpr unsigned char withDefault = TObezVidArg::HasDefault | continues;
    static const TObezVidArgs defs{arg("Baza", "База", ftFloat, 60, continues),
                                   arg("Procent", "Процент", ftFloat, 50, withDefault),
                                   arg("PastMonthsCount", "Бр.месеци назад", ftInteger, 50, withDefault)};
    return defs;
}

void TPastEvaluatedObezVid::Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const
{
    CopyValuesFromObez(Obez, Info);
    if (IsNullObezArg(Info.Args[s_pastMonthsCountSlot]))
        Info.Args[s_pastMonthsCountSlot] = s_defaultPastMonths;

    TObezPastEvaluator evaluator(Db(), Engine);
    evaluator.SetMesec(Obez.GetGodinaMesec());
    evaluator.SetEGN(Obez.GetEGN());
    evaluator.SetPastMonthsCount(VarToIntDef(GetValueByName(Info, QStringLiteral("PastMonthsCount"))));
    evaluator.SetProcent(VarToIntDef(GetValueByName(Info, QStringLiteral("Procent"))));
    evaluator.Evaluate();
    SetValueByName(Info, QStringLiteral("Baza"), double(evaluator.GetBaza()));
    Info.Suma = RealArgument(GetValueByName(Info, QStringLiteral("Baza"))) * Info.BrDni;
}

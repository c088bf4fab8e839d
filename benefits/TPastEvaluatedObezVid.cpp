/*
 * Computes the benefit by passing the month, person, number of past months and percent to
 * TObezPastEvaluator, then multiplying the base it finds by the days. The base is also kept in the
 * arguments as Baza.
 */
#include "TPastEvaluatedObezVid.h"

#include "IObez.h"
#include "InternalObezTable.h"
#include "ObezKindSteps.h"
#include "QdValues.h"
#include "TObezPastEvaluator.h"

namespace {

constexpr int s_defaultPastMonths = 6;
// Zero-based position of PastMonthsCount in GetArgDefs; the two must change together.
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
    static const TObezVidArgs defs{
        MakeObezVidArg("Baza", "База", ftFloat, 60, "", continues),
        MakeObezVidArg("Procent", "Процент", ftFloat, 50, "", withDefault),
        MakeObezVidArg("PastMonthsCount", "Бр.месеци назад", ftInteger, 50, "", withDefault)};
    return defs;
}

void TPastEvaluatedObezVid::Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const
{
    // Must come first, because the null test below looks at the arguments this leaves in Info.
    CopyValuesFromObez(Obez, Info);
    if (IsNullObezArg(Info.Args[s_pastMonthsCountSlot]))
        Info.Args[s_pastMonthsCountSlot] = s_defaultPastMonths;

    TObezPastEvaluator evaluator(Db(), Engine);
    evaluator.SetMesec(Obez.GetGodinaMesec());
    evaluator.SetEGN(Obez.GetEGN());
    evaluator.SetPastMonthsCount(VarToIntDef(GetValueByName(Info, QStringLiteral("PastMonthsCount"))));
    evaluator.SetProcent(VarToIntDef(GetValueByName(Info, QStringLiteral("Procent"))));
    evaluator.Evaluate();
    // Replaces any earlier Baza before the sum is taken: base 50 for 10 days gives 500.
    SetValueByName(Info, QStringLiteral("Baza"), double(evaluator.GetBaza()));
    Info.Suma = RealArgument(GetValueByName(Info, QStringLiteral("Baza"))) * Info.BrDni;
}

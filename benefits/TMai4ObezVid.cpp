/*
 * Computes maternity pay as the month's working days of leave times a daily base, and tells
 * whether the leave runs past the month. The end of the leave comes from the child's row or,
 * failing that, from the start date and total length; Compute and ContinuesNextMonth both follow
 * this rule. Compute then takes one of two paths: a record using last month's values keeps its
 * base, subject to the minimum, while another evaluates a base if it has none. Arguments are read
 * and written in Info by name.
 */
#include "TMai4ObezVid.h"

#include <algorithm>

#include "DataSet.h"
#include "EQdException.h"
#include "IDolmOperator.h"
#include "IObez.h"
#include "InternalObezTable.h"
#include "ObezKindSteps.h"
#include "QdDates.h"
#include "QdNumbers.h"
#include "QdValues.h"
#include "TMesecInfo.h"
#include "TObezPastEvaluator.h"

namespace {

constexpr int s_pastMonths = 6;

// The end of the leave that the child's row gives (V_Otpuska_Do); the empty date
// when the child has none or there is no such child.
QDate childLeaveEnd(const FolderDb &db, const QVariant &deteId)
{
    DataSet child(db);
    child.setLiveQuery(QStringLiteral("dolmDeca"), QStringLiteral("ID=?"), {VarToIntDef(deteId)});
    child.open();
    if (child.isEmpty())
        return EmptyDate();
    // A null column becomes the empty date here, so callers have a single case to test.
    return DateArgument(child.fieldByName(QStringLiteral("V_Otpuska_Do")).asDate());
}

// The minimum of the base: the month's minimum wage per working day; none (0) in a
// month without working days.
long double minimumPerWorkDay(const TMesecInfo &month)
{
    // The 0 means that there is no minimum, which is why Compute tests it before comparing a base
    // with it.
    return month.BrDni == 0 ? 0 : month.MRZ.toReal() / month.BrDni;
}

} // namespace

int TMai4ObezVid::GetInternalVid() const
{
    return ObezInternal::Mai4;
}

const TObezVidArgs &TMai4ObezVid::GetArgDefs() const
{
    constexpr unsigned char c = TObezVidArg::Continues;
    constexpr unsigned char m = TObezVidArg::ManualOnly;
    constexpr unsigned char d = TObezVidArg::HasDefault;
    constexpr unsigned char n = TObezVidArg::NeverShown;
    // Being static, the list is built on the first call and shared by all objects, so the returned
    // reference stays valid.
    static const TObezVidArgs defs{
        MakeObezVidArg("BegDate", "Начало на болничните (дата)", ftDateTime, 140, "Mai4_BegDate", c | m),
        MakeObezVidArg("ObBrDni", "Общ брой дни в болнични", ftInteger, 130, "", d | c | m | n),
        MakeObezVidArg("BrUsedDni", "Брой използвани дни", ftInteger, 162, "", c | m | n),
        MakeObezVidArg("Baza", "База", ftFloat, 60, "Mai4_Baza", c | m),
        MakeObezVidArg("Procent", "Процент", ftFloat, 50, "", d | c | m),
        MakeObezVidArg("DeteID", "DeteID", ftInteger, 0, "", n),
        MakeObezVidArg("OstDni", "Оставащи дни", ftInteger, 162, "Mai4_OstDni", m),
        MakeObezVidArg("CialaBaza", "Средноднев.брут.ос.дох.", ftFloat, 130, "Mai4_CialaBaza", c | m)};
    return defs;
}

TObezOptionsWindow TMai4ObezVid::GetOptionsFormClass() const
{
    return TObezOptionsWindow::PastMonths;
}

QString TMai4ObezVid::GetOptionsCaption() const
{
    return QStringLiteral("Месеци");
}

bool TMai4ObezVid::CanUseLastMonth() const
{
    return false;
}

void TMai4ObezVid::Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const
{
    CopyValuesFromObez(Obez, Info);
    const QDate month = Obez.GetGodinaMesec();
    TMesecInfo monthInfo;
    Engine.GetMesecInfo(Obez.GetGodina(), Obez.GetMesec(), monthInfo);
    const long double minimum = minimumPerWorkDay(monthInfo);

    // The end of the leave: the child's, else from its start and length.
    const QDate begDate = DateArgument(GetValueByName(Info, QStringLiteral("BegDate")));
    // The child's end date takes precedence; the record's own start and length count only when it
    // is empty.
    QDate end = childLeaveEnd(Db(), GetValueByName(Info, QStringLiteral("DeteID")));
    // The start day is itself a day of leave, hence the 1 taken off: 45 days from 1 March end on
    // 14 April.
    if (IsEmptyDate(end) && !IsEmptyDate(begDate))
        end = begDate.addDays(VarToIntDef(GetValueByName(Info, QStringLiteral("ObBrDni"))) - 1);
    // Counts calendar days from the first of the next month through the end, both included. For
    // March and an end on 14 April that is 13 + 1 = 14; an end on 20 March gives -11, which is
    // stored as 0.
    const qint64 left = IsEmptyDate(end) ? 0 : month.addMonths(1).daysTo(end) + 1;
    SetValueByName(Info, QStringLiteral("OstDni"), int(std::max<qint64>(left, 0)));

    if (Obez.GetUseLastMonth()) {
        // An end inside this month limits the working days to those up to that day; otherwise the
        // whole month counts.
        Info.BrDni = IsInMonth(Obez.GetGodina(), Obez.GetMesec(), end)
            ? CountDayBitsFirst(monthInfo.RabDniBits, end.day())
            : monthInfo.BrDni;
        // A carried base below the minimum, 0 included, is raised to it. Both arguments get the
        // same value, so the base and the average gross stay in step; a higher base is left as it
        // was.
        if (minimum != 0 && RealArgument(GetValueByName(Info, QStringLiteral("Baza"))) < minimum) {
            const double floor = double(RoundToDecimals(minimum, 6));
            SetValueByName(Info, QStringLiteral("Baza"), floor);
            SetValueByName(Info, QStringLiteral("CialaBaza"), floor);
        }
        Info.SumaRL = 0;
        Info.Suma = RealArgument(GetValueByName(Info, QStringLiteral("Baza"))) * Info.BrDni;
        return;
    }

    // Just a record with a known start and no days yet counts from the start day; the others get
    // the month's full working days. This must be settled before the cap below, which depends on
    // BrDni.
    if (Info.BrDni != 0 || IsEmptyDate(begDate))
        Info.BrDni = monthInfo.BrDni;
    else
        Info.BrDni = CountDayBitsFrom(monthInfo.RabDniBits, begDate.day());

    // A base already present is kept, so computing the record again does not evaluate it anew.
    if (RealArgument(GetValueByName(Info, QStringLiteral("Baza"))) == 0) {
        TObezPastEvaluator evaluator(Db(), Engine);
        evaluator.SetMesec(month);
        evaluator.SetEGN(Obez.GetEGN());
        evaluator.SetPastMonthsCount(s_pastMonths);
        evaluator.SetProcent(RealArgument(GetValueByName(Info, QStringLiteral("Procent"))));
        evaluator.SetNoNetCompare(false);
        evaluator.Evaluate();
        // When the evaluation finds no base, neither argument is written and the sum comes out as
        // 0.
        if (evaluator.GetBaza() != 0) {
            // The floor is applied before the cap, so the cap has the last word on Baza, while
            // CialaBaza keeps the raised value. With a minimum of 46.65, a base of 40 becomes
            // 46.65; 22 days then make 1026.30, and a maximum of 1000 would cut Baza to 45.45.
            if (minimum != 0 && evaluator.GetBaza() < minimum) {
                const long double floor = RoundToDecimals(minimum, 6);
                evaluator.SetBaza(floor);
                evaluator.SetCialaBaza(floor);
            }
            evaluator.SetBaza(CapObezBase(evaluator.GetBaza(), Info.BrDni, Obez.GetGodina(), Engine, false));
            SetValueByName(Info, QStringLiteral("Baza"), double(evaluator.GetBaza()));
            SetValueByName(Info, QStringLiteral("CialaBaza"), double(evaluator.GetCialaBaza()));
        }
    }

    // The employer bears nothing here, so values copied from the record are cleared.
    Info.BrDniRL = 0;
    Info.SumaRL = 0;
    Info.Suma = RealArgument(GetValueByName(Info, QStringLiteral("Baza"))) * Info.BrDni;
}

QString TMai4ObezVid::GetFieldBrDni() const
{
    return QStringLiteral("Mai4_DniV");
}

QString TMai4ObezVid::GetFieldBrDniRL() const
{
    return QStringLiteral("Mai4_DniVRL");
}

QString TMai4ObezVid::GetFieldSuma() const
{
    return QStringLiteral("Mai4_Boln");
}

QString TMai4ObezVid::GetFieldSumaRL() const
{
    return QStringLiteral("Mai4_BolnRL");
}

bool TMai4ObezVid::ContinuesNextMonth(const IObez &Obez) const
{
    // The end is derived as in Compute; a change to the rule in one place must be made in the
    // other, or OstDni and this answer would disagree.
    QDate end = childLeaveEnd(Db(), Obez.GetValueByName(QStringLiteral("DeteID")));
    if (IsEmptyDate(end)) {
        const QDate begDate = DateArgument(Obez.GetValueByName(QStringLiteral("BegDate")));
        // With neither an end nor a start nothing can be derived, and the leave counts as not
        // continuing.
        if (IsEmptyDate(begDate))
            return false;
        end = begDate.addDays(VarToIntDef(Obez.GetValueByName(QStringLiteral("ObBrDni"))) - 1);
    }
    // The comparison is strict: a leave ending on 31 March does not continue from March, one
    // ending on 1 April does.
    return end > LastDayOfMonth(Obez.GetGodinaMesec());
}

void TMai4ObezVid::CheckNewRecord(const IObez &Obez) const
{
    // Only the record's own start date is accepted; an end date in the child's row does not
    // replace it. The exception leaves it to the caller to abandon the new record.
    if (!IsEmptyDate(DateArgument(Obez.GetValueByName(QStringLiteral("BegDate")))))
        return;
    const QString lineBreak = QStringLiteral("\n\r");
    throw EQdException(
        QStringLiteral("Болнични за раждане се създават като се задава дата на започване") + lineBreak
        + QStringLiteral("на болничнитеот \"Деца > Ново дете > Дата на започване на болн. за раждане\"")
        + lineBreak
        + QStringLiteral("или, ако вече е зададена датата на излизане в болн. за раждане за избраното дете,")
        + lineBreak + QStringLiteral("от \"Деца > Болнични за раждане\""));
}

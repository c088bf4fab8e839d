// The child rules of a payroll row before 2008: small-child leave days and benefit,
// child allowances and the maternity benefit records.

#include "TDolmOperator.h"

#include "DataSet.h"
#include "ObezGroup.h"
#include "ObezKindSteps.h"
#include "PayrollRowFields.h"
#include "QdDates.h"
#include "QdValues.h"
#include "StatutoryFigures.h"
#include "TObez.h"
#include "TObezEnumerator.h"

namespace {

// The internal kind of pregnancy and childbirth, and its arguments.
constexpr int s_maternityKind = 2;
constexpr int s_argBegDate = 1;
constexpr int s_argDeteID = 6;
constexpr int s_adultYears = 18;

// Only a row being browsed is switched to edit. A row already in Edit or Insert is left as it is,
// so the calculations below can follow one another on the same open row; none of them posts it,
// which is left to the caller.
void startEditing(DataSet &row)
{
    if (row.state() == TDataSetState::Browse)
        row.edit();
}

int daysOf(const DataSet &row, const char *name)
{
    return RowInteger(row, QString::fromLatin1(name));
}

bool hasCh222Benefit(const DataSet &row)
{
    return !RowAmount(row, QStringLiteral("Obez_ch222")).isZero();
}

TAutoGenInfo maternityPreset()
{
    TAutoGenInfo preset;
    TObez::ClearAutoGenInfo(preset);
    return preset;
}

} // namespace

// The units are 1/10,000, so a month from April 2002 on gives 15.00 and an earlier one 8.58.
Currency TDolmOperator::DetskiAmount(int Year, int Month)
{
    if (QDate(Year, Month, 1) >= QDate(2002, 4, 1))
        return Currency::fromUnits(150'000);
    return Currency::fromUnits(85'800);
}

// Mai4_OstDni and Mai4_DniV are read as they stand in the row, so whatever sets them has to run
// before this.
void TDolmOperator::CalcMalkoDeteOld(DataSet &Row, int Year, int Month, const TDecaInfoColl &Children,
                                     bool /*Silent*/)
{
    startEditing(Row);
    // Both results are zeroed before any test, so that an early return leaves no figures from a
    // previous calculation.
    Row.fieldByName(QStringLiteral("MalkoDete")).setAsFloat(0);
    Row.fieldByName(QStringLiteral("BrDniDete")).setAsInteger(0);
    if (hasCh222Benefit(Row))
        return;

    const QDate first(Year, Month, 1);
    const int years = SmallChildYears(Year);
    const TDecaInfoCollItem *child = nullptr;
    // The first matching child in list order decides, and a row with Mai4_OstDni set gets none.
    // The limit on whole years is inclusive: if it is 2, a child born on 15 March 2003 still
    // passes on 1 March 2006 and fails on 1 April 2006.
    if (daysOf(Row, "Mai4_OstDni") == 0) {
        for (const TDecaInfoCollItem &c : Children) {
            if (c.Malko_Dete && !IsEmptyDate(c.BirthDate) && c.BirthDate <= first
                && WholeYearsBetween(c.BirthDate, first) <= years) {
                child = &c;
                break;
            }
        }
    }
    if (!child)
        return;

    TMesecInfo info;
    GetMesecInfo(Year, Month, info);
    const int maternityDays = daysOf(Row, "Mai4_DniV");
    // Days count up to and including the second birthday. For a child born on 9 March 2004 this is
    // 10 March 2006, so the working days among the first 9 of the month are taken; if it falls on
    // the 1st, none are.
    const QDate afterSecondBirthday = AddYears(child->BirthDate, 2).addDays(1);
    int days = 0;
    // Maternity days come first and leave the child the rest of the month's working days. Only a
    // month with neither maternity days nor the end of the second year subtracts the row's worked,
    // leave and unpaid days.
    if (maternityDays != 0)
        days = info.BrDni - maternityDays;
    else if (IsInMonth(Year, Month, afterSecondBirthday))
        days = CountDayBitsFirst(info.RabDniBits, afterSecondBirthday.day() - 1);
    else
        days = info.BrDni - daysOf(Row, "OtrDni") - daysOf(Row, "PlatOtp_DniV") - daysOf(Row, "BrDniNeplSluz")
               - daysOf(Row, "BrDniNeplBezStaj") - daysOf(Row, "Nepl_Ch167a");
    const int workDays = WorkDaysOfRow(Year, Month, Row);
    if (workDays < days)
        days = workDays;
    Row.fieldByName(QStringLiteral("BrDniDete")).setAsInteger(days);

    long double benefit = 0;
    // The monthly benefit is shared out by working days: 11 days of 22 give half of it. A month
    // without working days keeps 0 instead of dividing by zero.
    if (info.BrDni != 0)
        benefit = SmallChildBenefit(Year).toReal() * days / info.BrDni;
    Row.fieldByName(QStringLiteral("MalkoDete")).setAsFloat(static_cast<double>(benefit));
}

void TDolmOperator::CalcDetskiOld(DataSet &Row, int Year, int Month, const TDecaInfoColl &Children,
                                  bool /*Silent*/)
{
    startEditing(Row);
    Row.fieldByName(QStringLiteral("Detski")).setAsFloat(0);
    if (hasCh222Benefit(Row) || !RowFlag(Row, QStringLiteral("ImaDetski")))
        return;
    const QDate first(Year, Month, 1);
    Currency total;
    // Age is taken on the first of the month, so a child who turns 18 later in the month still
    // brings the full amount. Two such children in May 2002 give 30.00.
    for (const TDecaInfoCollItem &child : Children)
        if (WholeYearsBetween(child.BirthDate, first) < s_adultYears)
            total += DetskiAmount(Year, Month);
    Row.fieldByName(QStringLiteral("Detski")).setAsFloat(total.toStorage());
}

// Brings the person's maternity records into line with the children's leave: stale continuing
// record out first, then last month's records carried over, then new leaves added. The field
// Mai4_Help itself is only set to 0 here; the records get the row through SetVedomDataset.
void TDolmOperator::CalcMai4HelpOld(DataSet &Row, int Year, int Month, const TDecaInfoColl &Children,
                                    bool /*Silent*/)
{
    startEditing(Row);
    Row.fieldByName(QStringLiteral("Mai4_Help")).setAsFloat(0);
    if (hasCh222Benefit(Row))
        return;

    const int rowId = RowInteger(Row, QStringLiteral("ID"));
    const QString egn = RowText(Row, QStringLiteral("EGN"));
    const QDate first(Year, Month, 1);
    const ObezGroup group(s_maternityKind);
    const auto childOfId = [&Children](int id) -> const TDecaInfoCollItem * {
        for (const TDecaInfoCollItem &child : Children)
            if (child.ID == id)
                return &child;
        return nullptr;
    };

    // A continuing record that no longer matches its child's leave goes.
    TObezEnumerator continuing(m_db, *this);
    continuing.SetVidCache(RunVidCache());
    continuing.SetVedomDataset(&Row);
    continuing.SetOnlyContinuing(true);
    continuing.Load(rowId, egn, group, EmptyDate());
    if (continuing.Count() > 0) {
        TObez &record = continuing.Records(0);
        const TDecaInfoCollItem *child = childOfId(VarToIntDef(record.GetArg(s_argDeteID)));
        if (!child || IsEmptyDate(child->V_Otpuska_Ot)
            || DateArgument(record.GetArg(s_argBegDate)) != child->V_Otpuska_Ot)
            record.Delete();
    }

    // The records of the previous month that go on into this one are continued.
    continuing.Load(0, egn, group, first.addMonths(-1));
    // These are the records of the month before, February's when March is computed. They are only
    // read; this month's record is loaded or created through an enumerator of its own.
    for (int i = 0; i < continuing.Count(); ++i) {
        int deteId = VarToIntDef(continuing.Records(i).GetArg(s_argDeteID));
        // A record that names no child takes the first one whose leave covers the first of the
        // month, both ends included. If there is none, -1 is passed on.
        if (deteId <= 0) {
            deteId = -1;
            for (const TDecaInfoCollItem &child : Children)
                if (child.V_Otpuska_Ot <= first && first <= child.V_Otpuska_Do) {
                    deteId = child.ID;
                    break;
                }
        }
        TAutoGenInfo preset = maternityPreset();
        // Argument numbers start at 1 and Args at 0, so argument 6 is stored in Args[5].
        preset.Args[s_argDeteID - 1] = deteId;
        TObezEnumerator current(m_db, *this);
        current.SetVidCache(RunVidCache());
        current.SetVedomDataset(&Row);
        current.LoadOrCreate(rowId, egn, preset, group, first);
        current.Records(0).Save();
    }

    // Every leave that starts in the month has its record.
    for (const TDecaInfoCollItem &child : Children) {
        if (!IsInMonth(Year, Month, child.V_Otpuska_Ot))
            continue;
        // Unlike a continued record, a new leave presets its begin date as well as its child; the
        // check of continuing records above compares exactly these two.
        TAutoGenInfo preset = maternityPreset();
        preset.Args[s_argBegDate - 1] = child.V_Otpuska_Ot;
        preset.Args[s_argDeteID - 1] = child.ID;
        TObezEnumerator current(m_db, *this);
        current.SetVidCache(RunVidCache());
        current.SetVedomDataset(&Row);
        current.LoadOrCreate(rowId, egn, preset, group, first);
        current.Records(0).Save();
    }
}

/*
 * Holds the table that ties a payslip caption to a payroll field and a kind, and derives the day
 * count list of the information bar from it. The payslip builder goes through the table once per
 * kind and prints the matching rows whose field has a value, so an entry added here reaches the
 * payslip without further code. Both users share the one list that FishRows builds on its first
 * call.
 */
#include "FishRows.h"

namespace {

// The order within a kind is the print order. Captions carry no colon, since the payslip adds it;
// with the colon a caption has 36 characters for Days and 31 for the other kinds, and a longer one
// is cut.
QList<TFishRow> makeFishRows()
{
    using namespace FishRowKind;
    // Used for two rows, DobrZhivot_PrediDOD and DobrZhivot_SledDOD. Captions are therefore not
    // unique, and a row has to be identified by its Field.
    const QString life = QStringLiteral("Застраховка \"Живот\"");
    // The four fields ending in _PrediDOD stand before the DOD row and the four ending in _SledDOD
    // after it; keep new rows on the matching side. OsnZap and Obez_Ch222 are missing on purpose
    // of the layout: the payslip heading prints them, and a row here would show them twice.
    return {
        {QStringLiteral("Дни зачетени за тр.стаж"), QStringLiteral("BrDniStaz"), Days},
        {QStringLiteral("Отр.дни"), QStringLiteral("OtrDni"), Days},
        {QStringLiteral("Дни в плат.отпуск"), QStringLiteral("PlatOtp_DniV"), Days},
        {QStringLiteral("Дни в болнични(р-л) / общо"), QStringLiteral("BolnDniRL"), Days},
        {QStringLiteral("Дни в болнични(ФРЦ)"), QStringLiteral("BolnDni"), Days},
        {QStringLiteral("Дни в болн.за раждане(ФРЦ)"), QStringLiteral("Mai4_DniV"), Days},
        {QStringLiteral("Дни в болн.за раждане(р-л)"), QStringLiteral("Mai4_DniVRL"), Days},
        {QStringLiteral("Дни за отгл.на дете"), QStringLiteral("BrDniDete"), Days},
        {QStringLiteral("Дни в бащинство"), QStringLiteral("Dni_Ba6t"), Days},
        {QStringLiteral("Дни в непл.отпуск(собст.)"), QStringLiteral("BrDniNepl"), Days},
        {QStringLiteral("Дни в непл.отпуск(служ.)"), QStringLiteral("BrDniNeplSluz"), Days},
        {QStringLiteral("Дни в непл.отпуск по чл.165,167,167а"), QStringLiteral("Nepl_Ch167a"), Days},
        {QStringLiteral("Дни в непл.отпуск без тр.стаж"), QStringLiteral("BrDniNeplBezStaj"), Days},
        {QStringLiteral("Дни в самоотлъчка"), QStringLiteral("BrDniNeplBezZov"), Days},
        {QStringLiteral("Дни обезщ.чл.222,ал.1"), QStringLiteral("DniObez_ch222"), Days},
        {QStringLiteral("Клас"), QStringLiteral("Klas"), Accrual},
        {QStringLiteral("Сума от плат.отпуск"), QStringLiteral("PlatOtp_Suma"), Accrual},
        {QStringLiteral("Сума за соц.разходи"), QStringLiteral("SocRazhodi"), Accrual},
        {QStringLiteral("Общо допл.по кт"), QStringLiteral("DoplPoKt"), Accrual},
        {QStringLiteral("Болн-временна неработ.(р-л)"), QStringLiteral("BolnRL"), Accrual},
        {QStringLiteral("Болн-временна неработ.(СО)"), QStringLiteral("Boln"), Accrual},
        {QStringLiteral("Болнични за раждане(р-л)"), QStringLiteral("Mai4_BolnRL"), Accrual},
        {QStringLiteral("Болнични за раждане(СО)"), QStringLiteral("Mai4_Boln"), Accrual},
        {QStringLiteral("Помощ за раждане"), QStringLiteral("Mai4_Help"), Accrual},
        {QStringLiteral("Обезщ.за отгл.малко дете"), QStringLiteral("MalkoDete"), Accrual},
        {QStringLiteral("Обезщ. по чл.54"), QStringLiteral("Obez_ch54"), Accrual},
        {QStringLiteral("Детски надбавки"), QStringLiteral("Detski"), Accrual},
        {QStringLiteral("Други за с-ка на СО"), QStringLiteral("DrugiZaSo"), Accrual},
        {QStringLiteral("Аванс"), QStringLiteral("Avans"), Accrual},
        {QStringLiteral("Соц.ос."), QStringLiteral("SocOs"), Deduction},
        {QStringLiteral("ДЗПО"), QStringLiteral("DopPens"), Deduction},
        {QStringLiteral("ЗОВ"), QStringLiteral("Zov1"), Deduction},
        {QStringLiteral("ЗОВ за непл.отп."), QStringLiteral("ZOV_NeplSluz"), Deduction},
        {QStringLiteral("ПКБ"), QStringLiteral("PKB"), Deduction},
        {QStringLiteral("Други удръжки"), QStringLiteral("DrugiUdrujki"), Deduction},
        {QStringLiteral("Добр.пенс.осиг."), QStringLiteral("DobrPens_PrediDOD"), Deduction},
        {QStringLiteral("Добр.здрав.осиг."), QStringLiteral("DobrZdrav_PrediDOD"), Deduction},
        {QStringLiteral("Добр.осиг.за безраб."), QStringLiteral("DobrBezrab_PrediDOD"), Deduction},
        {life, QStringLiteral("DobrZhivot_PrediDOD"), Deduction},
        {QStringLiteral("Изравняване на ДОД"), QStringLiteral("Izravn"), Deduction},
        {QStringLiteral("ДОД"), QStringLiteral("DOD"), Deduction},
        {QStringLiteral("Добр.пенс.осиг.(2)"), QStringLiteral("DobrPens_SledDOD"), Deduction},
        {QStringLiteral("Добр.здрав.осиг."), QStringLiteral("DobrZdrav_SledDOD"), Deduction},
        {QStringLiteral("Добр.осиг.за безраб."), QStringLiteral("DobrBezrab_SledDOD"), Deduction},
        {life, QStringLiteral("DobrZhivot_SledDOD"), Deduction},
        {QStringLiteral("По банков път"), QStringLiteral("BankPaySuma"), Deduction},
    };
}

} // namespace

const QList<TFishRow> &FishRows()
{
    // A local static is initialised once, on the first call, even when threads call at the same
    // time. The reference returned stays valid until the program ends.
    static const QList<TFishRow> rows = makeFishRows();
    return rows;
}

// Builds a new list on each call, which the caller owns. Of the 15 Days rows 14 remain, and a Days
// row added to the table also appears in this list.
QList<TDayCountLine> FishDayCountLines()
{
    QList<TDayCountLine> lines;
    for (const TFishRow &row : FishRows()) {
        // The exclusion compares the field name, so renaming BrDniStaz in the table alone would
        // bring that row into the list.
        if (row.Kind == FishRowKind::Days && row.Field != QLatin1String("BrDniStaz"))
            lines.push_back({row.Caption, row.Field});
    }
    return lines;
}

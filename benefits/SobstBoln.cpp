/*
 * Prices the days of an owner's leave and returns the sums without storing them. CalcSobstBoln
 * either hands over to the carry-on calculation, which takes its daily amount from last month's
 * payroll row, or evaluates a base, bounds it and splits the days between fund and owner. The
 * yearly limit on own-cost days rests on what earlier payroll rows hold in Dni_BolnRL.
 */
#include "SobstBoln.h"

#include <algorithm>

#include <QDate>
#include <QSqlQuery>

#include "Currency.h"
#include "EQdException.h"
#include "FolderDb.h"
#include "IDolmOperator.h"
#include "MonthKey.h"
#include "QdNumbers.h"
#include "TMesecInfo.h"
#include "TObezPastEvaluator.h"

namespace {

// The months back of the evaluation.
constexpr int s_pastMonths = 6;
constexpr long double s_sickPercent = 80;
constexpr long double s_maternityPercent = 90;
// The days of sick leave the owner bears himself, outside and inside the
// reduced-sick-pay period.
constexpr int s_ownCostDays = 1;
constexpr int s_reducedOwnCostDays = 3;
// Own-cost days of a year from which the owner bears no more.
constexpr int s_ownCostDaysPerYear = 15;
// Added to the minimum wage per working day before it is rounded to cents.
constexpr long double s_halfCent = 0.005L;

// The minimum wage per working day of the month; 0 without working days.
long double minimumPerWorkDay(const TMesecInfo &Info)
{
    // The zero test avoids a division by zero. A wage of 933 over 20 working days gives 46.65.
    return Info.BrDni == 0 ? 0 : Info.MRZ.toReal() / Info.BrDni;
}

long double amountOf(const QSqlQuery &row, int column)
{
    return Currency::fromStorage(row.value(column).toDouble()).toReal();
}

} // namespace

TSobstBolnSums CalcSobstBoln(const FolderDb &Db, IDolmOperator &Engine, int Year, int Month,
                             const QString &EGN, TSobstBolnKind Kind, int Days, bool FromLastMonth)
{
    // Leaving here also means that maximum / Days further down never divides by zero.
    if (Days == 0)
        return {};
    if (FromLastMonth)
        return CalcSobstBolnFromLastMonth(Db, Engine, Year, Month, EGN, Days, Kind);
    const QDate first(Year, Month, 1);

    TMesecInfo info;
    Engine.GetMesecInfo(Year, Month, info);
    const bool maternity = Kind == TSobstBolnKind::Maternity;
    long double base = 0;
    {
        // The month, person, period and percent have to be set before Evaluate, and the base is
        // read after it.
        TObezPastEvaluator evaluator(Db, Engine);
        evaluator.SetMesec(first);
        evaluator.SetEGN(EGN);
        evaluator.SetPastMonthsCount(s_pastMonths);
        evaluator.SetProcent(maternity ? s_maternityPercent : s_sickPercent);
        evaluator.SetNoNetCompare(false);
        evaluator.Evaluate();
        base = evaluator.GetBaza();
    }

    // A base of 0 stays 0: the minimum wage is no substitute for missing past income.
    if (base != 0) {
        const long double minimum = minimumPerWorkDay(info);
        // The half cent keeps rounding from ending below the minimum: 46.651 becomes 46.656 and
        // then 46.66.
        if (maternity && info.BrDni != 0 && base < minimum)
            base = RoundToDecimals(minimum + s_halfCent, 2);
        // The cap follows the floor, so the maximum wins over a raised base. With a maximum of
        // 3000, 22 days at 150 make 3300, and the base becomes 136.36.
        const long double maximum = Engine.MaxInsurableIncome(Year).toReal();
        if (Days * base > maximum)
            base = RoundToDecimals(maximum / Days, 2);
    }

    TSobstBolnSums sums;
    const int bornByOwner = Engine.IsReducedSickPayPeriod(first) ? s_reducedOwnCostDays : s_ownCostDays;
    // The query runs for sick leave only. Earlier months decide whether the owner bears days at
    // all, and the clamp then stops at the days taken: 2 days in the reduced period give 2, not 3.
    if (Kind == TSobstBolnKind::Sick && SumBolnRLDaysOfYear(Db, Year, Month, EGN) < s_ownCostDaysPerYear)
        sums.OwnCostDays = std::clamp(Days, 0, bornByOwner);
    // The days are split before pricing, so both sums share one base: 5 days at 40.15 with 1 own
    // day give 160.60 and 40.15.
    sums.Fund = static_cast<double>(RoundToDecimals((Days - sums.OwnCostDays) * base, 2));
    sums.OwnCost = static_cast<double>(RoundToDecimals(sums.OwnCostDays * base, 2));
    return sums;
}

TSobstBolnSums CalcSobstBolnFromLastMonth(const FolderDb &Db, IDolmOperator &Engine, int Year, int Month,
                                          const QString &EGN, int Days, TSobstBolnKind Kind)
{
    QString columns;
    // Each column list must keep the order days, fund amount, own-cost amount, because the row is
    // read by position below.
    switch (Kind) {
    case TSobstBolnKind::Sick:
        columns = QStringLiteral("BolnDni,Boln,BolnRL");
        break;
    case TSobstBolnKind::Maternity:
        columns = QStringLiteral("Mai4_DniV,Mai4_Boln,Mai4_BolnRL");
        break;
    default:
        throw EQdException(QStringLiteral("CalcSobstBolnFromLastMonth: Неподдържан тип болнични"));
    }
    // Date arithmetic carries January back to December of the year before.
    const QDate lastMonth = QDate(Year, Month, 1).addMonths(-1);
    QSqlQuery row = Db.exec(QStringLiteral("select ") + columns
                                + QStringLiteral(" from dolmVedom where vid=1 and EGN=? and Godina_mesec=?"),
                            {EGN, MonthKey(lastMonth)});

    long double daily = 0;
    // No row, or a row with 0 days, leaves the daily amount at 0 and so the result too.
    if (row.next()) {
        const int days = row.value(0).toInt();
        if (days != 0)
            daily = (amountOf(row, 1) + amountOf(row, 2)) / days;
    }
    // The floor needs an amount to raise; when last month gave nothing, the result stays 0.
    if (Kind == TSobstBolnKind::Maternity && daily != 0) {
        TMesecInfo info;
        Engine.GetMesecInfo(Year, Month, info);
        const long double minimum = minimumPerWorkDay(info);
        if (info.BrDni != 0 && daily < minimum)
            daily = minimum + s_halfCent;
    }
    // Rounding comes before the multiplication, so the sum is a multiple of a daily amount in
    // cents: 100 over 3 days gives 33.33, and 4 days give 133.32.
    daily = RoundToDecimals(daily, 2);

    TSobstBolnSums sums;
    sums.Fund = static_cast<double>(Days * daily);
    return sums;
}

int SumBolnRLDaysOfYear(const FolderDb &Db, int Year, int Month, const QString &EGN)
{
    // A sum over no rows is null in SQL. For January both bounds are the same month, so the range
    // is empty and the count is 0.
    const QVariant sum = Db.scalar(
        QStringLiteral("select sum(Dni_BolnRL) from dolmVedom where EGN=? and Godina_mesec>=? and Godina_mesec<?"),
        {EGN, MonthKey(Year, 1), MonthKey(Year, Month)});
    // Whole days, as the column is read elsewhere: truncated toward zero.
    return sum.isNull() ? 0 : static_cast<int>(sum.toDouble());
}

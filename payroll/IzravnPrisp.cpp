/*
 * Turns the income-tax total of the month in which an equalisation is applied into the remainder
 * for later months, keeps it in one row per equalisation year, and words the message about it.
 * StoreIzravnPrisp goes through MonthDODTotal, so storing also rewrites that month's obligations.
 */
#include "IzravnPrisp.h"

#include <algorithm>
#include <cmath>

#include "Currency.h"
#include "FixedTexts.h"
#include "FolderDb.h"
#include "MonthKey.h"
#include "QdMessages.h"
#include "TDolmOperator.h"
#include "TSobstTotals.h"

double MonthDODTotal(TDolmOperator &Op, int Year, int Month)
{
    TSobstScope scope;
    scope.parts = SobstParts::PayrollRows;
    scope.rows = SobstRows::Others;
    TSobstTotals totals{};
    // Has to run before the select, which sums the dolmSobst rows written here.
    Op.CalcSobst(Year, Month, scope, totals);
    return Op.Db()
        .scalar(QStringLiteral("select coalesce(sum(Suma), 0) from dolmSobst where Godina_Mesec=? and fond_group=?"),
                {MonthKey(Year, Month), 7})
        .toDouble();
}

double StoreIzravnPrisp(TDolmOperator &Op, int Year, int AppYear, int AppMonth)
{
    if (Year == 0 || Year <= 2006)
        return 0;
    // A total of -35.20 is kept as it is; 12.00 becomes 0.
    const double t = std::min(MonthDODTotal(Op, AppYear, AppMonth), 0.0);
    const FolderDb &db = Op.Db();
    // An existing row keeps its PM columns; only ZaPrispadane is replaced.
    if (db.scalar(QStringLiteral("select count(*) from dolmIzrPrisp where Godina=?"), {Year}).toInt() == 0)
        db.exec(QStringLiteral("insert into dolmIzrPrisp (Godina, ZaPrispadane) values (?, ?)"), {Year, t});
    else
        db.exec(QStringLiteral("update dolmIzrPrisp set ZaPrispadane=? where Godina=?"), {t, Year});
    return t;
}

void ShowIzravnPrisp(double Amount)
{
    if (Amount < 0)
        ShowInfo(QStringLiteral("През следващите месеци трябва да се приспаднат ")
                 + FormatSuma(Currency::fromStorage(std::fabs(Amount)))
                 + QStringLiteral("лв. ДОД"));
}

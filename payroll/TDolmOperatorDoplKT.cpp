// The services of TDolmOperator on the supplements under the Labour Code: the five
// numbered lines of dolmDKT per person and month.

#include "TDolmOperator.h"

#include "DataSet.h"
#include "MonthKey.h"
#include "PayrollRowFields.h"
#include "QdNumbers.h"
#include "TRecalcLookups.h"
#include "TableCatalogue.h"

namespace {

constexpr int s_lineCount = 5;
constexpr int s_hoursPerDay = 8;

QString lineField(int line, const char *name)
{
    return QString::number(line) + QLatin1Char('_') + QLatin1String(name);
}

} // namespace

// Found stays false when the person has no record or when each of its lines has negative hours,
// which lets the caller tell "no supplements" from a total of 0.
double TDolmOperator::LoadDoplKT(const DataSet &Row, bool &Found)
{
    Found = false;
    const int rowKind = RowInteger(Row, QStringLiteral("IsSobst"));
    // Rows of kind 0 and 2 use the lines stored under 2, and rows of other kinds those under 1.
    const int linesKind = rowKind != 0 && rowKind != 2 ? 1 : 2;
    // The run can rule a person out beforehand, which saves a query for the row.
    if (m_run && !m_run->MayHaveDoplKT(RowMonth(Row), linesKind, RowText(Row, QStringLiteral("EGN"))))
        return 0;
    DataSet lines;
    openQuery(lines, QStringLiteral("dolmDKT"), QStringLiteral("godina_mesec=? and IsSobst=? and egn=?"),
              {MonthKey(RowMonth(Row)), linesKind, RowText(Row, QStringLiteral("EGN"))},
              PrimaryIndexFields(QStringLiteral("dolmDKT")).join(QStringLiteral(", ")));
    if (lines.isEmpty())
        return 0;
    const double total = CalcDoplKT(Row, lines, Found);
    // A record in which no sum was set is not in edit and needs no post.
    if (lines.state() == TDataSetState::Edit)
        lines.post();
    return total;
}

double TDolmOperator::CalcDoplKT(const DataSet &Row, DataSet &Lines, bool &Found)
{
    const QDate month = RowMonth(Row);
    TMesecInfo info;
    GetMesecInfo(month.year(), month.month(), info);
    // A month without working days has no hourly wage: its lines get 0.
    const long double hourlyWage =
        info.BrDni == 0 ? 0.0L : RowReal(Row, QStringLiteral("Vuznagr")) / info.BrDni / s_hoursPerDay;
    Currency total;
    for (int line = 1; line <= s_lineCount; ++line) {
        const int hours = Lines.fieldByName(lineField(line, "Chasa")).asInteger();
        // Negative hours mark a line as unused; 0 hours still count as a line found.
        if (hours < 0)
            continue;
        Found = true;
        const int percent = Lines.fieldByName(lineField(line, "PercDopl")).asInteger();
        DataField &sum = Lines.fieldByName(lineField(line, "Suma"));
        // A line without a percentage keeps its stored sum, which is still added to the total.
        if (percent > 0) {
            // The hourly supplement is rounded before it is multiplied. A wage of 1000 over 22
            // days is 5.6818 an hour; 50% gives 2.84, and 10 hours 28.40, not 28.41.
            const long double hourly = RoundExtendedToCents(percent / 100.0L * hourlyWage);
            sum.setAsCurrency(Currency::fromReal(hourly) * hours);
        }
        total += RowAmount(Lines, lineField(line, "Suma"));
    }
    return total.toStorage();
}

// Posting the changed lines is left to the caller.
double TDolmOperator::CalcDoplKTRow(const DataSet &Row, DataSet &Lines)
{
    bool found = false;
    return CalcDoplKT(Row, Lines, found);
}

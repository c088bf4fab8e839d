// Insured service counted over the payroll rows, and the current seniority of a row.

#include "TDolmOperator.h"

#include <cmath>

#include "DataSet.h"
#include "MonthKey.h"
#include "PayrollRowFields.h"
#include "QdDates.h"
#include "QdNumbers.h"

namespace {

// Dni carries into Meseci at this size: 20.5 days plus 22 make 42.5, which leaves 2 more months
// and 0.5 days.
constexpr int s_daysPerMonth = 21;
constexpr int s_monthsPerYear = 12;

} // namespace

// Adds the BrDniStaz of the person's rows to the starting seniority, from the month of BegDate
// through the month of ToDate, both included. With no rows in that span the starting values come
// back, with Dni rounded.
void TDolmOperator::CalcStaz(const TStaz &Start, TStaz &Result, const QDate &ToDate)
{
    if (IsEmptyDate(Start.BegDate)) {
        Result.Godini = 0;
        Result.Meseci = 0;
        Result.Dni = 0;
        return;
    }
    Result = Start;
    // Rows are keyed by month, so the row of the starting month counts whole even when BegDate
    // falls in mid-month.
    Result.BegDate = FirstDayOfMonth(Start.BegDate);

    DataSet rows;
    openQuery(rows, QStringLiteral("dolmVedom"), QStringLiteral("EGN=? and Godina_Mesec>=? and Godina_Mesec<=?"),
              {Start.EGN, MonthKey(Result.BegDate), MonthKey(FirstDayOfMonth(ToDate))});
    for (rows.first(); !rows.eof(); rows.next()) {
        Result.Dni += rows.fieldByName(QStringLiteral("BrDniStaz")).asFloat();
        // The remainder is taken on whole days only; the fraction is put back afterwards, so half
        // days add up from row to row.
        const double whole = std::trunc(Result.Dni);
        Result.Meseci = quint16(Result.Meseci + int(whole) / s_daysPerMonth);
        Result.Dni = (Result.Dni - whole) + double(int(whole) % s_daysPerMonth);
        Result.Godini = quint16(Result.Godini + Result.Meseci / s_monthsPerYear);
        Result.Meseci = quint16(Result.Meseci % s_monthsPerYear);
    }
    Result.Dni = double(RoundToDecimals(Result.Dni, 1));
}

// Leaves the row in editing with the new values; posting is up to the caller.
void TDolmOperator::UpdateKlasCurrent(DataSet &Row)
{
    TStaz start;
    start.BegDate = RowDate(Row, QStringLiteral("Klas_BegDate"));
    start.Godini = quint16(RowInteger(Row, QStringLiteral("Klas_BegGodini")));
    start.Meseci = quint16(RowInteger(Row, QStringLiteral("Klas_BegMeseci")));
    start.Dni = Row.fieldByName(QStringLiteral("Klas_BegDni")).asFloat();
    start.EGN = RowText(Row, QStringLiteral("EGN"));
    TStaz result;
    CalcStaz(start, result, RowMonth(Row));
    if (Row.state() == TDataSetState::Browse)
        Row.edit();
    Row.fieldByName(QStringLiteral("Klas_CurGodini")).setAsInteger(result.Godini);
    Row.fieldByName(QStringLiteral("Klas_CurMeseci")).setAsInteger(result.Meseci);
    Row.fieldByName(QStringLiteral("Klas_CurDni")).setAsFloat(result.Dni);
}

#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "Currency.h"

class FolderDb;

// One month of a civil contract as the editor holds it.
struct TGDMonthRow {
    QDate Month;                       // Godina_mesec: the calendar month's first day
    Currency SumaMesec;                // the month's sum
    std::optional<Currency> Obl_4ast;  // its taxable part; none while empty
    std::optional<bool> ImaDrDohodi;   // insured on another ground; none while empty
    Currency DrugOsigDohod;            // insurable income on other grounds
    Currency DobrOsig;                 // voluntary insurance, kept as stored
};

// The columns of the month grid that a check points at.
enum class TGDMonthColumn { Suma, Obl4ast, ImaDrDohodi, DrugOsigDohod };

// The first fault of the month rows: the warning, the row and the column.
struct TGDMonthFault {
    QString Message;
    int Row = 0;
    TGDMonthColumn Column = TGDMonthColumn::Suma;
};

// The month rows of a civil contract, edited in memory: laying the period out adds
// and drops rows here only, and Save() writes them.
class TGDMonths
{
public:
    // Reads the stored rows of the contract (its year and number), in month order.
    void Load(const FolderDb &Db, int Godina, int Nomer);
    void Clear() { m_rows.clear(); }

    // Lays the period out from the first month to the last (first days): rows outside
    // it are dropped, a month without a row gets one with zero sums and no other
    // insurance.
    void Layout(const QDate &First, const QDate &Last);
    // The number of calendar months from the first to the last.
    static int MonthCount(const QDate &First, const QDate &Last);

    // The contract-wide flag for every month that has none of its own.
    void FillImaDrDohodi(bool Value);
    // The taxable part of a row after its sum was entered: from 2008 a part not above
    // 0 takes the sum, unless the performer has a disability; up to 2007 only an
    // empty part does.
    void ApplyTaxablePart(int Row, int Year, bool Disabled);

    Currency TotalSuma() const;
    Currency TotalObl4ast() const;

    // The checks of the rows, in order; the first failing one, or none. Godina is the
    // contract's year, whose maximum insurable income and tax-free amount apply.
    std::optional<TGDMonthFault> Validate(Currency ProcPriznati, bool Disabled, int Godina) const;

    // Replaces the rows stored under the previous year and number and under the new
    // ones by these rows, under the new year and number. Runs in the caller's
    // transaction.
    void Save(const FolderDb &Db, int OldGodina, int OldNomer, int Godina, int Nomer) const;

    const std::vector<TGDMonthRow> &Rows() const { return m_rows; }
    TGDMonthRow &Row(int Index) { return m_rows.at(static_cast<size_t>(Index)); }
    int Count() const { return static_cast<int>(m_rows.size()); }

private:
    std::vector<TGDMonthRow> m_rows;
};

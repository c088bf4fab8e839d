/*
 * Holds the monthly rows of one contract in a vector between reading and writing them. Load fills
 * the vector and Layout fits it to the period; the fill methods then complete flags and taxable
 * parts, and the edits change the vector alone. Obl_4ast and ImaDrDohodi keep empty apart from
 * zero or false all the way from the query to the insert, because the fill methods decide by that
 * difference. Save replaces the stored rows as a whole and does not call Validate, so a caller
 * that wants the checks runs them first.
 */
#include "TGDMonths.h"

#include <algorithm>

#include <QSqlQuery>
#include <QVariant>

#include "FolderDb.h"
#include "MonthKey.h"
#include "StatutoryFigures.h"
#include "TaxScales.h"

namespace {

QVariant amount(Currency value)
{
    return value.toStorage();
}

// A null column reads as zero here, so Load tests the two optional columns for null before
// converting them.
Currency amountOf(const QVariant &value)
{
    return value.isNull() ? Currency() : Currency::fromStorage(value.toDouble());
}

// A number in general format: up to 15 significant digits, no trailing zeros, "."
// as the point.
QString generalNumber(long double value)
{
    return QString::number(static_cast<double>(value), 'g', 15);
}

} // namespace

void TGDMonths::Load(const FolderDb &Db, int Godina, int Nomer)
{
    m_rows.clear();
    // The arguments follow the placeholders, DogID before Godina, which is the reverse of this
    // method's parameters.
    QSqlQuery q = Db.exec(QStringLiteral("select Godina_mesec, SumaMesec, Obl_4ast, ImaDrDohodi, DrugOsigDohod, "
                                         "DobrOsig from dolmGDMesec where DogID=? and Godina=? "
                                         "order by Godina_mesec"),
                          {Nomer, Godina});
    while (q.next()) {
        TGDMonthRow row;
        // The first ten characters are taken as an ISO date, so a time stored behind the day plays
        // no part.
        row.Month = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
        row.SumaMesec = amountOf(q.value(1));
        if (!q.value(2).isNull())
            row.Obl_4ast = amountOf(q.value(2));
        if (!q.value(3).isNull())
            row.ImaDrDohodi = q.value(3).toInt() != 0;
        row.DrugOsigDohod = amountOf(q.value(4));
        row.DobrOsig = amountOf(q.value(5));
        m_rows.push_back(row);
    }
}

void TGDMonths::Layout(const QDate &First, const QDate &Last)
{
    // With Last before First every month falls outside the period: all rows go and the loop below
    // adds none.
    std::erase_if(m_rows, [&](const TGDMonthRow &row) { return row.Month < First || row.Month > Last; });
    for (QDate month = First; month <= Last; month = month.addMonths(1)) {
        // Months are matched by the exact date, so First must be the first day of a month like the
        // stored rows; from the 15th no row would match.
        const bool present = std::any_of(m_rows.begin(), m_rows.end(),
                                         [&](const TGDMonthRow &row) { return row.Month == month; });
        if (present)
            continue;
        TGDMonthRow row;
        row.Month = month;
        // These are set values, not empty ones: FillImaDrDohodi passes over the false, and
        // ApplyTaxablePart replaces the zero only for years after 2007.
        row.Obl_4ast = Currency();
        row.ImaDrDohodi = false;
        m_rows.push_back(row);
    }
    // New months were appended at the end; sorting restores month order, on which the row indexes
    // in faults and in Row() rest.
    std::sort(m_rows.begin(), m_rows.end(),
              [](const TGDMonthRow &a, const TGDMonthRow &b) { return a.Month < b.Month; });
}

int TGDMonths::MonthCount(const QDate &First, const QDate &Last)
{
    // November 2007 to February 2008 gives (2 - 11 + 1) + 12 * 1 = 4; both end months count.
    return (Last.month() - First.month() + 1) + 12 * (Last.year() - First.year());
}

void TGDMonths::FillImaDrDohodi(bool Value)
{
    for (TGDMonthRow &row : m_rows)
        if (!row.ImaDrDohodi)
            row.ImaDrDohodi = Value;
}

void TGDMonths::ApplyTaxablePart(int Index, int Year, bool Disabled)
{
    TGDMonthRow &row = Row(Index);
    // With a sum of 500 in 2008, a part that is empty or 0 becomes 500 and a part of 300 stays.
    // With Disabled set, an empty part stays empty.
    if (Year > 2007) {
        if (!Disabled && (!row.Obl_4ast || *row.Obl_4ast <= Currency()))
            row.Obl_4ast = row.SumaMesec;
    } else if (!row.Obl_4ast) {
        row.Obl_4ast = row.SumaMesec;
    }
}

Currency TGDMonths::TotalSuma() const
{
    Currency total;
    for (const TGDMonthRow &row : m_rows)
        total += row.SumaMesec;
    return total;
}

Currency TGDMonths::TotalObl4ast() const
{
    Currency total;
    for (const TGDMonthRow &row : m_rows)
        total += row.Obl_4ast.value_or(Currency());
    return total;
}

// Goes through the rows first and returns at the first fault, so the check on the whole contract
// is reached only when each row passes alone.
std::optional<TGDMonthFault> TGDMonths::Validate(Currency ProcPriznati, bool Disabled, int Godina) const
{
    const Currency maximum = MaxInsurableIncome(Godina);
    Currency nonTaxable;
    for (int i = 0; i < Count(); ++i) {
        const TGDMonthRow &row = m_rows[static_cast<size_t>(i)];
        const Currency obl = row.Obl_4ast.value_or(Currency());
        // A month just added by Layout has a zero sum and stops here until a sum is entered.
        if (row.SumaMesec == Currency())
            return TGDMonthFault{QStringLiteral("Въведете сума за месеца"), i, TGDMonthColumn::Suma};
        if (obl > row.SumaMesec)
            return TGDMonthFault{QStringLiteral("Въведете облагаема част от сумата за месеца по-малка от сумата "
                                                "за месеца"),
                                 i, TGDMonthColumn::Obl4ast};
        // An empty flag counts as not insured elsewhere, so income entered beside it is a fault
        // too.
        if (!row.ImaDrDohodi.value_or(false) && row.DrugOsigDohod != Currency())
            return TGDMonthFault{QStringLiteral("Задали сте осиг. доход на друго основание на човек, който не се "
                                                "осигурява на друго основание"),
                                 i, TGDMonthColumn::ImaDrDohodi};
        if (row.DrugOsigDohod != Currency() && row.DrugOsigDohod > maximum)
            return TGDMonthFault{QStringLiteral("Въведете осигурителен доход на други основания (трудов договор, "
                                                "договор за управление,\n\rили свободна професия) за този месец, "
                                                "който да е по-малък от максималния осиг.доход."),
                                 i, TGDMonthColumn::DrugOsigDohod};
        nonTaxable += row.SumaMesec - obl;
    }
    // Beyond sparing the disabled the limit, this leaves on an empty list, where Count() - 1 below
    // would point at row -1.
    if (m_rows.empty() || Disabled)
        return std::nullopt;
    // The untaxed remainder less the recognised percentage: sums of 1000 with taxable parts of 600
    // leave 400, and with ProcPriznati 25 that gives 400 * 0.75 = 300. A result equal to the
    // tax-free amount passes.
    const long double a = static_cast<long double>(nonTaxable.toStorage())
                          * (1.0L - static_cast<long double>(ProcPriznati.toStorage()) / 100.0L);
    const long double taxFree = AnnualTaxFree(Godina, false);
    if (a > taxFree)
        return TGDMonthFault{QStringLiteral("Сборът на необлагаемите доходи ") + generalNumber(a)
                                 + QStringLiteral(" е по-голям от ")
                                 + QString::number(static_cast<double>(taxFree), 'f', 2),
                             Count() - 1, TGDMonthColumn::Obl4ast};
    return std::nullopt;
}

void TGDMonths::Save(const FolderDb &Db, int OldGodina, int OldNomer, int Godina, int Nomer) const
{
    // Both keys are emptied before the inserts: the old one so that a renumbered contract leaves
    // no rows behind, the new one so that its rows are not stored twice. When the keys are equal
    // the second delete finds nothing.
    const QString remove = QStringLiteral("delete from dolmGDMesec where DogID=? and Godina=?");
    Db.exec(remove, {OldNomer, OldGodina});
    Db.exec(remove, {Nomer, Godina});
    for (const TGDMonthRow &row : m_rows) {
        // An empty value is written as null, not as 0, so the next Load finds it empty again.
        const QVariant obl = row.Obl_4ast ? amount(*row.Obl_4ast) : QVariant();
        const QVariant other = row.ImaDrDohodi ? QVariant(*row.ImaDrDohodi ? 1 : 0) : QVariant();
        Db.exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec, SumaMesec, Obl_4ast, "
                               "ImaDrDohodi, DrugOsigDohod, DobrOsig) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {MonthKey(row.Month), Nomer, Godina, row.Month.month(), amount(row.SumaMesec), obl, other,
                 amount(row.DrugOsigDohod), amount(row.DobrOsig)});
    }
}

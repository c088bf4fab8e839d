/*
 * Expands two dates into a list of month starts and reads or writes their dolmExt rows through one
 * query over the whole span. Read and Write both open it with openRange and look up each month
 * with locate, so the table may have gaps: Read fills them with computed values, Write appends
 * rows.
 */
#include "TMonthRange.h"

#include "DataSet.h"
#include "DayBits.h"
#include "EMonthRangeWrite.h"
#include "MonthKey.h"
#include "TDataMod.h"
#include "Transaction.h"

namespace {

const QString s_table = QStringLiteral("dolmExt");

// The list must not be empty, because its first and last entries are taken unchecked; both callers
// return early in that case.
void openRange(DataSet &rows, const FolderDb &db, const QList<QDate> &months)
{
    rows.setDatabase(db);
    rows.setLiveQuery(s_table, QStringLiteral("Godina_Mesec>=? and Godina_Mesec<=?"),
                      {MonthKey(months.first()), MonthKey(months.last())},
                      QStringLiteral("Godina_Mesec"));
    rows.open();
}

} // namespace

TMonthRange::TMonthRange(const FolderDb &db, const QDate &first, const QDate &last) : m_db(db)
{
    // An invalid date leaves the list empty, so Read returns no rows and Write does nothing.
    if (!first.isValid() || !last.isValid())
        return;
    // Both ends become the first of their month so that the comparison goes by month: 15 January
    // to 3 March gives January, February and March.
    QDate month(first.year(), first.month(), 1);
    const QDate end(last.year(), last.month(), 1);
    for (; month <= end; month = month.addMonths(1))
        m_months << month;
}

std::vector<TMonthRangeRow> TMonthRange::Read() const
{
    std::vector<TMonthRangeRow> out;
    if (m_months.isEmpty())
        return out;
    DataSet rows;
    openRange(rows, m_db, m_months);
    for (const QDate &month : m_months) {
        TMonthRangeRow row;
        row.Month = month;
        if (rows.locate({QStringLiteral("Godina_Mesec")}, {month})) {
            row.Stored = true;
            row.ObBrDni = rows.fieldByName(QStringLiteral("ObBrDni")).asInteger();
            row.WorkDays = CountDayBits(
                static_cast<TDayBits>(rows.fieldByName(QStringLiteral("RabDniBits")).asInteger()));
            row.MRZ = rows.fieldByName(QStringLiteral("MRZ")).asCurrency();
        } else {
            // WorkDays and Stored keep their defaults here, 0 and false.
            row.ObBrDni = month.daysInMonth();
            row.MRZ = DataMod().Operator().StatutoryMRZ(month.year(), month.month());
        }
        out.push_back(row);
    }
    return out;
}

void TMonthRange::Write(const std::vector<TMonthRangeRow> &rows) const
{
    if (m_months.isEmpty())
        return;
    {
        // The block limits the transaction: an exception leaves it before the commit.
        Transaction transaction(m_db);
        DataSet stored;
        openRange(stored, m_db, m_months);
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            const TMonthRangeRow &row = rows[i];
            try {
                if (stored.locate({QStringLiteral("Godina_Mesec")}, {row.Month})) {
                    stored.edit();
                } else {
                    // A new row also gets the fields that TMonthRangeRow does not supply to Write;
                    // an existing row keeps its own.
                    stored.append();
                    stored.fieldByName(QStringLiteral("Godina_Mesec")).setAsDate(row.Month);
                    stored.fieldByName(QStringLiteral("ObBrDni")).setAsInteger(row.Month.daysInMonth());
                    stored.fieldByName(QStringLiteral("RabDniBits"))
                        .setAsInteger(static_cast<int>(DefaultWorkDayBits(row.Month)));
                    stored.fieldByName(QStringLiteral("VidKlas")).setAsInteger(2);
                }
                stored.fieldByName(QStringLiteral("BrDni")).setAsInteger(row.WorkDays);
                stored.fieldByName(QStringLiteral("MRZ")).setAsCurrency(row.MRZ);
                stored.post();
            } catch (const EQdException &e) {
                // The index is the place in the given rows, which is the place in the range when
                // they come in the order of Read.
                throw EMonthRangeWrite(i, e.message());
            }
        }
        transaction.commit();
    }
    DataMod().Operator().DropMesecCache();
}

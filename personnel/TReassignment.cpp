/*
 * Splits the current person's payroll row in two at the date of an additional agreement. Execute
 * settles the pending edit, inserts a copy and hands it to the notification callback before
 * opening its transaction. After confirmation it reads the agreement through the Uv62 field of the
 * new row, posts or cancels that row and then ends the old one. Both rows are handled through the
 * sheet's one cursor, so the order of these steps matters.
 */
#include "TReassignment.h"

#include <optional>
#include <utility>

#include "DataSet.h"
#include "DataSetRoutines.h"
#include "EQdException.h"
#include "QdDates.h"
#include "TDolmOperator.h"
#include "TUv62Info.h"
#include "TVedomSheet.h"
#include "Transaction.h"
#include "Uv62Reader.h"

namespace {

bool editing(const DataSet &rows)
{
    return rows.state() == TDataSetState::Edit || rows.state() == TDataSetState::Insert;
}

// Caps the row's days worked and days of service at its working days in the month.
void capDays(TDolmOperator &op, DataSet &row, const QDate &month)
{
    // The limit is worked out from the row, so the dates are set before each call. Values are only
    // lowered: with 12 working days, 20 becomes 12 and 8 stays 8.
    const int workDays = op.WorkDaysOfRow(month.year(), month.month(), row);
    for (const QString &name : {QStringLiteral("OtrDni"), QStringLiteral("BrDniStaz")}) {
        DataField &days = row.fieldByName(name);
        if (days.asInteger() > workDays)
            days.setAsInteger(workDays);
    }
}

QVariant dateInMonth(const QDate &date, const QDate &month)
{
    return date.isValid() && IsInMonth(month.year(), month.month(), date) ? QVariant(date) : QVariant();
}

} // namespace

TReassignment::TReassignment(TVedomSheet &Sheet, TDolmOperator &Op, TNewUved62DopSpor NewUved62DopSpor)
    : m_sheet(Sheet), m_op(Op), m_newUved62DopSpor(std::move(NewUved62DopSpor))
{
}

bool TReassignment::Execute(const QDate &MonthDate)
{
    DataSet &rows = m_sheet.Dataset();
    if (!m_newUved62DopSpor || !rows.active())
        return false;
    if (!m_sheet.SettlePending(QStringLiteral("Желаете ли да запаметите последните промени?"), true, true))
        return false;
    if (rows.isEmpty())
        return false;

    const FolderDb db = rows.database();
    // The ID is taken before the insert moves the cursor off this row. It serves both to read the
    // copy's source and to find the row again at the end.
    const int oldId = rows.fieldByName(QStringLiteral("ID")).asInteger();
    DataSet old(db);
    old.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("ID=?"), {oldId});
    old.open();
    if (old.isEmpty())
        return false;

    rows.insert();
    try {
        QStringList skip{QStringLiteral("nomer")};
        CopySameNamedFields(old, rows, &skip);
        rows.fieldByName(QStringLiteral("Godina_mesec")).setValue(old.fieldByName(QStringLiteral("Godina_mesec")).value());
        if (!m_newUved62DopSpor(rows)) {
            // The callback may itself have ended the insert, so cancel runs only while the row is
            // still pending.
            if (editing(rows))
                rows.cancel();
            return false;
        }
    } catch (...) {
        if (editing(rows))
            rows.cancel();
        throw;
    }

    // Held in an optional so that it can be ended explicitly before the sheet is refreshed;
    // leaving without a commit rolls back.
    std::optional<Transaction> transaction(std::in_place, db);
    try {
        TUv62Info agreement;
        ReadUv62Info(db, rows.fieldByName(QStringLiteral("Uv62")).asInteger(), agreement);

        rows.fieldByName(QStringLiteral("IsCustomBegDate")).setAsBoolean(false);
        // With an agreement dated 15 March the new row begins on 16 March. Dated 31 March, it
        // would begin on 1 April, outside the month, so begDate is null and the new row is
        // cancelled below, while the old one is still ended.
        const QDate begin = agreement.DogDate.isValid() ? agreement.DogDate.addDays(1) : QDate();
        const QDate end = agreement.DateEnd.isValid() ? agreement.DateEnd.addDays(-1) : QDate();
        const QVariant begDate = dateInMonth(begin, MonthDate);
        rows.fieldByName(QStringLiteral("BegDate")).setValue(begDate);
        rows.fieldByName(QStringLiteral("EndDate")).setValue(dateInMonth(end, MonthDate));
        capDays(m_op, rows, MonthDate);
        if (begDate.isNull())
            rows.cancel();
        else
            rows.post();

        // After the post or cancel the cursor need not be on the old row, so it is located before
        // the edit.
        if (!rows.locate({QStringLiteral("ID")}, {oldId}))
            throw EAssertionFailed(QStringLiteral("TReassignment: the row being ended left the sheet"));
        rows.edit();
        rows.fieldByName(QStringLiteral("EndDate")).setValue(agreement.DogDate.isValid() ? QVariant(agreement.DogDate)
                                                                                          : QVariant());
        capDays(m_op, rows, MonthDate);
        rows.fieldByName(QStringLiteral("IsCustomBegDate")).setAsBoolean(true);
        rows.post();
        transaction->commit();
    } catch (...) {
        // The pending edit is dropped first, then the transaction is rolled back, and only then is
        // the sheet refreshed, so that it shows the restored rows.
        if (editing(rows))
            rows.cancel();
        transaction.reset();
        rows.refresh();
        throw;
    }
    transaction.reset();
    rows.refresh();
    return true;
}

#pragma once

#include <vector>

#include <QDate>
#include <QList>

#include "Currency.h"
#include "FolderDb.h"

// The data of one month of a range as the month-data dialog shows and writes it.
struct TMonthRangeRow
{
    // The month's first day.
    QDate Month;
    // The days of the month (ObBrDni).
    int ObBrDni = 0;
    // The number of working days: the count of the stored day bits, 0 for a month
    // without a row.
    int WorkDays = 0;
    // The minimum wage: the stored one, or the statutory one of a month without a row.
    Currency MRZ;
    // The month has a row in dolmExt.
    bool Stored = false;
};

// The months from a first to a last month (both included) of a data folder's
// months table, read together and written together.
class TMonthRange
{
public:
    // The months of the dates are taken (any day of the month will do).
    TMonthRange(const FolderDb &db, const QDate &first, const QDate &last);

    // The first day of each month of the range, in order; none when the first
    // month is after the last.
    const QList<QDate> &Months() const { return m_months; }

    // One row per month, in order; a month without a row in dolmExt gets the days of
    // the month, 0 working days and the statutory minimum wage of the engine.
    std::vector<TMonthRangeRow> Read() const;

    // Writes BrDni := WorkDays and MRZ of each row (matched by Month) in one
    // transaction, creating a missing month's row with the defaults of the
    // working-days editor. When a month fails, nothing is written and
    // EMonthRangeWrite names the month's place and the failure. Empties the engine's
    // month cache after the write.
    void Write(const std::vector<TMonthRangeRow> &rows) const;

private:
    FolderDb m_db;
    QList<QDate> m_months;
};

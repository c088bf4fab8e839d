#pragma once

#include <QDate>
#include <QString>

#include "DataSet.h"
#include "DayBits.h"

// The working days of one month of a data folder, edited day by day: the data side
// of the working-days calendar. One month is open at a time: the owner moves the
// date to the month, loads it, toggles days and saves it (SaveAndClose) before it
// loads another; destroying the editor saves the open month.
//
// A month without a row in dolmExt gets a new row with the defaults (its days, the
// statutory minimum wage of the month, Monday to Friday as the working days, VidKlas
// 2), written by the next WriteExt. Every write empties the engine's month cache.
class TMonthDaysEditor
{
public:
    TMonthDaysEditor();
    // Writes the open month (errors are shown, not raised).
    ~TMonthDaysEditor();
    TMonthDaysEditor(const TMonthDaysEditor &) = delete;
    TMonthDaysEditor &operator=(const TMonthDaysEditor &) = delete;

    // The data folder. Raises "TRabDniCalendarController: Invalid DatabaseName" when
    // the folder's database has no months table; then loads the month of the date.
    void SetDatabaseName(const QString &folder);
    const QString &DatabaseName() const { return m_folder; }

    // The month of the date becomes the edited month (the day becomes 1). The open
    // month, if any, stays open: the owner saves or closes it first.
    void SetDate(const QDate &date);
    // The first day of the month.
    const QDate &Date() const { return m_date; }

    // Opens the month's row (with a folder set): an existing row gives its day bits,
    // a missing one gets the defaults.
    void LoadMonth();
    // The day bits := those of the open row.
    void ReadExt();
    // Writes the day bits and their count (BrDni) into the open row.
    void WriteExt();
    // WriteExt and close, when a month is open.
    void SaveAndClose();
    // Closes the month without writing.
    void CloseMonth();
    bool IsOpen() const;

    TDayBits Bits() const { return m_bits; }
    bool IsDaySet(int day) const { return IsDayBitSet(m_bits, day); }
    void ToggleDay(int day);
    // The working days of the open month become the given ones (written by WriteExt).
    void SetBits(TDayBits bits) { m_bits = bits; }
    int WorkDayCount() const { return CountDayBits(m_bits); }

private:
    QString m_folder;
    QDate m_date;
    TDayBits m_bits = 0;
    DataSet m_query;
};

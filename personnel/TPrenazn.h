#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "DataSet.h"
#include "DayBits.h"

class FolderDb;
class TDolmOperator;

// The first and last working day of one person within a month, without widgets: the
// month's payroll row with that number that is no owner's row, read through a live
// query of its own, its working days and the notification it is linked to (Uv62).
//
// The days are day numbers of the month, 0 for none. The possible working days
// between them are recomputed whenever either changes; the days worked are lowered
// to them, never raised. A month whose working days are not given (BrDni 0) has no
// known possible days: nothing is lowered.
//
// In a locked month every post of the row is refused with "Месецът е заключен!".
class TPrenazn
{
public:
    TPrenazn(const FolderDb &Db, TDolmOperator &Engine, int Year, int Month, bool Locked, int Nomer);
    ~TPrenazn();

    static const QString &LockedWarning();

    DataSet &Row() { return m_row; }
    bool Found() const { return m_row.active() && !m_row.isEmpty(); }
    int Year() const { return m_year; }
    int Month() const { return m_month; }
    bool Locked() const { return m_locked; }
    int DaysInMonth() const { return m_daysInMonth; }

    int FirstDay() const { return m_firstDay; }
    int LastDay() const { return m_lastDay; }
    int DaysWorked() const { return m_daysWorked; }
    // -1 when the month's working days are not given.
    int PossibleDays() const { return m_possibleDays; }
    void SetFirstDay(int Day);
    void SetLastDay(int Day);

    // A day field's text read as a whole number (0 when empty or no number); false,
    // after the warning "Въведете ден от месеца в интервала 1-" + the month's days,
    // when it lies outside 0 to the month's days.
    bool ReadDay(const QString &Text, int &Day) const;

    // The notification: Uv62 (0 none) and the box of days set by hand, which shows
    // only while a notification is linked; the day fields take input while the box
    // is checked or hidden.
    int Uv62() const;
    bool HandSetVisible() const { return Uv62() != 0; }
    bool HandSet() const;
    void SetHandSet(bool On);
    bool DayFieldsEnabled() const { return !HandSetVisible() || HandSet(); }
    // "X": unlinks the notification.
    void ClearUv62();
    // Reads the linked notification again and gives its lines as rich text ("Няма
    // данни за уведомление!" without one). Unless the days are set by hand, the
    // linked notification's days replace the row's: the day after the contract's
    // date and the day before its end, each only inside the month (else none).
    QString RefreshNotification();

    // The re-assignment periods the row carries from older data, one line each;
    // empty when it has none. Saving keeps them.
    QStringList ReassignmentPeriods() const;
    bool HasReassignment() const;

    // "Добре": BrDniStaz lowered to the row's working days, then Save().
    void Ok();
    // Writes the days into the row and posts it: BegDate/A1_BegDay and
    // EndDate/A3_EndDay from the days (null dates for none), OtrDni the days worked,
    // the wage and the insurance threshold rounded to cents, BrDniStaz lowered to the
    // working days of the new dates; a row without re-assignment periods has every
    // period column cleared. In a locked month nothing is stored.
    void Save();
    // Drops what was changed and not saved.
    void Cancel();

private:
    // The possible days, then the days worked lowered to them.
    void recompute();
    void computePossible();
    void lowerBrDniStaz();
    void post();

    DataSet m_row;
    TDolmOperator &m_engine;
    int m_year;
    int m_month;
    bool m_locked;
    TDayBits m_bits = 0;
    int m_brDni = 0;
    int m_daysInMonth = 0;
    int m_firstDay = 0;
    int m_lastDay = 0;
    int m_daysWorked = 0;
    int m_possibleDays = -1;
};

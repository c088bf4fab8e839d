#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QVariant>

#include "DayBits.h"
#include "TBrDniPole.h"

// The attendance form's rules on one person's days of a month, without SQL.
//
// A day holds hours (a positive number), 0 or nothing (an empty day), or a day code
// of the day-code table: a kind of absence, "not employed here" or a rest day.

constexpr std::int32_t PrisNotEmployed = -99998;
constexpr std::int32_t PrisRestDay = -99999;

// D1 to D31 of an attendance row; an empty optional is a null day.
using TPrisDayValues = std::array<std::optional<std::int32_t>, 31>;

// What the attendance reads of one of the person's payroll rows of the month.
struct TPrisPayRow {
    int Nomer = 0;
    QString Ime;
    QString Dlujnost;
    QVariant Otdel;
    QDate BegDate; // invalid when not given
    QDate EndDate;
    std::int32_t Chasa = 0; // the daily hours
    bool Chlen114 = false;
    // The value of the payroll column of each row of the day-code table (0 for the
    // rows that name no column, and for an empty column).
    std::array<double, BrDniPoleTable.size()> Columns{};

    double OtrDni() const { return Columns[0]; }
};

// The month as the attendance sees it.
struct TPrisMonthDays {
    QDate First;            // the month's first day
    int DaysInMonth = 0;
    int BrDni = 0;          // the month's working days
    TDayBits WorkBits = 0;  // which days they are
};

// The days the person is not employed in the month and the working days employed.
struct TNotEmployed {
    TDayBits Days = 0;
    int EmployedWorkDays = 0;
};

// One kind of day still to place for the person: the days of that kind in the
// payroll rows and the days carrying its code on the form.
struct TDays {
    int Expected = 0;
    int Placed = 0;
    const TBrDniPole *Kind = nullptr;

    int Unplaced() const { return Expected - Placed; }
};

// The sums the row shows beside its days.
struct TPrisRowSums {
    bool Consistent = false; // every kind's days are placed
    double ChovDni = 0;      // days with hours
    double ChovChasa = 0;    // their hours
};

// The days the person is not employed: none when a row covers the whole month (or
// there is no row); otherwise the days no row employs, with every non-working day.
TNotEmployed NotEmployedDays(const std::vector<TPrisPayRow> &Rows, const TPrisMonthDays &Month);

// Gives each day of the rows' periods the hours of the first row covering it; then,
// unless the last row is under art. 114 or has no days worked and there is nothing
// to place, every day holding 0 or nothing receives its hours (0 to 255).
void FillHours(TPrisDayValues &Days, const std::vector<TPrisPayRow> &Rows, const TPrisMonthDays &Month,
               bool HasKinds);

// The kinds of day the payroll rows give, in the order of first sight, with the
// days each expects.
std::vector<TDays> GatherDayKinds(const std::vector<TPrisPayRow> &Rows);

// The filling of a person's days from the payroll rows, before the kinds are
// gathered: rest days, days not employed, days of a kind the payroll no longer
// gives emptied, and the days of a month spent wholly in one kind (worked: hours; else the code of the first kind whose days equal the
// employed working days). True when the hours were filled.
bool PrefillDays(TPrisDayValues &Days, const std::vector<TPrisPayRow> &Rows, const TPrisMonthDays &Month,
                 const TNotEmployed &NotEmployed, bool &Correct);

// Counts the days placed of each kind and the days with hours. Outside the bulk
// filling, a row whose kinds are all placed receives its hours first.
TPrisRowSums RecountDays(TPrisDayValues &Days, std::vector<TDays> &Kinds,
                         const std::vector<TPrisPayRow> &Rows, const TPrisMonthDays &Month, bool Bulk);

// The place of the first kind with days left to place; -1 when none.
int FirstUnplacedKind(const std::vector<TDays> &Kinds);

// The clerk's actions on a day (1-based) of the form. Each gives true when a day
// changed; the row is to be recounted afterwards.
// A left click: the kind's code, when the day is neither a rest day nor not
// employed and the kind still has days to place.
bool PlaceKindOnDay(TPrisDayValues &Days, int Day, const TDays &Kind);
// A right click: the day is cleared to 0 (a rest day too), unless not employed.
bool ClearDay(TPrisDayValues &Days, int Day);
// A double click: from the day to the month's end, while the kind has days to
// place, rest days are passed over, a day not employed stops, any other day takes
// the code (a day that held it already takes nothing from the count).
bool FillKindFromDay(TPrisDayValues &Days, int Day, int DaysInMonth, const TDays &Kind);
// The rest-day key: the day becomes a rest day.
bool MarkRestDay(TPrisDayValues &Days, int Day);

// Whether a key pressed on a day cell marks a rest day: the M key, the keypad
// minus, or a typed "П"/"п" (either Bulgarian layout).
bool IsRestDayKey(int Key, bool Keypad, const QString &Text);

/*
 * Turns a person's payroll rows into values for the days of one month and keeps them in step with
 * the clerk's changes. NotEmployedDays comes first, as PrefillDays needs its result;
 * GatherDayKinds then lists what is to be placed, and RecountDays compares that with the days. The
 * placing functions change only the day array, so the counts in TDays are stale until RecountDays
 * runs again. Days are numbered from 1 and stored at index day - 1.
 */
#include "PrisDays.h"

#include <algorithm>
#include <cmath>

#include <Qt>

namespace {

// A missing date is invalid and so counts as outside the month, which leaves that end of the row's
// period open.
bool InMonth(const QDate &Date, const TPrisMonthDays &Month)
{
    return Date.isValid() && Date.year() == Month.First.year() && Date.month() == Month.First.month();
}

// The bounds are cut to 1 to 31, and a reversed range gives no days: a row beginning on the 1st
// asks for days 1 to 0 and gets an empty set.
TDayBits DaysBetween(int First, int Last)
{
    TDayBits bits = 0;
    for (int d = std::max(First, 1); d <= std::min(Last, 31); ++d)
        SetDayBit(bits, d, true);
    return bits;
}

bool IsEmptyDay(const std::optional<std::int32_t> &Value)
{
    return !Value || *Value == 0;
}

bool Holds(const std::optional<std::int32_t> &Value, std::int32_t Code)
{
    return Value && *Value == Code;
}

int WholeDays(double Value)
{
    return int(std::lround(Value));
}

bool ValidDay(int Day)
{
    return Day >= 1 && Day <= 31;
}

} // namespace

// Only days that every row leaves out count as not employed, hence the intersection. In a 30-day
// month, one row ending on the 10th leaves out 11 to 30 and another beginning on the 16th leaves
// out 1 to 15, so 11 to 15 remain.
TNotEmployed NotEmployedDays(const std::vector<TPrisPayRow> &Rows, const TPrisMonthDays &Month)
{
    TNotEmployed result;
    result.EmployedWorkDays = Month.BrDni;
    if (Rows.empty())
        return result;
    const TDayBits all = DaysBetween(1, Month.DaysInMonth);
    TDayBits common = all;
    for (const TPrisPayRow &row : Rows) {
        const bool begIn = InMonth(row.BegDate, Month);
        const bool endIn = InMonth(row.EndDate, Month);
        if (!begIn && !endIn)
            return result; // this row employs the person the whole month
        TDayBits notEmployed = 0;
        if (begIn)
            notEmployed |= DaysBetween(1, row.BegDate.day() - 1);
        if (endIn)
            notEmployed |= DaysBetween(row.EndDate.day() + 1, Month.DaysInMonth);
        common &= notEmployed;
    }
    // Non-working days join the set after the intersection, so what is left of the month is
    // exactly the employed working days counted on the next line.
    result.Days = common | (all & ~Month.WorkBits);
    result.EmployedWorkDays = CountDayBits(all & ~result.Days);
    return result;
}

void FillHours(TPrisDayValues &Days, const std::vector<TPrisPayRow> &Rows, const TPrisMonthDays &Month,
               bool HasKinds)
{
    std::array<std::optional<std::int32_t>, 31> hours;
    for (const TPrisPayRow &row : Rows) {
        const int first = InMonth(row.BegDate, Month) ? row.BegDate.day() : 1;
        const int last = InMonth(row.EndDate, Month) ? row.EndDate.day() : 31;
        for (int d = std::max(first, 1); d <= std::min(last, 31); ++d) {
            // The first row covering a day wins; where periods overlap, later rows don't change
            // its hours.
            if (!hours[d - 1])
                hours[d - 1] = row.Chasa;
        }
    }
    if (Rows.empty())
        return;
    const TPrisPayRow &lastRow = Rows.back();
    // The last row alone decides whether hours are written, though the hours themselves may come
    // from earlier rows.
    if (lastRow.Chlen114 || (WholeDays(lastRow.OtrDni()) == 0 && !HasKinds))
        return;
    for (int d = 1; d <= Month.DaysInMonth; ++d) {
        // Days with hours or a code are kept. A null day no row covers becomes 0.
        if (IsEmptyDay(Days[d - 1]))
            Days[d - 1] = std::clamp(hours[d - 1].value_or(0), 0, 255);
    }
}

std::vector<TDays> GatherDayKinds(const std::vector<TPrisPayRow> &Rows)
{
    std::vector<TDays> kinds;
    for (const TPrisPayRow &row : Rows) {
        for (std::size_t k = 0; k < BrDniPoleTable.size(); ++k) {
            const TBrDniPole &pole = BrDniPoleTable[k];
            if (pole.Code == 0 || pole.FieldName.isEmpty() || row.Columns[k] <= 0)
                continue;
            // A kind is identified by the address of its table entry, so rows giving the same kind
            // add to one TDays.
            auto it = std::find_if(kinds.begin(), kinds.end(), [&](const TDays &d) { return d.Kind == &pole; });
            if (it == kinds.end()) {
                kinds.push_back({0, 0, &pole});
                // push_back may move the elements, so the iterator is taken afresh.
                it = kinds.end() - 1;
            }
            it->Expected += WholeDays(row.Columns[k]);
        }
    }
    return kinds;
}

bool PrefillDays(TPrisDayValues &Days, const std::vector<TPrisPayRow> &Rows, const TPrisMonthDays &Month,
                 const TNotEmployed &NotEmployed, bool &Correct)
{
    for (int d = 1; d <= Month.DaysInMonth; ++d) {
        auto &day = Days[d - 1];
        // Rest days are set before the employment marks, because the not-employed set also holds
        // the non-working days and the test below must find them already marked to leave them
        // alone.
        if (!IsDayBitSet(Month.WorkBits, d) && IsEmptyDay(day))
            day = PrisRestDay;
        if (IsDayBitSet(NotEmployed.Days, d)) {
            if (!Holds(day, PrisNotEmployed) && !Holds(day, PrisRestDay))
                day = PrisNotEmployed;
        } else if (Holds(day, PrisNotEmployed)) {
            // The mark is out of date: a row now employs the person on this day.
            day = 0;
        }
    }
    // The person's rows are summed: after a re-assignment one person has several.
    std::array<double, BrDniPoleTable.size()> sums{};
    for (const TPrisPayRow &row : Rows) {
        for (std::size_t k = 0; k < sums.size(); ++k)
            sums[k] += row.Columns[k];
    }
    // A day placed with a kind that the payroll no longer gives is emptied again.
    for (int d = 1; d <= Month.DaysInMonth; ++d) {
        auto &day = Days[d - 1];
        // Hours, empty days and the two special marks are passed over, which leaves just the codes
        // of kinds to be checked against the payroll.
        if (!day || *day >= 0 || *day == PrisRestDay || *day == PrisNotEmployed)
            continue;
        bool given = false;
        for (std::size_t k = 0; k < BrDniPoleTable.size(); ++k) {
            if (BrDniPoleTable[k].Code == *day && !BrDniPoleTable[k].FieldName.isEmpty() && sums[k] > 0)
                given = true;
        }
        if (!given)
            day = 0;
    }
    const int employed = NotEmployed.EmployedWorkDays;
    // Column 0 holds the days worked. With 21 employed working days, a sum of 20.6 rounds to 21
    // and the whole month counts as worked. Correct is only ever set to true here, so its starting
    // value is the caller's.
    if (WholeDays(sums[0]) == employed) {
        FillHours(Days, Rows, Month, false);
        Correct = true;
        return true;
    }
    for (std::size_t k = 0; k < BrDniPoleTable.size(); ++k) {
        const TBrDniPole &pole = BrDniPoleTable[k];
        // The rows without a code only name a payroll column.
        if (pole.Code == 0 || pole.FieldName.isEmpty() || WholeDays(sums[k]) != employed)
            continue;
        for (int d = 1; d <= Month.DaysInMonth; ++d) {
            // The code overwrites whatever an employed working day held; other days are not
            // touched.
            if (IsDayBitSet(Month.WorkBits, d) && !IsDayBitSet(NotEmployed.Days, d))
                Days[d - 1] = pole.Code;
        }
        Correct = true;
        break;
    }
    return false;
}

TPrisRowSums RecountDays(TPrisDayValues &Days, std::vector<TDays> &Kinds,
                         const std::vector<TPrisPayRow> &Rows, const TPrisMonthDays &Month, bool Bulk)
{
    TPrisRowSums sums;
    sums.Consistent = true;
    for (TDays &kind : Kinds) {
        kind.Placed = int(std::count_if(Days.begin(), Days.begin() + Month.DaysInMonth,
                                        [&](const auto &day) { return Holds(day, kind.Kind->Code); }));
        if (kind.Placed != kind.Expected)
            sums.Consistent = false;
    }
    // Hours are filled before the sums are taken, so that the totals below include them. With no
    // kinds the row is consistent from the start.
    if (sums.Consistent && !Bulk)
        FillHours(Days, Rows, Month, !Kinds.empty());
    for (int d = 1; d <= Month.DaysInMonth; ++d) {
        const auto &day = Days[d - 1];
        // Null, 0 and the negative codes add nothing to either sum.
        if (day && *day > 0) {
            sums.ChovDni += 1;
            sums.ChovChasa += *day;
        }
    }
    return sums;
}

int FirstUnplacedKind(const std::vector<TDays> &Kinds)
{
    for (std::size_t i = 0; i < Kinds.size(); ++i) {
        if (Kinds[i].Unplaced() > 0)
            return int(i);
    }
    return -1;
}

bool PlaceKindOnDay(TPrisDayValues &Days, int Day, const TDays &Kind)
{
    if (!ValidDay(Day) || !Kind.Kind)
        return false;
    auto &day = Days[Day - 1];
    if (Holds(day, PrisNotEmployed) || Holds(day, PrisRestDay) || Kind.Unplaced() <= 0)
        return false;
    day = Kind.Kind->Code;
    return true;
}

bool ClearDay(TPrisDayValues &Days, int Day)
{
    if (!ValidDay(Day) || Holds(Days[Day - 1], PrisNotEmployed))
        return false;
    Days[Day - 1] = 0;
    return true;
}

// DaysInMonth must not exceed 31, the size of the array. With 3 days unplaced, a start on the 10th
// and rest days on the 11th and 12th, the code lands on 10, 13 and 14.
bool FillKindFromDay(TPrisDayValues &Days, int Day, int DaysInMonth, const TDays &Kind)
{
    if (!ValidDay(Day) || !Kind.Kind)
        return false;
    const std::int32_t code = Kind.Kind->Code;
    // Kind is not updated, so the remainder is counted down in a local copy.
    int unplaced = Kind.Unplaced();
    bool changed = false;
    for (int d = Day; d <= DaysInMonth && unplaced > 0; ++d) {
        auto &day = Days[d - 1];
        if (Holds(day, PrisRestDay))
            continue;
        if (Holds(day, PrisNotEmployed))
            break;
        if (Holds(day, code))
            continue;
        day = code;
        --unplaced;
        changed = true;
    }
    return changed;
}

bool MarkRestDay(TPrisDayValues &Days, int Day)
{
    if (!ValidDay(Day))
        return false;
    // Unlike the placing and clearing actions, this also replaces a not-employed mark.
    Days[Day - 1] = PrisRestDay;
    return true;
}

bool IsRestDayKey(int Key, bool Keypad, const QString &Text)
{
    // The minus of the main key row is left out, as only the keypad one marks a rest day.
    if (Key == Qt::Key_M || (Key == Qt::Key_Minus && Keypad))
        return true;
    return Text == QStringLiteral("П") || Text == QStringLiteral("п");
}

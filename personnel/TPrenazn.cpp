/*
 * Edits the first and last working day of one person's payroll row for a month. The constructor
 * reads the row and the month's working days, the setters and RefreshNotification change the day
 * numbers held in memory, and each change goes through recompute(). The row receives those numbers
 * only in Save, so fields and members may differ until then. Ok and Save both end in post(), which
 * turns a locked month away; a handler on the row does the same for posts made elsewhere.
 */
#include "TPrenazn.h"

#include <algorithm>

#include "Currency.h"
#include "DataField.h"
#include "EQdException.h"
#include "FolderDb.h"
#include "InfoPageTexts.h"
#include "MonthKey.h"
#include "QdDates.h"
#include "QdMessages.h"
#include "TDolmOperator.h"
#include "TMesecInfo.h"
#include "TUv62Info.h"
#include "Uv62Reader.h"

namespace {

// The columns of the re-assignment periods within a month, for each of the three.
const char *const s_periodColumns[] = {"BegDay", "EndDay", "Chasa", "BrDni", "Vuznagr", "Prag", "Dlujnost"};

// Period 2 with "EndDay" gives "A2_EndDay".
QString periodColumn(int Period, const char *Column)
{
    return QStringLiteral("A%1_").arg(Period) + QLatin1String(Column);
}

} // namespace

TPrenazn::TPrenazn(const FolderDb &Db, TDolmOperator &Engine, int Year, int Month, bool Locked, int Nomer)
    : m_row(Db), m_engine(Engine), m_year(Year), m_month(Month), m_locked(Locked)
{
    const QDate month(Year, Month, 1);
    m_row.setLiveQuery(QStringLiteral("dolmVedom"),
                       QStringLiteral("Godina_mesec = ? and Nomer = ? and (IsSobst = 0 or IsSobst is null)"),
                       {MonthKey(month), Nomer});
    // Posted by any path (the seniority dialog too), the row of a locked month is
    // refused with the warning; its change is dropped when the dialog closes.
    m_row.onBeforePost([this](DataSet &) {
        if (m_locked) {
            ShowWarning(LockedWarning());
            Abort();
        }
    });
    m_row.open();

    m_bits = m_engine.GetRabDniBits(month);
    TMesecInfo info;
    m_engine.GetMesecInfoOf(info, month);
    m_brDni = info.BrDni;
    m_daysInMonth = DaysInMonthOf(month);
    // Without a row the day numbers stay 0 and the possible days -1; the field accesses below need
    // a row.
    if (!Found())
        return;
    // Read before the dates, because recompute() lowers this figure. With neither date in the
    // month, only the possible days are computed and the stored days worked stay as they are.
    m_daysWorked = m_row.fieldByName(QStringLiteral("OtrDni")).asInteger();
    computePossible();
    for (const auto &[field, day] : {std::pair{"BegDate", &m_firstDay}, std::pair{"EndDate", &m_lastDay}}) {
        const DataField &date = m_row.fieldByName(QString::fromLatin1(field));
        // A date outside the month sets no day: someone who began in an earlier month has first
        // day 0.
        if (!date.isNull() && IsInMonth(Year, Month, date.asDate())) {
            *day = date.asDate().day();
            recompute();
        }
    }
}

TPrenazn::~TPrenazn() = default;

const QString &TPrenazn::LockedWarning()
{
    static const QString text = QStringLiteral("Месецът е заключен!");
    return text;
}

void TPrenazn::recompute()
{
    computePossible();
    // Days worked of 20 with 15 possible become 15, and stay 15 if the possible days later rise to
    // 21. The test keeps the -1 for unknown out of the minimum, where it would win.
    if (m_possibleDays >= 0)
        m_daysWorked = std::min(m_daysWorked, m_possibleDays);
}

void TPrenazn::computePossible()
{
    // Must come first: with no working days given, a count from the day bits would pass for a
    // known figure and lower the days worked.
    if (m_brDni == 0) {
        m_possibleDays = -1;
        return;
    }
    if (m_firstDay == 0 && m_lastDay == 0)
        m_possibleDays = m_brDni;
    else if (m_lastDay == 0)
        m_possibleDays = CountDayBitsFrom(m_bits, m_firstDay);
    else if (m_firstDay == 0)
        m_possibleDays = CountDayBitsFirst(m_bits, m_lastDay);
    else
        m_possibleDays = CountDayBitsBetween(m_bits, m_firstDay, m_lastDay);
}

// Day is not checked here; callers pass 0 or a day of the month, as ReadDay delivers it.
void TPrenazn::SetFirstDay(int Day)
{
    m_firstDay = Day;
    recompute();
}

void TPrenazn::SetLastDay(int Day)
{
    m_lastDay = Day;
    recompute();
}

bool TPrenazn::ReadDay(const QString &Text, int &Day) const
{
    bool ok = false;
    int value = Text.trimmed().toInt(&ok);
    if (!ok)
        value = 0;
    // Zero passes, as it stands for no day. On a refusal Day keeps the caller's value; in a 30-day
    // month "31" is refused, while "abc" has already become 0.
    if (value < 0 || value > m_daysInMonth) {
        ShowWarning(QStringLiteral("Въведете ден от месеца в интервала 1-") + QString::number(m_daysInMonth));
        return false;
    }
    Day = value;
    return true;
}

int TPrenazn::Uv62() const
{
    return Found() ? m_row.fieldByName(QStringLiteral("Uv62")).asInteger() : 0;
}

bool TPrenazn::HandSet() const
{
    return Found() && m_row.fieldByName(QStringLiteral("IsCustomBegDate")).asBoolean();
}

void TPrenazn::SetHandSet(bool On)
{
    m_row.fieldByName(QStringLiteral("IsCustomBegDate")).setAsBoolean(On);
}

// Only the field changes; the day numbers stay. With Uv62 at 0 the box is hidden and the day
// fields take input.
void TPrenazn::ClearUv62()
{
    m_row.fieldByName(QStringLiteral("Uv62")).setAsInteger(0);
}

QString TPrenazn::RefreshNotification()
{
    // True only with a linked notification and days not set by hand, so the return for a missing
    // notification below leaves the days untouched.
    const bool fromNotification = HandSetVisible() && !HandSet();
    if (fromNotification) {
        // Cleared before reading, so a notification date outside the month leaves no day instead
        // of the previous one.
        m_firstDay = 0;
        m_lastDay = 0;
        recompute();
    }
    if (Uv62() == 0)
        return PlainInfoHtml(QStringLiteral("Няма данни за уведомление!"));
    TUv62Info info;
    ReadUv62Info(m_row.database(), Uv62(), info);
    if (fromNotification) {
        // For March, a DogDate of 9 March gives first day 10 and a DateEnd of 21 March gives last
        // day 20. A DogDate of 31 March gives 1 April, which is outside the month, so the first
        // day stays 0.
        const QDate first = info.DogDate.isValid() && !IsEmptyDate(info.DogDate) ? info.DogDate.addDays(1) : QDate();
        const QDate last = info.DateEnd.isValid() && !IsEmptyDate(info.DateEnd) ? info.DateEnd.addDays(-1) : QDate();
        if (IsInMonth(m_year, m_month, first))
            SetFirstDay(first.day());
        if (IsInMonth(m_year, m_month, last))
            SetLastDay(last.day());
    }
    return Uv62InfoHtml(info, QStringLiteral("Код по НКИД"));
}

bool TPrenazn::HasReassignment() const
{
    // Only the ends of periods 1 and 2 count as a sign of re-assignment. A3_EndDay cannot, because
    // Save writes the last day there for ordinary rows as well.
    return Found()
           && (m_row.fieldByName(QStringLiteral("A1_EndDay")).asInteger() != 0
               || m_row.fieldByName(QStringLiteral("A2_EndDay")).asInteger() != 0);
}

QStringList TPrenazn::ReassignmentPeriods() const
{
    QStringList lines;
    if (!HasReassignment())
        return lines;
    int from = std::max(1, m_row.fieldByName(QStringLiteral("A1_BegDay")).asInteger());
    // Each period starts the day after the previous one ends. In a 31-day month with A1_EndDay 10
    // and the other two ends 0, the lines run 1 to 10 and 11 to 31, then the loop stops; with
    // A2_EndDay 20 they run 1 to 10, 11 to 20 and 21 to 31.
    for (int period = 1; period <= 3; ++period) {
        int to = m_row.fieldByName(periodColumn(period, "EndDay")).asInteger();
        // The last period takes its end from A3_EndDay, and period 2 is the last when its own end
        // is 0; if that is 0 too, the month's last day serves.
        if (period == 3 || to == 0)
            to = m_row.fieldByName(QStringLiteral("A3_EndDay")).asInteger();
        if (to == 0)
            to = m_daysInMonth;
        lines << QStringLiteral("Период %1: от %2 до %3 ден, %4 дни, заплата %5")
                     .arg(period)
                     .arg(from)
                     .arg(to)
                     .arg(m_row.fieldByName(periodColumn(period, "BrDni")).asInteger())
                     .arg(m_row.fieldByName(periodColumn(period, "Vuznagr")).asCurrency().roundToCents().toString(2));
        if (period >= 2 && m_row.fieldByName(QStringLiteral("A2_EndDay")).asInteger() == 0)
            break;
        from = to + 1;
    }
    return lines;
}

void TPrenazn::lowerBrDniStaz()
{
    if (m_brDni == 0)
        return;
    const int workDays = m_engine.WorkDaysOfRow(m_year, m_month, m_row);
    // The working days are worked out from the row itself, so new dates must be in its fields
    // before this call. An empty BrDniStaz takes the figure, a larger one is lowered, a smaller
    // one stays.
    DataField &staz = m_row.fieldByName(QStringLiteral("BrDniStaz"));
    if (staz.isNull() || staz.asFloat() > workDays)
        staz.setAsInteger(workDays);
}

void TPrenazn::post()
{
    // Warns and drops the edit before the row's own before-post handler would refuse it.
    if (m_locked) {
        ShowWarning(LockedWarning());
        Cancel();
        return;
    }
    m_row.post();
}

void TPrenazn::Ok()
{
    if (m_locked) {
        post();
        return;
    }
    // This pass uses the dates still in the row and Save repeats it with the new ones. As the
    // value is not raised, the lower of the two limits holds.
    lowerBrDniStaz();
    Save();
}

void TPrenazn::Save()
{
    if (m_locked) {
        post();
        return;
    }
    recompute();
    m_row.edit();
    // Older rows may carry periods of a re-assignment: they are kept.
    if (!HasReassignment()) {
        // Clearing has to precede the writes below, because A1_BegDay and A3_EndDay are among the
        // cleared columns and then take the day numbers.
        for (int period = 1; period <= 3; ++period) {
            for (const char *column : s_periodColumns) {
                DataField &field = m_row.fieldByName(periodColumn(period, column));
                if (QLatin1String(column) == QLatin1String("Dlujnost"))
                    field.setAsString(QString());
                else
                    field.setAsInteger(0);
            }
        }
    }
    const QDate month(m_year, m_month, 1);
    DataField &begDate = m_row.fieldByName(QStringLiteral("BegDate"));
    DataField &endDate = m_row.fieldByName(QStringLiteral("EndDate"));
    // Day 10 is the month's first day plus 9; day 0 stores a null date.
    if (m_firstDay > 0)
        begDate.setAsDate(month.addDays(m_firstDay - 1));
    else
        begDate.clear();
    m_row.fieldByName(QStringLiteral("A1_BegDay")).setAsInteger(m_firstDay);
    if (m_lastDay > 0)
        endDate.setAsDate(month.addDays(m_lastDay - 1));
    else
        endDate.clear();
    m_row.fieldByName(QStringLiteral("A3_EndDay")).setAsInteger(m_lastDay);
    m_row.fieldByName(QStringLiteral("OtrDni")).setAsInteger(m_daysWorked);
    for (const char *amount : {"Vuznagr", "MinOblDohod"}) {
        DataField &field = m_row.fieldByName(QString::fromLatin1(amount));
        // An empty amount stays empty instead of becoming 0.
        if (!field.isNull())
            field.setAsCurrency(field.asCurrency().roundToCents());
    }
    // Runs after BegDate and EndDate are set, so that the limit follows the new dates.
    lowerBrDniStaz();
    post();
}

void TPrenazn::Cancel()
{
    // Cancels only when an edit is open; the day numbers held in memory are not reset.
    if (m_row.state() == TDataSetState::Edit || m_row.state() == TDataSetState::Insert)
        m_row.cancel();
}

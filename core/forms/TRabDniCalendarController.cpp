/*
 * Passes the calendar's month and clicks to the month-days editor and colours each day by the
 * editor's answer. Only the day number is asked for, so the date must lie in the edited month.
 */
#include "TRabDniCalendarController.h"

TRabDniCalendarController::TRabDniCalendarController(QObject *parent)
    : TQdCalendarController(parent)
{
    SetBgColor(ColorFromWindowsValue(0xFAEFEB));
    SetSelectedColor(ColorFromWindowsValue(0x808080));
}

TRabDniCalendarController::~TRabDniCalendarController() = default;

void TRabDniCalendarController::SetDate(const QDate &date)
{
    if (!date.isValid())
        return;
    setStoredDate(date.year(), date.month(), 1);
    m_editor.SetDate(date);
}

QColor TRabDniCalendarController::DayColor(const QDate &date)
{
    return m_editor.IsDaySet(date.day()) ? SelectedColor() : BgColor();
}

TQdCalendarFont TRabDniCalendarController::DayFont(const QDate &date)
{
    return m_editor.IsDaySet(date.day()) ? SelectedFont() : Font();
}

void TRabDniCalendarController::DayClicked(int day, TQdCalendar *)
{
    // Emits no Changed; the calendar repaints after the click.
    m_editor.ToggleDay(day);
}

void TRabDniCalendarController::MonthChanged(int year, int month)
{
    // A month outside 1 to 12 makes an invalid date, which SetDate ignores.
    SetDate(QDate(year, month, 1));
}

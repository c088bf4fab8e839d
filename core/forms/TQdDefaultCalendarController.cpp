/*
 * Picks the look of a day by comparing it with the date the calendar last handed over.
 */
#include "TQdDefaultCalendarController.h"

TQdDefaultCalendarController::TQdDefaultCalendarController(QObject *parent)
    : TQdCalendarController(parent)
{
    SetBgColor(ColorFromWindowsValue(0xFAEFEB));
    SetSelectedColor(ColorFromWindowsValue(0x808080));
}

bool TQdDefaultCalendarController::isStoredDate(const QDate &date) const
{
    // Before the first SetDate the stored parts are all 0, which no valid date matches, so no day
    // is highlighted.
    return date.year() == Year() && date.month() == Month() && date.day() == Day();
}

QColor TQdDefaultCalendarController::DayColor(const QDate &date)
{
    return isStoredDate(date) ? SelectedColor() : BgColor();
}

TQdCalendarFont TQdDefaultCalendarController::DayFont(const QDate &date)
{
    return isStoredDate(date) ? SelectedFont() : Font();
}

/*
 * Holds the colours, fonts and last date of a calendar, with virtual methods that subclasses
 * override to decide how each day looks and what a click does. The setters emit Changed, while
 * storing a date does not, because the calendar repaints itself after handing one over.
 */
#include "TQdCalendarController.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The program's sans-serif font at the default size, in the given weight.
QFont sansFont(QFont::Weight weight)
{
    // Starts from the application font, so the size and the other attributes are kept; the style
    // hint guides the choice when the family is not found.
    QFont font = QGuiApplication::font();
    font.setFamilies({QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(weight);
    return font;
}

QColor windowTextColor()
{
    return QGuiApplication::palette().color(QPalette::Text);
}

} // namespace

// Red is in the lowest byte, the reverse of the usual RGB order: 0xCC5B31 gives red 0x31, green
// 0x5B and blue 0xCC. The top byte is ignored.
QColor ColorFromWindowsValue(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The font colours are taken from the palette once, here, while WindowColor reads it at each call.
// After a palette change the fonts keep the old colours until they are set again.
TQdCalendarController::TQdCalendarController(QObject *parent)
    : QObject(parent),
      m_lineColor(ColorFromWindowsValue(0xC0C0C0)),
      m_titlesBgColor(ColorFromWindowsValue(0xCC5B31)),
      m_bgColor(Qt::black),
      m_selectedColor(Qt::black),
      m_font{sansFont(QFont::Normal), windowTextColor()},
      m_selectedFont{sansFont(QFont::Normal), WindowColor()},
      m_titlesFont{sansFont(QFont::Black), WindowColor()}
{
}

TQdCalendarController::~TQdCalendarController() = default;

QColor TQdCalendarController::WindowColor()
{
    return QGuiApplication::palette().color(QPalette::Base);
}

void TQdCalendarController::SetLineColor(const QColor &color)
{
    m_lineColor = color;
    emit Changed();
}

void TQdCalendarController::SetTitlesBgColor(const QColor &color)
{
    m_titlesBgColor = color;
    emit Changed();
}

void TQdCalendarController::SetBgColor(const QColor &color)
{
    m_bgColor = color;
    emit Changed();
}

void TQdCalendarController::SetSelectedColor(const QColor &color)
{
    m_selectedColor = color;
    emit Changed();
}

void TQdCalendarController::SetFont(const TQdCalendarFont &font)
{
    m_font = font;
    emit Changed();
}

void TQdCalendarController::SetSelectedFont(const TQdCalendarFont &font)
{
    m_selectedFont = font;
    emit Changed();
}

void TQdCalendarController::SetTitlesFont(const TQdCalendarFont &font)
{
    m_titlesFont = font;
    emit Changed();
}

// An invalid date is ignored and the previous one stays. Overrides that store something else go
// through setStoredDate, which checks nothing.
void TQdCalendarController::SetDate(const QDate &date)
{
    if (date.isValid())
        setStoredDate(date.year(), date.month(), date.day());
}

QColor TQdCalendarController::DayColor(const QDate &)
{
    // The calendar compares this with the window colour and skips the fill, so the grid lines stay
    // visible.
    return WindowColor();
}

TQdCalendarFont TQdCalendarController::DayFont(const QDate &)
{
    return m_font;
}

void TQdCalendarController::DayClicked(int, TQdCalendar *) {}

void TQdCalendarController::MonthChanged(int, int) {}

void TQdCalendarController::setStoredDate(int year, int month, int day)
{
    m_year = year;
    m_month = month;
    m_day = day;
}

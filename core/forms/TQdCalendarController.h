#pragma once

#include <QColor>
#include <QDate>
#include <QFont>
#include <QObject>

class TQdCalendar;

// A colour given as a Windows colour value (0x00BBGGRR).
QColor ColorFromWindowsValue(quint32 value);

// A font of the calendar with its colour.
struct TQdCalendarFont
{
    QFont Font;
    QColor Color;
    bool operator==(const TQdCalendarFont &) const = default;
};

// How the days of a TQdCalendar look and what a click on a day means. The base
// fills no cell, writes every day in Font and ignores clicks. Setting a colour or a
// font emits Changed(), on which the calendar repaints.
class TQdCalendarController : public QObject
{
    Q_OBJECT
public:
    explicit TQdCalendarController(QObject *parent = nullptr);
    ~TQdCalendarController() override;

    // The colour of the window: a day of this colour is not filled.
    static QColor WindowColor();

    QColor LineColor() const { return m_lineColor; }
    void SetLineColor(const QColor &color);
    QColor TitlesBgColor() const { return m_titlesBgColor; }
    void SetTitlesBgColor(const QColor &color);
    QColor BgColor() const { return m_bgColor; }
    void SetBgColor(const QColor &color);
    QColor SelectedColor() const { return m_selectedColor; }
    void SetSelectedColor(const QColor &color);
    const TQdCalendarFont &Font() const { return m_font; }
    void SetFont(const TQdCalendarFont &font);
    const TQdCalendarFont &SelectedFont() const { return m_selectedFont; }
    void SetSelectedFont(const TQdCalendarFont &font);
    const TQdCalendarFont &TitlesFont() const { return m_titlesFont; }
    void SetTitlesFont(const TQdCalendarFont &font);

    // The date last given by the calendar.
    int Day() const { return m_day; }
    int Month() const { return m_month; }
    int Year() const { return m_year; }

    virtual void SetDate(const QDate &date);
    virtual QColor DayColor(const QDate &date);
    virtual TQdCalendarFont DayFont(const QDate &date);
    virtual void DayClicked(int day, TQdCalendar *calendar);
    virtual void MonthChanged(int year, int month);

signals:
    void Changed();

protected:
    void setStoredDate(int year, int month, int day);

private:
    QColor m_lineColor;
    QColor m_titlesBgColor;
    QColor m_bgColor;
    QColor m_selectedColor;
    TQdCalendarFont m_font;
    TQdCalendarFont m_selectedFont;
    TQdCalendarFont m_titlesFont;
    int m_day = 0;
    int m_month = 0;
    int m_year = 0;
};

#pragma once

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "TQdCalendarController.h"

class TQdDefaultCalendarController;

// The language of the weekday names of the title row.
enum TQdLanguage { lanSystem, lanEnglish, lanBulgarian };

// A month grid: a title row with the weekday names, Monday first, and one row per
// week with the days of the month. How a day looks and what a click on it means is
// left to the controller (Controller, else a default controller that highlights the
// selected date). OnChange is emitted after every layout and every mouse press.
class TQdCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit TQdCalendar(QWidget *parent = nullptr);
    ~TQdCalendar() override;

    int Day() const { return m_day; }
    int Month() const { return m_month; }
    int Year() const { return m_year; }
    void SetDay(int day);
    // Tell the controller MonthChanged, then lay out again.
    void SetMonth(int month);
    void SetYear(int year);
    void SetDate(const QDate &date);
    // The shown date (the day kept within the month).
    QDate Date() const;

    TQdCalendarController *Controller() const { return m_controller; }
    // Not owned; nullptr goes back to the default controller.
    void SetController(TQdCalendarController *controller);
    // The controller in use: Controller(), else the default one.
    TQdCalendarController &ActiveController() const;

    bool CanChangeMonth() const { return m_canChangeMonth; }
    void SetCanChangeMonth(bool value) { m_canChangeMonth = value; }
    TQdLanguage Language() const { return m_language; }
    void SetLanguage(TQdLanguage language);
    // The weekday names of a language, Monday to Sunday.
    static QStringList DayNames(TQdLanguage language);

    // The layout: rows (the title row included), cell width and height.
    int RowCount() const { return m_rowCount; }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    // The day of the shown month under the point, 0 when there is none.
    int DayAtPoint(const QPoint &point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void OnChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void layoutGrid();

    int m_day;
    int m_month;
    int m_year;
    bool m_canChangeMonth = true;
    TQdLanguage m_language = lanSystem;
    QPointer<TQdCalendarController> m_controller;
    TQdDefaultCalendarController *m_default;
    int m_daysInMonth = 0;
    int m_firstWeekDay = 1;
    int m_rowCount = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
};

#pragma once

#include "TMonthDaysEditor.h"
#include "TQdCalendarController.h"

// Makes a TQdCalendar the editor of a month's working days: the working days show
// in SelectedColor and SelectedFont, the others in BgColor and Font, and a click
// toggles a day. The days are read from and written to the months table through the
// month-days editor; freeing the controller saves the open month.
class TRabDniCalendarController : public TQdCalendarController
{
    Q_OBJECT
public:
    explicit TRabDniCalendarController(QObject *parent = nullptr);
    ~TRabDniCalendarController() override;

    // The data folder; raises "TRabDniCalendarController: Invalid DatabaseName" when
    // its database has no months table, then loads the month.
    void SetDatabaseName(const QString &folder) { m_editor.SetDatabaseName(folder); }
    const QString &DatabaseName() const { return m_editor.DatabaseName(); }

    void LoadMonth() { m_editor.LoadMonth(); }
    void ReadExt() { m_editor.ReadExt(); }
    void WriteExt() { m_editor.WriteExt(); }
    void SaveAndClose() { m_editor.SaveAndClose(); }
    void CloseMonth() { m_editor.CloseMonth(); }
    bool IsOpen() const { return m_editor.IsOpen(); }
    int WorkDayCount() const { return m_editor.WorkDayCount(); }
    TDayBits Bits() const { return m_editor.Bits(); }

    // The date's month becomes the edited month, its day 1.
    void SetDate(const QDate &date) override;
    QColor DayColor(const QDate &date) override;
    TQdCalendarFont DayFont(const QDate &date) override;
    void DayClicked(int day, TQdCalendar *calendar) override;
    void MonthChanged(int year, int month) override;

private:
    TMonthDaysEditor m_editor;
};

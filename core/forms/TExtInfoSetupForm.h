#pragma once

#include <QDate>
#include <QDialog>

#include "TMonthRange.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TQdCalendar;
class TRabDniCalendarController;

// "Месеци": the working days and the minimum wage of a range of months. A grid with
// one row per month (the days of the month, the working days, the minimum wage,
// only the last editable) and a calendar of the working days of the row entered.
// There is no cancel: "Добре" and the close box both check every row and write the
// range; a failure keeps the window open on the row concerned.
class TExtInfoSetupForm : public QDialog
{
    Q_OBJECT
public:
    // The data folder is that of the data module.
    TExtInfoSetupForm(const QDate &first, const QDate &last, QWidget *parent = nullptr);
    ~TExtInfoSetupForm() override;

    QTableWidget *Grid() const { return grd_Months; }
    TQdCalendar *Calendar() const { return m_calendar; }
    TRabDniCalendarController *Controller() const { return m_controller; }
    QLabel *MonthLabel() const { return lbl_Month; }
    QPushButton *OkButton() const { return btn_OK; }

    // The close box (through closeEvent) and Esc: the same checks and writes as
    // "Добре"; the window closes without OK only when they pass.
    void reject() override;

private:
    void fillGrid();
    void enterRow(int row);
    void selectRow(int row);
    void showWorkDays();
    // The checks and the write of the range; false keeps the window open.
    bool finish();

    TMonthRange m_range;
    QTableWidget *grd_Months = nullptr;
    TQdCalendar *m_calendar = nullptr;
    TRabDniCalendarController *m_controller = nullptr;
    QLabel *lbl_Month = nullptr;
    QPushButton *btn_OK = nullptr;
};

// Shows the months from the first to the last (both included) modally; true when
// the window closed with "Добре". False at once when the first month is after the last.
bool ExecuteExtInfoSetup(const QDate &first, const QDate &last);

#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TQdCalendar;
class TRabDniCalendarController;

// "Работни дни": the working days of one month on a calendar, with their count.
// Closing the window in any way writes the month's days; a caller that offers
// "Отказ" restores the month's record itself when the window closes without OK.
class TBroiRabDni : public QDialog
{
    Q_OBJECT
public:
    // The data folder is that of the data module.
    explicit TBroiRabDni(QWidget *parent = nullptr);
    ~TBroiRabDni() override;

    void SetYear(int year);
    void SetMonth(int month);
    void SetWorkDayCount(int count);
    // Shows "Отказ" (hidden unless set).
    void SetCancelVisible(bool visible) { m_cancelVisible = visible; }

    int Year() const { return m_year; }
    int Month() const { return m_month; }
    TQdCalendar *Calendar() const { return m_calendar; }
    TRabDniCalendarController *Controller() const { return m_controller; }
    QLabel *CountLabel() const { return lbl_Count; }
    QPushButton *OkButton() const { return btn_OK; }
    QPushButton *CancelButton() const { return btn_Cancel; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showCount();

    int m_year = 0;
    int m_month = 0;
    bool m_cancelVisible = false;
    QLabel *lbl_Year = nullptr;
    QLabel *lbl_Month = nullptr;
    QLabel *lbl_Count = nullptr;
    TQdCalendar *m_calendar = nullptr;
    TRabDniCalendarController *m_controller = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;
};

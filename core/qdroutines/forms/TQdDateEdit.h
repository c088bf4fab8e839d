#pragma once

#include <QDate>
#include <QLineEdit>

class QAction;
class QCalendarWidget;
class QFrame;

// A date edit that may stay blank: the empty date (EmptyDate(), or a null date) shows
// no text, and a blank edit gives the empty date.
// - The clerk types "dd.MM.yyyy" (day and month may have one digit; the points come
//   by themselves after two digits). A whole valid date within the range is taken
//   as it is typed; anything else is not a date yet and, when the editing ends
//   (Enter, leaving the edit), the text goes back to the date held, with a beep.
// - Deleting the whole text, or the clear button, makes the edit blank.
// - The button at the right, Alt+Down or F4 open a calendar in Bulgarian; a day
//   clicked there is taken.
// - dateChanged reports every change of the date held, by the clerk or by code.
// Texts set through the line edit's own functions (setText, clear) are read the same
// way as typed ones.
class TQdDateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TQdDateEdit(QWidget *parent = nullptr);
    ~TQdDateEdit() override;

    // The date held; the empty date when blank.
    QDate date() const;
    bool isEmpty() const { return m_date.isNull(); }
    // The range a date must lie in (01.01.1900 to 31.12.9999 unless set). A date set
    // by code outside it is moved to its nearer end; the empty date is always allowed.
    void setDateRange(const QDate &minimum, const QDate &maximum);
    QDate minimumDate() const { return m_minimum; }
    QDate maximumDate() const { return m_maximum; }

    // The calendar of the popup, created on first use.
    QCalendarWidget *calendarWidget();
    // Opens the calendar on the date held (today when blank).
    void showCalendar();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The text a date is shown with: blank for the empty date.
    static QString dateText(const QDate &date);

public slots:
    // Shows the date; the empty date (or a null date) makes the edit blank.
    void setDate(const QDate &date);

signals:
    void dateChanged(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // A date normalised: null for the empty date, within the range otherwise.
    QDate normalised(const QDate &date) const;
    // The date a text stands for; false when the text is neither blank nor a whole
    // valid date within the range.
    bool parse(const QString &text, QDate &date) const;
    void takeDate(const QDate &date);
    void showDate();
    void textChangedByAnyone(const QString &text);
    void textTyped(const QString &text);
    void finishEditing();
    void calendarPicked(const QDate &date);

    QDate m_date; // null when blank
    QDate m_minimum;
    QDate m_maximum;
    QAction *m_calendarAction = nullptr;
    QFrame *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    bool m_showing = false;
    int m_lastLength = 0;
};

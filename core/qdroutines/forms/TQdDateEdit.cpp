/*
 * Keeps a date and the text shown for it in step. Text from typing, setText or the clear button
 * goes through parse, and only a blank or a whole date in range reaches takeDate; a partial text
 * leaves the held date alone until finishEditing rewrites it. Dates set by code are clamped by
 * normalised instead of refused. Internally blank is a null date, and showDate raises m_showing so
 * that its own setText is not read back as input.
 */
#include "TQdDateEdit.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "QdDates.h"

namespace {

const QString s_format = QStringLiteral("dd.MM.yyyy");

// What may stand in the edit while a date is typed: a day, a month and a year of
// up to two, two and four digits, separated by points.
const QRegularExpression &typingPattern()
{
    // Each part is optional but needs the one before it, so every step towards a date matches in
    // full. That matters because QLineEdit emits editingFinished only for acceptable input: "12.0"
    // must count as acceptable for finishEditing to run. Values are not checked here, so "99.99"
    // can be typed.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d{1,2}(\\.(\\d{1,2}(\\.\\d{0,4})?)?)?)?")));
    return pattern;
}

// A whole date: day, month and a four-digit year.
const QRegularExpression &datePattern()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})")));
    return pattern;
}

// After two digits of the day or of the month the point follows.
const QRegularExpression &pointDuePattern()
{
    // "05" and "5.12" are due a point; "5" is not, as a second digit may follow.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{2}|\\d{1,2}\\.\\d{2}")));
    return pattern;
}

} // namespace

TQdDateEdit::TQdDateEdit(QWidget *parent)
    : QLineEdit(parent), m_minimum(1900, 1, 1), m_maximum(9999, 12, 31)
{
    setValidator(new QRegularExpressionValidator(typingPattern(), this));
    setClearButtonEnabled(true);
    m_calendarAction = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    m_calendarAction->setObjectName(QStringLiteral("calendarAction"));
    connect(m_calendarAction, &QAction::triggered, this, &TQdDateEdit::showCalendar);
    connect(this, &QLineEdit::textChanged, this, &TQdDateEdit::textChangedByAnyone);
    connect(this, &QLineEdit::textEdited, this, &TQdDateEdit::textTyped);
    connect(this, &QLineEdit::editingFinished, this, &TQdDateEdit::finishEditing);
}

TQdDateEdit::~TQdDateEdit() = default;

QDate TQdDateEdit::date() const
{
    return m_date.isNull() ? EmptyDate() : m_date;
}

void TQdDateEdit::setDateRange(const QDate &minimum, const QDate &maximum)
{
    // An invalid limit leaves the whole range as it was.
    if (!minimum.isValid() || !maximum.isValid())
        return;
    m_minimum = minimum;
    // A maximum before the minimum shrinks the range to the single day of the minimum.
    m_maximum = std::max(minimum, maximum);
    if (m_calendar)
        m_calendar->setDateRange(m_minimum, m_maximum);
    // Setting the held date again moves it into the new range, with dateChanged if it had to move.
    setDate(date());
}

QString TQdDateEdit::dateText(const QDate &date)
{
    return IsEmptyDate(date) ? QString() : date.toString(s_format);
}

void TQdDateEdit::setDate(const QDate &date)
{
    const QDate value = normalised(date);
    // A text being typed stays while the date it has not replaced yet is shown again.
    if (value == m_date && hasFocus())
        return;
    // Without the focus an equal date still gets here, so leftover partial text is replaced but
    // nothing is signalled.
    const bool changed = value != m_date;
    m_date = value;
    showDate();
    if (changed)
        emit dateChanged(this->date());
}

QDate TQdDateEdit::normalised(const QDate &date) const
{
    // Blank is settled before the clamp, which would otherwise turn a null date into the minimum.
    if (IsEmptyDate(date))
        return QDate();
    return std::clamp(date, m_minimum, m_maximum);
}

bool TQdDateEdit::parse(const QString &text, QDate &date) const
{
    if (text.trimmed().isEmpty()) {
        date = QDate();
        return true;
    }
    const QRegularExpressionMatch match = datePattern().match(text.trimmed());
    if (!match.hasMatch())
        return false;
    // The captures are day, month, year while QDate takes year, month, day. A day that does not
    // exist, such as 31.02.2024, gives an invalid date and is refused; date is written only on
    // success.
    const QDate typed(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!typed.isValid() || typed < m_minimum || typed > m_maximum)
        return false;
    date = typed;
    return true;
}

void TQdDateEdit::takeDate(const QDate &date)
{
    // A date already taken while typing comes here again from finishEditing; this test keeps it
    // from being signalled twice.
    if (date == m_date)
        return;
    m_date = date;
    emit dateChanged(this->date());
}

void TQdDateEdit::showDate()
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    const QString text = dateText(date());
    if (this->text() != text)
        setText(text);
    // Later typing is measured against the text shown now.
    m_lastLength = int(this->text().size());
}

void TQdDateEdit::textChangedByAnyone(const QString &text)
{
    if (m_showing)
        return;
    QDate typed;
    if (parse(text, typed))
        takeDate(typed);
}

void TQdDateEdit::textTyped(const QString &text)
{
    // Only growing text gets a point, or Backspace could not pass it: "05" becomes "05." with
    // length 3, and deleting the point gives length 2, so none is added back.
    const bool grew = text.size() > m_lastLength;
    m_lastLength = int(text.size());
    if (grew && cursorPosition() == text.size() && pointDuePattern().match(text).hasMatch()) {
        // setText does not emit textEdited, so this slot is not entered again.
        setText(text + QLatin1Char('.'));
        m_lastLength = int(this->text().size());
    }
}

void TQdDateEdit::finishEditing()
{
    QDate typed;
    if (parse(text(), typed))
        takeDate(typed);
    else
        QApplication::beep();
    // Runs in both cases: a refused text gives way to the held date, and an accepted "5.3.2024" is
    // rewritten as "05.03.2024".
    showDate();
}

void TQdDateEdit::keyPressEvent(QKeyEvent *event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    // F4 counts only without modifiers, so Alt+F4 still goes on to the base class.
    if (altDown || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)) {
        showCalendar();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QCalendarWidget *TQdDateEdit::calendarWidget()
{
    if (!m_calendar) {
        // The popup is a child of the edit and is destroyed with it.
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(0, 0, 0, 0);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setObjectName(QStringLiteral("calendar"));
        m_calendar->setLocale(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // The calendar starts with the range in force now; later changes reach it through
        // setDateRange.
        m_calendar->setDateRange(m_minimum, m_maximum);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::clicked, this, &TQdDateEdit::calendarPicked);
        // One pick may emit both signals; the second call finds the date already held and signals
        // nothing.
        connect(m_calendar, &QCalendarWidget::activated, this, &TQdDateEdit::calendarPicked);
    }
    return m_calendar;
}

void TQdDateEdit::showCalendar()
{
    if (!isEnabled() || isReadOnly())
        return;
    // This call also creates m_popup, which the lines below rely on.
    QCalendarWidget *calendar = calendarWidget();
    calendar->setSelectedDate(m_date.isNull() ? std::clamp(QDate::currentDate(), m_minimum, m_maximum) : m_date);
    m_popup->adjustSize();
    QPoint place = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const QSize size = m_popup->size();
        // When the popup would pass the bottom of the screen it opens above the edit instead.
        if (place.y() + size.height() > area.bottom())
            place.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        // On a screen from 0 to 1919 a popup 300 wide wanted at 1800 moves to 1619. The inner max
        // keeps the upper bound from falling below the lower one, which std::clamp requires, when
        // the popup is wider than the screen.
        place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    }
    m_popup->move(place);
    m_popup->show();
    calendar->setFocus();
}

void TQdDateEdit::calendarPicked(const QDate &date)
{
    if (m_popup)
        m_popup->hide();
    if (date.isValid() && date >= m_minimum && date <= m_maximum)
        takeDate(date);
    // Needed even when the same day was picked, to replace a partly typed text.
    showDate();
    setFocus(Qt::PopupFocusReason);
}

QSize TQdDateEdit::sizeHint() const
{
    // The line edit is made for some seventeen characters; a date needs ten.
    QSize hint = QLineEdit::sizeHint();
    const QFontMetrics metrics = fontMetrics();
    // If "x" is 7 pixels wide and the sample text 80, then 119 - 80 = 39 pixels come off; a
    // negative difference leaves the hint alone.
    const int unused = metrics.horizontalAdvance(QLatin1Char('x')) * 17
                       - metrics.horizontalAdvance(QStringLiteral("88.88.8888  "));
    hint.rwidth() -= std::max(0, unused);
    return hint;
}

QSize TQdDateEdit::minimumSizeHint() const
{
    // Layouts thus cannot squeeze the edit below the width of a full date.
    return sizeHint();
}

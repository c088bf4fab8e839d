/*
 * Lays out and paints one month, leaving colours, fonts and the meaning of clicks to the active
 * controller. Changes of the day, month, year or size pass through layoutGrid, which hands the
 * date to the controller, recomputes the rows and cell sizes, emits OnChange and asks for a
 * repaint. Painting and hit testing then use those stored sizes, so they agree only while
 * layoutGrid has run after the last change.
 */
#include "TQdCalendar.h"

#include <cmath>

#include <QFontMetrics>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include "QdNumbers.h"
#include "TQdCalendarController.h"
#include "TQdDefaultCalendarController.h"

namespace {

constexpr int s_colCount = 7;

} // namespace

TQdCalendar::TQdCalendar(QWidget *parent)
    : QWidget(parent), m_default(new TQdDefaultCalendarController(this))
{
    const QDate today = QDate::currentDate();
    m_day = today.day();
    m_month = today.month();
    m_year = today.year();
    resize(200, 200);
    connect(m_default, &TQdCalendarController::Changed, this, qOverload<>(&QWidget::update));
    // Needed here because the resize event of a hidden widget comes only when it is shown; until
    // then the cell sizes would stay 0.
    layoutGrid();
}

TQdCalendar::~TQdCalendar() = default;

// The stored day is clamped on reading and not changed: day 31 in a 30-day month gives the 30th,
// and moving on to a 31-day month gives the 31st again. A month or year that forms no valid date
// gives a null date.
QDate TQdCalendar::Date() const
{
    const QDate first(m_year, m_month, 1);
    if (!first.isValid())
        return QDate();
    return QDate(m_year, m_month, qBound(1, m_day, first.daysInMonth()));
}

void TQdCalendar::SetDay(int day)
{
    m_day = day;
    layoutGrid();
}

void TQdCalendar::SetMonth(int month)
{
    m_month = month;
    // Only a controller set from outside hears of the month here; the default one gets the date
    // from layoutGrid.
    if (m_controller)
        m_controller->MonthChanged(m_year, m_month);
    layoutGrid();
}

void TQdCalendar::SetYear(int year)
{
    m_year = year;
    if (m_controller)
        m_controller->MonthChanged(m_year, m_month);
    layoutGrid();
}

// Unlike SetMonth and SetYear, this does not call MonthChanged: the controller learns of a new
// month through its own SetDate. An invalid date changes nothing.
void TQdCalendar::SetDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_day = date.day();
    m_month = date.month();
    m_year = date.year();
    layoutGrid();
}

void TQdCalendar::SetController(TQdCalendarController *controller)
{
    // Without this, the previous controller would go on repainting the calendar. The pointer is a
    // QPointer, so a controller that is destroyed reads as null and the default takes over.
    if (m_controller)
        disconnect(m_controller, &TQdCalendarController::Changed, this, nullptr);
    m_controller = controller;
    if (m_controller) {
        m_controller->SetDate(Date());
        connect(m_controller, &TQdCalendarController::Changed, this, qOverload<>(&QWidget::update));
    }
    update();
}

TQdCalendarController &TQdCalendar::ActiveController() const
{
    if (m_controller)
        return *m_controller;
    return *m_default;
}

void TQdCalendar::SetLanguage(TQdLanguage language)
{
    m_language = language;
    update();
}

QStringList TQdCalendar::DayNames(TQdLanguage language)
{
    switch (language) {
    case lanEnglish:
        return {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
                QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
    case lanBulgarian:
        return {QStringLiteral("Пон"), QStringLiteral("Вто"), QStringLiteral("Сря"), QStringLiteral("Чет"),
                QStringLiteral("Пет"), QStringLiteral("Съб"), QStringLiteral("Нед")};
    case lanSystem:
        break;
    }
    QStringList names;
    const QLocale locale;
    // Qt numbers the weekdays 1 for Monday to 7 for Sunday, the order the columns use.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        names << locale.dayName(day, QLocale::ShortFormat);
    return names;
}

void TQdCalendar::layoutGrid()
{
    const QDate date = Date();
    if (date.isValid()) {
        ActiveController().SetDate(date);
        const QDate first(m_year, m_month, 1);
        m_daysInMonth = first.daysInMonth();
        m_firstWeekDay = first.dayOfWeek();
    } else {
        // With no valid month there are no days to paint or hit, and the controller keeps the date
        // it had.
        m_daysInMonth = 0;
        m_firstWeekDay = 1;
    }
    // The title row and the first week make the 2; the quotient, rounded up, is the weeks after
    // the first. For 31 days starting on a Sunday, (31 + 7 - 8) / 7 rounds up to 5, giving 7 rows.
    // For no days it is -1, giving 1 row, so the height is never divided by 0.
    m_rowCount = int(CeilToInt((m_daysInMonth + m_firstWeekDay - s_colCount - 1) / 7.0L)) + 2;
    m_cellWidth = int(std::lround(width() / double(s_colCount)));
    m_cellHeight = int(std::lround(height() / double(m_rowCount)));
    // Emitted on every layout, even when the date is the same, so a slot that sets the date enters
    // this method again.
    emit OnChange();
    update();
}

int TQdCalendar::DayAtPoint(const QPoint &point) const
{
    if (m_cellWidth <= 0 || m_cellHeight <= 0)
        return 0;
    const int column = int(CeilToInt(point.x() / (long double)m_cellWidth));
    const int row = int(CeilToInt(point.y() / (long double)m_cellHeight));
    // Column and row count from 1, with the title as row 1. If the month starts on a Wednesday
    // (3), column 3 of row 2 gives 3 + 14 - 3 - 13 = 1. The title row gives at most 7 + 7 - 1 - 13
    // = 0, so it never hits a day.
    const int day = column + 7 * row - m_firstWeekDay - 13;
    return day >= 1 && day <= m_daysInMonth ? day : 0;
}

QSize TQdCalendar::sizeHint() const
{
    const QFontMetrics titles(ActiveController().TitlesFont().Font);
    const int cell = qMax(titles.horizontalAdvance(QStringLiteral("Пон")), titles.height()) + 10;
    // Seven rows are the title and the six weeks a month can span at most.
    return QSize(qMax(200, cell * s_colCount), qMax(200, (titles.height() + 10) * 7));
}

QSize TQdCalendar::minimumSizeHint() const
{
    return sizeHint();
}

void TQdCalendar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutGrid();
}

void TQdCalendar::paintEvent(QPaintEvent *)
{
    TQdCalendarController &controller = ActiveController();
    const QColor window = TQdCalendarController::WindowColor();
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), window);
    // The grid and the frame.
    painter.setPen(controller.LineColor());
    for (int x = m_cellWidth; x < s_colCount * m_cellWidth && x < w; x += m_cellWidth)
        painter.drawLine(x, 0, x, h - 1);
    // The height test keeps a step of 0 from looping forever; the loop above ends by itself when
    // the width is 0.
    for (int y = m_cellHeight; m_cellHeight > 0 && y < h; y += m_cellHeight)
        painter.drawLine(0, y, w - 1, y);
    painter.drawRect(0, 0, w - 1, h - 1);

    // The title row.
    painter.fillRect(QRect(0, 0, w, m_cellHeight), controller.TitlesBgColor());
    const TQdCalendarFont titles = controller.TitlesFont();
    painter.setFont(titles.Font);
    painter.setPen(titles.Color);
    const QStringList names = DayNames(m_language);
    const QFontMetrics titleMetrics(titles.Font);
    // One sample name sets the offset for all columns, so the names start at the same place in
    // each cell.
    const int titleDx = (m_cellWidth - titleMetrics.horizontalAdvance(QStringLiteral("Пон"))) / 2;
    const int titleDy = (m_cellHeight - titleMetrics.height()) / 2;
    for (int column = 0; column < s_colCount && column < names.size(); ++column)
        painter.drawText(QPoint(column * m_cellWidth + titleDx, titleDy + titleMetrics.ascent()), names[column]);

    // The days.
    int column = m_firstWeekDay - 1;
    int row = 1;
    for (int day = 1; day <= m_daysInMonth; ++day) {
        const QDate date(m_year, m_month, day);
        // One pixel larger than the cell, so a filled day also covers the grid lines around it.
        const QRect cell(column * m_cellWidth, row * m_cellHeight, m_cellWidth + 1, m_cellHeight + 1);
        const QColor color = controller.DayColor(date);
        if (color != window)
            painter.fillRect(cell, color);
        const TQdCalendarFont font = controller.DayFont(date);
        painter.setFont(font.Font);
        painter.setPen(font.Color);
        const QFontMetrics metrics(font.Font);
        // Measured with two digits for each day, so 5 starts where the first digit of 12 does.
        const int dx = (m_cellWidth - metrics.horizontalAdvance(QStringLiteral("12"))) / 2;
        const int dy = (m_cellHeight - metrics.height()) / 2;
        painter.drawText(QPoint(cell.left() + dx, cell.top() + dy + metrics.ascent()), QString::number(day));
        if (++column == s_colCount) {
            column = 0;
            ++row;
        }
    }

}

void TQdCalendar::mousePressEvent(QMouseEvent *event)
{
    const int day = DayAtPoint(event->position().toPoint());
    if (event->button() == Qt::LeftButton && day != 0) {
        // The date goes first, so the controller already has this month when it handles the click.
        // OnChange therefore comes twice for a day: once from the layout, before DayClicked, and
        // once below, after it.
        SetDate(QDate(m_year, m_month, day));
        ActiveController().DayClicked(day, this);
        update();
    }
    emit OnChange();
}

/*
 * Drives the month calendar with simulated mouse presses and checks its layout, hit testing,
 * weekday names and colours, then the two controllers that decide what a press does. With the
 * default controller a press on a day selects it; the work-day controller also flips that day's
 * bit and stores the month in a database. Most tests size the calendar to 210 by 210, so columns
 * are 30 wide and row heights divide evenly. The helpers turn a day into a point by their own
 * arithmetic, separate from the calendar's hit test. The work-day tests need the date set, the
 * controller attached and the database named, in that order.
 */
#include <QImage>
#include <QLocale>
#include <QPixmap>

#include <gtest/gtest.h>

#include "DayBits.h"
#include "MonthDataFixture.h"
#include "TQdCalendar.h"
#include "TQdCalendarController.h"
#include "TRabDniCalendarController.h"

namespace {

// The centre of a day's cell on a calendar.
QPoint dayCentre(const TQdCalendar &calendar, int day)
{
    // Cells count from 0 at the Monday of the first week, and dayOfWeek() gives 1 for Monday,
    // hence the 2 taken off. In March 2011 day 1 is a Tuesday: 1 + 2 - 2 = 1, the second column.
    // Day 17 gives index 17, so column 3 and row 3.
    const int index = day + QDate(calendar.Year(), calendar.Month(), 1).dayOfWeek() - 2;
    const int column = index % 7;
    // Row 0 is the title row, so the weeks start at row 1.
    const int row = 1 + index / 7;
    return QPoint(column * calendar.CellWidth() + calendar.CellWidth() / 2,
                  row * calendar.CellHeight() + calendar.CellHeight() / 2);
}
// A point near the top left corner of a day's cell, clear of its number.
QPoint dayCorner(const TQdCalendar &calendar, int day)
{
    // Stops 2 pixels inside the cell. With cells of 30 by 35, day 1 of March 2011 has its centre
    // at (45, 52) and this point at (32, 37).
    return dayCentre(calendar, day) - QPoint(calendar.CellWidth() / 2 - 2, calendar.CellHeight() / 2 - 2);
}

struct RowsCase {
    const char *name;
    int year;
    int month;
    int rows;
};

class CalendarRows : public testing::TestWithParam<RowsCase> {};

} // namespace

// The cases cover five, six and seven rows. May 2011 starts on a Sunday, so day 31 has index 31 +
// 7 - 2 = 36 and falls in the sixth week; with the title that makes 7 rows of 30. February 2010
// fills exactly four weeks from a Monday: 5 rows of 42.
TEST_P(CalendarRows, OneTitleRowAndOneRowPerWeek)
{
    const RowsCase &c = GetParam();
    TQdCalendar calendar;
    calendar.resize(210, 210);
    calendar.SetDate(QDate(c.year, c.month, 1));
    EXPECT_EQ(calendar.RowCount(), c.rows);
    EXPECT_EQ(calendar.CellWidth(), 30);
    EXPECT_EQ(calendar.CellHeight(), qRound(210.0 / c.rows));
}

INSTANTIATE_TEST_SUITE_P(Table, CalendarRows, testing::Values(
    RowsCase{"sunday_31_days", 2011, 5, 7},
    RowsCase{"saturday_31_days", 2011, 10, 7},
    RowsCase{"saturday_30_days", 2012, 9, 6},
    RowsCase{"tuesday_31_days", 2011, 3, 6},
    RowsCase{"wednesday_leap_february", 2012, 2, 6},
    RowsCase{"monday_february_28", 2010, 2, 5}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TQdCalendarTest, HitTestFindsTheDayUnderAPoint)
{
    TQdCalendar calendar;
    calendar.resize(210, 210); // March 2011: 6 rows of 35, columns of 30; day 1 a Tuesday
    calendar.SetDate(QDate(2011, 3, 9));
    // The pixel on a border belongs to the cell before it: x = 30 still counts as Monday, x = 31
    // as Tuesday. A result of 0 means no day.
    struct Case { QPoint point; int day; } cases[] = {
        {{45, 50}, 1},   {{31, 36}, 1},   {{30, 50}, 0} /* the Monday before day 1 */,
        {{15, 20}, 0} /* title row */,    {{45, 20}, 0},
        {{195, 50}, 6},  {{15, 85}, 7},   {{105, 190}, 31},
        {{135, 190}, 0} /* after the last day */, {{0, 0}, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        EXPECT_EQ(calendar.DayAtPoint(c.point), c.day);
    }
}

TEST(TQdCalendarTest, DefaultControllerSelectsTheClickedDay)
{
    TQdCalendar calendar;
    calendar.resize(210, 210);
    calendar.SetDate(QDate(2011, 3, 9));
    int changes = 0;
    QObject::connect(&calendar, &TQdCalendar::OnChange, [&changes] { ++changes; });

    pressMouse(&calendar, dayCentre(calendar, 17));
    EXPECT_EQ(calendar.Date(), QDate(2011, 3, 17));
    EXPECT_EQ(calendar.ActiveController().Day(), 17);
    // Only a lower bound here, so the test does not fix how many reports a press that moves the
    // date makes.
    EXPECT_GT(changes, 0);
    const QColor grey = ColorFromWindowsValue(0x808080);
    EXPECT_EQ(calendar.ActiveController().DayColor(QDate(2011, 3, 17)), grey);
    EXPECT_EQ(calendar.ActiveController().DayColor(QDate(2011, 3, 9)), ColorFromWindowsValue(0xFAEFEB));

    // Neither press changes the date: the first hits the empty Monday cell, the second uses the
    // right button. Each must still raise OnChange once.
    changes = 0;
    pressMouse(&calendar, QPoint(15, 50)); // before day 1
    pressMouse(&calendar, dayCentre(calendar, 20), Qt::RightButton);
    EXPECT_EQ(calendar.Date(), QDate(2011, 3, 17)) << "only the left button on a day selects";
    EXPECT_EQ(changes, 2) << "every press is reported";
}

TEST(TQdCalendarTest, WeekdayNamesBeginOnMonday)
{
    EXPECT_EQ(TQdCalendar::DayNames(lanBulgarian),
              (QStringList{"Пон", "Вто", "Сря", "Чет", "Пет", "Съб", "Нед"}));
    EXPECT_EQ(TQdCalendar::DayNames(lanEnglish), (QStringList{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    // The system names follow the default locale, which is shared by the whole process. It is put
    // back before the check so that later tests see the old one.
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    const QStringList system = TQdCalendar::DayNames(lanSystem);
    QLocale::setDefault(saved);
    EXPECT_EQ(system, (QStringList{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
}

TEST(TQdCalendarTest, WindowsColourValuesAreBlueGreenRed)
{
    // The lowest byte is red and the highest blue: 0xCC5B31 gives red 0x31, green 0x5B, blue 0xCC.
    EXPECT_EQ(ColorFromWindowsValue(0xCC5B31), QColor(0x31, 0x5B, 0xCC));
    EXPECT_EQ(ColorFromWindowsValue(0xFAEFEB), QColor(0xEB, 0xEF, 0xFA));
    EXPECT_EQ(ColorFromWindowsValue(0x0000FF), QColor(Qt::red));
}

class RabDniCalendarTest : public MonthDataFixture {};

TEST_F(RabDniCalendarTest, ClickTogglesAWorkingDayAndPaintsTheDays)
{
    TQdCalendar calendar;
    calendar.resize(210, 210);
    calendar.SetDate(QDate(2011, 3, 1));
    TRabDniCalendarController controller;
    calendar.SetController(&controller);
    controller.SetDatabaseName(firm);
    ASSERT_TRUE(controller.IsOpen());
    EXPECT_EQ(controller.WorkDayCount(), 23);

    // The pixels are read near the cell corners, because the centre may be covered by the day's
    // number.
    const QImage before = calendar.grab().toImage();
    EXPECT_EQ(before.pixelColor(dayCorner(calendar, 1)), ColorFromWindowsValue(0x808080)) << "a working day";
    EXPECT_EQ(before.pixelColor(dayCorner(calendar, 5)), ColorFromWindowsValue(0xFAEFEB)) << "a Saturday";
    EXPECT_EQ(before.pixelColor(QPoint(1, 1)), ColorFromWindowsValue(0xCC5B31)) << "the title row";

    int changes = 0;
    QObject::connect(&calendar, &TQdCalendar::OnChange, [&] { changes += 1; });
    pressMouse(&calendar, dayCentre(calendar, 1));
    pressMouse(&calendar, dayCentre(calendar, 5));
    // Day 1 loses its bit and day 5 gains one, so the count stays 23 - 1 + 1 = 23. The count alone
    // would not show a change, hence the checks of the single bits.
    EXPECT_FALSE(IsDayBitSet(controller.Bits(), 1));
    EXPECT_TRUE(IsDayBitSet(controller.Bits(), 5));
    EXPECT_EQ(controller.WorkDayCount(), 23);
    EXPECT_EQ(calendar.Date(), QDate(2011, 3, 5));
    const QImage after = calendar.grab().toImage();
    EXPECT_EQ(after.pixelColor(dayCorner(calendar, 1)), ColorFromWindowsValue(0xFAEFEB));
    EXPECT_EQ(after.pixelColor(dayCorner(calendar, 5)), ColorFromWindowsValue(0x808080));

    // Kept for two purposes: presses outside the month must leave the bits alone, and the March
    // row read back later must hold this very value.
    const TDayBits bits = controller.Bits();
    changes = 0;
    pressMouse(&calendar, QPoint(15, 50)); // the empty cell before day 1
    pressMouse(&calendar, QPoint(200, 200)); // after the last day
    EXPECT_EQ(controller.Bits(), bits);
    EXPECT_EQ(changes, 2);

    // Moving the calendar to another month moves the controller; it loads on demand.
    controller.SaveAndClose();
    calendar.SetMonth(4);
    controller.LoadMonth();
    EXPECT_EQ(controller.Bits(), DefaultWorkDayBits(QDate(2011, 4, 1)));
    // CloseMonth() stores nothing, unlike SaveAndClose() above, so March stays the only row
    // although April was loaded.
    controller.CloseMonth();
    EXPECT_EQ(column(QDate(2011, 3, 1), "RabDniBits").toLongLong(), qint64(bits));
    EXPECT_EQ(column(QDate(2011, 3, 1), "BrDni").toInt(), 23);
    EXPECT_EQ(monthRows(), 1);
    EXPECT_GT(engine->cacheDrops, 0);
}

TEST_F(RabDniCalendarTest, FreeingTheControllerStoresTheShownMonth)
{
    {
        TQdCalendar calendar;
        calendar.SetDate(QDate(2011, 5, 1));
        TRabDniCalendarController controller;
        calendar.SetController(&controller);
        controller.SetDatabaseName(firm);
        EXPECT_EQ(monthRows(), 0);
        // The calendar outlives the controller in this block, as locals are destroyed in reverse
        // order, so the controller is detached first. The row is expected once the block has
        // ended.
        calendar.SetController(nullptr);
    }
    EXPECT_EQ(column(QDate(2011, 5, 1), "BrDni").toInt(), CountDayBits(DefaultWorkDayBits(QDate(2011, 5, 1))));
    EXPECT_EQ(column(QDate(2011, 5, 1), "MRZ").toDouble(), 240.0);
}

/*
 * Drives the month dialogs as a user would and then checks the rows or records they leave behind.
 * Modal dialogs block their caller, so each test hands a ModalDriver a function that clicks and
 * checks while the dialog is open, and looks at the result once the call returns. Other tests hold
 * the form themselves and show it without blocking, which lets them try again after a refusal.
 * Warnings and errors are read from the sink, which collects them across a whole test. The last
 * two tests cover the replaceable prompts object and need no database.
 */
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "DayBits.h"
#include "IMonthDataPrompts.h"
#include "ModalDriver.h"
#include "MonthDataFixture.h"
#include "QdDates.h"
#include "TBroiRabDni.h"
#include "TExtInfoGridDelegate.h"
#include "TExtInfoSetupForm.h"
#include "TIzplatNaForm.h"
#include "TQdCalendar.h"
#include "TRabDniCalendarController.h"

namespace {

// The warnings are compared word for word. This one asks for the working days to be marked in the
// calendar on the right, the next for the MRZ to be set for all months.
const QString s_noWorkDays = QStringLiteral("Посочете кои дни са работни от календара в дясно");
const QString s_noWage = QStringLiteral("Задайте МРЗ за всички месеци");

// Each cell of the column must already have an item, because item() gives null for a cell that was
// never filled.
QStringList columnTexts(const QTableWidget *grid, int column)
{
    QStringList out;
    for (int row = 0; row < grid->rowCount(); ++row)
        out << grid->item(row, column)->text();
    return out;
}

// Turns a day into a point for pressMouse, assuming weeks that start on Monday and one heading row
// above the days. Example: 1 February 2011 is a Tuesday, so the index is 1 + 2 - 2 = 1, which is
// the second column of the first week. 5 March 2011 gives 5 + 2 - 2 = 5, the Saturday column.
QPoint dayCentre(const TQdCalendar &calendar, int day)
{
    const int index = day + QDate(calendar.Year(), calendar.Month(), 1).dayOfWeek() - 2;
    return QPoint((index % 7) * calendar.CellWidth() + calendar.CellWidth() / 2,
                  (1 + index / 7) * calendar.CellHeight() + calendar.CellHeight() / 2);
}

// Asks the delegate for the style of a cell directly, so the colour is known without painting. The
// cast is unchecked and holds only for a grid that uses TExtInfoGridDelegate.
QColor textColour(const QTableWidget *grid, int row, int column)
{
    auto *delegate = static_cast<TExtInfoGridDelegate *>(grid->itemDelegate());
    QStyleOptionViewItem option;
    delegate->StyleCell(option, grid->model()->index(row, column));
    return option.palette.color(QPalette::Text);
}

class MonthDataFormsTest : public MonthDataFixture
{
protected:
    // December 2010 to February 2011, every month stored with Monday to Friday.
    void addWinter()
    {
        // Each row starts at 240 and the tests type other wages, so a row still at 240 afterwards
        // shows that nothing was kept for it.
        for (const QDate &month : {QDate(2010, 12, 1), QDate(2011, 1, 1), QDate(2011, 2, 1)})
            addMonth(month, DefaultWorkDayBits(month), 240);
    }
    // The wages used are whole numbers, which a double holds exactly, so tests may compare with
    // plain equality.
    double wage(const QDate &month) const { return column(month, "MRZ").toDouble(); }
};

} // namespace

// Starts with a row for January only, so one run covers a month that is entered on opening, one
// already stored and one still without days.
TEST_F(MonthDataFormsTest, RangeAcrossAYearEndIsEnteredRowByRowAndWritten)
{
    // 250 differs from the engine's 240, which tells a stored wage from a default one in the grid.
    addMonth(QDate(2011, 1, 1), DefaultWorkDayBits(QDate(2011, 1, 1)), 250);
    // Set at the very end of the driver's function. Without it the test could pass although the
    // dialog never opened or the checks stopped halfway.
    bool checked = false;
    ModalDriver<TExtInfoSetupForm> driver([&](TExtInfoSetupForm &form) {
        QTableWidget *grid = form.Grid();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Месеци"));
        EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Об.бр.дни"));
        EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Раб.дни"));
        EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), QStringLiteral("МРЗ"));
        EXPECT_EQ(form.OkButton()->text(), QStringLiteral("Добре"));
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ(columnTexts(grid, 0), (QStringList{"12.2010", "1.2011", "2.2011"}));
        EXPECT_EQ(columnTexts(grid, 1), (QStringList{"31", "31", "28"}));
        // The first row is entered: December gets its row with Monday to Friday.
        EXPECT_EQ(columnTexts(grid, 2), (QStringList{"23", "21", "0"}));
        EXPECT_EQ(columnTexts(grid, 3), (QStringList{"240", "250", "240"}));
        EXPECT_EQ(grid->currentRow(), 0);
        EXPECT_EQ(grid->currentColumn(), 3);
        EXPECT_EQ(form.MonthLabel()->text(), QStringLiteral("Месец: 12 / Година: 2010"));
        EXPECT_EQ(textColour(grid, 2, 2), QColor(Qt::red)) << "a month without working days";
        EXPECT_NE(textColour(grid, 1, 2), QColor(Qt::red));
        EXPECT_TRUE(grid->item(1, 3)->flags() & Qt::ItemIsEditable);
        // The day count cannot be typed or selected; it changes through the calendar.
        EXPECT_FALSE(grid->item(1, 2)->flags() & (Qt::ItemIsEditable | Qt::ItemIsSelectable));

        // February has no working days yet: the warning enters it.
        form.OkButton()->click();
        // The first click on OK is refused because February still counts 0 days. Entering its row
        // then fills in Monday to Friday, which makes 20.
        EXPECT_EQ(sink.texts(), QStringList{s_noWorkDays});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(grid->currentRow(), 2);
        EXPECT_EQ(form.MonthLabel()->text(), QStringLiteral("Месец: 2 / Година: 2011"));
        EXPECT_EQ(grid->item(2, 2)->text(), QStringLiteral("20"));

        // A click on the calendar takes 1 February off.
        pressMouse(form.Calendar(), dayCentre(*form.Calendar(), 1));
        EXPECT_EQ(grid->item(2, 2)->text(), QStringLiteral("19"));
        // Changes a row other than the current one, so the write has to cover the whole range and
        // not just the month on show.
        grid->item(1, 3)->setText(QStringLiteral("260"));
        form.OkButton()->click();
        EXPECT_FALSE(form.isVisible());
        checked = true;
    });
    EXPECT_TRUE(ExecuteExtInfoSetup(QDate(2010, 12, 1), QDate(2011, 2, 1)));
    ASSERT_TRUE(checked);
    // Still the single warning from the first click, so the second one went through without a
    // message.
    EXPECT_EQ(sink.texts(), QStringList{s_noWorkDays});

    // Rebuilds the expected mask: 20 weekdays less Tuesday the 1st leaves the 19 days checked
    // below.
    TDayBits february = DefaultWorkDayBits(QDate(2011, 2, 1));
    SetDayBit(february, 1, false);
    // One row existed at the start; December and February were added by the dialog.
    EXPECT_EQ(monthRows(), 3);
    EXPECT_EQ(column(QDate(2010, 12, 1), "BrDni").toInt(), 23);
    EXPECT_EQ(wage(QDate(2010, 12, 1)), 240.0);
    EXPECT_EQ(column(QDate(2011, 1, 1), "BrDni").toInt(), 21);
    EXPECT_EQ(wage(QDate(2011, 1, 1)), 260.0);
    EXPECT_EQ(column(QDate(2011, 2, 1), "BrDni").toInt(), 19);
    EXPECT_EQ(column(QDate(2011, 2, 1), "RabDniBits").toLongLong(), qint64(february));
    EXPECT_GT(engine->cacheDrops, 0);
}

// With the first month after the last there is no range to edit. The driver would accept a dialog
// that opened by mistake, so the test would fail at ran() instead of waiting for input.
TEST_F(MonthDataFormsTest, FirstMonthAfterTheLastShowsNothing)
{
    ModalDriver<TExtInfoSetupForm> driver([](TExtInfoSetupForm &form) { form.done(QDialog::Accepted); });
    EXPECT_FALSE(ExecuteExtInfoSetup(QDate(2011, 3, 1), QDate(2011, 2, 1)));
    EXPECT_FALSE(driver.ran());
    EXPECT_EQ(monthRows(), 0);
}

// One bad wage blocks the entire range. Zero, decimals with either separator, an empty cell and
// plain text are all refused with the same warning.
TEST_F(MonthDataFormsTest, WageThatIsNoWholeNumberKeepsTheDialogOnItsRow)
{
    addWinter();
    struct Case { const char *name; const char *text; } cases[] = {
        {"zero", "0"}, {"decimal", "240.50"}, {"decimal_comma", "240,5"}, {"empty", ""}, {"text", "МРЗ"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The sink keeps its messages between cases, so it is emptied for the comparison with
        // exactly one warning to hold.
        sink.clear();
        TExtInfoSetupForm form(QDate(2010, 12, 1), QDate(2011, 2, 1));
        form.show();
        // The row before the bad one gets a valid new wage. That it still reads 240 in the
        // database shows the check runs over the range before anything is written.
        form.Grid()->item(0, 3)->setText(QStringLiteral("300"));
        form.Grid()->item(1, 3)->setText(QString::fromUtf8(c.text));
        form.OkButton()->click();
        EXPECT_EQ(sink.texts(), QStringList{s_noWage});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.Grid()->currentRow(), 1);
        EXPECT_EQ(form.MonthLabel()->text(), QStringLiteral("Месец: 1 / Година: 2011"));
        EXPECT_EQ(wage(QDate(2010, 12, 1)), 240.0) << "nothing of the range is written";
        // The refusal leaves typed values in the grid, so the user need not enter them again.
        EXPECT_EQ(form.Grid()->item(0, 3)->text(), QStringLiteral("300"));
    }
}

// Closing the window follows the same path of checks and writing as OK, but the result stays
// Rejected. Callers therefore cannot read a false result as "nothing changed".
TEST_F(MonthDataFormsTest, CloseBoxChecksAndWritesButIsNoOk)
{
    addWinter();
    TExtInfoSetupForm form(QDate(2010, 12, 1), QDate(2011, 2, 1));
    form.show();
    form.Grid()->item(2, 3)->setText(QStringLiteral("0"));
    // With a wage of 0 the close is refused: the window stays up and moves to the offending row.
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(sink.texts(), QStringList{s_noWage});
    EXPECT_EQ(form.Grid()->currentRow(), 2);

    form.Grid()->item(2, 3)->setText(QStringLiteral("280"));
    form.close();
    EXPECT_FALSE(form.isVisible());
    // Rejected, although the 280 has reached the database, as the next line shows.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(wage(QDate(2011, 2, 1)), 280.0);

    // Through the modal call: written, and reported as not confirmed.
    ModalDriver<TExtInfoSetupForm> driver([](TExtInfoSetupForm &shown) {
        shown.Grid()->item(0, 3)->setText(QStringLiteral("290"));
        shown.close();
    });
    EXPECT_FALSE(ExecuteExtInfoSetup(QDate(2010, 12, 1), QDate(2011, 2, 1)));
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(wage(QDate(2010, 12, 1)), 290.0);
}

// The range is written as one unit: when one month fails, the others keep their old wages, the
// dialog stays on the failing row, and the same form can be confirmed again.
TEST_F(MonthDataFormsTest, FailingMonthRollsTheRangeBackAndKeepsTheValues)
{
    addWinter();
    TExtInfoSetupForm form(QDate(2010, 12, 1), QDate(2011, 2, 1));
    form.show();
    // Makes the database itself refuse the January update, a failure the dialog's own checks
    // cannot foresee. The other two months are not touched by the trigger.
    db().exec(QStringLiteral("create trigger refuse_january before update on dolmExt "
                             "when old.Godina_Mesec = '2011-01-01' "
                             "begin select raise(abort, 'януари е заключен'); end"));
    form.Grid()->item(0, 3)->setText(QStringLiteral("300"));
    form.Grid()->item(1, 3)->setText(QStringLiteral("305"));
    form.Grid()->item(2, 3)->setText(QStringLiteral("310"));
    form.OkButton()->click();

    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtError);
    // The text raised by the trigger has to reach the user inside the error message.
    EXPECT_TRUE(sink.messages()[0].text.contains(QStringLiteral("януари е заключен")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Grid()->currentRow(), 1);
    EXPECT_EQ(form.MonthLabel()->text(), QStringLiteral("Месец: 1 / Година: 2011"));
    // All three months must be back at 240, including those the trigger would have let through.
    for (const QDate &month : {QDate(2010, 12, 1), QDate(2011, 1, 1), QDate(2011, 2, 1)})
        EXPECT_EQ(wage(month), 240.0) << month.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(columnTexts(form.Grid(), 3), (QStringList{"300", "305", "310"}));

    // With the obstacle gone, a second click on the same form writes the values still in the grid,
    // with no retyping.
    db().exec(QStringLiteral("drop trigger refuse_january"));
    form.OkButton()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(wage(QDate(2010, 12, 1)), 300.0);
    EXPECT_EQ(wage(QDate(2011, 1, 1)), 305.0);
    EXPECT_EQ(wage(QDate(2011, 2, 1)), 310.0);
}

// The count on the label follows the calendar, and both buttons store the days. The second half
// relies on the row left by the first.
TEST_F(MonthDataFormsTest, BroiRabDniShowsAndStoresTheCount)
{
    {
        TBroiRabDni dialog;
        dialog.SetYear(2011);
        dialog.SetMonth(3);
        // Setting year and month alone does not bring the count up to date; the 23 weekdays of
        // March appear once the dialog is shown.
        EXPECT_EQ(dialog.CountLabel()->text(), QStringLiteral("1"));
        ModalDriver<TBroiRabDni> driver([](TBroiRabDni &shown) {
            EXPECT_EQ(shown.windowTitle(), QStringLiteral("Работни дни"));
            EXPECT_EQ(shown.findChild<QLabel *>(QStringLiteral("lbl_Year"))->text(), QStringLiteral("Година: 2011"));
            EXPECT_EQ(shown.findChild<QLabel *>(QStringLiteral("lbl_Month"))->text(), QStringLiteral("Месец: 3"));
            EXPECT_EQ(shown.CountLabel()->text(), QStringLiteral("23"));
            EXPECT_FALSE(shown.CancelButton()->isVisible());
            // 1 March 2011 is a Tuesday, so the press takes a working day off and 23 becomes 22.
            pressMouse(shown.Calendar(), dayCentre(*shown.Calendar(), 1));
            EXPECT_EQ(shown.CountLabel()->text(), QStringLiteral("22"));
            shown.OkButton()->click();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    }
    EXPECT_EQ(monthRows(), 1);
    EXPECT_EQ(column(QDate(2011, 3, 1), "BrDni").toInt(), 22);

    // "Отказ" when offered: the days shown are written all the same.
    TBroiRabDni dialog;
    dialog.SetYear(2011);
    dialog.SetMonth(3);
    dialog.SetCancelVisible(true);
    ModalDriver<TBroiRabDni> driver([](TBroiRabDni &shown) {
        // A new dialog starts from the stored 22 and not from the 23 weekdays of the month.
        EXPECT_EQ(shown.CountLabel()->text(), QStringLiteral("22"));
        EXPECT_TRUE(shown.CancelButton()->isVisible());
        EXPECT_EQ(shown.CancelButton()->text(), QStringLiteral("Отказ"));
        // 5 March is a Saturday and was off, so the press adds a day and the stored count goes
        // from 22 to 23 despite the cancel.
        pressMouse(shown.Calendar(), dayCentre(*shown.Calendar(), 5));
        shown.CancelButton()->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(column(QDate(2011, 3, 1), "BrDni").toInt(), 23);
    EXPECT_EQ(monthRows(), 1) << "creating the dialog writes no other month";
}

// Saving changes the pay date and nothing else in the month's record, and a blank date counts as a
// valid choice. Cancelling stores nothing and hands back the blank date.
TEST_F(MonthDataFormsTest, PayDateIsStoredOnSaveOnly)
{
    TMesecInfo april;
    april.ObBrDni = 30;
    april.BrDni = 21;
    april.MRZ = Currency::fromInt(240);
    april.RabDniBits = DefaultWorkDayBits(QDate(2011, 4, 1));
    april.IzplatNa = QDate(2011, 4, 5);
    struct Case {
        const char *name;
        bool save;
        QDate chosen; // null: the blank date
        bool result;
        QDate returned;
    } cases[] = {
        {"save", true, QDate(2011, 5, 10), true, QDate(2011, 5, 10)},
        {"save_blank", true, QDate(), true, EmptyDate()},
        {"cancel", false, QDate(2011, 5, 10), false, EmptyDate()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with the same record and an empty list of stores, so an earlier save
        // cannot leak into the next one.
        engine->records[{2011, 4}] = april;
        engine->saved.clear();
        ModalDriver<TIzplatNaForm> driver([&](TIzplatNaForm &form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Заплатите за изплатени на дата"));
            EXPECT_EQ(form.Date(), QDate(2011, 4, 5));
            EXPECT_EQ(form.SaveButton()->text(), QStringLiteral("Запис"));
            EXPECT_EQ(form.CancelButton()->text(), QStringLiteral("Отказ"));
            form.SetDate(c.chosen.isValid() ? c.chosen : EmptyDate());
            if (c.chosen.isNull()) {
                EXPECT_EQ(form.DateEdit()->text().trimmed(), QString());
            }
            (c.save ? form.SaveButton() : form.CancelButton())->click();
        });
        // A date that no case expects, so the check below proves the call sets it on cancel as
        // well.
        QDate date(2000, 1, 1);
        // The 20th is passed on purpose: the record is found by year and month, whatever the day.
        EXPECT_EQ(ExecuteIzplatNa(QDate(2011, 4, 20), date), c.result);
        EXPECT_TRUE(driver.ran());
        EXPECT_EQ(date, c.returned);
        if (c.save) {
            // Exactly one store, and the whole record is compared, so a save that lost the wage or
            // the day bits would fail here.
            ASSERT_EQ(engine->saved.size(), 1u);
            TMesecInfo expected = april;
            expected.IzplatNa = c.returned;
            EXPECT_TRUE(engine->saved[0] == expected);
        } else {
            EXPECT_TRUE(engine->saved.empty());
            // The inner parentheses are needed because the comma in {2011, 4} would otherwise
            // split the macro's argument.
            EXPECT_TRUE((engine->records[{2011, 4}] == april));
        }
    }
}

// Without replacement prompts the answer is false. A replacement holds for the life of the scoped
// object, and setting one returns the one it displaced.
TEST(MonthDataPromptsTest, DefaultShowsNothingAndScopedPromptsAreRestored)
{
    EXPECT_FALSE(MonthDataPrompts().EditMonthData(QDate(2011, 1, 1), QDate(2011, 2, 1)));
    EXPECT_FALSE(MonthDataPrompts().EditPastMonths(QDate(2011, 1, 1), QStringLiteral("7501010000")));

    // The answers depend on the arguments, so a true result also shows that they were passed on.
    struct Yes final : IMonthDataPrompts {
        bool EditMonthData(QDate first, QDate last) override { return first < last; }
        bool EditPastMonths(QDate, const QString &egn) override { return !egn.isEmpty(); }
    } yes;
    {
        const ScopedMonthDataPrompts scoped(&yes);
        EXPECT_EQ(&MonthDataPrompts(), &yes);
        EXPECT_TRUE(MonthDataPrompts().EditMonthData(QDate(2011, 1, 1), QDate(2011, 2, 1)));
        Yes inner;
        // inner dies at the end of this block, so yes is put back before that; the scoped object
        // then restores what was there before it.
        EXPECT_EQ(SetMonthDataPrompts(&inner), &yes);
        EXPECT_EQ(SetMonthDataPrompts(&yes), &inner);
    }
    EXPECT_NE(&MonthDataPrompts(), &yes);
    EXPECT_FALSE(MonthDataPrompts().EditPastMonths(QDate(2011, 1, 1), QStringLiteral("7501010000")));
}

// The working-days prompt answers false by default, both with no prompts installed and with an
// implementation that does not override it.
TEST(MonthDataPromptsTest, MonthWorkDaysShowNothingUnlessThePromptsOfferThem)
{
    EXPECT_FALSE(MonthDataPrompts().EditMonthWorkDays(QDate(2011, 3, 1)));

    // Prompts without the working-days window of their own.
    struct RangeOnly final : IMonthDataPrompts {
        bool EditMonthData(QDate, QDate) override { return true; }
        bool EditPastMonths(QDate, const QString &) override { return true; }
    } rangeOnly;
    const ScopedMonthDataPrompts scoped(&rangeOnly);
    EXPECT_FALSE(MonthDataPrompts().EditMonthWorkDays(QDate(2011, 3, 1)));
}

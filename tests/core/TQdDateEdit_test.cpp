// The date edit that may stay blank: typing, clearing, the range and the calendar.

#include <string>

#include <QAction>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "QdDates.h"
#include "TQdDateEdit.h"

namespace {

// The dates reported by dateChanged, in order.
QList<QDate> reported(const QSignalSpy &spy)
{
    // A spy is a list with one entry per emission, each entry holding that signal's arguments; the
    // date is the first.
    QList<QDate> dates;
    for (const QList<QVariant> &arguments : spy)
        dates << arguments.at(0).toDate();
    return dates;
}

// The clerk replaces the whole text by the keys and presses Enter.
void typeOver(TQdDateEdit &edit, const char *keys)
{
    // With everything selected the first key replaces the old text, so no separate deletion comes
    // in between. Enter then ends the editing, which is when an unfinished or refused text gives
    // way to the date held.
    edit.selectAll();
    QTest::keyClicks(&edit, QString::fromLatin1(keys));
    QTest::keyClick(&edit, Qt::Key_Return);
}

TEST(TQdDateEditTest, StartsBlankAndShowsTheEmptyDateBlank)
{
    TQdDateEdit edit;
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(edit.date(), EmptyDate());

    // The spy starts after the checks of the blank state and counts through to the end of the
    // test, so the later total includes this first date.
    QSignalSpy changes(&edit, &TQdDateEdit::dateChanged);
    edit.setDate(QDate(2011, 3, 5));
    EXPECT_EQ(edit.text(), QStringLiteral("05.03.2011"));
    EXPECT_EQ(edit.date(), QDate(2011, 3, 5));
    edit.setDate(QDate(2011, 3, 5));
    EXPECT_EQ(reported(changes), QList<QDate>{QDate(2011, 3, 5)}) << "the same date again is no change";

    // Both the empty date and a null QDate blank the edit, and both read back as EmptyDate(). The
    // first pass sets a date already held, so it adds one signal; the second pass adds two. With
    // the one from before the loop that makes 4.
    for (const QDate &empty : {EmptyDate(), QDate()}) {
        edit.setDate(QDate(2011, 3, 5));
        edit.setDate(empty);
        EXPECT_EQ(edit.text(), QString());
        EXPECT_EQ(edit.date(), EmptyDate());
        EXPECT_TRUE(edit.isEmpty());
    }
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(reported(changes).last(), EmptyDate());
}

// One row of the typing table. A null date stands for blank in both start and date, so a row can
// be written with {}; the test turns it into EmptyDate() before comparing.
struct TypingCase {
    const char *name;
    QDate start;   // null: blank
    const char *keys;
    QString shown; // after Enter
    QDate date;    // null: the empty date
    // True means exactly one dateChanged during the typing and Enter, false means none.
    bool changed;
};

class TQdDateEditTyping : public testing::TestWithParam<TypingCase> {};

TEST_P(TQdDateEditTyping, TakesOnlyAWholeDateWithinTheRange)
{
    const TypingCase &c = GetParam();
    TQdDateEdit edit;
    edit.setDate(c.start);
    // Created after the start date is set, so only what the typing causes is counted. A single
    // signal for a date typed over another also shows that the passing half-typed texts reported
    // nothing and that Enter did not report the date again.
    QSignalSpy changes(&edit, &TQdDateEdit::dateChanged);
    typeOver(edit, c.keys);
    EXPECT_EQ(edit.text(), c.shown);
    EXPECT_EQ(edit.date(), c.date.isNull() ? EmptyDate() : c.date);
    EXPECT_EQ(changes.count(), c.changed ? 1 : 0);
    if (c.changed) {
        EXPECT_EQ(reported(changes).last(), edit.date());
    }
}

// Each row gives the name, start date, keys, text after Enter, resulting date and whether a change
// is reported. A refused text falls back to what was held before: 31022011 names a day February
// lacks, so a blank edit stays blank and one holding 15.03.2011 shows that again. 01011899 is a
// real date but lies before the default range. 1504 has no year, so it is unfinished, not wrong.
INSTANTIATE_TEST_SUITE_P(
    Table, TQdDateEditTyping,
    testing::Values(
        TypingCase{"digits_only_get_their_points", {}, "15032011", QStringLiteral("15.03.2011"), QDate(2011, 3, 15), true},
        TypingCase{"points_typed_as_well", {}, "15.03.2011", QStringLiteral("15.03.2011"), QDate(2011, 3, 15), true},
        TypingCase{"one_digit_day_and_month", {}, "1.3.2011", QStringLiteral("01.03.2011"), QDate(2011, 3, 1), true},
        TypingCase{"another_date_over_a_date", QDate(2011, 3, 15), "01042011", QStringLiteral("01.04.2011"),
                   QDate(2011, 4, 1), true},
        TypingCase{"no_such_day_leaves_it_blank", {}, "31022011", QString(), {}, false},
        TypingCase{"no_such_day_keeps_the_date", QDate(2011, 3, 15), "31022011", QStringLiteral("15.03.2011"),
                   QDate(2011, 3, 15), false},
        TypingCase{"before_the_range", {}, "01011899", QString(), {}, false},
        TypingCase{"unfinished_keeps_the_date", QDate(2011, 3, 15), "1504", QStringLiteral("15.03.2011"),
                   QDate(2011, 3, 15), false},
        TypingCase{"letters_are_not_typed", {}, "ab", QString(), {}, false},
        TypingCase{"three_digit_day_is_not_typed", {}, "1.123", QString(), {}, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TQdDateEditTest, ADateIsTakenAsSoonAsItIsWhole)
{
    TQdDateEdit edit;
    QSignalSpy changes(&edit, &TQdDateEdit::dateChanged);
    // The points are put in while typing: seven digits give 28.02.201. The eighth completes the
    // year and the date is taken without Enter.
    QTest::keyClicks(&edit, QStringLiteral("2802201"));
    EXPECT_EQ(edit.text(), QStringLiteral("28.02.201"));
    EXPECT_TRUE(edit.isEmpty()) << "a year of three digits is no date yet";
    QTest::keyClicks(&edit, QStringLiteral("2"));
    EXPECT_EQ(edit.date(), QDate(2012, 2, 28)) << "taken before the editing ends";
    // Takes the last digit away again, leaving 28.02.201. The date held stays, so the spy still
    // has one entry at the end.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.date(), QDate(2012, 2, 28)) << "an unfinished text changes nothing";
    EXPECT_EQ(reported(changes), QList<QDate>{QDate(2012, 2, 28)});
}

struct ClearingCase {
    const char *name;
    // A plain function pointer; the lambdas in the table capture nothing and therefore convert to
    // it.
    void (*clear)(TQdDateEdit &edit);
};

class TQdDateEditClearing : public testing::TestWithParam<ClearingCase> {};

// An entirely empty text counts as a wish for no date, while a partly deleted one keeps the date
// held. Whichever way the text is cleared, the empty date is reported once, and Enter afterwards
// must not bring back 15.03.2011 or report a second time.
TEST_P(TQdDateEditClearing, MakesTheEditBlank)
{
    TQdDateEdit edit;
    edit.setDate(QDate(2011, 3, 15));
    QSignalSpy changes(&edit, &TQdDateEdit::dateChanged);
    GetParam().clear(edit);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), QString());
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_EQ(edit.date(), EmptyDate());
    EXPECT_EQ(reported(changes), QList<QDate>{EmptyDate()});
}

INSTANTIATE_TEST_SUITE_P(
    Table, TQdDateEditClearing,
    testing::Values(
        ClearingCase{"delete_on_the_whole_text",
                     [](TQdDateEdit &edit) {
                         edit.selectAll();
                         QTest::keyClick(&edit, Qt::Key_Delete);
                     }},
        ClearingCase{"backspace_on_the_whole_text",
                     [](TQdDateEdit &edit) {
                         edit.selectAll();
                         QTest::keyClick(&edit, Qt::Key_Backspace);
                     }},
        ClearingCase{"the_clear_button",
                     [](TQdDateEdit &edit) {
                         // Qt's line edit gives its built-in clear action this object name. The
                         // button itself has to be found through its default action, since the
                         // test must click it as a user would.
                         auto *clear = edit.findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction"));
                         QToolButton *button = nullptr;
                         for (QToolButton *child : edit.findChildren<QToolButton *>())
                             if (clear && child->defaultAction() == clear)
                                 button = child;
                         // An assertion inside a lambda only leaves the lambda. Here it keeps the
                         // null pointer from being used; the checks in the test body still run
                         // afterwards.
                         ASSERT_NE(button, nullptr);
                         button->click();
                     }},
        ClearingCase{"cleared_by_code", [](TQdDateEdit &edit) { edit.clear(); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TQdDateEditTest, TheRangeBindsTypedAndSetDatesButNotTheEmptyDate)
{
    TQdDateEdit edit;
    // The two ways in treat an outside date differently. A date set by code is moved to the nearer
    // end, so 05.05.2010 becomes 01.01.2011, while a typed one is refused and the date held stays.
    edit.setDateRange(QDate(2011, 1, 1), QDate(2011, 12, 31));
    edit.setDate(QDate(2010, 5, 5));
    EXPECT_EQ(edit.date(), QDate(2011, 1, 1)) << "moved to the nearer end";
    edit.setDate(QDate(2012, 5, 5));
    EXPECT_EQ(edit.date(), QDate(2011, 12, 31));
    typeOver(edit, "05052012");
    EXPECT_EQ(edit.date(), QDate(2011, 12, 31)) << "a typed date after the range is refused";
    typeOver(edit, "31122011");
    EXPECT_EQ(edit.date(), QDate(2011, 12, 31));
    typeOver(edit, "01012011");
    EXPECT_EQ(edit.date(), QDate(2011, 1, 1)) << "both ends belong to the range";
    // The empty date is not moved to an end of the range, so a range does not make the field
    // compulsory.
    edit.setDate(EmptyDate());
    EXPECT_TRUE(edit.isEmpty()) << "the empty date stays allowed";

    edit.setDate(QDate(2011, 6, 1));
    // 01.06.2011 lies before the new range and moves to its first day. The pop-up calendar has to
    // get the same limits.
    edit.setDateRange(QDate(2011, 7, 1), QDate(2011, 7, 31));
    EXPECT_EQ(edit.date(), QDate(2011, 7, 1)) << "a narrower range moves the date held";
    EXPECT_EQ(edit.calendarWidget()->minimumDate(), QDate(2011, 7, 1));
    EXPECT_EQ(edit.calendarWidget()->maximumDate(), QDate(2011, 7, 31));
}

TEST(TQdDateEditTest, TheCalendarOpensOnTheDateAndTakesTheDayClicked)
{
    TQdDateEdit edit;
    edit.show();
    QSignalSpy changes(&edit, &TQdDateEdit::dateChanged);
    QTest::keyClick(&edit, Qt::Key_F4);
    QCalendarWidget *calendar = edit.calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate()) << "a blank edit opens on today";
    // Emitting the signal stands in for a mouse click on a day, so the test need not know where
    // the day is drawn.
    emit calendar->clicked(QDate(2011, 3, 8));
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(edit.date(), QDate(2011, 3, 8));
    EXPECT_EQ(edit.text(), QStringLiteral("08.03.2011"));

    // Alt+Down is the second key that opens the calendar. The same widget is expected to appear
    // again, now on the date held.
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2011, 3, 8));
    // Hides the pop-up around the calendar, as when the user closes it without choosing. No date
    // may be taken from it.
    calendar->parentWidget()->hide();
    EXPECT_EQ(edit.date(), QDate(2011, 3, 8)) << "closed without a click";
    EXPECT_EQ(reported(changes), QList<QDate>{QDate(2011, 3, 8)});

    edit.setReadOnly(true);
    // Called directly, so the refusal is tested in showCalendar() itself and not just in the key
    // handling.
    edit.showCalendar();
    EXPECT_FALSE(calendar->isVisible()) << "a read-only edit opens no calendar";
}

TEST(TQdDateEditTest, ATextBeingTypedStaysWhileTheSameDateIsShownAgain)
{
    // A form refreshing its fields while the clerk types shows the date held again.
    TQdDateEdit edit;
    edit.setDate(QDate(2011, 3, 15));
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    // The case depends on the edit having the keyboard focus, and a widget gets that only in an
    // active window. Without it the test stops here, before the checks that rely on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    ASSERT_TRUE(edit.hasFocus());
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("1604"));
    // The date held is still 15.03.2011, as 16.04. is unfinished. Setting the same date must
    // therefore not wipe out the typing, while a different date does replace it.
    edit.setDate(QDate(2011, 3, 15));
    EXPECT_EQ(edit.text(), QStringLiteral("16.04."));
    edit.setDate(QDate(2011, 3, 20));
    EXPECT_EQ(edit.text(), QStringLiteral("20.03.2011")) << "another date replaces the text";
}

} // namespace

/*
 * Checks the dialog that asks which month to copy, into which range of months and in what way, and
 * then the copying itself. The form holds its input as typed text and turns it into settings with
 * real dates only when the copy button accepts it; a refused input leaves both the text and the
 * settings alone. TMonthCarryOver::ExecuteDialog wraps the form and returns 1 for copy and 2 for
 * cancel. The fixture tests at the end call Execute and TargetLocked through the IMonthCarryOver
 * interface on stored rows.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "ModalDriver.h"
#include "MonthLock.h"
#include "PayrollMonthsFixture.h"
#include "RecordingMessageSink.h"
#include "TMonthCarryOver.h"
#include "TPrehvurlForm.h"

namespace {

// Returns null for an unknown object name, and the callers use the result unchecked, so the names
// must match those set in the form.
QLineEdit *edit(QWidget &form, const char *name)
{
    return form.findChild<QLineEdit *>(QLatin1String(name));
}

// A valid input: March 2011 into April to June, ask, both kinds.
TPrehvurlInput validInput()
{
    TPrehvurlInput input;
    input.FromMesec = QStringLiteral("3");
    input.FromGodina = QStringLiteral("2011");
    input.ToMesecBeg = QStringLiteral("4");
    input.ToGodinaBeg = QStringLiteral("2011");
    input.ToMesecEnd = QStringLiteral("6");
    input.ToGodinaEnd = QStringLiteral("2011");
    input.CopyWayItem = 0;
    // The spaces are deliberate: a refused input must show them unchanged, while an accepted one
    // must store the number without them.
    input.EGN = QStringLiteral("  7501011232 ");
    return input;
}

// One refusal: change spoils a valid input in a single respect, so the message and the focused
// control can be put down to that alone. The lambdas in the table capture nothing and therefore
// convert to a plain function pointer. The name also becomes part of the test's name, so it must
// be unique and made of letters, digits and underscores.
struct BadInput {
    const char *name;
    void (*change)(TPrehvurlInput &);
    const char16_t *message;
    const char *control;
};
// Without this googletest would print a failing parameter as raw bytes. It is found by argument
// type, so it has to stay in the namespace of BadInput.
void PrintTo(const BadInput &c, std::ostream *os) { *os << c.name; }

class PrehvurlFormBadInput : public testing::TestWithParam<BadInput>
{
protected:
    RecordingMessageSink sink;
};

TEST_P(PrehvurlFormBadInput, WarnsFocusesTheControlAndKeepsEverythingAsTyped)
{
    const BadInput &c = GetParam();
    TPrehvurlInput input = validInput();
    c.change(input);
    TPrehvurlForm form;
    TPrehvurlSettings settings;
    form.SetSettings(settings);
    // The input goes in after the settings because SetSettings fills the same controls and would
    // overwrite it.
    form.SetInput(input);
    form.show();

    form.CopyButton()->click();

    // Exactly one message is expected: checking stops at the first fault.
    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf16(c.message)});
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
    // An assertion, since the next line dereferences the pointer.
    ASSERT_NE(form.focusWidget(), nullptr);
    EXPECT_EQ(form.focusWidget()->objectName(), QLatin1String(c.control));
    const TPrehvurlInput shown = form.Input();
    EXPECT_EQ(shown.FromMesec, input.FromMesec);
    EXPECT_EQ(shown.FromGodina, input.FromGodina);
    EXPECT_EQ(shown.ToMesecBeg, input.ToMesecBeg);
    EXPECT_EQ(shown.ToGodinaBeg, input.ToGodinaBeg);
    EXPECT_EQ(shown.ToMesecEnd, input.ToMesecEnd);
    EXPECT_EQ(shown.ToGodinaEnd, input.ToGodinaEnd);
    EXPECT_EQ(shown.EGN, input.EGN);
    EXPECT_EQ(shown.CopySluz, input.CopySluz);
    EXPECT_EQ(shown.CopySobst, input.CopySobst);
    // The settings began with an invalid source month, so a valid one here would mean that a
    // refused input had been stored.
    EXPECT_FALSE(form.Settings().FromMesec.isValid()) << "the settings unchanged";
}

// Month and year are judged as a pair, so a wrong year gives this same text and puts the focus on
// the month field.
const char16_t *const s_badMonth = u"Въведете коректна година и месец";

INSTANTIATE_TEST_SUITE_P(
    Table, PrehvurlFormBadInput,
    testing::Values(
        BadInput{"source_month_13", [](TPrehvurlInput &i) { i.FromMesec = QStringLiteral("13"); }, s_badMonth,
                 "edt_FromMesec"},
        BadInput{"source_year_text", [](TPrehvurlInput &i) { i.FromGodina = QStringLiteral("20x1"); }, s_badMonth,
                 "edt_FromMesec"},
        BadInput{"source_year_1899", [](TPrehvurlInput &i) { i.FromGodina = QStringLiteral("1899"); }, s_badMonth,
                 "edt_FromMesec"},
        BadInput{"first_month_0", [](TPrehvurlInput &i) { i.ToMesecBeg = QStringLiteral("0"); }, s_badMonth,
                 "edt_ToMesec_Beg"},
        BadInput{"first_year_2101", [](TPrehvurlInput &i) { i.ToGodinaBeg = QStringLiteral("2101"); }, s_badMonth,
                 "edt_ToMesec_Beg"},
        BadInput{"last_month_empty", [](TPrehvurlInput &i) { i.ToMesecEnd.clear(); }, s_badMonth, "edt_ToMesec_End"},
        BadInput{"first_after_last",
                 [](TPrehvurlInput &i) {
                     // July 2011 is later than the unchanged last month, June 2011.
                     i.ToMesecBeg = QStringLiteral("7");
                 },
                 u"Началната дата е късно от крайната дата", "edt_ToMesec_Beg"},
        BadInput{"source_in_range",
                 [](TPrehvurlInput &i) {
                     // The range becomes March to June and so begins with the source month.
                     // Together with the next case this shows that both ends belong to the range.
                     i.ToMesecBeg = QStringLiteral("3");
                 },
                 u"Опитвате се да прехвърлите данните към месеца, от който ги взимате", "edt_FromMesec"},
        BadInput{"source_is_the_last",
                 [](TPrehvurlInput &i) {
                     // The source moves to June, the last month of the unchanged range April to
                     // June.
                     i.FromMesec = QStringLiteral("6");
                 },
                 u"Опитвате се да прехвърлите данните към месеца, от който ги взимате", "edt_FromMesec"},
        BadInput{"nothing_to_copy",
                 [](TPrehvurlInput &i) {
                     // Either kind alone is enough for a copy, so both have to be switched off to
                     // be refused.
                     i.CopySluz = false;
                     i.CopySobst = false;
                 },
                 u"Задайте да се копират служителите и/или собственика", "cb_CopySluz"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PrehvurlForm, RadioItemsMapBothWaysAndAnUnknownWayRaises)
{
    // The radio buttons stand in another order than the stored ways: ways 2 and 3 change places,
    // so way 2 is item 3. Mixing up the two numbers would silently choose the wrong way of
    // copying.
    const int items[4] = {0, 1, 3, 2};
    for (int way = 0; way < 4; ++way) {
        EXPECT_EQ(CopyWayItem(way), items[way]);
        EXPECT_EQ(CopyWayOfItem(items[way]), way);
    }
    try {
        // Caught by hand instead of with EXPECT_THROW because the message is checked too; the next
        // line is reached only if nothing was raised.
        CopyWayItem(4);
        ADD_FAILURE() << "no exception";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("TPrehvurlForm.SetCopyWay: Not implemented"));
    }
    TPrehvurlSettings settings;
    settings.CopyWay = 2;
    TPrehvurlForm form;
    form.SetSettings(settings);
    // Way 2 must check button 3, which shows that SetSettings goes through the mapping.
    EXPECT_TRUE(form.findChild<QRadioButton *>(QStringLiteral("rg_CopyWay_3"))->isChecked());
    EXPECT_EQ(form.findChild<QRadioButton *>(QStringLiteral("rg_CopyWay_3"))->text(), QStringLiteral("Не препокривай"));
    EXPECT_EQ(form.findChild<QRadioButton *>(QStringLiteral("rg_CopyWay_0"))->text(),
              QStringLiteral("Питай преди да прeпокриеш"));
    settings.CopyWay = 7;
    EXPECT_THROW(form.SetSettings(settings), EQdException);
}

TEST(PrehvurlForm, LeavingTheFirstTargetMonthOrYearCopiesAValidOne)
{
    TPrehvurlForm form;
    form.SetSettings(TPrehvurlSettings());
    form.show();
    struct Step {
        const char *from, *to;
        QString typed, before, after;
    };
    // The first and third steps type a valid value, which is carried to the end field; 13 and 1800
    // are not valid, so that field keeps what it had.
    for (const Step &s : {Step{"edt_ToMesec_Beg", "edt_ToMesec_End", "5", "1", "5"},
                          Step{"edt_ToMesec_Beg", "edt_ToMesec_End", "13", "1", "1"},
                          Step{"edt_ToGodina_Beg", "edt_ToGodina_End", "2012", "2011", "2012"},
                          Step{"edt_ToGodina_Beg", "edt_ToGodina_End", "1800", "2011", "2011"}}) {
        SCOPED_TRACE(s.typed.toStdString());
        edit(form, s.to)->setText(s.before);
        edit(form, s.from)->setText(s.typed);
        // setText does not emit editingFinished, so leaving the field is imitated by emitting the
        // signal.
        emit edit(form, s.from)->editingFinished();
        EXPECT_EQ(edit(form, s.to)->text(), s.after);
    }
}

TEST(PrehvurlForm, ShownFromTheSettingsAndStoredBackOnCopy)
{
    RecordingMessageSink sink;
    TPrehvurlSettings settings;
    settings.FromMesec = QDate(2011, 3, 1);
    settings.CopyWay = 1;
    settings.CopySobst = false;
    ModalDriver<TPrehvurlForm> driver([](TPrehvurlForm &form) {
        EXPECT_EQ(edit(form, "edt_FromMesec")->text(), QStringLiteral("3"));
        EXPECT_EQ(edit(form, "edt_FromGodina")->text(), QStringLiteral("2011"));
        // A target month that was never set is shown as an empty field, not as some default date.
        EXPECT_TRUE(edit(form, "edt_ToMesec_Beg")->text().isEmpty());
        EXPECT_FALSE(form.findChild<QCheckBox *>(QStringLiteral("cb_CopySobst"))->isChecked());
        form.SetInput([] {
            TPrehvurlInput input = validInput();
            // Item 2 is stored as way 3. The way was 1 before, so the later check also proves that
            // the choice was replaced.
            input.CopyWayItem = 2;
            input.CopySobst = false;
            return input;
        }());
        form.CopyButton()->click();
    });
    // ExecuteDialog changes the caller's settings in place. Each typed month and year comes back
    // as the first day of that month.
    EXPECT_EQ(TMonthCarryOver().ExecuteDialog(settings), 1);
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(settings.FromMesec, QDate(2011, 3, 1));
    EXPECT_EQ(settings.ToMesecBeg, QDate(2011, 4, 1));
    EXPECT_EQ(settings.ToMesecEnd, QDate(2011, 6, 1));
    EXPECT_EQ(settings.CopyWay, 3);
    EXPECT_EQ(settings.EGN, QStringLiteral("7501011232"));
    EXPECT_TRUE(settings.CopySluz);
    EXPECT_FALSE(settings.CopySobst);
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST(PrehvurlForm, CancelChangesNothing)
{
    TPrehvurlSettings settings;
    settings.FromMesec = QDate(2011, 3, 1);
    settings.EGN = QStringLiteral("1");
    ModalDriver<TPrehvurlForm> driver([](TPrehvurlForm &form) {
        form.SetInput(validInput());
        form.CancelButton()->click();
    });
    // The form held a complete valid input when it was cancelled, so the unchanged settings show
    // that only the copy button stores anything.
    EXPECT_EQ(TMonthCarryOver().ExecuteDialog(settings), 2);
    EXPECT_EQ(settings.FromMesec, QDate(2011, 3, 1));
    EXPECT_FALSE(settings.ToMesecBeg.isValid());
    EXPECT_EQ(settings.EGN, QStringLiteral("1"));
    EXPECT_EQ(settings.CopyWay, 0);
}

// The carry-over object runs the real carry-over.
class MonthCarryOverTest : public PayrollMonthsFixture
{
};

TEST_F(MonthCarryOverTest, ExecuteCopiesTheRows)
{
    storeRow(march, 3, egnA);
    TPrehvurlSettings settings;
    settings.FromMesec = march;
    settings.ToMesecBeg = april;
    settings.ToMesecEnd = april;
    // Way 2 leaves existing rows alone, which the second Execute below relies on.
    settings.CopyWay = 2;
    TMonthCarryOver carryOver;
    IMonthCarryOver &seam = carryOver;
    EXPECT_TRUE(seam.Execute(settings));
    EXPECT_EQ(monthRows(april), QStringList{egnA + QStringLiteral("#3")});
    // April already holds the person after the first run, so nothing is copied and the result is
    // false.
    EXPECT_FALSE(seam.Execute(settings)) << "the person is already there";
}

TEST_F(MonthCarryOverTest, TargetLockedNamesTheFirstLockedMonthOfTheRange)
{
    TPrehvurlSettings settings;
    settings.FromMesec = march;
    settings.ToMesecBeg = april;
    settings.ToMesecEnd = june;
    TMonthCarryOver carryOver;
    IMonthCarryOver &seam = carryOver;
    EXPECT_FALSE(seam.TargetLocked(settings));
    // June is locked before May on purpose: the warning must name the earliest locked month of the
    // range, not the one locked first.
    SetMonthLock(db(), true, june);
    SetMonthLock(db(), true, may);
    EXPECT_TRUE(seam.TargetLocked(settings));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Месец 5/2011 е заключен и промените са забранени!")});
    // TargetLocked only asks and warns; it must not create rows in the target months.
    EXPECT_EQ(monthRows(may), QStringList{});
}

} // namespace

// The period chooser: its captions, the latest month offered, and the checks of the
// month and year boxes.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DataModFixture.h"
#include "ModalDriver.h"
#include "MonthKey.h"
#include "RetypeBox.h"
#include "TChoosePeriodForm.h"

namespace {

// Gives a test an open data folder named Firm and helpers to fill it and to show the chooser. The
// base set-up runs first, because path(), dataMod and sink come from it.
class ChoosePeriodTest : public DataModFixture
{
protected:
    void SetUp() override
    {
        DataModFixture::SetUp();
        const QString firm = path(QStringLiteral("Firm"));
        ASSERT_TRUE(QDir().mkpath(firm));
        ASSERT_TRUE(dataMod->OpenDataFolder(firm));
        // Messages from opening the folder must not count: the tests below expect either an empty
        // sink or exactly one message.
        sink.clear();
    }

    // Adds one payroll row with IsSobst 0. The EGN is built from nomer padded to two digits, so
    // nomer 1 gives 7501011201; a number above 99 would make it longer than ten digits.
    void addPayrollRow(const QDate &month, int nomer)
    {
        dataMod->Db().exec(QStringLiteral("insert into dolmVedom (godina_mesec, nomer, IsSobst, Vid, EGN, ime) "
                                          "values (?, ?, 0, 2, ?, 'Иван')"),
                           {MonthKey(month), nomer, QStringLiteral("75010112%1").arg(nomer, 2, 10, QLatin1Char('0'))});
    }

    // The chooser shown and active, preset with June 2011.
    void show(TChoosePeriodForm &form)
    {
        form.SetYear(2011);
        form.SetMonth(6);
        form.show();
        form.activateWindow();
        // Focus belongs to the active window, so the tests that tab out of a box need this wait. A
        // failed ASSERT here leaves only the helper: the failure is recorded, but the calling test
        // runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

};

// The two rows lie in different years, so that comparing month numbers alone would wrongly pick 11
// of 2010. March 2011 must win, and it is written without a leading zero.
TEST_F(ChoosePeriodTest, ShowsItsCaptionsAndTheLatestMonthWhichAClickCopies)
{
    addPayrollRow(QDate(2010, 11, 1), 1);
    addPayrollRow(QDate(2011, 3, 1), 1);
    TChoosePeriodForm form;
    show(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Изберете период"));
    EXPECT_EQ(form.OkButton()->text(), QStringLiteral("Добре"));
    EXPECT_EQ(form.CancelButton()->text(), QStringLiteral("Отказ"));
    const auto labels = form.findChildren<QLabel *>();
    QStringList texts;
    for (const QLabel *label : labels)
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Месец/Година:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Последен въведен месец:")));
    EXPECT_EQ(form.LastMonthLabel()->text(), QStringLiteral("3/2011"));

    // The click puts the month into the boxes, over the preset 6. Month() and Year() are read
    // after accept(), which takes over what the boxes hold.
    QTest::mouseClick(form.LastMonthLabel(), Qt::LeftButton);
    EXPECT_EQ(form.MonthEdit()->text(), QStringLiteral("3"));
    EXPECT_EQ(form.YearEdit()->text(), QStringLiteral("2011"));
    form.accept();
    EXPECT_EQ(form.Month(), 3);
    EXPECT_EQ(form.Year(), 2011);
    EXPECT_TRUE(sink.messages().empty());
}

// With no month to copy, a click on the label must leave the preset June 2011 in the boxes.
TEST_F(ChoosePeriodTest, WithoutPayrollRowsShowsNoneAndTheClickChangesNothing)
{
    TChoosePeriodForm form;
    show(form);
    EXPECT_EQ(form.LastMonthLabel()->text(), QStringLiteral("няма"));
    QTest::mouseClick(form.LastMonthLabel(), Qt::LeftButton);
    EXPECT_EQ(form.MonthEdit()->text(), QStringLiteral("6"));
    EXPECT_EQ(form.YearEdit()->text(), QStringLiteral("2011"));
}

// The payroll row is the later of the two, so reading the wrong table, or both together, would
// show 3/2011 instead of 8/2009. The source is set before the form is shown.
TEST_F(ChoosePeriodTest, TheCivilContractSourceReadsItsOwnMonths)
{
    addPayrollRow(QDate(2011, 3, 1), 1);
    dataMod->Db().exec(QStringLiteral("insert into dolmGDMesec (Godina_Mesec, DogID) values (?, 1)"), {MonthKey(QDate(2009, 8, 1))});
    TChoosePeriodForm form;
    form.SetSource(TPeriodSource::CivilContracts);
    show(form);
    EXPECT_EQ(form.LastMonthLabel()->text(), QStringLiteral("8/2009"));
}

// One bad value for one box. The name becomes part of the test's name, so it must be unique and
// hold letters, digits and underscores only; month picks the month box, otherwise the year box is
// used.
struct BadEntry {
    const char *name;
    bool month;
    const char *typed;
    const char *message;
};

// Joins the open firm folder of the base fixture with the table of bad entries, so that an entry
// gets a fresh folder and form.
class ChoosePeriodBadEntry : public ChoosePeriodTest, public testing::WithParamInterface<BadEntry>
{
};

// Leaving a box with a bad value warns, brings the stored value back and keeps the
// focus in the box; the other box is untouched.
TEST_P(ChoosePeriodBadEntry, WarnsRestoresAndKeepsTheFocus)
{
    const BadEntry &c = GetParam();
    TChoosePeriodForm form;
    show(form);
    QLineEdit *box = c.month ? form.MonthEdit() : form.YearEdit();
    RetypeBox(box, QString::fromUtf8(c.typed));
    // Tab tries to move the focus on, and that attempt is what sets off the check of the box.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
    // This has to be an ASSERT: with an empty list, the access to the first message below would be
    // out of bounds.
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(form.MonthEdit()->text(), QStringLiteral("6"));
    EXPECT_EQ(form.YearEdit()->text(), QStringLiteral("2011"));
    EXPECT_EQ(QApplication::focusWidget(), box);
    // The boxes could be right while the form still held the bad value, so the stored month and
    // year are checked as well.
    EXPECT_EQ(form.Month(), 6);
    EXPECT_EQ(form.Year(), 2011);
}

// 13 and 0 lie just outside the months, 1979 and 2051 just outside the years. "1a" starts with a
// digit, so a reader that stops at the first letter would take it as month 1. The last argument
// makes the test names from the entry names.
INSTANTIATE_TEST_SUITE_P(
    Table, ChoosePeriodBadEntry,
    testing::Values(BadEntry{"month_13", true, "13", "Не сте въвели валиден месец."},
                    BadEntry{"month_0", true, "0", "Не сте въвели валиден месец."},
                    BadEntry{"month_letter", true, "1a", "Не сте въвели валиден месец."},
                    BadEntry{"year_1979", false, "1979", "Не сте въвели валидна година."},
                    BadEntry{"year_2051", false, "2051", "Не сте въвели валидна година."},
                    BadEntry{"year_empty", false, "", "Не сте въвели валидна година."}),
    [](const auto &info) { return std::string(info.param.name); });

// 12 and 1980 are the last good neighbours of the refused 13 and 1979. OK is not pressed here, so
// leaving a box must be enough to store its value.
TEST_F(ChoosePeriodTest, LimitsOfTheBoxesAreAccepted)
{
    TChoosePeriodForm form;
    show(form);
    RetypeBox(form.MonthEdit(), QStringLiteral("12"));
    QTest::keyClick(form.MonthEdit(), Qt::Key_Tab);
    RetypeBox(form.YearEdit(), QStringLiteral("1980"));
    QTest::keyClick(form.YearEdit(), Qt::Key_Tab);
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(form.Month(), 12);
    EXPECT_EQ(form.Year(), 1980);
}

// OK checks the box being typed in: a good value is taken, a bad one keeps the
// window open with the stored value back.
TEST_F(ChoosePeriodTest, OkTakesTheTypedValueAndABadOneKeepsTheWindowOpen)
{
    {
        // The inner block destroys the first form before the second is shown, so two choosers
        // never compete for the focus.
        TChoosePeriodForm form;
        show(form);
        RetypeBox(form.YearEdit(), QStringLiteral("2010"));
        // The year box has not been left by Tab, so 2010 can reach Year() only if the way through
        // OK checks and stores it.
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.Year(), 2010);
        EXPECT_TRUE(sink.messages().empty());
    }
    TChoosePeriodForm form;
    show(form);
    RetypeBox(form.MonthEdit(), QStringLiteral("14"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Не сте въвели валиден месец.")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.MonthEdit()->text(), QStringLiteral("6"));
    // The first click put 6 back in place of 14, so a second click finds a good value and closes
    // the window with the old month.
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Month(), 6);
}

// 99 would be refused on Tab or OK. Cancel must close the window without a warning, even though
// the box being typed in holds a bad value.
TEST_F(ChoosePeriodTest, CancelChecksNothing)
{
    TChoosePeriodForm form;
    show(form);
    RetypeBox(form.MonthEdit(), QStringLiteral("99"));
    QTest::mouseClick(form.CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(ChoosePeriodTest, ChoosePeriodGivesTheChosenMonthOnOkOnly)
{
    int year = 2011;
    int month = 6;
    {
        // The driver is set up before the call because ChoosePeriod does not return until the
        // window is closed; the lambda works the form meanwhile. ran() then proves that the window
        // really came up.
        ModalDriver<TChoosePeriodForm> driver([](TChoosePeriodForm &form) {
            form.MonthEdit()->setText(QStringLiteral("2"));
            form.YearEdit()->setText(QStringLiteral("2012"));
            form.MonthEdit()->setFocus();
            form.OkButton()->click();
        });
        EXPECT_TRUE(TChoosePeriodForm::ChoosePeriod(nullptr, year, month));
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_EQ(month, 2);
    EXPECT_EQ(year, 2012);
    // The first driver is gone by now, so this one alone serves the second call. After Cancel the
    // caller's month must still be the 2 chosen before.
    ModalDriver<TChoosePeriodForm> driver([](TChoosePeriodForm &form) { form.CancelButton()->click(); });
    EXPECT_FALSE(TChoosePeriodForm::ChoosePeriod(nullptr, year, month));
    EXPECT_EQ(month, 2);
}

} // namespace

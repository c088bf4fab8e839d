// The dialog of the monthly payroll sheet and its command: the choices taken on
// "Добре", the options list built from them, the box of the self-insured part, the
// checks of the period boxes and the ini setting "VedomNoEGN".

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "EQdException.h"
#include "IMainFormView.h"
#include "ModalDriver.h"
#include "N4Click.h"
#include "PrintSobstVedomost.h"
#include "RetypeBox.h"
#include "ShownMonth.h"
#include "TIniFile.h"
#include "TVedomSprForm.h"
#include "VedomostFixture.h"

namespace {

// Three departments, two of them with one name, and a January 2007 with a row in
// each of two departments.
class VedomSprTest : public VedomostFixture
{
protected:
    void SetUp() override
    {
        VedomostFixture::SetUp();
        // A fatal assertion in the base SetUp ends only that function, so nothing may be added to
        // the database after one.
        if (HasFatalFailure())
            return;
        sales = addOtdel(QStringLiteral("Търговия"));
        office = addOtdel(QStringLiteral("Офис"));
        // The ID of this twin is not kept, since choosing it in the dialog must lead to the ID of
        // the first department of that name.
        addOtdel(QStringLiteral("Търговия"));
        const QDate jan(2007, 1, 1);
        // Each department gets one employee, so the name printed tells which department was taken.
        addRow(jan, 1, QStringLiteral("Иван Петров Иванов"), QStringLiteral("7501011232"), 2,
               vals({{"OtrDni", 20}, {"OsnZap", 900.0}, {"ChistaSuma", 900.0}, {"Otdel", sales}}));
        addRow(jan, 2, QStringLiteral("Мария Георгиева Стоянова"), QStringLiteral("8002022345"), 2,
               vals({{"OtrDni", 22}, {"OsnZap", 1200.0}, {"ChistaSuma", 1200.0}, {"Otdel", office}}));
        view.month = jan;
        // The view is registered by address and supplies the month to the command. Tests may
        // change its month before calling the command.
        SetMainForm(&view);
    }

    void TearDown() override
    {
        // Withdrawn before the base class tears down, so the address is not left registered after
        // the fixture and its view are gone.
        SetMainForm(nullptr);
        VedomostFixture::TearDown();
    }

    // The dialog shown and active, preset with January 2007.
    static void show(TVedomSprForm &form)
    {
        form.SetGodina(2007);
        form.SetMesec(1);
        form.show();
        form.activateWindow();
        // The focus and key checks depend on the window being active. A failure here returns from
        // the helper only, not from the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Opens the ini file anew on each call, so it sees what the dialog has stored. A missing key
    // reads as false, the same as a stored false.
    static bool iniNoEGN()
    {
        return TIniFile(TDataMod::IniFileName()).ReadBool(QStringLiteral("Options"), QStringLiteral("VedomNoEGN"),
                                                          false);
    }

    ShownMonth view;
    int sales = 0, office = 0;
};

TEST_F(VedomSprTest, ShowsItsCaptionsThePresetPeriodAndTheDepartmentsInKeyOrder)
{
    TVedomSprForm form;
    show(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Справка \"Ведомост\""));
    EXPECT_EQ(form.edt_Mesec->text(), QStringLiteral("1"));
    EXPECT_EQ(form.edt_Godina->text(), QStringLiteral("2007"));
    EXPECT_TRUE(form.rb1->isChecked());
    const QStringList captions{form.rb1->text(),         form.rb2->text(),        form.rb3->text(),
                               form.cb_ShowNulls->text(), form.cb_VedSobst->text(), form.cb_NoEGN->text(),
                               form.cb_RowSpace->text(),  form.cb_SumRows->text(),  form.btn_OK->text(),
                               form.btn_Cancel->text()};
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Пълен"), QStringLiteral("За подписи"),
                                     QStringLiteral("За аванси"), QStringLiteral("Показване на колони с"),
                                     QStringLiteral("Да включва ведомост за"), QStringLiteral("Без ЕГН-та"),
                                     QStringLiteral("По-голямо междуредие"), QStringLiteral("Сумиране по отдели"),
                                     QStringLiteral("Добре"), QStringLiteral("Отказ")}));
    QStringList items;
    for (int i = 0; i < form.cb_Otdeli->count(); ++i)
        items << form.cb_Otdeli->itemText(i);
    // The first item is empty and stands for all departments. The rest follow their keys and not
    // the alphabet, and a name held twice is listed twice.
    EXPECT_EQ(items, (QStringList{QString(), QStringLiteral("Търговия"), QStringLiteral("Офис"),
                                  QStringLiteral("Търговия")}));
    EXPECT_TRUE(sink.messages().empty());
}

struct ChoiceCase {
    const char *name;
    // Counts from 1 in the order of the radio buttons rb1, rb2 and rb3.
    int variant;
    bool sumRows, showNulls, rowSpace, noEGN;
    int otdelItem; // the index in cb_Otdeli
    const char *options; // expected, separated by '|'; "{otdel}" is the department's ID
};

class VedomSprChoices : public VedomSprTest, public testing::WithParamInterface<ChoiceCase> {};

// "Добре" takes every choice from its control, and the options list follows them;
// a department name held twice stands for the first of them in key order.
TEST_P(VedomSprChoices, DobreTakesTheControlsAndBuildsTheOptions)
{
    const ChoiceCase &c = GetParam();
    TVedomSprForm form;
    show(form);
    // The array counts from 0 and the variant from 1, hence the subtraction below.
    QRadioButton *radio[] = {form.rb1, form.rb2, form.rb3};
    QTest::mouseClick(radio[c.variant - 1], Qt::LeftButton);
    form.cb_SumRows->setChecked(c.sumRows);
    form.cb_ShowNulls->setChecked(c.showNulls);
    form.cb_RowSpace->setChecked(c.rowSpace);
    form.cb_NoEGN->setChecked(c.noEGN);
    form.cb_Otdeli->setCurrentIndex(c.otdelItem);
    QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Godina(), 2007);
    EXPECT_EQ(form.Mesec(), 1);
    EXPECT_EQ(form.Variant(), c.variant);
    EXPECT_EQ(form.SumRows(), c.sumRows);
    EXPECT_EQ(form.ShowNulls(), c.showNulls);
    EXPECT_EQ(form.RowSpace(), c.rowSpace);
    // The box for the self-insured part is not touched in this test, and the choice reads as off.
    EXPECT_FALSE(form.VedSobst());
    // Indexed like the combo box: 0 for the empty item, then the three departments. Item 3 is the
    // twin and maps to `sales`, the first department of that name.
    const int otdelIds[] = {0, sales, office, sales};
    EXPECT_EQ(form.Otdel(), otdelIds[c.otdelItem]);
    // The IDs are known only at run time, so the table holds a placeholder that is filled in here.
    const QString expected =
        QString::fromUtf8(c.options).replace(QStringLiteral("{otdel}"), QString::number(otdelIds[c.otdelItem]));
    // The list is compared with its order: NoEGN, then RowSpace, then the department.
    EXPECT_EQ(form.Options(), expected.split(QLatin1Char('|')));
    EXPECT_TRUE(sink.messages().empty());
}

// The first case checks every box, yet its list has no entry for summing by department or for
// showing zero columns; those two are available only through their own getters. The department
// entry is there in each case, with 0 for all departments.
INSTANTIATE_TEST_SUITE_P(
    Table, VedomSprChoices,
    testing::Values(ChoiceCase{"full_every_box_office", 1, true, true, true, true, 2, "NoEGN|RowSpace|otdel={otdel}"},
                    ChoiceCase{"signatures_all_departments", 2, false, false, false, false, 0, "otdel=0"},
                    ChoiceCase{"advances_row_space_only", 3, true, false, true, false, 1, "RowSpace|otdel={otdel}"},
                    ChoiceCase{"no_egn_twin_name", 1, false, true, false, true, 3, "NoEGN|otdel={otdel}"}),
    [](const auto &info) { return std::string(info.param.name); });

// While no self-insured part is installed its box stays hidden and the choice is
// off, whatever the box holds; with the part the box shows and is taken.
TEST_F(VedomSprTest, TheSelfInsuredBoxShowsOnlyWithThePart)
{
    {
        TVedomSprForm form;
        show(form);
        EXPECT_TRUE(form.cb_VedSobst->isHidden());
        // The hidden box is checked by code, so the false result below must come from the absent
        // part and not from an unchecked box.
        form.cb_VedSobst->setChecked(true);
        form.accept();
        EXPECT_FALSE(form.VedSobst());
    }
    // An empty function is enough here: the dialog needs to know that the part is installed, and
    // nothing is printed. The second dialog is created after this call.
    SetPrintSobstVedomost([](TVedomostWriter &, int, int) {});
    TVedomSprForm form;
    show(form);
    EXPECT_TRUE(form.cb_VedSobst->isVisible());
    // The check made in the first dialog does not carry over to a new one.
    EXPECT_FALSE(form.cb_VedSobst->isChecked());
    form.cb_VedSobst->setChecked(true);
    QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    EXPECT_TRUE(form.VedSobst());
}

struct BadEntry {
    const char *name;
    // True puts the text into the month box, false into the year box.
    bool month;
    const char *typed;
    const char *message;
};

class VedomSprBadEntry : public VedomSprTest, public testing::WithParamInterface<BadEntry> {};

// Leaving a period box with a bad value warns, brings the previous value back and
// keeps the focus there; the other controls keep what was chosen. "Добре" with the
// bad value typed does the same and leaves the dialog open.
TEST_P(VedomSprBadEntry, WarnsRestoresAndKeepsTheFocus)
{
    const BadEntry &c = GetParam();
    for (const bool byDobre : {false, true}) {
        SCOPED_TRACE(byDobre ? "Добре" : "Tab");
        // Both rounds share one sink, and each expects exactly one message, so the message of the
        // round before has to go.
        sink.clear();
        TVedomSprForm form;
        show(form);
        // These three choices differ from the initial state, so a dialog that reset its controls
        // along with the period would be caught.
        QTest::mouseClick(form.rb2, Qt::LeftButton);
        form.cb_SumRows->setChecked(true);
        form.cb_Otdeli->setCurrentIndex(2);
        QLineEdit *box = c.month ? form.edt_Mesec : form.edt_Godina;
        RetypeBox(box, QString::fromUtf8(c.typed));
        if (byDobre)
            QTest::mouseClick(form.btn_OK, Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
        ASSERT_EQ(sink.messages().size(), 1u);
        EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtWarning);
        // The warning offers only the one button, so there is no choice that could let the bad
        // value through.
        EXPECT_EQ(sink.messages()[0].buttons, TMsgDlgButtons{mbOK});
        EXPECT_EQ(form.edt_Mesec->text(), QStringLiteral("1"));
        EXPECT_EQ(form.edt_Godina->text(), QStringLiteral("2007"));
        EXPECT_EQ(QApplication::focusWidget(), box);
        // Matters above all in the round that clicks the button: the refused value must keep the
        // dialog open.
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.rb2->isChecked());
        EXPECT_TRUE(form.cb_SumRows->isChecked());
        EXPECT_EQ(form.cb_Otdeli->currentIndex(), 2);
        // The getters still give the preset period, so the refused value reached neither the boxes
        // nor the stored choice.
        EXPECT_EQ(form.Mesec(), 1);
        EXPECT_EQ(form.Godina(), 2007);
        // The value put back passes.
        QTest::mouseClick(form.btn_OK, Qt::LeftButton);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.Variant(), 2);
        EXPECT_EQ(form.Otdel(), office);
        // Still the one message from before; accepting the restored value adds none.
        EXPECT_EQ(sink.messages().size(), 1u);
    }
}

// The limits are 1 to 12 for the month and 1990 to 2050 for the year, and the numbers here lie
// just outside them. An empty box is refused too, and so is `x1`, although it contains a digit
// that would be valid alone.
INSTANTIATE_TEST_SUITE_P(
    Table, VedomSprBadEntry,
    testing::Values(BadEntry{"month_13", true, "13", "Въведете валиден месец!"},
                    BadEntry{"month_0", true, "0", "Въведете валиден месец!"},
                    BadEntry{"month_letters", true, "x1", "Въведете валиден месец!"},
                    BadEntry{"month_empty", true, "", "Въведете валиден месец!"},
                    BadEntry{"year_1989", false, "1989", "Въведете валидна година!"},
                    BadEntry{"year_2051", false, "2051", "Въведете валидна година!"}),
    [](const auto &info) { return std::string(info.param.name); });

// Takes the highest month and both ends of the range of years. The month is taken on leaving the
// box by Tab, the years directly by the click on the button.
TEST_F(VedomSprTest, ThePeriodLimitsAreTaken)
{
    TVedomSprForm form;
    show(form);
    RetypeBox(form.edt_Mesec, QStringLiteral("12"));
    QTest::keyClick(form.edt_Mesec, Qt::Key_Tab);
    RetypeBox(form.edt_Godina, QStringLiteral("1990"));
    QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(form.Mesec(), 12);
    EXPECT_EQ(form.Godina(), 1990);
    // A second dialog is needed because the first one has been closed by its accepted choice.
    TVedomSprForm second;
    show(second);
    RetypeBox(second.edt_Godina, QStringLiteral("2050"));
    QTest::mouseClick(second.btn_OK, Qt::LeftButton);
    EXPECT_EQ(second.Godina(), 2050);
    EXPECT_TRUE(sink.messages().empty());
}

// "Без ЕГН-та" is written back on every close, "Отказ" included, and read on the
// next opening.
TEST_F(VedomSprTest, NoEGNPersistsBetweenOpenings)
{
    {
        TVedomSprForm form;
        show(form);
        EXPECT_FALSE(form.cb_NoEGN->isChecked());
        form.cb_NoEGN->setChecked(true);
        // An invalid month is typed before the cancel, to show that leaving this way skips the
        // check of the period.
        RetypeBox(form.edt_Mesec, QStringLiteral("99"));
        QTest::mouseClick(form.btn_Cancel, Qt::LeftButton);
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_TRUE(sink.messages().empty()) << "Отказ checks nothing";
    }
    // The choice was stored although the dialog was rejected.
    EXPECT_TRUE(iniNoEGN());
    {
        TVedomSprForm form;
        show(form);
        EXPECT_TRUE(form.cb_NoEGN->isChecked());
        // Turning the box off must be written as well; otherwise the value true from the first
        // round would remain.
        form.cb_NoEGN->setChecked(false);
        QTest::mouseClick(form.btn_OK, Qt::LeftButton);
        EXPECT_FALSE(form.NoEGN());
    }
    EXPECT_FALSE(iniNoEGN());
    TVedomSprForm form;
    show(form);
    EXPECT_FALSE(form.cb_NoEGN->isChecked());
}

// The command opens the dialog on the shown month and prints what "Добре" chose.
TEST_F(VedomSprTest, TheCommandPrintsTheChosenDepartmentOfTheShownMonth)
{
    // The driver is created before the command, since N4Click blocks while the modal dialog is
    // open and the function has to act inside that time.
    ModalDriver<TVedomSprForm> driver([](TVedomSprForm &form) {
        EXPECT_EQ(form.edt_Mesec->text(), QStringLiteral("1"));
        EXPECT_EQ(form.edt_Godina->text(), QStringLiteral("2007"));
        // Item 2 is the office department, where only Мария Георгиева Стоянова works.
        form.cb_Otdeli->setCurrentIndex(2);
        form.cb_NoEGN->setChecked(true);
        QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    });
    EXPECT_TRUE(N4Click());
    EXPECT_TRUE(driver.ran());
    ASSERT_EQ(window.showings().size(), 1u);
    const auto &shown = window.showings().front();
    EXPECT_EQ(shown.title, QStringLiteral("Ведомост"));
    // The department is named in the header, which is recorded apart from the text of the report.
    EXPECT_TRUE(shown.header.contains(QStringLiteral("За отдел: Офис")));
    // The report text is recorded as Cp1251 bytes and is decoded before the names are looked for.
    const QString text = Cp1251::toUnicode(shown.textBytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Мария Георгиева Стоянова")));
    EXPECT_FALSE(text.contains(QStringLiteral("Иван Петров Иванов")));
    // The employee is printed, but her personal number is not, as the box in the dialog was
    // checked.
    EXPECT_FALSE(text.contains(QStringLiteral("8002022345"))) << "NoEGN";
    EXPECT_TRUE(sink.messages().empty());
}

// Cancelling is not a failure: the command returns true and simply opens no report window.
TEST_F(VedomSprTest, TheCommandCancelledPrintsNothing)
{
    ModalDriver<TVedomSprForm> driver([](TVedomSprForm &form) { form.btn_Cancel->click(); });
    EXPECT_TRUE(N4Click());
    EXPECT_TRUE(driver.ran());
    EXPECT_TRUE(window.showings().empty());
}

TEST_F(VedomSprTest, TheCommandOnAMonthWithoutRowsRaisesTheErrorAndShowsNothing)
{
    // February has no rows, while the fixture filled January. The dialog itself accepts the month,
    // and the error comes only when the sheet is made.
    view.month = QDate(2007, 2, 1);
    ModalDriver<TVedomSprForm> driver([](TVedomSprForm &form) { form.btn_OK->click(); });
    try {
        N4Click();
        // Unlike FAIL, this does not leave the function, so the checks after the try block still
        // run.
        ADD_FAILURE() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Няма данни за справката"));
    }
    // The error passes out of the command to the caller, and this confirms that it came after the
    // dialog had been shown.
    EXPECT_TRUE(driver.ran());
    EXPECT_TRUE(window.showings().empty());
}

} // namespace

// The dialogs of the month's and the year's text reports and their commands: the
// checks of their boxes, their person grids, the values they hand over, and what each
// command prints.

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
#include "QStringPrinter.h"
#include "RetypeBox.h"
#include "ShownMonth.h"
#include "SumReportsClicks.h"
#include "TChoosePeriodForm.h"
#include "TDohodSprForm.h"
#include "TextReportFixture.h"
#include "TGodVedomForm.h"
#include "TPersonGrid.h"
#include "TSobstSprForm.h"
#include "TSprPlatOtpForm.h"

namespace {

// The expected lines of the leave commands and of the certificate spell these two numbers out
// again, so a change here must be repeated there.
const QString egnIvan = QStringLiteral("7501011232");
const QString egnMaria = QStringLiteral("8002022345");

// March 2011 is shown; 2011 has two employees (Мария in two months) and an owner,
// 2010 a third person; two departments.
class SumDialogs : public TextReportFixture
{
protected:
    void SetUp() override
    {
        TextReportFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so its outcome has
        // to be tested here before rows are added to a database that may not be ready.
        if (HasFatalFailure())
            return;
        // The order of creation matters: the choices test expects this department as item 1 of the
        // combo box and the next one as item 2.
        sales = addOtdel(QStringLiteral("Търговия"));
        office = addOtdel(QStringLiteral("Офис"));
        // The 2 in PlatOtp_DniV is the 2 that ends the expected line of the paid leave command.
        addRow(QDate(2011, 3, 1), 1, QStringLiteral("Иван Петров"), egnIvan, 2,
               vals({{"OsnZap", 900.0}, {"Vsitschko", 900.0}, {"PlatOtp_DniV", 2}, {"Otdel", sales}}));
        // The 1 in BrDniNepl is the 1 that ends the expected line of the unpaid leave command.
        addRow(QDate(2011, 3, 1), 2, QStringLiteral("Мария Георгиева"), egnMaria, 2,
               vals({{"OsnZap", 700.0}, {"Vsitschko", 700.0}, {"BrDniNepl", 1}, {"Otdel", office}}));
        // A second month for the same person: the grids must still list her once, and the sums
        // command has an April to print.
        addRow(QDate(2011, 4, 1), 2, QStringLiteral("Мария Георгиева"), egnMaria, 2, vals({{"OsnZap", 710.0}}));
        // Category 1 instead of 2: the person grids of 2011 are expected to leave this row out.
        addRow(QDate(2011, 3, 1), 3, QStringLiteral("Собственик"), QStringLiteral("5501011234"), 1);
        // Has the same number 1 as the first employee of 2011 but another EGN, so a list that
        // mixed up the years would show it.
        addRow(QDate(2010, 5, 1), 1, QStringLiteral("Петър Колев"), QStringLiteral("6912123456"), 2,
               vals({{"OsnZap", 500.0}}));
        // The commands take the month and year they propose from this view, so it is set before
        // the view is registered.
        view.month = QDate(2011, 3, 1);
        SetMainForm(&view);
    }

    void TearDown() override
    {
        // The registered pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture is destroyed. GoogleTest also runs TearDown after a SetUp that failed, and then
        // this call merely sets null again.
        SetMainForm(nullptr);
        TextReportFixture::TearDown();
    }

    // Returns void because ASSERT_TRUE needs it; a failure therefore leaves this helper but not
    // the calling test. Waiting for the active window matters, as the tests go on to send keys and
    // to ask for the focus widget.
    template <typename T>
    static void show(T &form)
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // The names the grid shows, in order.
    static QStringList gridNames(const TPersonGrid *grid)
    {
        QStringList names;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            names << grid->model()->index(row, 0).data().toString();
        return names;
    }

    // Gives an empty title unless exactly one report was shown, so comparing it with a title also
    // proves that the command printed once.
    QString shownTitle() const
    {
        return window.showings().size() == 1u ? window.showings().front().title : QString();
    }

    ShownMonth view;
    int sales = 0, office = 0;
};

// ---- Sums by payment type ----

struct SobstChoice {
    const char *name;
    bool civil;
    bool obez;
    bool split;
    // Index in the department box; item 0 stands for no particular department and is expected to
    // give 0 from Otdel().
    int otdelItem;
    // The expected value of Options(): in the rows below labour contracts alone give 1, benefits
    // raise that to 3, and civil contracts give 4 even with benefits ticked.
    int options;
    bool expectSplit;
};

// SumDialogs is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second testing::Test base.
class SobstSprChoices : public SumDialogs, public testing::WithParamInterface<SobstChoice> {};

// The contracts, the benefits and the split give the build's parts and the sections;
// civil contracts never split and disable "Обезщетения".
TEST_P(SobstSprChoices, HandsTheOptionsSplitAndDepartment)
{
    const SobstChoice &c = GetParam();
    TSobstSprForm form;
    form.SetGodina(2011);
    form.SetMesec(3);
    show(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Суми по вид плащане"));
    QTest::mouseClick(c.civil ? form.rb_Graz : form.rb_Trud, Qt::LeftButton);
    EXPECT_EQ(form.cb_Obez->isEnabled(), !c.civil);
    // setChecked also works on a disabled box, where a mouse click would do nothing. The civil row
    // can so arrive with benefits and split both ticked and still has to give 4 and no split.
    form.cb_Obez->setChecked(c.obez);
    form.cb_SplitMode->setChecked(c.split);
    form.cb_Otdeli->setCurrentIndex(c.otdelItem);
    QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Options(), c.options);
    EXPECT_EQ(form.Split(), c.expectSplit);
    // The item number picks the expected id: 0 gives 0, 1 gives the first department, 2 the
    // second.
    EXPECT_EQ(form.Otdel(), (QList<int>{0, sales, office}).at(c.otdelItem));
    EXPECT_TRUE(sink.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SobstSprChoices,
                         testing::Values(SobstChoice{"labour_benefits_split", false, true, true, 0, 3, true},
                                         SobstChoice{"labour_without_benefits", false, false, false, 2, 1, false},
                                         SobstChoice{"civil_never_splits", true, true, true, 1, 4, false}),
                         [](const auto &info) { return std::string(info.param.name); });

struct BadBox {
    const char *name;
    // Chooses the box to spoil: true for the month, false for the year.
    bool month;
    const char *typed;
    const char *message;
};

class SobstSprBadBox : public SumDialogs, public testing::WithParamInterface<BadBox> {};

// A bad month or year warns, puts the value back and keeps the focus; the other
// choices stay.
TEST_P(SobstSprBadBox, WarnsAndPutsTheValueBack)
{
    const BadBox &c = GetParam();
    TSobstSprForm form;
    form.SetGodina(2011);
    form.SetMesec(3);
    show(form);
    QTest::mouseClick(form.rb_Graz, Qt::LeftButton);
    QLineEdit *box = c.month ? form.edt_Mesec : form.edt_Godina;
    RetypeBox(box, QString::fromUtf8(c.typed));
    // Tab moves the focus out of the box, and that is what sets off the check; typing alone is not
    // expected to warn.
    QTest::keyClick(box, Qt::Key_Tab);
    // The whole list is compared, so a second warning, for example when the focus goes back to the
    // box, would fail the test.
    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
    // Both boxes are compared in every case, which also shows that the box left alone kept its
    // value.
    EXPECT_EQ(form.edt_Mesec->text(), QStringLiteral("3"));
    EXPECT_EQ(form.edt_Godina->text(), QStringLiteral("2011"));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(form.rb_Graz->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Table, SobstSprBadBox,
                         testing::Values(BadBox{"month_13", true, "13", "Не сте въвели валиден месец."},
                                         BadBox{"month_text", true, "m", "Не сте въвели валиден месец."},
                                         BadBox{"year_1979", false, "1979", "Не сте въвели валидна година."},
                                         BadBox{"year_2051", false, "2051", "Не сте въвели валидна година."}),
                         [](const auto &info) { return std::string(info.param.name); });

// The command leaves the main window on the chosen month and prints that month.
TEST_F(SumDialogs, SumsCommandSwitchesTheWindowToTheChosenMonth)
{
    // The driver must exist before the command is called, because the command opens its dialog
    // modally and does not return until the dialog is closed. The function given here acts on the
    // form in the meantime.
    ModalDriver<TSobstSprForm> driver([](TSobstSprForm &form) {
        EXPECT_EQ(form.edt_Mesec->text(), QStringLiteral("3"));
        EXPECT_EQ(form.edt_Godina->text(), QStringLiteral("2011"));
        form.edt_Mesec->setText(QStringLiteral("4"));
        form.cb_SplitMode->setChecked(false);
        QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    });
    EXPECT_TRUE(AHMMenuItem8Click());
    // Without this check the expectations inside the driver's function could be skipped unnoticed.
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(view.month, QDate(2011, 4, 1));
    EXPECT_EQ(shownTitle(), QStringLiteral("Суми по видове плащане"));
    // Guards front(), which must not be called on an empty container; shownTitle() reports a
    // missing report without stopping the test.
    ASSERT_FALSE(window.showings().empty());
    // The header is a string list, so contains() looks for an entire line: the blanks that centre
    // the text are part of what is compared.
    EXPECT_TRUE(window.showings().front().header.contains(
        QStringLiteral("                                                 Месец: 4, Година: 2011                                                  ")));
}

TEST_F(SumDialogs, SumsCommandCancelledKeepsTheMonth)
{
    ModalDriver<TSobstSprForm> driver([](TSobstSprForm &form) {
        // The month is changed first so that Cancel has something to discard.
        form.edt_Mesec->setText(QStringLiteral("4"));
        form.btn_Cancel->click();
    });
    // The command returns true on Cancel as well, so its result does not tell whether a report was
    // printed; the empty list of showings does.
    EXPECT_TRUE(AHMMenuItem8Click());
    EXPECT_EQ(view.month, QDate(2011, 3, 1));
    EXPECT_TRUE(window.showings().empty());
}

// ---- Annual sheet ----

TEST_F(SumDialogs, AnnualDialogChoosesEveryoneOrOnePersonOfTheYear)
{
    TGodVedomForm form;
    form.SetGodina(2011);
    show(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Справка \"Годишна ведомост\""));
    EXPECT_TRUE(form.rb1->isChecked());
    EXPECT_FALSE(form.grid->isVisible());
    QTest::mouseClick(form.rb2, Qt::LeftButton);
    EXPECT_TRUE(form.grid->isVisible());
    // The owner and the person of 2010 are absent, and the employee with rows in two months
    // appears once.
    EXPECT_EQ(gridNames(form.grid), (QStringList{QStringLiteral("Иван Петров"), QStringLiteral("Мария Георгиева")}));
    // Choosing a single person selects the first row without a click in the grid.
    EXPECT_EQ(form.EGN(), egnIvan);
    const QModelIndex maria = form.grid->model()->index(1, 0);
    // An item view receives its mouse events through the viewport, so the click goes there, to the
    // centre of the second row.
    QTest::mouseClick(form.grid->viewport(), Qt::LeftButton, {}, form.grid->visualRect(maria).center());
    EXPECT_EQ(form.EGN(), egnMaria);
    QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Godina(), 2011);
    EXPECT_EQ(form.EGN(), egnMaria);

    TGodVedomForm second;
    second.SetGodina(2011);
    show(second);
    QTest::mouseClick(second.rb2, Qt::LeftButton);
    QTest::mouseClick(second.rb1, Qt::LeftButton);
    EXPECT_FALSE(second.grid->isVisible());
    QTest::mouseClick(second.btn_OK, Qt::LeftButton);
    // An empty EGN stands for everyone. Going to one person and back must not leave the grid's
    // selected person behind in the result.
    EXPECT_TRUE(second.EGN().isEmpty());
}

class GodVedomBadYear : public SumDialogs, public testing::WithParamInterface<const char *> {};

// Leaving the year box, or "Добре", with a year outside 1990-2050 warns, puts the
// year back and keeps the focus; the person chosen stays.
TEST_P(GodVedomBadYear, WarnsAndPutsTheYearBack)
{
    for (const bool byDobre : {false, true}) {
        SCOPED_TRACE(byDobre ? "Добре" : "Tab");
        // The recorder outlives the form of each pass; without clearing it, the second pass would
        // find the first one's warning too.
        sink.clear();
        TGodVedomForm form;
        form.SetGodina(2011);
        show(form);
        QTest::mouseClick(form.rb2, Qt::LeftButton);
        RetypeBox(form.edt_Godina, QString::fromUtf8(GetParam()));
        if (byDobre)
            QTest::mouseClick(form.btn_OK, Qt::LeftButton);
        else
            QTest::keyClick(form.edt_Godina, Qt::Key_Tab);
        // Clicking the button takes the focus from the year box as well as pressing OK, so two
        // checks could each warn; exactly one message is accepted.
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведете валидна година!")});
        EXPECT_EQ(form.edt_Godina->text(), QStringLiteral("2011"));
        EXPECT_EQ(QApplication::focusWidget(), form.edt_Godina);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.rb2->isChecked());
        EXPECT_EQ(form.EGN(), egnIvan);
    }
}

// The cases are named by index, case0 to case3, because an empty string cannot form a test name.
INSTANTIATE_TEST_SUITE_P(Table, GodVedomBadYear, testing::Values("1989", "2051", "20x1", ""),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

TEST_F(SumDialogs, AnnualCommandPrintsTheChosenPerson)
{
    ModalDriver<TGodVedomForm> driver([](TGodVedomForm &form) {
        EXPECT_EQ(form.edt_Godina->text(), QStringLiteral("2011"));
        QTest::mouseClick(form.rb2, Qt::LeftButton);
        QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    });
    EXPECT_TRUE(AHMMenuItem16Click());
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(shownTitle(), QStringLiteral("Годишна ведомост"));
    ASSERT_FALSE(window.showings().empty());
    // Joined into one text because the name is sought as part of a line, whereas contains() on the
    // list would match complete lines.
    EXPECT_TRUE(window.showings().front().header.join(QLatin1Char('\n')).contains(QStringLiteral("ЗА Иван Петров")));
}

// ---- Certificate ----

TEST_F(SumDialogs, CertificateDialogWithoutYearIsAProgrammingError)
{
    TDohodSprForm form;
    // The exception must come before the dialog opens; otherwise exec() would wait for a user, as
    // no driver is installed here.
    EXPECT_THROW(form.exec(), EAssertionFailed);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(SumDialogs, CertificateDialogProposesTheYearAndItsPersons)
{
    TDohodSprForm form;
    form.SetGodina(2011);
    show(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Удостоверение"));
    // The proposed period is the whole year that was set, from month 1 to month 12.
    EXPECT_EQ((QStringList{form.edt_MesOt->text(), form.edt_GodOt->text(), form.edt_MesDo->text(),
                           form.edt_GodDo->text()}),
              (QStringList{QStringLiteral("1"), QStringLiteral("2011"), QStringLiteral("12"), QStringLiteral("2011")}));
    EXPECT_EQ(form.cb_SprVariant->currentText(), QStringLiteral("с брутно възнаграждение"));
    EXPECT_EQ(form.cb_PredKoi->currentText(), QStringLiteral("Д \"СП\", съгласно ЗСПД"));
    EXPECT_EQ(gridNames(form.grid), (QStringList{QStringLiteral("Иван Петров"), QStringLiteral("Мария Георгиева")}));
    EXPECT_EQ(form.grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ЕГН/ЛНЧ"));
    // Leaving the first year reads that year's persons.
    RetypeBox(form.edt_GodOt, QStringLiteral("2010"));
    // The grid is filled again when the box loses the focus, so Tab is needed before its names are
    // compared.
    QTest::keyClick(form.edt_GodOt, Qt::Key_Tab);
    EXPECT_EQ(gridNames(form.grid), QStringList{QStringLiteral("Петър Колев")});
    RetypeBox(form.edt_MesOt, QStringLiteral("5"));
    // Item 1 is the other variant and is expected to make Variant() true.
    form.cb_SprVariant->setCurrentIndex(1);
    form.cb_PredKoi->setEditText(QStringLiteral("НОИ"));
    QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    ASSERT_EQ(form.result(), QDialog::Accepted);
    // Both ends of the period are given as the first day of their month: 5 and 2010 become 1 May
    // 2010.
    EXPECT_EQ(form.FromMonth(), QDate(2010, 5, 1));
    EXPECT_EQ(form.ToMonth(), QDate(2011, 12, 1));
    // No row was clicked after the list changed, so the selection must have moved to the first
    // person of the new year.
    EXPECT_EQ(form.EGN(), QStringLiteral("6912123456"));
    EXPECT_TRUE(form.Variant());
    EXPECT_EQ(form.PredKoi(), QStringLiteral("НОИ"));
    EXPECT_TRUE(sink.messages().empty());
}

struct CertificateCheck {
    const char *name;
    // The texts are in the order in which the boxes are checked, which is also the order the
    // focused index counts in.
    const char *mesOt, *godOt, *mesDo, *godDo;
    const char *message;
    int focused; // 0..3: the box that keeps the focus
};

class CertificateChecks : public SumDialogs, public testing::WithParamInterface<CertificateCheck> {};

// "Добре" checks the boxes in order and then the order of the period; each failure
// warns, focuses its box and keeps the dialog open.
TEST_P(CertificateChecks, RefusesWithTheFirstFailure)
{
    const CertificateCheck &c = GetParam();
    TDohodSprForm form;
    form.SetGodina(2011);
    show(form);
    QLineEdit *boxes[] = {form.edt_MesOt, form.edt_GodOt, form.edt_MesDo, form.edt_GodDo};
    const char *texts[] = {c.mesOt, c.godOt, c.mesDo, c.godDo};
    for (int i = 0; i < 4; ++i)
        boxes[i]->setText(QString::fromUtf8(texts[i]));
    QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    // One message is expected even where later boxes are bad too: with 13, 0, 0, 0 the first month
    // is reported and the three zeros are not.
    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), boxes[c.focused]);
}

// Several rows leave later boxes invalid on purpose, to show that checking stops at the first
// failure. In the last row each box is valid by itself, but 5.2011 comes after 4.2011, and the
// focus goes to the first box.
INSTANTIATE_TEST_SUITE_P(
    Table, CertificateChecks,
    testing::Values(CertificateCheck{"first_month", "13", "0", "0", "0", "Задайте валиден месец!", 0},
                    CertificateCheck{"first_year_zero", "1", "0", "0", "0", "Задайте валидна година!", 1},
                    CertificateCheck{"first_year_negative", "1", "-5", "12", "2011", "Задайте валидна година!", 1},
                    CertificateCheck{"last_month", "1", "2011", "x", "0", "Задайте валиден месец!", 2},
                    CertificateCheck{"last_year", "1", "2011", "12", "", "Задайте валидна година!", 3},
                    CertificateCheck{"period_order", "5", "2011", "4", "2011", "От дата трябва да е преди до дата", 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SumDialogs, CertificateCommandPrintsTheChosenPerson)
{
    ModalDriver<TDohodSprForm> driver([](TDohodSprForm &form) {
        EXPECT_EQ(form.edt_GodOt->text(), QStringLiteral("2011"));
        form.edt_MesDo->setText(QStringLiteral("4"));
        form.grid->setCurrentIndex(form.grid->model()->index(1, 0));
        QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    });
    EXPECT_TRUE(N88Click());
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(shownTitle(), QStringLiteral("Удостоверение"));
    ASSERT_FALSE(window.showings().empty());
    // The shown report holds CP1251 bytes, so they are decoded before being searched for Cyrillic
    // text.
    const QString text = Cp1251::toUnicode(window.showings().front().textBytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Настоящето се издава на Мария Георгиева, ЕГН: 8002022345")));
    // The period is printed in full days: the last month, 4, runs to its final day, 30.04.2011.
    EXPECT_TRUE(text.contains(QStringLiteral("01.01.2011-30.04.2011 e както следва:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Същото да послужи прeд Д \"СП\", съгласно ЗСПД.")));
}

// ---- Leave and deductions ----

TEST_F(SumDialogs, LeaveDialogRefusesAYearOutsideItsRange)
{
    TSprPlatOtpForm form;
    show(form);
    // No year is set on this form, unlike the others, so the current one must be proposed.
    EXPECT_EQ(form.edt_Godina->text(), QString::number(QDate::currentDate().year()));
    // The same form is used for all three texts, which shows that it can still be used after a
    // refusal.
    for (const char *typed : {"1899", "2051", "x"}) {
        SCOPED_TRACE(typed);
        sink.clear();
        RetypeBox(form.edt_Godina, QString::fromLatin1(typed));
        QTest::mouseClick(form.btn_OK, Qt::LeftButton);
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Задайте валидна дата")});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), form.edt_Godina);
    }
    // 1900 is the lowest accepted year, next to the refused 1899.
    RetypeBox(form.edt_Godina, QStringLiteral("1900"));
    QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Godina(), 1900);
}

struct LeaveCommand {
    const char *name;
    // A plain function pointer, so that one test body serves both menu commands.
    bool (*click)();
    const char *title;
    const char *line;
};

class LeaveCommands : public SumDialogs, public testing::WithParamInterface<LeaveCommand> {};

TEST_P(LeaveCommands, PrintTheTypedYear)
{
    ModalDriver<TSprPlatOtpForm> driver([](TSprPlatOtpForm &form) {
        form.edt_Godina->setText(QStringLiteral("2011"));
        QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    });
    EXPECT_TRUE(GetParam().click());
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(shownTitle(), QString::fromUtf8(GetParam().title));
    ASSERT_FALSE(window.showings().empty());
    EXPECT_TRUE(Cp1251::toUnicode(window.showings().front().textBytes).contains(QString::fromUtf8(GetParam().line)));
}

// The last number of each line comes from the fixture's rows: 2 paid days for the first employee
// and 1 unpaid day for the second.
INSTANTIATE_TEST_SUITE_P(
    Table, LeaveCommands,
    testing::Values(LeaveCommand{"paid", N92Click, "ИЗПОЛЗВАНИ ПЛАТЕНИ ОТПУСКИ",
                                 "7501011232 Иван Петров                       0    0    2"},
                    LeaveCommand{"unpaid", N109Click, "ИЗПОЛЗВАНИ НЕПЛАТЕНИ ОТПУСКИ",
                                 "8002022345 Мария Георгиева                   0    0    1"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SumDialogs, DeductionsCommandAsksForThePeriod)
{
    ModalDriver<TChoosePeriodForm> driver([](TChoosePeriodForm &form) {
        EXPECT_EQ(form.MonthEdit()->text(), QStringLiteral("3"));
        EXPECT_EQ(form.YearEdit()->text(), QStringLiteral("2011"));
        form.MonthEdit()->setText(QStringLiteral("4"));
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(N114Click());
    EXPECT_EQ(shownTitle(), QStringLiteral("Удръжки по видове"));
    ASSERT_FALSE(window.showings().empty());
    EXPECT_TRUE(window.showings().front().header.contains(
        QStringLiteral("         За месец: 4, година: 2011         ")));
    // Unlike the sums command, this one prints April but leaves the main window on March.
    EXPECT_EQ(view.month, QDate(2011, 3, 1));
}

} // namespace

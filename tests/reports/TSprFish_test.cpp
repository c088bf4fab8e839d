// The payslip dialog and its command: the person grid of the month, the choices taken
// on "Покажи", the checks of the period boxes and the payslips printed.

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "FishCommands.h"
#include "ModalDriver.h"
#include "RetypeBox.h"
#include "ShownMonth.h"
#include "TSprFish.h"
#include "VedomostFixture.h"

namespace {

// June 2011 with two employees and an owner; July 2011 with one employee.
class SprFishTest : public VedomostFixture
{
protected:
    void SetUp() override
    {
        VedomostFixture::SetUp();
        // A fatal assertion in the base SetUp ends only that function, so the rows must not be
        // added after one.
        if (HasFatalFailure())
            return;
        const QDate june(2011, 6, 1);
        // Number 3 is added before number 1 on purpose for the checks: the grid must sort by
        // number and not show the order of entry.
        addRow(june, 3, QStringLiteral("Мария Георгиева"), QStringLiteral("8002022345"), 2,
               vals({{"OsnZap", 450.0}, {"ChistaSuma", 400.0}}));
        addRow(june, 1, QStringLiteral("Иван Петров"), QStringLiteral("7501011232"), 2,
               vals({{"OsnZap", 900.0}, {"ChistaSuma", 650.0}}));
        // The owner's row has kind 1, while the employees have kind 2. It must not turn up in the
        // person grid.
        addRow(june, 2, QStringLiteral("Собственик"), QStringLiteral("5501011234"), 1, vals({{"OsnZap", 5000.0}}));
        addRow(QDate(2011, 7, 1), 7, QStringLiteral("Петър Колев"), QStringLiteral("6912123456"), 2,
               vals({{"OsnZap", 300.0}}));
        view.month = june;
        // The main form is registered by address, and the command takes its month from there. The
        // view is a member of the fixture, so it outlives each test body.
        SetMainForm(&view);
    }

    void TearDown() override
    {
        // The address is withdrawn first, while the view still exists and before the base class
        // takes its part down.
        SetMainForm(nullptr);
        VedomostFixture::TearDown();
    }

    // The dialog shown and active, preset with June 2011.
    static void show(TSprFish &form)
    {
        form.SetGodina(2011);
        form.SetMesec(6);
        form.show();
        form.activateWindow();
        // Focus checks and key presses need an active window. The assertion returns only from this
        // helper, so a test goes on after it fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // The grid's rows as "number name".
    static QStringList gridRows(const TSprFish &form)
    {
        // Reads through the model, so rows can be compared even while the cover hides the grid.
        const QAbstractItemModel *model = form.grid_Persons->model();
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString() + QLatin1Char(' ') + model->index(row, 1).data().toString();
        return rows;
    }

    ShownMonth view;
};

TEST_F(SprFishTest, ShowsItsCaptionsAndCoversTheGridUntilOnePersonIsAskedFor)
{
    TSprFish form;
    show(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Справка \"Фиш\""));
    EXPECT_EQ(form.edt_Mesec->text(), QStringLiteral("6"));
    EXPECT_EQ(form.edt_Godina->text(), QStringLiteral("2011"));
    const QStringList captions{form.rb1->text(),         form.rb2->text(),   form.cb_Sobst->text(),
                               form.cb_WithEGN->text(), form.btn_OK->text(), form.btn_Cancel->text()};
    EXPECT_EQ(captions, (QStringList{QStringLiteral("За всички служители"), QStringLiteral("За..."),
                                     QStringLiteral("Включва информация за собственика"),
                                     QStringLiteral("Да включва ЕГН/ЛНЧ на служителя"), QStringLiteral("Покажи"),
                                     QStringLiteral("Отказ")}));
    EXPECT_TRUE(form.rb1->isChecked());
    // The panel holds the cover and the grid as two pages of one stack, so exactly one of them is
    // current.
    EXPECT_EQ(form.pnl_Persons->currentWidget(), form.pnl_Cover);
    EXPECT_FALSE(form.grid_Persons->isVisible());

    QTest::mouseClick(form.rb2, Qt::LeftButton);
    EXPECT_TRUE(form.grid_Persons->isVisible());
    const QAbstractItemModel *model = form.grid_Persons->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("№"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Име"));
    // The month's employees in number order; no owner.
    EXPECT_EQ(gridRows(form), (QStringList{QStringLiteral("1 Иван Петров"), QStringLiteral("3 Мария Георгиева")}));

    QTest::mouseClick(form.rb1, Qt::LeftButton);
    EXPECT_EQ(form.pnl_Persons->currentWidget(), form.pnl_Cover);
    EXPECT_TRUE(sink.messages().empty());
}

// The arrow keys move the check between the two radio buttons, so the grid has to appear and
// disappear without a mouse click on either.
TEST_F(SprFishTest, ChoosingOnePersonByTheKeysUncoversTheGrid)
{
    TSprFish form;
    show(form);
    form.rb1->setFocus();
    QTest::keyClick(form.rb1, Qt::Key_Right);
    ASSERT_TRUE(form.rb2->isChecked());
    EXPECT_EQ(form.pnl_Persons->currentWidget(), form.grid_Persons);
    EXPECT_EQ(gridRows(form), (QStringList{QStringLiteral("1 Иван Петров"), QStringLiteral("3 Мария Георгиева")}));
    QTest::keyClick(form.rb2, Qt::Key_Left);
    ASSERT_TRUE(form.rb1->isChecked());
    EXPECT_EQ(form.pnl_Persons->currentWidget(), form.pnl_Cover);
}

struct ChoiceCase {
    const char *name;
    bool onePerson;
    // Used only when one person is chosen.
    int gridRow;
    bool sobst;
    bool egn;
    // The employee's number expected from the dialog; 0 stands for all employees.
    int nomer;
};

class SprFishChoices : public SprFishTest, public testing::WithParamInterface<ChoiceCase> {};

// Nomer gives the number of the person in the selected row and not the row's index: row 1 holds
// Мария Георгиева, whose number is 3. The two check boxes are taken as they stand, whichever radio
// button is on.
TEST_P(SprFishChoices, PokajiTakesThePersonAndTheBoxes)
{
    const ChoiceCase &c = GetParam();
    TSprFish form;
    show(form);
    if (c.onePerson) {
        QTest::mouseClick(form.rb2, Qt::LeftButton);
        form.grid_Persons->selectRow(c.gridRow);
    }
    form.cb_Sobst->setChecked(c.sobst);
    form.cb_WithEGN->setChecked(c.egn);
    QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Godina(), 2011);
    EXPECT_EQ(form.Mesec(), 6);
    EXPECT_EQ(form.Nomer(), c.nomer);
    EXPECT_EQ(form.WithSobst(), c.sobst);
    EXPECT_EQ(form.WithEGN(), c.egn);
}

// The cases set the boxes both alike and differently, so a mix-up of the two would show.
INSTANTIATE_TEST_SUITE_P(Table, SprFishChoices,
                         testing::Values(ChoiceCase{"everyone", false, 0, false, false, 0},
                                         ChoiceCase{"everyone_both_boxes", false, 0, true, true, 0},
                                         ChoiceCase{"first_person", true, 0, true, false, 1},
                                         ChoiceCase{"second_person", true, 1, false, true, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

// The grid shows the persons of the period in the boxes: a new period, set or typed,
// reads them again.
TEST_F(SprFishTest, ThePersonGridFollowsThePeriod)
{
    TSprFish form;
    show(form);
    QTest::mouseClick(form.rb2, Qt::LeftButton);
    // Setting the month from code refreshes the grid at once, though the one-person choice was
    // made before. July has a single employee, number 7.
    form.SetMesec(7);
    EXPECT_EQ(gridRows(form), QStringList{QStringLiteral("7 Петър Колев")});
    // A typed month counts when the box is left, which the Tab key does here.
    RetypeBox(form.edt_Mesec, QStringLiteral("6"));
    QTest::keyClick(form.edt_Mesec, Qt::Key_Tab);
    // Lets pending events run before the grid is read, so work put off until after the key press
    // is done by then.
    QApplication::processEvents();
    EXPECT_EQ(gridRows(form), (QStringList{QStringLiteral("1 Иван Петров"), QStringLiteral("3 Мария Георгиева")}));
    EXPECT_TRUE(sink.messages().empty());
}

struct BadEntry {
    const char *name;
    // True puts the text into the month box, false into the year box.
    bool month;
    const char *typed;
    const char *message;
};

class SprFishBadEntry : public SprFishTest, public testing::WithParamInterface<BadEntry> {};

// Leaving a period box with a bad value warns, brings the previous value back and
// keeps the focus there; the person chosen stays.
TEST_P(SprFishBadEntry, WarnsRestoresAndKeepsTheFocus)
{
    const BadEntry &c = GetParam();
    TSprFish form;
    show(form);
    QTest::mouseClick(form.rb2, Qt::LeftButton);
    // Row 1 is number 3. The selection is made before the bad entry so that the last part of the
    // test can show it was kept.
    form.grid_Persons->selectRow(1);
    QLineEdit *box = c.month ? form.edt_Mesec : form.edt_Godina;
    RetypeBox(box, QString::fromUtf8(c.typed));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtWarning);
    // Both boxes are read, because the warning about one must not touch the other.
    EXPECT_EQ(form.edt_Mesec->text(), QStringLiteral("6"));
    EXPECT_EQ(form.edt_Godina->text(), QStringLiteral("2011"));
    // Tab would normally move on to the next control; after a refused value the focus is still in
    // the same box.
    EXPECT_EQ(QApplication::focusWidget(), box);
    // The restored value is valid, so the dialog now closes with the selected person and no second
    // warning is shown.
    QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Nomer(), 3);
    EXPECT_EQ(sink.messages().size(), 1u);
}

// The numbers lie just outside the limits: 0 and 13 around the months 1 to 12, and 1979 and 2051
// around the years 1980 to 2050. Text that is no number gets the same message as a number out of
// range.
INSTANTIATE_TEST_SUITE_P(
    Table, SprFishBadEntry,
    testing::Values(BadEntry{"month_13", true, "13", "Не сте въвели валиден месец."},
                    BadEntry{"month_0", true, "0", "Не сте въвели валиден месец."},
                    BadEntry{"month_letters", true, "x", "Не сте въвели валиден месец."},
                    BadEntry{"year_1979", false, "1979", "Не сте въвели валидна година."},
                    BadEntry{"year_2051", false, "2051", "Не сте въвели валидна година."}),
    [](const auto &info) { return std::string(info.param.name); });

// The button is clicked without leaving the box by Tab first, so a value just typed is still
// taken. No rows exist for 1980, and the dialog accepts the year without a message.
TEST_F(SprFishTest, TheFirstYearIs1980)
{
    TSprFish form;
    show(form);
    RetypeBox(form.edt_Godina, QStringLiteral("1980"));
    QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Godina(), 1980);
    EXPECT_TRUE(sink.messages().empty());
}

// The command opens the dialog on the shown month and prints the payslip it chose.
TEST_F(SprFishTest, TheCommandPrintsThePayslipsChosen)
{
    // The driver must exist before the command is called, because N9Click does not return until
    // the modal dialog is closed. The function given here works the dialog from inside that call.
    ModalDriver<TSprFish> driver([](TSprFish &form) {
        // The period was never set in this test; it comes from the month of the main form's view.
        EXPECT_EQ(form.edt_Mesec->text(), QStringLiteral("6"));
        EXPECT_EQ(form.edt_Godina->text(), QStringLiteral("2011"));
        QTest::mouseClick(form.rb2, Qt::LeftButton);
        form.grid_Persons->selectRow(1);
        form.cb_WithEGN->setChecked(true);
        QTest::mouseClick(form.btn_OK, Qt::LeftButton);
    });
    EXPECT_TRUE(N9Click(nullptr));
    // Without this check the test could pass over the expectations inside the driver if the dialog
    // never opened.
    EXPECT_TRUE(driver.ran());
    ASSERT_EQ(window.showings().size(), 1u);
    const auto &shown = window.showings().front();
    EXPECT_EQ(shown.title, QStringLiteral("Фишове"));
    // The window records the report as Cp1251 bytes, which have to be decoded before they are
    // compared with Unicode text.
    const QString text = Cp1251::toUnicode(shown.textBytes);
    EXPECT_TRUE(text.contains(QStringLiteral("на Мария Георгиева")));
    // The personal number is printed because the box for it was checked in the dialog.
    EXPECT_TRUE(text.contains(QStringLiteral("ЕГН: 8002022345")));
    // Row 1 was chosen, so the other employee of the same month must be missing from the output.
    EXPECT_FALSE(text.contains(QStringLiteral("Иван Петров")));
    EXPECT_FALSE(text.contains(QStringLiteral("<< ЗА СМЕТКА НА РАБОТОДАТЕЛЯ >>")));
    EXPECT_TRUE(sink.messages().empty());
}

// The command returns true after a cancel as well, so its result does not tell whether anything
// was printed. Only the absence of a showing does.
TEST_F(SprFishTest, TheCommandCancelledPrintsNothing)
{
    ModalDriver<TSprFish> driver([](TSprFish &form) { form.btn_Cancel->click(); });
    EXPECT_TRUE(N9Click(nullptr));
    EXPECT_TRUE(driver.ran());
    EXPECT_TRUE(window.showings().empty());
}

} // namespace

/*
 * Drives the modal window of the past months through its grid and buttons and checks what is
 * shown, refused, stored and printed. Execute does not return while the window is open, so a
 * ModalDriver set up beforehand runs the test's action on the open form, and the action closes it
 * with a button or reject(). The months are January to June 2008: the first two come from the
 * payroll, the other four are typed in. The last test reaches the window from the evaluator,
 * through the installed prompts.
 */
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "FormsFixture.h"
#include "IMonthDataPrompts.h"
#include "ModalDriver.h"
#include "TBolnOptionsForm.h"

namespace {

// The prompts the program installs: the past months open the window.
class WindowPrompts final : public IMonthDataPrompts
{
public:
    // Declines, so a question about month data changes nothing; these tests are about the past
    // months.
    bool EditMonthData(QDate, QDate) override { return false; }
    bool EditPastMonths(QDate Month, const QString &Egn) override
    {
        // Counted before the window opens, so a cancelled window counts as well.
        ++calls;
        return TBolnOptionsForm::Execute(Month, Egn);
    }
    int calls = 0;
};

class BolnOptionsFormTest : public FormsFixture
{
protected:
    // January and February on the payroll, March to June without.
    void addTwoPayrollMonths()
    {
        // Month data is given for the whole range, so March to June lack just the payroll rows.
        addMonthData(firstPast, lastPast);
        addEmployeeMonth(QDate(2008, 1, 1), 600, 480, 20);
        addEmployeeMonth(QDate(2008, 2, 1), 600, 480, 20);
    }
    // Types the days worked and no unpaid days into the hand-entered rows 2 to 5.
    static void enterValidMonths(TBolnOptionsForm &form)
    {
        // The amounts stay as the form filled them; a test that needs others sets columns 5 and 6
        // itself.
        for (int r = 2; r <= 5; ++r) {
            form.grid_Meseci->item(r, 2)->setText(QStringLiteral("20"));
            form.grid_Meseci->item(r, 3)->setText(QStringLiteral("0"));
        }
    }
    bool run(std::function<void(TBolnOptionsForm &)> action)
    {
        ModalDriver<TBolnOptionsForm> driver(std::move(action));
        const bool ok = TBolnOptionsForm::Execute(benefitMonth, egn);
        // Without this check an action that was never called would let the test pass with none of
        // its expectations tried.
        EXPECT_TRUE(driver.ran());
        return ok;
    }
};

} // namespace

TEST_F(BolnOptionsFormTest, ShowsTheMonthsWithOnlyTheHandEnteredDaysAndAmountsEditable)
{
    addTwoPayrollMonths();
    const bool ok = run([](TBolnOptionsForm &form) {
        QTableWidget &grid = *form.grid_Meseci;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Информация за месеците"));
        // Six months and the row of totals.
        ASSERT_EQ(grid.rowCount(), 7);
        QStringList headers;
        for (int c = 0; c < grid.columnCount(); ++c)
            headers << grid.horizontalHeaderItem(c)->text();
        EXPECT_EQ(headers, TPastMonthsTable::HeaderTexts());
        for (int c = 0; c < 8; ++c) {
            SCOPED_TRACE(c);
            // The editable columns are 2 to 6, but the colour starts at column 1, so the two
            // ranges are checked apart.
            const bool editable = c >= 2 && c <= 6;
            EXPECT_EQ(bool(grid.item(2, c)->flags() & Qt::ItemIsEditable), editable);
            EXPECT_EQ(bool(grid.item(2, c)->flags() & Qt::ItemIsSelectable), editable);
            EXPECT_FALSE(grid.item(0, c)->flags() & Qt::ItemIsEditable) << "a payroll row";
            EXPECT_FALSE(grid.item(6, c)->flags() & Qt::ItemIsEditable) << "the totals";
            const bool coloured = c >= 1 && c <= 6;
            if (coloured) {
                EXPECT_EQ(grid.item(2, c)->background().color(), QColor(240, 251, 255)) << "hand-entered";
            } else {
                EXPECT_EQ(grid.item(2, c)->background().style(), Qt::NoBrush);
            }
            EXPECT_EQ(grid.item(0, c)->background().style(), Qt::NoBrush);
        }
        EXPECT_TRUE(grid.item(6, 0)->font().bold());
        EXPECT_EQ(grid.item(6, 0)->text(), QStringLiteral("ОБЩО:"));
        EXPECT_EQ(form.Shape1->palette().color(QPalette::Window), QColor(240, 251, 255));
        // The first hand-entered row is selected in "Раб.дни".
        EXPECT_EQ(grid.currentRow(), 2);
        EXPECT_EQ(grid.currentColumn(), 2);
        EXPECT_EQ(grid.horizontalHeader()->defaultSectionSize(), grid.viewport()->width() / 8 - 2);

        // The totals follow an edit.
        EXPECT_EQ(grid.item(6, 2)->text(), QStringLiteral("40"));
        // The two payroll months give 2 x 20 = 40 days, and 7 more make 47. The gross works alike,
        // 2 x 600 + 10.5, but is shown with two decimals.
        grid.item(3, 2)->setText(QStringLiteral("7"));
        EXPECT_EQ(grid.item(6, 2)->text(), QStringLiteral("47"));
        grid.item(3, 5)->setText(QStringLiteral("10.5"));
        EXPECT_EQ(grid.item(6, 5)->text(), QStringLiteral("1210.50"));
        form.findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click();
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(storedBoln().isEmpty()) << "cancel stores nothing";
}

TEST_F(BolnOptionsFormTest, OkRefusesAFailingRowThenSavesAfterItIsCorrected)
{
    addTwoPayrollMonths();
    const bool ok = run([this](TBolnOptionsForm &form) {
        enterValidMonths(form);
        // Column 6 is the net and column 5 the gross, so row 4 now has a net of 500 over a gross
        // of 400.
        form.grid_Meseci->item(4, 6)->setText(QStringLiteral("500"));
        form.grid_Meseci->item(4, 5)->setText(QStringLiteral("400"));
        // The current cell is put elsewhere first, so finding it in row 4 afterwards proves that
        // the refusal moved it to the failing row.
        form.grid_Meseci->setCurrentCell(5, 4);
        QPushButton *ok = form.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        ok->click();
        EXPECT_TRUE(form.isVisible()) << "the window stays open";
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Нетното възнаграждение не може да е по-голямо от брутното")});
        EXPECT_EQ(form.grid_Meseci->currentRow(), 4);
        EXPECT_EQ(form.grid_Meseci->currentColumn(), 2);
        EXPECT_TRUE(storedBoln().isEmpty());
        form.grid_Meseci->item(4, 6)->setText(QStringLiteral("400"));
        ok->click();
    });
    EXPECT_TRUE(ok);
    // The four typed months are stored; the two payroll months are not copied.
    EXPECT_EQ(storedBoln().size(), 4);
    EXPECT_TRUE(storedBoln()[2].startsWith(QStringLiteral("2008-05-01 00:00:00|20|0|0|400|400|")));
}

TEST_F(BolnOptionsFormTest, AFailedSaveShowsTheErrorKeepsTheListAndTheWindow)
{
    addTwoPayrollMonths();
    addHandEntered(QDate(2007, 3, 1), 700, 600, 20);
    // June is the last of the four months, so the others may already be written when its insert
    // fails. The list must still equal the one from before, with neither a part of the new months
    // added nor the older entry lost.
    db().exec(QStringLiteral("create trigger failJune before insert on dolmBoln when new.Godina_Mesec like '2008-06%' "
                             "begin select raise(abort, 'disk full'); end"));
    const QStringList before = storedBoln();
    const bool ok = run([](TBolnOptionsForm &form) {
        enterValidMonths(form);
        form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        EXPECT_TRUE(form.isVisible());
        // The failed save left the window open, so the action has to close it or Execute would not
        // return.
        form.reject();
    });
    EXPECT_FALSE(ok);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(sink.messages()[0].text.contains(QStringLiteral("disk full"))) << sink.messages()[0].text.toStdString();
    EXPECT_EQ(storedBoln(), before);
}

TEST_F(BolnOptionsFormTest, PrintShowsTheTableInTheDataModulesPreview)
{
    addTwoPayrollMonths();
    run([](TBolnOptionsForm &form) {
        form.btn_Print->click();
        form.reject();
    });
    RecordingPreview &p = recordingPreview();
    EXPECT_EQ(p.runs, 1);
    EXPECT_EQ(p.title, QStringLiteral("Таблица за пресмятане на болнични"));
    EXPECT_EQ(p.header.size(), 5);
    // The preview gets bytes in code page 1251, so they are decoded before comparing. The header
    // is passed separately, and the text itself starts with January's row.
    EXPECT_TRUE(Cp1251::toUnicode(p.bytes).startsWith(QStringLiteral(" 1.2008         20         20")));
}

// The evaluator's question answered "Yes" opens the window; what is saved there
// counts when the step repeats.
TEST_F(BolnOptionsFormTest, YesToTheEvaluatorsQuestionOpensTheWindowAndItsMonthsCount)
{
    addTwoPayrollMonths();
    WindowPrompts prompts;
    // Declared after prompts and so destroyed first: the prompts are still alive for as long as
    // they are installed.
    const ScopedMonthDataPrompts installed(&prompts);
    sink.answer(mrYes);
    ModalDriver<TBolnOptionsForm> driver([](TBolnOptionsForm &form) {
        EXPECT_EQ(form.GodinaMesec(), QDate(2008, 7, 1));
        for (int r = 2; r <= 5; ++r) {
            form.grid_Meseci->item(r, 2)->setText(QStringLiteral("20"));
            form.grid_Meseci->item(r, 3)->setText(QStringLiteral("0"));
            form.grid_Meseci->item(r, 5)->setText(QStringLiteral("300"));
            form.grid_Meseci->item(r, 6)->setText(QStringLiteral("240"));
        }
        form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    });

    // The question, the window and the repeated step all happen inside this call, so the answer
    // and the driver have to be ready before it.
    evaluator().Evaluate();

    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(prompts.calls, 1);
    EXPECT_EQ(sink.texts().size(), 1) << "asked once: the months are there when the step repeats";
    // (2 x 600 + 4 x 300) / 120 days = 20.
    EXPECT_EQ(evaluator().GetCialaBaza(), 20.0L);
}

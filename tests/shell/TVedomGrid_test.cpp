// The payroll sheet grid over a month of a firm folder: its columns and their
// presentation, the drawing of rows and ticks, the calculator button, the find bar,
// the status bar and the activity chooser.

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "VedomGridFixture.h"

namespace {

// ---- Columns and presentation ----

TEST_F(VedomGridTest, ShowsFortyThreeNumberedColumnsWithTheCalculatorAfterBolnDni)
{
    // The model's count covers every column, the calculator's included, although that one belongs
    // to no field of the sheet.
    DataSetModel &model = grid->Model();
    ASSERT_EQ(model.columnCount(), 43);
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.headerData(c, Qt::Horizontal).toString();
    QStringList expected;
    // Titles 1 to 20, the starred one and 21 to 42 make 20 + 1 + 22 = 43. The starred column
    // stands at index 20 and uses up no number, so from there on a column's title equals its
    // index: index 21 is titled 21.
    for (int n = 1; n <= 20; ++n)
        expected << QString::number(n);
    expected << QStringLiteral(" *");
    for (int n = 21; n <= 42; ++n)
        expected << QString::number(n);
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(grid->CalcColumn(), column("BolnDni") + 1);
    EXPECT_EQ(model.columnOfField(QStringLiteral("BolnRL")), grid->CalcColumn() + 1);
    EXPECT_EQ(grid->columnWidth(column("ime")), 200);
    EXPECT_EQ(grid->columnWidth(column("Boln2006")), 16);
    // As wide as a row is high by default, which makes the calculator's cell square.
    EXPECT_EQ(grid->columnWidth(grid->CalcColumn()), grid->verticalHeader()->defaultSectionSize());
    EXPECT_EQ(model.rowCount(), 3);
}

// One row of the table below: a value is stored in the field, then the cell's display text and its
// editor text are compared. The name becomes part of the test's name, so it has to be unique and
// made of letters, digits and underscores.
struct TextCase {
    const char *name;
    const char *field;
    // An invalid QVariant stands for a null in the table.
    QVariant stored;
    const char *shown;
    const char *edited;
};

class VedomGridTexts : public VedomGridTest, public testing::WithParamInterface<TextCase>
{
};

TEST_P(VedomGridTexts, ShowsAndEditsTheSheetsFormats)
{
    // A column name cannot be a bound parameter, so it is spliced into the statement, while the
    // value and the EGN are bound.
    const TextCase &c = GetParam();
    db().exec(QStringLiteral("update dolmVedom set %1=? where EGN=?").arg(QLatin1String(c.field)), {c.stored, s_egn1});
    // The update went past the open data set; without the refresh the cell would still show the
    // value read in SetUp.
    rows.refresh();
    const QModelIndex index = cell(0, c.field);
    // The two roles are checked apart because they may differ: a stored 5.0 percent is shown as
    // "5.00%" but edited as "5.00", without the sign.
    EXPECT_EQ(index.data(Qt::DisplayRole).toString(), QString::fromUtf8(c.shown));
    EXPECT_EQ(index.data(Qt::EditRole).toString(), QString::fromUtf8(c.edited));
}

// 1234567.125 is exact in binary, so it is a true tie between two cents; the expected "1234567.13"
// means that the half is rounded up. The day fields differ by kind: a BolnDni of 3 shows no
// decimals, a BrDniStaz of 21 shows two.
INSTANTIATE_TEST_SUITE_P(
    Table, VedomGridTexts,
    testing::Values(TextCase{"amount", "Vuznagr", 1234.5, "1234.50", "1234.50"},
                    TextCase{"large_amount_without_grouping", "Avans", 1234567.125, "1234567.13", "1234567.13"},
                    TextCase{"class_percent", "Klas_Proc", 5.0, "5.00%", "5.00"},
                    TextCase{"days", "BolnDni", 3, "3", "3"},
                    TextCase{"real_days", "BrDniStaz", 21.0, "21.00", "21.00"},
                    TextCase{"empty_amount", "DoplPoKt", QVariant(), "", ""},
                    TextCase{"text", "dlujnost", QStringLiteral("Счетоводител"), "Счетоводител", "Счетоводител"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(VedomGridTest, CategoryAndDepartmentShowAndTakeNames)
{
    // The department is added after SetUp has built the grid, so the tables are opened again and
    // then both pick lists are filled anew, in that order.
    db().exec(QStringLiteral("insert into dolmOtdeli (ID, Ime) values (4, ?)"), {QStringLiteral("Склад")});
    dataMod->OpenTables();
    grid->FillCategoryPickList();
    grid->FillDepartmentPickList();
    const QStringList categories = grid->Model().columnDescription(column("Vid")).pickList;
    ASSERT_FALSE(categories.isEmpty());
    // The list starts with an empty name, which lets the clerk choose no department.
    EXPECT_EQ(grid->Model().columnDescription(column("Otdel")).pickList,
              (QStringList{QString(), QStringLiteral("Склад")}));
    EXPECT_EQ(cell(0, "Vid").data().toString(), sheet->CategoryNameOf(2));

    // The category's editor offers the list; a chosen name stores its ID.
    const QString other = categories.last();
    click(cell(0, "Vid"));
    // F2 opens the editor and the focus moves into it, so the focus widget is the combo box and
    // the Return below goes to it too.
    key(Qt::Key_F2);
    auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), categories.size());
    box->setCurrentText(other);
    key(Qt::Key_Return);
    // The record holds the ID while the cell goes on showing the name, so both directions of the
    // translation are checked.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Vid")).asInteger(), sheet->CategoryIdOf(other));
    EXPECT_EQ(cell(0, "Vid").data().toString(), other);

    // A department name typed into its cell stores its ID; an unknown one stores 0.
    editCell(0, "Otdel", QStringLiteral("Склад"));
    key(Qt::Key_Return);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Otdel")).asInteger(), 4);
    // Return closes the editor and puts the value into the record, but the record stays in Edit
    // until it is posted.
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_TRUE(stored(s_egn1, "Otdel").isNull()); // not posted yet
}

// ---- Drawing ----

TEST_F(VedomGridTest, RowsAreDrawnInTheColourOfTheirState)
{
    // Each row gets a different state: row 0 has 23 days worked in a month of 22, row 1 has both
    // an end and a begin date, row 2 only a begin date, row 3 three days in DniObez_ch222, and row
    // 4 nothing special. Row 1 carries both dates to show that the end date's colour wins over the
    // begin date's.
    db().exec(QStringLiteral("update dolmVedom set EndDate=?, BegDate=? where EGN=?"),
              {QStringLiteral("2011-06-20"), QStringLiteral("2011-06-02"), s_egn2});
    db().exec(QStringLiteral("update dolmVedom set BegDate=? where EGN=?"), {QStringLiteral("2011-06-02"), s_egn3});
    addRow(4, QStringLiteral("Ана Иванова Петрова"), QStringLiteral("9004044560"), 5, {{"DniObez_ch222", 3}});
    addRow(5, QStringLiteral("Борис Колев Колев"), QStringLiteral("7005055673"), 5);
    db().exec(QStringLiteral("update dolmVedom set OtrDni=23 where EGN=?"), {s_egn1});
    rows.refresh();
    ASSERT_EQ(grid->Model().rowCount(), 5);
    // The current cell is kept in another column, so that its highlight does not cover the pixels
    // sampled in "ime".
    grid->setCurrentIndex(cell(0, "nomer"));
    const QColor expected[] = {QColor(0xFC, 0x61, 0x61), QColor(0xFF, 0xFF, 0xBF), QColor(0xC4, 0xFF, 0xC4),
                               QColor(0xDC, 0xB9, 0xFF), QColor(Qt::white)};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(pixel(cell(row, "ime")), expected[row]);
    }
    // The month's working days decide the red rows.
    grid->SetBrDni(23);
    EXPECT_EQ(pixel(cell(0, "ime")), QColor(Qt::white));
    // The calculator column is silver.
    EXPECT_EQ(pixel(grid->Model().index(1, grid->CalcColumn())), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(VedomGridTest, TickCellsShowTheTickOnlyForTrue)
{
    db().exec(QStringLiteral("update dolmVedom set VtoriDog=1 where EGN=?"), {s_egn2});
    rows.refresh();
    grid->setCurrentIndex(cell(0, "nomer"));
    // Counts the dark pixels of a cell in a picture of the viewport. The cell is scrolled into
    // view first, as the picture holds only what is visible. A pixel counts when its green is
    // below 160 and its red below 100, which leaves out white and the light row colours.
    const auto darkPixels = [this](const QModelIndex &index) {
        grid->scrollTo(index);
        const QImage image = grid->viewport()->grab().toImage();
        const QRect rect = grid->visualRect(index);
        int dark = 0;
        for (int x = rect.left(); x < rect.right(); ++x)
            for (int y = rect.top(); y < rect.bottom(); ++y)
                dark += image.pixelColor(x, y).green() < 160 && image.pixelColor(x, y).red() < 100;
        return dark;
    };
    // A few pixels are enough to prove a tick without fixing its shape. The zero for the other row
    // also rules out a dark empty box.
    EXPECT_GT(darkPixels(cell(1, "VtoriDog")), 5);
    EXPECT_EQ(darkPixels(cell(2, "VtoriDog")), 0);
    // No text is drawn in a tick cell.
    EXPECT_EQ(cell(1, "VtoriDog").data(Qt::DisplayRole).toString(), QString());
}

TEST_F(VedomGridTest, TheRedRowsHintIsShownOnceWhenARedRowIsDrawn)
{
    QStringList tips;
    // Records each tip as one string, its duration included, in place of showing a window.
    grid->SetTipShower([&tips](const QString &title, const QString &text, const QString &name, int ms) {
        tips << title + QLatin1Char('|') + text + QLatin1Char('|') + name + QLatin1Char('|') + QString::number(ms);
    });
    grid->SetShowRedRowsTip(true);
    // Row 0 has 22 days in a month of 22, so nothing is red yet and the request for the hint has
    // to survive this drawing.
    grid->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_TRUE(tips.isEmpty()); // no red row
    EXPECT_TRUE(grid->ShowRedRowsTip());

    grid->SetBrDni(20); // 22 days worked in a month of 20
    grid->viewport()->repaint();
    // Lets whatever the drawing has queued run before the tips are counted.
    QApplication::processEvents();
    // The second drawing still has the red row but must add no tip, since showing the hint has
    // cleared the flag.
    grid->viewport()->repaint();
    QApplication::processEvents();
    ASSERT_EQ(tips.size(), 1);
    EXPECT_EQ(tips[0], QStringLiteral("Внимание!!!|Редовете които са отбелязани с червен цвят съдържат невалиден "
                                      "брой отработени дни. Моля поправете грешките...|RedRows|7000"));
    EXPECT_FALSE(grid->ShowRedRowsTip());
    // Setting the flag again arms the hint for one more showing.
    grid->SetShowRedRowsTip(true);
    grid->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(tips.size(), 2);
}

// ---- The calculator button ----

TEST_F(VedomGridTest, TheCalculatorButtonShowsOnlyWithABenefitWindow)
{
    // No benefit window factory is installed yet, so selecting a row brings up no button.
    click(cell(1, "ime"));
    EXPECT_FALSE(grid->CalcButton()->isVisible());

    // The factory is declared before the object that installs it, so it is destroyed after it and
    // the installed pointer never outlives its target. Its create() fails the test, so showing the
    // button must not open the window.
    NoObezDialogFactory factory;
    ScopedObezEditDialogFactory installed(&factory);
    click(cell(1, "OtrDni"));
    ASSERT_TRUE(grid->CalcButton()->isVisible());
    // A geometry is relative to the button's parent and visualRect to the viewport, so they can be
    // equal only if both are measured from the same corner.
    EXPECT_EQ(grid->CalcButton()->geometry(), grid->visualRect(grid->Model().index(1, grid->CalcColumn())));
    // Moves the cursor from row 1 to row 2, and the button has to follow it.
    key(Qt::Key_Down);
    EXPECT_EQ(grid->CalcButton()->geometry(), grid->visualRect(grid->Model().index(2, grid->CalcColumn())));
    // Out of view it hides.
    window->resize(700, 400);
    QApplication::processEvents();
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_FALSE(grid->CalcButton()->isVisible());
    grid->scrollTo(grid->Model().index(2, grid->CalcColumn()));
    QApplication::processEvents();
    EXPECT_TRUE(grid->CalcButton()->isVisible());
    EXPECT_EQ(grid->CalcButton()->geometry(), grid->visualRect(grid->Model().index(2, grid->CalcColumn())));
    // Leaving the grid hides it.
    outside->setFocus();
    EXPECT_FALSE(grid->CalcButton()->isVisible());
}

TEST_F(VedomGridTest, TheCalculatorWithoutSickDaysZeroesTheSickPay)
{
    // Sick pay of 120 and 40 with no sick days behind it: the button has nothing to calculate and
    // clears both amounts without asking for the benefit window.
    db().exec(QStringLiteral("update dolmVedom set Boln=120, BolnRL=40, BolnDni=0, BolnDniRL=0 where EGN=?"), {s_egn2});
    rows.refresh();
    NoObezDialogFactory factory;
    ScopedObezEditDialogFactory installed(&factory);
    click(cell(1, "ime"));
    ASSERT_TRUE(grid->CalcButton()->isVisible());
    QTest::mouseClick(grid->CalcButton(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Boln")).asFloat(), 0.0);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("BolnRL")).asFloat(), 0.0);
    // The click on the row went to "ime", so it is the button that moves the cursor to its own
    // column.
    EXPECT_EQ(currentColumn(), grid->CalcColumn());
    EXPECT_FALSE(grid->CalcButton()->IsDown());
    EXPECT_TRUE(sink.texts(RecordingMessageSink::Kind::Exception).isEmpty());
}

TEST_F(VedomGridTest, TheDisabledCalculatorDoesNothing)
{
    db().exec(QStringLiteral("update dolmVedom set Boln=120, BolnDni=0 where EGN=?"), {s_egn2});
    rows.refresh();
    NoObezDialogFactory factory;
    ScopedObezEditDialogFactory installed(&factory);
    grid->SetCalcButtonEnabled(false);
    click(cell(1, "ime"));
    QTest::mouseClick(grid->CalcButton(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    // The same data as in the test above, where the press cleared the amount. Here it keeps its
    // 120, and the Browse state shows that not even an edit was begun.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Boln")).asFloat(), 120.0);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
}

TEST_F(VedomGridTest, TheCalculatorIsRefusedInALockedMonth)
{
    db().exec(QStringLiteral("update dolmVedom set Boln=120, BolnDni=0 where EGN=?"), {s_egn2});
    rows.refresh();
    NoObezDialogFactory factory;
    ScopedObezEditDialogFactory installed(&factory);
    click(cell(1, "ime"));
    // The lock is set only after the row is selected, so the one warning expected below can come
    // only from the press. The host warns each time it is asked while locked, so a second question
    // would add a second message.
    host.locked = true;
    QTest::mouseClick(grid->CalcButton(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Boln")).asFloat(), 120.0);
    // The table is read as well as the record, since a refused press must leave neither changed.
    EXPECT_EQ(stored(s_egn2, "Boln").toDouble(), 120.0);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Този месец е заключен и промените са забранени!")});
    EXPECT_FALSE(grid->CalcButton()->IsDown());
}

// ---- Find ----

TEST_F(VedomGridTest, FindMovesTheSheetToEachMatch)
{
    bool findOpen = false;
    QObject::connect(grid, &TVedomGrid::findToggled, [&findOpen](bool on) { findOpen = on; });
    click(cell(0, "ime"));
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(grid->Finding());
    EXPECT_TRUE(findOpen);
    EXPECT_TRUE(grid->FindBar()->isVisible());
    // The find bar takes the place of the legend bar, and the two change back when the search
    // ends.
    EXPECT_FALSE(grid->LegendBar()->isVisible());
    TVedomFindBar *bar = grid->FindPanel();
    EXPECT_EQ(QApplication::focusWidget(), bar->Edit());
    // While searching, a match is marked as a whole row; the selection by cells returns with
    // Escape.
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);

    // The search covers name and EGN together: only row 3 has both an "ов" in its name (Димов) and
    // an EGN starting with 850.
    type(QStringLiteral("ов 850"));
    EXPECT_EQ(rows.recNo(), 3);
    EXPECT_EQ(bar->Match(), TVedomFindBar::TMatch::Found);
    EXPECT_EQ(bar->Edit()->palette().color(QPalette::Base), QColor(Qt::yellow));
    bar->Edit()->clear();
    // Rows 1 and 3 contain "ов" and row 2 (Мария Георгиева Колева) does not. The cursor goes from
    // row 3 back to row 1, so new text is searched from the top, and Down then skips row 2.
    type(QStringLiteral("ов"));
    EXPECT_EQ(rows.recNo(), 1);
    key(Qt::Key_Down);
    EXPECT_EQ(rows.recNo(), 3);
    key(Qt::Key_Up);
    EXPECT_EQ(rows.recNo(), 1);
    // F3 goes to the next match, as Down does.
    key(Qt::Key_F3);
    EXPECT_EQ(rows.recNo(), 3);
    // The letters are added to the "ов" already typed. With no match the sheet stays on row 3,
    // where the last match was.
    type(QStringLiteral("ххх"));
    EXPECT_EQ(bar->Match(), TVedomFindBar::TMatch::NotFound);
    EXPECT_EQ(bar->Edit()->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(rows.recNo(), 3);

    key(Qt::Key_Escape);
    EXPECT_FALSE(grid->Finding());
    EXPECT_FALSE(findOpen);
    EXPECT_FALSE(grid->FindBar()->isVisible());
    EXPECT_TRUE(grid->LegendBar()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectItems);
}

TEST_F(VedomGridTest, CtrlWithTheFKeyOfTheBulgarianLayoutsOpensTheFindBar)
{
    // These are letter codes from outside the Latin range, so a comparison with Qt::Key_F alone
    // would miss them.
    for (const int code : {0x041E, 0x0424}) {
        SCOPED_TRACE(code);
        grid->setFocus();
        // The event carries no text and goes straight to the grid, so the key code and Ctrl alone
        // must open the bar.
        QKeyEvent press(QEvent::KeyPress, code, Qt::ControlModifier, QString());
        QApplication::sendEvent(grid, &press);
        EXPECT_TRUE(grid->Finding());
        // Closes the bar again; otherwise Finding() would already be true in the second round.
        grid->EndFind();
    }
}

TEST_F(VedomGridTest, StartingTheFindPostsThePendingEdit)
{
    editCell(0, "dlujnost", QStringLiteral("Шофьор"));
    key(Qt::Key_Return);
    // Return has left the change in an unposted record. The search moves the sheet's cursor
    // between rows, so the edit is posted before it starts.
    grid->StartFind();
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(stored(s_egn1, "dlujnost").toString(), QStringLiteral("Шофьор"));
    // Clicking the grid ends the search.
    click(cell(1, "ime"));
    EXPECT_FALSE(grid->Finding());
}

// ---- Status bar and the activity chooser ----

TEST_F(VedomGridTest, TheStatusBarShowsTheSelectedPersonWhileTheGridHasTheFocus)
{
    // The column clicked does not matter: the text is the name of the person in the row. The hint
    // passed in is used only once the focus has left the grid.
    click(cell(1, "OtrDni"));
    EXPECT_EQ(grid->StatusCaption(), QStringLiteral("Избран:"));
    EXPECT_EQ(grid->StatusText(QStringLiteral("подсказка")), QStringLiteral("   Мария Георгиева Колева"));
    outside->setFocus();
    EXPECT_EQ(grid->StatusCaption(), QStringLiteral("Помощ:"));
    EXPECT_EQ(grid->StatusText(QStringLiteral("подсказка")), QStringLiteral("   подсказка"));
}

TEST_F(VedomGridTest, TheActivityCodeGetsItsChooserOnlyWhileOneIsSet)
{
    click(cell(0, "Osi_renIkonD"));
    key(Qt::Key_F2);
    EXPECT_EQ(grid->findChild<QToolButton *>(QStringLiteral("btn_Ellipsis")), nullptr);
    // Closes the plain editor, so that the next F2 opens a new one after the chooser is set.
    key(Qt::Key_Escape);

    QStringList calls;
    // The code comes in with the cell's value and goes out with the chosen one, so it is recorded
    // before it is overwritten. Returning true accepts the choice.
    grid->SetNkidChooser([&calls](QWidget *, bool use2008, QString &code, QString &name) {
        calls << code + QLatin1Char('|') + (use2008 ? QStringLiteral("2008") : QStringLiteral("2003"));
        code = QStringLiteral("4711");
        name = QStringLiteral("Търговия");
        return true;
    });
    db().exec(QStringLiteral("update dolmVedom set Osi_renIkonD='1234'"));
    rows.refresh();
    click(cell(0, "Osi_renIkonD"));
    key(Qt::Key_F2);
    auto *ellipsis = grid->findChild<QToolButton *>(QStringLiteral("btn_Ellipsis"));
    ASSERT_NE(ellipsis, nullptr);
    ellipsis->click();
    // The chooser was called once, with the stored code, and was asked for the 2008 edition for
    // this sheet of June 2011.
    EXPECT_EQ(calls, QStringList{QStringLiteral("1234|2008")});
    // The choice lands in the record as a pending edit and is not posted by the button.
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Osi_renIkonD")).asString(), QStringLiteral("4711"));
}

} // namespace

// The payroll sheet grid's keys and clicks: the cursor over the rows and columns,
// editing by row through the sheet's post, and the tick columns.

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "VedomGridFixture.h"

namespace {

// ---- Keys and the cursor ----

TEST_F(VedomGridTest, TheLegendBarShowsTheCurrentColumnsLegend)
{
    QStringList legends;
    // Gathers each legend sent, so last() is the text announced by the latest move.
    QObject::connect(grid, &TVedomGrid::legendChanged, [&legends](const QString &text) { legends << text; });
    click(cell(1, "ime"));
    EXPECT_EQ(static_cast<TVedomLegendBar *>(grid->LegendBar())->Legend(), QStringLiteral("Трите имена"));
    // The calculator column is addressed by its index, while the other cells here are found by
    // field name.
    click(grid->Model().index(1, grid->CalcColumn()));
    EXPECT_EQ(legends.last(), QStringLiteral("Брой дни в болнични"));
    click(cell(1, "BolnRL"));
    EXPECT_EQ(legends.last(), QStringLiteral("Болнични за сметка на работодателя"));
    outside->setFocus();
    // Losing the focus sends an empty legend; a null QString compares equal to an empty one.
    EXPECT_EQ(legends.last(), QString());
}

TEST_F(VedomGridTest, ArrowsAndEnterStepOverTheCalculatorColumn)
{
    // The calculator column lies between BolnDni and BolnRL, so one key press in either direction
    // has to pass over it.
    click(cell(1, "BolnDni"));
    key(Qt::Key_Right);
    EXPECT_EQ(currentColumn(), column("BolnRL"));
    key(Qt::Key_Left);
    EXPECT_EQ(currentColumn(), column("BolnDni"));
    key(Qt::Key_Return);
    EXPECT_EQ(currentColumn(), column("BolnRL"));
    key(Qt::Key_Return);
    EXPECT_EQ(currentColumn(), column("Boln"));
    EXPECT_EQ(currentRow(), 1);
    // Record numbers count from 1 and view rows from 0, so view row 1 is record 2.
    EXPECT_EQ(rows.recNo(), 2);
}

TEST_F(VedomGridTest, EnterOnTheLastColumnGoesToTheNextRowsEgn)
{
    click(cell(0, "BrDniNeplBezZov"));
    key(Qt::Key_Return);
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(rows.recNo(), 2);
    EXPECT_EQ(currentColumn(), column("EGN"));
    // Nothing was changed in the row left behind, so moving on leaves the dataset in Browse.
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
}

TEST_F(VedomGridTest, EnterOnTheLastCellOfTheLastRowAppendsARow)
{
    grid->setColumnWidth(column("dlujnost"), 120); // as the user drags it
    // View row 2 is the last of the three rows, so there is no next row for Enter to go to.
    click(cell(2, "BrDniNeplBezZov"));
    key(Qt::Key_Return);
    EXPECT_EQ(rows.state(), TDataSetState::Insert);
    EXPECT_EQ(grid->Model().rowCount(), 4);
    EXPECT_EQ(currentRow(), 3);
    EXPECT_EQ(currentColumn(), column("EGN"));
    // The new row comes with its number already filled in: three rows stand before it, so it gets
    // 4.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Nomer")).asInteger(), 4);
    EXPECT_TRUE(sink.messages().empty());
    // The widths stay when the rows are laid out again.
    EXPECT_EQ(grid->columnWidth(column("ime")), 200);
    EXPECT_EQ(grid->columnWidth(column("VtoriDog")), 16);
    EXPECT_EQ(grid->columnWidth(column("dlujnost")), 120);
}

TEST_F(VedomGridTest, LeavingTheGridFromABlankNewRowDropsIt)
{
    // Counted in the database beforehand, to prove that the dropped row was never stored.
    const int before = storedRows();
    click(cell(2, "BrDniNeplBezZov"));
    key(Qt::Key_Return);
    // The cursor stands on the new row's EGN, so the blanks go there. A row holding only blanks
    // still counts as blank, although a cell was edited.
    type(QStringLiteral("   "));
    key(Qt::Key_Return);
    ASSERT_EQ(rows.state(), TDataSetState::Insert);
    outside->setFocus();
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(grid->Model().rowCount(), 3);
    EXPECT_EQ(storedRows(), before);
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(VedomGridTest, LeavingTheGridKeepsAChangedRowWithAnEgn)
{
    editCell(1, "dlujnost", QStringLiteral("Шофьор"));
    // Enter closes the editor and puts the text in the row's buffer. Leaving the grid then neither
    // posts nor cancels the row: it stays in Edit with the new value.
    key(Qt::Key_Return);
    outside->setFocus();
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("dlujnost")).asString(), QStringLiteral("Шофьор"));
}

TEST_F(VedomGridTest, DownOnTheLastRowAppendsAndUpDropsTheUntouchedNewRow)
{
    click(cell(2, "ime"));
    key(Qt::Key_Down);
    EXPECT_EQ(rows.state(), TDataSetState::Insert);
    EXPECT_EQ(currentRow(), 3);
    key(Qt::Key_Down); // an untouched new row stays
    EXPECT_EQ(grid->Model().rowCount(), 4);
    // Going up cancels the insert instead of posting it, so no check of the empty fields gives a
    // message and the cursor lands on the last stored row.
    key(Qt::Key_Up);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(grid->Model().rowCount(), 3);
    EXPECT_EQ(currentRow(), 2);
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(VedomGridTest, EnteringAnEmptySheetStartsTheFirstRow)
{
    int entered = 0;
    QObject::connect(grid, &TVedomGrid::gridEntered, [&entered] { ++entered; });
    // The rows are deleted directly in the database, so the month must be opened again for the
    // sheet to see that it is empty.
    db().exec(QStringLiteral("delete from dolmVedom"));
    // The focus has to be elsewhere first, or the setFocus below would not enter the grid.
    outside->setFocus();
    sheet->OpenMonth(s_month.year(), s_month.month());
    ASSERT_TRUE(rows.isEmpty());
    grid->setFocus();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(rows.state(), TDataSetState::Insert);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Nomer")).asInteger(), 1);
    EXPECT_EQ(currentRow(), 0);
    EXPECT_EQ(currentColumn(), column("EGN"));
    // Leaving it unfilled drops it.
    outside->setFocus();
    EXPECT_TRUE(rows.isEmpty());
}

TEST_F(VedomGridTest, AClickBelowAnUntouchedNewRowLandsOnTheRowClicked)
{
    click(cell(1, "ime"));
    rows.insert(); // a new row before Мария, as the appointment command makes it
    ASSERT_EQ(currentRow(), 1);
    ASSERT_EQ(grid->Model().rowCount(), 4);
    // With the new row at 1, the third employee stands at view row 3. The click drops the new row,
    // which moves that employee up to 2, so the cursor must follow the record and not the clicked
    // index.
    click(cell(3, "ime"));
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(grid->Model().rowCount(), 3);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("EGN")).asString(), s_egn3);
    EXPECT_EQ(currentRow(), 2);
    EXPECT_EQ(currentColumn(), column("ime"));
}

// ---- Editing by row ----

TEST_F(VedomGridTest, ACellEditChangesTheBufferAndLeavingTheRowPostsIt)
{
    editCell(0, "dlujnost", QStringLiteral("Шофьор"));
    key(Qt::Key_Return);
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    // After Enter the value is only in the row's buffer; the database gets it when Down leaves the
    // row.
    EXPECT_TRUE(stored(s_egn1, "dlujnost").isNull());
    key(Qt::Key_Down);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(stored(s_egn1, "dlujnost").toString(), QStringLiteral("Шофьор"));
    // The row went through the computation.
    EXPECT_GT(stored(s_egn1, "ChistaSuma").toDouble(), 0.0);
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(rows.recNo(), 2);
    EXPECT_TRUE(sink.texts(RecordingMessageSink::Kind::Exception).isEmpty());
}

TEST_F(VedomGridTest, ARefusedRowKeepsTheCursorWithOneMessage)
{
    // The cell itself accepts an empty name; the refusal comes only when the row is posted.
    editCell(1, "ime", QString());
    key(Qt::Key_Return);
    ASSERT_EQ(rows.state(), TDataSetState::Edit);
    // Neither a click on another row nor a key leaves it.
    click(cell(0, "OtrDni"));
    EXPECT_EQ(rows.recNo(), 2);
    // The dataset stayed on record 2, so the view's cursor has to be back on view row 1, or the
    // two would point at different rows.
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(currentColumn(), column("ime"));
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception), QStringList{QStringLiteral("Въведете име!")});
    key(Qt::Key_Up);
    EXPECT_EQ(currentRow(), 1);
    // Each attempt to leave gives one message of its own: the click the first, the Up key the
    // second.
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception).size(), 2);
    EXPECT_EQ(stored(s_egn2, "ime").toString(), QStringLiteral("Мария Георгиева Колева"));
}

TEST_F(VedomGridTest, CommitOpenEditorWritesTheOpenEditorForAPostFromOutside)
{
    editCell(0, "dlujnost", QStringLiteral("Шофьор"));
    // Makes sure the editor is still open, since no Enter was pressed. Its text is not in the row
    // yet, and PostRow relies on CommitOpenEditor to put it there.
    ASSERT_NE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);
    EXPECT_TRUE(grid->CommitOpenEditor());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_TRUE(sheet->PostRow());
    EXPECT_EQ(stored(s_egn1, "dlujnost").toString(), QStringLiteral("Шофьор"));

    editCell(0, "Vuznagr", QStringLiteral(".")); // a point alone is no number yet
    EXPECT_FALSE(grid->CommitOpenEditor());
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception).size(), 1);
}

TEST_F(VedomGridTest, LeavingARowInALockedMonthDropsTheChangeWithOneWarning)
{
    editCell(0, "dlujnost", QStringLiteral("Шофьор"));
    key(Qt::Key_Return);
    // Locked only once the change is in the buffer, so the lock is met when the row is posted and
    // not when the cell is edited.
    host.locked = true;
    key(Qt::Key_Down);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(cell(0, "dlujnost").data().toString(), QString());
    EXPECT_TRUE(stored(s_egn1, "dlujnost").isNull());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Този месец е заключен и промените са забранени!")});
    EXPECT_TRUE(sink.texts(RecordingMessageSink::Kind::Exception).isEmpty());
    // The Down key that lost the change does not move the cursor either.
    EXPECT_EQ(currentRow(), 0);
}

TEST_F(VedomGridTest, F9PostsTheRowAndEscapeCancelsIt)
{
    editCell(0, "dlujnost", QStringLiteral("Шофьор"));
    key(Qt::Key_Return);
    key(Qt::Key_F9);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(stored(s_egn1, "dlujnost").toString(), QStringLiteral("Шофьор"));

    editCell(0, "dlujnost", QStringLiteral("Готвач"));
    // Enter first moves the text into the buffer, so Escape cancels the row and not just an open
    // editor. The cell returns to the last posted value.
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(cell(0, "dlujnost").data().toString(), QStringLiteral("Шофьор"));
}

TEST_F(VedomGridTest, ATextThatIsNoNumberKeepsTheEditorWithOneMessage)
{
    // The editor takes a point alone (a number being typed); the row refuses it.
    editCell(0, "Vuznagr", QStringLiteral("."));
    key(Qt::Key_Return);
    // A refused text leaves the editor open with the focus, so the user can correct it in place.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("."));
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception),
              QStringList{QStringLiteral("'.' не е валидна стойност за полето 'Заплата за 8 часов работен ден'.")})
        << "the column is named by its legend";
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception).size(), 1);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Vuznagr")).asFloat(), 800.0);
    // Selected so that the typed number replaces the point and is not added after it.
    editor->selectAll();
    type(QStringLiteral("950.5"));
    key(Qt::Key_Return);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Vuznagr")).asFloat(), 950.5);
    // The field holds 950.5, while the cell shows it with two decimals.
    EXPECT_EQ(cell(0, "Vuznagr").data().toString(), QStringLiteral("950.50"));
}

// ---- Tick columns ----

struct TickCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char *name;
    const char *field;
    // Written to the database before the click; the click must turn it into its opposite.
    bool before;
    // Signed number of columns from the tick to where the selection lands: -2 is two to the left,
    // 1 is one to the right.
    int step;
};

class VedomGridTicks : public VedomGridTest, public testing::WithParamInterface<TickCase>
{
};

TEST_P(VedomGridTicks, AClickTogglesTheTickAndMovesTheSelection)
{
    const TickCase &c = GetParam();
    // A column name cannot be bound as a parameter, so it is put into the SQL text, while the
    // values are bound.
    db().exec(QStringLiteral("update dolmVedom set %1=? where EGN=?").arg(QLatin1String(c.field)), {c.before, s_egn2});
    // The update went past the dataset, so the rows are read again before the click.
    rows.refresh();
    const int tick = column(c.field);
    click(cell(1, c.field));
    EXPECT_EQ(rows.fieldByName(QString::fromLatin1(c.field)).asBoolean(), !c.before);
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(currentColumn(), tick + c.step);
    EXPECT_EQ(QApplication::focusWidget(), grid); // no editor opened
}

INSTANTIATE_TEST_SUITE_P(Table, VedomGridTicks,
                         testing::Values(TickCase{"Boln2006", "Boln2006", false, -1},
                                         TickCase{"Chlen114_off", "Chlen114", true, -1},
                                         TickCase{"Falit_VnasqLi", "Falit_VnasqLi", true, -2},
                                         TickCase{"VtoriDog", "VtoriDog", false, 1},
                                         TickCase{"IsCustOblDohod", "IsCustOblDohod", true, -1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(VedomGridTest, TickingChlen114ClearsTheGuaranteeFundWithTheInformation)
{
    click(cell(0, "Chlen114"));
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("Chlen114")).asBoolean());
    // Setting one tick also clears another field of the same row, with a message to the user.
    EXPECT_FALSE(rows.fieldByName(QStringLiteral("Falit_VnasqLi")).asBoolean());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Персонала назначен по чл.114 не дължи по ЗГВРС")});
}

TEST_F(VedomGridTest, SpaceOnATickAsksAndNoToggles)
{
    click(cell(0, "Boln2006")); // ticked by the click, selection one left
    click(cell(0, "Boln2006")); // and cleared again
    // Two clicks bring the tick back to where it began, so the Space checks below start from a
    // known cleared state.
    ASSERT_FALSE(rows.fieldByName(QStringLiteral("Boln2006")).asBoolean());
    // The cursor is set directly because a click would toggle the tick and move the selection
    // away.
    grid->setCurrentIndex(cell(0, "Boln2006"));
    // The answer is set before the key, as the question comes up while the key is handled. It asks
    // whether to give up the change, so No lets the tick go from cleared to set.
    sink.answer(mrNo);
    key(Qt::Key_Space);
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("Boln2006")).asBoolean());
    EXPECT_EQ(currentColumn(), column("DrugiZaSo"));
    grid->setCurrentIndex(cell(0, "Boln2006"));
    sink.answer(mrYes);
    key(Qt::Key_Space);
    // Yes gives up the change, so the tick set by the first Space stays set. The selection moves
    // one column left after either answer.
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("Boln2006")).asBoolean());
    EXPECT_EQ(currentColumn(), column("DrugiZaSo"));
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("Желаете ли да се окажете от промяната на тази отметка?"),
                                         QStringLiteral("Желаете ли да се окажете от промяната на тази отметка?")}));
}

} // namespace

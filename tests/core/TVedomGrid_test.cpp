// The payroll sheet grid over a month of a firm folder: its columns and their
// presentation, the drawing of rows and ticks, the keys and clicks, editing by row
// through the sheet's post, the calculator button and the find bar.

#include <memory>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DataModFixture.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DayBits.h"
#include "IObezEditDialog.h"
#include "IVedomSheetHost.h"
#include "MonthKey.h"
#include "QdMessages.h"
#include "TDolmOperator.h"
#include "TVedomCalcButton.h"
#include "TVedomFindBar.h"
#include "TVedomGrid.h"
#include "TVedomLegendBar.h"
#include "TVedomSheet.h"
#include "VedomGridColumns.h"

namespace {

// The month that every row belongs to; MonthKey turns it into the key stored in godina_mesec.
const QDate s_month(2011, 6, 1);
// The tests address database rows by these numbers, since a row index says nothing about the
// stored record.
const QString s_egn1 = QStringLiteral("7501011232");
const QString s_egn2 = QStringLiteral("8002022343");
const QString s_egn3 = QStringLiteral("8503033459");

// The window's side of the sheet: June 2011 with 22 working days, unlocked unless a
// test locks it; the cursor requests go to the grid.
class GridHost final : public IVedomSheetHost
{
public:
    int Year() const override { return s_month.year(); }
    int Month() const override { return s_month.month(); }
    int BrDni() const override { return 22; }
    bool CarryOverRunning() const override { return false; }
    bool IsEditLocked() override
    {
        // Each query of a locked month shows the warning again, so the number of messages tells
        // how often the lock was asked for.
        if (locked)
            ShowWarning(QStringLiteral("Този месец е заключен и промените са забранени!"));
        return locked;
    }
    void FocusField(const QString &fieldName) override
    {
        focused << fieldName;
        // The sheet is opened before the grid exists, so a request made that early is recorded and
        // goes no further.
        if (grid)
            grid->FocusField(fieldName);
    }

    TVedomGrid *grid = nullptr;
    bool locked = false;
    QStringList focused;
};

// A benefit window that must not open.
class NoObezDialogFactory final : public IObezEditDialogFactory
{
public:
    std::unique_ptr<IObezEditDialog> create() override
    {
        // Installing this factory makes a benefit window available, which is what brings up the
        // calculator button, yet any attempt to open one fails the test.
        ADD_FAILURE() << "the benefit window was opened";
        return nullptr;
    }
};

// A firm folder with June 2011 (22 working days) and three employees, the sheet
// opened on it and the grid in a window beside a line edit the focus can go to.
class VedomGridTest : public DataModFixture
{
protected:
    void SetUp() override
    {
        // Has to come first, because everything below works on the data module that the base
        // fixture provides.
        DataModFixture::SetUp();
        dataMod->SetOperatorFactory([](const FolderDb &db, TFirmCaptionsSource captions) {
            return std::make_unique<TDolmOperator>(db, std::move(captions));
        });
        const QString firm = path(QStringLiteral("Firm"));
        ASSERT_TRUE(QDir().mkpath(firm));
        ASSERT_TRUE(dataMod->OpenDataFolder(firm));
        // The month's own record must be there before OpenMonth: 30 calendar days, 22 working days
        // and the mask of default working days.
        db().exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                 "values (?, 30, 22, 240, 1, ?)"),
                  {MonthKey(s_month), qint64(DefaultWorkDayBits(s_month))});
        // Worked days of 22, 10 and 5 are all within the month's 22, so no row starts out as
        // faulty. Tests make the first one so by raising its days or lowering the month's.
        addRow(1, QStringLiteral("Иван Петров Иванов"), s_egn1, 22);
        addRow(2, QStringLiteral("Мария Георгиева Колева"), s_egn2, 10);
        addRow(3, QStringLiteral("Петър Стоянов Димов"), s_egn3, 5);
        sheet = std::make_unique<TVedomSheet>(rows, host);
        sheet->OpenMonth(s_month.year(), s_month.month());
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        outside = new QLineEdit(window.get());
        layout->addWidget(outside);
        grid = new TVedomGrid(rows, *sheet, window.get());
        // Connects the host to the grid, so cursor requests from the sheet now move the real
        // cursor.
        host.grid = grid;
        grid->SetBrDni(22);
        layout->addWidget(grid, 1);
        layout->addWidget(grid->LegendBar());
        layout->addWidget(grid->FindBar());
        window->resize(1000, 400);
        window->show();
        window->activateWindow();
        // The key helpers send to the widget with the focus, and a window that is not active has
        // none.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid->setFocus();
        QApplication::processEvents();
        // Drops what the setup may have reported, so that each test sees just its own messages.
        sink.clear();
    }

    void TearDown() override
    {
        // Goes from user to used: the window with the grid first, then the sheet, then the rows
        // they both work on, and last the data module with the database.
        window.reset();
        sheet.reset();
        rows.close();
        DataModFixture::TearDown();
    }

    FolderDb db() const { return dataMod->Db(); }

    // Inserts straight into the table, past the sheet and its computation. Entries in more replace
    // a default with exactly the same key or add a further column; rows already open need a
    // refresh to show the record.
    void addRow(int nomer, const QString &ime, const QString &egn, int otrDni,
                const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("godina_mesec"), MonthKey(s_month)},
                           {QStringLiteral("nomer"), nomer},
                           {QStringLiteral("IsSobst"), 0},
                           {QStringLiteral("ime"), ime},
                           {QStringLiteral("Vid"), 2},
                           {QStringLiteral("EGN"), egn},
                           {QStringLiteral("OtrDni"), otrDni},
                           {QStringLiteral("BrDniStaz"), otrDni},
                           {QStringLiteral("Chasa"), 8},
                           {QStringLiteral("Vuznagr"), 800.0},
                           {QStringLiteral("Falit_VnasqLi"), 1}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        QStringList marks;
        for (qsizetype i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        // keys() and values() of a map come in the same key order, so the nth placeholder receives
        // the value of the nth column: two entries a and b give "(a,b) values (?,?)".
        db().exec(QStringLiteral("insert into dolmVedom (%1) values (%2)")
                      .arg(values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                  values.values());
    }

    // Reads the table and not the row buffer, which is how the tests tell an edit still pending
    // from one that was posted. The column name is pasted into the statement because SQL cannot
    // bind a name as a parameter.
    QVariant stored(const QString &egn, const char *field) const
    {
        return db().scalar(QStringLiteral("select %1 from dolmVedom where EGN=?").arg(QLatin1String(field)), {egn});
    }
    int storedRows() const { return db().scalar(QStringLiteral("select count(*) from dolmVedom")).toInt(); }

    // Finds the column by its field name, so the tests don't depend on column numbers.
    QModelIndex cell(int row, const char *field) const
    {
        return grid->Model().index(row, VedomGridColumnOf(QString::fromLatin1(field)));
    }
    int column(const char *field) const { return VedomGridColumnOf(QString::fromLatin1(field)); }
    void click(const QModelIndex &index)
    {
        // With 43 columns a cell is often scrolled out of view; its rectangle would then lie
        // outside the viewport and the click would miss it.
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
    }
    // Keys go where the focus is: the grid or its open editor.
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // An open editor holds the focus, so the same call may type into a cell or steer the grid.
        // The grid is the fallback when nothing has the focus.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QTest::keyClick(target, Qt::Key(code), modifiers);
    }
    void type(const QString &text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // Puts the cursor on a cell and types a new text into it.
    void editCell(int row, const char *field, const QString &text)
    {
        // The click moves the cursor, F2 opens the editor there and the editor takes the focus. On
        // return the editor is still open with its text uncommitted, so a test has to press Return
        // itself. Don't use it on tick columns, where the click would already toggle the value.
        click(grid->Model().index(row, column(field)));
        key(Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // The new text replaces the old one instead of being added to it.
        editor->selectAll();
        type(text);
    }
    int currentRow() const { return grid->currentIndex().row(); }
    int currentColumn() const { return grid->currentIndex().column(); }
    QColor pixel(const QModelIndex &index)
    {
        grid->scrollTo(index);
        const QImage image = grid->viewport()->grab().toImage();
        const QRect rect = grid->visualRect(index);
        // Sampled two pixels inside the bottom right corner, away from the grid line and from a
        // text too short to reach it, so that the background colour is read.
        return image.pixelColor(rect.right() - 2, rect.bottom() - 2);
    }

    // Declared with the rows ahead of the sheet and the window that use them, so both outlive
    // those even if SetUp stops halfway and leaves pointers set.
    GridHost host;
    DataSet rows;
    std::unique_ptr<TVedomSheet> sheet;
    std::unique_ptr<QWidget> window;
    // Owned by the window, like the line edit below; both pointers end with window.reset().
    TVedomGrid *grid = nullptr;
    QLineEdit *outside = nullptr;
};

// ---- Columns and presentation ----

TEST_F(VedomGridTest, ShowsFortyThreeNumberedColumnsWithTheCalculatorAfterBolnDni)
{
    DataSetModel &model = grid->Model();
    // 42 numbered columns and the calculator's own, which is titled with a star and takes no
    // number: 20 before it, 22 after it.
    ASSERT_EQ(model.columnCount(), 43);
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.headerData(c, Qt::Horizontal).toString();
    QStringList expected;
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
    // As wide as a row is high, which makes the calculator cell about square.
    EXPECT_EQ(grid->columnWidth(grid->CalcColumn()), grid->verticalHeader()->defaultSectionSize());
    EXPECT_EQ(model.rowCount(), 3);
}

// A stored value with the two texts the grid gives for it: the one drawn in the cell and the one
// the editor starts with.
struct TextCase {
    const char *name;
    const char *field;
    QVariant stored;
    const char *shown;
    const char *edited;
};

class VedomGridTexts : public VedomGridTest, public testing::WithParamInterface<TextCase>
{
};

TEST_P(VedomGridTexts, ShowsAndEditsTheSheetsFormats)
{
    const TextCase &c = GetParam();
    db().exec(QStringLiteral("update dolmVedom set %1=? where EGN=?").arg(QLatin1String(c.field)), {c.stored, s_egn1});
    // The update went past the open rows, so they have to be read again before the model can show
    // it.
    rows.refresh();
    const QModelIndex index = cell(0, c.field);
    EXPECT_EQ(index.data(Qt::DisplayRole).toString(), QString::fromUtf8(c.shown));
    EXPECT_EQ(index.data(Qt::EditRole).toString(), QString::fromUtf8(c.edited));
}

// The percent sign belongs to the drawn text only: 5.0 shows as "5.00%" but is edited as "5.00".
// 1234567.125 rounds to two places without thousands separators, and a null amount stays blank
// instead of turning into 0.00.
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
    db().exec(QStringLiteral("insert into dolmOtdeli (ID, Ime) values (4, ?)"), {QStringLiteral("Склад")});
    // Reads the department added above, so that it is there when the pick lists are filled next.
    dataMod->OpenTables();
    grid->FillCategoryPickList();
    grid->FillDepartmentPickList();
    const QStringList categories = grid->Model().columnDescription(column("Vid")).pickList;
    ASSERT_FALSE(categories.isEmpty());
    // The list starts with an empty entry, so that a department can be taken away again.
    EXPECT_EQ(grid->Model().columnDescription(column("Otdel")).pickList,
              (QStringList{QString(), QStringLiteral("Склад")}));
    EXPECT_EQ(cell(0, "Vid").data().toString(), TVedomSheet::CategoryNameOf(2));

    // The category's editor offers the list; a chosen name stores its ID.
    const QString other = categories.last();
    click(cell(0, "Vid"));
    key(Qt::Key_F2);
    // The focus may be on the combo box itself or on a part inside it, so the parent is tried
    // first and the focused widget after it.
    auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget()->parentWidget());
    if (!box)
        box = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), categories.size());
    box->setCurrentText(other);
    key(Qt::Key_Return);
    // The cell shows the name, while the field holds the ID behind it.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Vid")).asInteger(), TVedomSheet::CategoryIdOf(other));
    EXPECT_EQ(cell(0, "Vid").data().toString(), other);

    // A department name typed into its cell stores its ID; an unknown one stores 0.
    editCell(0, "Otdel", QStringLiteral("Склад"));
    key(Qt::Key_Return);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Otdel")).asInteger(), 4);
    // Accepting a cell writes to the row buffer alone; the row stays in Edit and the table keeps
    // its null until the row is posted.
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(stored(s_egn1, "Otdel"), QVariant()); // not posted yet
}

// ---- Drawing ----

TEST_F(VedomGridTest, RowsAreDrawnInTheColourOfTheirState)
{
    // The second row gets both dates and the third just the start date. As the two colours differ,
    // the end date takes precedence where both are set.
    db().exec(QStringLiteral("update dolmVedom set EndDate=?, BegDate=? where EGN=?"),
              {QStringLiteral("2011-06-20"), QStringLiteral("2011-06-02"), s_egn2});
    db().exec(QStringLiteral("update dolmVedom set BegDate=? where EGN=?"), {QStringLiteral("2011-06-02"), s_egn3});
    addRow(4, QStringLiteral("Ана Иванова Петрова"), QStringLiteral("9004044560"), 5, {{"DniObez_ch222", 3}});
    addRow(5, QStringLiteral("Борис Колев Колев"), QStringLiteral("7005055673"), 5);
    // 23 days worked in a month of 22 is one too many, which turns the row red.
    db().exec(QStringLiteral("update dolmVedom set OtrDni=23 where EGN=?"), {s_egn1});
    rows.refresh();
    ASSERT_EQ(grid->Model().rowCount(), 5);
    // Keeps the current cell away from the name column that is sampled below.
    grid->setCurrentIndex(cell(0, "nomer"));
    // In row order: too many days worked, an end date, a start date, days under DniObez_ch222, and
    // a row with nothing special.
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
    // The third row stays unticked and serves as the blank cell to compare with.
    db().exec(QStringLiteral("update dolmVedom set VtoriDog=1 where EGN=?"), {s_egn2});
    rows.refresh();
    grid->setCurrentIndex(cell(0, "nomer"));
    // Counts the pixels that are low in both red and green. A light background has both values
    // high and adds nothing, so the count comes from the tick alone; the exact number depends on
    // how it is drawn.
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
    EXPECT_GT(darkPixels(cell(1, "VtoriDog")), 5);
    EXPECT_EQ(darkPixels(cell(2, "VtoriDog")), 0);
    // No text is drawn in a tick cell.
    EXPECT_EQ(cell(1, "VtoriDog").data(Qt::DisplayRole).toString(), QString());
}

TEST_F(VedomGridTest, TheRedRowsHintIsShownOnceWhenARedRowIsDrawn)
{
    QStringList tips;
    // Joins the four arguments into one string, so that a single comparison covers title, text,
    // hint name and duration.
    grid->SetTipShower([&tips](const QString &title, const QString &text, const QString &name, int ms) {
        tips << title + QLatin1Char('|') + text + QLatin1Char('|') + name + QLatin1Char('|') + QString::number(ms);
    });
    // Arms the hint. A repaint that draws no red row leaves it armed, as the next check shows.
    grid->SetShowRedRowsTip(true);
    grid->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_TRUE(tips.isEmpty()); // no red row
    EXPECT_TRUE(grid->ShowRedRowsTip());

    // Lowering the limit makes the first row faulty. Two repaints follow, but the first one spends
    // the flag, so the hint comes once until it is armed again.
    grid->SetBrDni(20); // 22 days worked in a month of 20
    grid->viewport()->repaint();
    QApplication::processEvents();
    grid->viewport()->repaint();
    QApplication::processEvents();
    ASSERT_EQ(tips.size(), 1);
    EXPECT_EQ(tips[0], QStringLiteral("Внимание!!!|Редовете които са отбелязани с червен цвят съдържат невалиден "
                                      "брой отработени дни. Моля поправете грешките...|RedRows|7000"));
    EXPECT_FALSE(grid->ShowRedRowsTip());
    grid->SetShowRedRowsTip(true);
    grid->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(tips.size(), 2);
}

// ---- Keys and the cursor ----

TEST_F(VedomGridTest, TheLegendBarShowsTheCurrentColumnsLegend)
{
    QStringList legends;
    QObject::connect(grid, &TVedomGrid::legendChanged, [&legends](const QString &text) { legends << text; });
    click(cell(1, "ime"));
    EXPECT_EQ(static_cast<TVedomLegendBar *>(grid->LegendBar())->Legend(), QStringLiteral("Трите имена"));
    // No benefit window is installed in this test, so the button is hidden and the click reaches
    // the cell under it. The calculator column has a legend of its own to show.
    click(grid->Model().index(1, grid->CalcColumn()));
    EXPECT_EQ(legends.last(), QStringLiteral("Брой дни в болнични"));
    click(cell(1, "BolnRL"));
    EXPECT_EQ(legends.last(), QStringLiteral("Болнични за сметка на работодателя"));
    // Losing the focus sends an empty legend, so the bar doesn't go on describing a cell that is
    // no longer in use.
    outside->setFocus();
    EXPECT_EQ(legends.last(), QString());
}

TEST_F(VedomGridTest, ArrowsAndEnterStepOverTheCalculatorColumn)
{
    // The calculator column lies between BolnDni and BolnRL. Both arrows and Enter must pass over
    // it, while a click can still put the cursor there.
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
    // Record numbers start at 1 and model rows at 0, so row 1 is record 2; the dataset has to
    // follow the grid's cursor.
    EXPECT_EQ(rows.recNo(), 2);
}

TEST_F(VedomGridTest, EnterOnTheLastColumnGoesToTheNextRowsEgn)
{
    click(cell(0, "BrDniNeplBezZov"));
    key(Qt::Key_Return);
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(rows.recNo(), 2);
    // The next row is entered at EGN and not at its first column, the same place where a new row
    // starts.
    EXPECT_EQ(currentColumn(), column("EGN"));
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
}

// There is no next row to go to, so Enter starts one in the buffer. It gets the number after the
// highest, 4 after 1 to 3, and nothing is stored yet.
TEST_F(VedomGridTest, EnterOnTheLastCellOfTheLastRowAppendsARow)
{
    click(cell(2, "BrDniNeplBezZov"));
    key(Qt::Key_Return);
    EXPECT_EQ(rows.state(), TDataSetState::Insert);
    EXPECT_EQ(grid->Model().rowCount(), 4);
    EXPECT_EQ(currentRow(), 3);
    EXPECT_EQ(currentColumn(), column("EGN"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Nomer")).asInteger(), 4);
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(VedomGridTest, LeavingTheGridFromABlankNewRowDropsIt)
{
    click(cell(2, "BrDniNeplBezZov"));
    key(Qt::Key_Return);
    // Typing on the EGN cell opens its editor, and Enter accepts the blanks. They don't count as
    // an entry, so the row is still a blank one when the focus leaves.
    type(QStringLiteral("   "));
    key(Qt::Key_Return);
    ASSERT_EQ(rows.state(), TDataSetState::Insert);
    outside->setFocus();
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(grid->Model().rowCount(), 3);
    // The row is gone from the grid and was not written to the table either.
    EXPECT_EQ(storedRows(), 3);
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(VedomGridTest, LeavingTheGridKeepsAChangedRowWithAnEgn)
{
    editCell(1, "dlujnost", QStringLiteral("Шофьор"));
    key(Qt::Key_Return);
    outside->setFocus();
    // Leaving the grid does not post a changed row: the edit stays pending in the buffer. Moving
    // to another row or starting the find does post it.
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("dlujnost")).asString(), QStringLiteral("Шофьор"));
}

TEST_F(VedomGridTest, DownOnTheLastRowAppendsAndUpDropsTheUntouchedNewRow)
{
    click(cell(2, "ime"));
    key(Qt::Key_Down);
    EXPECT_EQ(rows.state(), TDataSetState::Insert);
    EXPECT_EQ(currentRow(), 3);
    // A second Down must not stack another empty row below the first, so the count stays at 4.
    key(Qt::Key_Down); // an untouched new row stays
    EXPECT_EQ(grid->Model().rowCount(), 4);
    // Moving up from a new row that nobody touched cancels it instead of posting it, so no
    // complaint about missing data appears.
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
    db().exec(QStringLiteral("delete from dolmVedom"));
    // The focus has to leave first. Setting it on a grid that already has it would cause no focus
    // event, and entering is what starts the row.
    outside->setFocus();
    // Opens the month again now that its records are deleted, which leaves the rows empty.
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

// ---- Editing by row ----

TEST_F(VedomGridTest, ACellEditChangesTheBufferAndLeavingTheRowPostsIt)
{
    editCell(0, "dlujnost", QStringLiteral("Шофьор"));
    key(Qt::Key_Return);
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    // The table still holds null here, so the text found after the move comes from the post that
    // leaving the row causes.
    EXPECT_EQ(stored(s_egn1, "dlujnost"), QVariant());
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
    editCell(1, "ime", QString());
    key(Qt::Key_Return);
    ASSERT_EQ(rows.state(), TDataSetState::Edit);
    // Neither a click on another row nor a key leaves it.
    click(cell(0, "OtrDni"));
    // The post is refused, so the dataset and the grid's cursor must both stay on the faulty row;
    // if one of them moved, they would point at different people.
    EXPECT_EQ(rows.recNo(), 2);
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(currentColumn(), column("ime"));
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    // One attempt to leave gives one message, although a click involves several steps. The Up key
    // below is a second attempt and adds the second message.
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception), QStringList{QStringLiteral("Въведете име!")});
    key(Qt::Key_Up);
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception).size(), 2);
    EXPECT_EQ(stored(s_egn2, "ime").toString(), QStringLiteral("Мария Георгиева Колева"));
}

TEST_F(VedomGridTest, F9PostsTheRowAndEscapeCancelsIt)
{
    editCell(0, "dlujnost", QStringLiteral("Шофьор"));
    key(Qt::Key_Return);
    // Posts without moving the cursor, whereas the other tests post by leaving the row.
    key(Qt::Key_F9);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(stored(s_egn1, "dlujnost").toString(), QStringLiteral("Шофьор"));

    editCell(0, "dlujnost", QStringLiteral("Готвач"));
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    // Escape goes back to the last posted text, not to the empty one from the start of the test.
    EXPECT_EQ(cell(0, "dlujnost").data().toString(), QStringLiteral("Шофьор"));
}

TEST_F(VedomGridTest, ATextThatIsNoNumberKeepsTheEditorWithOneMessage)
{
    editCell(0, "Vuznagr", QStringLiteral("12a"));
    key(Qt::Key_Return);
    // The editor has kept the focus along with the rejected text, so the user can correct it. The
    // buffer still holds the old 800.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("12a"));
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception).size(), 1);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Vuznagr")).asFloat(), 800.0);
    editor->selectAll();
    type(QStringLiteral("950.5"));
    key(Qt::Key_Return);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Vuznagr")).asFloat(), 950.5);
    EXPECT_EQ(cell(0, "Vuznagr").data().toString(), QStringLiteral("950.50"));
}

// ---- Tick columns ----

struct TickCase {
    const char *name;
    const char *field;
    bool before;
    int step;
};

class VedomGridTicks : public VedomGridTest, public testing::WithParamInterface<TickCase>
{
};

TEST_P(VedomGridTicks, AClickTogglesTheTickAndMovesTheSelection)
{
    const TickCase &c = GetParam();
    db().exec(QStringLiteral("update dolmVedom set %1=? where EGN=?").arg(QLatin1String(c.field)), {c.before, s_egn2});
    rows.refresh();
    const int tick = column(c.field);
    // A single click is enough: it toggles the value in the buffer and moves the cursor off the
    // cell, without opening an editor.
    click(cell(1, c.field));
    EXPECT_EQ(rows.fieldByName(QString::fromLatin1(c.field)).asBoolean(), !c.before);
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(currentRow(), 1);
    // The cursor doesn't stay on the ticked cell, so the step is measured from the tick's own
    // column.
    EXPECT_EQ(currentColumn(), tick + c.step);
    EXPECT_EQ(QApplication::focusWidget(), grid); // no editor opened
}

// The step differs by column: one to the left for most of these fields, two for Falit_VnasqLi and
// one to the right for VtoriDog. Both starting values are covered, so ticking and clearing are
// each tried.
INSTANTIATE_TEST_SUITE_P(Table, VedomGridTicks,
                         testing::Values(TickCase{"Boln2006", "Boln2006", false, -1},
                                         TickCase{"Chlen114_off", "Chlen114", true, -1},
                                         TickCase{"Falit_VnasqLi", "Falit_VnasqLi", true, -2},
                                         TickCase{"VtoriDog", "VtoriDog", false, 1},
                                         TickCase{"IsCustOblDohod", "IsCustOblDohod", true, -1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(VedomGridTest, TickingChlen114ClearsTheGuaranteeFundWithTheInformation)
{
    // Rows are inserted with Falit_VnasqLi set to 1, so the cleared field below is a result of
    // this click.
    click(cell(0, "Chlen114"));
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("Chlen114")).asBoolean());
    EXPECT_FALSE(rows.fieldByName(QStringLiteral("Falit_VnasqLi")).asBoolean());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Персонала назначен по чл.114 не дължи по ЗГВРС")});
}

TEST_F(VedomGridTest, SpaceOnATickAsksAndNoToggles)
{
    click(cell(0, "Boln2006")); // ticked by the click, selection one left
    click(cell(0, "Boln2006")); // and cleared again
    ASSERT_FALSE(rows.fieldByName(QStringLiteral("Boln2006")).asBoolean());
    // Places the cursor without a click, which would toggle the tick again.
    grid->setCurrentIndex(cell(0, "Boln2006"));
    // The answer has to be ready before the key, because the question is asked while the key is
    // handled. It asks whether to take the change back, so No keeps it: the cleared tick is set
    // and stays set.
    sink.answer(mrNo);
    key(Qt::Key_Space);
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("Boln2006")).asBoolean());
    EXPECT_EQ(currentColumn(), column("DrugiZaSo"));
    grid->setCurrentIndex(cell(0, "Boln2006"));
    // Now the tick starts out set. Space clears it and Yes takes that back, so it ends set once
    // more, with the cursor again one column to the left.
    sink.answer(mrYes);
    key(Qt::Key_Space);
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("Boln2006")).asBoolean());
    EXPECT_EQ(currentColumn(), column("DrugiZaSo"));
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("Желаете ли да се окажете от промяната на тази отметка?"),
                                         QStringLiteral("Желаете ли да се окажете от промяната на тази отметка?")}));
}

// ---- The calculator button ----

TEST_F(VedomGridTest, TheCalculatorButtonShowsOnlyWithABenefitWindow)
{
    click(cell(1, "ime"));
    // With no benefit window to open, the button stays away even while a row is selected.
    EXPECT_FALSE(grid->CalcButton()->isVisible());

    NoObezDialogFactory factory;
    ScopedObezEditDialogFactory installed(&factory);
    click(cell(1, "OtrDni"));
    ASSERT_TRUE(grid->CalcButton()->isVisible());
    // The button covers the calculator cell of the current row exactly, and must be placed anew
    // whenever that row changes.
    EXPECT_EQ(grid->CalcButton()->geometry(), grid->visualRect(grid->Model().index(1, grid->CalcColumn())));
    key(Qt::Key_Down);
    EXPECT_EQ(grid->CalcButton()->geometry(), grid->visualRect(grid->Model().index(2, grid->CalcColumn())));
    // Out of view it hides.
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_FALSE(grid->CalcButton()->isVisible());
    // Scrolling back brings the button up again by itself, with no new selection.
    grid->horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_TRUE(grid->CalcButton()->isVisible());
    // Leaving the grid hides it.
    outside->setFocus();
    EXPECT_FALSE(grid->CalcButton()->isVisible());
}

TEST_F(VedomGridTest, TheCalculatorWithoutSickDaysZeroesTheSickPay)
{
    // Sick pay without a single sick day: with nothing to compute from, the button clears both
    // amounts and opens no window.
    db().exec(QStringLiteral("update dolmVedom set Boln=120, BolnRL=40, BolnDni=0, BolnDniRL=0 where EGN=?"), {s_egn2});
    rows.refresh();
    NoObezDialogFactory factory;
    ScopedObezEditDialogFactory installed(&factory);
    // Makes the second row current, which is where the button then appears and what it works on.
    click(cell(1, "ime"));
    ASSERT_TRUE(grid->CalcButton()->isVisible());
    QTest::mouseClick(grid->CalcButton(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Boln")).asFloat(), 0.0);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("BolnRL")).asFloat(), 0.0);
    // Pressing the button also moves the cursor to its column, the one that the keys skip.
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
    // The mouse event goes to the button directly, so it arrives whether or not the grid would
    // have let the user reach it.
    QTest::mouseClick(grid->CalcButton(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Boln")).asFloat(), 120.0);
    // Still browsing: the row was not even opened for editing.
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
}

TEST_F(VedomGridTest, TheCalculatorIsRefusedInALockedMonth)
{
    db().exec(QStringLiteral("update dolmVedom set Boln=120, BolnDni=0 where EGN=?"), {s_egn2});
    rows.refresh();
    NoObezDialogFactory factory;
    ScopedObezEditDialogFactory installed(&factory);
    click(cell(1, "ime"));
    // Locked after the row was selected, so the single warning below belongs to the press of the
    // button.
    host.locked = true;
    QTest::mouseClick(grid->CalcButton(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Boln")).asFloat(), 120.0);
    EXPECT_EQ(stored(s_egn2, "Boln").toDouble(), 120.0);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Този месец е заключен и промените са забранени!")});
    // The button comes up again after a refusal as well.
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
    EXPECT_FALSE(grid->LegendBar()->isVisible());
    TVedomFindBar *bar = grid->FindPanel();
    EXPECT_EQ(QApplication::focusWidget(), bar->Edit());
    // Whole rows are marked during a search, because a match concerns the person and not one cell;
    // closing the bar goes back to single cells.
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);

    // Two parts separated by a space, which may match different fields: "ов" is in the name and
    // "850" begins the EGN 8503033459. The first row has the name part but not the number, so
    // record 3 is the one that fits both.
    type(QStringLiteral("ов 850"));
    EXPECT_EQ(rows.recNo(), 3);
    EXPECT_EQ(bar->Match(), TVedomFindBar::TMatch::Found);
    EXPECT_EQ(bar->Edit()->palette().color(QPalette::Base), QColor(Qt::yellow));
    bar->Edit()->clear();
    // This part alone is in the names of records 1 and 3 but not in the second one, where both
    // family names end in "ева". Down therefore goes from 1 straight to 3.
    type(QStringLiteral("ов"));
    EXPECT_EQ(rows.recNo(), 1);
    key(Qt::Key_Down);
    EXPECT_EQ(rows.recNo(), 3);
    key(Qt::Key_Up);
    EXPECT_EQ(rows.recNo(), 1);
    key(Qt::Key_F3);
    EXPECT_EQ(rows.recNo(), 3);
    // Added to the text already there, which makes "овххх". Without a match the sheet stays on
    // record 3, and only the colour of the field reports it.
    type(QStringLiteral("ххх"));
    EXPECT_EQ(bar->Match(), TVedomFindBar::TMatch::NotFound);
    EXPECT_EQ(bar->Edit()->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(rows.recNo(), 3);

    // Undoes all that opening the bar changed: the legend bar returns, the grid takes the focus
    // and cells are selected singly.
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
    // Code points of the Cyrillic letters О and Ф, which the F key gives in the two common
    // Bulgarian layouts. Qt then reports the letter instead of Key_F, so the shortcut has to know
    // them.
    for (const int code : {0x041E, 0x0424}) {
        SCOPED_TRACE(code);
        grid->setFocus();
        QKeyEvent press(QEvent::KeyPress, code, Qt::ControlModifier, QString());
        QApplication::sendEvent(grid, &press);
        EXPECT_TRUE(grid->Finding());
        // Closes the bar, so that the second letter has to open it itself.
        grid->EndFind();
    }
}

TEST_F(VedomGridTest, StartingTheFindPostsThePendingEdit)
{
    editCell(0, "dlujnost", QStringLiteral("Шофьор"));
    key(Qt::Key_Return);
    // The search moves from record to record, so the pending row must be stored before it starts.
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
    click(cell(1, "OtrDni"));
    EXPECT_EQ(grid->StatusCaption(), QStringLiteral("Избран:"));
    // With the focus in the grid the hint passed in is ignored in favour of the person's name;
    // without the focus the hint is shown. Both are set off by three spaces.
    EXPECT_EQ(grid->StatusText(QStringLiteral("подсказка")), QStringLiteral("   Мария Георгиева Колева"));
    outside->setFocus();
    EXPECT_EQ(grid->StatusCaption(), QStringLiteral("Помощ:"));
    EXPECT_EQ(grid->StatusText(QStringLiteral("подсказка")), QStringLiteral("   подсказка"));
}

TEST_F(VedomGridTest, TheActivityCodeGetsItsChooserOnlyWhileOneIsSet)
{
    // No chooser is set yet, so the editor opens as plain text without the button. Escape closes
    // it, and the later F2 creates a new editor that can have one.
    click(cell(0, "Osi_renIkonD"));
    key(Qt::Key_F2);
    EXPECT_EQ(grid->findChild<QToolButton *>(QStringLiteral("btn_Ellipsis")), nullptr);
    key(Qt::Key_Escape);

    QStringList calls;
    // Stands in for the selection window: it notes the code it was opened with and the
    // classification asked for, then hands back another code through the references. Returning
    // true means that the user accepted.
    grid->SetNkidChooser([&calls](QWidget *, bool use2008, QString &code, QString &name) {
        calls << code + QLatin1Char('|') + (use2008 ? QStringLiteral("2008") : QStringLiteral("2003"));
        code = QStringLiteral("4711");
        name = QStringLiteral("Търговия");
        return true;
    });
    db().exec(QStringLiteral("update dolmVedom set Osi_renIkonD='1234'"));
    // Brings the code just written to the table into the rows, so the chooser can be opened with
    // 1234.
    rows.refresh();
    click(cell(0, "Osi_renIkonD"));
    key(Qt::Key_F2);
    auto *ellipsis = grid->findChild<QToolButton *>(QStringLiteral("btn_Ellipsis"));
    ASSERT_NE(ellipsis, nullptr);
    ellipsis->click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("1234|2008")});
    // The chosen code goes into the row buffer like any typed text and is not posted yet.
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Osi_renIkonD")).asString(), QStringLiteral("4711"));
}

} // namespace

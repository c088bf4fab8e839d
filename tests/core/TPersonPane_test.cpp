// The base of the panes of the sheet's current person: name and title, the captioned
// value, the action buttons, the record grid that follows the dataset, the dock and
// the refresh on the sheet's signals.

#include <gtest/gtest.h>

#include <memory>

#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "DataSet.h"
#include "DataSetModel.h"
#include "FolderDbFixture.h"
#include "TPersonPane.h"

namespace {

// The one column shown by the sample grid; the header test expects its title, not its field name.
DataSetColumn nameColumn()
{
    DataSetColumn column;
    column.fieldName = QStringLiteral("Ime");
    column.title = QStringLiteral("Име");
    return column;
}

// The smallest pane that uses every helper of the base. QWidget comes first among the bases so
// that it is already constructed when TPersonPane receives this and sets the name and title. The
// using lines make two helpers callable from the tests.
class SamplePane : public QWidget, public TPersonPane
{
public:
    explicit SamplePane(DataSet &rows, QWidget *parent = nullptr)
        : QWidget(parent), TPersonPane(this, "pane_Sample", QStringLiteral("Образец"))
    {
        // Returns the row and also stores the new value label in name, which is why the row and
        // the label can be checked separately.
        nameRow = newCaptionedValue(QStringLiteral("Служител:"), name, "lbl_Name");
        grid = newRecordGrid(rows, {nameColumn()}, this);
        // The last argument marks the button as lock-sensitive. print leaves it out and so must be
        // missing from LockSensitive().
        add = newActionButton(QStringLiteral("Ново..."), "btn_New", true);
        print = newActionButton(QStringLiteral("Печат"), "btn_Print");
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(nameRow);
        layout->addWidget(grid);
    }

    // Only counts, so that a test can tell how many signals arrived.
    void Refresh() override { ++refreshes; }
    using TPersonPane::dockInto;
    using TPersonPane::showCurrentRecord;

    QHBoxLayout *nameRow = nullptr;
    QLabel *name = nullptr;
    QTableView *grid = nullptr;
    QPushButton *add = nullptr;
    QPushButton *print = nullptr;
    int refreshes = 0;
};

class PersonPaneTest : public FolderDbFixture
{
protected:
    // The base has to run first, as the statements and the dataset need its database. The three
    // rows get the IDs 1 to 3. The dataset is set up but left closed, so a test can look at the
    // grid before opening it.
    void SetUp() override
    {
        FolderDbFixture::SetUp();
        exec(QStringLiteral("create table dolmDeca (ID INTEGER PRIMARY KEY AUTOINCREMENT, Ime VARCHAR(20))"));
        exec(QStringLiteral("insert into dolmDeca (Ime) values ('Ана'), ('Боян'), ('Вера')"));
        rows.setDatabase(m_db);
        rows.setTableName(QStringLiteral("dolmDeca"));
    }

    // Belongs to the fixture because the panes refer to it: they are built inside the tests and
    // are gone before it is destroyed.
    DataSet rows;
};

TEST_F(PersonPaneTest, IsNamedAndTitledAndShowsItsValueInBoldAfterTheCaption)
{
    SamplePane pane(rows);
    EXPECT_EQ(pane.objectName(), QStringLiteral("pane_Sample"));
    EXPECT_EQ(pane.windowTitle(), QStringLiteral("Образец"));
    // Stops the test unless both items exist, since they are fetched by index below.
    ASSERT_EQ(pane.nameRow->count(), 2);
    const auto *caption = qobject_cast<QLabel *>(pane.nameRow->itemAt(0)->widget());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Служител:"));
    EXPECT_EQ(pane.nameRow->itemAt(1)->widget(), pane.name);
    // The value takes the spare width, while the caption keeps its own.
    EXPECT_EQ(pane.nameRow->stretch(1), 1);
    EXPECT_EQ(pane.findChild<QLabel *>(QStringLiteral("lbl_Name")), pane.name);
    EXPECT_TRUE(pane.name->font().bold());
    EXPECT_FALSE(caption->font().bold());
}

TEST_F(PersonPaneTest, ActionButtonsIgnoreEnterAndOnlyTheLockSensitiveOnesAreListed)
{
    SamplePane pane(rows);
    for (QPushButton *button : {pane.add, pane.print}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_EQ(button->parent(), &pane);
        // In a dialog an auto-default button can be pressed by Enter, so confirming an entry in
        // some field could start the action by accident.
        EXPECT_FALSE(button->autoDefault());
    }
    EXPECT_EQ(pane.findChild<QPushButton *>(QStringLiteral("btn_New")), pane.add);
    EXPECT_EQ(pane.findChild<QPushButton *>(QStringLiteral("btn_Print")), pane.print);
    EXPECT_EQ(pane.LockSensitive(), QList<QWidget *>{pane.add});
}

TEST_F(PersonPaneTest, TheGridAndTheDatasetStayOnTheSameRecord)
{
    SamplePane pane(rows);
    QTableView *grid = pane.grid;
    EXPECT_EQ(grid->objectName(), QStringLiteral("grid"));
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(grid->verticalHeader()->isHidden());
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Име"));

    // A closed dataset: the grid shows nothing and follows nothing.
    pane.showCurrentRecord(grid, rows);
    EXPECT_FALSE(grid->currentIndex().isValid());

    rows.open();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // Grid rows count from 0 and records from 1, so row 2 is record 3, "Вера".
    grid->setCurrentIndex(grid->model()->index(2, 0));
    EXPECT_EQ(rows.recNo(), 3);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Вера"));

    // The link works by itself in one direction only: a new current row moves the dataset, but a
    // move of the dataset reaches the grid only through showCurrentRecord. Record 2 then selects
    // row 1.
    rows.moveTo(2);
    EXPECT_EQ(grid->currentIndex().row(), 2) << "the grid waits for the pane";
    pane.showCurrentRecord(grid, rows);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(rows.recNo(), 2) << "showing the record does not move the dataset again";
}

TEST_F(PersonPaneTest, RefreshRunsOnEachSignalGivenAndOnNoOther)
{
    QLineEdit sheet;
    // Held by pointer so that the pane can be destroyed while the sender lives on.
    auto pane = std::make_unique<SamplePane>(rows);
    // Takes several signals of one sender at once. Their arguments may differ: textChanged carries
    // the text and editingFinished nothing, while Refresh takes none.
    pane->RefreshOn(&sheet, &QLineEdit::textChanged, &QLineEdit::editingFinished);
    // setText emits textChanged but not editingFinished, so exactly one refresh is due.
    sheet.setText(QStringLiteral("1"));
    EXPECT_EQ(pane->refreshes, 1);
    emit sheet.editingFinished();
    EXPECT_EQ(pane->refreshes, 2);
    // Emitted by hand, returnPressed comes alone; a real Enter key would bring editingFinished
    // with it and spoil the count.
    emit sheet.returnPressed();
    EXPECT_EQ(pane->refreshes, 2);
    // A pane gone is no longer called.
    pane.reset();
    // There is no counter left to read: a connection that outlived the pane would call into a
    // deleted object here.
    sheet.setText(QStringLiteral("2"));
}

TEST_F(PersonPaneTest, DocksIntoTheMainWindowUnderItsTitle)
{
    QMainWindow window;
    // Created with the window as parent and then moved into the dock, so the window frees both at
    // the end of the test.
    auto *pane = new SamplePane(rows, &window);
    EXPECT_EQ(pane->Dock(), nullptr);
    QDockWidget *dock = pane->dockInto(&window, "dock_Sample");
    EXPECT_EQ(pane->Dock(), dock);
    EXPECT_EQ(dock->parent(), &window);
    EXPECT_EQ(dock->widget(), pane);
    // QMainWindow uses the object name to recognise a dock when it saves and restores its layout,
    // so it must be set and unique in the window.
    EXPECT_EQ(dock->objectName(), QStringLiteral("dock_Sample"));
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Образец"));
    // Only the two sides are allowed; the dock cannot be dropped at the top or bottom.
    EXPECT_EQ(dock->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
}

} // namespace

/*
 * Builds labels and buttons as children of the widget handed in, so that widget frees them. Grid
 * and dataset follow each other: newRecordGrid moves the dataset when the current row changes, and
 * showCurrentRecord moves the grid to the dataset's record. Both compare positions first, which
 * ends the exchange after one step. Rows count from 0 and records from 1.
 */
#include "TPersonPane.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "DataSet.h"
#include "DataSetModel.h"
#include "SlotGuard.h"

TPersonPane::TPersonPane(QWidget *widget, const char *objectName, const QString &title) : m_widget(widget)
{
    m_widget->setObjectName(QString::fromLatin1(objectName));
    m_widget->setWindowTitle(title);
}

TPersonPane::~TPersonPane() = default;

// The setWidget call in dockInto makes the dock the parent of the pane's widget, so no pointer to
// the dock is kept.
QDockWidget *TPersonPane::Dock() const
{
    return qobject_cast<QDockWidget *>(m_widget->parentWidget());
}

QDockWidget *TPersonPane::dockInto(QWidget *mainWindow, const char *dockName)
{
    // The title is read once here, so it must be final before docking. Giving the dock its place
    // in the main window is left to the caller.
    auto *dock = new QDockWidget(m_widget->windowTitle(), mainWindow);
    dock->setObjectName(QString::fromLatin1(dockName));
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    dock->setWidget(m_widget);
    return dock;
}

QHBoxLayout *TPersonPane::newCaptionedValue(const QString &caption, QLabel *&value, const char *valueName) const
{
    auto *captionLabel = new QLabel(caption, m_widget);
    value = new QLabel(m_widget);
    value->setObjectName(QString::fromLatin1(valueName));
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    // The row has no parent yet: the layout the caller adds it to takes it over.
    auto *row = new QHBoxLayout;
    row->addWidget(captionLabel);
    row->addWidget(value, 1);
    return row;
}

QPushButton *TPersonPane::newActionButton(const QString &caption, const char *name, bool lockSensitive)
{
    auto *button = new QPushButton(caption, m_widget);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    if (lockSensitive)
        m_lockSensitive << button;
    return button;
}

QTableView *TPersonPane::newRecordGrid(DataSet &records, std::vector<DataSetColumn> columns, QWidget *parent) const
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("grid"));
    auto *model = new DataSetModel(records, grid);
    model->setColumnDescriptions(std::move(columns));
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    // Connected after setModel, because setModel gives the view a new selection model. The lambda
    // keeps a reference, so the dataset must outlive the grid.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [&records](const QModelIndex &current) {
                         // Choosing row 4 moves to record 5, unless the dataset is already there.
                         if (current.isValid() && hasRecords(records) && records.recNo() != current.row() + 1)
                             RunGuarded([&] { records.moveTo(current.row() + 1); });
                     });
    return grid;
}

void TPersonPane::showCurrentRecord(QTableView *grid, const DataSet &records)
{
    if (!hasRecords(records) || records.recNo() < 1)
        return;
    const int row = records.recNo() - 1;
    // The row is compared with the model's count as well; when the model has no such row, the
    // selection stays as it is.
    if (grid->currentIndex().row() != row && row < grid->model()->rowCount())
        grid->setCurrentIndex(grid->model()->index(row, 0));
}

bool TPersonPane::hasRecords(const DataSet &records)
{
    return records.active() && !records.isEmpty();
}

/*
 * Builds a table view over a dataset and moves the dataset to the row chosen in it.
 */
#include "DataSetListView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include "DataSet.h"
#include "SlotGuard.h"

QTableView *NewDataSetListView(DataSet &Rows, std::vector<DataSetColumn> Columns, const QString &Name,
                               QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(Name);
    auto *model = new DataSetModel(Rows, grid);
    model->setColumnDescriptions(std::move(Columns));
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    // setModel creates the selection model, so this connection must come after it.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [&Rows](const QModelIndex &current) {
                         // Rows count from 0 and records from 1, so row 0 is record 1. Nothing
                         // moves for an invalid row, a closed or empty dataset, or the record
                         // already current.
                         if (current.isValid() && Rows.active() && !Rows.isEmpty()
                             && Rows.recNo() != current.row() + 1)
                             RunGuarded([&] { Rows.moveTo(current.row() + 1); });
                     });
    return grid;
}

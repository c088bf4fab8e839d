/*
 * Shows a dataset in a modal dialog whose table view reads it through a DataSetModel. The table
 * fills the dialog, and its cells cannot be edited.
 */
#include "TShowDatasetForm.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "DataSetModel.h"

TShowDatasetForm::TShowDatasetForm(DataSet &dataSet, QWidget *parent)
    : QDialog(parent), m_model(new DataSetModel(dataSet, this)), m_grid(new QTableView(this))
{
    setObjectName(QStringLiteral("ShowDatasetForm"));
    setWindowTitle(QStringLiteral("Dataset Preview"));
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The columns fit the first rows' texts.
    m_grid->horizontalHeader()->setResizeContentsPrecision(50);
    // This needs the model set above; the widths are computed once, here.
    m_grid->resizeColumnsToContents();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    resize(760, 420);
}

TShowDatasetForm::~TShowDatasetForm() = default;

void TShowDatasetForm::ShowDataset(DataSet &dataSet)
{
    // The dialog lives on the stack and exec blocks until it closes, so the model and table, its
    // children, are gone on return.
    TShowDatasetForm form(dataSet, QApplication::activeWindow());
    form.exec();
}

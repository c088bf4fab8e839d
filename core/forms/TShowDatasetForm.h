#pragma once

#include <QDialog>

class DataSet;
class DataSetModel;
class QTableView;

// "Dataset Preview": the rows of a dataset in a read-only table, for the developer.
class TShowDatasetForm : public QDialog
{
    Q_OBJECT
public:
    explicit TShowDatasetForm(DataSet &dataSet, QWidget *parent = nullptr);
    ~TShowDatasetForm() override;

    QTableView *Grid() const { return m_grid; }

    // Shows the dataset modally and returns when the window is closed; the view the
    // programs install for DebugShowDataset.
    static void ShowDataset(DataSet &dataSet);

private:
    DataSetModel *m_model;
    QTableView *m_grid;
};

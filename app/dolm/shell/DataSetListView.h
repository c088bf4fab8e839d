#pragma once

#include <vector>

#include "DataSetModel.h"

class DataSet;
class QTableView;
class QWidget;

// A read-only list of a dataset's rows on a page of the main window: whole rows
// selected one at a time, no row header, the described columns; a row chosen in the
// list becomes the dataset's current row. The dataset must outlive the view.
QTableView *NewDataSetListView(DataSet &Rows, std::vector<DataSetColumn> Columns, const QString &Name,
                               QWidget *parent);

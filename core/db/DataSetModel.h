#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class DataField;
class DataSet;

// Shows a dataset in a view: one row per visible record, one column per field (or
// per listed field). Edits made through the model go through the dataset (edit,
// set the field, post), so the dataset's before-post handlers run; a refused post
// leaves the dataset in edit and the model reports failure.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(DataSet &dataSet, QObject *parent = nullptr);
    ~DataSetModel() override;

    // The fields shown, in order; empty shows every field.
    void setColumns(const QStringList &fieldNames);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const DataField *fieldOf(int column) const;
    // The dataset changed: the same shape repaints, another shape resets the model.
    void dataSetChanged();

    DataSet &m_dataSet;
    QStringList m_columns;
    int m_shownRows = 0;
    int m_shownColumns = 0;
};

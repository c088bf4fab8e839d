#include "DataSetModel.h"

#include "DataSet.h"
#include "EQdException.h"
#include "QdMessages.h"

DataSetModel::DataSetModel(DataSet &dataSet, QObject *parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    m_dataSet.addChangeObserver(this, [this] { dataSetChanged(); });
    m_shownRows = m_dataSet.shownRowCount();
    m_shownColumns = columnCount();
}

DataSetModel::~DataSetModel()
{
    m_dataSet.removeChangeObserver(this);
}

void DataSetModel::setColumns(const QStringList &fieldNames)
{
    beginResetModel();
    m_columns = fieldNames;
    endResetModel();
    m_shownRows = rowCount();
    m_shownColumns = columnCount();
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataSet.active())
        return 0;
    return m_dataSet.shownRowCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_columns.isEmpty() ? m_dataSet.fieldCount() : int(m_columns.size());
}

const DataField *DataSetModel::fieldOf(int column) const
{
    if (column < 0 || column >= columnCount())
        return nullptr;
    if (m_columns.isEmpty())
        return &m_dataSet.field(column);
    return m_dataSet.findField(m_columns[column]);
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const DataField *field = fieldOf(index.column());
    if (!field)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_dataSet.valueAt(index.row(), field->index(), true);
    case Qt::EditRole: {
        const QVariant value = m_dataSet.valueAt(index.row(), field->index(), false);
        if (field->kind() == TFieldKind::Alpha && !value.isValid())
            return QString();
        return value;
    }
    default:
        return QVariant();
    }
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount()
        || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const DataField *shown = fieldOf(index.column());
    if (!shown)
        return false;
    try {
        if (index.row() != m_dataSet.shownCurrentRow())
            m_dataSet.moveTo(index.row() + 1);
        m_dataSet.edit();
        m_dataSet.field(shown->index()).setValue(value);
        m_dataSet.post();
    } catch (const EAbort &) {
        return false;
    } catch (const EQdException &e) {
        // The dataset keeps the edit; the user is told why it was not saved.
        ShowError(e.message());
        return false;
    }
    return true;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const DataField *field = fieldOf(index.column());
    if (field && m_dataSet.active() && !m_dataSet.readOnly() && !field->isCalculated()
        && field->kind() != TFieldKind::AutoInc)
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    const DataField *field = fieldOf(section);
    if (field)
        return field->fieldName();
    return section < m_columns.size() ? QVariant(m_columns[section]) : QVariant();
}

void DataSetModel::dataSetChanged()
{
    const int rows = rowCount();
    const int columns = columnCount();
    if (rows != m_shownRows || columns != m_shownColumns) {
        beginResetModel();
        endResetModel();
        m_shownRows = rows;
        m_shownColumns = columns;
        return;
    }
    if (rows > 0 && columns > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
}

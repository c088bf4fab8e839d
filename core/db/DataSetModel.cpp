/*
 * Presents the shown rows of a dataset as a Qt table and carries cell edits back into it. Columns
 * come from descriptions, from a list of names or, failing both, from all fields, and a column
 * must be resolved to a DataField before its cell can be read or written. Cell reads run a
 * callback on the requested row, while writes pass the editability check and then either post at
 * once or touch only the current row. The remembered row and column counts decide whether a notice
 * from the dataset leads to a repaint or a reset.
 */
#include "DataSetModel.h"

#include <exception>

#include "DataSet.h"
#include "EQdException.h"
#include "ErrorLog.h"
#include "QdMessages.h"

DataSetModel::DataSetModel(DataSet &dataSet, QObject *parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    // The callback holds a bare pointer to this model, so the destructor has to remove it under
    // the same key.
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
    m_descriptions.clear();
    m_described = false;
    // The remembered indexes belong to the old descriptions, so they are dropped whenever the
    // columns are replaced.
    m_fieldIndexesValid = false;
    endResetModel();
    // Records the new counts after the reset. Otherwise the next notice from the dataset would
    // look like a change of shape and reset the views again.
    resetShape();
}

void DataSetModel::setColumnDescriptions(std::vector<DataSetColumn> columns)
{
    beginResetModel();
    m_columns.clear();
    m_descriptions = std::move(columns);
    m_described = true;
    m_fieldIndexesValid = false;
    endResetModel();
    resetShape();
}

// The fallback is static so that a reference can be returned for any column number. A reference to
// a real description lasts only until the columns are replaced.
const DataSetColumn &DataSetModel::columnDescription(int column) const
{
    static const DataSetColumn undescribed;
    if (!m_described || column < 0 || column >= int(m_descriptions.size()))
        return undescribed;
    return m_descriptions[std::size_t(column)];
}

// The first match wins. Once columns are described or listed, a field outside them gives -1 even
// if the dataset has it. Only when every field is shown does the field index serve as the column
// number.
int DataSetModel::columnOfField(const QString &fieldName) const
{
    const QString name = fieldName.trimmed();
    if (name.isEmpty())
        return -1;
    if (m_described) {
        for (int c = 0; c < int(m_descriptions.size()); ++c) {
            if (m_descriptions[std::size_t(c)].fieldName.trimmed().compare(name, Qt::CaseInsensitive)
                == 0)
                return c;
        }
        return -1;
    }
    if (!m_columns.isEmpty()) {
        for (int c = 0; c < m_columns.size(); ++c) {
            if (m_columns[c].trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return c;
        }
        return -1;
    }
    const DataField *field = m_dataSet.findField(name);
    return field ? field->index() : -1;
}

void DataSetModel::setPickList(int column, const QStringList &items)
{
    if (!m_described || column < 0 || column >= int(m_descriptions.size()))
        return;
    m_descriptions[std::size_t(column)].pickList = items;
    const int rows = rowCount();
    // Limited to the one role, as no cell text changes. Without rows there is no valid index to
    // report.
    if (rows > 0)
        emit dataChanged(index(0, column), index(rows - 1, column), {PickListRole});
}

void DataSetModel::setRowBuffered(bool on)
{
    m_rowBuffered = on;
}

QVariant DataSetModel::fieldValue(int row, const QString &fieldName) const
{
    const DataField *field = m_dataSet.active() ? m_dataSet.findField(fieldName) : nullptr;
    if (!field)
        return QVariant();
    return m_dataSet.valueAt(row, field->index(), false);
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gives 0, as Qt expects. A closed dataset also
    // counts as having no rows.
    if (parent.isValid() || !m_dataSet.active())
        return 0;
    return m_dataSet.shownRowCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (m_described)
        return int(m_descriptions.size());
    return m_columns.isEmpty() ? m_dataSet.fieldCount() : int(m_columns.size());
}

// Returns a field owned by the dataset, or nullptr. The column is not range-checked here, so
// callers check it first.
const DataField *DataSetModel::describedField(int column) const
{
    const QString &name = m_descriptions[std::size_t(column)].fieldName;
    if (name.isEmpty())
        return nullptr;
    if (m_fieldIndexesValid) {
        // The layout may have changed without a notice (a table changed while closed):
        // the remembered index must still name the field.
        const int cached = m_fieldIndexes[std::size_t(column)];
        // A remembered -1 is believed without another search until a dataset notice or new columns
        // invalidate the indexes.
        if (cached < 0)
            return nullptr;
        if (cached < m_dataSet.fieldCount()) {
            const DataField &field = m_dataSet.field(cached);
            if (field.fieldName().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                return &field;
        }
    }
    // One stale entry renews them all. If column 2 remembers index 4 and field 4 now has another
    // name, each described column is looked up again before the answer is given.
    m_fieldIndexes.assign(m_descriptions.size(), -1);
    for (std::size_t c = 0; c < m_descriptions.size(); ++c) {
        if (m_descriptions[c].fieldName.isEmpty())
            continue;
        if (const DataField *field = m_dataSet.findField(m_descriptions[c].fieldName))
            m_fieldIndexes[c] = field->index();
    }
    m_fieldIndexesValid = true;
    const int found = m_fieldIndexes[std::size_t(column)];
    return found >= 0 ? &m_dataSet.field(found) : nullptr;
}

const DataField *DataSetModel::fieldOf(int column) const
{
    if (column < 0 || column >= columnCount())
        return nullptr;
    if (m_described)
        return describedField(column);
    if (m_columns.isEmpty())
        return &m_dataSet.field(column);
    return m_dataSet.findField(m_columns[column]);
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    // A view may still hold an index from before the dataset shrank or closed, so the row is
    // compared with the present count.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (!m_described) {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        const DataField *field = fieldOf(index.column());
        if (!field)
            return QVariant();
        return cellData(index.row(), index.column(), *field, role);
    }
    if (index.column() >= columnCount())
        return QVariant();
    const DataSetColumn &column = m_descriptions[std::size_t(index.column())];
    switch (role) {
    case Qt::TextAlignmentRole:
        return QVariant(column.alignment.toInt());
    case PickListRole:
        return column.pickList;
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const DataField *field = describedField(index.column());
        if (!field)
            return QVariant();
        return cellData(index.row(), index.column(), *field, role);
    }
    default:
        return QVariant();
    }
}

QVariant DataSetModel::cellData(int row, int column, const DataField &field, int role) const
{
    // The callback captures nothing: its inputs and the slot for its result travel through the
    // context pointer. The struct lives on this stack frame and is read once readRowAt() returns.
    struct Read {
        const DataField &field;
        const DataSetColumn *column;
        int role;
        QVariant value;
    } read{field, m_described ? &m_descriptions[std::size_t(column)] : nullptr, role, QVariant()};
    const auto readCell = [](void *context) {
        Read &r = *static_cast<Read *>(context);
        if (r.role == Qt::DisplayRole) {
            r.value = r.column && r.column->displayText ? r.column->displayText(r.field)
                                                        : r.field.displayText();
            return;
        }
        if (r.column && r.column->editText) {
            r.value = r.column->editText(r.field);
            return;
        }
        r.value = r.field.value();
        // Gives an editor an empty text for a missing text value instead of an invalid variant.
        // Other kinds keep the invalid value.
        if (r.field.kind() == TFieldKind::Alpha && !r.value.isValid())
            r.value = QString();
    };
    try {
        m_dataSet.readRowAt(row, readCell, &read);
    } catch (const std::exception &) {
        // A text that cannot be made shows blank: painting must go on, and a message
        // per painted cell would help nobody.
        return QVariant();
    }
    return read.value;
}

// A setText function takes precedence. In a described column the text "12" then goes through
// setAsString(), while without descriptions the same text is handed to setValue() unchanged.
void DataSetModel::writeCell(int column, DataField &field, const QVariant &value)
{
    if (m_described) {
        const DataSetColumn &description = m_descriptions[std::size_t(column)];
        if (description.setText) {
            description.setText(field, value.toString());
            return;
        }
        if (value.typeId() == QMetaType::QString) {
            field.setAsString(value.toString());
            return;
        }
    }
    field.setValue(value);
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Editability is checked again here because setData() can be called by code that never asked
    // for flags().
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount()
        || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return m_rowBuffered ? setDataBuffered(index, value) : setDataPosting(index, value);
}

bool DataSetModel::setDataPosting(const QModelIndex &index, const QVariant &value)
{
    const DataField *shown = fieldOf(index.column());
    if (!shown)
        return false;
    try {
        // Model rows count from 0 and moveTo() from 1, so row 0 asks for record 1. The move comes
        // before edit() so that the edit opens on the intended row.
        if (index.row() != m_dataSet.shownCurrentRow())
            m_dataSet.moveTo(index.row() + 1);
        m_dataSet.edit();
        writeCell(index.column(), m_dataSet.field(shown->index()), value);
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

bool DataSetModel::setDataBuffered(const QModelIndex &index, const QVariant &value)
{
    // Moving (and so posting) is the owner's decision.
    if (index.row() != m_dataSet.shownCurrentRow())
        return false;
    try {
        const DataField *shown = fieldOf(index.column());
        if (!shown)
            return false;
        DataField &field = m_dataSet.field(shown->index());
        // Remembers whether this call opened the edit. Only then may a refused text cancel it. An
        // edit that was already open may hold changes to other cells and is left alone.
        const bool starts = m_dataSet.state() == TDataSetState::Browse;
        if (starts)
            m_dataSet.edit();
        try {
            writeCell(index.column(), field, value);
        } catch (...) {
            // A refused text changed nothing: the row is not left in edit for it.
            if (starts && !m_dataSet.modified())
                m_dataSet.cancel();
            throw;
        }
    } catch (...) {
        // Takes every exception, including the one rethrown above, so that none passes through the
        // calling view.
        HandleApplicationException(std::current_exception());
        return false;
    }
    return true;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_described && index.column() < columnCount()
        && m_descriptions[std::size_t(index.column())].readOnly)
        return result;
    const DataField *field = fieldOf(index.column());
    // A column without a field, a calculated field and an AutoInc field can be selected but not
    // edited. The same holds for all columns while the dataset is closed or read-only.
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
    // The header falls back from the title to the name of the field found, then to the name in the
    // description. The last step keeps a heading when the dataset lacks that field.
    if (m_described) {
        if (section < 0 || section >= columnCount())
            return QVariant();
        const DataSetColumn &column = m_descriptions[std::size_t(section)];
        if (!column.title.isEmpty())
            return column.title;
        if (const DataField *field = describedField(section))
            return field->fieldName();
        return column.fieldName;
    }
    const DataField *field = fieldOf(section);
    if (field)
        return field->fieldName();
    return section < m_columns.size() ? QVariant(m_columns[section]) : QVariant();
}

void DataSetModel::resetShape()
{
    m_shownRows = rowCount();
    m_shownColumns = columnCount();
}

void DataSetModel::dataSetChanged()
{
    // Cleared before anything else because the notice may stand for a new layout.
    m_fieldIndexesValid = false;
    const int rows = rowCount();
    const int columns = columnCount();
    // Going from 10 rows to 11 resets the model, while 10 rows replaced by 10 others only repaint,
    // which lets a view keep its selection and scroll position.
    if (rows != m_shownRows || columns != m_shownColumns) {
        beginResetModel();
        endResetModel();
        m_shownRows = rows;
        m_shownColumns = columns;
        return;
    }
    // With no rows or no columns the corner indexes would be invalid, so nothing is emitted.
    if (rows > 0 && columns > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
}

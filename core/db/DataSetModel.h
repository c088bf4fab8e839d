#pragma once

#include <functional>
#include <vector>

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

class DataField;
class DataSet;

// How the model shows one column: the field, the header, the alignment, the texts
// shown and edited and how an edited text goes back into the field. The text
// functions receive the field positioned on the row asked for.
struct DataSetColumn {
    QString fieldName;  // empty: a column without a field (shows nothing, read-only)
    QString title;      // header text (DisplayRole); empty: the field name
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter; // TextAlignmentRole
    std::function<QString(const DataField &)> displayText; // DisplayRole; default: the field's display text
    std::function<QString(const DataField &)> editText;    // EditRole; default: the field's value
    // Writes an edited text; raises EQdException (e.g. EDatabaseError) for a bad text.
    // Default: DataField::setAsString for a text, DataField::setValue for another value.
    std::function<void(DataField &, const QString &)> setText;
    QStringList pickList; // offered by the view's editor; empty: none
    bool readOnly = false;
};

// Shows a dataset in a view: one row per visible record, one column per field (or
// per listed field, or per column description). Rows other than the current one
// are read without moving the dataset and without copying their records.
//
// Edits made through the model go through the dataset, so the dataset's before-post
// handlers run. By default a cell edit is posted at once (edit, set the field,
// post; another row is moved to first); a refused post leaves the dataset in edit,
// the model reports failure and the reason is shown through ShowError.
//
// In the row-buffered mode a cell edit changes only the buffer of the dataset's
// current row (putting a browsing dataset into edit); posting and moving are left to
// the owner, and an edit of another row is refused. A failure there is handed to
// the application-wide handler (the "error.log" line and the message) and the edit
// reports failure; nothing unwinds through the view.
//
// Updates wait while the dataset's controls are disabled. The dataset must outlive
// the model.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The column's pick list (a QStringList), for a view's delegate.
    static constexpr int PickListRole = Qt::UserRole + 1;

    explicit DataSetModel(DataSet &dataSet, QObject *parent = nullptr);
    ~DataSetModel() override;

    // The fields shown, in order; empty shows every field.
    void setColumns(const QStringList &fieldNames);
    // The columns shown, described; replaces the list of setColumns().
    void setColumnDescriptions(std::vector<DataSetColumn> columns);
    // The description of a column; the default description for a column not described
    // (every field shown, or a listed field).
    const DataSetColumn &columnDescription(int column) const;
    // The column showing the field (the name without regard to case); -1 when none.
    int columnOfField(const QString &fieldName) const;
    // Replaces the pick list of a described column.
    void setPickList(int column, const QStringList &items);
    // The field a column shows (positioned on the current record); nullptr when none.
    const DataField *columnField(int column) const { return fieldOf(column); }

    void setRowBuffered(bool on);
    bool rowBuffered() const { return m_rowBuffered; }

    // The stored value of a field of a shown row (as in the record buffer for the
    // current row), read without moving; invalid when the row or the field is missing.
    QVariant fieldValue(int row, const QString &fieldName) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const DataField *fieldOf(int column) const;
    // The field of a described column, looked up once per layout of the dataset.
    const DataField *describedField(int column) const;
    QVariant cellData(int row, int column, const DataField &field, int role) const;
    void writeCell(int column, DataField &field, const QVariant &value);
    bool setDataPosting(const QModelIndex &index, const QVariant &value);
    bool setDataBuffered(const QModelIndex &index, const QVariant &value);
    // The dataset changed: the same shape repaints, another shape resets the model.
    void dataSetChanged();
    void resetShape();

    DataSet &m_dataSet;
    QStringList m_columns;
    std::vector<DataSetColumn> m_descriptions;
    bool m_described = false;
    bool m_rowBuffered = false;
    // The field index of each described column (-1: none), valid while the dataset
    // keeps its layout; checked by name on use.
    mutable std::vector<int> m_fieldIndexes;
    mutable bool m_fieldIndexesValid = false;
    int m_shownRows = 0;
    int m_shownColumns = 0;
};

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "DataSet.h"
#include "DataSetReader.h"
#include "DataSetWriter.h"
#include "FieldNameIndex.h"

// The private state of a DataSet (internal to the DataSet sources): the rows read
// into memory, the rows passing the filter and the current one, the record buffer
// with its calculated fields, and the fields. The members below keep them in step.
struct DataSet::Impl {
    TDataSetSource source;
    Filter filter;

    std::vector<std::unique_ptr<DataField>> fields; // data fields, then calculated fields
    int dataCount = 0;
    bool fieldsPrepared = false;
    // The places of the fields by name, made at the first look-up after the fields
    // changed; the index of the table's fields serves while there are no others.
    FieldNameIndex fieldNames;
    std::shared_ptr<const TTableFields> tableFields;

    TDataSetMode mode = TDataSetMode::None;
    QString baseTable;
    std::vector<TDataSetRow> rows;
    std::vector<int> shown; // indexes into rows of the rows passing the filter
    int pos = -1;           // index into shown
    bool bof = true;
    bool eof = true;

    QVariantList buffer;
    QVariantList snapshot;
    bool modified = false;
    // The data fields set since the edit began: only they can differ from the snapshot.
    std::vector<int> edited;
    std::vector<bool> isEdited;
    int insertRow = -1;   // where a new record goes in rows
    int insertShown = -1; // and among the shown rows

    int calcDepth = 0; // calculated-field handlers running
    int quiet = 0;     // rows read into the buffer only to look at them

    std::vector<std::pair<void *, std::function<void()>>> observers;

    // Keeps the record buffer while other rows are read into it.
    struct Keeper {
        Impl &d;
        QVariantList buffer;
        bool modified;
        std::vector<int> edited;
        explicit Keeper(Impl &impl);
        ~Keeper();
        Keeper(const Keeper &) = delete;
        Keeper &operator=(const Keeper &) = delete;
    };

    int currentRow() const { return pos >= 0 && pos < int(shown.size()) ? shown[pos] : -1; }
    // The rowid of the current row; -1 when there is none.
    qint64 currentRowid() const;

    // The record buffer.
    void clearBuffer() { buffer = QVariantList(qsizetype(fields.size())); }
    void markEdited(int field);
    void clearEdited();
    void calculate(DataSet &q);
    void loadBuffer(DataSet &q, int row);
    void loadCurrent(DataSet &q);

    // The shown rows and the current one; each positioning loads the current row.
    void rebuildShown(DataSet &q);
    void goFirst(DataSet &q);
    void goTo(DataSet &q, int shownIndex);
    // Makes the row current, or the nearest shown row after it when the filter hides it.
    void positionOn(DataSet &q, int row);
    // Stays at the place in the shown rows, or the last one when fewer are left.
    void keepPosition(DataSet &q, int shownIndex);
    // The index among the shown rows of the row with the rowid; -1 when none.
    int shownIndexOfRowid(qint64 rowid) const;

    // The layout and the rows.
    TDataSetContents read(const DataSet &q) const;
    void install(DataSet &q, TDataSetContents contents);
    void installFields(DataSet &q, const std::vector<TFieldDecl> &decls);
    // The index of the field of the name (trimmed, without regard to case); -1 when
    // none has it.
    int fieldIndex(const QString &name);
    // The layout without reading rows, so that fields (and their display hooks) can
    // be reached before the dataset opens.
    void prepareFields(DataSet &q);
    void dropDataFields(DataSet &q);
    // The writer of the base table and the data fields that must not be left null
    // (autoincrement fields are numbered), made once for the layout read.
    const DataSetWriter &writer(const DataSet &q);
    const std::vector<int> &requiredFields();
    std::optional<DataSetWriter> writerOfLayout;
    std::optional<std::vector<int>> requiredOfLayout;
};

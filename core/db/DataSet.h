#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "DataField.h"
#include "FolderDb.h"

enum class TDataSetState { Inactive, Browse, Edit, Insert };

// A dataset over a table or a query of a folder's database: a cursor over rows read
// into memory, with field access by name, editing and events.
//
// - A table dataset (setTableName) reads every column of the table, in the order of
//   the table's primary index when the catalogue declares one (else in rowid order)
//   or in the order of setIndexFieldNames().
// - A live query (setLiveQuery) reads every column of one table, the rows meeting a
//   condition, in an order; it can be edited like a table dataset. The condition
//   and the order are SQL text of the program's own; the values they compare with
//   are bound to the condition's "?" marks in order.
// - A query dataset (setSql) runs a SELECT with bound parameters and is read-only,
//   whatever it reads.
// - The rows are read into memory when the dataset opens; navigation works on them.
//   post() writes the one row of the base table by its hidden rowid (or inserts it)
//   with one statement, all or nothing: in a transaction of its own, or as part of
//   the Transaction (or the nested Transaction's savepoint) running on the
//   connection, undone when that is rolled back. The row then holds what SQLite
//   stored: the fields written as stored, and for a new row the rowid and the
//   autoincrement values SQLite gave. An edit writes only the fields that changed.
// - post() runs the before-post handlers (a handler refuses by throwing; nothing is
//   written and the state stays edit or insert), then refuses a required field left
//   null with "Полето '<name>' трябва да има стойност." and cuts texts to their size.
//   When the write fails, the buffer and the state stay as they were.
// - A pending edit or insert is posted implicitly before the dataset moves (first,
//   next, prior, last, moveTo, locate), before refresh(), setIndexFieldNames() and
//   setFilter()/clearFilter() on an open dataset, and before insert() or append()
//   starts another record; callers rely on it. Its failure propagates from that call and leaves the dataset where it was,
//   in edit or insert. close() and changing the table, query or database drop a
//   pending edit.
// - Fields are found by name without regard to letter case.
class DataSet
{
public:
    using Handler = std::function<void(DataSet &)>;
    using Filter = std::function<bool(const DataSet &)>;

    DataSet();
    explicit DataSet(const FolderDb &db);
    ~DataSet();
    DataSet(const DataSet &) = delete;
    DataSet &operator=(const DataSet &) = delete;

    // The database; changing it closes the dataset.
    void setDatabase(const FolderDb &db);
    const FolderDb &database() const { return m_db; }
    void setTableName(const QString &table);
    // The table of a table dataset or of a live query.
    const QString &tableName() const;
    void setIndexFieldNames(const QStringList &fields);
    // The rows of the table "where <condition>" (every row when empty) "order by
    // <order>" (the database's order when empty), with the values bound in order.
    void setLiveQuery(const QString &table, const QString &condition = QString(),
                      const QVariantList &params = {}, const QString &order = QString());
    // A read-only query.
    void setSql(const QString &sql, const QVariantList &params = {});
    // The values bound in a live or read-only query the next time it is read.
    void setParams(const QVariantList &params);
    const QString &sql() const;

    // Adds a calculated field (before open); its value is set by the calc-fields
    // handlers for every record read.
    void addCalcField(const TFieldDecl &decl);

    void open();
    void close();
    bool active() const { return m_state != TDataSetState::Inactive; }
    TDataSetState state() const { return m_state; }
    bool readOnly() const;
    // Rereads the rows, keeping the current row (by rowid) when it is still there.
    void refresh();

    // Navigation over the rows that pass the filter.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const;
    bool bof() const;
    bool isEmpty() const;
    int recordCount() const;
    int recNo() const; // 1-based, 0 when empty
    void moveTo(int recNo);
    // Moves to the first row whose fields equal the values (texts compared without
    // regard to case when caseInsensitive); false (and no move) when none does.
    bool locate(const QStringList &fields, const QVariantList &values,
                bool caseInsensitive = false);

    // A predicate over the current record's fields; only rows passing it are seen.
    void setFilter(Filter filter);
    void clearFilter();

    // Fields.
    int fieldCount() const;
    DataField &field(int index);
    const DataField &field(int index) const;
    // Raises EDatabaseError "Полето '<name>' не е намерено." when missing.
    DataField &fieldByName(const QString &name);
    const DataField &fieldByName(const QString &name) const;
    DataField *findField(const QString &name);
    const DataField *findField(const QString &name) const;
    QStringList fieldNames() const;

    // Editing.
    void edit();
    void insert(); // a new record before the current one
    void append(); // a new record at the end
    void post();
    void cancel();
    void deleteRecord();
    bool modified() const;

    // Events, run in registration order.
    void onAfterOpen(Handler h) { m_afterOpen.push_back(std::move(h)); }
    void onNewRecord(Handler h) { m_newRecord.push_back(std::move(h)); }
    void onBeforePost(Handler h) { m_beforePost.push_back(std::move(h)); }
    void onAfterPost(Handler h) { m_afterPost.push_back(std::move(h)); }
    void onBeforeDelete(Handler h) { m_beforeDelete.push_back(std::move(h)); }
    void onAfterDelete(Handler h) { m_afterDelete.push_back(std::move(h)); }
    void onAfterScroll(Handler h) { m_afterScroll.push_back(std::move(h)); }
    void onCalcFields(Handler h) { m_calcFields.push_back(std::move(h)); }

    // Observers for views (the table model): called after any change of the rows or
    // of the current record.
    void addChangeObserver(void *key, std::function<void()> observer);
    void removeChangeObserver(void *key);

    // Suspends the change observers (the views showing the dataset) during a long run
    // of changes; the calls nest. When the last disable is undone the observers are
    // called once. The events above still run. Prefer ScopedDisableControls.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const;

private:
    friend class DataField;
    friend class DataSetModel;

    // The record buffer that DataField reads and writes.
    QVariant bufferValue(int index) const;
    void setBufferValue(int index, const QVariant &value);

    bool fieldCanModify(const DataField &field) const;
    void assignField(DataField &field, const QVariant &value);
    // The display text or the value of a field of a shown row (0-based among the rows
    // passing the filter, the pending new record included), read without moving.
    QVariant valueAt(int row, int fieldIndex, bool displayText) const;
    // Runs read(context) with the record buffer holding a shown row (numbered as for
    // valueAt), so that the fields read that row; the cursor does not move and the
    // buffer is restored afterwards. A row other than the current one is not copied.
    // False, without calling read, when there is no such row.
    bool readRowAt(int row, void (*read)(void *), void *context) const;
    int shownRowCount() const;
    int shownCurrentRow() const;

    void checkActive() const;
    void checkBrowseMode();
    void requireWritable() const;
    void runHandlers(const std::vector<Handler> &handlers);
    void notifyObservers();
    void scrolled();
    void startInsert(bool atEnd);
    // Closes the dataset and drops its fields for another table or query.
    void changeSource();

    struct Impl;
    std::unique_ptr<Impl> d;
    FolderDb m_db;
    TDataSetState m_state = TDataSetState::Inactive;
    int m_disableCount = 0;
    std::vector<Handler> m_afterOpen, m_newRecord, m_beforePost, m_afterPost, m_beforeDelete,
        m_afterDelete, m_afterScroll, m_calcFields;
};

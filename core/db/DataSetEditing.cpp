// The editing members of DataSet: the edit and insert states, posting the record
// buffer to the base table, cancelling, deleting, and assigning field values.
#include "DataSet.h"

#include <utility>

#include "DataFieldValues.h"
#include "DataSetImpl.h"
#include "EDatabaseError.h"

void DataSet::edit()
{
    checkActive();
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        return;
    requireWritable();
    // With no current row there is nothing to edit, so a new record is started. This is how
    // assigning a field in an empty dataset creates its first row.
    if (d->currentRow() < 0) {
        startInsert(true);
        return;
    }
    // The snapshot is what cancel() restores, and post() hands it to the writer together with the
    // new values.
    d->snapshot = d->buffer;
    d->modified = false;
    d->clearEdited();
    m_state = TDataSetState::Edit;
    notifyObservers();
}

void DataSet::insert()
{
    startInsert(false);
}

void DataSet::append()
{
    startInsert(true);
}

void DataSet::startInsert(bool atEnd)
{
    checkActive();
    requireWritable();
    // The implicit post must precede the positions taken below, because it can insert a row or
    // change which rows are shown.
    checkBrowseMode();
    const bool end = atEnd || d->currentRow() < 0;
    // The place is kept twice, once among all rows and once among the shown ones. If a filter
    // shows rows 1 and 3 of 5 and the second is current, insert() gives insertRow 3 and
    // insertShown 1, while append() gives 5 and 2.
    d->insertRow = end ? int(d->rows.size()) : d->currentRow();
    d->insertShown = end ? int(d->shown.size()) : d->pos;
    m_state = TDataSetState::Insert;
    d->clearBuffer();
    d->snapshot.clear();
    d->clearEdited();
    d->calculate(*this);
    runHandlers(m_newRecord);
    // Cleared after the handlers, so default values they assign do not make the new record count
    // as modified.
    d->modified = false;
    scrolled();
}

void DataSet::post()
{
    checkActive();
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        return;
    // Handlers run before the required fields are checked, so they can still fill them in.
    runHandlers(m_beforePost);

    for (const int i : d->requiredFields()) {
        if (IsNullFieldValue(d->buffer[i]))
            throw EDatabaseError(QStringLiteral("Полето '%1' трябва да има стойност.")
                                     .arg(d->fields[i]->fieldName()));
    }
    requireWritable();

    int row;
    const bool inserting = m_state == TDataSetState::Insert;
    if (inserting) {
        // The database is written before the rows in memory change; if the write throws, the rows,
        // the buffer and the Insert state are untouched.
        TDataSetRow fresh = d->writer(*this).insert(d->buffer);
        row = d->insertRow;
        d->rows.insert(d->rows.begin() + row, std::move(fresh));
    } else {
        row = d->currentRow();
        // The buffer becomes the row; it is given back when the write fails.
        QVariantList record = std::exchange(d->buffer, QVariantList());
        try {
            d->writer(*this).update(d->rows[row].rowid, record, d->snapshot, d->edited);
        } catch (...) {
            d->buffer = std::move(record);
            throw;
        }
        // The buffer also carries calculated values after the data ones, and stored rows keep only
        // the latter: with 5 data and 2 calculated fields, 7 values are cut to 5.
        record.resize(d->dataCount);
        d->rows[row].values = std::move(record);
    }
    m_state = TDataSetState::Browse;
    d->snapshot.clear();
    d->clearEdited();
    // An edited row stays among the shown rows unless a filter hides it now.
    if (inserting || d->filter)
        d->rebuildShown(*this);
    d->positionOn(*this, row);
    // The state is already Browse, so an after-post handler may move or start another edit without
    // posting this record again.
    runHandlers(m_afterPost);
    notifyObservers();
}

void DataSet::cancel()
{
    if (m_state == TDataSetState::Edit) {
        d->buffer = d->snapshot;
        d->snapshot.clear();
        d->clearEdited();
        d->modified = false;
        m_state = TDataSetState::Browse;
        // Calculated fields are worked out again from the restored values.
        d->calculate(*this);
        notifyObservers();
    } else if (m_state == TDataSetState::Insert) {
        m_state = TDataSetState::Browse;
        // Starting the insert did not move pos, so this brings back the record that was current
        // before it.
        d->loadCurrent(*this);
        scrolled();
    }
}

void DataSet::deleteRecord()
{
    checkActive();
    requireWritable();
    // A pending new record is not in the table yet, so it is only cancelled and the delete
    // handlers do not run.
    if (m_state == TDataSetState::Insert) {
        cancel();
        return;
    }
    const int row = d->currentRow();
    if (row < 0)
        throw EDatabaseError(QStringLiteral("Наборът от данни е празен."));
    runHandlers(m_beforeDelete);
    // The database row goes first; if that fails, the rows in memory still match the table.
    d->writer(*this).remove(d->rows[row].rowid);
    d->rows.erase(d->rows.begin() + row);
    m_state = TDataSetState::Browse;
    d->snapshot.clear();
    d->rebuildShown(*this);
    // The same position is asked for, where the following row has moved up.
    d->keepPosition(*this, d->pos);
    runHandlers(m_afterDelete);
    scrolled();
}

bool DataSet::modified() const
{
    return d->modified;
}

void DataSet::setBufferValue(int index, const QVariant &value)
{
    if (index < 0 || index >= d->buffer.size())
        return;
    d->buffer[index] = value;
    // Indexes below dataCount are data fields. Only these mark the record as modified and cause a
    // recalculation, and not while one is running, or handlers would start it again without end.
    if (index < d->dataCount) {
        d->modified = true;
        d->markEdited(index);
        if (d->calcDepth == 0)
            d->calculate(*this);
    }
    notifyObservers();
}

bool DataSet::fieldCanModify(const DataField &field) const
{
    if (!active())
        return false;
    // During a calculation only calculated fields accept values; at other times they are the ones
    // refused.
    if (d->calcDepth > 0)
        return field.isCalculated();
    if (field.isCalculated() || field.kind() == TFieldKind::AutoInc)
        return false;
    return !readOnly();
}

void DataSet::assignField(DataField &field, const QVariant &value)
{
    checkActive();
    if (!fieldCanModify(field))
        throw EDatabaseError(
            QStringLiteral("Полето '%1' не може да бъде променяно.").arg(field.fieldName()));
    // Assigning a data field while browsing starts the edit by itself. A calculated field does
    // not, or merely reading a record would put the dataset into Edit.
    if (m_state == TDataSetState::Browse && !field.isCalculated())
        edit();
    setBufferValue(field.index(), value);
}

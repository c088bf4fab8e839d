// A dataset's life, navigation, fields and events; the editing members are in
// DataSetEditing.cpp, reading in DataSetReader and writing in DataSetWriter.
#include "DataSet.h"

#include <algorithm>

#include "DataFieldValues.h"
#include "DataSetImpl.h"
#include "EDatabaseError.h"

namespace {

// Compares the text forms of two values. locate() calls it only for Alpha keys after nulls on
// either side have been dealt with, so a null cannot pass for an empty text here.
bool sameText(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    return a.toString().compare(b.toString(),
                                caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive)
           == 0;
}

} // namespace

DataSet::DataSet() : d(std::make_unique<Impl>()) {}

DataSet::DataSet(const FolderDb &db) : d(std::make_unique<Impl>()), m_db(db) {}

DataSet::~DataSet() = default;

void DataSet::setDatabase(const FolderDb &db)
{
    close();
    m_db = db;
    // The source description stays, so the same table or query can be opened in the new database;
    // only the fields prepared for the old one go.
    d->dropDataFields(*this);
}

void DataSet::setTableName(const QString &table)
{
    changeSource();
    d->source.mode = TDataSetMode::Table;
    d->source.table = table;
}

const QString &DataSet::tableName() const
{
    // The function returns a reference, so modes without a table need an empty string that
    // outlives the call.
    static const QString none;
    const TDataSetSource &source = d->source;
    return source.mode == TDataSetMode::Table || source.mode == TDataSetMode::LiveQuery
               ? source.table
               : none;
}

void DataSet::setIndexFieldNames(const QStringList &fields)
{
    // A closed dataset only remembers the order and uses it at the next open().
    d->source.indexFields = fields;
    if (active())
        refresh();
}

void DataSet::setLiveQuery(const QString &table, const QString &condition,
                           const QVariantList &params, const QString &order)
{
    // This must come first: it replaces the whole source description, so anything set before it
    // would be lost.
    changeSource();
    d->source.mode = TDataSetMode::LiveQuery;
    d->source.table = table;
    d->source.condition = condition;
    d->source.params = params;
    d->source.order = order;
}

void DataSet::setSql(const QString &sql, const QVariantList &params)
{
    changeSource();
    d->source.mode = TDataSetMode::ReadOnlyQuery;
    d->source.sql = sql;
    d->source.params = params;
}

void DataSet::setParams(const QVariantList &params)
{
    // An open dataset keeps the rows it has until refresh(). Call this after setLiveQuery() or
    // setSql(), since both overwrite the values.
    d->source.params = params;
}

const QString &DataSet::sql() const
{
    return d->source.sql;
}

void DataSet::changeSource()
{
    close();
    // The index fields stay: a new source is read in the same order.
    TDataSetSource next;
    next.indexFields = d->source.indexFields;
    // Everything except the index fields returns to its default, so no condition, parameter or SQL
    // text of the previous source carries over into the next one.
    d->source = std::move(next);
    d->dropDataFields(*this);
}

void DataSet::addCalcField(const TFieldDecl &decl)
{
    if (active())
        throw EDatabaseError(
            QStringLiteral("Изчисляемо поле не може да се добави към отворен набор от данни."));
    // The index handed to the field is its place in the list: with two fields already there, the
    // new one gets 2.
    d->fields.push_back(std::make_unique<DataField>(this, decl, int(d->fields.size()), true));
    d->fieldNames.clear();
}

void DataSet::open()
{
    if (active())
        return;
    // The read finishes before anything is installed, so when it throws the dataset is still
    // Inactive.
    d->install(*this, d->read(*this));
    d->fieldsPrepared = true;
    d->snapshot.clear();
    // The state must be Browse before the first record is loaded: calc-fields handlers assign
    // through assignField(), which refuses an inactive dataset.
    m_state = TDataSetState::Browse;
    try {
        d->rebuildShown(*this);
        d->goFirst(*this);
    } catch (...) {
        // A filter or handler that throws here must not leave a half-open dataset behind, so it is
        // closed before the error goes on.
        close();
        throw;
    }
    // This runs outside the try block, so an after-open handler that throws leaves the dataset
    // open.
    runHandlers(m_afterOpen);
    scrolled();
}

void DataSet::close()
{
    // Taken before the state changes, so that closing a dataset that is already closed does not
    // call the observers.
    const bool wasActive = active();
    m_state = TDataSetState::Inactive;
    d->rows.clear();
    d->shown.clear();
    d->pos = -1;
    // With both flags set, a loop running until eof() or bof() does nothing on a closed dataset.
    d->bof = d->eof = true;
    d->buffer.clear();
    d->snapshot.clear();
    d->modified = false;
    if (wasActive)
        notifyObservers();
}

bool DataSet::readOnly() const
{
    if (active())
        return d->mode == TDataSetMode::ReadOnlyQuery;
    return d->source.mode != TDataSetMode::Table && d->source.mode != TDataSetMode::LiveQuery;
}

void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    // Rowid and position are taken after the implicit post, which can change the current row, and
    // before install() replaces the rows they refer to.
    const qint64 oldRowid = d->currentRowid();
    const int oldPos = d->pos;
    d->install(*this, d->read(*this));
    d->rebuildShown(*this);
    const int found = d->shownIndexOfRowid(oldRowid);
    // When the row has gone, the old position is used instead: if it stood at 4 and is no longer
    // found, keepPosition() is given 4.
    d->keepPosition(*this, found >= 0 ? found : oldPos);
    // After-scroll handlers run only if another record became current, or if there was no rowid to
    // compare. Otherwise just the observers are told, as the values of the same row may have
    // changed.
    if (oldRowid < 0 || d->currentRowid() != oldRowid)
        scrolled();
    else
        notifyObservers();
}

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    d->goFirst(*this);
    scrolled();
}

void DataSet::next()
{
    checkActive();
    checkBrowseMode();
    // On the last row the position stays and only eof is set: with 3 rows and pos 2, next() leaves
    // pos at 2. A loop that tests eof() therefore handles the last row before it stops. The
    // after-scroll handlers run in either case.
    if (d->pos + 1 < int(d->shown.size()))
        d->goTo(*this, d->pos + 1);
    else
        d->eof = true;
    scrolled();
}

void DataSet::prior()
{
    checkActive();
    checkBrowseMode();
    if (d->pos > 0)
        d->goTo(*this, d->pos - 1);
    else
        d->bof = true;
    scrolled();
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    // With no rows this gives -1, the same position as in a closed dataset, and bof is then set
    // along with eof.
    d->pos = int(d->shown.size()) - 1;
    d->eof = true;
    d->bof = d->shown.empty();
    d->loadCurrent(*this);
    scrolled();
}

bool DataSet::eof() const
{
    return d->eof;
}

bool DataSet::bof() const
{
    return d->bof;
}

bool DataSet::isEmpty() const
{
    // A pending new record counts as content here, although recordCount() leaves it out.
    return d->shown.empty() && m_state != TDataSetState::Insert;
}

int DataSet::recordCount() const
{
    return int(d->shown.size());
}

int DataSet::recNo() const
{
    // While inserting, pos still names the row that was current before, so the number comes from
    // the place of the new record.
    if (m_state == TDataSetState::Insert)
        return d->insertShown + 1;
    return d->pos + 1;
}

void DataSet::moveTo(int recNo)
{
    checkActive();
    checkBrowseMode();
    if (d->shown.empty())
        return;
    // Numbers out of range go to the nearest end: with 5 rows, 9 becomes index 4 and 0 becomes
    // index 0. The empty case has to return earlier, because std::clamp needs a lower bound not
    // above the upper one.
    d->goTo(*this, std::clamp(recNo, 1, int(d->shown.size())) - 1);
    scrolled();
}

bool DataSet::locate(const QStringList &fields, const QVariantList &values, bool caseInsensitive)
{
    checkActive();
    if (fields.size() != values.size())
        throw EDatabaseError(QStringLiteral("Броят на полетата и на стойностите се различава."));
    // Posting first lets the search see the values just entered. It happens even when no row is
    // then found.
    checkBrowseMode();
    std::vector<const DataField *> keys;
    QVariantList wanted;
    bool needsCalc = false;
    for (int i = 0; i < fields.size(); ++i) {
        const DataField &f = fieldByName(fields[i]);
        keys.push_back(&f);
        // The stored rows hold no calculated values, so a single calculated key makes every row
        // tested go through the buffer. Without one, the rows are compared directly and nothing is
        // loaded.
        needsCalc = needsCalc || f.isCalculated();
        try {
            wanted << FieldValueOf(f.m_decl, values[i]);
        } catch (const EDatabaseError &) {
            return false; // no value of the field equals it
        }
    }
    int found = -1;
    {
        // The block ends before goTo() below, so that restoring the buffer cannot overwrite the
        // record loaded by the move.
        Impl::Keeper keep(*d);
        for (int s = 0; s < int(d->shown.size()) && found < 0; ++s) {
            const int row = d->shown[s];
            if (needsCalc)
                d->loadBuffer(*this, row);
            // All keys must match, and the comparison stops at the first that does not. With no
            // keys at all, the first shown row matches.
            bool match = true;
            for (int k = 0; match && k < int(keys.size()); ++k) {
                const int index = keys[k]->index();
                const QVariant have = needsCalc ? d->buffer[index] : d->rows[row].values[index];
                const bool haveNull = IsNullFieldValue(have);
                const bool wantNull = IsNullFieldValue(wanted[k]);
                // A null equals only another null; it never matches a value, whatever the kind of
                // the field.
                if (haveNull || wantNull)
                    match = haveNull && wantNull;
                else if (keys[k]->kind() == TFieldKind::Alpha)
                    match = sameText(have, wanted[k], caseInsensitive);
                else
                    match = have == wanted[k];
            }
            if (match)
                found = s;
        }
    }
    if (found < 0)
        return false;
    d->goTo(*this, found);
    scrolled();
    return true;
}

void DataSet::setFilter(Filter filter)
{
    // A pending edit is posted while the old filter is still in place; if that fails, the filter
    // does not change.
    if (active())
        checkBrowseMode();
    d->filter = std::move(filter);
    if (!active())
        return;
    // The shown rows must be rebuilt before first() picks one, since positions are indexes into
    // that list.
    d->rebuildShown(*this);
    first();
}

void DataSet::clearFilter()
{
    setFilter(Filter());
}
int DataSet::fieldCount() const
{
    // Fields are prepared on demand, so they can be counted and looked up before open().
    d->prepareFields(const_cast<DataSet &>(*this));
    return int(d->fields.size());
}

DataField &DataSet::field(int index)
{
    // fieldCount() also prepares the fields, so it has to run before the list is indexed.
    if (index < 0 || index >= fieldCount())
        throw EDatabaseError(QStringLiteral("Няма поле с номер %1.").arg(index));
    return *d->fields[index];
}

const DataField &DataSet::field(int index) const
{
    return const_cast<DataSet *>(this)->field(index);
}

DataField &DataSet::fieldByName(const QString &name)
{
    if (DataField *f = findField(name))
        return *f;
    throw EDatabaseError(QStringLiteral("Полето '%1' не е намерено.").arg(name));
}

const DataField &DataSet::fieldByName(const QString &name) const
{
    return const_cast<DataSet *>(this)->fieldByName(name);
}

DataField *DataSet::findField(const QString &name)
{
    d->prepareFields(*this);
    const int index = d->fieldIndex(name);
    return index >= 0 ? d->fields[index].get() : nullptr;
}

const DataField *DataSet::findField(const QString &name) const
{
    return const_cast<DataSet *>(this)->findField(name);
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < fieldCount(); ++i)
        names << d->fields[i]->fieldName();
    return names;
}

void DataSet::addChangeObserver(void *key, std::function<void()> observer)
{
    for (auto &entry : d->observers)
        if (entry.first == key) {
            // Registering a key again replaces its observer and keeps its place in the calling
            // order.
            entry.second = std::move(observer);
            return;
        }
    d->observers.emplace_back(key, std::move(observer));
}

void DataSet::removeChangeObserver(void *key)
{
    auto &list = d->observers;
    list.erase(std::remove_if(list.begin(), list.end(), [key](const auto &e) { return e.first == key; }),
               list.end());
}

void DataSet::disableControls()
{
    ++m_disableCount;
}

void DataSet::enableControls()
{
    // A surplus call is ignored, which keeps the count from going below zero and cancelling a
    // later disableControls().
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0)
        notifyObservers();
}

bool DataSet::controlsDisabled() const
{
    return m_disableCount > 0;
}

QVariant DataSet::bufferValue(int index) const
{
    return index >= 0 && index < d->buffer.size() ? d->buffer[index] : QVariant();
}

QVariant DataSet::valueAt(int row, int fieldIndex, bool displayText) const
{
    if (!active() || fieldIndex < 0 || fieldIndex >= int(d->fields.size()))
        return QVariant();
    // readRowAt() takes a plain function pointer, which cannot capture, so the field, the choice
    // and the result travel through the context pointer. If there is no such row, value stays an
    // invalid QVariant.
    struct Read {
        const DataField &field;
        bool displayText;
        QVariant value;
    } read{*d->fields[fieldIndex], displayText, QVariant()};
    readRowAt(
        row,
        [](void *context) {
            auto &r = *static_cast<Read *>(context);
            r.value = r.displayText ? QVariant(r.field.displayText()) : r.field.value();
        },
        &read);
    return read.value;
}

bool DataSet::readRowAt(int row, void (*read)(void *), void *context) const
{
    if (!active())
        return false;
    const bool inserting = m_state == TDataSetState::Insert;
    // The buffer already holds the pending record, so nothing is loaded.
    if (inserting && row == d->insertShown) {
        read(context);
        return true;
    }
    // Rows after the pending record are numbered one higher than in the shown list: with
    // insertShown 2, row 1 is shown index 1, row 2 is the new record and row 3 is shown index 2.
    const int shownIndex = inserting && row > d->insertShown ? row - 1 : row;
    if (shownIndex < 0 || shownIndex >= int(d->shown.size()))
        return false;
    // The current row is read from the buffer, so values not yet posted are seen. While inserting,
    // the buffer holds the new record instead, and the row at pos has to be loaded like the
    // others.
    if (!inserting && shownIndex == d->pos) {
        read(context);
        return true;
    }
    // Another row: its values are shared into the buffer for the hooks to see, then
    // the buffer is restored.
    Impl::Keeper keep(*d);
    d->loadBuffer(const_cast<DataSet &>(*this), d->shown[shownIndex]);
    read(context);
    return true;
}

int DataSet::shownRowCount() const
{
    return int(d->shown.size()) + (m_state == TDataSetState::Insert ? 1 : 0);
}

int DataSet::shownCurrentRow() const
{
    return m_state == TDataSetState::Insert ? d->insertShown : d->pos;
}

void DataSet::checkActive() const
{
    if (!active())
        throw EDatabaseError(QStringLiteral("Наборът от данни не е отворен."));
}

void DataSet::checkBrowseMode()
{
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        post();
}

void DataSet::requireWritable() const
{
    if (readOnly())
        throw EDatabaseError(QStringLiteral("Наборът от данни е само за четене."));
}

void DataSet::runHandlers(const std::vector<Handler> &handlers)
{
    const std::vector<Handler> list = handlers; // a handler may register another
    for (const Handler &h : list)
        h(*this);
}

void DataSet::notifyObservers()
{
    // A call held back here is not queued; only enableControls() makes up for it, with a single
    // call at the end.
    if (d->quiet > 0 || d->calcDepth > 0 || m_disableCount > 0)
        return;
    // The copy lets an observer register or remove observers while the loop runs.
    const auto list = d->observers;
    for (const auto &entry : list)
        entry.second();
}

void DataSet::scrolled()
{
    // Handlers run before the observers, so views show what the handlers have changed.
    runHandlers(m_afterScroll);
    notifyObservers();
}

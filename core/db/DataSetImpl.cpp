// The private state of a DataSet: the record buffer, the shown rows and the fields.
#include "DataSetImpl.h"

#include <algorithm>
#include <map>

// Holds buffer, modified and edited while other rows pass through the shared buffer. The
// destructor puts them back, so the restore also happens when a filter or handler throws.
DataSet::Impl::Keeper::Keeper(Impl &impl)
    : d(impl), buffer(impl.buffer), modified(impl.modified), edited(impl.edited)
{
    // A counter instead of a flag lets Keepers nest: quiet returns to its earlier value only as
    // each one ends.
    ++d.quiet;
}

DataSet::Impl::Keeper::~Keeper()
{
    d.buffer = buffer;
    d.modified = modified;
    // Marks made in the meantime go first. markEdited() skips a field whose flag is still set, so
    // restoring without this step would leave isEdited and edited out of step.
    d.clearEdited();
    for (const int field : edited)
        d.markEdited(field);
    --d.quiet;
}

qint64 DataSet::Impl::currentRowid() const
{
    const int row = currentRow();
    return row >= 0 ? rows[row].rowid : -1;
}

// Keeps two views of the same set: isEdited for a quick test and edited for the order of first
// marking, each field once. Marking field 3 while isEdited is empty grows it to 4 entries.
void DataSet::Impl::markEdited(int field)
{
    if (field >= int(isEdited.size()))
        isEdited.resize(field + 1);
    if (!isEdited[field]) {
        isEdited[field] = true;
        edited.push_back(field);
    }
}

void DataSet::Impl::clearEdited()
{
    for (const int field : edited)
        isEdited[field] = false;
    edited.clear();
}

// Calculated fields occupy the indexes from dataCount up. The buffer must already have a slot for
// each of them, which loadBuffer() ensures by padding.
void DataSet::Impl::calculate(DataSet &q)
{
    if (q.m_calcFields.empty() || dataCount == int(fields.size()))
        return;
    // Blanked first, so a field that no handler sets does not keep a value from an earlier run.
    for (int i = dataCount; i < int(fields.size()); ++i)
        buffer[i] = QVariant();
    ++calcDepth;
    try {
        // The loop runs over a copy, so a handler that changes m_calcFields does not invalidate
        // the iteration.
        for (const Handler &h : std::vector<Handler>(q.m_calcFields))
            h(q);
    } catch (...) {
        --calcDepth;
        throw;
    }
    --calcDepth;
}

void DataSet::Impl::loadBuffer(DataSet &q, int row)
{
    // row is an index into rows, not into shown. With 5 stored values and 7 fields, the buffer is
    // padded to 7 and calculate() then works on slots 5 and 6.
    buffer = rows[row].values;
    while (buffer.size() < qsizetype(fields.size()))
        buffer.append(QVariant());
    calculate(q);
}

void DataSet::Impl::loadCurrent(DataSet &q)
{
    const int row = currentRow();
    if (row >= 0) {
        loadBuffer(q, row);
    } else {
        clearBuffer();
    }
    modified = false;
}

// Leaves row indexes in shown in ascending order, which the binary search in positionOn() depends
// on. pos is not adjusted here and may no longer fit the new list.
void DataSet::Impl::rebuildShown(DataSet &q)
{
    shown.clear();
    shown.reserve(rows.size());
    if (!filter) {
        for (int i = 0; i < int(rows.size()); ++i)
            shown.push_back(i);
        return;
    }
    Keeper keep(*this);
    for (int i = 0; i < int(rows.size()); ++i) {
        loadBuffer(q, i);
        if (filter(q))
            shown.push_back(i);
    }
}

void DataSet::Impl::goFirst(DataSet &q)
{
    pos = shown.empty() ? -1 : 0;
    bof = true;
    eof = shown.empty();
    loadCurrent(q);
}

void DataSet::Impl::goTo(DataSet &q, int shownIndex)
{
    pos = shownIndex;
    bof = eof = false;
    loadCurrent(q);
}

void DataSet::Impl::positionOn(DataSet &q, int row)
{
    // Finds the row itself or, if it is hidden, the next shown one. With shown holding 0, 2, 5,
    // row 3 gives pos 2, and row 6 falls back to the last entry, also pos 2. An empty list gives
    // -1.
    const auto it = std::lower_bound(shown.begin(), shown.end(), row);
    if (it != shown.end())
        pos = int(it - shown.begin());
    else
        pos = int(shown.size()) - 1;
    bof = eof = shown.empty();
    loadCurrent(q);
}

void DataSet::Impl::keepPosition(DataSet &q, int shownIndex)
{
    // The empty case is tested first because std::clamp needs a lower bound no greater than the
    // upper one. Index 7 among 4 shown rows becomes 3.
    pos = shown.empty() ? -1 : std::clamp(shownIndex, 0, int(shown.size()) - 1);
    bof = eof = shown.empty();
    loadCurrent(q);
}

int DataSet::Impl::shownIndexOfRowid(qint64 rowid) const
{
    if (rowid < 0)
        return -1;
    for (int i = 0; i < int(shown.size()); ++i)
        if (rows[shown[i]].rowid == rowid)
            return i;
    return -1;
}

TDataSetContents DataSet::Impl::read(const DataSet &q) const
{
    return DataSetReader(q.m_db).read(source);
}

void DataSet::Impl::install(DataSet &q, TDataSetContents contents)
{
    mode = contents.mode;
    baseTable = contents.baseTable;
    // Must come before tableFields is assigned, since installFields() resets that member.
    installFields(q, contents.decls);
    tableFields = std::move(contents.tableFields);
    rows = std::move(contents.rows);
}

void DataSet::Impl::installFields(DataSet &q, const std::vector<TFieldDecl> &decls)
{
    fieldNames.clear();
    tableFields.reset();
    writerOfLayout.reset();
    requiredOfLayout.reset();
    // Only count and names decide. If they match, the DataField objects survive and pointers to
    // them stay valid, while each declaration is still replaced because a kind may have changed.
    bool same = dataCount == int(decls.size());
    for (int i = 0; same && i < dataCount; ++i)
        same = fields[i]->fieldName().compare(decls[i].name, Qt::CaseInsensitive) == 0;
    if (same) {
        for (int i = 0; i < dataCount; ++i)
            fields[i]->m_decl = decls[i];
        return;
    }
    // A new layout: fields of the same name keep their display hooks.
    std::map<QString, std::function<QString(const DataField &)>> hooks;
    for (int i = 0; i < dataCount; ++i)
        if (fields[i]->m_onGetText)
            hooks[fields[i]->fieldName().toLower()] = fields[i]->m_onGetText;
    std::vector<std::unique_ptr<DataField>> next;
    for (const TFieldDecl &decl : decls) {
        next.push_back(std::make_unique<DataField>(&q, decl, int(next.size()), false));
        if (hooks.empty())
            continue;
        const auto hook = hooks.find(decl.name.toLower());
        if (hook != hooks.end())
            next.back()->m_onGetText = hook->second;
    }
    for (int i = dataCount; i < int(fields.size()); ++i) {
        // Calculated fields are moved, not rebuilt, and renumbered behind the data fields. When 3
        // data fields become 5, the calculated field at index 3 goes to 5.
        fields[i]->m_index = int(next.size());
        next.push_back(std::move(fields[i]));
    }
    fields = std::move(next);
    dataCount = int(decls.size());
}

int DataSet::Impl::fieldIndex(const QString &name)
{
    // The shared table names cover data fields only, so they serve just while there are no
    // calculated fields. Otherwise a map over all the fields is built on first use.
    if (tableFields && dataCount == int(fields.size()))
        return tableFields->names.find(name);
    if (fieldNames.isEmpty())
        for (int i = 0; i < int(fields.size()); ++i)
            fieldNames.add(fields[i]->fieldName(), i);
    return fieldNames.find(name);
}

void DataSet::Impl::prepareFields(DataSet &q)
{
    if (fieldsPrepared || !q.m_db.isValid())
        return;
    // Set before the lookup, so a layout that cannot be read is not asked for again until
    // dropDataFields() clears the flag.
    fieldsPrepared = true;
    if (const auto decls = DataSetReader(q.m_db).layout(source))
        installFields(q, *decls);
}

void DataSet::Impl::dropDataFields(DataSet &q)
{
    installFields(q, {});
    fieldsPrepared = false;
}

// Built on first use from the current declarations. The reference holds until installFields()
// discards the writer.
const DataSetWriter &DataSet::Impl::writer(const DataSet &q)
{
    if (!writerOfLayout) {
        std::vector<TFieldDecl> decls;
        decls.reserve(dataCount);
        for (int i = 0; i < dataCount; ++i)
            decls.push_back(fields[i]->m_decl);
        writerOfLayout.emplace(q.m_db, baseTable, std::move(decls));
    }
    return *writerOfLayout;
}

const std::vector<int> &DataSet::Impl::requiredFields()
{
    if (!requiredOfLayout) {
        requiredOfLayout.emplace();
        for (int i = 0; i < dataCount; ++i) {
            const TFieldDecl &decl = fields[i]->m_decl;
            if (decl.required && decl.kind != TFieldKind::AutoInc)
                requiredOfLayout->push_back(i);
        }
    }
    return *requiredOfLayout;
}

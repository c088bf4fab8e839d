#include "DataSet.h"

#include <algorithm>
#include <map>

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include "DataFieldValues.h"
#include "EDatabaseError.h"
#include "PrimaryIndexResolver.h"
#include "Transaction.h"

namespace {

const QString s_rowidColumn = QStringLiteral("__rowid");

struct Row {
    qint64 rowid = -1; // -1 in a read-only query
    QVariantList values; // one per data field
};

enum class Mode { None, Table, LiveQuery, ReadOnlyQuery };

// An identifier: quoted in one of SQLite's ways, or plain.
const QString s_identifier =
    QStringLiteral(R"((?:"(?:[^"]|"")+"|\[[^\]]+\]|`[^`]+`|[A-Za-z_][A-Za-z0-9_$]*))");

QString unquoted(const QString &identifier)
{
    if (identifier.size() >= 2) {
        const QChar first = identifier.front();
        if (first == QLatin1Char('"'))
            return identifier.mid(1, identifier.size() - 2).replace(QLatin1String("\"\""),
                                                                    QLatin1String("\""));
        if (first == QLatin1Char('[') || first == QLatin1Char('`'))
            return identifier.mid(1, identifier.size() - 2);
    }
    return identifier;
}

// The statement with its string literals and quoted identifiers blanked out, so that
// key words are searched in the statement's own text only.
QString withoutLiterals(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    QChar closing;
    for (const QChar c : sql) {
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
            out += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
            closing = c;
        else if (c == QLatin1Char('['))
            closing = QLatin1Char(']');
        out += closing.isNull() ? c : QLatin1Char(' ');
    }
    return out;
}

// "select * from T [where ...] [order by ...]" over one table is live: it is run
// with the hidden rowid in front of the columns.
struct LiveQuery {
    bool live = false;
    QString table;
    QString statement;
};

LiveQuery parseLiveQuery(const QString &sql)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+()") + s_identifier
            + QStringLiteral(R"()((?:\s+(?:where|order)\b[\s\S]*)?)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression notOneTable(
        QStringLiteral(R"(\b(?:group|having|union|intersect|except|window|join)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    LiveQuery result;
    const QRegularExpressionMatch match = pattern.match(sql);
    if (!match.hasMatch())
        return result;
    const QString rest = match.captured(2);
    if (notOneTable.match(withoutLiterals(rest)).hasMatch())
        return result;
    result.live = true;
    result.table = unquoted(match.captured(1));
    result.statement = QStringLiteral("select rowid as \"%1\", * from ").arg(s_rowidColumn)
                       + match.captured(1) + rest;
    return result;
}

std::vector<TFieldDecl> tableFieldDecls(const FolderDb &db, const QString &table)
{
    struct Column {
        QString name;
        QString type;
        bool notNull;
        int pk;
    };
    std::vector<Column> columns;
    QSqlQuery q = db.exec(
        QStringLiteral("select name, type, \"notnull\", pk from pragma_table_info(?)"), {table});
    int keyColumns = 0;
    while (q.next()) {
        columns.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() != 0,
                           q.value(3).toInt()});
        if (columns.back().pk > 0)
            ++keyColumns;
    }
    std::vector<TFieldDecl> decls;
    decls.reserve(columns.size());
    for (const Column &c : columns) {
        // The rowid alias: INTEGER PRIMARY KEY, alone in the key.
        const bool rowidAlias = c.pk > 0 && keyColumns == 1
                                && c.type.trimmed().compare(QLatin1String("INTEGER"),
                                                            Qt::CaseInsensitive) == 0;
        decls.push_back(FieldDeclOfColumn(c.name, c.type, c.notNull, rowidAlias));
    }
    return decls;
}

const TFieldDecl *findDecl(const std::vector<TFieldDecl> &decls, const QString &name)
{
    for (const TFieldDecl &decl : decls)
        if (decl.name.compare(name, Qt::CaseInsensitive) == 0)
            return &decl;
    return nullptr;
}

bool sameText(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    return a.toString().compare(b.toString(),
                                caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive)
           == 0;
}

// What opening reads: the layout and the rows.
struct Loaded {
    Mode mode = Mode::None;
    QString baseTable;
    std::vector<TFieldDecl> decls;
    std::vector<Row> rows;
};

} // namespace

struct DataSet::Impl {
    QStringList indexFields;
    QVariantList params;
    Filter filter;

    std::vector<std::unique_ptr<DataField>> fields; // data fields, then calculated fields
    int dataCount = 0;
    bool fieldsPrepared = false;

    Mode mode = Mode::None;
    QString baseTable;
    std::vector<Row> rows;
    std::vector<int> shown; // indexes into rows of the rows passing the filter
    int pos = -1;           // index into shown
    bool bof = true;
    bool eof = true;

    QVariantList buffer;
    QVariantList snapshot;
    bool modified = false;
    int insertRow = -1;   // where a new record goes in rows
    int insertShown = -1; // and among the shown rows

    int calcDepth = 0; // calculated-field handlers running
    int quiet = 0;     // rows read into the buffer only to look at them

    std::vector<std::pair<void *, std::function<void()>>> observers;

    int currentRow() const
    {
        return pos >= 0 && pos < int(shown.size()) ? shown[pos] : -1;
    }

    void clearBuffer()
    {
        buffer = QVariantList(qsizetype(fields.size()));
    }

    void calculate(DataSet &q)
    {
        if (q.m_calcFields.empty() || dataCount == int(fields.size()))
            return;
        for (int i = dataCount; i < int(fields.size()); ++i)
            buffer[i] = QVariant();
        ++calcDepth;
        try {
            for (const Handler &h : std::vector<Handler>(q.m_calcFields))
                h(q);
        } catch (...) {
            --calcDepth;
            throw;
        }
        --calcDepth;
    }

    void loadBuffer(DataSet &q, int row)
    {
        buffer = rows[row].values;
        while (buffer.size() < qsizetype(fields.size()))
            buffer.append(QVariant());
        calculate(q);
    }

    void loadCurrent(DataSet &q)
    {
        const int row = currentRow();
        if (row >= 0) {
            loadBuffer(q, row);
        } else {
            clearBuffer();
        }
        modified = false;
    }

    // Keeps the record buffer while other rows are read into it.
    struct Keeper {
        Impl &d;
        QVariantList buffer;
        bool modified;
        explicit Keeper(Impl &impl) : d(impl), buffer(impl.buffer), modified(impl.modified)
        {
            ++d.quiet;
        }
        ~Keeper()
        {
            d.buffer = buffer;
            d.modified = modified;
            --d.quiet;
        }
        Keeper(const Keeper &) = delete;
        Keeper &operator=(const Keeper &) = delete;
    };

    void rebuildShown(DataSet &q)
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

    // Makes the row current, or the nearest shown row after it when the filter hides it.
    void positionOn(int row)
    {
        const auto it = std::lower_bound(shown.begin(), shown.end(), row);
        if (it != shown.end())
            pos = int(it - shown.begin());
        else
            pos = int(shown.size()) - 1;
        bof = eof = shown.empty();
    }

    void installFields(DataSet &q, const std::vector<TFieldDecl> &decls)
    {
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
            const auto hook = hooks.find(decl.name.toLower());
            if (hook != hooks.end())
                next.back()->m_onGetText = hook->second;
        }
        for (int i = dataCount; i < int(fields.size()); ++i) {
            fields[i]->m_index = int(next.size());
            next.push_back(std::move(fields[i]));
        }
        fields = std::move(next);
        dataCount = int(decls.size());
    }

    QString orderClause(const FolderDb &db, const std::vector<TFieldDecl> &decls) const
    {
        const QStringList wanted = indexFields.isEmpty() ? ResolvePrimaryIndex(baseTable) : indexFields;
        QStringList order;
        for (const QString &name : wanted) {
            if (const TFieldDecl *decl = findDecl(decls, name.trimmed()))
                order << FolderDb::quoted(decl->name);
        }
        Q_UNUSED(db);
        order << QStringLiteral("rowid");
        return QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    }

    Loaded load(const DataSet &q)
    {
        const FolderDb &db = q.m_db;
        if (!db.isValid())
            throw EDatabaseError(QStringLiteral("Наборът от данни няма база данни."));
        Loaded l;
        QString statement;
        QVariantList binds;
        if (!q.m_table.isEmpty()) {
            l.baseTable = db.storedTableName(q.m_table);
            if (l.baseTable.isEmpty())
                throw EDatabaseError(
                    QStringLiteral("Таблицата '%1' не съществува.").arg(q.m_table));
            l.mode = Mode::Table;
            l.decls = tableFieldDecls(db, l.baseTable);
            baseTable = l.baseTable;
            statement = QStringLiteral("select rowid as \"%1\", * from ").arg(s_rowidColumn)
                        + FolderDb::quoted(l.baseTable) + orderClause(db, l.decls);
        } else if (!q.m_sql.trimmed().isEmpty()) {
            const LiveQuery live = parseLiveQuery(q.m_sql);
            if (live.live)
                l.baseTable = db.storedTableName(live.table);
            if (!l.baseTable.isEmpty()) {
                l.mode = Mode::LiveQuery;
                l.decls = tableFieldDecls(db, l.baseTable);
                statement = live.statement;
            } else {
                l.mode = Mode::ReadOnlyQuery;
                statement = q.m_sql;
            }
            binds = params;
        } else {
            throw EDatabaseError(QStringLiteral("Наборът от данни няма таблица или заявка."));
        }

        QSqlQuery query = db.exec(statement, binds);
        if (l.mode != Mode::ReadOnlyQuery) {
            const int n = int(l.decls.size());
            if (query.record().count() != n + 1)
                throw EDatabaseError(
                    QStringLiteral("Заявката не чете полетата на таблицата '%1'.").arg(l.baseTable),
                    QString(), statement);
            while (query.next()) {
                Row row;
                row.rowid = query.value(0).toLongLong();
                row.values.reserve(n);
                for (int i = 0; i < n; ++i)
                    row.values << FieldValueFromSql(l.decls[i].kind, query.value(i + 1));
                l.rows.push_back(std::move(row));
            }
            return l;
        }

        // A read-only query: the kinds come from the columns' tables where SQLite
        // names them, else from the declared types, else from the values read.
        const QSqlRecord record = query.record();
        const int n = record.count();
        std::vector<bool> known(n, true);
        std::map<QString, std::vector<TFieldDecl>> tables;
        for (int i = 0; i < n; ++i) {
            const QSqlField column = record.field(i);
            TFieldDecl decl;
            decl.name = column.name();
            const QString table = column.tableName();
            if (!table.isEmpty()) {
                auto it = tables.find(table);
                if (it == tables.end())
                    it = tables.emplace(table, tableFieldDecls(db, table)).first;
                if (const TFieldDecl *found = findDecl(it->second, decl.name)) {
                    decl = *found;
                    decl.name = column.name();
                    decl.required = false;
                    l.decls.push_back(decl);
                    continue;
                }
            }
            switch (column.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
                decl.kind = TFieldKind::Integer;
                break;
            case QMetaType::Double:
                decl.kind = TFieldKind::Number;
                break;
            case QMetaType::Bool:
                decl.kind = TFieldKind::Logical;
                break;
            case QMetaType::QByteArray:
                decl.kind = TFieldKind::Blob;
                break;
            default:
                decl.kind = TFieldKind::Alpha;
                known[i] = false;
                break;
            }
            l.decls.push_back(decl);
        }
        std::vector<QVariantList> raw;
        while (query.next()) {
            QVariantList values;
            values.reserve(n);
            for (int i = 0; i < n; ++i)
                values << query.value(i);
            raw.push_back(std::move(values));
        }
        for (int i = 0; i < n; ++i) {
            if (known[i])
                continue;
            for (const QVariantList &values : raw) {
                if (IsNullFieldValue(values[i]))
                    continue;
                const int id = values[i].metaType().id();
                if (id == QMetaType::LongLong || id == QMetaType::Int)
                    l.decls[i].kind = TFieldKind::Integer;
                else if (id == QMetaType::Double)
                    l.decls[i].kind = TFieldKind::Number;
                break;
            }
        }
        for (const QVariantList &values : raw) {
            Row row;
            row.values.reserve(n);
            for (int i = 0; i < n; ++i)
                row.values << FieldValueFromSql(l.decls[i].kind, values[i]);
            l.rows.push_back(std::move(row));
        }
        return l;
    }

    // The layout without reading rows, so that fields (and their display hooks) can
    // be reached before the dataset opens.
    void prepareFields(DataSet &q)
    {
        if (fieldsPrepared || !q.m_db.isValid())
            return;
        fieldsPrepared = true;
        QString table = q.m_table;
        if (table.isEmpty()) {
            const LiveQuery live = parseLiveQuery(q.m_sql);
            if (!live.live)
                return;
            table = live.table;
        }
        try {
            const QString stored = q.m_db.storedTableName(table);
            if (!stored.isEmpty())
                installFields(q, tableFieldDecls(q.m_db, stored));
        } catch (const EDatabaseError &) {
            // The layout is read again when the dataset opens.
        }
    }

    void dropDataFields(DataSet &q)
    {
        installFields(q, {});
        fieldsPrepared = false;
    }
};

DataSet::DataSet() : d(std::make_unique<Impl>()) {}

DataSet::DataSet(const FolderDb &db) : d(std::make_unique<Impl>()), m_db(db) {}

DataSet::~DataSet() = default;

void DataSet::setDatabase(const FolderDb &db)
{
    close();
    m_db = db;
    d->dropDataFields(*this);
}

void DataSet::setTableName(const QString &table)
{
    close();
    m_table = table;
    m_sql.clear();
    d->dropDataFields(*this);
}

void DataSet::setIndexFieldNames(const QStringList &fields)
{
    d->indexFields = fields;
    if (active())
        refresh();
}

void DataSet::setSql(const QString &sql, const QVariantList &params)
{
    close();
    m_sql = sql;
    m_table.clear();
    d->params = params;
    d->dropDataFields(*this);
}

void DataSet::setParams(const QVariantList &params)
{
    d->params = params;
}

void DataSet::addCalcField(const TFieldDecl &decl)
{
    if (active())
        throw EDatabaseError(
            QStringLiteral("Изчисляемо поле не може да се добави към отворен набор от данни."));
    d->fields.push_back(std::make_unique<DataField>(this, decl, int(d->fields.size()), true));
}

void DataSet::open()
{
    if (active())
        return;
    Loaded l = d->load(*this);
    d->mode = l.mode;
    d->baseTable = l.baseTable;
    d->installFields(*this, l.decls);
    d->fieldsPrepared = true;
    d->rows = std::move(l.rows);
    d->snapshot.clear();
    m_state = TDataSetState::Browse;
    try {
        d->rebuildShown(*this);
        d->pos = d->shown.empty() ? -1 : 0;
        d->bof = true;
        d->eof = d->shown.empty();
        d->loadCurrent(*this);
    } catch (...) {
        close();
        throw;
    }
    runHandlers(m_afterOpen);
    scrolled();
}

void DataSet::close()
{
    const bool wasActive = active();
    m_state = TDataSetState::Inactive;
    d->rows.clear();
    d->shown.clear();
    d->pos = -1;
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
        return d->mode == Mode::ReadOnlyQuery;
    if (!m_table.isEmpty())
        return false;
    return !parseLiveQuery(m_sql).live;
}

void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    const int oldRow = d->currentRow();
    const qint64 oldRowid = oldRow >= 0 ? d->rows[oldRow].rowid : -1;
    const int oldPos = d->pos;
    Loaded l = d->load(*this);
    d->mode = l.mode;
    d->baseTable = l.baseTable;
    d->installFields(*this, l.decls);
    d->rows = std::move(l.rows);
    d->rebuildShown(*this);
    d->pos = -1;
    if (oldRowid >= 0) {
        for (int i = 0; i < int(d->shown.size()); ++i)
            if (d->rows[d->shown[i]].rowid == oldRowid) {
                d->pos = i;
                break;
            }
    }
    if (d->pos < 0 && !d->shown.empty())
        d->pos = std::clamp(oldPos, 0, int(d->shown.size()) - 1);
    d->bof = d->eof = d->shown.empty();
    d->loadCurrent(*this);
    const int newRow = d->currentRow();
    const qint64 newRowid = newRow >= 0 ? d->rows[newRow].rowid : -1;
    if (oldRowid < 0 || newRowid != oldRowid)
        scrolled();
    else
        notifyObservers();
}

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    d->pos = d->shown.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->shown.empty();
    d->loadCurrent(*this);
    scrolled();
}

void DataSet::next()
{
    checkActive();
    checkBrowseMode();
    if (d->pos + 1 < int(d->shown.size())) {
        ++d->pos;
        d->bof = d->eof = false;
        d->loadCurrent(*this);
    } else {
        d->eof = true;
    }
    scrolled();
}

void DataSet::prior()
{
    checkActive();
    checkBrowseMode();
    if (d->pos > 0) {
        --d->pos;
        d->bof = d->eof = false;
        d->loadCurrent(*this);
    } else {
        d->bof = true;
    }
    scrolled();
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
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
    return d->shown.empty() && m_state != TDataSetState::Insert;
}

int DataSet::recordCount() const
{
    return int(d->shown.size());
}

int DataSet::recNo() const
{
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
    d->pos = std::clamp(recNo, 1, int(d->shown.size())) - 1;
    d->bof = d->eof = false;
    d->loadCurrent(*this);
    scrolled();
}

bool DataSet::locate(const QStringList &fields, const QVariantList &values, bool caseInsensitive)
{
    checkActive();
    if (fields.size() != values.size())
        throw EDatabaseError(QStringLiteral("Броят на полетата и на стойностите се различава."));
    checkBrowseMode();
    std::vector<const DataField *> keys;
    QVariantList wanted;
    bool needsCalc = false;
    for (int i = 0; i < fields.size(); ++i) {
        const DataField &f = fieldByName(fields[i]);
        keys.push_back(&f);
        needsCalc = needsCalc || f.isCalculated();
        try {
            wanted << FieldValueOf(f.m_decl, values[i]);
        } catch (const EDatabaseError &) {
            return false; // no value of the field equals it
        }
    }
    int found = -1;
    {
        Impl::Keeper keep(*d);
        for (int s = 0; s < int(d->shown.size()) && found < 0; ++s) {
            const int row = d->shown[s];
            if (needsCalc)
                d->loadBuffer(*this, row);
            bool match = true;
            for (int k = 0; match && k < int(keys.size()); ++k) {
                const int index = keys[k]->index();
                const QVariant have = needsCalc ? d->buffer[index] : d->rows[row].values[index];
                const bool haveNull = IsNullFieldValue(have);
                const bool wantNull = IsNullFieldValue(wanted[k]);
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
    d->pos = found;
    d->bof = d->eof = false;
    d->loadCurrent(*this);
    scrolled();
    return true;
}

void DataSet::setFilter(Filter filter)
{
    if (active())
        checkBrowseMode();
    d->filter = std::move(filter);
    if (!active())
        return;
    d->rebuildShown(*this);
    first();
}

void DataSet::clearFilter()
{
    setFilter(Filter());
}

int DataSet::fieldCount() const
{
    d->prepareFields(const_cast<DataSet &>(*this));
    return int(d->fields.size());
}

DataField &DataSet::field(int index)
{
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
    const QString wanted = name.trimmed();
    for (const auto &f : d->fields)
        if (f->fieldName().compare(wanted, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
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

void DataSet::edit()
{
    checkActive();
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        return;
    requireWritable();
    if (d->currentRow() < 0) {
        startInsert(true);
        return;
    }
    d->snapshot = d->buffer;
    d->modified = false;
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
    checkBrowseMode();
    const bool end = atEnd || d->currentRow() < 0;
    d->insertRow = end ? int(d->rows.size()) : d->currentRow();
    d->insertShown = end ? int(d->shown.size()) : d->pos;
    m_state = TDataSetState::Insert;
    d->clearBuffer();
    d->snapshot.clear();
    d->calculate(*this);
    runHandlers(m_newRecord);
    d->modified = false;
    scrolled();
}

void DataSet::post()
{
    checkActive();
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        return;
    runHandlers(m_beforePost);

    const int n = d->dataCount;
    for (int i = 0; i < n; ++i) {
        const TFieldDecl &decl = d->fields[i]->m_decl;
        if (decl.required && decl.kind != TFieldKind::AutoInc && IsNullFieldValue(d->buffer[i]))
            throw EDatabaseError(QStringLiteral("Полето '%1' трябва да има стойност.").arg(decl.name));
    }
    if (d->mode == Mode::ReadOnlyQuery || d->baseTable.isEmpty())
        throw EDatabaseError(QStringLiteral("Наборът от данни е само за четене."));

    const bool inserting = m_state == TDataSetState::Insert;
    const QString table = FolderDb::quoted(d->baseTable);
    QStringList columns;
    QVariantList binds;
    for (int i = 0; i < n; ++i) {
        const TFieldDecl &decl = d->fields[i]->m_decl;
        if (inserting) {
            if (decl.kind == TFieldKind::AutoInc && IsNullFieldValue(d->buffer[i]))
                continue;
        } else if (i < d->snapshot.size() && d->buffer[i] == d->snapshot[i]
                   && d->buffer[i].metaType() == d->snapshot[i].metaType()) {
            continue; // unchanged: the stored value stays
        }
        columns << FolderDb::quoted(decl.name);
        binds << FieldValueToSql(decl, d->buffer[i]);
    }

    Row fresh;
    {
        Transaction transaction(m_db);
        if (inserting) {
            QString statement;
            if (columns.isEmpty()) {
                statement = QStringLiteral("insert into %1 default values").arg(table);
            } else {
                QStringList marks;
                for (int i = 0; i < columns.size(); ++i)
                    marks << QStringLiteral("?");
                statement = QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(table, columns.join(QStringLiteral(", ")),
                                     marks.join(QStringLiteral(", ")));
            }
            m_db.exec(statement, binds);
            fresh.rowid = m_db.scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
        } else {
            fresh.rowid = d->rows[d->currentRow()].rowid;
            if (!columns.isEmpty()) {
                QStringList sets;
                for (const QString &column : columns)
                    sets << column + QStringLiteral("=?");
                binds << fresh.rowid;
                const QString statement = QStringLiteral("update %1 set %2 where rowid=?")
                                              .arg(table, sets.join(QStringLiteral(", ")));
                QSqlQuery q = m_db.exec(statement, binds);
                if (q.numRowsAffected() == 0)
                    throw EDatabaseError(
                        QStringLiteral("Записът вече не съществува в таблицата '%1'.")
                            .arg(d->baseTable),
                        QString(), statement);
            }
        }
        const QString reread = QStringLiteral("select * from %1 where rowid=?").arg(table);
        QSqlQuery q = m_db.exec(reread, {fresh.rowid});
        if (!q.next() || q.record().count() != n)
            throw EDatabaseError(
                QStringLiteral("Записът не може да бъде прочетен отново от таблицата '%1'.")
                    .arg(d->baseTable),
                QString(), reread);
        for (int i = 0; i < n; ++i)
            fresh.values << FieldValueFromSql(d->fields[i]->kind(), q.value(i));
        transaction.commit();
    }

    int row;
    if (inserting) {
        row = d->insertRow;
        d->rows.insert(d->rows.begin() + row, std::move(fresh));
    } else {
        row = d->currentRow();
        d->rows[row] = std::move(fresh);
    }
    m_state = TDataSetState::Browse;
    d->snapshot.clear();
    d->rebuildShown(*this);
    d->positionOn(row);
    d->loadCurrent(*this);
    runHandlers(m_afterPost);
    notifyObservers();
}

void DataSet::cancel()
{
    if (m_state == TDataSetState::Edit) {
        d->buffer = d->snapshot;
        d->snapshot.clear();
        d->modified = false;
        m_state = TDataSetState::Browse;
        d->calculate(*this);
        notifyObservers();
    } else if (m_state == TDataSetState::Insert) {
        m_state = TDataSetState::Browse;
        d->loadCurrent(*this);
        scrolled();
    }
}

void DataSet::deleteRecord()
{
    checkActive();
    requireWritable();
    if (m_state == TDataSetState::Insert) {
        cancel();
        return;
    }
    const int row = d->currentRow();
    if (row < 0)
        throw EDatabaseError(QStringLiteral("Наборът от данни е празен."));
    runHandlers(m_beforeDelete);
    RunInTransaction(m_db, [&] {
        m_db.exec(QStringLiteral("delete from %1 where rowid=?").arg(FolderDb::quoted(d->baseTable)),
                  {d->rows[row].rowid});
    });
    d->rows.erase(d->rows.begin() + row);
    m_state = TDataSetState::Browse;
    d->snapshot.clear();
    const int pos = d->pos;
    d->rebuildShown(*this);
    d->pos = d->shown.empty() ? -1 : std::min(pos, int(d->shown.size()) - 1);
    d->bof = d->eof = d->shown.empty();
    d->loadCurrent(*this);
    runHandlers(m_afterDelete);
    scrolled();
}

bool DataSet::modified() const
{
    return d->modified;
}

void DataSet::addChangeObserver(void *key, std::function<void()> observer)
{
    for (auto &entry : d->observers)
        if (entry.first == key) {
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

QVariant DataSet::bufferValue(int index) const
{
    return index >= 0 && index < d->buffer.size() ? d->buffer[index] : QVariant();
}

void DataSet::setBufferValue(int index, const QVariant &value)
{
    if (index < 0 || index >= d->buffer.size())
        return;
    d->buffer[index] = value;
    if (index < d->dataCount) {
        d->modified = true;
        if (d->calcDepth == 0)
            d->calculate(*this);
    }
    notifyObservers();
}

bool DataSet::fieldCanModify(const DataField &field) const
{
    if (!active())
        return false;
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
    if (m_state == TDataSetState::Browse && !field.isCalculated())
        edit();
    setBufferValue(field.index(), value);
}

QVariant DataSet::valueAt(int row, int fieldIndex, bool displayText) const
{
    if (!active() || fieldIndex < 0 || fieldIndex >= int(d->fields.size()))
        return QVariant();
    const DataField &f = *d->fields[fieldIndex];
    const bool inserting = m_state == TDataSetState::Insert;
    auto read = [&] { return displayText ? QVariant(f.displayText()) : f.value(); };
    if (inserting && row == d->insertShown)
        return read();
    const int shownIndex = inserting && row > d->insertShown ? row - 1 : row;
    if (shownIndex < 0 || shownIndex >= int(d->shown.size()))
        return QVariant();
    if (!inserting && shownIndex == d->pos)
        return read();
    // Another row: read it into the buffer for the hooks to see, then restore.
    Impl::Keeper keep(*d);
    d->loadBuffer(const_cast<DataSet &>(*this), d->shown[shownIndex]);
    return read();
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
    if (d->quiet > 0 || d->calcDepth > 0)
        return;
    const auto list = d->observers;
    for (const auto &entry : list)
        entry.second();
}

void DataSet::scrolled()
{
    runHandlers(m_afterScroll);
    notifyObservers();
}

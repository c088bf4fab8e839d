// The reading side of the dataset layer: tables, live and read-only queries, the rows
// and the layout.
#include "DataSetReader.h"

#include <map>

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include "CachedStatement.h"
#include "DataFieldValues.h"
#include "EDatabaseError.h"
#include "PrimaryIndexResolver.h"
#include "SchemaCache.h"
#include "TableLayout.h"

namespace {

// Only labels the column in the result. readRowsWithRowid() finds the rowid by its position,
// column 0.
const QString s_rowidColumn = QStringLiteral("__rowid");

// The start of a SELECT of the columns of a table with its hidden rowid in front.
QString selectWithRowid(const QString &table, const TTableFields &fields)
{
    // For fields A and B the result has three columns: rowid, A, B. With an empty field list the
    // comma is left out and only the rowid is selected.
    QString select = QStringLiteral("select rowid as \"") + s_rowidColumn + QLatin1String("\"");
    if (!fields.selectList.isEmpty())
        select += QLatin1String(", ") + fields.selectList;
    return select + QLatin1String(" from ") + FolderDb::quoted(table);
}

// The pointer leads into decls and holds only while that vector is unchanged. nullptr means that
// no name matched.
const TFieldDecl *findDecl(const std::vector<TFieldDecl> &decls, const QString &name)
{
    for (const TFieldDecl &decl : decls)
        if (decl.name.compare(name, Qt::CaseInsensitive) == 0)
            return &decl;
    return nullptr;
}

// The index fields that the table has, then the rowid.
QString orderClause(const QString &table, const std::vector<TFieldDecl> &decls,
                    const QStringList &indexFields)
{
    // Index fields given by the caller win. The primary index resolved for the table is used only
    // when there are none.
    const QStringList wanted = indexFields.isEmpty() ? ResolvePrimaryIndex(table) : indexFields;
    QStringList order;
    for (const QString &name : wanted) {
        // A name the table lacks is skipped, so it cannot make the statement fail. Index fields
        // City and Gone, with only City present, order by City and then rowid.
        if (const TFieldDecl *decl = findDecl(decls, name.trimmed()))
            order << FolderDb::quoted(decl->name);
    }
    // Being unique, the rowid settles ties and makes the row order repeatable. It is the only key
    // when no index field matched.
    order << QStringLiteral("rowid");
    return QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
}

// The kind of a result column from the type SQLite reports for it; false when the
// type tells nothing (the column is taken as text until a value shows otherwise).
bool kindOfColumnType(int typeId, TFieldKind &kind)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        kind = TFieldKind::Integer;
        return true;
    case QMetaType::Double:
        kind = TFieldKind::Number;
        return true;
    case QMetaType::Bool:
        kind = TFieldKind::Logical;
        return true;
    case QMetaType::QByteArray:
        kind = TFieldKind::Blob;
        return true;
    default:
        kind = TFieldKind::Alpha;
        return false;
    }
}

TTableFields fieldsOfColumns(const TableLayout &layout)
{
    // Counted in a pass of its own, because the choice for the first column already depends on how
    // many key columns follow.
    int keyColumns = 0;
    for (const TColumnLayout &c : layout.columns)
        if (c.pkOrder > 0)
            ++keyColumns;
    TTableFields fields;
    fields.decls.reserve(layout.columns.size());
    QStringList names;
    for (const TColumnLayout &c : layout.columns) {
        // Only a key of one column can be the rowid alias.
        const bool rowidAlias = c.pkOrder > 0 && keyColumns == 1;
        fields.decls.push_back(FieldDeclFromSqlType(c.name, c.type, c.notNull, rowidAlias));
        // The size before the append is the position of the column, so the third one is stored as
        // 2. Declarations, names and select list share this order, which the reading of rows
        // relies on.
        fields.names.add(c.name, int(names.size()));
        names << FolderDb::quoted(c.name);
    }
    fields.selectList = names.join(QLatin1String(", "));
    return fields;
}

} // namespace

// Gives the contents for the mode of the source or throws EDatabaseError. A blank query text and
// the mode None both end at the last throw.
TDataSetContents DataSetReader::read(const TDataSetSource &source) const
{
    if (!m_db.isValid())
        throw EDatabaseError(QStringLiteral("Наборът от данни няма база данни."));
    switch (source.mode) {
    case TDataSetMode::Table:
        return readTable(source.table, source.indexFields);
    case TDataSetMode::LiveQuery:
        return readLiveQuery(source);
    case TDataSetMode::ReadOnlyQuery:
        if (!source.sql.trimmed().isEmpty())
            return readQuery(source.sql, source.params);
        break;
    case TDataSetMode::None:
        break;
    }
    throw EDatabaseError(QStringLiteral("Наборът от данни няма таблица или заявка."));
}

// Finds the fields without reading rows, for use before the dataset opens. A read-only query, an
// unknown table and a database error all give no layout instead of an exception.
std::optional<std::vector<TFieldDecl>> DataSetReader::layout(const TDataSetSource &source) const
{
    if (source.mode != TDataSetMode::Table && source.mode != TDataSetMode::LiveQuery)
        return std::nullopt;
    try {
        const QString stored = m_db.storedTableName(source.table);
        if (!stored.isEmpty())
            return tableFields(stored)->decls;
    } catch (const EDatabaseError &) {
        // The layout is read again when the dataset opens.
    }
    return std::nullopt;
}

// fieldsOfColumns() is passed along to build the field list from the table layout. The result is
// shared and const, so users must copy what they want to change.
std::shared_ptr<const TTableFields> DataSetReader::tableFields(const QString &table) const
{
    return SchemaCache::fieldsOf(m_db, table, fieldsOfColumns);
}

TDataSetContents DataSetReader::readTable(const QString &table, const QStringList &indexFields) const
{
    TDataSetContents contents;
    // The stored spelling of the name is used from here on, and a missing table throws before any
    // statement is built.
    contents.baseTable = baseTableOf(table);
    contents.mode = TDataSetMode::Table;
    const std::shared_ptr<const TTableFields> fields = tableFields(contents.baseTable);
    contents.decls = fields->decls;
    contents.tableFields = fields;
    readRowsWithRowid(contents,
                      selectWithRowid(contents.baseTable, *fields)
                          + orderClause(contents.baseTable, contents.decls, indexFields),
                      {});
    return contents;
}

TDataSetContents DataSetReader::readLiveQuery(const TDataSetSource &source) const
{
    TDataSetContents contents;
    contents.baseTable = baseTableOf(source.table);
    contents.mode = TDataSetMode::LiveQuery;
    const std::shared_ptr<const TTableFields> fields = tableFields(contents.baseTable);
    contents.decls = fields->decls;
    contents.tableFields = fields;
    QString statement = selectWithRowid(contents.baseTable, *fields);
    // The condition and the order enter the statement as written and must be valid SQL, while
    // their values travel separately as params. With a blank order SQLite does not promise any row
    // order.
    if (!source.condition.trimmed().isEmpty())
        statement += QLatin1String(" where ") + source.condition;
    if (!source.order.trimmed().isEmpty())
        statement += QLatin1String(" order by ") + source.order;
    readRowsWithRowid(contents, statement, source.params);
    return contents;
}

// baseTable and tableFields are not filled in for a query. After installation, field names are
// therefore found through the map that the dataset builds itself.
TDataSetContents DataSetReader::readQuery(const QString &sql, const QVariantList &params) const
{
    TDataSetContents contents;
    contents.mode = TDataSetMode::ReadOnlyQuery;
    readQueryRows(contents, sql, params);
    return contents;
}

QString DataSetReader::baseTableOf(const QString &table) const
{
    const QString stored = m_db.storedTableName(table);
    if (stored.isEmpty())
        throw EDatabaseError(QStringLiteral("Таблицата '%1' не съществува.").arg(table));
    return stored;
}

// The rows of the base table, each with its rowid in front of the columns.
void DataSetReader::readRowsWithRowid(TDataSetContents &contents, const QString &statement,
                                      const QVariantList &binds) const
{
    CachedStatement cached(m_db, statement);
    QSqlQuery &query = cached.exec(binds);
    const int n = int(contents.decls.size());
    // The rowid adds one column to the n declared ones. With any other count, values would land
    // under the wrong fields, so the read stops before the first row.
    if (query.record().count() != n + 1)
        throw EDatabaseError(
            QStringLiteral("Заявката не чете полетата на таблицата '%1'.").arg(contents.baseTable),
            QString(), statement);
    while (query.next()) {
        TDataSetRow row;
        row.rowid = query.value(0).toLongLong();
        row.values.reserve(n);
        // Column 0 holds the rowid, so field i is read from column i + 1.
        for (int i = 0; i < n; ++i)
            row.values << FieldValueFromSql(contents.decls[i].kind, query.value(i + 1));
        contents.rows.push_back(std::move(row));
    }
}

// The layout and the rows of a read-only query.
void DataSetReader::readQueryRows(TDataSetContents &contents, const QString &statement,
                                  const QVariantList &binds) const
{
    // A cached statement is used only where keepsColumnCount() allows it; other statements are
    // executed afresh. Both holders are declared at this level because query refers to one of them
    // until the rows are read.
    std::optional<CachedStatement> cached;
    QSqlQuery fresh;
    if (CachedStatement::keepsColumnCount(statement))
        cached.emplace(m_db, statement);
    else
        fresh = m_db.exec(statement, binds);
    QSqlQuery &query = cached ? cached->exec(binds) : fresh;
    const QSqlRecord record = query.record();
    const int n = record.count();
    // Marks the columns whose kind is settled. Those traced to a table field stay true, and the
    // others depend on the reported type.
    std::vector<bool> known(n, true);
    // Each table is looked up once per query, however many of its columns appear in the result.
    std::map<QString, std::shared_ptr<const TTableFields>> tables;
    for (int i = 0; i < n; ++i) {
        const QSqlField column = record.field(i);
        TFieldDecl decl;
        decl.name = column.name();
        const QString table = column.tableName();
        if (!table.isEmpty()) {
            auto it = tables.find(table);
            if (it == tables.end())
                it = tables.emplace(table, tableFields(table)).first;
            // The search uses the result name. If Price is selected as P and the table has no
            // field P, nothing is found and the reported type decides.
            if (const TFieldDecl *found = findDecl(it->second->decls, decl.name)) {
                decl = *found;
                decl.name = column.name();
                // The kind comes from the table, but a read-only result is not posted, so the
                // field is not required here.
                decl.required = false;
                contents.decls.push_back(decl);
                continue;
            }
        }
        known[i] = kindOfColumnType(column.metaType().id(), decl.kind);
        contents.decls.push_back(decl);
    }
    // Rows are held unconverted first, since the kind of a column may be known only after its
    // values have been seen.
    std::vector<QVariantList> raw;
    while (query.next()) {
        QVariantList values;
        values.reserve(n);
        for (int i = 0; i < n; ++i)
            values << query.value(i);
        raw.push_back(std::move(values));
    }
    // A column of unknown type takes the kind of its first value that is not null.
    for (int i = 0; i < n; ++i) {
        if (known[i])
            continue;
        // Nulls are passed over and the first other value decides: null followed by 2.5 gives
        // Number. A column with only nulls, or whose first value is a text, stays Alpha.
        for (const QVariantList &values : raw) {
            if (IsNullFieldValue(values[i]))
                continue;
            const int id = values[i].metaType().id();
            if (id == QMetaType::LongLong || id == QMetaType::Int)
                contents.decls[i].kind = TFieldKind::Integer;
            else if (id == QMetaType::Double)
                contents.decls[i].kind = TFieldKind::Number;
            break;
        }
    }
    // Conversion waits until all kinds are settled, so every value in a column is converted by the
    // same kind.
    for (const QVariantList &values : raw) {
        TDataSetRow row;
        row.values.reserve(n);
        for (int i = 0; i < n; ++i)
            row.values << FieldValueFromSql(contents.decls[i].kind, values[i]);
        contents.rows.push_back(std::move(row));
    }
}

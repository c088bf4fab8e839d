/*
 * Reads the whole result of a query in the constructor and answers from memory afterwards.
 * DataSetReader supplies the column declarations and the values, and the typed readings convert a
 * value by the declared kind of its column. They reach the value through at(), which checks both
 * places, so a wrong index raises instead of reading past the end.
 */
#include "QueryRows.h"

#include "CachedStatement.h"
#include "DataFieldValues.h"
#include "DataSetReader.h"
#include "EDatabaseError.h"
#include "EQdException.h"
#include "FieldValueReading.h"

QueryRows::QueryRows(const FolderDb &db, const QString &sql, const QVariantList &params)
{
    TDataSetSource source;
    source.mode = TDataSetMode::ReadOnlyQuery;
    source.sql = sql;
    source.params = params;
    TDataSetContents contents = DataSetReader(db).read(source);
    m_decls = std::move(contents.decls);
    m_rows.reserve(contents.rows.size());
    // The values are moved out of the local contents, not copied; the rest of the row is dropped.
    for (TDataSetRow &row : contents.rows)
        m_rows.push_back(std::move(row.values));
}

bool QueryRows::any(const FolderDb &db, const QString &sql, const QVariantList &params)
{
    // Stops at the first row, so a probe costs no more than finding one match.
    CachedStatement statement(db, sql);
    return statement.exec(params).next();
}

int QueryRows::column(const QString &name) const
{
    const QString wanted = name.trimmed();
    // The search is linear and runs at each call; a loop over many rows does better to look the
    // place up once beforehand.
    for (int i = 0; i < columnCount(); ++i)
        if (m_decls[size_t(i)].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    throw EDatabaseError(QStringLiteral("Полето '%1' не е намерено.").arg(name));
}

const TFieldDecl &QueryRows::decl(int column) const
{
    if (column < 0 || column >= columnCount())
        throw EAssertionFailed(QStringLiteral("Заявката няма колона %1.").arg(column));
    return m_decls[size_t(column)];
}

const QVariant &QueryRows::at(int row, int column) const
{
    // Called just for its check of the column, so a wrong column is reported before a wrong row.
    decl(column);
    if (row < 0 || row >= count())
        throw EAssertionFailed(QStringLiteral("Заявката няма ред %1.").arg(row));
    // The reference stays good as long as the object, whose rows do not change after construction.
    return m_rows[size_t(row)][column];
}

QVariant QueryRows::value(int row, int column) const
{
    return at(row, column);
}

bool QueryRows::isNull(int row, int column) const
{
    return IsNullFieldValue(at(row, column));
}

QString QueryRows::asString(int row, int column) const
{
    return FieldValueAsString(decl(column).kind, at(row, column));
}

int QueryRows::asInteger(int row, int column) const
{
    return FieldValueAsInteger(decl(column).kind, at(row, column));
}

double QueryRows::asFloat(int row, int column) const
{
    return FieldValueAsFloat(decl(column).kind, at(row, column));
}

Currency QueryRows::asCurrency(int row, int column) const
{
    return Currency::fromStorage(asFloat(row, column));
}

bool QueryRows::asBoolean(int row, int column) const
{
    return FieldValueAsBoolean(decl(column).kind, at(row, column));
}

QDate QueryRows::asDate(int row, int column) const
{
    return FieldValueAsDate(decl(column).kind, at(row, column));
}

QDateTime QueryRows::asDateTime(int row, int column) const
{
    return FieldValueAsDateTime(decl(column).kind, at(row, column));
}

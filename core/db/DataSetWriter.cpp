// The writing side of the dataset layer: insert, update and delete by rowid.
#include "DataSetWriter.h"

#include <algorithm>
#include <utility>

#include <QSqlQuery>
#include <QSqlRecord>

#include "CachedStatement.h"
#include "DataFieldValues.h"
#include "EDatabaseError.h"
#include "Transaction.h"

namespace {

// Runs the one statement of a write. A statement is all or nothing by itself: in a
// transaction already running on the connection (or a savepoint of it) it is part of
// that transaction and goes with it; else it runs in a transaction of its own.
template <typename Block>
void runWrite(const FolderDb &db, Block &&block)
{
    if (Transaction::isActive(db))
        block();
    else
        RunInTransaction(db, std::forward<Block>(block));
}

} // namespace

DataSetWriter::DataSetWriter(const FolderDb &db, const QString &table,
                             std::vector<TFieldDecl> decls)
    : m_db(db), m_table(table), m_decls(std::move(decls))
{
    m_quotedNames.reserve(m_decls.size());
    for (const TFieldDecl &decl : m_decls)
        m_quotedNames.push_back(FolderDb::quoted(decl.name));
}

TDataSetRow DataSetWriter::insert(const QVariantList &buffer) const
{
    const int n = int(m_decls.size());
    TDataSetRow row;
    row.values.reserve(n);
    QString columns;
    QString marks;
    QString returning = QStringLiteral("rowid");
    std::vector<int> numbered; // autoincrement fields that SQLite numbers
    QVariantList binds;
    for (int i = 0; i < n; ++i) {
        row.values << FieldValueAsStored(m_decls[i], buffer[i]);
        if (m_decls[i].kind == TFieldKind::AutoInc && IsNullFieldValue(buffer[i])) {
            numbered.push_back(i);
            returning += QLatin1String(", ") + m_quotedNames[i];
            continue;
        }
        if (!binds.isEmpty()) {
            columns += QLatin1String(", ");
            marks += QLatin1String(", ");
        }
        columns += m_quotedNames[i];
        marks += QLatin1Char('?');
        binds << FieldValueToSql(m_decls[i], buffer[i]);
    }
    QString statement = QStringLiteral("insert into ") + quotedTable();
    if (binds.isEmpty())
        statement += QLatin1String(" default values");
    else
        statement += QLatin1String(" (") + columns + QLatin1String(") values (") + marks
                     + QLatin1Char(')');
    statement += QLatin1String(" returning ") + returning;
    runWrite(m_db, [&] {
        CachedStatement insert(m_db, statement);
        QSqlQuery &q = insert.exec(binds);
        if (!q.next())
            throw EDatabaseError(
                QStringLiteral("Записът не може да бъде прочетен отново от таблицата '%1'.")
                    .arg(m_table),
                QString(), statement);
        row.rowid = q.value(0).toLongLong();
        for (int k = 0; k < int(numbered.size()); ++k)
            row.values[numbered[k]] = FieldValueFromSql(m_decls[numbered[k]].kind, q.value(k + 1));
    });
    return row;
}

void DataSetWriter::update(qint64 rowid, QVariantList &record, const QVariantList &snapshot,
                           const std::vector<int> &edited) const
{
    // In column order, so that the same fields make the same statement.
    std::vector<int> changed;
    changed.reserve(edited.size());
    for (const int i : edited) {
        if (i >= int(m_decls.size()))
            continue;
        if (i < snapshot.size() && record[i] == snapshot[i]
            && record[i].metaType() == snapshot[i].metaType())
            continue; // unchanged: the stored value stays
        changed.push_back(i);
    }
    if (changed.empty()) {
        const TDataSetRow row = reread(rowid);
        for (int i = 0; i < int(row.values.size()); ++i)
            record[i] = row.values[i];
        return;
    }
    std::sort(changed.begin(), changed.end());

    // A dataset edits the same fields row after row: their statement is kept.
    if (changed != m_updatedFields) {
        m_updatedFields = changed;
        m_updateStatement = QStringLiteral("update ") + quotedTable() + QLatin1String(" set ");
        for (std::size_t k = 0; k < changed.size(); ++k) {
            if (k > 0)
                m_updateStatement += QLatin1String(", ");
            m_updateStatement += m_quotedNames[changed[k]] + QLatin1String("=?");
        }
        m_updateStatement += QLatin1String(" where rowid=?");
    }
    const QString statement = m_updateStatement;
    QVariantList binds;
    binds.reserve(qsizetype(changed.size()) + 1);
    for (const int i : changed)
        binds << FieldValueToSql(m_decls[i], record[i]);
    binds << rowid;
    runWrite(m_db, [&] {
        CachedStatement update(m_db, statement);
        if (update.exec(binds).numRowsAffected() == 0)
            throw EDatabaseError(
                QStringLiteral("Записът вече не съществува в таблицата '%1'.").arg(m_table),
                QString(), statement);
    });
    // Nothing else of the row changes: the tables have no triggers or generated columns.
    for (const int i : changed)
        record[i] = FieldValueAsStored(m_decls[i], record[i]);
}

void DataSetWriter::remove(qint64 rowid) const
{
    const QString statement = QStringLiteral("delete from ") + quotedTable()
                              + QLatin1String(" where rowid=?");
    runWrite(m_db, [&] { CachedStatement(m_db, statement).exec({rowid}); });
}

TDataSetRow DataSetWriter::reread(qint64 rowid) const
{
    // The columns named: a statement kept prepared keeps their number when SQLite
    // prepares it again after a change of the schema.
    QStringList columns;
    for (const TFieldDecl &decl : m_decls)
        columns << FolderDb::quoted(decl.name);
    const QString statement = QStringLiteral("select ") + columns.join(QLatin1String(", "))
                              + QLatin1String(" from ") + quotedTable() + QLatin1String(" where rowid=?");
    CachedStatement select(m_db, statement);
    QSqlQuery &q = select.exec({rowid});
    const int n = int(m_decls.size());
    if (!q.next() || q.record().count() != n)
        throw EDatabaseError(
            QStringLiteral("Записът не може да бъде прочетен отново от таблицата '%1'.").arg(m_table),
            QString(), statement);
    TDataSetRow row;
    row.rowid = rowid;
    row.values.reserve(n);
    for (int i = 0; i < n; ++i)
        row.values << FieldValueFromSql(m_decls[i].kind, q.value(i));
    return row;
}

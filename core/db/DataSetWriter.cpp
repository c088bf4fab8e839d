// The writing side of the dataset layer: insert, update and delete by rowid.
#include "DataSetWriter.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "DataFieldValues.h"
#include "EDatabaseError.h"
#include "Transaction.h"

DataSetWriter::DataSetWriter(const FolderDb &db, const QString &table,
                             std::vector<TFieldDecl> decls)
    : m_db(db), m_table(table), m_decls(std::move(decls))
{
}

TDataSetRow DataSetWriter::insert(const QVariantList &buffer) const
{
    QStringList columns;
    QVariantList binds;
    for (int i = 0; i < int(m_decls.size()); ++i) {
        if (m_decls[i].kind == TFieldKind::AutoInc && IsNullFieldValue(buffer[i]))
            continue;
        addColumn(i, buffer, columns, binds);
    }
    QString statement;
    if (columns.isEmpty()) {
        statement = QStringLiteral("insert into %1 default values").arg(quotedTable());
    } else {
        const QStringList marks(columns.size(), QStringLiteral("?"));
        statement = QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(quotedTable(), columns.join(QStringLiteral(", ")),
                             marks.join(QStringLiteral(", ")));
    }
    return RunInTransaction(m_db, [&] {
        m_db.exec(statement, binds);
        return reread(m_db.scalar(QStringLiteral("select last_insert_rowid()")).toLongLong());
    });
}

TDataSetRow DataSetWriter::update(qint64 rowid, const QVariantList &buffer,
                                  const QVariantList &snapshot) const
{
    QStringList sets;
    QVariantList binds;
    for (int i = 0; i < int(m_decls.size()); ++i) {
        if (i < snapshot.size() && buffer[i] == snapshot[i]
            && buffer[i].metaType() == snapshot[i].metaType())
            continue; // unchanged: the stored value stays
        addColumn(i, buffer, sets, binds);
    }
    return RunInTransaction(m_db, [&] {
        if (!sets.isEmpty()) {
            for (QString &column : sets)
                column += QStringLiteral("=?");
            binds << rowid;
            const QString statement = QStringLiteral("update %1 set %2 where rowid=?")
                                          .arg(quotedTable(), sets.join(QStringLiteral(", ")));
            const QSqlQuery q = m_db.exec(statement, binds);
            if (q.numRowsAffected() == 0)
                throw EDatabaseError(
                    QStringLiteral("Записът вече не съществува в таблицата '%1'.").arg(m_table),
                    QString(), statement);
        }
        return reread(rowid);
    });
}

void DataSetWriter::remove(qint64 rowid) const
{
    RunInTransaction(m_db, [&] {
        m_db.exec(QStringLiteral("delete from %1 where rowid=?").arg(quotedTable()), {rowid});
    });
}

void DataSetWriter::addColumn(int field, const QVariantList &buffer, QStringList &columns,
                              QVariantList &binds) const
{
    columns << FolderDb::quoted(m_decls[field].name);
    binds << FieldValueToSql(m_decls[field], buffer[field]);
}

TDataSetRow DataSetWriter::reread(qint64 rowid) const
{
    const QString statement = QStringLiteral("select * from %1 where rowid=?").arg(quotedTable());
    QSqlQuery q = m_db.exec(statement, {rowid});
    const int n = int(m_decls.size());
    if (!q.next() || q.record().count() != n)
        throw EDatabaseError(
            QStringLiteral("Записът не може да бъде прочетен отново от таблицата '%1'.").arg(m_table),
            QString(), statement);
    TDataSetRow row;
    row.rowid = rowid;
    for (int i = 0; i < n; ++i)
        row.values << FieldValueFromSql(m_decls[i].kind, q.value(i));
    return row;
}

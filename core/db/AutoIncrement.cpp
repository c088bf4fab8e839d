/*
 * Reads and raises a table's row in sqlite_sequence, so that the value read before a table is made
 * afresh can be given to its successor. Both functions first ask whether sqlite_sequence exists,
 * since a statement naming a missing table fails.
 */
#include "AutoIncrement.h"

#include "FolderDb.h"

namespace {

// sqlite_sequence exists once a table with an AUTOINCREMENT key was made.
bool hasCounters(const FolderDb &db)
{
    return db.scalar(QStringLiteral("select count(*) from sqlite_master where type='table' "
                                    "and name='sqlite_sequence'"))
               .toInt()
           > 0;
}

} // namespace

QVariant AutoIncrementCounter(const FolderDb &db, const QString &table)
{
    if (!hasCounters(db))
        return QVariant();
    const QVariant counter = db.scalar(QStringLiteral("select seq from sqlite_sequence where name=?"), {table});
    return counter.isValid() ? counter : QVariant();
}

void KeepAutoIncrementCounter(const FolderDb &db, const QString &table, const QVariant &counter)
{
    if (!counter.isValid() || counter.isNull() || !hasCounters(db))
        return;
    // With 40 stored, a counter of 55 gives 55 and a counter of 12 leaves 40. Without a row
    // nothing happens here.
    db.exec(QStringLiteral("update sqlite_sequence set seq=max(seq, ?) where name=?"), {counter, table});
    // A table that never had a row inserted has no counter row yet. SQLite keeps no unique key on
    // name, so the test is written out.
    db.exec(QStringLiteral("insert into sqlite_sequence (name, seq) select ?, ? where not exists "
                           "(select 1 from sqlite_sequence where name=?)"),
            {table, counter, table});
}

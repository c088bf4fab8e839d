/*
 * Keeps a fixed list of plain, non-unique lookup indexes and creates them in a folder's database
 * on request. Both CreateSecondaryIndexes forms walk the same list and hand each entry to create,
 * which checks the table and its columns before it issues any SQL. Nothing is remembered between
 * calls, so repeating a call is harmless.
 */
#include "SecondaryIndexes.h"

#include "FolderDb.h"

namespace {

TSecondaryIndexDecl declare(const char *table, const char *name, QStringList fields)
{
    return {QString::fromLatin1(table), TIndexDecl{QString::fromLatin1(name), std::move(fields), false}};
}

void create(const FolderDb &db, const TSecondaryIndexDecl &decl)
{
    const QString stored = db.storedTableName(decl.table);
    if (stored.isEmpty())
        return;
    const QStringList columns = db.columnNames(stored);
    QStringList keys;
    // The whole key is checked before the statement runs, so a table lacking one column gets no
    // index rather than a narrower one.
    for (const QString &field : decl.index.fields) {
        if (!columns.contains(field, Qt::CaseInsensitive))
            return;
        keys << FolderDb::quoted(field);
    }
    // IF NOT EXISTS looks at the name alone: changing the fields of an entry under its old name
    // leaves existing folders with the old index.
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                .arg(FolderDb::quoted(SecondaryIndexName(decl)), FolderDb::quoted(stored),
                     keys.join(QLatin1String(", "))));
}

} // namespace

const std::vector<TSecondaryIndexDecl> &SecondaryIndexes()
{
    // dolmDKT needs none: its primary index begins with the month and the EGN.
    static const std::vector<TSecondaryIndexDecl> list{
        declare("dolmObez", "ix_Month_EGN", {QStringLiteral("Godina_Mesec"), QStringLiteral("EGN")}),
        declare("dolmObez", "ix_EGN_Vid", {QStringLiteral("EGN"), QStringLiteral("Vid")}),
        declare("dolmVedom", "ix_EGN_Month", {QStringLiteral("EGN"), QStringLiteral("godina_mesec")}),
        declare("dolmBolnList2", "ix_EGN", {QStringLiteral("EGN")}),
        declare("dolmBoln", "ix_EGN", {QStringLiteral("EGN")}),
    };
    return list;
}

// SQLite index names are unique per database, not per table, so the two "ix_EGN" entries become
// dolmBolnList2_ix_EGN and dolmBoln_ix_EGN.
QString SecondaryIndexName(const TSecondaryIndexDecl &decl)
{
    return decl.table + QLatin1Char('_') + decl.index.name;
}

void CreateSecondaryIndexes(const FolderDb &db)
{
    for (const TSecondaryIndexDecl &decl : SecondaryIndexes())
        create(db, decl);
}

void CreateSecondaryIndexes(const FolderDb &db, const QString &table)
{
    for (const TSecondaryIndexDecl &decl : SecondaryIndexes())
        if (decl.table.compare(table, Qt::CaseInsensitive) == 0)
            create(db, decl);
}

#pragma once

// A firm folder written at an older data version, built from the catalogue's
// declarations: per table its first-version fields and the fields registered below
// that version (the primary and secondary indexes only when their fields are all
// there), and a version row holding the version (none for version 0). Also: the
// catalogue's steps recorded with stand-ins for the migrations, and the layout of a
// folder's tables for comparisons.

#include <vector>

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "DataVersion.h"
#include "FolderDb.h"
#include "TRestInfo.h"
#include "TableCatalogue.h"

namespace OldDatabase {

inline bool hasAll(const std::vector<TFieldDecl> &fields, const QStringList &names)
{
    for (const QString &name : names) {
        bool found = false;
        for (const TFieldDecl &field : fields)
            found = found || field.name.compare(name, Qt::CaseInsensitive) == 0;
        if (!found)
            return false;
    }
    return true;
}

// The fields a table had at the data version; omitted lists "table.field" entries
// left out although registered below the version.
inline std::vector<TFieldDecl> fieldsAt(const TTableDecl &decl, int version,
                                        const QStringList &omitted = {})
{
    std::vector<TFieldDecl> fields = decl.firstFields;
    for (const TRegistration &reg : decl.registrations)
        if (!reg.isProc && reg.version < version
            && !omitted.contains(decl.name + QLatin1Char('.') + reg.field.name, Qt::CaseInsensitive))
            fields.push_back(reg.field);
    return fields;
}

// Builds the tables of the catalogue in an empty folder as they stood at the version.
inline void Build(const QString &folder, int version, const QStringList &omitted = {})
{
    const FolderDb db(folder);
    for (const TTableDecl &decl : Catalogue()) {
        const std::vector<TFieldDecl> fields = fieldsAt(decl, version, omitted);
        TIndexDecl primary;
        if (hasAll(fields, decl.primary.fields))
            primary = decl.primary;
        std::vector<TIndexDecl> secondary;
        for (const TIndexDecl &index : decl.secondary)
            if (hasAll(fields, index.fields))
                secondary.push_back(index);
        CreateTableFromDecl(db, decl.name, fields, primary, secondary);
    }
    if (version > 0)
        WriteDataVersion(folder, version);
}

// One call of a stand-in migration.
struct Call {
    QString step;
    QString table;
    int version = 0;
    bool operator==(const Call &) const = default;
};

// Records the catalogue's steps as the creators record them on a folder whose
// tables all exist, each migration replaced by a stand-in that appends its call.
inline void RecordCatalogueSteps(std::vector<Call> &calls)
{
    ClearRestInfoSteps();
    for (const TTableDecl &decl : Catalogue()) {
        if (!decl.registersWhenExists)
            continue;
        TTableDecl scratch;
        scratch.name = decl.name;
        for (const TRegistration &reg : decl.registrations) {
            if (reg.isProc) {
                const QString name = reg.stepName;
                AddProc(reg.tableName, name,
                        [&calls, name](const TRestContext &context) {
                            calls.push_back({name, context.table, context.version});
                        },
                        reg.version);
            } else {
                AddField(scratch, reg.field.name, reg.field.kind, reg.field.size,
                         reg.field.required, reg.version);
            }
        }
    }
}

// The migrations the catalogue records, in recording order, as calls.
inline std::vector<Call> CatalogueMigrations()
{
    std::vector<Call> migrations;
    for (const TTableDecl &decl : Catalogue())
        for (const TRegistration &reg : decl.registrations)
            if (reg.isProc && decl.registersWhenExists)
                migrations.push_back({reg.stepName, reg.tableName, reg.version});
    return migrations;
}

// The columns of a table, one line each: name, declared type, NOT NULL, key.
inline QStringList ColumnsOf(const FolderDb &db, const QString &table)
{
    QStringList lines;
    QSqlQuery q = db.exec(QStringLiteral("select name, type, \"notnull\", pk from pragma_table_info(?)"),
                          {table});
    while (q.next())
        lines << QStringLiteral("%1 %2%3%4")
                     .arg(q.value(0).toString(), q.value(1).toString(),
                          q.value(2).toInt() ? QStringLiteral(" NOT NULL") : QString(),
                          q.value(3).toInt() ? QStringLiteral(" KEY") : QString());
    return lines;
}

// The statements of a table's indexes, sorted.
inline QStringList IndexesOf(const FolderDb &db, const QString &table)
{
    QStringList lines;
    QSqlQuery q = db.exec(QStringLiteral("select sql from sqlite_master where type='index' and "
                                         "tbl_name=? and sql is not null order by name"),
                          {table});
    while (q.next())
        lines << q.value(0).toString();
    return lines;
}

// Every row of a table as text, in rowid order.
inline QStringList RowsOf(const FolderDb &db, const QString &table)
{
    QStringList rows;
    QSqlQuery q = db.exec(QStringLiteral("select * from %1 order by rowid").arg(FolderDb::quoted(table)));
    const int columns = db.columnNames(table).size();
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < columns; ++i)
            values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace OldDatabase

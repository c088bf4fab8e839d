/*
 * Turns table declarations into SQLite tables and reads SQLite column types back into field
 * declarations. TableDeclStatements builds the SQL as text, taking each column's type from
 * SqlTypeOf and resolving the index fields by name; CreateTableFromDecl then runs those statements
 * in one transaction. FieldDeclFromSqlType goes the other way, from a declared type to a field
 * kind and size. Field names are matched without regard to case, and the SQL uses the spelling of
 * the field's declaration.
 */
#include "TableDecl.h"

#include <QRegularExpression>

#include "DataFieldValues.h"
#include "EDatabaseError.h"
#include "FolderDb.h"
#include "Transaction.h"

// Registered fields follow the first ones in the order of registration, and migration steps are
// skipped. The result is a copy, so a caller may change it without touching the declaration.
std::vector<TFieldDecl> TTableDecl::currentFields() const
{
    std::vector<TFieldDecl> fields = firstFields;
    for (const TRegistration &step : registrations)
        if (!step.isProc)
            fields.push_back(step.field);
    return fields;
}

// Returns a pointer into firstFields or registrations, so it holds only until that vector changes
// or the declaration goes away. It is null for an unknown name.
const TFieldDecl *TTableDecl::findField(const QString &fieldName) const
{
    for (const TFieldDecl &field : firstFields)
        if (field.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &field;
    for (const TRegistration &step : registrations)
        if (!step.isProc && step.field.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &step.field;
    return nullptr;
}

// The type alone: NOT NULL of a required field is added by CreateTableFromDecl, so
// that the same words serve ALTER TABLE ADD COLUMN (where SQLite refuses NOT NULL
// without a default).
QString SqlTypeOf(const TFieldDecl &field)
{
    switch (field.kind) {
    case TFieldKind::Alpha:
        return QStringLiteral("VARCHAR(%1)").arg(field.size);
    case TFieldKind::Integer:
        return QStringLiteral("INTEGER");
    case TFieldKind::Number:
        return QStringLiteral("REAL");
    case TFieldKind::Logical:
        return QStringLiteral("BOOLEAN");
    case TFieldKind::Date:
        return QStringLiteral("DATE");
    case TFieldKind::Timestamp:
        return QStringLiteral("TIMESTAMP");
    case TFieldKind::AutoInc:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case TFieldKind::Blob:
        return QStringLiteral("BLOB");
    }
    return QStringLiteral("BLOB");
}

TFieldDecl FieldDeclFromSqlType(const QString &name, const QString &declaredType, bool notNull,
                                bool primaryKey)
{
    TFieldDecl field;
    field.name = name;
    field.required = notNull;

    static const QRegularExpression sized(QStringLiteral(R"(^\s*(\w+)\s*\(\s*(\d+)\s*\)\s*$)"));
    const QString type = declaredType.trimmed().toUpper();
    // The type word when no plain size follows it. "DECIMAL(10,2)" does not match sized because of
    // the comma, so it keeps its brackets and ends as a Number in the last branch.
    QString word = type.section(QLatin1Char(' '), 0, 0);
    // "VarChar(30)" arrives here as "VARCHAR(30)" and gives the word VARCHAR and the size 30.
    if (const QRegularExpressionMatch m = sized.match(type); m.hasMatch()) {
        word = m.captured(1);
        field.size = m.captured(2).toInt();
    }

    // Tested before the words, because the clause SqlTypeOf writes for such a field begins with
    // INTEGER and would otherwise be judged by primaryKey alone.
    if (type.contains(QLatin1String("AUTOINC"))) {
        field.kind = TFieldKind::AutoInc;
    } else if (word == QLatin1String("INTEGER") || word == QLatin1String("INT")) {
        // An INTEGER primary key is the rowid: this system declares it only for an
        // autoincrement field.
        field.kind = primaryKey ? TFieldKind::AutoInc : TFieldKind::Integer;
    } else if (word == QLatin1String("REAL") || word == QLatin1String("NUMERIC")
               || word == QLatin1String("NUM") || word == QLatin1String("DOUBLE")
               || word == QLatin1String("FLOAT")) {
        field.kind = TFieldKind::Number;
    } else if (word == QLatin1String("BOOLEAN") || word == QLatin1String("BOOL")
               || word == QLatin1String("LOGICAL")) {
        field.kind = TFieldKind::Logical;
    } else if (word == QLatin1String("DATE")) {
        field.kind = TFieldKind::Date;
    } else if (word == QLatin1String("TIMESTAMP") || word == QLatin1String("DATETIME")) {
        field.kind = TFieldKind::Timestamp;
    } else if (word.contains(QLatin1String("CHAR")) || word == QLatin1String("TEXT")
               || word.contains(QLatin1String("CLOB"))) {
        field.kind = TFieldKind::Alpha;
    } else if (word == QLatin1String("BLOB") || word.isEmpty()) {
        field.kind = TFieldKind::Blob;
    } else if (word.contains(QLatin1String("INT"))) {
        // SQLite's own affinity rules for the rest.
        field.kind = TFieldKind::Integer;
    } else {
        field.kind = TFieldKind::Number;
    }
    // A size read from another type is dropped: NUMERIC(10) leaves here as a Number of size 0.
    if (field.kind != TFieldKind::Alpha)
        field.size = 0;
    // SQLite hands out the rowid when no value is given, so NOT NULL on the column does not make a
    // value required.
    if (field.kind == TFieldKind::AutoInc)
        field.required = false;
    return field;
}

namespace {

const TFieldDecl *fieldNamed(const std::vector<TFieldDecl> &fields, const QString &name)
{
    for (const TFieldDecl &field : fields)
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

[[noreturn]] void raiseUnknownKeyField(const QString &table, const QString &index,
                                       const QString &field)
{
    throw EDatabaseError(QStringLiteral("Индексът %1 на таблица %2 сочи непознато поле %3")
                             .arg(index, table, field));
}

} // namespace

// Index names are unique in a SQLite database while several tables declare the same
// secondary index name, so every index is named after its table:
// "<table>_PK" for the primary index and "<table>_<name>" for a secondary one.
QStringList TableDeclStatements(const QString &tableName, const std::vector<TFieldDecl> &fields,
                                const TIndexDecl &primary, const std::vector<TIndexDecl> &secondary)
{
    const QString table = FolderDb::quoted(tableName);

    QStringList columns;
    for (const TFieldDecl &field : fields) {
        QString column = FolderDb::quoted(field.name) + QLatin1Char(' ') + SqlTypeOf(field);
        // The AutoInc clause already makes the column the key, so NOT NULL is left off.
        if (field.required && field.kind != TFieldKind::AutoInc)
            column += QLatin1String(" NOT NULL");
        columns << column;
    }

    QStringList statements;
    statements << QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QLatin1String(", ")));

    if (!primary.fields.isEmpty()) {
        const QString indexName = tableName + QLatin1String("_PK");
        QStringList keys;
        // A UNIQUE index in SQLite takes NULLs as distinct, so two rows with the keys (1, NULL)
        // would both be accepted. Indexed as (1, x'00'), the second is refused. Required and
        // AutoInc fields hold no NULL and are listed plainly.
        for (const QString &name : primary.fields) {
            const TFieldDecl *field = fieldNamed(fields, name);
            if (!field)
                raiseUnknownKeyField(tableName, indexName, name);
            // NULL in a key field counts as one value, as in the old keys: a value that
            // no key field holds stands for it in the index.
            if (field->required || field->kind == TFieldKind::AutoInc)
                keys << FolderDb::quoted(field->name);
            else
                keys << QStringLiteral("ifnull(%1, x'00')").arg(FolderDb::quoted(field->name));
        }
        statements << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                          .arg(FolderDb::quoted(indexName), table, keys.join(QLatin1String(", ")));
    }

    for (const TIndexDecl &index : secondary) {
        // With the table T and the index Code the name is T_Code, so another table can declare
        // Code as well.
        const QString indexName = tableName + QLatin1Char('_') + index.name;
        QStringList keys;
        for (const QString &name : index.fields) {
            const TFieldDecl *field = fieldNamed(fields, name);
            if (!field)
                raiseUnknownKeyField(tableName, indexName, name);
            QString key = FolderDb::quoted(field->name);
            // NOCASE folds ASCII letters only, so Cyrillic keys that differ in case still compare
            // as different.
            if (index.caseInsensitive)
                key += QLatin1String(" COLLATE NOCASE");
            keys << key;
        }
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                          .arg(FolderDb::quoted(indexName), table, keys.join(QLatin1String(", ")));
    }

    return statements;
}

void CreateTableFromDecl(const FolderDb &db, const QString &tableName,
                         const std::vector<TFieldDecl> &fields, const TIndexDecl &primary,
                         const std::vector<TIndexDecl> &secondary)
{
    // Built before the transaction begins: an index on an unknown field raises here, with nothing
    // yet to undo.
    const QStringList statements = TableDeclStatements(tableName, fields, primary, secondary);
    // The table and its indexes come together or not at all; inside a caller's
    // transaction this is a savepoint of it.
    Transaction transaction(db);
    for (const QString &sql : statements)
        db.exec(sql);
    transaction.commit();
    db.forgetSchema();
}

void DropTable(const FolderDb &db, const QString &table)
{
    db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + FolderDb::quoted(table));
    db.forgetSchema();
}

QVariant DateToSqlValue(const QDate &date)
{
    // A nameless Date field lends its kind to FieldValueToSql, so a date bound in a query is
    // converted by the same routine as a field's value.
    return FieldValueToSql(TFieldDecl{QString(), TFieldKind::Date, 0, false}, date);
}

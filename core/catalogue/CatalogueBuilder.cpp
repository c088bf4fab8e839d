/*
 * Builds table declarations as plain values. The typed helpers all go through one function that
 * fills a field, Range copies a pattern field under numbered names, and AddFields and AddStep
 * append to a single list of registrations that keeps the order of the calls. NewTable comes
 * first, because AddFields copies the table's name into each registration.
 */
#include "CatalogueBuilder.h"

namespace CatalogueBuilder {

namespace {

// Only Alpha passes a real size; the other kinds pass 0.
TFieldDecl field(const QString &name, TFieldKind kind, int size, bool required)
{
    TFieldDecl decl;
    decl.name = name;
    decl.kind = kind;
    decl.size = size;
    decl.required = required;
    return decl;
}

} // namespace

TFieldDecl Alpha(const QString &name, int size, bool required)
{
    return field(name, TFieldKind::Alpha, size, required);
}

TFieldDecl Int(const QString &name, bool required)
{
    return field(name, TFieldKind::Integer, 0, required);
}

TFieldDecl Num(const QString &name, bool required)
{
    return field(name, TFieldKind::Number, 0, required);
}

TFieldDecl Bool(const QString &name, bool required)
{
    return field(name, TFieldKind::Logical, 0, required);
}

TFieldDecl Day(const QString &name, bool required)
{
    return field(name, TFieldKind::Date, 0, required);
}

TFieldDecl Stamp(const QString &name, bool required)
{
    return field(name, TFieldKind::Timestamp, 0, required);
}

TFieldDecl AutoInc(const QString &name, bool required)
{
    return field(name, TFieldKind::AutoInc, 0, required);
}

TFieldDecl Bytes(const QString &name, bool required)
{
    return field(name, TFieldKind::Blob, 0, required);
}

std::vector<TFieldDecl> Range(const QString &prefix, int from, int to, const TFieldDecl &like,
                              const QString &suffix)
{
    std::vector<TFieldDecl> fields;
    // Both ends are included, and from > to gives an empty list. Range("DtsP", 1, 3, Alpha("",
    // 10)) gives DtsP1, DtsP2 and DtsP3, each of size 10.
    for (int i = from; i <= to; ++i) {
        TFieldDecl decl = like;
        // The pattern's own name is overwritten, so callers may leave it empty.
        decl.name = prefix + QString::number(i) + suffix;
        fields.push_back(decl);
    }
    return fields;
}

TTableDecl NewTable(const QString &name, const QString &creator)
{
    TTableDecl table;
    table.name = name;
    table.creator = creator;
    return table;
}

void AddFields(TTableDecl &table, int version, const std::vector<TFieldDecl> &fields)
{
    for (const TFieldDecl &decl : fields) {
        TRegistration reg;
        reg.version = version;
        reg.field = decl;
        reg.tableName = table.name;
        table.registrations.push_back(reg);
    }
}

void AddStep(TTableDecl &table, int version, const QString &tableName, const QString &stepName,
             const TRestRoutine &routine)
{
    TRegistration reg;
    reg.version = version;
    // Marks the entry as a step, so its field member stays at its default.
    reg.isProc = true;
    reg.stepName = stepName;
    reg.tableName = tableName;
    reg.routine = routine;
    table.registrations.push_back(reg);
}

void SetPrimary(TTableDecl &table, const QStringList &fields)
{
    // Replaces the earlier key fields instead of adding to them.
    table.primary.fields = fields;
}

} // namespace CatalogueBuilder

#pragma once

#include <vector>

#include <QString>

#include "TableDecl.h"

// Small helpers with which the catalogue's sources write the table declarations
// as data: one call per field, ranges of numbered fields, registrations.
namespace CatalogueBuilder {

constexpr bool Req = true;

TFieldDecl Alpha(const QString &name, int size, bool required = false);
TFieldDecl Int(const QString &name, bool required = false);
TFieldDecl Num(const QString &name, bool required = false);
TFieldDecl Bool(const QString &name, bool required = false);
TFieldDecl Day(const QString &name, bool required = false);
TFieldDecl Stamp(const QString &name, bool required = false);
TFieldDecl AutoInc(const QString &name, bool required = false);
TFieldDecl Bytes(const QString &name, bool required = false);

// The fields prefix + from ... prefix + to + suffix, all of one field's kind, size
// and required mark (for example "F13" to "F23", "1_IntCode").
std::vector<TFieldDecl> Range(const QString &prefix, int from, int to, const TFieldDecl &like,
                              const QString &suffix = QString());

inline void AppendFields(std::vector<TFieldDecl> &to, const TFieldDecl &field)
{
    to.push_back(field);
}
inline void AppendFields(std::vector<TFieldDecl> &to, const std::vector<TFieldDecl> &fields)
{
    to.insert(to.end(), fields.begin(), fields.end());
}

// A list of fields made of single fields and ranges, in order.
template <typename... Items>
std::vector<TFieldDecl> Fields(const Items &...items)
{
    std::vector<TFieldDecl> list;
    (AppendFields(list, items), ...);
    return list;
}

// A new declaration with its name and creator.
TTableDecl NewTable(const QString &name, const QString &creator);
// Registers fields introduced by a data version, in order.
void AddFields(TTableDecl &table, int version, const std::vector<TFieldDecl> &fields);
// Registers a migration step recorded under the table name tableName.
void AddStep(TTableDecl &table, int version, const QString &tableName, const QString &stepName,
             const TRestRoutine &routine);
// The primary index over the fields.
void SetPrimary(TTableDecl &table, const QStringList &fields);

} // namespace CatalogueBuilder

/*
 * Keeps the process-wide list of upgrade steps in memory. AddField and AddProc append to it, and
 * RestInfoSteps exposes it. It has no locking and no check for duplicates.
 */
#include "TRestInfo.h"

#include "EQdException.h"

namespace {

std::vector<TRestInfo> &steps()
{
    static std::vector<TRestInfo> s_steps;
    return s_steps;
}

} // namespace

const std::vector<TRestInfo> &RestInfoSteps()
{
    // This is the live list, not a copy: a later AddField or AddProc may reallocate it and
    // invalidate iterators and element references.
    return steps();
}

void ClearRestInfoSteps()
{
    steps().clear();
}

// Writes the field twice, to the step list and to table.registrations; the name check comes first,
// so a throw changes neither.
void AddField(TTableDecl &table, const QString &fieldName, TFieldKind fieldType, int size,
              bool required, int version)
{
    if (table.name.isEmpty())
        throw EAssertionFailed(QStringLiteral("AddField: таблица без име"));
    TRestInfo info;
    info.tableName = table.name;
    info.fieldName = fieldName;
    info.fieldType = fieldType;
    info.required = required;
    info.version = version;
    info.size = size;
    steps().push_back(info);

    TRegistration reg;
    reg.version = version;
    reg.field.name = fieldName;
    reg.field.kind = fieldType;
    reg.field.size = size;
    reg.field.required = required;
    reg.tableName = table.name;
    table.registrations.push_back(reg);
}

void AddProc(const QString &tableName, const QString &stepName, const TRestRoutine &routine,
             int version)
{
    if (tableName.isEmpty())
        throw EAssertionFailed(QStringLiteral("AddProc: стъпка без таблица"));
    // fieldType, required and size keep their defaults and mean nothing for a migration.
    TRestInfo info;
    info.tableName = tableName;
    info.fieldName = stepName;
    info.version = version;
    info.isProc = true;
    info.routine = routine;
    steps().push_back(info);
}

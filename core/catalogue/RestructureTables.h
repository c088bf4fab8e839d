#pragma once

#include <QString>
#include <QStringList>

#include "TableDecl.h"

class IUpgradeEngine;

// Brings a folder's tables up to the current data version by running the recorded
// upgrade steps. Called by InitializeTables after the tables are created.
// The first form takes the program's own arguments; the second the arguments given.
// The migrations that need the payroll engine's services get engine; without one
// they fail (and are counted as errors of the run).
void RestructureTables(const QString &folder, IUpgradeEngine *engine = nullptr);
void RestructureTables(const QString &folder, const QStringList &arguments,
                       IUpgradeEngine *engine = nullptr);

// True when an argument (the program path included) is "-FULLREST" in any letter
// case. The first form reads the program's own arguments.
bool IsFullRestructure();
bool IsFullRestructure(const QStringList &arguments);

// Adds one column to an existing table when it lacks it (names compared without
// regard to letter case), with the column type a freshly created table gets.
void AddMissingField(const QString &folder, const QString &tableName, const QString &fieldName,
                     bool required, int size, TFieldKind fieldType);

// Changes the declared type of the listed columns to typeText (a declared column
// type such as "VARCHAR(50)"), keeping values, column order, required flags and
// indexes. All or nothing.
void ChangeFieldsType(const QString &folder, const QString &tableName, const QStringList &fields,
                      const QString &typeText);

#pragma once

#include <vector>

#include <QString>

#include "EQdException.h"
#include "FolderDb.h"
#include "TableDecl.h"

class IUpgradeEngine;

// What a data migration of the upgrade works with.
struct TRestContext {
    FolderDb db;                      // the data folder's database
    IUpgradeEngine *engine = nullptr; // the payroll engine's services; none in a bare run
    QString table;                    // the table name the migration is recorded under
    int version = 0;                  // the data version that introduced the migration
    int storedVersion = 0;            // the folder's data version when the run began

    QString folder() const { return db.folder(); }
    // The engine; raises EQdException when the run was given none.
    IUpgradeEngine &Engine() const
    {
        if (!engine)
            throw EQdException(QStringLiteral("Обновяването на данните няма достъп до изчисленията на заплатите."));
        return *engine;
    }
};

// One recorded upgrade step: a column to add or a data migration to run.
struct TRestInfo {
    QString tableName;   // the table's name, or for a migration the name its creator gives
    QString fieldName;   // the column's or the migration's name
    TFieldKind fieldType = TFieldKind::Integer;
    bool required = false;
    int version = 0;     // the data version that introduced the step
    bool isProc = false; // a migration
    int size = 0;        // a text column's size
    TRestRoutine routine; // a migration's routine
};

// The steps recorded in this process, in recording order. Every pass of the table
// creators appends its registrations again; nothing but ClearRestInfoSteps removes them.
const std::vector<TRestInfo> &RestInfoSteps();
void ClearRestInfoSteps();

// Records a column step for the table being declared and adds the field to its
// current layout.
void AddField(TTableDecl &table, const QString &fieldName, TFieldKind fieldType, int size,
              bool required, int version);
// Records a migration step under tableName.
void AddProc(const QString &tableName, const QString &stepName, const TRestRoutine &routine,
             int version);

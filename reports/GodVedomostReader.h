#pragma once

#include <QList>
#include <QString>

#include "Currency.h"
#include "FolderDb.h"

class DataField;

// One employee row of the year: its month and the values of the summed columns of
// the payroll sheet (in the order of TGodVedomostData::Columns), as VedomField reads
// them.
struct TGodVedomRow
{
    int Mesec = 0;
    QList<Currency> Values;
};

// The rows of the annual payroll sheet in key order (month, then number), the
// summed columns of VedomColumns (indices from 0) and, for one person, the name of
// the first row.
struct TGodVedomostData
{
    QList<int> Columns;
    QList<TGodVedomRow> Rows;
    QString Ime;
};

// Reads the employee rows (Vid other than 1) of the year, of the person of the EGN
// when it is not empty; every value bound. A hidden column (see VedomField) reads
// the always-empty field given.
TGodVedomostData ReadGodVedomost(const FolderDb &Db, const DataField &NullField, int Godina, const QString &EGN);

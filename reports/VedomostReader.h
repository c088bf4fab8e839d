#pragma once

#include "FolderDb.h"
#include "TVedomostData.h"

class DataField;
class TDolmOperator;

// Reads what the payroll sheet of a month shows: one query over the month's employee
// rows (Vid other than 1, the department's when Otdel is positive; ordered by category
// and number with SumRows, else by number), every value bound; with WithKinds the
// month's benefit records of the kinds without own payroll columns and the
// deductions, one query per group, as the benefit enumerator loads them (an orphan
// record is deleted as its load deletes it); the category names of the rows' categories.
// A column field that the payroll table lacks raises the dataset's field-not-found
// error. A hidden column (see VedomField) reads the always-empty field given.
class VedomostReader
{
public:
    VedomostReader(const FolderDb &Db, TDolmOperator &Engine, const DataField &NullField);

    TVedomostData Read(int Godina, int Mesec, int Otdel, bool SumRows, bool WithKinds);

private:
    void readKinds(int Godina, int Mesec, unsigned char Group, QList<TVedomKind> &Kinds,
                   QList<TVedomRecord> &Records);

    FolderDb m_db;
    TDolmOperator &m_engine;
    const DataField &m_nullField;
};

#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

// One payroll row of the sheet: its key values and the value of every column of
// VedomColumns as VedomField read it (a null value for a field that reads as empty).
struct TVedomRow
{
    int ID = 0;
    int Vid = 0;
    QString EGN;
    QString Ime;
    QList<QVariant> Values;
};

// A benefit or deduction kind found among the month's records, with its captions and
// which of its values occur.
struct TVedomKind
{
    int VidID = 0;
    bool HasSuma = false;
    bool HasSumaRL = false;
    bool HasBrDni = false;
    bool HasBrDniRL = false;
    // The kind's amounts enter the tax base (Obl_S_DOD).
    bool OblSDOD = false;
    QString TextBrDni;
    QString TextSuma;
};

// A loaded benefit or deduction record. VedomID 0 means bound to no payroll row.
struct TVedomRecord
{
    QString EGN;
    int VedomID = 0;
    int VidID = 0;
    int BrDni = 0;
    int BrDniRL = 0;
    long double Suma = 0;
    long double SumaRL = 0;
};

// What the payroll sheet shows: the month's rows in query order, the benefit kinds
// (without own payroll columns) and the deduction kinds found in the month in the
// order the enumerator reports them, their records, and the name of each category
// the rows belong to.
struct TVedomostData
{
    QList<TVedomRow> Rows;
    QList<TVedomKind> Kinds;
    QList<TVedomKind> Deductions;
    QList<TVedomRecord> Records;
    QHash<int, QString> CategoryNames;
    // The chosen department's name; empty when none was chosen or it does not exist.
    QString OtdelName;
};

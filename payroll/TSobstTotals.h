#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// The totals of a build of the month's obligations (TDolmOperator::CalcSobst); the
// build sets every field to 0 first. The bases are summed over every payroll row the
// build reads, owner rows included, whatever the row selection; the gross only over
// the non-owner rows taken.
struct TSobstTotals {            // seven doubles, set to 0 first
    double gross;                // Vsitschko of the non-owner rows taken
    double socAfter, socBefore;  // OblZaSocOs, born on/after 1.1.1960 / before
    double zovAfter, zovBefore;  // OblZaZOV
    double dzpoAfter, dzpoBefore;// OblZaDZPO
};

// What a build of the month's obligations covers. Callers fill the fields by name.
struct TSobstScope {
    quint8 parts = 0;            // 1 payroll rows, 2 benefit lines, 4 civil contracts
    quint8 rows = 0;             // 1 owner rows (Vid = 1), 2 all other rows
    int department = 0;          // 0 or less: all
    QString egn;                 // empty: every person
    int nomer = 0;               // 0: every row
    QDate capDate;               // null = none; accepted for the callers, not used by the build
};

// The bits of TSobstScope::parts.
namespace SobstParts {
inline constexpr quint8 PayrollRows = 1;
inline constexpr quint8 BenefitLines = 2;
inline constexpr quint8 CivilContracts = 4;
} // namespace SobstParts

// The bits of TSobstScope::rows.
namespace SobstRows {
inline constexpr quint8 Owners = 1;
inline constexpr quint8 Others = 2;
} // namespace SobstRows

#pragma once

#include <QList>

class FolderDb;

// A set of benefit kinds, as callers select them. Any value not named below selects
// the kinds whose stored InternalVid equals it and that are no deduction.
using ObezGroup = unsigned char;

namespace ObezGroups {
constexpr ObezGroup All = 6;
// Kinds whose internal kind has a name, no own payroll columns and is no deduction
// (internal kinds 3, 4, 10, 12, 13).
constexpr ObezGroup WithoutVedomFields = 7;
// Kinds whose internal kind has a name and own payroll columns and is no deduction
// (internal kinds 1, 2, 11).
constexpr ObezGroup WithVedomFields = 8;
// Every deduction (Udrujka true).
constexpr ObezGroup Deductions = 9;
// Personal deductions (Udrujka and Li4Udrujka true).
constexpr ObezGroup PersonalDeductions = 14;
} // namespace ObezGroups

// Appends the IDs of the group's kinds (dolmObezVid) in the order of the table's
// primary index. Groups 7 and 8 select by the stored InternalVid alone (not masked),
// groups 9 and 14 by the deduction columns alone. Database errors reach the caller.
void GetVidIDs(const FolderDb &Db, ObezGroup Group, QList<int> &IDs);

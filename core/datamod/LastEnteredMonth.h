#pragma once

#include <QDate>

class FolderDb;

// Where the months of a period chooser come from.
enum class TPeriodSource { Payroll = 0, CivilContracts = 1 };

// The latest month entered: the highest Godina_Mesec of the payroll rows
// (dolmVedom, its special rows left out) or of the civil-contract months
// (dolmGDMesec); the null date when there is none.
QDate LastEnteredMonth(const FolderDb &db, TPeriodSource source);

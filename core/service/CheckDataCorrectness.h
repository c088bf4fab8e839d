#pragma once

class FolderDb;

// The check of the links between the benefit records and the payroll sheet.

// Deletes the benefit records (dolmObez) bound to a payroll row (VedomID neither
// null nor 0) whose row no longer exists. Reports nothing.
void DeleteOrphanObez(const FolderDb &db);

// The command's check: DeleteOrphanObez.
void CheckDataCorrectness(const FolderDb &db);

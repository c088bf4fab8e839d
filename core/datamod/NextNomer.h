#pragma once

class FolderDb;

// The next free payroll number of a month in the folder's database, owners
// (IsSobst = 1) and all other rows (IsSobst 0 or null) counted apart; 1 for a month
// without rows of the group.
int NextNomer(const FolderDb &Db, int Year, int Month, bool IsSobst);

#pragma once

#include <QDate>

class FolderDb;

// Renumbering a month of the payroll sheet: the employees' rows (Vid other than 1)
// get the numbers 1, 2, 3... by department, then name; the owners' rows keep theirs.

// Drops the work table "dolmVedomPren" when it exists; false when that fails.
bool DeleteRenumberTable(const FolderDb &db);

// Renumbers the employees' rows of the month (the date of its first day). The rows
// are copied into the work table in their new order, deleted and inserted again
// with their new numbers, so each gets a new ID; the month's benefit records linked
// to an employee's row are linked to that row's new ID. The work table is dropped
// first (a failure shows the warning and changes nothing); everything else is one
// transaction: any error rolls it back and propagates.
void RenumberMonth(const FolderDb &db, const QDate &month);

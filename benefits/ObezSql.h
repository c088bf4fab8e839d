#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class FolderDb;

// Small pieces of the SQL text of the benefit queries; every value is bound.

// The fields of the table's primary index, quoted and joined by commas: the order of
// a query that reads "in order" or "the first row" without a sort of its own.
QString PrimaryIndexOrder(const QString &Table);
// Count "?" marks joined by commas, for "in (...)".
QString BindMarks(int Count);
// The condition on a record's payroll row: the row itself, or none (null or 0).
// Column is the VedomID column as the query names it.
QString VedomIdCondition(const QString &Column);
// True for the empty month: a null date or the empty date.
bool IsNoMonth(const QDate &Month);
// Deletes the benefit record when its person has no payroll row in the record's month
// (an orphan); a record bound to another payroll row, or one of another person, stays.
void DeleteOrphanObez(const FolderDb &Db, const QVariant &ID, const QString &EGN);

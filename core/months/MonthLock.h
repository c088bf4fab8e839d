#pragma once

#include <QDate>

class FolderDb;

// The lock of a firm's months against changes, kept in the table dolmLock: one row
// per month that was ever locked or unlocked, keyed by the month's first day. A
// month without a row is unlocked. The month is given as the date of its first day;
// another day of the month is a different key and finds no row.
//
// The overloads without a database work on the data folder of the data module.
// Database failures (the table missing, the file locked by another program) are
// raised as EDatabaseError.

// True when the month's row says Locked; false without a row or with an empty flag.
bool IsMonthLocked(const FolderDb &db, const QDate &month);
bool IsMonthLocked(const QDate &month);

// Writes the flag into the month's row, adding the row (with its year and month
// number) when the month has none. Unlocking a month without a row adds one too.
void SetMonthLock(const FolderDb &db, bool locked, const QDate &month);
void SetMonthLock(bool locked, const QDate &month);

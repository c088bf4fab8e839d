#pragma once

#include <QDate>

class FolderDb;

// True when the months table (dolmExt) holds a row for the month (its first day).
bool MonthRecordStored(const FolderDb &db, const QDate &month);

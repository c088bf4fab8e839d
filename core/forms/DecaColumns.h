#pragma once

#include "DataSetModel.h"

// The column of the children table's Malko_Dete (a small child) in a grid: shown and
// edited as "ДА" or "НЕ", offered as a pick list; "ДА" (any letter case) stores
// true, any other text false.
DataSetColumn MalkoDeteColumn();

// A date column of the children table, read-only: "dd.MM.yyyy", blank for null and
// for the zero date.
DataSetColumn DecaDateColumn(const char *Field, const QString &Title);

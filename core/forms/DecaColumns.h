#pragma once

#include "DataSetModel.h"

// The column of the children table's Malko_Dete (a small child) in a grid: shown and
// edited as "ДА" or "НЕ", offered as a pick list; "ДА" (any letter case) stores
// true, any other text false.
DataSetColumn MalkoDeteColumn();

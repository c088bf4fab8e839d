#pragma once

#include <vector>

#include "DataSetModel.h"

// The read-only columns of a person's benefits or deductions list (the fields BrDni,
// Ime and Sumax of the list's query): the days and the amount right-aligned, the
// amount with two decimals and blank when empty.
std::vector<DataSetColumn> ObezListColumns();

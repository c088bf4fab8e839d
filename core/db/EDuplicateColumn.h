#pragma once

#include "EDatabaseError.h"

// A column could not be added because the table has a column of that name already:
// what the addition was to achieve is there. Raised by AddColumn (TableLayout.h),
// which tells the case by the table's columns, not by SQLite's text. Logged as a
// database error.
class EDuplicateColumn : public EDatabaseError
{
public:
    explicit EDuplicateColumn(const EDatabaseError &failure);
};

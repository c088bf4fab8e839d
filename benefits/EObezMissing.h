#pragma once

#include "EQdException.h"

// A benefit record that is not stored, or whose person has no payroll row in the
// record's month: "Липсва запис с ID=<ID> в dolmObez и/или dolmVedom". Logged as the
// general exception class.
class EObezMissing : public EQdException
{
public:
    explicit EObezMissing(int ID);
};

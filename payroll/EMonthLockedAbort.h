#pragma once

#include "EQdException.h"

// The refusal of a change in a locked month: a silent cancellation (the lock warning
// has been shown already), told apart so that the sheet can drop the pending change.
class EMonthLockedAbort : public EAbort
{
public:
    EMonthLockedAbort() = default;
};

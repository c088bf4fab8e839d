#pragma once

#include "TBulstatForm.h"

// The pickers of the program's firm settings: the activity classifier of 2008, the
// activity lists and the revenue agency's accounts.
TBulstatPickers ProgramBulstatPickers();

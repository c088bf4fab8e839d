#pragma once

#include "EDatabaseError.h"

// A payroll row the program refuses (a check of the payroll window failed): the
// message for the user exactly as written. Logged under "EDolmException".
class EDolmException : public EDatabaseError
{
public:
    explicit EDolmException(const QString &message);
};

#pragma once

#include "EDatabaseError.h"

// A payroll row the sheet refuses to store, with the message for the user. Logged
// under the class name "EDolmException".
class EDolmException : public EDatabaseError
{
public:
    explicit EDolmException(const QString &message);
};

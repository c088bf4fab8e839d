#pragma once

#include "EQdException.h"

// A failure of the update engine; its message is shown to the user unchanged.
class EUpdateException : public EQdException
{
public:
    explicit EUpdateException(const QString &message);
};

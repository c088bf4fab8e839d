#pragma once

#include "EQdException.h"

// A record that a read expects is not stored (the database itself answered). Callers
// that can go on without the record catch this type and let every other error, a
// failure of the database among them, pass. Logged as the general exception class.
class ERecordNotFound : public EQdException
{
public:
    explicit ERecordNotFound(const QString &message);
};

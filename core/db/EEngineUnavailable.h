#pragma once

#include "EDatabaseError.h"

// The database engine cannot be started (Qt's SQLite driver is not there): no
// folder's database can be opened. Raised by FolderDb; logged as a database error.
class EEngineUnavailable : public EDatabaseError
{
public:
    explicit EEngineUnavailable(const QString &message);
};

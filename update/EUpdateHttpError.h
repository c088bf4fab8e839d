#pragma once

#include "EQdException.h"

// The update service answered with an HTTP error status.
class EUpdateHttpError : public EQdException
{
public:
    EUpdateHttpError(int status, const QString &message);
    int status() const { return m_status; }

private:
    int m_status;
};

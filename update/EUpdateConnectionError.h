#pragma once

#include "EQdException.h"
#include "NetFailure.h"

// The update service could not be reached, or the transfer broke off.
class EUpdateConnectionError : public EQdException
{
public:
    EUpdateConnectionError(TNetFailureKind kind, const QString &message);
    TNetFailureKind kind() const { return m_kind; }

private:
    TNetFailureKind m_kind;
};

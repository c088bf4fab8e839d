/*
 * Hands message and class name to EQdException and keeps the kind.
 */
#include "EUpdateConnectionError.h"

EUpdateConnectionError::EUpdateConnectionError(TNetFailureKind kind, const QString &message)
    : EQdException(message, QStringLiteral("EUpdateConnectionError")), m_kind(kind)
{
}

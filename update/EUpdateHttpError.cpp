/*
 * Hands message and class name to EQdException, keeps the status.
 */
#include "EUpdateHttpError.h"

EUpdateHttpError::EUpdateHttpError(int status, const QString &message)
    : EQdException(message, QStringLiteral("EUpdateHttpError")), m_status(status)
{
}

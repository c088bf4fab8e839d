/*
 * Hands the message and its class name to EQdException.
 */
#include "EUpdateException.h"

EUpdateException::EUpdateException(const QString &message)
    : EQdException(message, QStringLiteral("EUpdateException"))
{
}

/*
 * Passes the message and the class's own name to EQdException.
 */
#include "EClassifierError.h"

EClassifierError::EClassifierError(const QString &message)
    : EQdException(message, QStringLiteral("EClassifierError"))
{
}
